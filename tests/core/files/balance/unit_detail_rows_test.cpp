// The detail rows of the unit types, grouped by the movement's CODLO and
// given their units in memory, are the rows of the statement that joins
// TABUNIDADE, in its order.
#include "files/balance/UnitDetailRows.h"
#include "support/DatasetText.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace girn;
using namespace girn::test;

namespace {

// Units: 0201 plain; 0202 held by two units of different court codes (each
// gets the movement); 0203 by two of the same code (one row, twice the
// sums); 0204 stored with a trailing blank; a unit without CODLO.
// Movements of account 111 (and one of 222, another entity's and a closing
// entry, all left out): 9999 and NULL have no unit and fall into one group;
// ties on the first seven columns; March and earlier months; opening
// entries (IE 01) next to ordinary ones.
const QString kFixture = QStringLiteral(R"(
  INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, CODTCE) VALUES ('01', '02', '01', '0201', '020100');
  INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, CODTCE) VALUES ('01', '02', '02', '0202', '020200');
  INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, CODTCE) VALUES ('01', '02', '03', '0202', '020300');
  INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, CODTCE) VALUES ('01', '02', '04', '0203', '020400');
  INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, CODTCE) VALUES ('01', '02', '05', '0203', '020400');
  INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, CODTCE) VALUES ('01', '03', '01', '0204 ', '030100');
  INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, CODLO, CODTCE) VALUES ('01', '03', '02', NULL, '030200');
  INSERT INTO CONPLA_TCE (BALCO, ESPECIFIC, TIPO) VALUES ('111', '(11)', 'A');
  INSERT INTO CONPLA_TCE (BALCO, ESPECIFIC, TIPO) VALUES ('222', '(11)', 'A');
  INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI, CODLO, CDCATEC, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, FONCODIGO, NDOC, ANO_DOC)
    VALUES (1, '111', '2016-03-02', '10', 10.5, 0, '0201', '3.3.90.39.01', '04', '122', '0001', '2001', '1', '100', '7', '2016');
  INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI, CODLO, CDCATEC, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, FONCODIGO, NDOC, ANO_DOC)
    VALUES (1, '111', '2016-03-09', '01', 1.25, 2, '0201', '3.3.90.39.01', '04', '122', '0001', '2001', '1', '100', '7', '2016');
  INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI, CODLO, CDCATEC, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, FONCODIGO, NDOC, ANO_DOC)
    VALUES (1, '111', '2016-03-10', '10', 3, 0, '0201', '3.3.90.39.01', '04', '122', '0001', '1001', '1', '100', '8', '2016');
  INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI, CODLO, CDCATEC, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, FONCODIGO, NDOC, ANO_DOC)
    VALUES (1, '111', '2016-03-11', '10', 0, 4, '0202', '3.3.90.30.00', '10', '301', '0002', '2002', '1', '102', '9', '2016');
  INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI, CODLO, CDCATEC, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, FONCODIGO, NDOC, ANO_DOC)
    VALUES (1, '111', '2016-03-12', '10', 7, 1, '0203', '3.3.90.30.00', '10', '301', '0002', '2002', '1', '102', '9', '2016');
  INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI, CODLO, CDCATEC, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, FONCODIGO, NDOC, ANO_DOC)
    VALUES (1, '111', '2016-03-13', '10', 2, 0, '0204', '3.3.90.30.00', '10', '301', '0002', '2002', '1', '102', '9', '2016');
  INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI, CODLO, CDCATEC, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, FONCODIGO, NDOC, ANO_DOC)
    VALUES (1, '111', '2016-03-14', '10', 5, 0, '9999', '3.3.90.30.00', '10', '301', '0002', '2002', '1', '102', '9', '2016');
  INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI, CODLO, CDCATEC, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, FONCODIGO, NDOC, ANO_DOC)
    VALUES (1, '111', '2016-03-15', '10', 0.75, 0, NULL, '3.3.90.30.00', '10', '301', '0002', '2002', '1', '102', '9', '2016');
  INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI, CODLO, CDCATEC, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, FONCODIGO, NDOC, ANO_DOC)
    VALUES (1, '111', '2016-01-20', '10', 8, 8, '0203', '3.3.90.39.01', '04', '122', '0001', '2001', '1', '100', '5', '2016');
  INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI, CODLO, CDCATEC, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, FONCODIGO, NDOC, ANO_DOC)
    VALUES (1, '111', '2016-02-20', '10', 1, 0, '0202', '3.3.90.39.01', '04', '122', '0001', '2001', '1', '100', '5', '2016');
  INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI, CODLO, CDCATEC, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, FONCODIGO, NDOC, ANO_DOC)
    VALUES (1, '111', '2016-02-21', '10', 1, 0, '9999', '3.3.90.39.01', '04', '122', '0001', '2001', '1', '100', '5', '2016');
  INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI, CODLO, CDCATEC, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, FONCODIGO, NDOC, ANO_DOC)
    VALUES (1, '222', '2016-03-02', '10', 99, 0, '0201', '3.3.90.39.01', '04', '122', '0001', '2001', '1', '100', '7', '2016');
  INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI, CODLO, CDCATEC, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, FONCODIGO, NDOC, ANO_DOC)
    VALUES (2, '111', '2016-03-02', '10', 99, 0, '0201', '3.3.90.39.01', '04', '122', '0001', '2001', '1', '100', '7', '2016');
  INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI, CODLO, CDCATEC, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, FONCODIGO, NDOC, ANO_DOC)
    VALUES (1, '111', '2016-03-02', '30', 99, 0, '0201', '3.3.90.39.01', '04', '122', '0001', '2001', '1', '100', '7', '2016');
)");

