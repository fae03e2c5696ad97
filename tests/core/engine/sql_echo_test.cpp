/*
 * Checks the SQL echo. Each bound value encodes to typed text and decodes back, and malformed
 * lines are refused with a reason. SqlEchoWriter, set as a connection's tracer, records
 * transactions, statements, outcomes and file start and end markers as tab-separated lines, and
 * publishes the file only on a successful commit. SqlEchoReplay applies the parsed lines to
 * another database and counts statements, fetched rows, refusals and divergences from the recorded
 * results.
 */
#include "data/Errors.h"
#include "engine/SqlEcho.h"
#include "support/FileSizeLimit.h"
#include "support/TestDb.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace girn;

namespace {

// The text is read as UTF-8, and the empty piece after the final newline is dropped.
QStringList readLines(const QString &path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly))
    return {};
  QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
  if (!lines.isEmpty() && lines.last().isEmpty())
    lines.removeLast();
  return lines;
}

// The line without its elapsed time, which no test can know.
QString withoutTime(const QString &line) {
  QStringList f = line.split(u'\t');
  const QString kind = f.value(0);
  // Statement lines hold the elapsed time in field 3 and file lines in field 2. Both are replaced
  // by fixed markers so the lines can be compared.
  if (kind == u"consulta" || kind == u"comando" || kind == u"prepara" || kind == u"executa")
    f[3] = QStringLiteral("µs");
  if (kind == u"arquivo")
    f[2] = QStringLiteral("ms");
  return f.join(u'\t');
}

} // namespace

// Every value type a query binds keeps its type and its exact value through
// the file, including texts that hold the format's own separators.
TEST(SqlEcho, ValuesSurviveTheFileWithTheirTypes) {
  struct Case {
    Value value;
    const char *encoded;
  };
  // -9007199254740993 is one past the range a double holds exactly, so it tests a path with no
  // double. Money keeps four decimals, a real keeps 17 significant digits, and tab, CR, LF and
  // backslash in text are escaped as \t, \r, \n and \\. Blobs are lowercase hex.
  const Case cases[] = {
      {Value(), "nulo"},
      {Value::integer(-9007199254740993LL), "int:-9007199254740993"},
      {Value::money(*Money::parse(u"-1234567,5")), "dec:-1234567.5000"},
      {Value::money(Money::fromUnits(1)), "dec:0.0001"},
      {Value::floating(0.1), "real:0.10000000000000001"},
      {Value::date(QDate(2016, 2, 29)), "data:2016-02-29"},
      {Value::time(QTime(13, 5, 7, 250)), "hora:13:05:07.250"},
      {Value::dateTime(QDateTime(QDate(2016, 3, 31), QTime(23, 59, 59))), "datahora:2016-03-31T23:59:59.000"},
      {Value::text(QString()), "texto:"},
      {Value::text(QStringLiteral("ação\t;\\n\r\nfim")), "texto:ação\\t;\\\\n\\r\\nfim"},
      {Value::blob(QByteArray("\x00\xff", 2)), "bytes:00ff"},
      {Value::boolean(true), "logico:1"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.encoded);
    const QString encoded = sqlecho::EncodeValue(c.value);
    EXPECT_EQ(encoded, QString::fromUtf8(c.encoded));
    // The encoding never holds a tab, CR or LF, which separate the line's fields and lines.
    EXPECT_FALSE(encoded.contains(u'\t') || encoded.contains(u'\n') || encoded.contains(u'\r'));
    const auto decoded = sqlecho::DecodeValue(encoded);
    ASSERT_TRUE(decoded.has_value());
    // The type must come back as well as the value, so money is not read as an integer or real.
    EXPECT_EQ(decoded->type(), c.value.type());
    EXPECT_EQ(*decoded, c.value);
  }
}

