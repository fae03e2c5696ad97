/*
 * Tests RegisterTable, an in-memory copy of a query's rows that records edits, appended rows and
 * removals until WriteBack stores them. Each test loads rows, edits them by row index and column
 * name, then checks both the table's own state and what a separate query reads back from the
 * database. The tests cover several cases: one write holding updates, inserts and deletes; a
 * refused write that rolls back and keeps the edits for a retry; required columns; tables without
 * a key or with a null key value; reverting; sorting; and turning typed text into column values.
 */
#include "data/Errors.h"
#include "registers/RegisterTable.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

using namespace girn;

namespace {

// Shared setup: a scripted test database and a RegisterTable over TIPO_EXTRA keyed by CODIGO,
// loaded when the fixture is built.
struct Fixture {
  // Two TIPO_EXTRA rows, two identical CADPRO_FICHA_PREVISTA rows for the keyless test, and one
  // CADCLI row whose CGC is left null for the null-key test.
  test::TestDb db{QStringLiteral(R"(
    INSERT INTO TIPO_EXTRA (CODIGO, CODTIPO, CODSUBTIPO, CODDESDSUBTIPO, DESCR_SUBTIPO) VALUES (1, 1, 1, 1, 'INSS');
    INSERT INTO TIPO_EXTRA (CODIGO, CODTIPO, CODSUBTIPO, CODDESDSUBTIPO, DESCR_SUBTIPO) VALUES (2, 2, 1, 0, 'DEBITOS');
    INSERT INTO CADPRO_FICHA_PREVISTA (NUMLIC, FICHA, DESDOBRO, VALOR) VALUES (7, 10, '01', 100.5);
    INSERT INTO CADPRO_FICHA_PREVISTA (NUMLIC, FICHA, DESDOBRO, VALOR) VALUES (7, 10, '01', 100.5);
    INSERT INTO CADCLI (MEXER, HABITANTES) VALUES ('2016', 100);
  )")};
  RegisterTable codes{QStringLiteral("TIPO_EXTRA"), {QStringLiteral("CODIGO")}};
  Fixture() { load(); }
  // ORDER BY CODIGO fixes the row indices the tests use: row 0 is CODIGO 1 (INSS) and row 1 is
  // CODIGO 2 (DEBITOS).
  void load() { codes.load(db.connection(), QStringLiteral("SELECT * FROM TIPO_EXTRA ORDER BY CODIGO")); }
  // Reads straight from the database, so the checks see what was stored and not the table's
  // in-memory rows.
  Dataset stored(const QString &sql) { return db.connection().query(sql); }
};

} // namespace

TEST(RegisterTable, WritesInsertsChangesAndDeletionsByKeyInOneTransaction) {
  Fixture f;
  // The quote and statement text must come back verbatim after the write, as the check below
  // expects.
  f.codes.setValue(0, u"DESCR_SUBTIPO", Value::text(QStringLiteral("INSS'; DROP TABLE TIPO_EXTRA;")));
  // Marks CODIGO 2 for deletion.
  f.codes.removeRow(1);
  const int added = f.codes.appendRow();
  f.codes.setValue(added, u"CODIGO", Value::integer(3));
  f.codes.setValue(added, u"CODTIPO", Value::integer(4));
  f.codes.setValue(added, u"CODSUBTIPO", Value::integer(2));
  EXPECT_TRUE(f.codes.hasChanges());

  // nullopt means the write succeeded; otherwise the optional holds the error text.
  EXPECT_EQ(WriteBack(f.db.connection(), {&f.codes}), std::nullopt);
  EXPECT_FALSE(f.codes.hasChanges());
  Dataset rows =
      f.stored(QStringLiteral("SELECT CODIGO, CODTIPO, DESCR_SUBTIPO FROM TIPO_EXTRA ORDER BY CODIGO"));
  // Two rows remain: CODIGO 1 with the new description and the added CODIGO 3. CODIGO 2 is gone.
  ASSERT_EQ(rows.rowCount(), 2);
  EXPECT_EQ(rows.text(u"DESCR_SUBTIPO"), QStringLiteral("INSS'; DROP TABLE TIPO_EXTRA;"));
  rows.next();
  EXPECT_EQ(rows.text(u"CODIGO"), QStringLiteral("3"));
  EXPECT_EQ(rows.text(u"CODTIPO"), QStringLiteral("4"));
}

TEST(RegisterTable, ARefusedWriteStoresNothingAndKeepsTheEditsForASecondTry) {
  Fixture f;
  f.codes.setValue(0, u"DESCR_SUBTIPO", Value::text(QStringLiteral("CHANGED")));
  // A code that is already taken: the insert is refused after the update ran.
  const int added = f.codes.appendRow();
  // CODIGO 2 is already stored, so this insert breaks the primary key.
  f.codes.setValue(added, u"CODIGO", Value::integer(2));
  f.codes.setValue(added, u"CODTIPO", Value::integer(5));
  f.codes.setValue(added, u"CODSUBTIPO", Value::integer(1));

  const auto error = WriteBack(f.db.connection(), {&f.codes});
  ASSERT_TRUE(error.has_value());
  // The database's message names the broken constraint, and it is streamed in full if the check
  // fails.
  EXPECT_TRUE(error->contains(QStringLiteral("PK_TIPO_EXTRA"))) << error->toStdString();
  // The update that ran before the refused insert was rolled back, so the stored text is still
  // INSS.
  EXPECT_EQ(f.stored(QStringLiteral("SELECT DESCR_SUBTIPO FROM TIPO_EXTRA WHERE CODIGO = 1"))
                .text(u"DESCR_SUBTIPO"),
            QStringLiteral("INSS"));
  // The failed write leaves every edit pending in memory.
  EXPECT_TRUE(f.codes.hasChanges());
  EXPECT_EQ(f.codes.text(0, u"DESCR_SUBTIPO"), QStringLiteral("CHANGED"));

  // A free code lets the second attempt carry the same update and insert.
  f.codes.setValue(added, u"CODIGO", Value::integer(9));
  EXPECT_EQ(WriteBack(f.db.connection(), {&f.codes}), std::nullopt);
  // Three rows: codes 1, 2 and 9.
  EXPECT_EQ(f.stored(QStringLiteral("SELECT COUNT(*) AS N FROM TIPO_EXTRA")).text(u"N"), QStringLiteral("3"));
  EXPECT_EQ(f.stored(QStringLiteral("SELECT DESCR_SUBTIPO FROM TIPO_EXTRA WHERE CODIGO = 1"))
                .text(u"DESCR_SUBTIPO"),
            QStringLiteral("CHANGED"));
}

TEST(RegisterTable, RequiredColumnsAreCheckedBeforeWriting) {
  Fixture f;
  f.codes.setRequiredColumns({QStringLiteral("CODTIPO")});
  const int added = f.codes.appendRow();
  f.codes.setValue(added, u"CODIGO", Value::integer(5));
  // The message names the required column that has no value.
  EXPECT_EQ(f.codes.missingRequired(added), QStringLiteral("Field 'CODTIPO' must have a value"));
  // WriteBack refuses with the same message before anything is written.
  EXPECT_EQ(WriteBack(f.db.connection(), {&f.codes}), QStringLiteral("Field 'CODTIPO' must have a value"));
  // The appended row stays for a correction: 2 loaded rows plus 1 added row.
  EXPECT_EQ(f.codes.rowCount(), 3);
}

TEST(RegisterTable, ATableWithoutKeyChangesOneOfTwoEqualRows) {
  Fixture f;
  // No key columns, so rows can only be told apart by their values.
  RegisterTable forecasts(QStringLiteral("CADPRO_FICHA_PREVISTA"), {});
  forecasts.load(f.db.connection(), QStringLiteral("SELECT * FROM CADPRO_FICHA_PREVISTA"));
  ASSERT_EQ(forecasts.rowCount(), 2);
  forecasts.setValue(0, u"VALOR", Value::floating(250.25));
  // Both rows hold equal values, yet the check expects one update and one delete, leaving a single
  // row of 250.25.
  forecasts.removeRow(1);
  EXPECT_EQ(WriteBack(f.db.connection(), {&forecasts}), std::nullopt);
  const Dataset rows = f.stored(QStringLiteral("SELECT VALOR FROM CADPRO_FICHA_PREVISTA"));
  ASSERT_EQ(rows.rowCount(), 1);
  EXPECT_EQ(rows.field(u"VALOR").asFloat(), 250.25);
}

TEST(RegisterTable, ARowWithANullKeyIsFoundByIsNull) {
  Fixture f;
  // CGC is null in the fixture row, so the update has to find the row with IS NULL, because =
  // would match nothing.
  RegisterTable cliente(QStringLiteral("CADCLI"), {QStringLiteral("CGC")});
  cliente.load(f.db.connection(), QStringLiteral("select * from cadcli"));
  cliente.setValue(0, u"HABITANTES", Value::integer(0));
  EXPECT_EQ(WriteBack(f.db.connection(), {&cliente}), std::nullopt);
  EXPECT_EQ(f.stored(QStringLiteral("SELECT HABITANTES FROM CADCLI")).text(u"HABITANTES"),
            QStringLiteral("0"));
}

TEST(RegisterTable, RevertingBringsBackTheLoadedRows) {
  Fixture f;
  f.codes.setValue(0, u"CODTIPO", Value::integer(3));
  f.codes.removeRow(1);
  f.codes.appendRow();
  // Undoes the edit, the removal and the appended row together.
  f.codes.revertAll();
  EXPECT_FALSE(f.codes.hasChanges());
  ASSERT_EQ(f.codes.rowCount(), 2);
  EXPECT_EQ(f.codes.text(0, u"CODTIPO"), QStringLiteral("1"));
  // The removed row is back at its old index.
  EXPECT_EQ(f.codes.text(1, u"CODIGO"), QStringLiteral("2"));
}

TEST(RegisterTable, SortsByAColumnBothWays) {
  Fixture f;
  const int c = f.codes.indexOf(u"DESCR_SUBTIPO");
  // false sorts descending, so INSS comes before DEBITOS.
  f.codes.sort(c, false);
  EXPECT_EQ(f.codes.text(0, u"DESCR_SUBTIPO"), QStringLiteral("INSS"));
  f.codes.sort(c, true);
  EXPECT_EQ(f.codes.text(0, u"DESCR_SUBTIPO"), QStringLiteral("DEBITOS"));
  // find returns the row index after sorting. CODIGO 1 (INSS) now sits at row 1.
  EXPECT_EQ(f.codes.find(u"CODIGO", Value::integer(1)), 1);
}

TEST(RegisterTable, TypedTextBecomesAValueOfTheColumnsType) {
  // In expected, nullopt means the text is refused and Value() means it is accepted as null.
  struct Case {
    Value::Type type;
    QString text;
    std::optional<Value> expected;
  };
  // " 42 " is trimmed to 42, "4a" is refused and blanks give null. 31/02 is refused. "1.234,5"
  // reads dots as grouping and the comma as the decimal mark, giving 1234.5. A date-only DateTime
  // gets midnight, and the quote in text is kept.
  const QList<Case> cases = {
      {Value::Type::Integer, QStringLiteral(" 42 "), Value::integer(42)},
      {Value::Type::Integer, QStringLiteral("4a"), std::nullopt},
      {Value::Type::Integer, QStringLiteral("  "), Value()},
      {Value::Type::Date, QStringLiteral("29/02/2016"), Value::date(QDate(2016, 2, 29))},
      {Value::Type::Date, QStringLiteral("31/02/2016"), std::nullopt},
      {Value::Type::Money, QStringLiteral("1.234,5"), Value::money(*Money::parse(u"1234.5", u'.'))},
      {Value::Type::Float, QStringLiteral("10,25"), Value::floating(10.25)},
      {Value::Type::DateTime, QStringLiteral("01/03/2016"),
       Value::dateTime(QDateTime(QDate(2016, 3, 1), QTime(0, 0)))},
      {Value::Type::Text, QStringLiteral("O'Hara"), Value::text(QStringLiteral("O'Hara"))},
  };
  for (const Case &c : cases) {
    Column column;
    column.type = c.type;
    // The input text is streamed so a failing case can be identified.
    EXPECT_EQ(RegisterTable::valueFromText(column, c.text), c.expected) << c.text.toStdString();
  }
}
