/*
 * Writes the monthly revenue files: PAREC for changes to the revenue forecast, REC for revenue
 * collected, and ARC for reversed collections. It also builds the SQL that REC uses to name
 * revenue headings. Each writer opens a master query and a per-source detail query, records the
 * master row count, and writes a no-data record when the master is empty. Otherwise it writes a
 * header record per master row, followed by the source rows found with setKeyFilter. PAREC filters
 * by entity, year and month, and REC and ARC by the month's first and last dates and the entity.
 * Some amounts are negated before writing, chosen by the change's direction, the heading's first
 * digit or the record kind.
 */
#include "files/monthly/budget/MonthlyRevenue.h"

#include "engine/FieldFormat.h"
#include "engine/GenerationRun.h"
#include "engine/Helpers.h"
#include "engine/RecordLayout.h"

#include <array>

namespace girn {

namespace {

// The PAREC header, one per summed forecast change; codReduzido joins the nature, the kind of
// update and the deduction identifier.
constexpr std::array<FieldSpec, 9> kParec10 = {{
    {u"tipoRegistro", u"TF", 2},
    {u"codReduzido", u"ST", 15},
    {u"codOrgao", u"TF", 2},
    {u"deducaoReceita", u"TF", 1},
    {u"identificadorDeducao", u"TF", 2},
    {u"naturezaReceita", u"ST", 8},
    {u"tipoAtualizacao", u"TF", 1},
    {u"especificacao", u"ST", 100},
    {u"vlAcrescidoReduzido", u"VL", 14},
}};

// The per-source split of a PAREC header.
constexpr std::array<FieldSpec, 4> kParec11 = {{
    {u"tipoRegistro", u"TF", 2},
    {u"codReduzido", u"ST", 15},
    {u"codFonteRecursos", u"TF", 3},
    {u"vlFonte", u"VL", 14},
}};

// The REC header, one per heading and deducted heading collected in the month.
constexpr std::array<FieldSpec, 8> kRec10 = {{
    {u"tipoRegistro", u"TF", 2},
    {u"codReceita", u"ST", 15},
    {u"codOrgao", u"TF", 2},
    {u"deducaoReceita", u"TF", 1},
    {u"identificadorDeducao", u"TF", 2},
    {u"naturezaReceita", u"ST", 8},
    {u"especificacao", u"ST", 100},
    {u"vlArrecadado", u"VL", 14},
}};

// The per-source split of a REC header.
constexpr std::array<FieldSpec, 4> kRec11 = {{
    {u"tipoRegistro", u"TF", 2},
    {u"codReceita", u"ST", 15},
    {u"codFonteRecursos", u"TF", 3},
    {u"vlArrecadadoFonte", u"VL", 14},
}};

// The ARC reversal header; codCorrecao is filled with the same digits as naturezaReceitaEstornada.
constexpr std::array<FieldSpec, 8> kArc20 = {{
    {u"tipoRegistro", u"TF", 2},
    {u"codOrgao", u"TF", 2},
    {u"codCorrecao", u"ST", 15},
    {u"eDeducaoDeReceita", u"TF", 1},
    {u"identificadorDeducao", u"TF", 2},
    {u"naturezaReceitaEstornada", u"ST", 8},
    {u"especificacaoEstornada", u"ST", 100},
    {u"vlEstornado", u"VL", 14},
}};

// The per-source split of an ARC reversal.
constexpr std::array<FieldSpec, 4> kArc21 = {{
    {u"tipoRegistro", u"TF", 2},
    {u"codCorrecao", u"ST", 15},
    {u"codFonteEstornada", u"TF", 3},
    {u"vlEstornadoFonte", u"VL", 14},
}};

// The kind of deduction a revenue line's internal code names.
const QString kDeductionIdentifier = QStringLiteral("case "
                                                    "when rd.codre like '91%' then '91' "
                                                    "when rd.codre like '92%' then '92' "
                                                    "when rd.codre like '93%' then '93' "
                                                    "when rd.codre like '95%' then '95' "
                                                    "when rd.codre like '96%' then '96' "
                                                    "when rd.codre like '97%' then '95' "
                                                    "when rd.codre like '98%' then '98' "
                                                    "when rd.codre like '99%' then '99' "
                                                    "else '00' end");

// One half of PAREC's forecast changes: the increases (sign 1) or the
// decreases (sign -1, written positive). A deduction's kind of change is
// reversed: raising a deduction lowers the revenue.
QString forecastChanges(bool increases, bool grouped) {
  // amount is used only in the ungrouped form, because the grouped form sums inside SUM; decreases
  // are selected by Valor < 0, so times -1 turns -200.00 into 200.00.
  const QString amount = increases ? QStringLiteral("ra.valor") : QStringLiteral("ra.valor*-1");
  // The grouped form gives nature, Especificacao, kind, identifier and the sum, grouped on the
  // first four. The ungrouped form gives nature, kind, identifier, source and each movement's
  // value. Both halves of a union must be built with the same grouped flag for their columns to
  // line up.
  QString sql = QStringLiteral("SELECT SUBSTRING( rd.cod_tce from 1 for 8 ) AS naturezaReceita,   ");
  if (grouped)
    sql += QStringLiteral("rt.nomre AS Especificacao,   ");
  // For an increase, a normal line gets '1' and a deduction (code starting '9') gets '2'; for a
  // decrease, the two are swapped.
  sql += increases
             ? QStringLiteral("case when rd.codre like '9%' then '2' else '1' end AS tipoAtualizacao,   ")
             : QStringLiteral("case when rd.codre like '9%' then '1' else '2' end AS tipoAtualizacao,   ");
  sql += kDeductionIdentifier + QStringLiteral(" AS IdentificadorDeducao,   ");
  if (grouped)
    sql += (increases ? QStringLiteral("SUM( ra.valor )") : QStringLiteral("sum( ra.valor*-1 )")) +
           QStringLiteral(" AS vlAcrescidoReduzido ");
  else
    sql += QStringLiteral("rd.fongrupo || rd.fonCodigo AS codFonteRecursos,   ") + amount +
           QStringLiteral(" AS vlAcrescidoReduzido ");
  // Three ?, in this order: entity, year and month. A union of two halves therefore needs the
  // filter list twice.
  sql += QStringLiteral("FROM recAlp ra "
                        "INNER JOIN recdis rd ON rd.ficha = ra.ficha "
                        "INNER JOIN rectab rt ON rt.CODRE = rd.CODRE "
                        "WHERE rd.Empresa = ?"
                        "   AND extract(year  from ra.DtLan) = ?"
                        "   AND extract(month from ra.DtLan) = ?");
  // A movement of zero falls in neither half.
  sql += increases ? QStringLiteral("   AND ra.Valor > 0 ") : QStringLiteral("   AND ra.Valor < 0 ");
  if (grouped)
    sql += QStringLiteral("GROUP BY 1,2,3,4 ");
  return sql;
}

// A year or month of the run as the number the queries compare with; a
// value that is no number matches no movement.
Value wholeNumber(const QString &text) {
  bool ok = false;
  const int n = text.toInt(&ok);
  // For example, "2024" gives 2024, while "" gives -1, which no extracted year or month equals.
  return Value::integer(ok ? n : -1);
}

// Turns the sign only when negate is set; each caller derives negate from a code's first digit or
// from the record kind.
Money signedAmount(const Value &amount, bool negate) {
  const Money m = amount.asMoney();
  return negate ? -m : m;
}

// Logged once for each row that lacks a name, so a heading whose name is missing on several rows
// is logged each time.
void logMissingName(GenerationRun &run) {
  run.LogProblem(QStringLiteral("ESPECIFICACAO DA RECEITA CONFORME TABELA DO TCE-MG"),
                 QStringLiteral("NÃO INFORMADO."),
                 QStringLiteral("INFORMAR EM CONFIGURAÇÕES - CÓDIGO DAS RECEITAS."));
}

} // namespace

QString RevenueHeadingNamesSql() {
  // Each line's name is looked up per prefix: the names of the codes are
  // grouped by prefix once and handed to the lines of the prefix through a
  // window, instead of a subselect over every code for every line. A prefix
  // with a code without name has none (NULL comes first in the codes'
  // order). The distinct pairs, their union and their order are the
  // lookup's, so a heading with two names keeps the one it had.
  const auto part = [](int length, const QString &kind) {
    // The SQL for a CodRe prefix of the given length, applied both to RecTab codes and to RecDis
    // rows so that both land in the same window partition.
    const auto prefix = [length](const QString &table) {
      return QStringLiteral("SUBSTRING(") + table + QStringLiteral(".CodRe FROM 1 FOR ") +
             QString::number(length) + u')';
    };
    // The inner union has one row per RecTab prefix (Linha 0) carrying its upper-cased name, plus
    // one nameless row per RecDis line (Linha 1) with its Cod_Tce. Codes named 'b' and 'a' give
    // 'A'; if a prefix has three codes but two names, COUNT(*) 3 > 2 gives NULL. MAX over the
    // prefix copies that one name onto its Linha 1 rows, and only those rows are kept.
    return QStringLiteral(
               "SELECT DISTINCT W.Cod_Tce, W.NOM_TCE FROM (SELECT U.Cod_Tce, U.Linha, MAX(U.Nome) OVER "
               "(PARTITION BY U.Prefixo) AS NOM_TCE FROM (SELECT ") +
           prefix(QStringLiteral("x")) +
           QStringLiteral(
               " AS Prefixo, CAST(NULL AS VARCHAR(20)) AS Cod_Tce, CASE WHEN COUNT(*) > COUNT(x.NomRe) "
               "THEN NULL ELSE UPPER(MIN(x.NomRe)) END AS Nome, 0 AS Linha FROM RecTab x GROUP BY 1 "
               "UNION ALL SELECT ") +
           prefix(QStringLiteral("RecDis")) +
           QStringLiteral(", RecDis.Cod_Tce, NULL, 1 FROM RecDis WHERE RecDis.Cod_Tce IS NOT NULL AND "
                          "RecDis.Cod_Tce ") +
           kind + QStringLiteral(" '9%') U) W WHERE W.Linha = 1");
  };
  // Headings not starting with '9' are named by a 10-character prefix, and those starting with '9'
  // by a 13-character one; the union is ordered by Cod_Tce.
  return part(10, QStringLiteral("not like")) + QStringLiteral(" UNION ALL ") +
         part(13, QStringLiteral("like")) + QStringLiteral(" ORDER BY 1 ");
}

void AcompMens_PAREC(GenerationRun &run, OutputFile &file) {
  const RunValues &v = run.values();
  // Entity, year and month, in the order the ? appear in forecastChanges.
  const QList<Value> filter = {Value::integer(v.entityCode), wholeNumber(v.exerciseYear),
                               wholeNumber(v.referenceMonth)};
  // Increases and decreases of one nature stay separate rows, because their kind codes differ.
  Dataset changes =
      run.OpenQuery(forecastChanges(true, true) + QStringLiteral("UNION ALL ") + forecastChanges(false, true),
                    filter + filter);
  // The ungrouped halves are summed per code and source, with codReduzido concatenated in SQL from
  // nature, kind and identifier; the CTE does not refer to itself.
  Dataset sources =
      run.OpenQuery(QStringLiteral("WITH RECURSIVE TabReceita AS ( ") + forecastChanges(true, false) +
                        QStringLiteral("UNION ALL ") + forecastChanges(false, false) +
                        QStringLiteral(") "
                                       "SELECT naturezaReceita || "
                                       "tipoAtualizacao || "
                                       "IdentificadorDeducao as codReduzido, "
                                       "codFonteRecursos, "
                                       "SUM( vlAcrescidoReduzido ) as vlFonte "
                                       "FROM tabReceita "
                                       "GROUP BY 1,2 "),
                    filter + filter);
  // Both counts are set before the empty check, so an empty month reports zero and then writes one
  // no-data record.
  run.setPartialTotal(changes.rowCount());
  file.setRecordCount(changes.rowCount());
  if (changes.isEmpty()) {
    file.WriteNoDataRecord();
    return;
  }

  const RecordFormatter record10(kParec10, changes);
  const RecordFormatter record11(kParec11, sources);
  for (; !changes.eof(); run.NextRecord(changes)) {
    const QString nature = DigitsOnly(changes.text(u"naturezaReceita"));
    const QString kind = changes.text(u"tipoAtualizacao");
    const QString identifier = changes.text(u"IdentificadorDeducao");
    // For example, nature 11125001, kind '1' and identifier '00' give '11125001100'.
    const QString reduced = nature + kind + identifier;
    // Any identifier other than '00' marks a deduction and is written; otherwise the identifier
    // field is left empty.
    const bool deduction = identifier != u"00";
    file.WriteLine(record10.format({{u"tipoRegistro", u"10"},
                                    {u"codReduzido", reduced},
                                    {u"codOrgao", v.organCode},
                                    {u"deducaoReceita", deduction ? u"1" : u"2"},
                                    {u"identificadorDeducao", deduction ? identifier : QString()},
                                    {u"naturezaReceita", nature}}));
    for (sources.setKeyFilter({QStringLiteral("codReduzido")}, {reduced}); !sources.eof(); sources.next())
      file.WriteLine(record11.format({{u"tipoRegistro", u"11"}, {u"codReduzido", reduced}}));
  }
}

void AcompMens_REC(GenerationRun &run, OutputFile &file) {
  const RunValues &v = run.values();
  // Month start date, month end date and entity, in the order of the ?; both queries share this
  // list.
  const QList<Value> filter = {Value::date(v.monthStartDate()), Value::date(v.monthEndDate()),
                               Value::integer(v.entityCode)};
  // Grouped per heading and deducted heading; RD2 is a left join, so a collection with no
  // fichadeduz gets a NULL RubricaDeducao.
  Dataset revenues = run.OpenQuery(
      QStringLiteral(
          "SELECT RD.cod_tce  AS Rubrica,        RD2.cod_tce AS RubricaDeducao,        "
          "SUM(RE.varec) AS VlArrecadadoMes    FROM Receit RE       INNER JOIN RecDis RD on "
          "RD.ficha = RE.ficha   LEFT JOIN RecDis RD2 ON RD2.ficha = RE.fichadeduz  WHERE RE.dtlan "
          "BETWEEN ? AND ?   AND RD.extra = 'N'    AND RD.EMPRESA = ?  GROUP BY 1,2 "),
      filter);
  // The same query as revenues, with the source added to the grouping.
  Dataset sources = run.OpenQuery(
      QStringLiteral(
          "SELECT RD.cod_tce  AS Rubrica,        RD2.cod_tce AS RubricaDeducao,        "
          "RD.fongrupo || rd.fonCodigo AS codFonteRecursos,        SUM(RE.varec) AS "
          "VlArrecadadoMes    FROM Receit RE       INNER JOIN RecDis RD on RD.ficha = RE.ficha   "
          "LEFT JOIN RecDis RD2 ON RD2.ficha = RE.fichadeduz  WHERE RE.dtlan BETWEEN ? AND ?   AND "
          "RD.extra = 'N'    AND RD.EMPRESA = ?  GROUP BY 1,2,3 "),
      filter);
  // Opened once without parameters and re-filtered for each revenue row.
  Dataset names = run.OpenQuery(RevenueHeadingNamesSql());
  run.setPartialTotal(revenues.rowCount());
  file.setRecordCount(revenues.rowCount());
  if (revenues.isEmpty()) {
    file.WriteNoDataRecord();
    return;
  }

  const RecordFormatter record10(kRec10, revenues);
  const RecordFormatter record11(kRec11, sources);
  for (; !revenues.eof(); run.NextRecord(revenues)) {
    // Deductions are stored negative and reported positive.
    const QString rubrica = revenues.text(u"Rubrica");
    // For example, a heading starting with '9' and stored as -50.00 is written as 50.00.
    const Money amount = signedAmount(revenues.field(u"VlArrecadadoMes"), rubrica.startsWith(u'9'));
    const QString heading = DigitsOnly(rubrica);
    const QString deducted = DigitsOnly(revenues.text(u"RubricaDeducao"));

    names.setKeyFilter({QStringLiteral("COD_TCE")}, {heading});
    // Only the first name row of the heading is used; when there is no row, the name stays empty.
    const QString name = names.eof() ? QString() : names.text(u"NOM_TCE").trimmed();
    // A missing name is logged, but the record is still written with an empty especificacao.
    if (name.isEmpty())
      logMissingName(run);

    // For a deduction, the identifier is the heading's first two digits ('9512345' gives '95') and
    // the nature is the deducted heading; otherwise the nature is the heading itself.
    const bool deduction = heading.startsWith(u'9');
    file.WriteLine(record10.format({{u"tipoRegistro", u"10"},
                                    {u"codReceita", heading},
                                    {u"codOrgao", v.organCode},
                                    {u"deducaoReceita", deduction ? u"1" : u"2"},
                                    {u"identificadorDeducao", deduction ? heading.left(2) : QString()},
                                    {u"naturezaReceita", deduction ? deducted : heading},
                                    {u"especificacao", name},
                                    {u"vlArrecadado", amount}}));
    // Sources are matched on both the heading and the deducted heading, so a heading collected
    // against several deducted headings splits its sources to match.
    for (sources.setKeyFilter({QStringLiteral("Rubrica"), QStringLiteral("RubricaDeducao")},
                              {heading, deducted});
         !sources.eof(); sources.next()) {
      const QString sourceRubrica = sources.text(u"Rubrica");
      // Each source amount follows the sign rule of its own heading.
      file.WriteLine(record11.format({{u"tipoRegistro", u"11"},
                                      {u"codReceita", DigitsOnly(sourceRubrica)},
                                      {u"vlArrecadadoFonte", signedAmount(sources.field(u"VlArrecadadoMes"),
                                                                          sourceRubrica.startsWith(u'9'))}}));
    }
  }
}

void AcompMens_ARC(GenerationRun &run, OutputFile &file) {
  const RunValues &v = run.values();
  // Month start date, month end date and entity, in the order of the ? in the shared conditions.
  const QList<Value> filter = {Value::date(v.monthStartDate()), Value::date(v.monthEndDate()),
                               Value::integer(v.entityCode)};
  // Only negative collections that are not deductions are reversals.
  const QString conditions = QStringLiteral("WHERE RE.dtlan BETWEEN ? AND ?   AND RD.extra = 'N'           "
                                            "                                AND RE.VaRec < 0              "
                                            "                              AND RE.FichaDeduz is null       "
                                            "                            AND RD.EMPRESA = ?  ");
  // eDeducaoDeReceita is always '2' and IdentificadorDeducao is empty; rows are summed per heading
  // and name, so each sum is negative.
  Dataset reversals = run.OpenQuery(
      QStringLiteral(
          "SELECT '2'       AS eDeducaoDeReceita,                              ''        AS "
          "IdentificadorDeducao,                           RD.cod_tce  AS naturezaReceitaEstornada,  "
          "                     RT.nomre    AS especificacaoEstornada,                         "
          "SUM(RE.varec) AS vlEstornado                              FROM Receit RE                 "
          "                               INNER JOIN RecDis RD on RD.ficha = RE.ficha               "
          "     INNER JOIN RecTab RT on RT.codre = RD.codre                    ") +
          conditions + QStringLiteral("GROUP BY 1,2,3,4 "),
      filter);
  // Grouped per heading and source only, under the same conditions as the reversals.
  Dataset sources = run.OpenQuery(
      QStringLiteral(
          "SELECT RD.cod_tce                  AS Rubrica,                          RD.fongrupo || "
          "RD.fonCodigo AS codFonteEstornada,                SUM(RE.varec)               AS "
          "vlEstornadoFonte             FROM Receit RE                                              "
          "    INNER JOIN RecDis RD on RD.ficha = RE.ficha                      ") +
          conditions + QStringLiteral("GROUP BY 1,2 "),
      filter);
  run.setPartialTotal(reversals.rowCount());
  file.setRecordCount(reversals.rowCount());
  if (reversals.isEmpty()) {
    file.WriteNoDataRecord();
    return;
  }

  const RecordFormatter record20(kArc20, reversals);
  const RecordFormatter record21(kArc21, sources);
  for (; !reversals.eof(); run.NextRecord(reversals)) {
    // eDeducaoDeReceita is '2' on every row, so the sum is always negated: -80.00 becomes 80.00.
    const Money amount =
        signedAmount(reversals.field(u"vlEstornado"), reversals.text(u"eDeducaoDeReceita") == u"2");
    const QString nature = DigitsOnly(reversals.text(u"naturezaReceitaEstornada"));
    const QString reversedName = reversals.text(u"especificacaoEstornada").trimmed();
    if (reversedName.isEmpty())
      logMissingName(run);
    // codCorrecao repeats the reversed heading's digits.
    file.WriteLine(record20.format({{u"tipoRegistro", u"20"},
                                    {u"codOrgao", v.organCode},
                                    {u"codCorrecao", nature},
                                    {u"naturezaReceitaEstornada", nature},
                                    {u"especificacaoEstornada", reversedName},
                                    {u"vlEstornado", amount}}));
    // Sources are matched on the heading's digits against their Rubrica; each amount is negated
    // unless its heading starts with '9'.
    for (sources.setKeyFilter({QStringLiteral("Rubrica")}, {nature}); !sources.eof(); sources.next()) {
      const QString rubrica = sources.text(u"Rubrica");
      file.WriteLine(record21.format({{u"tipoRegistro", u"21"},
                                      {u"codCorrecao", DigitsOnly(rubrica)},
                                      {u"vlEstornadoFonte", signedAmount(sources.field(u"vlEstornadoFonte"),
                                                                         !rubrica.startsWith(u'9'))}}));
    }
  }
}

} // namespace girn
