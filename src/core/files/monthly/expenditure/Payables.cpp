/*
 * Writes the RSP file from three queries over the carried-over payables (allocation ledger 3211…):
 * balances per commitment and creditor, balances per commitment and resource source, and the
 * month's negative movements. Each balance row drives the loop, and key filters narrow the source
 * and movement datasets to that commitment. Records 10, 11 and 12 are written only when the
 * reference month is "01". Records 20 and 21 are written in every month, once for each movement
 * whose commitment number matches the balance row. Progress and the record count come from the
 * balance rows in all months.
 */
#include "files/monthly/expenditure/Payables.h"

#include "engine/FieldFormat.h"
#include "engine/GenerationRun.h"
#include "engine/Helpers.h"
#include "engine/RecordLayout.h"
#include "files/monthly/expenditure/ExpenditureCommon.h"

#include <array>

namespace girn {

namespace {

// Each entry gives a field name, a type code and a width. The QStringList passed with a layout
// lists its values in this same order, so adding or moving a field means changing both.
constexpr std::array<FieldSpec, 12> kRsp10 = {{
    {u"tipoRegistro", u"TF", 2},
    {u"codReduzidoRSP", u"ST", 15},
    {u"codOrgao", u"TF", 2},
    {u"codUnidadeSub", u"TF", 5},
    {u"codUnidadeSubOrig", u"TF", 5},
    {u"nroEmpenho", u"ST", 22},
    {u"exercicioEmpenho", u"ST", 4},
    {u"dtEmpenho", u"DS", 8},
    {u"dotOrig", u"ST", 21},
    {u"vlOriginal", u"VL", 14},
    {u"vlSaldoAntProce", u"VL", 14},
    {u"vlSaldoAntNaoProc", u"VL", 14},
}};

constexpr std::array<FieldSpec, 6> kRsp11 = {{
    {u"tipoRegistro", u"TF", 2},
    {u"codReduzidoRSP", u"ST", 15},
    {u"codFonteRecursos", u"TF", 3},
    {u"vlOriginalFonte", u"VL", 14},
    {u"vlSaldoAntProceFonte", u"VL", 14},
    {u"vlSaldoAntNaoProcFonte", u"VL", 14},
}};

constexpr std::array<FieldSpec, 4> kRsp12 = {{
    {u"tipoRegistro", u"TF", 2},
    {u"codReduzidoRSP", u"ST", 15},
    {u"tipoDocumento", u"TF", 1},
    {u"nroDocumento", u"ST", 14},
}};

constexpr std::array<FieldSpec, 18> kRsp20 = {{
    {u"tipoRegistro", u"TF", 2},
    {u"codReduzidoMov", u"ST", 15},
    {u"codOrgao", u"TF", 2},
    {u"codUnidadeSub", u"TF", 5},
    {u"codUnidadeSubOrig", u"TF", 5},
    {u"nroEmpenho", u"ST", 22},
    {u"exercicioEmpenho", u"ST", 4},
    {u"dtEmpenho", u"ST", 8},
    {u"tipoRestosPagar", u"TF", 1},
    {u"tipoMovimento", u"TF", 1},
    {u"dtMovimentacao", u"ST", 8},
    {u"dotOrig", u"ST", 21},
    {u"vlMovimentacao", u"VL", 14},
    {u"codOrgaoEncampAtribuic", u"TF", 2},
    {u"codUnidadeSubEncampAtribuic", u"TF", 5},
    {u"justificativa", u"ST", 500},
    {u"atoCancelamento", u"ST", 20},
    {u"dataAtoCancelamento", u"ST", 8},
}};

constexpr std::array<FieldSpec, 4> kRsp21 = {{
    {u"tipoRegistro", u"TF", 2},
    {u"codReduzidoMov", u"ST", 15},
    {u"codFonteRecursos", u"TF", 3},
    {u"vlMovimentacaoFonte", u"VL", 14},
}};

// The allocation of origin: function, sub-function, program and action of
// the dotted functional-programmatic code, then the digits of the economic
// classification.
QString originAllocation(const QString &cfpro, const QString &catec) {
  // Takes fixed slices of the dotted code and skips the separators at positions 2, 6 and 11. For
  // example, "04.122.0002.2001" gives "04" + "122" + "0002" + "2001". The economic
  // classification's digits are then appended. A shorter code yields shorter or empty slices
  // rather than an error.
  return cfpro.mid(0, 2) + cfpro.mid(3, 3) + cfpro.mid(7, 4) + cfpro.mid(12, 4) + DigitsOnly(catec);
}

QString amountText(const Dataset &rows, QStringView column) {
  // Money is written with two decimals, as FormatFixed(2, …) produces it.
  return FormatFixed(2, rows.field(column).asMoney());
}

// The payables of the entity: commitments whose allocation line is a
// carried-over payable (ledger 3211...).
const QString kPayablesFrom =
    QStringLiteral("FROM despes d JOIN desdis dd ON dd.ficha = d.ficha JOIN desfor df ON df.codif = d.codif "
                   "WHERE dd.balco LIKE '3211%' AND dd.empresa = ? AND d.vadem > 0 ");
// Splits each commitment's amount by its processed flag. Lines of 100 marked 'S' and 50 marked 'N'
// give VlOriginal 150, VlSaldoAntProce 100 and VlSaldoAntNaoProc 50. A flag other than 'S' or 'N'
// counts only toward the original value.
const QString kBalanceSums = QStringLiteral(
    "sum(d.vadem) as VlOriginal, sum(case when dd.rproc = 'S' then d.vadem else 0 end) as VlSaldoAntProce, "
    "sum(case when dd.rproc = 'N' then d.vadem else 0 end) as VlSaldoAntNaoProc ");

} // namespace

void AcompMens_RSP(GenerationRun &run, OutputFile &file) {
  const RunValues &v = run.values();
  const Value entity = Value::integer(v.entityCode);
  // The sums are grouped over all eight selected columns, so a commitment that differs in any of
  // them yields separate rows. Ordering by year and then number fixes the order of the balance
  // records.
  Dataset balances = run.OpenQuery(
      QStringLiteral(
          "SELECT d.ano_resto as ExercicioEmpenho, d.nempg as NroEmpenho, d.datae as DtEmpenho, "
          "d.codlo_ant as CodLo_Ant, d.cfpro_ant as Cfpro_ant, d.catec_ant as Catec_Ant, case when "
          "df.codtip = '02' then 1 when df.codtip = '01' then 2 else 3 end as TipoDocumentoCredor, "
          "case when df.codtip in ('02','01') then df.insmf else cast(d.codif as varchar(18)) end as "
          "NroDocumentoCredor, ") +
          kBalanceSums + kPayablesFrom + QStringLiteral("GROUP BY 1,2,3,4,5,6,7,8 ORDER BY 1,2 "),
      {entity});
  // Sums per commitment and source, sorted by year, number and source. The per-row key filter
  // walks these rows as the 11 records.
  Dataset sources =
      run.OpenQuery(QStringLiteral("SELECT d.ano_resto as ExercicioEmpenho, d.nempg as NroEmpenho, "
                                   "d.frg || d.frc as CodFonteRecursos, ") +
                        kBalanceSums + kPayablesFrom + QStringLiteral("GROUP BY 1,2,3 ORDER BY 1,2,3 "),
                    {entity});
  // Selects payable lines with a negative amount dated in the reference month. The referenced
  // original commitment supplies the number, date and prior value through subqueries on pkempa.
  // The month is bound first and the entity second, matching the placeholders.
  Dataset movements = run.OpenQuery(
      QStringLiteral(
          "SELECT d.pkemp as codreduzido2, te.CODAUDESP as CODORGAO2, d.codlo_ant as codlo_ant, d.cfpro_ant "
          "as "
          "Cfpro_ant, d.catec_ant as Catec_Ant, coalesce(d.frg,'1') || coalesce(d.frc,'00') as "
          "codfonterecursos2, "
          "(select a.nempg from despes a where a.pkemp = d.pkempa) as nroempenho2, (select a.datae from "
          "despes a "
          "where a.pkemp = d.pkempa) as dtempenho2, d.ano_resto as exercicioEmpenho2, case when df.codtip = "
          "'02' "
          "then 1 when df.codtip = '01' then 2 else 3 end as tipodocumentocredor, case when df.codtip in "
          "('02','01') then df.insmf else cast(d.codif as varchar(18)) end as nrodocumentocredor, df.nome as "
          "nomecredor, case when dd.rproc = 'S' then 1 else 2 end as tiporestospagar, '1' as tipomovimento, "
          "d.datae as dtmovimentacao, d.vadem as vlmovimentacao, (select a.vadem from despes a where a.pkemp "
          "= "
          "d.pkempa) as vlsaldoanterior, ' ' as codorgaoencampatribuic, dd.orgao || '0' || dd.unidade as "
          "codUnidade, dd.rproc as tipoproc "
          "FROM despes d "
          "LEFT JOIN desdis dd ON dd.ficha = d.ficha "
          "LEFT JOIN tabempresa te ON te.empresa = dd.empresa "
          "LEFT JOIN desfor df ON df.codif = d.codif "
          "WHERE dd.balco like '3211%' AND d.vadem <0 AND extract(month from d.datae) = ? AND dd.empresa = ? "
          "ORDER BY 2 "),
      {Value::text(v.referenceMonth), entity});

  // The progress total and record count use the balance rows even in months where no balance
  // record is written.
  run.setPartialTotal(balances.rowCount());
  file.setRecordCount(balances.rowCount());
  const bool january = v.referenceMonth == u"01";
  // January needs balances, while other months need movements. When the dataset that matters is
  // empty, only the no-data record is written.
  if (january ? balances.isEmpty() : movements.isEmpty()) {
    file.WriteNoDataRecord();
    return;
  }

  for (; !balances.eof(); run.NextRecord(balances)) {
    const QString year = balances.text(u"ExercicioEmpenho");
    const QString number = balances.text(u"NroEmpenho");
    // A commitment number that is not a whole number is logged and leaves the reduced code empty,
    // but the row's records are still written.
    const std::optional<qint64> numeric = NumberOrLog(
        run, number,
        QStringLiteral("Nº DO EMPENHO DE RESTOS A PAGAR: ") + number + QStringLiteral(" DE ") + year,
        QStringLiteral("VERIFICAR EM: MÓDULO CONTAS - DESPESA - EMPENHO."));
    // The reduced code is the year followed by the number through ZeroPadInt with width 6, and is
    // empty when the number failed to parse.
    const QString code = numeric ? year + ZeroPadInt(*numeric, 6) : QString();
    const QString codlo = balances.text(u"CodLo_Ant");
    // The unit is the first two characters of the old location code, then "0", then characters
    // 4–5, or characters 2–3 when 4–5 are "00". So "020304" gives "02004" and "020300" gives
    // "02003".
    const QString unit = codlo.mid(4, 2) != u"00" ? codlo.mid(0, 2) + u'0' + codlo.mid(4, 2)
                                                  : codlo.mid(0, 2) + u'0' + codlo.mid(2, 2);
    // Only the payables of 2002 to 2012 carry their allocation of origin.
    const QString allocation =
        year >= u"2002" && year <= u"2012"
            ? originAllocation(balances.text(u"Cfpro_ant"), balances.text(u"Catec_Ant"))
            : QString();

    // The balance record 10 is written only in January.
    if (january)
      file.WriteLine(FormatRecord(kRsp10, QStringList{QStringLiteral("10"), code, v.organCode, unit, unit,
                                                      number, year, balances.text(u"DtEmpenho"), allocation,
                                                      amountText(balances, u"VlOriginal"),
                                                      amountText(balances, u"VlSaldoAntProce"),
                                                      amountText(balances, u"VlSaldoAntNaoProc")}));
    // The filter is set on every row, but outside January the loop condition stops at once, so no
    // 11 records are written.
    sources.setKeyFilter({QStringLiteral("NroEmpenho"), QStringLiteral("ExercicioEmpenho")}, {number, year});
    for (; january && !sources.eof(); sources.next())
      file.WriteLine(FormatRecord(
          kRsp11, QStringList{QStringLiteral("11"), code, sources.text(u"CodFonteRecursos"),
                              amountText(sources, u"VlOriginal"), amountText(sources, u"VlSaldoAntProce"),
                              amountText(sources, u"VlSaldoAntNaoProc")}));
    // Years compare as four-character text, so only commitments from before 2013 get the creditor
    // record 12, and only in January.
    if (january && year < u"2013")
      file.WriteLine(
          FormatRecord(kRsp12, QStringList{QStringLiteral("12"), code, balances.text(u"TipoDocumentoCredor"),
                                           DigitsOnly(balances.text(u"NroDocumentoCredor"))}));

    // Movements are matched by the commitment number alone.
    movements.setKeyFilter({QStringLiteral("nroempenho2")}, {number});
    // Runs in every month. The movement rows are the only records written for a commitment outside
    // January.
    for (; !movements.eof(); movements.next()) {
      const QString reduced = movements.text(u"codreduzido2");
      const QString source = movements.text(u"codfonterecursos2");
      // A missing source is logged, but records 20 and 21 are still written with an empty source.
      if (source.isEmpty())
        run.LogProblem(
            QStringLiteral("A FONTE DE RECURSO DO EMPENHO: ") + movements.text(u"nroempenho2"),
            QStringLiteral("NÃO INFORMADO."),
            QStringLiteral("INFORMAR EM: MÓDULO CONTAS - DESPESA - EMPENHOS - LOCALIZE O EMPENHO E "
                           "ALTERE INFORMANDO-O."));
      const QString movementCodlo = movements.text(u"codlo_ant");
      // Unlike the balance unit, the movement unit always uses characters 2–3, so "020304" gives
      // "02003" here.
      const QString movementUnit = movementCodlo.mid(0, 2) + u'0' + movementCodlo.mid(2, 2);
      const QString movementDate = DateDigits(movements.field(u"dtmovimentacao"));
      // The query selects only negative amounts, so negating them writes, for example, -150 as a
      // positive 150 with two decimals.
      const QString value = FormatFixed(2, -movements.field(u"vlmovimentacao").asMoney());
      // The query selects tipomovimento as the constant '1', so every row takes the cancellation
      // branch. That branch fills the justification "NENHUMA", the act "DECRETO" and the movement
      // date as the act date.
      const bool cancellation = movements.text(u"tipomovimento") == u"1";
      file.WriteLine(FormatRecord(
          kRsp20,
          QStringList{QStringLiteral("20"), reduced, v.organCode, movementUnit, movementUnit,
                      movements.text(u"nroempenho2"), movements.text(u"exercicioEmpenho2"),
                      DateDigits(movements.field(u"dtempenho2")), movements.text(u"tiporestospagar"),
                      movements.text(u"tipomovimento"), movementDate,
                      originAllocation(movements.text(u"Cfpro_ant"), movements.text(u"Catec_Ant")), value,
                      QString(), QString(), cancellation ? QStringLiteral("NENHUMA") : QString(),
                      cancellation ? QStringLiteral("DECRETO") : QString(),
                      cancellation ? movementDate : QStringLiteral("        ")}));
      // The 21 record repeats the reduced code and the same positive value against the movement's
      // single source.
      file.WriteLine(FormatRecord(kRsp21, QStringList{QStringLiteral("21"), reduced, source, value}));
    }
  }
}

} // namespace girn