TEST(SqlEcho, MalformedLinesAreRefusedWithAReason) {
  // The cases: an unknown format version, a missing SQL field, a non-numeric transaction, a bad
  // integer, date or hex, a parameter without a type prefix, a short file line, a transaction line
  // without its number, and an unknown kind.
  const char *const bad[] = {
      "girn-eco-sql\t2",
      "consulta\t1\t\t10\t3\tok", // no SQL field
      "consulta\tx\t\t10\t3\tok\tSELECT 1",
      "consulta\t1\t\t10\t3\tok\tSELECT ?\tint:1.5",
      "consulta\t1\t\t10\t3\tok\tSELECT ?\tdata:31/03/2016",
      "consulta\t1\t\t10\t3\tok\tSELECT ?\tbytes:0g",
      "consulta\t1\t\t10\t3\tok\tSELECT ?\t12",
      "arquivo\tEMP.CSV\t10",
      "transacao",
      "desconhecido\t1",
  };
  for (const char *line : bad) {
    SCOPED_TRACE(line);
    QString problem;
    EXPECT_FALSE(sqlecho::ParseLine(QString::fromUtf8(line), &problem).has_value());
    EXPECT_FALSE(problem.isEmpty());
  }
}

// What a connection runs reaches the file in order, with its transaction,
// its values and whether the database took it; the file parses back into
// the same statements.
TEST(SqlEcho, TracesEverythingAConnectionRuns) {
  test::TestDb db(QStringLiteral("CREATE TABLE T (ID INTEGER, VALOR NUMERIC(18,2), NOME VARCHAR(10))"));
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("eco.txt"));
  {
    SqlEchoWriter echo(path);
    ASSERT_TRUE(echo.open(nullptr));
    db::Connection &c = db.connection();
    // The label given here appears on every transaction line.
    c.setTracer(&echo, QStringLiteral("contabil"));
    echo.fileStarted(QStringLiteral("EMP.CSV"));
    {
      db::Transaction t = c.begin();
      db::PreparedStatement insert = t.prepare(QStringLiteral("INSERT INTO T VALUES (?, ?, ?)"));
      insert.execute(
          {Value::integer(1), Value::money(*Money::parse(u"2,5")), Value::text(QStringLiteral("a"))});
      insert.execute({Value::integer(2), Value(), Value::text(QStringLiteral("b\tc"))});
      t.commit();
    }
    // Statements run outside an explicit transaction get one of their own, confirmed after them.
    c.query(QStringLiteral("SELECT * FROM T WHERE ID >= ?"), {Value::integer(1)});
    // The database refuses the update, so it is recorded as "recusado" and its transaction is
    // undone.
    EXPECT_THROW(c.execute(QStringLiteral("UPDATE NADA SET X = 1")), DatabaseError);
    {
      db::Transaction t = c.begin();
      EXPECT_EQ(t.execute(QStringLiteral("DELETE FROM T WHERE ID = ?"), {Value::integer(2)}), 1);
      // left without commit: rolled back
    }
    echo.fileFinished(QStringLiteral("EMP.CSV"), 3);
    echo.fileStarted(QStringLiteral("LQD.CSV"));
    // Once the tracer is removed, the next query leaves no line.
    c.setTracer(nullptr);
    c.query(QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
    // LQD.CSV was started but never finished, so commit still lists it, as interrupted with 0
    // rows.
    ASSERT_TRUE(echo.commit(nullptr));
  }
  const QStringList lines = readLines(path);
  QStringList shown;
  for (const QString &line : lines)
    shown.append(withoutTime(line));
  // Transaction and statement numbers are the process's: the first one
  // seen stands for the others.
  const quint64 t0 = sqlecho::ParseLine(lines.value(2), nullptr).value_or(sqlecho::Record()).transaction;
  ASSERT_GT(t0, 0u);
  // Transactions and statements share one sequence: the first transaction is t0, its prepared
  // statement t0+1, and the next transaction t0+2.
  const auto n = [t0](int k) { return QString::number(t0 + quint64(k)); };
  // Statement fields: kind, transaction, statement, time, rows, outcome, SQL, then values. Runs of
  // a prepared statement leave the SQL empty and point to it by statement number.
  const QStringList expected = {
      QStringLiteral("girn-eco-sql\t1"),
      QStringLiteral("inicio\tEMP.CSV"),
      QStringLiteral("transacao\t%1\tcontabil").arg(n(0)),
      QStringLiteral("prepara\t%1\t%2\tµs\t\tok\tINSERT INTO T VALUES (?, ?, ?)").arg(n(0), n(1)),
      QStringLiteral("executa\t%1\t%2\tµs\t1\tok\t\tint:1\tdec:2.5000\ttexto:a").arg(n(0), n(1)),
      QStringLiteral("executa\t%1\t%2\tµs\t1\tok\t\tint:2\tnulo\ttexto:b\\tc").arg(n(0), n(1)),
      QStringLiteral("confirma\t%1").arg(n(0)),
      QStringLiteral("transacao\t%1\tcontabil").arg(n(2)),
      QStringLiteral("consulta\t%1\t\tµs\t2\tok\tSELECT * FROM T WHERE ID >= ?\tint:1").arg(n(2)),
      QStringLiteral("confirma\t%1").arg(n(2)),
      QStringLiteral("transacao\t%1\tcontabil").arg(n(3)),
      QStringLiteral("comando\t%1\t\tµs\t\trecusado\tUPDATE NADA SET X = 1").arg(n(3)),
      QStringLiteral("desfaz\t%1").arg(n(3)),
      QStringLiteral("transacao\t%1\tcontabil").arg(n(4)),
      QStringLiteral("comando\t%1\t\tµs\t1\tok\tDELETE FROM T WHERE ID = ?\tint:2").arg(n(4)),
      QStringLiteral("desfaz\t%1").arg(n(4)),
      QStringLiteral("arquivo\tEMP.CSV\tms\t3\tgerado"),
      QStringLiteral("inicio\tLQD.CSV"),
      // The run stopped in this file: it is still listed.
      QStringLiteral("arquivo\tLQD.CSV\tms\t0\tinterrompido"),
  };
  EXPECT_EQ(shown, expected);
  for (const QString &line : lines) {
    QString problem;
    EXPECT_TRUE(sqlecho::ParseLine(line, &problem).has_value())
        << line.toStdString() << problem.toStdString();
  }
  const auto second = sqlecho::ParseLine(lines[5], nullptr);
  ASSERT_TRUE(second.has_value());
  EXPECT_EQ(second->params, (QList<Value>{Value::integer(2), Value(), Value::text(QStringLiteral("b\tc"))}));
  EXPECT_EQ(second->rows, 1);
}

