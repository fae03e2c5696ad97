/*
 * Builds the LQD and ALQ monthly files. Each settlement, or settlement annulment, of the reference
 * month becomes a record 10, then a record 11 with its resource source, then the record-12 lines
 * of earlier-competence personnel expenditure that share its code. Both writers load the month's
 * main rows and the competence sums up front. They then walk the main rows with run.NextRecord and
 * re-filter the competence dataset by each row's settlement code. The code built in SQL from
 * kSettlementCode is the key shared by records 10, 11 and 12. LQD also checks each settler's CPF
 * against the natural-person creditors and logs problems without stopping output.
 */
#include "files/monthly/expenditure/Settlements.h"

#include "engine/FieldFormat.h"
#include "engine/GenerationRun.h"
#include "engine/Helpers.h"
#include "engine/RecordLayout.h"
#include "files/monthly/expenditure/ExpenditureCommon.h"

#include <QSet>

#include <array>

namespace girn {

namespace {

// LQD record 10, one per settlement. AcompMens_LQD passes its values to FormatRecord as a plain
// list, so that list must follow this field order exactly.
constexpr std::array<FieldSpec, 11> kLqd10 = {{
    {u"tipoRegistro", u"TF", 2},
    {u"codReduzido", u"ST", 15},
    {u"codOrgao", u"ST", 2},
    {u"codUnidadeSub", u"ST", 5},
    {u"tpLiquidacao", u"ST", 1},
    {u"nroEmpenho", u"ST", 22},
    {u"dtEmpenho", u"ST", 8},
    {u"dtLiquidacao", u"ST", 8},
    {u"nroLiquidacao", u"ST", 22},
    {u"vlLiquidado", u"VL", 14},
    {u"cpfLiquidante", u"ST", 11},
}};

// LQD record 11 gives the resource source of the settlement and carries the same value as the
// record 10 it follows.
constexpr std::array<FieldSpec, 4> kLqd11 = {{
    {u"tipoRegistro", u"TF", 2},
    {u"codReduzido", u"ST", 15},
    {u"codFonteRecursos", u"ST", 3},
    {u"valorFonte", u"VL", 14},
}};

// Record 12 of both files: expenditure of personnel of an earlier period.
constexpr std::array<FieldSpec, 5> kCompetence12 = {{
    {u"tipoRegistro", u"TF", 2},
    {u"codreduzido2", u"ST", 15},
    {u"mescompetencia", u"ST", 2},
    {u"exerciciocompetencia", u"ST", 4},
    {u"vldespexercant", u"VL", 14},
}};

// ALQ record 10, one per annulment. The value list in AcompMens_ALQ is built in this field order,
// with the justification fixed to the text "anulado".
constexpr std::array<FieldSpec, 13> kAlq10 = {{
    {u"tipoRegistro", u"TF", 2},
    {u"codReduzido", u"ST", 15},
    {u"codOrgao", u"ST", 2},
    {u"codUnidadeSub", u"ST", 5},
    {u"nroEmpenho", u"ST", 22},
    {u"dtEmpenho", u"ST", 8},
    {u"dtLiquidacao", u"ST", 8},
    {u"nroLiquidacao", u"ST", 22},
    {u"dtAnulacaoLiq", u"ST", 8},
    {u"nroLiquidacaoANL", u"ST", 22},
    {u"tpLiquidacao", u"TF", 1},
    {u"justificativaAnulacao", u"ST", 500},
    {u"vlAnulado", u"VL", 14},
}};

// ALQ record 11 gives the resource source of the annulment, with the annulled value written as a
// positive number.
constexpr std::array<FieldSpec, 4> kAlq11 = {{
    {u"tipoRegistro", u"TF", 2},
    {u"codReduzido", u"ST", 15},
    {u"codFonteRecursos", u"TF", 3},
    {u"valorAnuladoFonte", u"VL", 14},
}};

// The settlement code: commitment key and settlement number, seven digits
// each.
const QString kSettlementCode = QStringLiteral("RIGHT('0000000'||v.pkemp,7) || RIGHT('0000000'||v.numsub,7)");

// Settlements of personnel expenditure of an earlier competence, summed
// per settlement and month; `condition` picks the settlements.
Dataset loadEarlierCompetence(GenerationRun &run, const QString &condition, const QList<Value> &params) {
  // The month and year are taken from the settlement date. The category filter keeps codes of the
  // form 3.1.xx.91 or 3.1.xx.92, since each underscore matches one character. Grouping by the
  // first four columns sums vadem per settlement code, month and year, so several entries in one
  // month yield one line. The condition is appended after AND and must bind its placeholders in
  // the order of params.
  return run.OpenQuery(
      QStringLiteral("SELECT '12' as tiporegistro, ") + kSettlementCode +
          QStringLiteral(" as codreduzido2, extract(month from v.datae) as mescompetencia, extract(year "
                         "from v.datae) as exerciciocompetencia, sum(v.vadem) as vldespexercant "
                         "FROM VIEWLIQ v "
                         "LEFT JOIN despes d ON d.pkemp = v.pkemp "
                         "LEFT JOIN desdis dd ON dd.ficha = d.ficha "
                         "WHERE (d.catec like '3.1.__.91%' or d.catec like '3.1.__.92%') AND ") +
          condition + QStringLiteral(" group by 1,2,3,4 "),
      params);
}

// Writes one record 12 for each competence row whose codreduzido2 equals the settlement code. The
// record type and the two-decimal money value are set here, and the remaining fields are left to
// the formatter and its dataset.
void writeEarlierCompetence(OutputFile &file, Dataset &competence, const QString &code) {
  const RecordFormatter record(kCompetence12, competence);
  // The filter is set anew on each call, so one dataset serves every settlement of the caller's
  // loop. When no row has this code, nothing is written.
  competence.setKeyFilter({QStringLiteral("codreduzido2")}, {code});
  for (; !competence.eof(); competence.next())
    file.WriteLine(
        record.format({{u"tipoRegistro", u"12"},
                       {u"vldespexercant", FormatFixed(2, competence.field(u"vldespexercant").asMoney())}}));
}

} // namespace

// Writes LQD from the VIEWLIQ rows of the month with a positive value.
void AcompMens_LQD(GenerationRun &run, OutputFile &file) {
  const RunValues &v = run.values();
  // When RESP_LIQ in the CONTAS parameters is 'N', the settler is chosen by the period covering
  // the settlement date. Any other value, empty included, keeps the CPF of the ordering person
  // linked to the settlement.
  const bool byPeriod =
      run.dm().RETORNA_PARAMETRO(QStringLiteral("CONTAS"), QStringLiteral("RESP_LIQ")) == u"N";
  // Settlements of balance code 3211 are kind 2 and all others kind 1. A row is kept when it is
  // neither 3211 nor extra, or when extra is exactly 'N'. Rows are ordered by commitment number,
  // then settlement number.
  Dataset settlements = run.OpenQuery(
      QStringLiteral("SELECT '10' as tiporegistro, ") + kSettlementCode +
          QStringLiteral(
              " as codreduzido, te.CODAUDESP as CodigoORGAO, DD.PODER || '0' || DD.UNIDADE as codunidade, "
              "case "
              "when dd.balco like '3211%' then 2 else 1 end as tpliquidacao, d.nempg as nroempenho, d.datae "
              "as "
              "dtempenho, v.datae as dtliquidacao, v.numsub as nroliquidacao, v.vadem as vlliquidacao, "
              "te.NOME_ORDENA as nomeliquidante, rp.CPF as cpfliquidante, dd.FonGrupo || dd.FonCodigo as "
              "codfonterecursos "
              "FROM viewliq v "
              "LEFT JOIN despes d ON d.pkemp = v.pkemp "
              "LEFT JOIN desdis dd ON dd.ficha = d.ficha "
              "LEFT JOIN tabempresa te ON te.empresa = dd.empresa "
              "LEFT JOIN ordenper rp ON rp.codper = v.codper "
              "WHERE v.vadem>0 AND extract(year from v.datae) = (SELECT MEXER FROM CADCLI) AND ((dd.balco "
              "not "
              "like '3211%' and dd.extra<>'S') or (dd.extra='N')) AND dd.empresa = ? AND extract(month from "
              "v.datae) = ? "
              "order by 6,9 "),
      {Value::integer(v.entityCode), Value::text(v.referenceMonth)});
  // Loads the competence sums once for the whole entity, taken from positive settlements dated
  // before the exercise year. Each settlement later picks its own lines by code.
  Dataset competence = loadEarlierCompetence(
      run,
      QStringLiteral(
          "v.vadem>0 AND extract(year from v.datae) < (SELECT MEXER FROM CADCLI) AND dd.empresa = ?"),
      {Value::integer(v.entityCode)});
  // This is built only in period mode. cpfOn then gives the CPF in force on the settlement date,
  // and an absent result becomes an empty string.
  std::optional<AuthoriserByDate> settlers;
  if (byPeriod)
    settlers.emplace(run, QStringLiteral("2"));
  // The natural persons among the creditors: a settler's CPF must be one.
  QSet<QString> persons;
  {
    // Creditors of type '02'. Null numbers are skipped, and keys go through Dataset::keyText so
    // the lookup below compares values in the same form.
    Dataset rows = run.OpenQuery(QStringLiteral("select insmf from desfor where ( codtip = '02' ) "));
    for (; !rows.eof(); rows.next())
      if (!rows.field(u"insmf").isNull())
        persons.insert(Dataset::keyText(rows.field(u"insmf")));
  }

  // Both totals come from the number of settlements, not from the number of lines written, since
  // each row also writes record 11 and possibly records 12.
  run.setPartialTotal(settlements.rowCount());
  file.setRecordCount(settlements.rowCount());
  for (; !settlements.eof(); run.NextRecord(settlements)) {
    const QString commitment = settlements.text(u"nroempenho");
    const QString value = FormatFixed(2, settlements.field(u"vlliquidacao").asMoney());
    const QString cpf = settlers
                            ? settlers->cpfOn(settlements.field(u"dtliquidacao").asDate()).value_or(QString())
                            : settlements.text(u"cpfliquidante");
    const QString remedy =
        QStringLiteral("Informar em: Contas > Cadastros Auxiliares > Autorizador da Despesa > Por Período ( "
                       "Resp.Liquidação ) ");
    // A missing CPF is logged with the period-register remedy. The record is still written, with
    // an empty CPF field.
    if (cpf.isEmpty())
      run.LogProblem(QStringLiteral("CPF do Liquidante da Despesa"),
                     QStringLiteral("Não informado para o empenho: ") + commitment, remedy);
    // The CPF is normalised the same way as the creditor keys before the lookup, so differences
    // only in key form do not raise the problem.
    if (!persons.contains(Dataset::keyText(Value::text(cpf))))
      run.LogProblem(QStringLiteral("CPF do Liquidante da Despesa"),
                     QStringLiteral("Cadastrar CPF como pessoa fisica: ") + cpf,
                     QStringLiteral("Informar em: Contas > Cadastros Auxiliares > Fornecedores "));

    const QString code = settlements.text(u"codreduzido");
    file.WriteLine(
        FormatRecord(kLqd10, QStringList{QStringLiteral("10"), code, v.organCode,
                                         settlements.text(u"codunidade"), settlements.text(u"tpliquidacao"),
                                         commitment, DateDigits(settlements.field(u"dtempenho")),
                                         DateDigits(settlements.field(u"dtliquidacao")),
                                         settlements.text(u"nroliquidacao"), value, DigitsOnly(cpf)}));
    // Record 11 repeats the full settled value as the value of its single source.
    file.WriteLine(FormatRecord(
        kLqd11, QStringList{QStringLiteral("11"), code, settlements.text(u"codfonterecursos"), value}));
    writeEarlierCompetence(file, competence, code);
  }
}

// Writes ALQ from the VIEWLIQ rows of the month with a negative value. A commitment annulment
// takes its dates and settlement number from the annulled commitment, and any other annulment from
// the settlement named by NUMSUBA.
void AcompMens_ALQ(GenerationRun &run, OutputFile &file) {
  const RunValues &v = run.values();
  // Both queries bind the entity first and the month second, so they share this list.
  const QList<Value> entityAndMonth = {Value::integer(v.entityCode), Value::text(v.referenceMonth)};
  // A commitment annulment (kind 'DA') annuls the settlement of the same
  // number of the commitment it annuls.
  Dataset annulments = run.OpenQuery(
      QStringLiteral("SELECT '10' as tiporegistro, ") + kSettlementCode +
          QStringLiteral(
              " as CODREDUZIDO, te.CODAUDESP as CodigoORGAO, DD.PODER || '0' || DD.UNIDADE as codunidade, "
              "D.nempg as NROEMPENHO, case when D.tpem = 'DA' then (select a.datae from despes a where "
              "a.pkemp = "
              "D.pkempa) else D.datae end as DTEMPENHO, case when D.tpem = 'DA' then (select l.datae from "
              "viewliq "
              "l where l.pkemp = D.pkempa and l.numsub = V.numsub) else (select l.datae from viewliq l where "
              "l.pkemp = V.pkemp and l.numsub = V.NUMSUBA) end as DTLIQUIDACAO, V.NUMSUB as "
              "NROLIQUIDACAOANL, "
              "V.DATAE as DTANULACAOLIQ, case when D.tpem = 'DA' then V.numsub else V.NUMSUBA end as "
              "NROLIQUIDACAO, case when dd.balco like '3211%' then 2 else 1 end as tpliquidacao, V.vadem as "
              "VLANULADO, dd.FonGrupo || dd.FonCodigo as codfonterecursos "
              "FROM VIEWLIQ V "
              "LEFT JOIN DESPES D ON D.PKEMP = V.PKEMP "
              "LEFT JOIN DESDIS DD ON DD.FICHA = D.FICHA "
              "LEFT JOIN tabempresa te ON te.empresa = dd.empresa "
              "WHERE extract(year from V.DATAE) = (SELECT MEXER FROM CADCLI) AND DD.EMPRESA = ? AND V.vadem "
              "<0 "
              "AND extract(month from V.DATAE) = ? "
              "ORDER BY 5, 6,8,9 "),
      entityAndMonth);
  // These competence sums come from the same negative rows of the month and year as the
  // annulments, so each annulment code finds its own record-12 lines.
  Dataset competence = loadEarlierCompetence(
      run,
      QStringLiteral(
          "v.vadem<0 AND extract(year from v.datae) = (SELECT MEXER FROM CADCLI) AND dd.empresa = ? AND "
          "extract(month from v.datae) = ?"),
      entityAndMonth);

  run.setPartialTotal(annulments.rowCount());
  file.setRecordCount(annulments.rowCount());
  // An empty month still produces a file, with a single no-data record and no other lines.
  if (annulments.isEmpty()) {
    file.WriteNoDataRecord();
    return;
  }
  for (; !annulments.eof(); run.NextRecord(annulments)) {
    const QString code = annulments.text(u"CODREDUZIDO");
    // vadem is negative for annulments, so it is negated before formatting. For example, -150.5
    // becomes 150.50 in both record 10 and record 11.
    const QString value = FormatFixed(2, -annulments.field(u"VLANULADO").asMoney());
    file.WriteLine(FormatRecord(
        kAlq10,
        QStringList{QStringLiteral("10"), code, v.organCode, annulments.text(u"codunidade"),
                    annulments.text(u"NROEMPENHO"), DateDigits(annulments.field(u"DTEMPENHO")),
                    DateDigits(annulments.field(u"DTLIQUIDACAO")), annulments.text(u"NROLIQUIDACAO"),
                    DateDigits(annulments.field(u"DTANULACAOLIQ")), annulments.text(u"NROLIQUIDACAOANL"),
                    annulments.text(u"tpliquidacao"), QStringLiteral("anulado"), value}));
    file.WriteLine(FormatRecord(
        kAlq11, QStringList{QStringLiteral("11"), code, annulments.text(u"codfonterecursos"), value}));
    writeEarlierCompetence(file, competence, code);
  }
}

} // namespace girn
