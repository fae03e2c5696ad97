/*
 * Runs queries against a Firebird test database to check how column values, bound parameters,
 * server errors and transactions come through the db layer, and checks the SQL script splitter
 * without any database. Each test builds its own TestDb from a schema script, and errorOf turns a
 * failing query into the DatabaseError message so that an expected failure can be compared as
 * plain text.
 */
#include "data/Errors.h"
#include "db/SqlScript.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

using namespace girn;

namespace {

// Returns the message of the DatabaseError the query throws, or a marker text when the query
// succeeds; any other exception type passes through to the test.
QString errorOf(db::Connection &c, const QString &sql) {
  try {
    c.query(sql);
  } catch (const DatabaseError &e) {
    return e.message();
  }
  return QStringLiteral("(no error)");
}

} // namespace

TEST(Firebird, ValuesComeBackExactlyAsStored) {
  test::TestDb db(QStringLiteral(R"(
    CREATE TABLE T (ID INTEGER, VALOR NUMERIC(18,4), V2 NUMERIC(15,2), D DOUBLE PRECISION,
                    DT DATE, TS TIMESTAMP, NOME VARCHAR(20), COD CHAR(5), TX CHAR(3) CHARACTER SET NONE,
                    U VARCHAR(10) CHARACTER SET UTF8, MEMO BLOB SUB_TYPE 1, BIN BLOB SUB_TYPE 0);
    INSERT INTO T VALUES (1, 1234567890.1234, -0.05, 1.005, '2016-03-05', '2016-03-05 10:20:30',
                          'AÇÃO', 'AB', 'é', _WIN1252 'ação', 'memória', NULL);
    INSERT INTO T (ID) VALUES (2);
  )"));
  Dataset d = db.connection().query(QStringLiteral("SELECT * FROM T ORDER BY ID"));
  ASSERT_EQ(d.rowCount(), 2);
  // Field names are matched without regard to case: 'valor' and 'VALOR' reach the same
  // NUMERIC(18,4) column, which reads back as Money.
  EXPECT_EQ(d.field(u"valor").type(), Value::Type::Money);
  // Money counts ten-thousandths, so 1234567890.1234 is 1234567890.1234 × 10000 = 12345678901234
  // units.
  EXPECT_EQ(d.field(u"VALOR").asMoney().units(), 12345678901234LL);
  EXPECT_EQ(d.text(u"VALOR"), QStringLiteral("1234567890,1234"));
  EXPECT_EQ(d.text(u"V2"), QStringLiteral("-0,05"));
  EXPECT_EQ(d.field(u"D").asMoney().toFixed(2), QStringLiteral("1,01")); // 1.005 read as 1,005
  EXPECT_EQ(d.text(u"DT"), QStringLiteral("05/03/2016"));
  EXPECT_EQ(d.text(u"TS"), QStringLiteral("05/03/2016 10:20:30"));
  EXPECT_EQ(d.text(u"NOME"), QStringLiteral("AÇÃO"));
  EXPECT_EQ(d.text(u"COD"), QStringLiteral("AB   ")); // CHAR keeps its padding
  // A CHARACTER SET NONE column still reads back as 'é', padded with blanks to its three
  // characters.
  EXPECT_EQ(d.text(u"TX"), QStringLiteral("é  "));
  EXPECT_EQ(d.text(u"U"), QStringLiteral("ação"));
  EXPECT_EQ(d.text(u"MEMO"), QStringLiteral("memória"));
  EXPECT_TRUE(d.field(u"BIN").isNull());
  d.next();
  // The second row set only ID, so every other column is null, and text() gives an empty string
  // for a null field.
  EXPECT_TRUE(d.field(u"NOME").isNull());
  EXPECT_EQ(d.text(u"NOME"), QString());
  EXPECT_TRUE(d.field(u"VALOR").isNull());
}

TEST(Firebird, BoundParametersCarryEveryType) {
  test::TestDb db(QStringLiteral(
      "CREATE TABLE P (ID INTEGER, VALOR NUMERIC(18,2), DT DATE, NOME VARCHAR(30), ARQ BLOB SUB_TYPE 0)"));
  auto &c = db.connection();
  // Markup plus a non-ASCII byte show that a binary blob goes in and comes back byte for byte, not
  // as text.
  const QByteArray blob("<DATAPACKET Version=\"2.0\">\xe7</DATAPACKET>");
  c.execute(QStringLiteral("INSERT INTO P VALUES (?, ?, ?, ?, ?)"),
            {Value::integer(7), Value::money(*Money::parse(u"12,345")), Value::date(QDate(2016, 2, 29)),
             Value::text(QStringLiteral("O'Brien; ação")), Value::blob(blob)});
  // A text value for the INTEGER column is converted by the server, and the default Value binds
  // NULL, as the last check of the test shows.
  c.execute(QStringLiteral("INSERT INTO P (ID, NOME) VALUES (?, ?)"),
            {Value::text(QStringLiteral("8")), Value()});
  // The quote and semicolon in the bound value match literally, so the value is not spliced into
  // the SQL text.
  Dataset d = c.query(QStringLiteral("SELECT * FROM P WHERE NOME = ? OR ID = ? ORDER BY ID"),
                      {Value::text(QStringLiteral("O'Brien; ação")), Value::integer(8)});
  ASSERT_EQ(d.rowCount(), 2);
  EXPECT_EQ(d.text(u"VALOR"), QStringLiteral("12,35")); // NUMERIC(18,2) rounds on store
  EXPECT_EQ(d.field(u"DT").asDate(), QDate(2016, 2, 29));
  EXPECT_EQ(d.field(u"ARQ").asBytes(), blob);
  d.next();
  EXPECT_TRUE(d.field(u"NOME").isNull());
}

TEST(Firebird, ServerErrorsKeepTheirLines) {
  test::TestDb db;
  auto &c = db.connection();
  const QString table = errorOf(c, QStringLiteral("SELECT * FROM NAOEXISTE"));
  EXPECT_TRUE(table.startsWith(QStringLiteral("Table unknown\nNAOEXISTE\nAt line 1, column 15")))
      << table.toStdString();
  // 'Table unknown' is 13 characters and its line break sits at index 13, so from index 14 up to
  // the next break lies only the table name.
  EXPECT_EQ(table.mid(14, table.indexOf(u'\n', 14) - 14), QStringLiteral("NAOEXISTE"));
  const QString column = errorOf(c, QStringLiteral("SELECT XYZ FROM CADCLI"));
  EXPECT_TRUE(column.startsWith(QStringLiteral("Column unknown\nXYZ\n"))) << column.toStdString();
}

TEST(Firebird, TransactionRollsBackUnlessCommitted) {
  test::TestDb db;
  auto &c = db.connection();
  {
    // The transaction leaves scope without commit, so the insert is rolled back and the count that
    // follows is zero.
    db::Transaction t = c.begin();
    t.execute(QStringLiteral("INSERT INTO CADCLI (MEXER) VALUES ('2016')"));
  }
  EXPECT_EQ(c.query(QStringLiteral("SELECT * FROM CADCLI")).rowCount(), 0);
  db::Transaction t = c.begin();
  t.execute(QStringLiteral("INSERT INTO CADCLI (MEXER) VALUES ('2016')"));
  t.commit();
  EXPECT_EQ(c.query(QStringLiteral("SELECT * FROM CADCLI")).rowCount(), 1);
}

TEST(Firebird, ScriptSplitterHonoursTermCommentsAndQuotes) {
  // The semicolons in the line comment, the quoted string and the block comment don't split;
  // COMMIT and both SET TERM lines are not returned, and ^ ends the procedure body, leaving four
  // statements without their terminators.
  const QStringList parts = db::SplitSqlScript(QStringLiteral(
      "-- comment; here\nCREATE TABLE A (X VARCHAR(5));\nINSERT INTO A VALUES (';''x');\nCOMMIT;\n"
      "SET TERM ^ ;\nCREATE PROCEDURE P AS BEGIN EXIT; END^\nSET TERM ; ^\n/* a; b */ SELECT 1 FROM "
      "RDB$DATABASE;"));
  ASSERT_EQ(parts.size(), 4);
  EXPECT_EQ(parts[1], QStringLiteral("INSERT INTO A VALUES (';''x')"));
  EXPECT_EQ(parts[2], QStringLiteral("CREATE PROCEDURE P AS BEGIN EXIT; END"));
  EXPECT_EQ(parts[3], QStringLiteral("/* a; b */ SELECT 1 FROM RDB$DATABASE"));
}
