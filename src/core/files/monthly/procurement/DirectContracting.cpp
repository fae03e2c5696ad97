/*
 * Builds two monthly procurement export files, REGADESAO for price-registration adhesions and
 * DISPENSA for direct contracting, as fixed-width records laid out by field tables of name, type
 * code and width. Each function opens one header query for procurements homologated in the
 * reference month and detail queries loaded once for the whole month. It then walks the header
 * rows and narrows each detail dataset with a key filter on the procurement number, so each header
 * record is followed by its own child records. A RecordFormatter bound to a dataset takes each
 * layout field from the same-named column of the current row unless format is given an override
 * for it. Missing registration data is logged as a problem, but the record is still written with
 * the field blank.
 */
#include "files/monthly/procurement/DirectContracting.h"

#include "engine/FieldFormat.h"
#include "engine/GenerationRun.h"
#include "engine/Helpers.h"
#include "engine/RecordLayout.h"
#include "files/monthly/procurement/ProcurementCommon.h"

#include <array>

namespace girn {

namespace {

// REGADESAO record 10: an adhesion.
constexpr std::array<FieldSpec, 19> kRegadesao10 = {{
    {u"tipoRegistro", u"TF", 2},
    {u"codOrgao", u"TF", 2},
    {u"codUnidade", u"ST", 5},
    {u"nroProcessoAdesao", u"ST", 12},
    {u"exercicioAdesao", u"ST", 4},
    {u"dataAberturaProc", u"DS", 8},
    {u"nomeOrgaoGerenciador", u"ST", 100},
    {u"exercicioLicitacao", u"ST", 4},
    {u"nroProcessoLicitatorio", u"ST", 20},
    {u"codModalidadeLicitacao", u"TF", 1},
    {u"nroModalidade", u"ST", 10},
    {u"dataAtaRegPreco", u"DS", 8},
    {u"dataValidade", u"DS", 8},
    {u"naturezaProcedimento", u"TF", 1},
    {u"dtPublicacaoAvisoIntencao", u"DS", 8},
    {u"objetoAdesao", u"ST", 500},
    {u"cpfResponsavel", u"ST", 11},
    {u"descontoTabela", u"TF", 1},
    {u"processoPorLote", u"TF", 1},
}};

// REGADESAO record 11: an item of the adhesion.
constexpr std::array<FieldSpec, 7> kRegadesao11 = {{
    {u"tipoRegistro", u"TF", 2},
    {u"codOrgao", u"TF", 2},
    {u"codUnidade", u"ST", 5},
    {u"nroProcessoAdesao", u"ST", 12},
    {u"exercicioAdesao", u"ST", 4},
    {u"nroLote", u"ST", 4},
    {u"dscItem", u"ST", 250},
}};

// DISPENSA record 10: the procedure.
constexpr std::array<FieldSpec, 14> kDispensa10 = {{
    {u"tipoRegistro", u"TF", 2},
    {u"codOrgao", u"TF", 2},
    {u"codUnidade", u"ST", 5},
    {u"anoExercicioProcesso", u"ST", 4},
    {u"nroProcesso", u"ST", 12},
    {u"tipoProcesso", u"TF", 1},
    {u"dtAbertura", u"DS", 8},
    {u"naturezaObjeto", u"TF", 1},
    {u"objeto", u"ST", 500},
    {u"justificativa", u"ST", 250},
    {u"razao", u"ST", 250},
    {u"dtPublicacaoTermoRatificacao", u"DS", 8},
    {u"veiculoPublicacao", u"ST", 50},
    {u"processoPorLote", u"TF", 1},
}};

// DISPENSA record 11: a lot.
constexpr std::array<FieldSpec, 8> kDispensa11 = {{
    {u"tipoRegistro", u"TF", 2},
    {u"codOrgao", u"TF", 2},
    {u"codUnidade", u"ST", 5},
    {u"anoExercicioProcesso", u"ST", 4},
    {u"nroProcesso", u"ST", 12},
    {u"tipoProcesso", u"ST", 1},
    {u"nroLote", u"ST", 4},
    {u"dscLote", u"SE", 250},
}};

// DISPENSA record 12: an item.
constexpr std::array<FieldSpec, 8> kDispensa12 = {{
    {u"tipoRegistro", u"TF", 2},
    {u"codOrgao", u"TF", 2},
    {u"codUnidade", u"ST", 5},
    {u"anoExercicioProcesso", u"ST", 4},
    {u"nroProcesso", u"ST", 12},
    {u"tipoProcesso", u"TF", 1},
    {u"codItem", u"ST", 15},
    {u"nroItem", u"ST", 5},
}};

// DISPENSA record 13: an item of a lot.
constexpr std::array<FieldSpec, 8> kDispensa13 = {{
    {u"tipoRegistro", u"TF", 2},
    {u"codOrgao", u"TF", 2},
    {u"codUnidade", u"ST", 5},
    {u"anoExercicioProcesso", u"ST", 4},
    {u"nroProcesso", u"ST", 12},
    {u"tipoProcesso", u"TF", 1},
    {u"nroLote", u"ST", 4},
    {u"nroItem", u"ST", 15},
}};

// DISPENSA record 14: the person responsible for a phase.
constexpr std::array<FieldSpec, 8> kDispensa14 = {{
    {u"tipoRegistro", u"TF", 2},
    {u"codOrgao", u"TF", 2},
    {u"codUnidade", u"ST", 5},
    {u"anoExercicioProcesso", u"ST", 4},
    {u"nroProcesso", u"ST", 12},
    {u"tipoProcesso", u"TF", 1},
    {u"tipoResp", u"TF", 1},
    {u"nroCPFResp", u"ST", 11},
}};

// DISPENSA record 15: the quantity and quoted price of an item.
constexpr std::array<FieldSpec, 10> kDispensa15 = {{
    {u"tipoRegistro", u"TF", 2},
    {u"codOrgao", u"TF", 2},
    {u"codUnidade", u"ST", 5},
    {u"anoExercicioProcesso", u"ST", 4},
    {u"nroProcesso", u"ST", 12},
    {u"tipoProcesso", u"TF", 1},
    {u"nroLote", u"ST", 4},
    {u"codItem", u"ST", 15},
    {u"vlCotPrecosUnitario", u"VL4", 14},
    {u"quantidade", u"VL4", 14},
}};

// DISPENSA record 16: a budget allocation.
constexpr std::array<FieldSpec, 16> kDispensa16 = {{
    {u"tipoRegistro", u"TF", 2},
    {u"codOrgao", u"TF", 2},
    {u"codUnidade", u"ST", 5},
    {u"anoExercicioProcesso", u"ST", 4},
    {u"nroProcesso", u"ST", 12},
    {u"tipoProcesso", u"TF", 1},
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

// DISPENSA record 17: a contracted supplier with its certificates.
constexpr std::array<FieldSpec, 23> kDispensa17 = {{
    {u"tipoRegistro", u"TF", 2},
    {u"codOrgao", u"TF", 2},
    {u"codUnidade", u"ST", 5},
    {u"anoExercicioProcesso", u"ST", 4},
    {u"nroProcesso", u"ST", 12},
    {u"tipoProcesso", u"TF", 1},
    {u"tipoDocumento", u"TF", 1},
    {u"nroDocumento", u"ST", 14},
    {u"nroInscricaoEstadual", u"ST", 30},
    {u"ufInscricaoEstadual", u"TF", 2},
    {u"nroCertidaoRegularidadeINSS", u"ST", 30},
    {u"dtEmissaoCertidaoRegularidadeINSS", u"DS", 8},
    {u"dtValidadeCertidaoRegularidadeINSS", u"DS", 8},
    {u"nroCertidaoRegularidadeFGTS", u"ST", 30},
    {u"dtEmissaoCertidaoRegularidadeFGTS", u"DS", 8},
    {u"dtValidadeCertidaoRegularidadeFGTS", u"DS", 8},
    {u"nroCNDT", u"ST", 30},
    {u"dtEmissaoCNDT", u"DS", 8},
    {u"dtValidadeCNDT", u"DS", 8},
    {u"nroLote", u"ST", 4},
    {u"codItem", u"ST", 15},
    {u"quantidade", u"VL4", 14},
    {u"valorItem", u"VL4", 14},
}};

// The number the item files give an item: its grouped number when the
// purchasing parameters group items, else the number in the final result.
QString itemNumberSql(GenerationRun &run) {
  // Only the row with ID 1 of PARAMCOPRAS is read, and a null AGRUPACAO counts as '1'.
  const Dataset grouping = run.OpenQuery(
      QStringLiteral("SELECT COALESCE(AGRUPACAO, '1') as AGRUPACAO FROM PARAMCOPRAS WHERE ID = 1 "));
  // Items count as grouped only when that row exists and its value, stripped of spaces, is "1". A
  // missing row means not grouped, while a row with a null value means grouped because of the
  // COALESCE. Both returned fragments end in a comma and a space, so callers can put the next
  // column straight after them.
  const bool grouped = !grouping.isEmpty() && RemoveSpaces(grouping.text(u"AGRUPACAO")) == u"1";
  return grouped ? QStringLiteral("  CadProLic.Item_AG  AS nroItem, ")
                 : QStringLiteral("  CadPro_Final.ItemP AS nroItem, ");
}

// Characters 5 to 8 of the proposal's LoteLic give the lot number, so a LoteLic of 'ABCD0007'
// yields '0007'. A null LoteLic yields an empty string rather than null.
const QString kLotSql = QStringLiteral("COALESCE( SUBSTRING(CadPro_Proposta.LoteLic FROM 5 FOR 4),'')");

// Reads the value as money and prints it with the given number of decimals. The callers pass 4 for
// the VL4 fields.
QString fixed(int decimals, const Value &amount) {
  return FormatFixed(decimals, amount.asMoney());
}

} // namespace

// Writes a record 10 for each quotation of a price-registration adhesion homologated in the month,
// each followed by record 11 lines for the items of its procurement.
void AcompMens_REGADESAO(GenerationRun &run, OutputFile &file) {
  const RunValues &v = run.values();
  const QString itemNumber = itemNumberSql(run);
  // The reference month fills the placeholder inside HomologatedInMonthSql in both queries.
  const Value month = ReferenceMonthValue(run);
  const Value entity = Value::integer(v.entityCode);
  // withUnits adds a CodUnidade column to a dataset, matched through the NumLic column.
  const ProcurementUnits units(run);
  // Selects only the latest price-registration document of procurements with Comp '3',
  // REGISTROPRECO 'S' and CARONA 'S'. The modality code is 2 when LICIT starts with PREGÃO and 1
  // otherwise. The parameters follow the placeholders in text order: the entity for TabEmpresa,
  // then the month, then the entity for CadLic.Empresa.
  Dataset adhesions = units.withUnits(
      run.OpenQuery(
          QStringLiteral("SELECT SUBSTRING(CadOrc.NumOrc FROM 2 FOR 4) AS nroProcessoAdesao, "
                         "CadLic.dtOrd AS dataAberturaProc, CadLic.dtOrd AS dataAtaRegPreco, "
                         "te.Nome AS nomeOrgaoGerenciador, ") +
              ProcessYearSql() + QStringLiteral(" AS exercicioLicitacao, ") + ProcessNumberSql() +
              QStringLiteral(
                  " AS nroProcessoLicitatorio, "
                  "CASE WHEN CadLic.LICIT LIKE 'PREGÃO%' THEN 2 ELSE 1 END AS codModalidadeLicitacao, "
                  "CadLic.NumPro AS nroModalidade, RegPrecoDoc.dtPrazo AS dataValidade, "
                  "'1' AS naturezaProcedimento, ") +
              FirstPublicationSql() +
              QStringLiteral(
                  " AS dtPublicacaoAvisoIntenc, CadLic.Discr AS objetoAdesao, "
                  "'' AS nroCpfResponsavel, '' AS nomeResponsavel, "
                  "te.Endereco AS logradouro, te.Bairro AS setor, te.Nome AS cidade, te.uf_crc_cont AS uf, "
                  "te.cep AS CEP, te.fone AS telefone, te.contato AS email, '1' AS descontoTabela, ") +
              ProcessByLotSql() +
              QStringLiteral(" AS ProcessoPorLote, CadLic.NumLic AS NumLic "
                             "FROM CadOrc "
                             "INNER JOIN CadLicitacao ON CadLicitacao.NumLic = CadOrc.NumLic "
                             "INNER JOIN CadLic ON CadLic.NumLic = CadOrc.NumLic "
                             "INNER JOIN RegPrecoDoc ON RegPrecoDoc.NumLic = CadOrc.NumLic "
                             "INNER JOIN TabEmpresa te ON te.Empresa = ? "
                             "WHERE CadLic.Comp = '3' AND ") +
              HomologatedInMonthSql() +
              QStringLiteral(
                  " AND CadLic.REGISTROPRECO = 'S' AND RegPrecoDoc.ULTIMA = 'S' AND CADLIC.CARONA = 'S' "
                  "AND CadLic.Empresa = ? ORDER BY CadLic.NumLic, CadOrc.NumOrc"),
          {entity, month, entity}),
      u"NumLic", QStringLiteral("CodUnidade"));
  // The items of every adhesion of the month, matched by procurement number.
  // Each header row (one per quotation) repeats the items of all the
  // quotations of its procurement, each under its own quotation number.
  Dataset items = run.OpenQuery(
      QStringLiteral("SELECT DISTINCT CadPro_Final.NumLic AS NumLic, "
                     "SUBSTRING(CadOrc.NumOrc FROM 2 FOR 4) AS nroProcessoAdesao, "
                     "CadLic.dtOrd AS dataAberturaProc, CadLic.dtOrd AS dataAtaRegPreco, ") +
          kLotSql + QStringLiteral(" AS nroLote, ") + itemNumber +
          QStringLiteral("CadOrc.DtOrc AS dtCotacao, CadEst.Disc1 AS dscItem, "
                         "vCadOrc.Vlrganhou AS vlCotPrecosUnitario, CadUniMedida.tcemt_cod AS unidade, "
                         "SUM(iCadOrc.Qtd) AS quantidade ") +
          FinalResultJoinsSql() +
          QStringLiteral(
              "INNER JOIN CadProLic ON CadProLic.NumLic = CadPro_Proposta.NumLic "
              "AND CadProLic.Item = CadPro_Proposta.Item "
              "INNER JOIN CadLicitacao ON CadLicitacao.NumLic = CadPro_Final.NumLic "
              "INNER JOIN CadLic ON CadLic.NumLic = CadPro_Final.NumLic "
              "INNER JOIN ProLics ON ProLics.NumLic = CadPro_Final.NumLic "
              "AND ProLics.Sessao = CadPro_Final.Ult_Sessao AND ProLics.CodIf = CadPro_Final.CodIf "
              "INNER JOIN DesFor ON DesFor.CodIf = CadPro_Final.CodIf "
              "INNER JOIN CadEst ON CadEst.CadPro = CadProLic.CadPro "
              "INNER JOIN CadUniMedida ON CadUniMedida.Sigla = CadEst.Unid1 "
              "INNER JOIN CadOrc ON CadOrc.NumLic = CadPro_Final.NumLic "
              "INNER JOIN iCadOrc ON iCadOrc.NumOrc = CadOrc.NumOrc AND iCadOrc.Item = CadProLic.ItemOrc "
              "INNER JOIN vCadOrc ON vCadOrc.NumOrc = CadOrc.NumOrc AND vCadOrc.Item = iCadOrc.Item "
              "WHERE CadPro_Final.Subem = '1' AND CadLic.Comp = '3' AND ") +
          HomologatedInMonthSql() +
          QStringLiteral(" AND CadPro_Final.Ult_Sessao = (SELECT MAX(Sess.Sessao) FROM CadLic_Sessao Sess "
                         "WHERE Sess.NumLic = CadPro_Final.NumLic) "
                         "AND vCadOrc.Ganhou = vCadOrc.CodIf "
                         "GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 ORDER BY 1, 2, 3, 4, 5, 6"),
      {month});
  // The progress total and the record count both use the number of header rows, so item lines are
  // not counted.
  run.setPartialTotal(adhesions.rowCount());
  file.setRecordCount(adhesions.rowCount());
  // A month with no adhesion produces only the no-data record, and the items query result is never
  // read.
  if (adhesions.isEmpty()) {
    file.WriteNoDataRecord();
    return;
  }
  // The responsible person's CPF is fetched once and is the same for every adhesion in the file.
  const QString responsible = AdhesionResponsibleCpf(run);
  const RecordFormatter adhesion(kRegadesao10, adhesions);
  const RecordFormatter item(kRegadesao11, items);
  for (; !adhesions.eof(); run.NextRecord(adhesions)) {
    const QString process = adhesions.text(u"nroProcessoAdesao");
    const QString year = adhesions.text(u"exercicioLicitacao");
    // A missing CPF logs one problem per adhesion, naming its process and year. The record is
    // still written with an empty CPF.
    if (responsible.isEmpty())
      run.LogProblem(QStringLiteral("CPF do Responsável pela Adesão a Registro de Preço"),
                     QStringLiteral("Não informado para processo: ") + process + u'/' + year,
                     QStringLiteral("Informar em: Configurações > Resp.Licitação > fase 0."));
    // The modality code and number keep only their digits. The publication date comes from the
    // shortened column alias. processoPorLote is 1 when the trimmed value reads LOTE and 2 for
    // anything else, including empty.
    file.WriteLine(
        adhesion.format({{u"tipoRegistro", u"10"},
                         {u"codOrgao", v.organCode},
                         {u"exercicioAdesao", year},
                         {u"codModalidadeLicitacao", DigitsOnly(adhesions.text(u"codModalidadeLicitacao"))},
                         {u"nroModalidade", DigitsOnly(adhesions.text(u"nroModalidade"))},
                         {u"dtPublicacaoAvisoIntencao", adhesions.field(u"dtPublicacaoAvisoIntenc")},
                         {u"cpfResponsavel", DigitsOnly(responsible)},
                         {u"processoPorLote", adhesions.text(u"ProcessoPorLote").trimmed() == u"LOTE"
                                                  ? QStringLiteral("1")
                                                  : QStringLiteral("2")}}));
    // Only the winning quotation lines of the last session appear among the items, with quantities
    // summed over the first ten columns. The filter uses only NumLic, so each quotation row of the
    // same procurement writes the same item lines again.
    items.setKeyFilter({QStringLiteral("NumLic")}, {adhesions.text(u"NumLic")});
    // The items dataset has no unit column, so the unit and the year are taken from the header
    // row.
    for (; !items.eof(); items.next())
      file.WriteLine(item.format({{u"tipoRegistro", u"11"},
                                  {u"codOrgao", v.organCode},
                                  {u"codUnidade", adhesions.text(u"CodUnidade")},
                                  {u"exercicioAdesao", year}}));
  }
}

// Writes a record 10 for each dispensation or inexigibility procedure homologated in the month. It
// is followed by its lots (11), items (12), lot items (13), phase responsibles (14), quantities
// (15), budget allocations (16) and suppliers (17), in that order.
void AcompMens_DISPENSA(GenerationRun &run, OutputFile &file) {
  const RunValues &v = run.values();
  const QString itemNumber = itemNumberSql(run);
  const Value month = ReferenceMonthValue(run);
  const Value entity = Value::integer(v.entityCode);
  // The same conditions limit the header and, through ofTheMonth, every detail query. Works
  // flagged with EXECUCAO_OBRA other than '2' are left out, and a null flag counts as '2'. The
  // fragment holds two placeholders, the month inside HomologatedInMonthSql and then the entity.
  const QString conditions =
      QStringLiteral("CadLic.Comp = '3' AND ") + HomologatedInMonthSql() +
      QStringLiteral(" AND CadLic.Licit IN ( 'INEXIGIBILIDADE','DISPENSA','OBRA DISPENSA' ) "
                     "AND CadLic.Empresa = ?   AND (TRIM(COALESCE(CADLIC.EXECUCAO_OBRA, '2')) = '2') ");
  // Every query built on conditions takes its parameters in this order, matching the placeholders.
  const QList<Value> params = {month, entity};
  // tipoProcesso is 2 for INEXIGIBILIDADE and 1 for DISPENSA and OBRA DISPENSA. The fragment ends
  // with a comma, so the next column can follow it directly.
  const QString processKey =
      ProcessYearSql() + QStringLiteral(" AS anoExercicioProcesso, ") + ProcessNumberSql() +
      QStringLiteral(" AS nroProcesso, CASE CadLic.Licit WHEN 'INEXIGIBILIDADE' THEN 2 "
                     "WHEN 'DISPENSA' THEN 1 WHEN 'OBRA DISPENSA' THEN 1 ELSE 0 END "
                     "AS tipoProcesso, ");
  // Several contracted suppliers give one procedure, with the reason the
  // first of them was chosen.
  const ProcurementUnits units(run);
  // The join to winning suppliers gives one row per supplier, and DISTINCT folds these back to one
  // row per procedure. That only works because the Razao subquery returns the same text, the Obs
  // of the winner with the lowest CodIf cut to 250 characters, on every row. Justificativa falls
  // back to the object description when Detalhe is null. The units are matched through numlic.
  Dataset procedures = units.withUnits(
      run.OpenQuery(
          QStringLiteral("SELECT DISTINCT ") + processKey +
              QStringLiteral(
                  "CadLic.dataE AS dtAbertura, COALESCE(CadLic.EspecieTCE, '2') AS naturezaObjeto, "
                  "SUBSTRING(CadLic.Discr FROM 1 FOR 250) AS Objeto, "
                  "SUBSTRING(COALESCE(CadLic.Detalhe, CadLic.Discr) FROM 1 FOR 250) AS Justificativa, "
                  "(SELECT FIRST 1 SUBSTRING(Chosen.Obs FROM 1 FOR 250) FROM ProLic Chosen "
                  "WHERE Chosen.NumLic = CadLic.NumLic AND Chosen.CodIf IN (SELECT Won.CodIf "
                  "FROM CadPro_Final Won WHERE Won.NumLic = CadLic.NumLic AND Won.subem = '1') "
                  "ORDER BY Chosen.CodIf) AS Razao, ") +
              ProcessByLotSql() +
              QStringLiteral(" AS ProcessoPorLote, CadLic.DtHom AS DtHom, CadLic.numlic AS numlic ") +
              FinalResultJoinsSql() +
              QStringLiteral(
                  "INNER JOIN CadLicitacao ON CadLicitacao.NumLic = CadPro_Final.NumLic "
                  "INNER JOIN CadLic ON CadLic.NumLic = CadPro_Final.NumLic "
                  "INNER JOIN ProLic ON ProLic.NumLic = CadLic.NumLic AND ProLic.CodIf = CadPro_Final.CodIf "
                  "WHERE CadPro_Final.subem = '1' AND ") +
              conditions + QStringLiteral("ORDER BY 1, 2"),
          params),
      u"numlic", QStringLiteral("CodUnidade"), ProcurementUnits::Place::LeadingDistinct);

  // The details of every procedure of the month, each loaded once and
  // matched by procurement number.
  const QString ofTheMonth =
      QStringLiteral(" CadLic.NumLic IN (SELECT CadLic.NumLic FROM CadLic WHERE ") + conditions + u')';
  // These joins are shared by the items, lot items, quantities and suppliers queries, and they
  // limit them to the final results.
  const QString itemJoins =
      FinalResultJoinsSql() +
      QStringLiteral("INNER JOIN CadProLic ON CadProLic.NumLic = CadPro_Proposta.NumLic "
                     "AND CadProLic.Item = CadPro_Proposta.Item "
                     "INNER JOIN CadLicitacao ON CadLicitacao.NumLic = CadPro_Final.NumLic "
                     "INNER JOIN CadLic ON CadLic.NumLic = CadPro_Final.NumLic "
                     "INNER JOIN DesFor ON DesFor.CodIf = CadPro_Final.CodIf ");
  // The product and its unit of measure are joined only where the description is selected, so the
  // suppliers query leaves them out.
  const QString productJoins =
      QStringLiteral("INNER JOIN CadEst ON CadEst.CadPro = CadProLic.CadPro "
                     "INNER JOIN CadUniMedida ON CadUniMedida.Sigla = CadEst.Unid1 ");
  // All publications are loaded without a filter and sorted by date within each procurement. After
  // the key filter, the row read first is therefore the earliest publication of that procurement.
  Dataset publications =
      run.OpenQuery(QStringLiteral("SELECT NumLic, DtPub AS dtPublicacao, TipoPubl AS veiculoPublicacao FROM "
                                   "PublicLic ORDER BY NumLic, DtPub"));
  // One row for each distinct lot of each procurement of the month.
  Dataset lots =
      run.OpenQuery(QStringLiteral("SELECT DISTINCT CadPro_Final.numlic AS numlic, ") + processKey + kLotSql +
                        QStringLiteral(" AS nroLote ") + FinalResultJoinsSql() +
                        QStringLiteral("INNER JOIN CadLicitacao ON CadLicitacao.NumLic = CadPro_Final.NumLic "
                                       "INNER JOIN CadLic ON CadLic.NumLic = CadPro_Final.NumLic WHERE") +
                        ofTheMonth + QStringLiteral(" ORDER BY 1, 2, 3, 4, 5"),
                    params);
  // One row for each distinct product, lot and item number, with CadProLic.VaMed1 as the quoted
  // unit price.
  Dataset items = run.OpenQuery(
      QStringLiteral("SELECT DISTINCT CadLic.NumLic AS numlic, ") + processKey +
          QStringLiteral("CadProLic.CadPro AS CodItem, ") + kLotSql + QStringLiteral(" AS nroLote, ") +
          itemNumber + QStringLiteral("CadEst.Disc1 AS dscItem, CadProLic.VaMed1 AS vlCotPrecosUnitario ") +
          itemJoins + productJoins + QStringLiteral("WHERE") + ofTheMonth,
      params);
  // The quotation lines are joined to their procurement before the item:
  // joined by item number alone (the same few numbers in every quotation)
  // the engine built a product of all proposals and all quotation lines.
  Dataset lotItems = run.OpenQuery(
      QStringLiteral("SELECT DISTINCT CadLic.NumLic AS numlic, ") + processKey + kLotSql +
          QStringLiteral(" AS nroLote, ") + itemNumber +
          QStringLiteral(
              "CadEst.Disc1 AS dscItem, ( iCadOrc_Fic.Valor / iCadOrc_Fic.Qtd ) AS vlCotPrecosUnitario, "
              "SUBSTRING(DesDis.Programa FROM 2 FOR 3 ) AS codPrograma, DesDis.Funcao AS codFuncao, "
              "DesDis.Subfuncao AS codSubfuncao, SUBSTRING(DesDis.ProjAtiv FROM 1 FOR 1) AS naturezaAcao, "
              "SUBSTRING(DesDis.ProjAtiv FROM 2 FOR 3) AS nroProjAtiv, "
              "DesDis.Categoria || DesDis.Grupo || DesDis.Modalidade || DesDis.Elemento AS elementoDespesa, "
              "DesDis.Desdobro AS subElemento, DesDis.fongrupo || DesDis.foncodigo AS codFonteRecurso, "
              "iCadOrc_Fic.Valor AS valorRecurso ") +
          itemJoins + productJoins +
          QStringLiteral(
              "INNER JOIN (SELECT CadOrc.NumLic AS NumLic, iCadOrc.Item AS Item, iCadOrc_Fic.Ficha AS Ficha, "
              "iCadOrc_Fic.Valor AS Valor, iCadOrc_Fic.Qtd AS Qtd FROM CadOrc "
              "INNER JOIN iCadOrc ON iCadOrc.NumOrc = CadOrc.NumOrc "
              "INNER JOIN iCadOrc_Fic ON iCadOrc_Fic.NumOrc = CadOrc.NumOrc AND iCadOrc_Fic.Item = "
              "iCadOrc.Item) "
              "iCadOrc_Fic ON iCadOrc_Fic.NumLic = CadPro_Final.NumLic AND iCadOrc_Fic.Item = "
              "CadPro_Proposta.ItemP "
              "INNER JOIN DesDis ON DesDis.Ficha = iCadOrc_Fic.Ficha WHERE") +
          ofTheMonth,
      params);
  // Loads the responsible people for each phase. The loop later picks those valid on each
  // procedure's homologation date.
  PhaseResponsibles responsibles(run);
  // Uses the same rows as the items query, with the quantity CadProLic.Quan1 added.
  Dataset quantities =
      run.OpenQuery(QStringLiteral("SELECT DISTINCT CadLic.NumLic AS numlic, ") + processKey +
                        QStringLiteral("CadProLic.CadPro AS CodItem, ") + kLotSql +
                        QStringLiteral(" AS nroLote, ") + itemNumber +
                        QStringLiteral("CadEst.Disc1 AS dscItem, CadProLic.VaMed1 AS vlCotPrecosUnitario, "
                                       "CadProLic.Quan1 AS Quantidade ") +
                        itemJoins + productJoins + QStringLiteral("WHERE") + ofTheMonth,
                    params);
  // Only allocation rows that have a budget record (non-null ficha) are kept, sorted by their
  // first column.
  Dataset allocations =
      run.OpenQuery(AllocationsSelectSql() + QStringLiteral("WHERE DesDis.ficha IS NOT NULL AND") +
                        ofTheMonth + QStringLiteral("  ORDER BY 1 "),
                    params);
  // Grouping on the fifteen selected columns sums Quan1, giving one row per supplier, lot, item
  // number and product, with that supplier's unit price.
  Dataset suppliers = run.OpenQuery(
      QStringLiteral("SELECT CadLic.NumLic AS numlic, ") + ProcessYearSql() +
          QStringLiteral(" AS anoExercicioProcesso, ") + ProcessNumberSql() +
          QStringLiteral(" AS nroProcesso, ") + kLotSql + QStringLiteral(" AS nroLote, ") + itemNumber +
          QStringLiteral("CASE CadLic.Licit WHEN 'INEXIGIBILIDADE' THEN 2 WHEN 'DISPENSA' THEN 1 "
                         "WHEN 'OBRA DISPENSA' THEN 1 ELSE 0 END AS tipoProcesso, ") +
          SupplierDocumentTypeSql() + QStringLiteral(" AS tipoDocumento, ") + SupplierDocumentNumberSql() +
          QStringLiteral(" AS nroDocumento, DesFor.CodiF AS CodiF, DesFor.nome AS nomeRazaoSocial, "
                         "DesFor.inest AS nroInscricaoEstadual, DesFor.UF AS ufInscricaoEstadual, "
                         "CadPro_Final.Vaunf AS valorItem, CadLic.ChamadaPub AS ChamadaPub, "
                         "CadProLic.CadPro AS CodItem, SUM(CadProLic.Quan1) AS quantidade ") +
          itemJoins + QStringLiteral("WHERE") + ofTheMonth +
          QStringLiteral(" GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15 "
                         "ORDER BY 1, 2, 3, 4, 5, 6"),
      params);
  // Looks up a supplier's certificates by supplier code and certificate kind.
  const CertificateLookup certificates(run);

  // As in REGADESAO, the progress total and the record count cover only header rows, and an empty
  // month writes the no-data record alone.
  run.setPartialTotal(procedures.rowCount());
  file.setRecordCount(procedures.rowCount());
  if (procedures.isEmpty()) {
    file.WriteNoDataRecord();
    return;
  }
  // The column positions of the phase and the CPF are resolved once, so the loop reads them by
  // index.
  const Dataset &persons = responsibles.rows();
  const int phase = persons.requireIndex(u"FASE");
  const int cpf = persons.requireIndex(u"CPF");
  const RecordFormatter procedure(kDispensa10, procedures);
  const RecordFormatter lot(kDispensa11, lots);
  const RecordFormatter item(kDispensa12, items);
  const RecordFormatter lotItem(kDispensa13, lotItems);
  const RecordFormatter quantity(kDispensa15, quantities);
  const RecordFormatter allocation(kDispensa16, allocations);
  const RecordFormatter supplier(kDispensa17, suppliers);
  // Every detail query aliases the procurement number as numlic, so this single key filters them
  // all.
  const QStringList key = {QStringLiteral("numlic")};
  for (; !procedures.eof(); run.NextRecord(procedures)) {
    const QString numLic = procedures.text(u"numlic");
    const QString unit = procedures.text(u"CodUnidade");
    const QString year = procedures.text(u"anoExercicioProcesso");
    const QString number = procedures.text(u"nroProcesso");
    const QString kind = procedures.text(u"tipoProcesso");
    // The number/year label is used only in the problem messages.
    const QString process = number + u'/' + year;
    const bool byLot = procedures.text(u"ProcessoPorLote").trimmed() == u"LOTE";
    // When a procedure has no publication, the date and vehicle stay empty. Problems are logged,
    // and the record is still written with those fields blank.
    publications.setKeyFilter(key, {numLic});
    const QString published = publications.isEmpty() ? QString() : publications.text(u"dtPublicacao");
    const QString vehicle = publications.isEmpty() ? QString() : publications.text(u"veiculoPublicacao");
    // Each of these four checks only logs a problem and never skips the record, so one procedure
    // can report up to four problems.
    if (IsBlank(procedures.text(u"Justificativa")))
      run.LogProblem(
          QStringLiteral("Justificativa da Dispensa"),
          QStringLiteral("Justificativa da Dispensa deve ser informado: ") + process,
          QStringLiteral("Informar em: COMPRAS > Cad.Licitação > Aba Informações > Campo Detalhamento do "
                         "Objeto "));
    if (IsBlank(procedures.text(u"Razao")))
      run.LogProblem(
          QStringLiteral("Razão da escolha do Fornecedor da Dispensa"),
          QStringLiteral("Razão da escolha do Fornecedor da Dispensa deve ser informado: ") + process,
          QStringLiteral("Informar em: COMPRAS > Cad.Licitação > Fase Proponentes/Credenciamento > Campo "
                         "Motivo "));
    if (IsBlank(published))
      run.LogProblem(
          QStringLiteral("Data de Publicação"),
          QStringLiteral("Data de Publicação do Termo de Ratificação da Dispensa/Inexigibilidade deve ser "
                         "informado: ") +
              process,
          QStringLiteral("Informar em: COMPRAS > Cad.Licitação > Publicações "));
    if (IsBlank(vehicle))
      run.LogProblem(QStringLiteral("Veículo de divulgação"),
                     QStringLiteral("Nome do veículo de divulgação da Dispensa deve ser informado: ") +
                         process,
                     QStringLiteral("Informar em: COMPRAS > Cad.Licitação > Publicações  "));
    // Line breaks are removed from the free-text fields so that each record stays on one line of
    // the file.
    file.WriteLine(
        procedure.format({{u"tipoRegistro", u"10"},
                          {u"codOrgao", v.organCode},
                          {u"objeto", RemoveLineBreaks(procedures.text(u"Objeto"))},
                          {u"justificativa", RemoveLineBreaks(procedures.text(u"Justificativa"))},
                          {u"razao", RemoveLineBreaks(procedures.text(u"Razao"))},
                          {u"dtPublicacaoTermoRatificacao", published},
                          {u"veiculoPublicacao", vehicle},
                          {u"processoPorLote", byLot ? QStringLiteral("1") : QStringLiteral("2")}}));

    // Lot records are written only for procedures by lot, each described as "LOTE NRO: " followed
    // by the lot number.
    if (byLot) {
      lots.setKeyFilter(key, {numLic});
      for (; !lots.eof(); lots.next())
        file.WriteLine(lot.format({{u"tipoRegistro", u"11"},
                                   {u"codOrgao", v.organCode},
                                   {u"codUnidade", unit},
                                   {u"dscLote", QStringLiteral("LOTE NRO: ") + lots.text(u"nroLote")}}));
    }
    // Item records are written for every procedure, whether or not it is by lot. The product code
    // keeps only its digits.
    items.setKeyFilter(key, {numLic});
    for (; !items.eof(); items.next())
      file.WriteLine(item.format({{u"tipoRegistro", u"12"},
                                  {u"codOrgao", v.organCode},
                                  {u"codUnidade", unit},
                                  {u"codItem", DigitsOnly(items.text(u"CodItem"))}}));
    // Lot-item records link items to lots, so they appear only for procedures by lot.
    if (byLot) {
      lotItems.setKeyFilter(key, {numLic});
      for (; !lotItems.eof(); lotItems.next())
        file.WriteLine(
            lotItem.format({{u"tipoRegistro", u"13"}, {u"codOrgao", v.organCode}, {u"codUnidade", unit}}));
    }
    // Phases are compared as strings, so "3" passes while "0", "8" and "9" do not. These records
    // are built with FormatRecord rather than a bound formatter, so every field is supplied
    // explicitly.
    for (const qsizetype row : responsibles.rowsOn(procedures.field(u"DtHom").asDate())) {
      const QString fase = persons.valueAt(row, phase).asString();
      if (fase > u"0" && fase < u"8")
        file.WriteLine(
            FormatRecord(kDispensa14, {{u"tipoRegistro", u"14"},
                                       {u"codOrgao", v.organCode},
                                       {u"codUnidade", unit},
                                       {u"anoExercicioProcesso", year},
                                       {u"nroProcesso", number},
                                       {u"tipoProcesso", kind},
                                       {u"tipoResp", fase},
                                       {u"nroCPFResp", DigitsOnly(persons.valueAt(row, cpf).asString())}}));
    }
    // The lot number is always blank in these records, and the price and quantity are printed with
    // four decimals.
    quantities.setKeyFilter(key, {numLic});
    for (; !quantities.eof(); quantities.next())
      file.WriteLine(
          quantity.format({{u"tipoRegistro", u"15"},
                           {u"codOrgao", v.organCode},
                           {u"codUnidade", unit},
                           {u"nroLote", QString()},
                           {u"codItem", DigitsOnly(quantities.text(u"CodItem"))},
                           {u"vlCotPrecosUnitario", fixed(4, quantities.field(u"vlCotPrecosUnitario"))},
                           {u"quantidade", fixed(4, quantities.field(u"Quantidade"))}}));
    // The subunit code is built from the first two characters of CodLo, a '0', then characters 5
    // and 6. For example, "020304" becomes "02004", which fills the 5-character field. The
    // responsible organ repeats the run's organ code, and idSubAcao is a single space.
    allocations.setKeyFilter(key, {numLic});
    for (; !allocations.eof(); allocations.next()) {
      const QString codLo = allocations.text(u"CodLo");
      file.WriteLine(allocation.format({{u"tipoRegistro", u"16"},
                                        {u"codOrgao", v.organCode},
                                        {u"codUnidade", unit},
                                        {u"anoExercicioProcesso", year},
                                        {u"nroProcesso", number},
                                        {u"tipoProcesso", kind},
                                        {u"codOrgaoResp", v.organCode},
                                        {u"codUnidadeSub", codLo.left(2) + u'0' + codLo.mid(4, 2)},
                                        {u"idSubAcao", u" "}}));
    }
    // The three certificates are looked up again for every item row of the same supplier, so each
    // of that supplier's records repeats the same certificate data.
    suppliers.setKeyFilter(key, {numLic});
    for (; !suppliers.eof(); suppliers.next()) {
      const QString code = suppliers.text(u"CodiF");
      const Certificate inss = certificates.find(code, QStringLiteral("(INSS)"));
      const Certificate fgts = certificates.find(code, QStringLiteral("(FGTS)"));
      const Certificate cndt = certificates.find(code, QStringLiteral("(CNDT)"));
      file.WriteLine(supplier.format({{u"tipoRegistro", u"17"},
                                      {u"codOrgao", v.organCode},
                                      {u"codUnidade", unit},
                                      {u"anoExercicioProcesso", year},
                                      {u"nroProcesso", number},
                                      {u"tipoProcesso", kind},
                                      {u"nroDocumento", DigitsOnly(suppliers.text(u"nroDocumento"))},
                                      {u"nroCertidaoRegularidadeINSS", inss.number},
                                      {u"dtEmissaoCertidaoRegularidadeINSS", inss.issued},
                                      {u"dtValidadeCertidaoRegularidadeINSS", inss.validUntil},
                                      {u"nroCertidaoRegularidadeFGTS", fgts.number},
                                      {u"dtEmissaoCertidaoRegularidadeFGTS", fgts.issued},
                                      {u"dtValidadeCertidaoRegularidadeFGTS", fgts.validUntil},
                                      {u"nroCNDT", cndt.number},
                                      {u"dtEmissaoCNDT", cndt.issued},
                                      {u"dtValidadeCNDT", cndt.validUntil},
                                      {u"codItem", DigitsOnly(suppliers.text(u"CodItem"))},
                                      {u"quantidade", fixed(4, suppliers.field(u"quantidade"))},
                                      {u"valorItem", fixed(4, suppliers.field(u"valorItem"))}}));
    }
  }
}

} // namespace girn