// A file that cannot be created is said before the run; one that cannot be
// written whole (the disk fills up) is not published, and says why.
TEST(SqlEcho, AFileThatCannotBeWrittenWholeIsNotPublished) {
  QTemporaryDir dir;
  SqlEchoWriter nowhere(dir.filePath(QStringLiteral("nao/existe/eco.txt")));
  QString problem;
  // Open fails at once when the folders do not exist, and it gives a reason.
  EXPECT_FALSE(nowhere.open(&problem));
  EXPECT_FALSE(problem.isEmpty());

  const QString path = dir.filePath(QStringLiteral("eco.txt"));
  SqlEchoWriter echo(path);
  ASSERT_TRUE(echo.open(nullptr));
  const QString sql = QStringLiteral("SELECT * FROM EMPENHOS WHERE EMPRESA = ?");
  const QList<Value> params = {Value::integer(1)};
  // The traced statement is built by hand, with no database behind it.
  db::TracedStatement statement;
  statement.transaction = 1;
  statement.sql = &sql;
  statement.params = &params;
  problem.clear();
  {
    const test::FileSizeLimit limit(4096);
    // A thousand records go well past the 4096-byte limit, so commit reports the failure and
    // nothing appears under the file's name.
    for (int i = 0; i < 1000; ++i)
      echo.statementRun(statement);
    EXPECT_FALSE(echo.commit(&problem));
  }
  EXPECT_FALSE(problem.isEmpty());
  EXPECT_FALSE(QFile::exists(path));
}

