/*
 * Writes three monthly follow-up files. ITEM lists products created or changed in the reference
 * month, REGLIC the month's decrees (prefectures only), and ABERLIC each procurement homologated
 * in the month with its lots, items, quotations and allocations. Each writer sets the run's
 * partial total and the file's record count from its main dataset, writes the no-data record when
 * that is empty, then walks it with run.NextRecord. It formats each line with a RecordFormatter
 * built over a dataset and a field layout, passing by name only the fields it sets itself. ABERLIC
 * loads every child dataset once and narrows each one to the current header.
 */
#include "files/monthly/procurement/ProcurementOpening.h"

#include "engine/FieldFormat.h"
#include "engine/GenerationRun.h"
#include "engine/Helpers.h"
#include "engine/RecordLayout.h"
#include "files/monthly/procurement/ProcurementCommon.h"

#include <array>

namespace girn {

namespace {

// ITEM record 10: one product.
constexpr std::array<FieldSpec, 6> kItem10 = {{
    {u"tipoRegistro", u"TF", 2},
    {u"codItem", u"ST", 15},
    {u"dscItem", u"ST", 1000},
    {u"unidadeMedida", u"ST", 50},
    {u"tipoCadastro", u"TF", 1},
    {u"justificativaAlteracao", u"ST", 100},
}};

// REGLIC record 10: one decree.
constexpr std::array<FieldSpec, 6> kReglic10 = {{
    {u"tipoRegistro", u"TF", 2},
    {u"codOrgao", u"TF", 2},
    {u"tipoDecreto", u"TF", 1},
    {u"nroDecretoMunicipal", u"ST", 8},
    {u"dataDecretoMunicipal", u"DS", 8},
    {u"dataPublicacaoDecretoMunicipal", u"DS", 8},
}};

// ABERLIC record 10: the opening of a procurement.
constexpr std::array<FieldSpec, 32> kAberlic10 = {{
    {u"tipoRegistro", u"TF", 2},
    {u"codOrgao", u"TF", 2},
    {u"codUnidade", u"ST", 5},
    {u"exercicioLicitacao", u"ST", 4},
    {u"nroProcessoLicitatorio", u"ST", 12},
    {u"codModalidadeLicitacao", u"TF", 1},
    {u"nroModalidade", u"ST", 10},
    {u"naturezaProcedimento", u"TF", 1},
    {u"dtAbertura", u"DS", 8},
    {u"dtEditalConvite", u"DS", 8},
    {u"dtPublicacaoEditalDO", u"DS", 8},
    {u"dtPublicacaoEditalVeiculo1", u"DS", 8},
    {u"veiculo1Publicacao", u"SE", 50},
    {u"dtPublicacaoEditalVeiculo2", u"DS", 8},
    {u"veiculo2Publicacao", u"ST", 50},
    {u"dtRecebimentoDoc", u"DS", 8},
    {u"tipoLicitacao", u"ST", 1},
    {u"naturezaObjeto", u"ST", 1},
    {u"objeto", u"SE", 500},
    {u"regimeExecucaoObras", u"ST", 1},
    {u"nroConvidado", u"ST", 3},
    {u"clausulaProrrogacao", u"SE", 250},
    {u"unidadeMedidaPrazoExecucao", u"ST", 1},
    {u"prazoExecucao", u"ST", 4},
    {u"formaPagamento", u"SE", 80},
    {u"criterioAceitabilidade", u"SE", 80},
    {u"descontoTabela", u"ST", 1},
    {u"processoPorLote", u"ST", 1},
    {u"criterioDesempate", u"ST", 1},
    {u"destinacaoExclusiva", u"ST", 1},
    {u"subcontratacao", u"ST", 1},
    {u"limiteContratacao", u"ST", 1},
}};

// ABERLIC record 11: a lot.
constexpr std::array<FieldSpec, 7> kAberlic11 = {{
    {u"tipoRegistro", u"TF", 2},
    {u"codOrgao", u"TF", 2},
    {u"codUnidade", u"ST", 5},
    {u"exercicioLicitacao", u"ST", 4},
    {u"nroProcessoLicitatorio", u"ST", 12},
    {u"nroLote", u"ST", 4},
    {u"dscLote", u"SE", 250},
}};

// ABERLIC record 12: an item.
constexpr std::array<FieldSpec, 7> kAberlic12 = {{
    {u"tipoRegistro", u"TF", 2},
    {u"codOrgao", u"TF", 2},
    {u"codUnidade", u"ST", 5},
    {u"exercicioLicitacao", u"ST", 4},
    {u"nroProcessoLicitatorio", u"ST", 12},
    {u"codItem", u"ST", 15},
    {u"nroItem", u"ST", 5},
}};

// ABERLIC record 13: an item of a lot.
constexpr std::array<FieldSpec, 7> kAberlic13 = {{
    {u"tipoRegistro", u"TF", 2},
    {u"codOrgao", u"TF", 2},
    {u"codUnidade", u"ST", 5},
    {u"exercicioLicitacao", u"ST", 4},
    {u"nroProcessoLicitatorio", u"ST", 12},
    {u"nroLote", u"ST", 4},
    {u"codItem", u"ST", 15},
}};

// ABERLIC record 14: a price quotation of an item.
constexpr std::array<FieldSpec, 11> kAberlic14 = {{
    {u"tipoRegistro", u"TF", 2},
    {u"codOrgao", u"TF", 2},
    {u"codUnidade", u"ST", 5},
    {u"exercicioLicitacao", u"ST", 4},
    {u"nroProcessoLicitatorio", u"ST", 12},
    {u"nroLote", u"ST", 4},
    {u"codItem", u"ST", 15},
    {u"dtCotacao", u"DS", 8},
    {u"vlCotPrecosUnitario", u"VL4", 14},
    {u"quantidade", u"VL4", 14},
    {u"vlMinAlienBens", u"VL", 14},
}};

// ABERLIC record 16: a budget allocation of the procurement.
constexpr std::array<FieldSpec, 15> kAberlic16 = {{
    {u"tipoRegistro", u"TF", 2},
    {u"codOrgao", u"TF", 2},
    {u"codUnidade", u"ST", 5},
    {u"exercicioLicitacao", u"ST", 4},
    {u"nroProcessoLicitatorio", u"ST", 12},
    {u"codOrgaoResp", u"TF", 2},
    {u"codUnidadeSub", u"ST", 5},
    {u"codFuncao", u"TF", 2},
    {u"codSubFuncao", u"ST", 3},
    {u"codPrograma", u"ST", 4},
    {u"idAcao", u"ST", 4},
    {u"idSubAcao", u"ST", 4},
    {u"naturezaDespesa", u"ST", 6},
    {u"codFonteRecursos", u"TF", 3},
    {u"vlRecurso", u"VL", 14},
}};

// Remedy shown with each problem found in the procurement register's own fields.
const QString kCadLicRemedy = QStringLiteral("Informar em: Compras > Cad.Licitação");

// Characters 5 to 8 of the proposal's LoteLic, or '' when it is null. Lots, items and lot items
// all select this as nroLote, so they group the same way.
QString lotOfProposalSql() {
  return QStringLiteral("COALESCE( SUBSTRING(CadPro_Proposta.LoteLic FROM 5 FOR 4),'')");
}

} // namespace

void AcompMens_ITEM(GenerationRun &run, OutputFile &file) {
  const RunValues &v = run.values();
  const QDate first = v.monthStartDate();
  // No product is created or changed in the thirteenth month, which has no
  // days (spliced into the query, its dates stopped the whole run).
  if (!first.isValid()) {
    file.WriteNoDataRecord();
    return;
  }
  // Creation and change times carry the hour: the month ends before the
  // first day of the next one.
  const Value from = Value::date(first);
  // The month is half-open. With first = day 1 of month M, until is day 1 of M+1, so a change
  // stamped late on M's last day still falls before until.
  const Value until = Value::date(first.addMonths(1));
  // The first branch marks products inserted in the month as '1'. The second marks products
  // changed in the month as '2', but only when they were not also inserted in it. UNION then folds
  // exact duplicates. The placeholders bind from and until for DtaInsere, from and until for
  // DtaAlt, and from and until for the exclusion. ORDER BY 4, 1 puts insertions before changes,
  // each sorted by code.
  Dataset items = run.OpenQuery(
      QStringLiteral("SELECT DISTINCT cadpro AS codItem, SUBSTRING(Disc1 FROM 1 FOR 250) AS dscItem, "
                     "unid1 AS unidadeMedida, '1' AS TipoCadastro FROM CadEst "
                     "WHERE Disc1 IS NOT NULL AND DtaInsere >= ? AND DtaInsere < ? "
                     "UNION "
                     "SELECT DISTINCT cadpro AS codItem, SUBSTRING(Disc1 FROM 1 FOR 250) AS dscItem, "
                     "unid1 AS unidadeMedida, '2' AS TipoCadastro FROM CadEst "
                     "WHERE Disc1 IS NOT NULL AND DtaAlt >= ? AND DtaAlt < ? "
                     "AND (DtaInsere IS NULL OR DtaInsere < ? OR DtaInsere >= ?) "
                     " ORDER BY 4, 1 "),
      {from, until, from, until, from, until});
  // The row count sets both the progress total and the file's record count.
  run.setPartialTotal(items.rowCount());
  file.setRecordCount(items.rowCount());
  if (items.isEmpty()) {
    file.WriteNoDataRecord();
    return;
  }
  const RecordFormatter record(kItem10, items);
  for (; !items.eof(); run.NextRecord(items)) {
    const QString code = items.text(u"codItem");
    // A missing unit of measure is logged as a problem, and the record is still written.
    if (items.text(u"unidadeMedida").isEmpty())
      run.LogProblem(QStringLiteral("Unidade de medida do item: ") + code, NaoInformado(),
                     QStringLiteral("Informar em: Compras > Cadastros > Produtos"));
    // codItem keeps only its digits, and justificativaAlteracao is a single blank for both kinds
    // of record.
    file.WriteLine(record.format(
        {{u"tipoRegistro", u"10"}, {u"codItem", DigitsOnly(code)}, {u"justificativaAlteracao", u" "}}));
  }
}

void AcompMens_REGLIC(GenerationRun &run, OutputFile &file) {
  const RunValues &v = run.values();
  // Only a prefecture reports decrees; any other entity writes the no-data record.
  if (!v.isPrefecture) {
    file.WriteNoDataRecord();
    return;
  }
  // A decree cited by several procurements is written once.
  Dataset decrees = run.OpenQuery(
      QStringLiteral(
          "SELECT DISTINCT  TE.CODAUDESP as CodigoORGAO,   case when cl.registropreco = 'N' then '1'     "
          "else '2'   end as tipodecreto,   cl.decreto as nrodecretomunicipal,    cl.DTDECRETO as "
          "datadecretomunicipal,   cl.DTPUBDECRETO as datapublicacaodecretomunicipal FROM   CADLIC CL, "
          "tabempresa te where   te.empresa = ?  and extract (year from cl.dtdecreto) = ?  and "
          "EXTRACT (MONTH FROM cl.DTDECRETO)= ?  and cl.COMP = '3'  order by 3,4 "),
      {Value::integer(v.entityCode), Value::integer(v.exerciseYear.toInt()), ReferenceMonthValue(run)});
  // The select above binds entity, exercise year and reference month, in that order. It reads
  // decrees of CadLic rows with COMP '3', types registropreco 'N' as 1 and every other value as 2,
  // and sorts by decree number and date.
  run.setPartialTotal(decrees.rowCount());
  file.setRecordCount(decrees.rowCount());
  if (decrees.isEmpty()) {
    file.WriteNoDataRecord();
    return;
  }
  const RecordFormatter record(kReglic10, decrees);
  for (; !decrees.eof(); run.NextRecord(decrees))
    file.WriteLine(record.format({{u"tipoRegistro", u"10"}, {u"codOrgao", v.organCode}}));
}

void AcompMens_ABERLIC(GenerationRun &run, OutputFile &file) {
  const RunValues &v = run.values();
  const Value entity = Value::integer(v.entityCode);
  const Value month = ReferenceMonthValue(run);
  const QString homologated = HomologatedInMonthSql();
  const QString families = ProcurementFamiliesSql();

  // Read once here; withUnits below puts CodUnidade in front of every header's selected columns.
  const ProcurementUnits units(run);
  // One row per procurement of the entity homologated in the month, in the four families, that has
  // at least one final result row with subem '1'. The inner joins drop a procurement that has no
  // such row. Entity and month are bound in the order their placeholders appear. LeadingDistinct
  // sorts by unit and drops the rows the unit leaves equal; numlic is part of that comparison.
  Dataset headers = units.withUnits(
      run.OpenQuery(
          QStringLiteral("SELECT DISTINCT ") + ProcessYearSql() + QStringLiteral(" AS exercicioLicitacao, ") +
              ProcessNumberSql() + QStringLiteral(" AS nroProcessoLicitatorio, ") + ModalitySql() +
              QStringLiteral(
                  " AS codModalidadeLicitacao, "
                  "CadLic.NumPro AS nroModalidade, "
                  "CASE WHEN CadLic.RegistroPreco = 'S' THEN 2 ELSE 1 END AS naturezaProcedimento, "
                  "CadLic.dataE AS dtAbertura, CadLic.dataE AS dtEditalConvite, ") +
              FirstPublicationSql() +
              QStringLiteral(
                  " AS dtPublicacaoEditalDO, "
                  "'' AS dtPublicacaoEditalVeiculo1, '' AS veiculo1Publicacao, "
                  "'' AS dtPublicacaoEditalVeiculo2, '' AS veiculo2Publicacao, "
                  "CadLic.dtReal AS dtRecebimentoDoc, "
                  "CASE WHEN CadLic.discr7 LIKE '%Maior Preco%' THEN 4 "
                  "WHEN CadLic.discr7 LIKE '%Tecnica e Preco%' THEN 3 "
                  "WHEN CadLic.discr7 LIKE '%Melhor Tecnica%' THEN 2 "
                  "WHEN CadLic.discr7 LIKE '%Menor Preco%' THEN 1 ELSE 1 END AS tipoLicitacao, "
                  "COALESCE(CadLic.EspecieTCE, '2') AS naturezaObjeto, "
                  "CadLic.Discr AS Objeto, "
                  "'' AS regimeExecucaoObras, "
                  "CASE WHEN CadLic.LICIT LIKE 'MAT / SERV - CONVITE%' OR CadLic.LICIT LIKE 'OBRA CONVITE%' "
                  "THEN (SELECT COUNT(DISTINCT Conv.CodIf) FROM CadPro_Proposta Conv "
                  "WHERE Conv.NumLic = CadLic.NumLic) ELSE 0 END AS nroConvidado, "
                  "'' AS clausulaProrrogacao, "
                  "CASE WHEN CadLic.PrazoExtp = 'M' THEN 2 ELSE 1 END AS unidadeMedidaPrazoExecucao, "
                  "CadLic.PrazoEx AS prazoExecucao, CadLic.Discr9 AS formaPagamento, "
                  "'' AS criterioAceitabilidade, "
                  "CadLic.MicroEmpresa AS MicroEmpresa, ") +
              ProcessByLotSql() + QStringLiteral(" AS ProcessoPorLote, CadLic.numlic AS numlic ") +
              FinalResultProcessJoinsSql() +
              QStringLiteral(
                  "WHERE CadLic.Empresa = ? AND CadPro_Final.subem = '1' AND CadLic.Comp = '3' AND ") +
              homologated + QStringLiteral(" AND ") + families,
          {entity, month}),
      u"numlic", QStringLiteral("CodUnidade"), ProcurementUnits::Place::LeadingDistinct);

  // The process year and number, shared by the child selects so their rows carry the same key
  // columns as the headers.
  const QString processKey = ProcessYearSql() + QStringLiteral(" AS exercicioLicitacao, ") +
                             ProcessNumberSql() + QStringLiteral(" AS nroProcessoLicitatorio, ");
  // One row per procurement and lot number among proposals that have a LoteLic. Only month is
  // bound, because this select has no entity placeholder.
  Dataset lots = run.OpenQuery(
      QStringLiteral("SELECT CadPro_Final.NumLic AS numlic, ") + processKey + lotOfProposalSql() +
          QStringLiteral(" AS nroLote ") + FinalResultProcessJoinsSql() +
          QStringLiteral("WHERE CadPro_Proposta.LoteLic IS NOT NULL AND CadPro_Final.subem = '1' "
                         "AND CadLic.Comp = '3' AND ") +
          homologated + QStringLiteral(" AND ") + families +
          QStringLiteral(" GROUP BY 1, 2, 3, 4 ORDER BY 1, 2, 3, 4"),
      {month});

  // Result items are left-joined to their proposal, so an item with no matching proposal row still
  // appears, with lot ''.
  const QString resultItems =
      QStringLiteral(
          "FROM CADPRO "
          "INNER JOIN CADLICITACAO ON CADLICITACAO.NUMLIC = CADPRO.NUMLIC "
          "INNER JOIN CADLIC ON CADLIC.NUMLIC = CADPRO.NUMLIC "
          "LEFT JOIN CADPRO_PROPOSTA ON CADPRO_PROPOSTA.NUMLIC = CADPRO.NUMLIC "
          "AND CADPRO_PROPOSTA.SESSAO = CADPRO.ULT_SESSAO AND CADPRO_PROPOSTA.CODIF = CADPRO.CODIF "
          "AND CADPRO_PROPOSTA.ITEMP = CADPRO.ITEMP "
          "WHERE CADPRO.subem = '1' AND CADLIC.Comp = '3' AND ") +
      homologated + QStringLiteral(" AND ") + families;
  // Rows for record 12: GROUP BY makes each combination of procurement, lot, item number and
  // product a single row.
  Dataset items =
      run.OpenQuery(QStringLiteral("SELECT CADPRO.NumLic AS numlic, ") + processKey + lotOfProposalSql() +
                        QStringLiteral(" AS nroLote, CADPRO.ITEM AS NROITEM, CADPRO.cadpro AS codItem ") +
                        resultItems + QStringLiteral(" GROUP BY 1, 2, 3, 4, 5, 6 ORDER BY 1, 2, 3, 4, 5, 6"),
                    {month});
  // Rows for record 13: the same items without the item number, so a product repeated within a lot
  // appears once.
  Dataset lotItems =
      run.OpenQuery(QStringLiteral("SELECT CADPRO.NumLic AS numlic, ") + processKey + lotOfProposalSql() +
                        QStringLiteral(" AS nroLote, CADPRO.cadpro AS codItem ") + resultItems +
                        QStringLiteral(" GROUP BY 1, 2, 3, 4, 5 ORDER BY 1, 2, 3, 4, 5"),
                    {month});

  // Reads quotations with no WHERE, for every requested item of every procurement. The LEFT JOIN
  // on CADORC gives one row per item and quotation, or one row with a null date when the item has
  // none.
  Dataset quotations = run.OpenQuery(
      QStringLiteral("SELECT CADORC.NUMORC, CADORC.dtorc AS DtCotacao, CADPROLIC.NUMLIC, ") +
      ProcessYearSql(QStringLiteral("CADLIC.ProcLic")) + QStringLiteral(" AS exercicioLicitacao, ") +
      ProcessNumberSql(QStringLiteral("CADLIC.ProcLic")) +
      QStringLiteral(" AS nroProcessoLicitatorio, CADPROLIC.ITEM, CADEST.CADPRO AS codItem, "
                     "COALESCE( SUBSTRING(CADPROLIC.LOTELIC FROM 5 FOR 4),'') AS nroLote, "
                     "CADPROLIC.QUAN1 AS QUANTIDADE, CADPROLIC.VAMED1 AS VLITEM "
                     "FROM CADPROLIC "
                     "LEFT JOIN CADLIC ON CADLIC.NUMLIC = CADPROLIC.NUMLIC "
                     "LEFT JOIN CADLOTELIC ON CADLOTELIC.NUMLIC = CADPROLIC.NUMLIC "
                     "AND CADLOTELIC.LOTELIC = CADPROLIC.LOTELIC "
                     "LEFT JOIN CADEST ON CADEST.CADPRO = CADPROLIC.CADPRO "
                     "LEFT JOIN CADORC ON CADORC.NUMLIC = CADPROLIC.NUMLIC "
                     "ORDER BY CADPROLIC.NUMLIC, CADPROLIC.ITEM, CADORC.NUMORC "));

  // Allocations through AllocationsSelectSql, limited like the headers and bound entity then
  // month.
  Dataset allocations = run.OpenQuery(
      AllocationsSelectSql() + QStringLiteral("WHERE CadLic.Empresa = ? AND DesDis.ficha IS NOT NULL AND ") +
          homologated + QStringLiteral(" AND ") + families + QStringLiteral("  ORDER BY 1 "),
      {entity, month});

  // Progress and the record count are set from the headers alone.
  run.setPartialTotal(headers.rowCount());
  file.setRecordCount(headers.rowCount());
  if (headers.isEmpty()) {
    file.WriteNoDataRecord();
    return;
  }

  // The remittance's yyyymm as text: exercise "2015" and month "07" give "201507". It is compared
  // as text with each quotation's yyyymm.
  const QString period = v.exerciseYear + v.referenceMonth;
  const RecordFormatter opening(kAberlic10, headers);
  const RecordFormatter lot(kAberlic11, lots);
  const RecordFormatter item(kAberlic12, items);
  const RecordFormatter lotItem(kAberlic13, lotItems);
  const RecordFormatter quotation(kAberlic14, quotations);
  const RecordFormatter allocation(kAberlic16, allocations);
  // Every child select names its procurement column numlic, which is the column each filter
  // matches.
  const QStringList key = {QStringLiteral("numlic")};
  for (; !headers.eof(); run.NextRecord(headers)) {
    const QString unit = headers.text(u"CodUnidade");
    const QString process =
        headers.text(u"nroProcessoLicitatorio") + u'/' + headers.text(u"exercicioLicitacao");
    const QString modality = headers.text(u"codModalidadeLicitacao");
    const QString judgement = headers.text(u"tipoLicitacao");
    if (IsBlank(headers.text(u"formaPagamento")))
      run.LogProblem(QStringLiteral("A forma de pagamento da Licitação: ") + process, NaoInformado(),
                     kCadLicRemedy);
    if (IsBlank(headers.text(u"prazoExecucao")))
      run.LogProblem(QStringLiteral("Prazo de Execução da Licitação: ") + process, NaoInformado(),
                     kCadLicRemedy);
    if (IsBlank(headers.text(u"dtRecebimentoDoc")))
      run.LogProblem(QStringLiteral("Data prevista para recebimento da documentação"),
                     QStringLiteral("Nao Informado para a licitação: ") + process, kCadLicRemedy);
    // Judgement codes 1 to 4 count as informed. The value must be a single character, so text such
    // as "10" fails.
    const bool judgementKnown = judgement.size() == 1 && judgement >= u"1" && judgement <= u"4";
    // Modality 4 needs no judgement: no problem is logged and tipoLicitacao is written blank.
    if (modality != u"4" && !judgementKnown)
      run.LogProblem(QStringLiteral("Tipo de Licitação"),
                     QStringLiteral("Nao Informado para a licitação: ") + process, kCadLicRemedy);
    // MicroEmpresa '0' gives 2 for both flags and '1' gives 1 for both. Any other value, blank
    // included, gives 1 to criterioDesempate and limiteContratacao and 2 to destinacaoExclusiva
    // and subcontratacao.
    const QString smallCompany = headers.text(u"MicroEmpresa").trimmed();
    const QString anySmallCompany = smallCompany == u"0" ? QStringLiteral("2") : QStringLiteral("1");
    const QString onlySmallCompany = smallCompany == u"1" ? QStringLiteral("1") : QStringLiteral("2");
    // nroConvidado is sent only for modality 1, and descontoTabela is always 2. processoPorLote is
    // 1 only when ProcessByLotSql gave LOTE.
    file.WriteLine(opening.format(
        {{u"tipoRegistro", u"10"},
         {u"codOrgao", v.organCode},
         {u"tipoLicitacao", modality == u"4" ? QString() : judgement},
         {u"nroConvidado", modality == u"1" ? headers.text(u"nroConvidado") : QString()},
         {u"descontoTabela", u"2"},
         {u"processoPorLote",
          headers.text(u"ProcessoPorLote").trimmed() == u"LOTE" ? QStringLiteral("1") : QStringLiteral("2")},
         {u"criterioDesempate", anySmallCompany},
         {u"destinacaoExclusiva", onlySmallCompany},
         {u"subcontratacao", onlySmallCompany},
         {u"limiteContratacao", anySmallCompany}}));

    // The filter on each child dataset is set again for every header before its loop, so each loop
    // sees only this procurement's rows.
    const QStringList numLic = {headers.text(u"numlic")};
    lots.setKeyFilter(key, numLic);
    // Each lot's description is "LOTE NRO: " followed by its lot number.
    for (; !lots.eof(); lots.next())
      file.WriteLine(lot.format({{u"tipoRegistro", u"11"},
                                 {u"codOrgao", v.organCode},
                                 {u"codUnidade", unit},
                                 {u"dscLote", QStringLiteral("LOTE NRO: ") + lots.text(u"nroLote")}}));
    items.setKeyFilter(key, numLic);
    for (; !items.eof(); items.next())
      file.WriteLine(item.format({{u"tipoRegistro", u"12"},
                                  {u"codOrgao", v.organCode},
                                  {u"codUnidade", unit},
                                  {u"codItem", DigitsOnly(items.text(u"codItem"))}}));
    lotItems.setKeyFilter(key, numLic);
    for (; !lotItems.eof(); lotItems.next()) {
      // Items with no lot (lot '') belong in record 12 only.
      if (lotItems.text(u"nroLote").isEmpty())
        continue;
      file.WriteLine(lotItem.format({{u"tipoRegistro", u"13"},
                                     {u"codOrgao", v.organCode},
                                     {u"codUnidade", unit},
                                     {u"codItem", DigitsOnly(lotItems.text(u"codItem"))}}));
    }
    quotations.setKeyFilter(key, numLic);
    for (; !quotations.eof(); quotations.next()) {
      // The quotation's year and month, as yyyymm, may not come after the
      // remittance's.
      const QString date = quotations.text(u"DtCotacao");
      // DtCotacao's text is read as dd/mm/yyyy. "15/08/2015" gives "2015" + "08" = "201508", which
      // is later than "201507" and logs a problem; the record is still written. An empty date
      // gives "", which never logs.
      if (date.mid(6, 4) + date.mid(3, 2) > period)
        run.LogProblem(
            QStringLiteral("Período de Cotação"),
            QStringLiteral("O Exercício e Mês informados não podem ser superiores ao Exercício e Mês de "
                           "referência da Remessa Mensal. Verifique a cotação: ") +
                quotations.text(u"NumOrc"),
            QStringLiteral("Informar em: Compras > Cota Preços"));
      // The unit price comes from VLITEM (CADPROLIC.VAMED1), and vlMinAlienBens is left empty.
      file.WriteLine(quotation.format({{u"tipoRegistro", u"14"},
                                       {u"codOrgao", v.organCode},
                                       {u"codUnidade", unit},
                                       {u"codItem", DigitsOnly(quotations.text(u"codItem"))},
                                       {u"vlCotPrecosUnitario", quotations.field(u"VLITEM")},
                                       {u"vlMinAlienBens", QString()}}));
    }
    allocations.setKeyFilter(key, numLic);
    for (; !allocations.eof(); allocations.next()) {
      const QString codLo = allocations.text(u"CodLo");
      // codUnidadeSub joins characters 1-2 of CodLo, a '0' and characters 5-6: CodLo "020304"
      // gives "02" + "0" + "04" = "02004". codOrgaoResp repeats the run's organ code.
      file.WriteLine(allocation.format({{u"tipoRegistro", u"16"},
                                        {u"codOrgao", v.organCode},
                                        {u"codUnidade", unit},
                                        {u"codOrgaoResp", v.organCode},
                                        {u"codUnidadeSub", codLo.left(2) + u'0' + codLo.mid(4, 2)},
                                        {u"idSubAcao", QString()}}));
    }
  }
}

} // namespace girn
