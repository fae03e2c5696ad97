/*
 * Builds the CONTRATOS monthly file from the contracts signed in the reference month and year for
 * the entity. Five datasets are loaded up front: contracts, their items, budget allocations,
 * signatories and the addenda launched in the month. Each contract row writes record 10, then
 * filters the other four datasets by its full code to write records 11, 12, 13 and 20, so child
 * lines always follow their contract. Missing data are logged through run.LogProblem while the
 * line is still written; the one exception is a signatory without signature type 'F', which is
 * skipped. AcompMens_CONV only checks one company row.
 */
#include "files/monthly/procurement/Contracts.h"

#include "engine/FieldFormat.h"
#include "engine/GenerationRun.h"
#include "engine/Helpers.h"
#include "engine/RecordLayout.h"
#include "files/monthly/procurement/ProcurementCommon.h"

#include <array>

namespace girn {

namespace {

// CONTRATOS record 10: a contract.
constexpr std::array<FieldSpec, 28> kContratos10 = {{
    {u"tipoRegistro", u"TF", 2},       {u"codContrato", u"ST", 15},
    {u"codOrgao", u"TF", 2},           {u"codUnidadeSub", u"ST", 5},
    {u"nroContrato", u"ST", 14},       {u"exercicioContrato", u"ST", 4},
    {u"dataAssinatura", u"DS", 8},     {u"contDecLicitacao", u"TF", 1},
    {u"codOrgaoResp", u"ST", 2},       {u"codUnidadeSubResp", u"ST", 5},
    {u"nroProcesso", u"ST", 12},       {u"exercicioProcesso", u"ST", 4},
    {u"tipoProcesso", u"ST", 1},       {u"naturezaObjeto", u"TF", 1},
    {u"objetoContrato", u"ST", 500},   {u"tipoInstrumento", u"TF", 1},
    {u"dataInicioVigencia", u"DS", 8}, {u"dataFinalVigencia", u"DS", 8},
    {u"vlContrato", u"VL", 14},        {u"formaFornecimento", u"ST", 50},
    {u"formaPagamento", u"ST", 100},   {u"prazoExecucao", u"ST", 100},
    {u"multaRescisoria", u"ST", 100},  {u"multaInadimplemento", u"ST", 100},
    {u"garantia", u"TF", 1},           {u"cpfSignatarioContratante", u"ST", 11},
    {u"dataPublicacao", u"DS", 8},     {u"veiculoDivulgacao", u"ST", 50},
}};

// CONTRATOS record 11: an item of the contract.
constexpr std::array<FieldSpec, 5> kContratos11 = {{
    {u"tipoRegistro", u"TF", 2},
    {u"codContrato", u"ST", 15},
    {u"codItem", u"ST", 15},
    {u"quantidadeItem", u"VL4", 14},
    {u"valorUnitarioItem", u"VL4", 14},
}};

// CONTRATOS record 12: a budget allocation of the contract.
constexpr std::array<FieldSpec, 12> kContratos12 = {{
    {u"tipoRegistro", u"TF", 2},
    {u"codContrato", u"ST", 15},
    {u"codOrgao", u"ST", 2},
    {u"codUnidadeSub", u"ST", 5},
    {u"codFuncao", u"ST", 2},
    {u"codSubFuncao", u"ST", 3},
    {u"codPrograma", u"ST", 4},
    {u"idAcao", u"ST", 4},
    {u"idSubAcao", u"ST", 4},
    {u"elementoDespesa", u"ST", 6},
    {u"codFonteRecursos", u"ST", 3},
    {u"vlRecurso", u"VL", 14},
}};

// CONTRATOS record 13: a signatory of the contracted party.
constexpr std::array<FieldSpec, 5> kContratos13 = {{
    {u"tipoRegistro", u"TF", 2},
    {u"codContrato", u"ST", 15},
    {u"tipoDocumento", u"ST", 1},
    {u"nroDocumento", u"ST", 14},
    {u"cpfRepresentanteLegal", u"ST", 11},
}};

// CONTRATOS record 20: an addendum.
constexpr std::array<FieldSpec, 15> kContratos20 = {{
    {u"tipoRegistro", u"TF", 2},
    {u"codAditivo", u"ST", 15},
    {u"codOrgao", u"TF", 2},
    {u"codUnidadeSub", u"ST", 5},
    {u"codContrato", u"ST", 15},
    {u"dataAssinaturaContOriginal", u"DS", 8},
    {u"nroSeqTermoAditivo", u"ST", 2},
    {u"dataAssinaturaTermoAditivo", u"DS", 8},
    {u"tipoAlteracaoValor", u"ST", 1},
    {u"tipoTermoAditivo", u"ST", 2},
    {u"dscAlteracao", u"ST", 250},
    {u"novaDataTermino", u"DS", 8},
    {u"valorAditivo", u"VL", 14},
    {u"dataPublicacao", u"DS", 8},
    {u"veiculoDivulgacao", u"ST", 50},
}};

// This remedy is shown for every missing contract field reported through the check lambda.
const QString kContractRemedy =
    QStringLiteral("INFORMAR EM: MÓDULO CONTAS - CADASTROS AUXILIARES  - CONTRATOS.");
// This remedy is used for signatory problems. The signature-type message appends the required type
// 'F' to it.
const QString kSignatureRemedy =
    QStringLiteral("Informar em: Módulo Contas - Cad. Auxiliares - Contratos - Assinaturas");

// A kind or guarantee code as the layout takes it: its whole number, 0 when
// it is not one; an empty code stays a blank.
QString codeNumber(const QString &text, bool *zero) {
  *zero = false;
  // An empty code yields a single blank and is not flagged as zero, so no problem is logged for
  // it.
  if (text.isEmpty())
    return QStringLiteral(" ");
  bool ok = false;
  // Surrounding spaces are ignored, so " 02" gives "2". Text that fails to parse, such as "A",
  // gives "0" and sets *zero, and so does "00".
  const int n = text.trimmed().toInt(&ok);
  *zero = !ok || n == 0;
  return QString::number(ok ? n : 0);
}

} // namespace

// Writes CONTRATOS. The period list binds month, year and entity in the order signedInMonth names
// them, and the addenda query uses the same order for its own placeholders.
void AcompMens_CONTRATOS(GenerationRun &run, OutputFile &file) {
  const RunValues &v = run.values();
  const QList<Value> period = {ReferenceMonthValue(run), Value::integer(v.exerciseYear.toInt()),
                               Value::integer(v.entityCode)};
  const QString signedInMonth = QStringLiteral("EXTRACT(MONTH FROM con.DTASSI) = ? "
                                               "AND EXTRACT(YEAR FROM con.DTASSI) = ? AND con.empresa = ? ");
  // Contracts of kind '04' or '05' get no items, allocations or addenda. COALESCE keeps contracts
  // whose kind is null, which NOT IN alone would drop, because a null comparison is never true.
  const QString withItems = QStringLiteral("AND COALESCE(con.tipoco, '') NOT IN ('04', '05') ");
  // These same kinds blank the delivery, payment, deadline, fine and guarantee columns of the
  // contract query, which keeps those texts out of record 10.
  const QString noItems = QStringLiteral("con.tipoco IN ('04', '05')");

  const ProcurementUnits procurementUnits(run);
  // withUnits receives the bid's NumLicUnidade column and the name codUnidadeSubResp, which record
  // 10 later reads as the responsible unit. In this query, works execution gives contDecLicitacao
  // 1, a bid gives 2, and waiver or unenforceability give 3. Both the contract code and the number
  // take the first four characters of codigo.
  Dataset contracts = procurementUnits.withUnits(
      run.OpenQuery(
          QStringLiteral("SELECT con.codigo AS codigo, substring( con.codigo from 1 for 4 ) AS codcontrato, "
                         "substring( con.codigo from 1 for 4 ) AS nrocontrato, con.Ano AS exercicioContrato, "
                         "con.dtassi AS dataassinatura, df.nome AS nomcontratadoparcpublico, "
                         "CASE WHEN cl.EXECUCAO_OBRA = '1' THEN 1 WHEN con.FLegal = 'DISPENSA' THEN 3 "
                         "WHEN con.FLegal = 'LICITAÇÃO' THEN 2 WHEN con.FLegal = 'INEXIGIBILIDADE' THEN 3 "
                         "ELSE NULL END AS contDecLicitacao, cl.NUMLIC AS NumLicUnidade, ") +
              QStringLiteral("CASE WHEN cl.EXECUCAO_OBRA = '1' THEN '' WHEN con.Modali = 'DISPENSA' THEN '1' "
                             "WHEN con.Modali = 'INEXIGIBILIDADE' THEN '2' ELSE '' END AS tipoProcesso, "
                             "CASE df.CODTIP WHEN '01' THEN 2 WHEN '02' THEN 1 END AS tipodocumento, "
                             "df.INSMF AS nrodocumento, con.respon AS representantelegalcontrato, "
                             "con.respon_doc AS cpfrepresentantelegal, "
                             "SUBSTRING( con.ProcLic FROM 1 FOR 6) AS nroprocessolicitatorio, "
                             "'20' || SUBSTRING( con.ProcLic FROM 8 FOR 2) AS exercicioprocessolicitatorio, "
                             "substring( con.tipoco from 2 for 1 ) AS naturezaobjeto, "
                             "COALESCE(con.objeto, con.OBJETI) AS objetocontrato, '1' AS tipoinstrumento, "
                             "con.VIGENI AS datainiciovigencia, con.VIGENF AS datafinalvigencia, con.VALCON "
                             "AS vlcontrato, "
                             "CASE WHEN ") +
              noItems +
              QStringLiteral(
                  " THEN ' ' WHEN con.REGEXE = '1' THEN 'Empreitada por Preço Global' "
                  "WHEN con.REGEXE = '2' THEN 'Empreitada por Preço Unitário' "
                  "WHEN con.REGEXE = '3' THEN 'Empreitada Integral' WHEN con.REGEXE = '4' THEN 'Tarefa' "
                  "WHEN con.REGEXE = '5' THEN 'Execução Direta' ELSE ' ' END AS formafornecimento, "
                  "CASE WHEN ") +
              noItems +
              QStringLiteral(" THEN NULL ELSE SUBSTRING(con.FORPAG FROM 1 FOR 255) END AS formapagamento, "
                             "CASE WHEN ") +
              noItems +
              QStringLiteral(
                  " THEN ' ' ELSE ' O prazo inicial é ' || EXTRACT(DAY FROM con.VIGENI) || '/' || "
                  "EXTRACT(MONTH FROM con.VIGENI) || '/' || EXTRACT(YEAR FROM con.VIGENI) || ' a ' || "
                  "EXTRACT(DAY FROM con.VIGENF) || '/' || EXTRACT(MONTH FROM con.VIGENF) || '/' || "
                  "EXTRACT(YEAR FROM con.VIGENF) END AS prazoexecucao, "
                  "CASE WHEN ") +
              noItems +
              QStringLiteral(" THEN ' ' ELSE con.MULTA_RESCISORIA END AS multarescisoria, CASE WHEN ") +
              noItems +
              QStringLiteral(
                  " THEN ' ' ELSE con.MULTA_INADIMPLENCIA END AS multainadimplemento, CASE WHEN ") +
              noItems +
              QStringLiteral(
                  " THEN ' ' WHEN con.GARANT = '01' THEN '1' WHEN con.GARANT = '02' THEN '2' "
                  "WHEN con.GARANT = '03' THEN '3' WHEN con.GARANT = '04' THEN '4' "
                  "WHEN con.GARANT = '05' THEN '5' ELSE ' ' END AS garantia, "
                  "con.respon AS signatariocontratante, con.respon_doc AS cpfsignatariocontratante, "
                  "con.DTPUBL AS datapublicacao, con.VEICPUB AS veiculodivulgacao "
                  "FROM contratos con "
                  "LEFT JOIN tabempresa te ON te.empresa = con.empresa "
                  "LEFT JOIN desfor df ON df.codif = con.codif "
                  "LEFT JOIN CADLIC cl ON cl.PROCLIC = con.PROCLIC "
                  "WHERE ") +
              signedInMonth + QStringLiteral("order by 2, 1 "),
          period),
      u"NumLicUnidade", QStringLiteral("codUnidadeSubResp"));
  // Items come from the bid's product lines of the same creditor with subem '1', ordered by item
  // within each contract. All joins are inner, so a contract missing its bid, product or unit of
  // measure writes no record 11.
  Dataset items = run.OpenQuery(
      QStringLiteral(
          "SELECT con.codigo AS codigo1, substring(con.codigo from 1 for 4) AS codcontrato1, "
          "CadEst.cadpro AS codItem, CadEst.Disc1 AS descricaoitem, cadpro.quan1 AS quantidadeitem, "
          "CadUniMedida.tcemt_cod AS unidade, cadpro.vaun1 AS valorunitarioitem "
          "FROM Contratos con "
          "INNER JOIN CadLic ON CadLic.ProcLic = con.ProcLic "
          "INNER JOIN cadpro ON cadpro.numlic = CadLic.numlic AND cadpro.codif = con.codif "
          "INNER JOIN CadEst ON CadEst.cadpro = cadpro.cadpro "
          "INNER JOIN CadUniMedida ON CadUniMedida.Sigla = CadEst.Unid1 "
          "WHERE ") +
          signedInMonth + withItems +
          QStringLiteral("  and cadpro.subem = '1'       ORDER BY con.codigo, cadpro.item, CadEst.cadpro"),
      period);
  Dataset allocations = run.OpenQuery(
      QStringLiteral(
          "SELECT cd.CONTRATO AS codigo2, substring(cd.CONTRATO from 1 for 4) AS codcontrato2, "
          "te.codaudesp AS codorgao2, "
          "substring(cd.CODLO from 1 for 2) || '0' || substring(cd.CODLO from 5 for 2) AS codunidade2, "
          "substring(cd.CFPRO from 1 for 2) AS codfuncao, substring(cd.CFPRO from 4 for 3) AS codsubfuncao, "
          "substring(cd.CFPRO from 8 for 4) AS codprograma, substring(cd.CFPRO from 13 for 4) AS idacao, "
          "substring(cd.Catec from 1 for 1) || substring(cd.Catec from 3 for 1) || "
          "substring(cd.Catec from 5 for 2) || substring(cd.Catec from 8 for 2) AS elementodespesa, "
          "dd.fonGrupo || dd.fonCodigo AS codfonterecursos, cd.Valor AS vlRecurso "
          "FROM CONTRATOS_DOTACAO cd "
          "LEFT JOIN CONTRATOS con ON con.codigo = cd.CONTRATO "
          "LEFT JOIN DESDIS dd ON dd.ficha = cd.ficha "
          "LEFT JOIN tabcatec tc ON tc.CATEGORIA = dd.CATEGORIA AND tc.GRUPO = dd.GRUPO "
          "AND tc.MODALIDADE = dd.MODALIDADE AND tc.ELEMENTO = dd.ELEMENTO AND tc.DESDOBRO = dd.DESDOBRO "
          "LEFT JOIN TABEMPRESA te ON te.empresa = dd.empresa "
          "WHERE ") +
          signedInMonth + withItems + QStringLiteral("ORDER BY cd.CONTRATO, cd.FICHA"),
      period);
  // The inner join keeps only contracts that have a creditor. The left join to cpfcontratos yields
  // one row per registered CPF, or a single row with null CPF and type when none is registered,
  // which the loop below logs.
  Dataset signatories = run.OpenQuery(
      QStringLiteral("SELECT con.codigo AS codigo3, "
                     "CASE df.CODTIP WHEN '01' THEN 2 WHEN '02' THEN 1 END AS tipodocumento, "
                     "df.INSMF AS nrodocumento, cc.CPF AS CPF, cc.TipoAssinatura AS TipoAssinatura "
                     "FROM contratos con "
                     "INNER JOIN desfor df ON df.codif = con.codif "
                     "LEFT JOIN cpfcontratos cc ON cc.contrato = con.codigo "
                     "WHERE ") +
          signedInMonth + QStringLiteral("ORDER BY con.codigo, cc.CPF"),
      period);
  // The unit of the addendum's contract comes from one of its allocations:
  // joined to all of them, an addendum would repeat once per allocation.
  Dataset addenda = run.OpenQuery(
      QStringLiteral(
          "SELECT DISTINCT ca.CONTRATO AS codigo4, ca.termo AS codaditivo, te.codaudesp AS codorgao5, "
          "(SELECT FIRST 1 substring(cd.CODLO from 1 for 2) || '0' || substring(cd.CODLO from 5 for 2) "
          "FROM CONTRATOS_DOTACAO cd WHERE cd.CONTRATO = ca.CONTRATO) AS codunidade5, "
          "ca.CONTRATO AS nrocontrato5, con.DTASSI AS dataAssinaturaContOriginal, "
          "CASE WHEN ca.DTLAN > con.VIGENF THEN '01' "
          "WHEN ca.DTLAN < con.VIGENF AND ca.VALOR > 0 THEN '02' "
          "WHEN ca.DTLAN < con.VIGENF AND ca.VALOR < 0 THEN '03' ELSE '06' END AS tipotermoaditivo, "
          "SUBSTRING(ca.DESCRICAO FROM 1 FOR 250) AS DescricaoAlteracao, "
          "ca.termo AS nroseqtermoaditivo, ca.DTLAN AS dataassinaturatermoaditivo, "
          "ca.DATAENCERRAMENTO AS novadatatermino, ca.VALOR AS valoraditivo, "
          "(SELECT SUM(Tot.valor) FROM CONTRATOSADITAMENTO Tot WHERE Tot.CONTRATO = ca.CONTRATO) "
          "AS valoratualizadocontrato, "
          "ca.DTPUBLICACAO AS datapublicacao, con.VEICPUB AS veiculodivulgacao, "
          "CASE ca.TipoHist WHEN 'Acréscimo' THEN 1 WHEN 'Diminuição' THEN 2 ELSE 3 END "
          "AS tipoAlteracaoValor "
          "FROM CONTRATOSADITAMENTO ca "
          "LEFT JOIN contratos con ON con.codigo = ca.CONTRATO "
          "LEFT JOIN tabempresa te ON te.empresa = con.empresa "
          "WHERE EXTRACT(MONTH FROM ca.DTLAN) = ? AND EXTRACT(YEAR FROM ca.DTLAN) = ? "
          "AND con.empresa = ? ") +
          withItems + QStringLiteral("order by 5,6,9 "),
      period);
  // Gives the unit written in records 10 and 20, looked up by contract code.
  const ContractUnitLookup units(run);

  // Progress counts contract rows only.
  run.setPartialTotal(contracts.rowCount());
  // The addenda of the month count as records even when their contract is
  // of an earlier month and nothing is written for them.
  file.setRecordCount(contracts.rowCount() + addenda.rowCount());
  // The no-data record is written only when both sets are empty.
  if (contracts.isEmpty() && addenda.isEmpty()) {
    file.WriteNoDataRecord();
    return;
  }

  // Fields not given in a format call are left to each formatter and the dataset it was built
  // with. The maps passed below supply the fields whose value or form differs from the query
  // column.
  const RecordFormatter contract(kContratos10, contracts);
  const RecordFormatter item(kContratos11, items);
  const RecordFormatter allocation(kContratos12, allocations);
  const RecordFormatter signatory(kContratos13, signatories);
  const RecordFormatter addendum(kContratos20, addenda);
  for (; !contracts.eof(); run.NextRecord(contracts)) {
    const QString code = contracts.text(u"codigo");
    const QString number = DigitsOnly(contracts.text(u"nrocontrato"));
    const QString year = DigitsOnly(contracts.text(u"exercicioContrato"));
    // The key is the year digits followed by the contract-code digits, so the same contract number
    // in two exercises gives distinct codContrato values. It is written in every record of the
    // contract.
    const QString key = year + DigitsOnly(contracts.text(u"codcontrato"));
    const QString signedOn = contracts.text(u"dataassinatura");
    const QString contDec = contracts.text(u"contDecLicitacao");
    const QString unit = units.unitOf(code);
    // Number and year, joined as "number/year", label each problem logged for this contract.
    const QString ny = number + u'/' + year;

    const QString representative = contracts.text(u"representantelegalcontrato").left(50);
    const QString signatoryName = contracts.text(u"signatariocontratante").left(50);
    const bool byLaw = contDec == u"1";
    // contDecLicitacao '1', works execution in the query, leaves the process number and year
    // blank.
    const QString process = byLaw ? QString() : DigitsOnly(contracts.text(u"nroprocessolicitatorio"));
    const QString processYear =
        byLaw ? QString() : DigitsOnly(contracts.text(u"exercicioprocessolicitatorio"));
    // The responsible organ is set only for codes 5 or 6. The responsible unit is left blank for
    // codes 1 or 8.
    const QString respOrgan = (contDec == u"5" || contDec == u"6") ? v.organCode : QString();
    const QString respUnit =
        (contDec == u"1" || contDec == u"8") ? QString() : contracts.text(u"codUnidadeSubResp");
    bool natureZero = false;
    bool guaranteeZero = false;
    const QString nature = codeNumber(contracts.text(u"naturezaobjeto"), &natureZero);
    // The query yields a single space for no guarantee. Trimmed, that becomes empty, so the field
    // gets a blank and no problem is logged. The nature is the second character of the kind, so
    // "03" gives "3".
    const QString guarantee = codeNumber(contracts.text(u"garantia").trimmed(), &guaranteeZero);

    // The log label uses the four characters from index 6 of the signing date's text.
    if (unit.isEmpty())
      run.LogProblem(
          QStringLiteral("CODIGO DA UNIDADE ORÇ. DO CONTRATO: ") + number + u'/' + signedOn.mid(6, 4),
          NaoInformado(),
          QStringLiteral("INFORMAR EM: MÓDULO CONTAS - CADASTROS AUXILIARES - CONTRATOS - DOTAÇÕES. "));
    if (number.isEmpty())
      run.LogProblem(QStringLiteral("NÚMERO DO CONTRATO"), NaoInformado(),
                     QStringLiteral("INFORMAR EM: MÓDULO CONTAS - CADASTROS AUXILIARES  - CONTRATOS. "));
    // Logs a missing field, labelled with the contract's number/year and given the general
    // contract remedy.
    const auto check = [&](bool missing, const QString &label) {
      if (missing)
        run.LogProblem(label + ny, NaoInformado(), kContractRemedy);
    };
    check(IsBlank(signedOn), QStringLiteral("DATA DA ASSINATURA DO CONTRATO: "));
    check(IsBlank(representative), QStringLiteral("NOME DO RESPONSAVEL LEGAL DO CONTRATO: "));
    check(IsBlank(contracts.text(u"cpfrepresentantelegal")),
          QStringLiteral("CPF DO RESPONSAVEL LEGAL DO CONTRATO: "));
    check(natureZero, QStringLiteral("NATUREZA DO CONTRATO: "));
    check(IsBlank(contracts.text(u"objetocontrato")),
          QStringLiteral("NATUREZA DO OBJETO RESUMIDO/OBJETIVO DO CONTRATO: "));
    check(guaranteeZero, QStringLiteral("GARANTIA DO CONTRATO: "));
    check(IsBlank(signatoryName), QStringLiteral("RESPONSAVEL DO CONTRATO: "));
    check(IsBlank(contracts.text(u"cpfsignatariocontratante")),
          QStringLiteral("CPF DO RESPONSAVEL DO CONTRATO: "));
    check(IsBlank(contracts.text(u"datapublicacao")), QStringLiteral("DATA DE PUBLICAÇÃO DO CONTRATO: "));
    check(IsBlank(contracts.text(u"veiculodivulgacao")),
          QStringLiteral("VEICULO DE PUBLICAÇÃO DO CONTRATO: "));

    // The texts are cut to the layout widths of 100 or 50 characters, the CPF is reduced to
    // digits, and the value gets two decimals.
    file.WriteLine(contract.format(
        {{u"tipoRegistro", u"10"},
         {u"codContrato", key},
         {u"codOrgao", v.organCode},
         {u"codUnidadeSub", unit},
         {u"nroContrato", number},
         {u"exercicioContrato", year},
         {u"codOrgaoResp", respOrgan},
         {u"codUnidadeSubResp", respUnit},
         {u"nroProcesso", process},
         {u"exercicioProcesso", processYear},
         {u"naturezaObjeto", nature},
         {u"vlContrato", FormatFixed(2, contracts.field(u"vlcontrato").asMoney())},
         {u"formaPagamento", contracts.text(u"formapagamento").left(100)},
         {u"prazoExecucao", contracts.text(u"prazoexecucao").left(100)},
         {u"multaRescisoria", contracts.text(u"multarescisoria").left(100)},
         {u"multaInadimplemento", contracts.text(u"multainadimplemento").left(100)},
         {u"garantia", guarantee},
         {u"cpfSignatarioContratante", DigitsOnly(contracts.text(u"cpfsignatariocontratante"))},
         {u"veiculoDivulgacao", contracts.text(u"veiculodivulgacao").left(50)}}));

    // Each child dataset is filtered by the full contract code, while the written lines carry the
    // shorter key.
    items.setKeyFilter({QStringLiteral("codigo1")}, {code});
    // Quantity and unit value keep four decimals, matching their VL4 layout.
    for (; !items.eof(); items.next())
      file.WriteLine(
          item.format({{u"tipoRegistro", u"11"},
                       {u"codContrato", key},
                       {u"codItem", DigitsOnly(items.text(u"codItem"))},
                       {u"quantidadeItem", FormatFixed(4, items.field(u"quantidadeitem").asMoney())},
                       {u"valorUnitarioItem", FormatFixed(4, items.field(u"valorunitarioitem").asMoney())}}));
    allocations.setKeyFilter({QStringLiteral("codigo2")}, {code});
    for (; !allocations.eof(); allocations.next()) {
      // A null organ code becomes "00", and other codes are padded to two digits, so 5 becomes
      // "05".
      const Value &organ = allocations.field(u"codorgao2");
      file.WriteLine(
          allocation.format({{u"tipoRegistro", u"12"},
                             {u"codContrato", key},
                             {u"codOrgao", ZeroPadInt(organ.isNull() ? 0 : organ.asInteger(), 2)},
                             {u"codUnidadeSub", allocations.field(u"codunidade2")},
                             {u"idSubAcao", u"    "},
                             {u"vlRecurso", FormatFixed(2, allocations.field(u"vlRecurso").asMoney())}}));
    }
    signatories.setKeyFilter({QStringLiteral("codigo3")}, {code});
    for (; !signatories.eof(); signatories.next()) {
      const QString cpf = signatories.text(u"CPF");
      // A blank CPF is logged, but its line is still written when its signature type is 'F'.
      if (IsBlank(cpf))
        run.LogProblem(QStringLiteral("Representante Legal do Contrato: ") + ny, NaoInformado(),
                       kSignatureRemedy);
      // Any other signature type, null included, logs a problem and writes no record 13 for that
      // row.
      if (signatories.text(u"TipoAssinatura") != u"F") {
        run.LogProblem(QStringLiteral("Representante Legal do Contrato: ") + ny,
                       QStringLiteral("Sem Tipo de Assinatura definida, para o CPF: ") + cpf,
                       kSignatureRemedy + QStringLiteral(", Tipo de assinatura 'F'."));
        continue;
      }
      file.WriteLine(signatory.format({{u"tipoRegistro", u"13"},
                                       {u"codContrato", key},
                                       {u"nroDocumento", DigitsOnly(signatories.text(u"nrodocumento"))},
                                       {u"cpfRepresentanteLegal", DigitsOnly(cpf)}}));
    }
    addenda.setKeyFilter({QStringLiteral("codigo4")}, {code});
    // codAditivo numbers the contract's addenda from 1 in query order, independent of the stored
    // term number.
    int counter = 0;
    for (; !addenda.eof(); addenda.next())
      file.WriteLine(
          addendum.format({{u"tipoRegistro", u"20"},
                           {u"codAditivo", QString::number(++counter)},
                           {u"codOrgao", v.organCode},
                           {u"codUnidadeSub", unit},
                           {u"codContrato", key},
                           {u"dscAlteracao", addenda.field(u"DescricaoAlteracao")},
                           {u"valorAditivo", FormatFixed(2, addenda.field(u"valoraditivo").asMoney())}}));
  }
}

void AcompMens_CONV(GenerationRun &run, OutputFile &file) {
  // Counts only the TabEmpresa row of company '0' and writes a no-data record when that row is
  // missing. No data line is written in any other case.
  const Dataset rows = run.OpenQuery(QStringLiteral(" select * from TabEmpresa Where Empresa = '0' "));
  file.setRecordCount(rows.rowCount());
  if (rows.isEmpty())
    file.WriteNoDataRecord();
}

} // namespace girn