namespace {

struct ReplayResult {
  qint64 statements, fetchedRows, refused, divergences;
  QStringList problems;
};

// Line numbers given to the replay start at 1. A line that does not parse fails the test and is
// skipped.
ReplayResult replayFile(const QString &path, db::Connection &connection) {
  SqlEchoReplay replay(connection, nullptr);
  const QStringList lines = readLines(path);
  for (int i = 0; i < lines.size(); ++i) {
    const auto record = sqlecho::ParseLine(lines[i], nullptr);
    EXPECT_TRUE(record.has_value()) << lines[i].toStdString();
    if (record)
      replay.apply(*record, i + 1);
  }
  return {replay.statements, replay.fetchedRows, replay.refusedStatements, replay.divergences,
          replay.problems};
}

QString tableOf(db::Connection &c) {
  QStringList rows;
  // Rows in ID order, each as "ID|VALOR|NOME", joined with ';', so two databases can be compared
  // as one string.
  Dataset d = c.query(QStringLiteral("SELECT ID, VALOR, NOME FROM T ORDER BY ID"));
  for (; !d.eof(); d.next())
    rows.append(d.text(u"ID") + u'|' + d.text(u"VALOR") + u'|' + d.text(u"NOME"));
  return rows.join(u';');
}

} // namespace

// The bare fetch: the echo replayed on a fresh copy does the run's database
// work again (its changes included, what it rolled back left out), and a
// database that answers otherwise than the run's is caught.
TEST(SqlEcho, AReplayOnAFreshCopyRepeatsTheRunsWork) {
  const QString fixture = QStringLiteral("CREATE TABLE T (ID INTEGER, VALOR NUMERIC(18,2), NOME VARCHAR(10));"
                                         "INSERT INTO T VALUES (1, 10, 'um')");
  test::TestDb original(fixture);
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("eco.txt"));
  {
    SqlEchoWriter echo(path);
    ASSERT_TRUE(echo.open(nullptr));
    db::Connection &c = original.connection();
    c.setTracer(&echo, QStringLiteral("contabil"));
    {
      db::Transaction t = c.begin();
      db::PreparedStatement insert = t.prepare(QStringLiteral("INSERT INTO T VALUES (?, ?, ?)"));
      insert.execute(
          {Value::integer(2), Value::money(*Money::parse(u"2,5")), Value::text(QStringLiteral("do\tis"))});
      insert.execute({Value::integer(3), Value(), Value::text(QStringLiteral("três"))});
      t.commit();
    }
    c.execute(QStringLiteral("UPDATE T SET VALOR = VALOR + ? WHERE ID = ?"),
              {Value::money(*Money::parse(u"0,01")), Value::integer(1)});
    {
      db::Transaction t = c.begin();
      t.execute(QStringLiteral("DELETE FROM T WHERE ID = 2"));
      // The delete is rolled back, so the replay must not leave row 2 deleted.
      t.rollback();
    }
    EXPECT_THROW(c.execute(QStringLiteral("UPDATE NADA SET X = 1")), DatabaseError);
    c.query(QStringLiteral("SELECT * FROM T WHERE ID > ?"), {Value::integer(0)});
    c.setTracer(nullptr);
    ASSERT_TRUE(echo.commit(nullptr));
  }

  test::TestDb copy(fixture);
  const ReplayResult r = replayFile(path, copy.connection());
  EXPECT_EQ(r.divergences, 0) << r.problems.join(u'\n').toStdString();
  // The seven are the prepare, its two runs, the update, the rolled-back delete, the refused
  // update and the select.
  EXPECT_EQ(r.statements, 7); // prepare, 2 runs, update, delete, refused update, select
  EXPECT_EQ(r.fetchedRows, 3);
  EXPECT_EQ(r.refused, 1);
  EXPECT_EQ(tableOf(copy.connection()), tableOf(original.connection()));
  // VALOR 10 plus 0,01 gives 10,01, and row 3's null value reads as empty.
  EXPECT_EQ(tableOf(copy.connection()), QStringLiteral("1|10,01|um;2|2,5|do\tis;3||três"));

  // Not the database the run started from: the rows differ, and so does the
  // work; the replay says where.
  test::TestDb other(fixture + QStringLiteral(";INSERT INTO T VALUES (4, 4, 'quatro')"));
  const ReplayResult o = replayFile(path, other.connection());
  // The extra row makes the select fetch 4 rows where the recorded run fetched 3, which is one
  // divergence.
  EXPECT_EQ(o.divergences, 1);
  EXPECT_TRUE(o.problems.value(0).contains(QStringLiteral("4 linhas, onde a geração teve 3")))
      << o.problems.join(u'\n').toStdString();
}