// The trial balance's select lists of the unit types, around the join.
const QString kType11 = QStringLiteral(
    "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CDCATEC, TABUNIDADE.CODTCE, CONDIA_TCE.CDFUNCAO, "
    "CONDIA_TCE.CDSUBFUNCAO, CONDIA_TCE.CDPROGRAMA, CONDIA_TCE.CDPROJATIV, CONDIA_TCE.CDACAO, "
    "CONDIA_TCE.FONGRUPO||CONDIA_TCE.FONCODIGO");
// Unlike type 11, this list selects CONDIA_TCE.CODLO itself rather than TABUNIDADE.CODTCE, and
// COALESCE puts '0000' for a NULL CDACAO. part writes the list both after SELECT and after GROUP
// BY, so anything added here must also be valid as a grouping expression.
const QString kType14 = QStringLiteral(
    "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CDCATEC, CONDIA_TCE.CODLO, CONDIA_TCE.CDFUNCAO, "
    "CONDIA_TCE.CDSUBFUNCAO, CONDIA_TCE.CDPROGRAMA, CONDIA_TCE.CDPROJATIV, COALESCE(CONDIA_TCE.CDACAO, "
    "'0000')");

// One case, run once through the bare transaction and once through UnitDetailRows. The name labels
// failures through SCOPED_TRACE, and params bind the ? placeholders in the order they appear in
// sql.
struct Statement {
  const char *name;
  QString sql;
  QList<Value> params;
};

// Builds one SELECT of a possible UNION. columns goes after both SELECT and GROUP BY, selectTail
// only after SELECT (aliases, extra selected columns), and groupTail only after GROUP BY. With
// earlier false, the month must equal the first parameter, the sums are real and rows are tagged
// 'ATU'. With earlier true, the month must be less than it, debit and credit are 0 and rows are
// tagged 'ANT'. The IE < '30' test compares text, so the fixture's IE '30' row never counts.
QString part(const QString &columns, const QString &selectTail, const QString &groupTail, bool withKind,
             bool earlier) {
  // Adding ie to both lists keeps opening and ordinary entries apart. With type 11, which has no
  // kind, the March 0201 rows with IE 10 (debit 10.5) and IE 01 (debit 1.25, credit 2) share every
  // grouped column and merge into one row with debit 11.75 and credit 2.
  const QString kind = withKind ? QStringLiteral(", CONDIA_TCE.ie") : QString();
  // TabUnidade.CodLo is both selected and grouped. A movement whose CODLO matches two units
  // therefore stays as two rows, while its NULL value for unmatched codes lets 9999 and NULL share
  // a group.
  return QStringLiteral("SELECT ") + columns + selectTail +
         QStringLiteral(", CONDIA_TCE.FONGRUPO, CONDIA_TCE.FONCODIGO ") +
         QStringLiteral(",TabUnidade.CodLo, ") +
         (earlier ? QStringLiteral("'ANT'") : QStringLiteral("'ATU'")) + QStringLiteral(" as TipoLcto") +
         kind +
         (earlier ? QStringLiteral(", 0 as debit, 0 as credi ")
                  : QStringLiteral(", sum(condia_tce.debit) as debit, sum(condia_tce.credi) as credi ")) +
         QStringLiteral(
             "FROM CONDIA_TCE left join tabunidade on tabunidade.codlo = condia_tce.codlo "
             "LEFT JOIN CONPLA_TCE ON CONPLA_TCE.BALCO = CONDIA_TCE.BALCO where extract(month from "
             "condia_tce.datae) ") +
         (earlier ? u'<' : u'=') +
         QStringLiteral(" ? AND CONPLA_TCE.ESPECIFIC LIKE ? AND CONPLA_TCE.BALCO = ? AND CONDIA_TCE.UG = ? "
                        "AND CONDIA_TCE.IE < '30' group by ") +
         columns + groupTail +
         QStringLiteral(", CONDIA_TCE.FONGRUPO, CONDIA_TCE.FONCODIGO ,TabUnidade.CodLo") + kind + u' ';
}

