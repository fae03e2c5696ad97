/*
 * Writes the monthly commitment (EMP) and annulment (ANL) files. AcompMens_EMP loads the month's
 * commitments and reinforcements for the run's entity, then loads whole lookup tables of
 * procurements, contracts, contract units and addenda once. For each commitment it narrows those
 * lookups with setKeyFilter and writes records 10, 11 and 12, followed by one record 20 per
 * reinforcement of that commitment. The authoriser's CPF is found by the commitment date through
 * AuthoriserByDate. AcompMens_ANL writes records 10 and 11 for each annulment, with the sign of
 * the value flipped. Data problems are logged through run.LogProblem and the records are still
 * written.
 */
#include "files/monthly/expenditure/Commitments.h"

#include "engine/FieldFormat.h"
#include "engine/GenerationRun.h"
#include "engine/Helpers.h"
#include "engine/RecordLayout.h"
#include "files/monthly/expenditure/ExpenditureCommon.h"

#include <array>

namespace girn {

namespace {

// 33 fields. AcompMens_EMP passes the values positionally as a QStringList, so its list order must
// follow this array.
constexpr std::array<FieldSpec, 33> kEmp10 = {{
    {u"tipoRegistro", u"TF", 2},
    {u"codOrgao", u"TF", 2},
    {u"codUnidadeSub", u"TF", 5},
    {u"codFuncao", u"TF", 2},
    {u"codSubFuncao", u"TF", 3},
    {u"codPrograma", u"TF", 4},
    {u"idAcao", u"TF", 4},
    {u"idSubAcao", u"ST", 4},
    {u"naturezaDespesa", u"TF", 6},
    {u"subElemento", u"TF", 2},
    {u"nroEmpenho", u"ST", 22},
    {u"dtEmpenho", u"ST", 8},
    {u"modalidadeEmpenho", u"TF", 1},
    {u"tpEmpenho", u"TF", 2},
    {u"vlBruto", u"VL", 14},
    {u"especificacaoEmpenho", u"ST", 200},
    {u"despDecContrato", u"TF", 1},
    {u"codOrgaoRespContrato", u"ST", 2},
    {u"codUnidadeSubRespContrato", u"ST", 5},
    {u"nroContrato", u"ST", 14},
    {u"dataAssinaturaContrato", u"ST", 8},
    {u"nroSequencialTermoAditivo", u"ST", 2},
    {u"despDecConvenio", u"TF", 1},
    {u"nroConvenio", u"ST", 30},
    {u"dataAssinaturaConvenio", u"ST", 8},
    {u"despDecLicitacao", u"ST", 1},
    {u"codOrgaoRespLicit", u"ST", 2},
    {u"codUnidadeSubRespLicit", u"ST", 5},
    {u"nroProcessoLicitatorio", u"ST", 12},
    {u"exercicioProcessoLicitatorio", u"ST", 4},
    {u"tipoProcesso", u"ST", 1},
    {u"cpfOrdenador", u"TF", 11},
    {u"codReduzido", u"ST", 1},
}};

// Record 11 gives the commitment's single source of funds and its full value.
constexpr std::array<FieldSpec, 5> kEmp11 = {{
    {u"tipoRegistro", u"TF", 2},
    {u"codUnidadeSub", u"TF", 5},
    {u"nroEmpenho", u"ST", 22},
    {u"codFonteRecursos", u"TF", 3},
    {u"valorFonte", u"VL", 14},
}};

// Record 12 gives the creditor's document type and number.
constexpr std::array<FieldSpec, 5> kEmp12 = {{
    {u"tipoRegistro", u"TF", 2},
    {u"codUnidadeSub", u"TF", 5},
    {u"nroEmpenho", u"ST", 22},
    {u"tipoDocumento", u"TF", 1},
    {u"nroDocumento", u"ST", 14},
}};

// Record 20 covers one reinforcement of a commitment; its dates use the DS format rather than
// digits built in code.
constexpr std::array<FieldSpec, 9> kEmp20 = {{
    {u"tipoRegistro", u"TF", 2},
    {u"codorgao3", u"TF", 2},
    {u"codunidade3", u"TF", 5},
    {u"nroempenho3", u"ST", 22},
    {u"dtempenho3", u"DS", 8},
    {u"nroreforco", u"ST", 22},
    {u"dtreforco", u"DS", 8},
    {u"codfonterecursos", u"TF", 3},
    {u"vlreforco", u"VL", 14},
}};

// Record 10 of ANL, one per annulment.
constexpr std::array<FieldSpec, 10> kAnl10 = {{
    {u"tipoRegistro", u"TF", 2},
    {u"codOrgao", u"TF", 2},
    {u"codUnidadeSub", u"TF", 5},
    {u"nroEmpenho", u"ST", 22},
    {u"dtEmpenho", u"ST", 8},
    {u"dtAnulacao", u"ST", 8},
    {u"nroAnulacao", u"ST", 22},
    {u"tipoAnulacao", u"TF", 1},
    {u"especAnulacaoEmpenho", u"ST", 200},
    {u"vlAnulacao", u"VL", 14},
}};

// Record 11 of ANL repeats the annulment's value with its source of funds.
constexpr std::array<FieldSpec, 6> kAnl11 = {{
    {u"tipoRegistro", u"TF", 2},
    {u"codUnidadeSub", u"TF", 5},
    {u"nroEmpenho", u"ST", 22},
    {u"nroAnulacao", u"ST", 22},
    {u"codFonteRecursos", u"ST", 3},
    {u"vlAnulacaoFonte", u"VL", 14},
}};

// Shared remedy for reinforcements with a zero value.
const QString kCommitmentRemedy = QStringLiteral("VERIFICAR EM: MÓDULO CONTAS - DESPESA - EMPENHO.");

// The procurements a commitment can name that are not competitive
// (dispensation, unenforceability), one row per procurement number.
Dataset loadProcurements(GenerationRun &run) {
  // A null EXECUCAO_OBRA is read as '2' and the value is trimmed, which feeds the relation test in
  // AcompMens_EMP.
  return run.OpenQuery(QStringLiteral(
      "select CadLicitacao.NLicitacao, TRIM(COALESCE(CadLic.EXECUCAO_OBRA, '2')) as Execucao_Obra, "
      "CADLIC.Licit  "
      " FROM CADLICITACAO  INNER JOIN CADLIC ON CADLIC.numlic = CADLICITACAO.numlic  where CADLIC.Licit IN ( "
      "'INEXIGIBILIDADE','DISPENSA','OBRA DISPENSA' )"));
}

} // namespace

void AcompMens_EMP(GenerationRun &run, OutputFile &file) {
  const RunValues &v = run.values();
  // Both main queries bind the reference month first and the entity code second.
  const QList<Value> monthAndEntity = {Value::text(v.referenceMonth), Value::integer(v.entityCode)};
  // Only non-extra allocations with commitment types OR, GL, ES or AD, in the year held in
  // CADCLI.MEXER. OR and AD give modality '1', ES gives '2' and GL gives '3'; element 71 gives
  // type '02'. Rows are ordered by columns 11 and 12, the source of funds and then the commitment
  // number.
  Dataset commitments = run.OpenQuery(
      QStringLiteral(
          "SELECT DISTINCT '10' as tiporegistro, te.CODAUDESP as CodigoORGAO, DD.PODER || '0'|| DD.UNIDADE "
          "as "
          "codunidade, dd.FUNCAO as CODFUNCAO, dd.SUBFUNCAO as CODSUBFUNCAO, dd.PROGRAMA as CODPROGRAMA, "
          "dd.PROJATIV as IDACAO, D.CATEGORIA || D.GRUPO || D.MODALIDADE || D.ELEMENTO as elementodespesa, "
          "D.DESDOBRO as subelemento, TC.TIPO_CAT as TipoCategoria, dd.FonGrupo || dd.FonCodigo as "
          "codfonterecursos, D.NEMPG as NROEMPENHO, d.datae as dtempenho, case when d.TPEM in ('OR','AD') "
          "then "
          "'1' when d.TPEM = 'ES' then '2' when d.TPEM = 'GL' then '3' end as modalidadeempenho, case when "
          "d.ELEMENTO = '71' then '02' else '01' end as tpempenho, d.VADEM as vlbruto, df.nome as "
          "nomecredor, "
          "case when df.codtip = '02' then '1' when df.codtip = '01' then '2' else ' ' end as tipodocumento, "
          "case when df.codtip in ('02','01') then df.insmf else ' ' end as nrodocumento, "
          "substring(trim(d.PRODU) from 1 for 255) as EspecificacaoEmpenho, case when d.CONTRATO is not null "
          "then '1' else '2' end as despdeccontrato, d.CONTRATO as nrocontrato, con.DTASSI as "
          "dataassinaturacontrato, case when d.FUNDLEGAL in ('DISPENSA','INEXIGIBILIDADE (ART. 25)') then "
          "'3' "
          "when d.FUNDLEGAL = 'LICITAÇÃO' then '2' else '1' end as DESPDECLICITACAO, case when d.LICIT like "
          "'%INEXIGIBILIDADE%' then '2' when d.LICIT like '%DISPENSA%' then '1' else '' end as TipoProcesso, "
          "D.ProcLic as NROPROCESSOLICITATORIO, D.NumLic as NumLic "
          "FROM despes D "
          "LEFT JOIN desdis dd ON dd.ficha = D.ficha "
          "LEFT JOIN TABEMPRESA te ON te.EMPRESA = dd.EMPRESA "
          "LEFT JOIN tabcatec TC ON TC.CATEGORIA = D.CATEGORIA AND TC.GRUPO = D.GRUPO AND TC.MODALIDADE = "
          "D.MODALIDADE AND TC.ELEMENTO = D.ELEMENTO AND TC.DESDOBRO = D.DESDOBRO "
          "LEFT JOIN desfor df ON df.CODIF = D.CODIF "
          "LEFT JOIN CONTRATOS con ON con.CODIGO = D.CONTRATO "
          "WHERE dd.EXTRA = 'N' AND d.TPEM in ('OR','GL','ES','AD' ) AND extract(month from d.datae) = ? "
          "AND dd.empresa = ? AND extract(year from d.datae) = (SELECT MEXER FROM CADCLI) "
          "order by 11,12 "),
      monthAndEntity);
  // Loaded once for the whole month and narrowed per commitment later. nroempenho3 is the number
  // of the parent commitment, found through PKEMPA.
  Dataset reinforcements = run.OpenQuery(
      QStringLiteral(
          "SELECT DISTINCT te.CODAUDESP as codorgao3, DD.PODER || '0'||DD.UNIDADE as codunidade3, "
          "(select x.nempg from despes x where x.PKEMP = dp.pkempa) as nroempenho3, dp.datae as "
          "dtempenho3, dp.datae as dtreforco, dp.nempg as nroreforco, dd.FonGrupo || dd.FonCodigo as "
          "codfonterecursos, dp.vadem as vlreforco "
          "FROM despes DP "
          "LEFT JOIN DESDIS dd ON dd.ficha = dp.ficha "
          "LEFT JOIN tabempresa te ON te.empresa = dd.empresa "
          "WHERE dp.REFORCO ='S' AND extract(month from dp.datae) = ? AND dd.empresa = ? "),
      monthAndEntity);
  const AuthoriserByDate authorisers(run, QStringLiteral("1"));
  Dataset procurements = loadProcurements(run);
  // Two candidate contract numbers: the first four characters of CODIGO, or CONTRATONUM when the
  // former is empty.
  Dataset contracts =
      run.OpenQuery(QStringLiteral("select CODIGO, SUBSTRING(CODIGO FROM 1 FOR 4) as NROCONTRATO1, "
                                   "CONTRATONUM as NROCONTRATO2   FROM CONTRATOS "));
  // The unit is built from CODLO characters 1–2, then '0', then characters 5–6. For example,
  // "020305" gives "02005".
  Dataset contractUnits = run.OpenQuery(QStringLiteral(
      "SELECT Contrato, substring(CODLO from 1 for 2)||'0'||substring(CODLO from 5 for 2) as codunidade FROM "
      "CONTRATOS_DOTACAO "));
  Dataset addenda =
      run.OpenQuery(QStringLiteral("select CONTRATO, TERMO as TERMO   FROM CONTRATOSADITAMENTO "));

  run.setPartialTotal(commitments.rowCount());
  file.setRecordCount(commitments.rowCount());
  if (commitments.isEmpty()) {
    file.WriteNoDataRecord();
    return;
  }

  for (; !commitments.eof(); run.NextRecord(commitments)) {
    // Only the digits are kept, and the reinforcement matching below relies on these same digits.
    const QString number = DigitsOnly(commitments.text(u"NROEMPENHO"));
    const QString date = DateDigits(commitments.field(u"dtempenho"));
    const QString value = FormatFixed(2, commitments.field(u"vlbruto").asMoney());
    const QString commitmentText = CleanDescription(commitments.text(u"EspecificacaoEmpenho"), 200);
    const QString document = DigitsOnly(commitments.text(u"nrodocumento"));
    const QString contractDate = DateDigits(commitments.field(u"dataassinaturacontrato"));
    const QString unit = commitments.text(u"codunidade");

    // When no authoriser covers the commitment date, the problem is logged and the CPF field is
    // written empty.
    const std::optional<QString> cpf = authorisers.cpfOn(commitments.field(u"dtempenho").asDate());
    if (!cpf)
      run.LogProblem(
          QStringLiteral("CPF do Ordenador da Despesa"),
          QStringLiteral("Não informado para o empenho: ") + number,
          QStringLiteral("Informar em: Contas > Cadastros Auxiliares > Autorizador da Despesa > Por "
                         "Período ( Resp.Empenho ) "));
    const QString authoriserCpf = DigitsOnly(cpf.value_or(QString()));

    // Relation to a procurement: a named dispensation or unenforceability
    // keeps what the commitment says only when it is not a works contract
    // (EXECUCAO_OBRA 2); any other named procurement counts as none.
    QString relation = commitments.text(u"DESPDECLICITACAO").trimmed();
    const QString procurementNumber = commitments.text(u"NumLic").trimmed();
    if (!procurementNumber.isEmpty()) {
      procurements.setKeyFilter({QStringLiteral("NLicitacao")}, {procurementNumber});
      const bool found = !procurements.eof();
      if (!found || DigitsOnly(procurements.text(u"Execucao_Obra")).toLongLong() != 2)
        relation = QStringLiteral("1");
      if (found && relation == u"2") {
        const QString kind = procurements.text(u"Licit").trimmed();
        if (kind == u"DISPENSA" || kind == u"INEXIGIBILIDADE")
          relation = QStringLiteral("3");
      }
    }
    // The process type comes from the LICIT text and is kept only for relation '3'.
    QString processType = relation == u"3" ? commitments.text(u"TipoProcesso") : QString();

    QString contractFlag = commitments.text(u"despdeccontrato").trimmed();
    QString contractNumber, contractUnit, addendum;
    // despdeccontrato is '1' whenever CONTRATO is not null. The unit and addendum lookups use the
    // code whether or not CONTRATOS holds it.
    if (contractFlag == u"1") {
      const QString code = commitments.text(u"nrocontrato");
      contracts.setKeyFilter({QStringLiteral("CODIGO")}, {code});
      if (contracts.eof()) {
        contractFlag = QStringLiteral("2");
      } else {
        contractNumber = contracts.text(u"NROCONTRATO1");
        if (contractNumber.isEmpty())
          contractNumber = contracts.text(u"NROCONTRATO2");
      }
      contractUnits.setKeyFilter({QStringLiteral("Contrato")}, {code});
      if (!contractUnits.eof())
        contractUnit = contractUnits.text(u"codunidade");
      addenda.setKeyFilter({QStringLiteral("CONTRATO")}, {code});
      if (!addenda.eof()) {
        // The term number is taken from characters 4–5 of TERMO; for example, "001020" gives "02"
        // and then 2. A term of 0 leaves the field empty.
        const std::optional<qint64> term = NumberOrLog(
            run, addenda.text(u"TERMO").mid(3, 2),
            QStringLiteral("EMPENHO: ") + number + QStringLiteral(" TERMO ADITIVO DO CONTRATO ") + code,
            QStringLiteral("VERIFICAR EM: MÓDULO CONTAS - CONTRATOS - ADITAMENTOS."));
        if (term && *term != 0)
          addendum = QString::number(*term);
      }
    }

    QString processNumber, processYear;
    // This setting overrides everything above: the relation is forced to '1' and no process data
    // is written.
    if (v.noProcurementInCommitments) {
      relation = QStringLiteral("1");
      processType.clear();
    } else if (relation == u"2" || relation == u"3") {
      const QString process = commitments.text(u"NROPROCESSOLICITATORIO");
      // Characters 1–6 hold the process number, and characters 8–9, the two-digit year, get "20"
      // put in front.
      processNumber = process.mid(0, 6);
      const QString year = process.mid(7, 2);
      if (!year.isEmpty())
        processYear = QStringLiteral("20") + year;
      // Only a relation of '3' with a blank process number is logged.
      if (relation == u"3" && IsBlank(processNumber))
        run.LogProblem(
            QStringLiteral("INEXIGIBILIDADE - Nº DO PROCESSO LICITATORIO"),
            QStringLiteral("NO EMPENHO:") + number + QStringLiteral(" NÃO FOI LOCALIZADO."),
            QStringLiteral("INFORMAR NO EMPENHO, TIPO: LICITAÇÃO, E ESCOLHER PROCESSO COM MODALIDADE "
                           "INEXIGIBILIDADE"));
    }

    const QString element = commitments.text(u"elementodespesa");
    // A synthetic element is logged in dotted form, for example element "339030" with sub-element
    // "01" gives "3.3.90.30.01". The record is still written.
    if (commitments.text(u"TipoCategoria") == u"S") {
      const QString dotted = QStringList{element.mid(0, 1), element.mid(1, 1), element.mid(2, 2),
                                         element.mid(4, 2), commitments.text(u"subelemento")}
                                 .join(u'.');
      run.LogProblem(QStringLiteral("EMPENHO: ") + number + QStringLiteral(" ELEMENTO DE DESPESA \"") +
                         dotted + QStringLiteral("\" "),
                     QStringLiteral("É DO TIPO SINTÉTICO. NÃO PODE SER UTILIZADO"),
                     QStringLiteral("VERIFIQUE EM: MÓDULO TCE > CONFIGURAÇÕES > ELEMENTO DE DESPESA. "));
    }

    // Fields the code does not fill are passed as blanks, and despDecConvenio is always '2'.
    file.WriteLine(FormatRecord(kEmp10, QStringList{QStringLiteral("10"),
                                                    v.organCode,
                                                    unit,
                                                    commitments.text(u"CODFUNCAO"),
                                                    commitments.text(u"CODSUBFUNCAO"),
                                                    commitments.text(u"CODPROGRAMA"),
                                                    commitments.text(u"IDACAO"),
                                                    QStringLiteral(" "),
                                                    element,
                                                    commitments.text(u"subelemento"),
                                                    number,
                                                    date,
                                                    commitments.text(u"modalidadeempenho"),
                                                    commitments.text(u"tpempenho"),
                                                    value,
                                                    commitmentText,
                                                    contractFlag,
                                                    QStringLiteral("  "),
                                                    contractUnit,
                                                    contractNumber,
                                                    contractDate,
                                                    addendum,
                                                    QStringLiteral("2"),
                                                    QStringLiteral(" "),
                                                    QStringLiteral(" "),
                                                    relation,
                                                    QStringLiteral(" "),
                                                    QStringLiteral(" "),
                                                    processNumber,
                                                    processYear,
                                                    processType,
                                                    authoriserCpf,
                                                    QString()}));
    file.WriteLine(FormatRecord(kEmp11, QStringList{QStringLiteral("11"), unit, number,
                                                    commitments.text(u"codfonterecursos"), value}));
    file.WriteLine(FormatRecord(kEmp12, QStringList{QStringLiteral("12"), unit, number,
                                                    commitments.text(u"tipodocumento"), document}));

    // Reinforcements are matched by the commitment number's digits alone.
    reinforcements.setKeyFilter({QStringLiteral("nroempenho3")}, {number});
    // Each matching reinforcement writes a record 20. A zero value is logged but still written.
    for (; !reinforcements.eof(); reinforcements.next()) {
      const QString reinforced = reinforcements.text(u"nroempenho3");
      const Money amount = reinforcements.field(u"vlreforco").asMoney();
      if (amount.isZero())
        run.LogProblem(QStringLiteral("EMPENHO Nº: ") + reinforced, QStringLiteral("COM VALOR ZERO."),
                       kCommitmentRemedy);
      // The organ code is parsed and zero-padded to two digits; if it cannot be parsed, the field
      // is left empty.
      const std::optional<qint64> organ = NumberOrLog(
          run, reinforcements.text(u"codorgao3"),
          QStringLiteral("CÓDIGO DO ÓRGÃO DO EMPENHO Nº: ") + reinforced,
          QStringLiteral("INFORMAR EM: MÓDULO CONTAS - PARÂMETROS GERAIS - ENTIDADES CONTABEIS."));
      file.WriteLine(FormatRecord(
          kEmp20,
          QStringList{QStringLiteral("20"), organ ? ZeroPadInt(*organ, 2) : QString(),
                      reinforcements.text(u"codunidade3"), reinforced, reinforcements.text(u"dtempenho3"),
                      reinforcements.text(u"nroreforco"), reinforcements.text(u"dtreforco"),
                      reinforcements.text(u"codfonterecursos"), FormatFixed(2, amount)}));
    }
  }
}

void AcompMens_ANL(GenerationRun &run, OutputFile &file) {
  const RunValues &v = run.values();
  // Annulments are commitment types AN or DA with a negative value, ordered by the number of the
  // parent commitment.
  Dataset annulments = run.OpenQuery(
      QStringLiteral(
          "SELECT '10' AS TIPOREGISTRO, TE.CODAUDESP AS CodigoORGAO, DD.PODER || '0'||DD.UNIDADE AS "
          "codunidade, "
          "(SELECT E.NEMPG FROM DESPES E WHERE E.PKEMP = D.PKEMPA) AS NROEMPENHO, (SELECT E.DATAE FROM "
          "DESPES E "
          "WHERE E.PKEMP = D.PKEMPA) AS DTEMPENHO, D.DATAE AS DTANULACAO, D.NEMPG AS NROANULACAO, '1' AS "
          "TIPOANULACAO, SUBSTRING(TRIM(D.PRODU) FROM 1 FOR 200) AS ESPECANULACAOEMPENHO, D.VADEM AS "
          "VLANULACAOFONTE, DD.FONGRUPO || DD.FONCODIGO AS codfonterecursos "
          "FROM DESPES D "
          "LEFT JOIN DESDIS DD ON DD.FICHA = D.FICHA "
          "LEFT JOIN TABEMPRESA TE ON TE.EMPRESA = DD.EMPRESA "
          "WHERE D.TPEM IN ('AN', 'DA') AND d.vadem<0 AND dd.EXTRA = 'N' AND extract(month from D.DATAE) = ? "
          "AND TE.EMPRESA = ? AND extract(year from d.datae) = (SELECT MEXER FROM CADCLI) "
          "order by 4 "),
      {Value::text(v.referenceMonth), Value::integer(v.entityCode)});
  run.setPartialTotal(annulments.rowCount());
  file.setRecordCount(annulments.rowCount());
  if (annulments.isEmpty()) {
    file.WriteNoDataRecord();
    return;
  }
  for (; !annulments.eof(); run.NextRecord(annulments)) {
    const QString unit = annulments.text(u"codunidade");
    const QString number = DigitsOnly(annulments.text(u"NROEMPENHO"));
    const QString annulment = DigitsOnly(annulments.text(u"NROANULACAO"));
    // The negative amount is flipped so the file shows it as positive; for example, -150.00
    // becomes 150.00.
    const QString value = FormatFixed(2, -annulments.field(u"VLANULACAOFONTE").asMoney());
    file.WriteLine(FormatRecord(
        kAnl10,
        QStringList{QStringLiteral("10"), v.organCode, unit, number,
                    DateDigits(annulments.field(u"DTEMPENHO")), DateDigits(annulments.field(u"DTANULACAO")),
                    annulment, annulments.text(u"TIPOANULACAO"),
                    CleanDescription(annulments.text(u"ESPECANULACAOEMPENHO"), 200), value}));
    // Record 11 repeats the same value with the commitment's source of funds.
    file.WriteLine(FormatRecord(kAnl11, QStringList{QStringLiteral("11"), unit, number, annulment,
                                                    annulments.text(u"codfonterecursos"), value}));
  }
}

} // namespace girn