// Three cases. Two are UNIONs of the month part with the earlier-months part. The other is the
// month part alone, which has no UNION.
QList<Statement> statements() {
  // The four placeholders of one part, in order: month 3, the ESPECIFIC pattern, account 111 and
  // UG 1. A UNION of two parts needs them twice, hence month + month below.
  const QList<Value> month{Value::integer(3), Value::text(QStringLiteral("%(11)%")),
                           Value::text(QStringLiteral("111")), Value::integer(1)};
  // Sorts only on the first seven columns. The fixture ties on these on purpose, so rows that tie
  // may come back in either order.
  const QString order = QStringLiteral(" order by 1,2,3,4,5,6,7 ");
  const QString alias11 = QStringLiteral(" AS FONTERECURSO");
  // For type 14, NDOC and ANO_DOC follow the CDACAO alias in the select list, and documents adds
  // the same two columns to the GROUP BY.
  const QString alias14 = QStringLiteral(" AS CDACAO, CONDIA_TCE.NDOC, CONDIA_TCE.ANO_DOC");
  // Type 11 has no group tail and no entry kind, so its select list and its grouping differ only
  // by the FONTERECURSO alias.
  const QString t11 = part(kType11, alias11, QString(), false, false);
  const QString t11Earlier = part(kType11, alias11, QString(), false, true);
  const QString documents = QStringLiteral(", CONDIA_TCE.NDOC, CONDIA_TCE.ANO_DOC");
  const QString t14 = part(kType14, alias14, documents, true, false);
  const QString t14Earlier = part(kType14, alias14, documents, true, true);
  return {
      {"type 11, the month and the months before", t11 + QStringLiteral(" UNION ") + t11Earlier + order,
       month + month},
      {"type 11, the month alone, as in January", t11 + order, month},
      {"type 14 with its entry kinds", t14 + QStringLiteral(" UNION ") + t14Earlier + order, month + month},
  };
}

// The rows, their first `columns` columns.
QStringList rowsOf(const Dataset &rows, int columns) {
  // The predicate gets each column's index and keeps those below columns. Passing columnCount()
  // therefore keeps every column.
  return RowsAsText(rows, [columns](int c) { return c < columns; });
}

// Names are upper-cased, so the two results may differ in the case of a column name, such as debit
// versus DEBIT, but not in its spelling or position.
QStringList names(const Dataset &rows) {
  QStringList out;
  for (const Column &c : rows.columns())
    out.append(c.name.toUpper());
  return out;
}

} // namespace

// tx.query runs the statement exactly as written and gives the expected rows. UnitDetailRows must
// produce the same columns and, up to the order of ties, the same rows.
TEST(UnitDetailRows, AreTheRowsOfTheStatementThatJoinsTheUnits) {
  TestDb db(kFixture);
  db::Transaction tx = db.connection().begin();
  UnitDetailRows units;
  for (const Statement &s : statements()) {
    SCOPED_TRACE(s.name);
    // Both queries run in the same transaction over the same fixture, so any difference between
    // the results comes from UnitDetailRows.
    const Dataset joined = tx.query(s.sql, s.params);
    const Dataset mapped = units.query(tx, s.sql, s.params);
    // Requiring more than three rows keeps an empty or near-empty pair of results from passing the
    // comparisons trivially.
    ASSERT_GT(joined.totalRowCount(), 3);
    EXPECT_EQ(names(mapped), names(joined));
    // The ORDER BY decides the first seven columns' order; the engine leaves
    // the order of ties to itself.
    EXPECT_EQ(rowsOf(mapped, 7), rowsOf(joined, 7));
    // Sorting the full rows of both sides turns the comparison into one of multisets. Each row,
    // including the doubled sums for 0203 and the separate rows for 0202's two units, must appear
    // the same number of times on both sides.
    QStringList expected = rowsOf(joined, joined.columnCount());
    QStringList found = rowsOf(mapped, mapped.columnCount());
    std::sort(expected.begin(), expected.end());
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, expected);
  }
}

// A statement that does not join TABUNIDADE must give the same result as running it directly.
TEST(UnitDetailRows, StatementsWithoutTheUnitJoinRunAsWritten) {
  TestDb db(kFixture);
  db::Transaction tx = db.connection().begin();
  const QString sql =
      QStringLiteral("select BALCO, sum(DEBIT) as debit from CONDIA_TCE group by 1 order by 1");
  // With no parameters, and both selected columns compared, the result must be the per-account
  // debit sums, ordered by BALCO.
  EXPECT_EQ(rowsOf(UnitDetailRows().query(tx, sql, {}), 2), rowsOf(tx.query(sql), 2));
}
