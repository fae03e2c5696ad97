// Hostile texts in the accounting database: quotes, separators, SQL comment
// markers, line breaks, texts as long as their columns, characters the
// files' code page cannot hold, and NULLs, put into every prose column the
// suite keeps. Every remittance type is generated from the demonstration
// database so changed; every record must keep its layout's field count, and
// every statement its meaning (the same records as from the clean data).
//
// Which columns: every CHAR or VARCHAR column of a table (not a view, not
// computed) that is in no index or key (primary, foreign, unique or plain:
// those are what joins and lookups use) and that holds prose in the
// demonstration data (a value with a blank: codes, numbers of documents and
// accounts have none), except the few prose columns the generators compare
// with fixed texts (kComparedWithFixedTexts): those act as codes, and a
// changed value rightly changes what is selected.
//
// Equal texts stay equal and different ones different: each distinct
// original text becomes the payload followed by its own number, the same
// across every column, so grouping, DISTINCT and joins between two prose
// columns see the same rows as before. The NULL payload cannot keep that
// (every NULL is alike to GROUP BY and unlike to a join), so for it only the
// record counts of the files that rightly leave such rows out
// (kLeftOutWhenNull) are not compared.

#include "data/Win1252.h"
#include "db/Firebird.h"
#include "engine/Clock.h"
#include "shell/CommandLine.h"
#include "support/DemoInstallation.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QSet>

#include <gtest/gtest.h>

#include <functional>
#include <iostream>

using namespace girn;
using namespace girn::test;

namespace {

// Files that rightly lose records when a prose column is NULL, and why.
const QSet<QString> kLeftOutWhenNull = {
    // "WHERE Disc1 IS NOT NULL": a product without description is no item.
    QStringLiteral("ACOMP_MENS/ITEM.CSV"),
};

// Prose columns that the generators compare with fixed texts, and why.
const QSet<QString> kComparedWithFixedTexts = {
    // "R.TIPO_RELAT = 'GESTOR'", 'TESOUREIRO', ...: the kind of responsible person.
    QStringLiteral("RESPONSAVEIS.TIPO_RELAT"),
    // "rp.CHEQN <> 'DESCONTO'": a payment by discount.
    QStringLiteral("ORDCAI.CHEQN"),
    QStringLiteral("RATEIO_PAGAMENTO.CHEQN"),
    // "d.FUNDLEGAL in ('DISPENSA', ...)": the legal ground of a commitment.
    QStringLiteral("DESPES.FUNDLEGAL"),
    // "CadLic.LICIT LIKE 'PREGÃO%'", "IN ('INEXIGIBILIDADE', 'DISPENSA', ...)":
    // the procurement's modality, for commitments too.
    QStringLiteral("CADLIC.LICIT"),
    QStringLiteral("DESPES.LICIT"),
    // "CadLic.discr7 LIKE '%Menor Preco%'": the judging criterion.
    QStringLiteral("CADLIC.DISCR7"),
    // "con.Modali = 'DISPENSA'": the contract's modality.
    QStringLiteral("CONTRATOS.MODALI"),
    // "CASE Membros.CargoTP WHEN 'Servidor Efetivo' ...": the member's tie.
    QStringLiteral("MEMBROS.CARGOTP"),
    // "(16) INDICADOR DE ...": the leading number is the account's detail
    // type, read by the trial balance and matched with LIKE.
    QStringLiteral("CONPLA_TCE.ESPECIFIC"),
    // "DescCertidao LIKE '%(INSS)%'": which certificate it is.
    QStringLiteral("DESFORCRC.DESCCERTIDAO"),
    QStringLiteral("DESFORCRC_PADRAO.DESCR"),
};

struct Column {
  QString table;
  QString name;
  int length = 0;
  bool nullable = true;
  QString key() const { return table + u'.' + name; }
  QString quotedTable() const { return u'"' + table + u'"'; }
  QString quotedName() const { return u'"' + name + u'"'; }
};

// The prose columns of the database's tables, by the rule above.
QList<Column> ProseColumns(db::Connection &connection) {
  const Dataset rows = connection.query(QStringLiteral(
      "SELECT TRIM(rf.RDB$RELATION_NAME) AS TBL, TRIM(rf.RDB$FIELD_NAME) AS COL, "
      "COALESCE(f.RDB$CHARACTER_LENGTH, f.RDB$FIELD_LENGTH) AS LEN, COALESCE(rf.RDB$NULL_FLAG, 0) AS NOTNULL "
      "FROM RDB$RELATION_FIELDS rf "
      "JOIN RDB$RELATIONS r ON r.RDB$RELATION_NAME = rf.RDB$RELATION_NAME "
      "JOIN RDB$FIELDS f ON f.RDB$FIELD_NAME = rf.RDB$FIELD_SOURCE "
      "WHERE r.RDB$SYSTEM_FLAG = 0 AND r.RDB$VIEW_BLR IS NULL AND f.RDB$FIELD_TYPE IN (14, 37) "
      "AND f.RDB$COMPUTED_BLR IS NULL AND NOT EXISTS (SELECT 1 FROM RDB$INDEX_SEGMENTS s "
      "JOIN RDB$INDICES i ON i.RDB$INDEX_NAME = s.RDB$INDEX_NAME "
      "WHERE i.RDB$RELATION_NAME = rf.RDB$RELATION_NAME AND s.RDB$FIELD_NAME = rf.RDB$FIELD_NAME) "
      "ORDER BY 1, 2"));
  QList<Column> columns;
  Dataset all = rows;
  for (all.first(); !all.eof(); all.next()) {
    Column c{all.text(u"TBL"), all.text(u"COL"), static_cast<int>(all.field(u"LEN").asInteger()),
             all.field(u"NOTNULL").asInteger() == 0};
    if (kComparedWithFixedTexts.contains(c.key()))
      continue;
    // Names come from the system tables, not from outside.
    const Dataset prose =
        connection.query(QStringLiteral("SELECT COUNT(*) AS N FROM %1 WHERE %2 CONTAINING ' '")
                             .arg(c.quotedTable(), c.quotedName()));
    if (prose.field(u"N").asInteger() > 0)
      columns.append(c);
  }
  return columns;
}

QString withoutTrailingBlanks(QString text) {
  while (text.endsWith(u' '))
    text.chop(1);
  return text;
}

struct Payload {
  const char *name;
  // The text for a column of `length` characters, before its number; not
  // used for NULL.
  std::function<QString(int length)> text;
  bool null = false;
};

QString repeatedTo(const QString &piece, int length) {
  QString text;
  while (text.size() < length)
    text += piece;
  return text.left(length);
}

// Bytes another program may have stored in the WIN1252 database: the UTF-8
// form of characters the code page lacks (the connection passes bytes as
// they are).
QString rawUtf8(const char *text) {
  return FromWin1252(QByteArray(text));
}

const Payload kPayloads[] = {
    {"quotes", [](int) { return QStringLiteral("D'Ávila \"Zé\" ''"); }},
    {"semicolons", [](int) { return QStringLiteral(";A;;B; ;"); }},
    {"SQL comment markers",
     [](int) { return QStringLiteral("X' -- /* ' OR '1'='1 */ ; DROP TABLE DESPES; --"); }},
    {"lone CR", [](int) { return QStringLiteral("LINHA1\rLINHA2"); }},
    {"lone LF", [](int) { return QStringLiteral("LINHA1\nLINHA2"); }},
    {"CR CR LF LF", [](int) { return QStringLiteral("A\r\r\n\nB\r\n"); }},
    {"as long as the column", [](int length) { return repeatedTo(QStringLiteral("AÇÃO;\r\n X "), length); }},
    {"outside Windows-1252", [](int) { return QStringLiteral("→ 中 😀 € ç"); }},
    {"outside Windows-1252, stored as UTF-8 bytes",
     [](int) {
       return rawUtf8("\xE2\x86\x92 \xE4\xB8\xAD \xF0\x9F\x98\x80 \xC3\x81\xC3\x8D \x81\x8D\x8F\x90\x9D");
     }},
    {"control characters",
     [](int) {
       return QStringLiteral("A\tB\x0B"
                             "C\x1A"
                             "D") +
              QChar(0) + u'E';
     }},
    {"NULL", nullptr, true},
};

// Puts the payload into every prose column: each distinct original text
// becomes the payload and that text's number, cut to the column.
void PutPayload(const QString &databasePath, const Payload &payload) {
  db::Connection connection;
  db::ConnectionSettings settings;
  settings.database = databasePath;
  settings.user = QStringLiteral("SYSDBA");
  connection.open(settings);
  const QList<Column> columns = ProseColumns(connection);
  ASSERT_GE(columns.size(), 50);
  QHash<QString, int> numbers; // original text -> its number, across columns
  db::Transaction transaction = connection.begin();
  for (const Column &c : columns) {
    if (payload.null) {
      if (c.nullable)
        transaction.execute(QStringLiteral("UPDATE %1 SET %2 = NULL").arg(c.quotedTable(), c.quotedName()));
      continue;
    }
    Dataset originals =
        transaction.query(QStringLiteral("SELECT DISTINCT %2 AS V FROM %1 WHERE %2 IS NOT NULL")
                              .arg(c.quotedTable(), c.quotedName()));
    db::PreparedStatement update = transaction.prepare(
        QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(c.quotedTable(), c.quotedName()));
    for (originals.first(); !originals.eof(); originals.next()) {
      const QString original = originals.text(u"V");
      const QString key = withoutTrailingBlanks(original);
      if (!numbers.contains(key))
        numbers.insert(key, static_cast<int>(numbers.size()) + 1);
      const QString suffix = QStringLiteral("#%1").arg(numbers.value(key));
      const QString text =
          payload.text(c.length).left(qMax(0, c.length - static_cast<int>(suffix.size()))) + suffix;
      update.execute({Value::text(text.left(c.length)), Value::text(original)});
    }
  }
  transaction.commit();
  connection.close();
}

const QStringList kTypes = {QStringLiteral("IP"), QStringLiteral("AIP"), QStringLiteral("AM"),
                            QStringLiteral("BALANCETE"), QStringLiteral("DCASP")};

struct Remittances {
  QMap<QString, int> codes;        // type -> exit code
  QMap<QString, QString> outputs;  // type -> standard output (files, log)
  QMap<QString, QString> errors;   // type -> standard error
  QMap<QString, QByteArray> files; // "ACOMP_MENS/EMP.CSV" -> bytes
};

// Every type generated headless, the plain files kept.
Remittances GenerateAll(const DemoInstallation &inst) {
  Remittances r;
  const FixedClock clock(QDateTime(QDate(2016, 4, 5), QTime(9, 0)));
  for (const QString &type : kTypes) {
    QString out, err;
    QTextStream o(&out), e(&err);
    r.codes[type] =
        RunCommandLine(inst.generateArgs(type) << QStringLiteral("--manter-csv"), inst.folder(), clock, o, e);
    o.flush();
    e.flush();
    r.outputs[type] = out;
    r.errors[type] = err;
  }
  QDirIterator it(inst.outputFolder(), {QStringLiteral("*.CSV")}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    r.files.insert(QDir(inst.outputFolder()).relativeFilePath(path), f.readAll());
  }
  return r;
}

QList<QByteArray> recordLines(const QByteArray &file) {
  QList<QByteArray> lines = file.split('\n');
  if (!lines.isEmpty() && lines.last().isEmpty())
    lines.removeLast();
  for (QByteArray &line : lines)
    if (line.endsWith('\r'))
      line.chop(1);
  return lines;
}

// Record type (first field) -> the field counts its lines have.
QHash<QByteArray, QSet<qsizetype>> fieldCounts(const QByteArray &file) {
  QHash<QByteArray, QSet<qsizetype>> counts;
  for (const QByteArray &line : recordLines(file))
    counts[line.left(line.indexOf(';'))].insert(line.count(';'));
  return counts;
}

class HostileValues : public ::testing::Test {
protected:
  static void SetUpTestSuite() { s_clean = new Remittances(GenerateAll(DemoInstallation())); }
  static void TearDownTestSuite() {
    delete s_clean;
    s_clean = nullptr;
  }
  static Remittances *s_clean;
};

Remittances *HostileValues::s_clean = nullptr;

} // namespace

TEST_F(HostileValues, EveryRecordKeepsItsFieldsAndEveryStatementItsMeaning) {
  const Remittances &clean = *s_clean;
  for (const QString &type : kTypes)
    ASSERT_LE(clean.codes.value(type), kExitDataErrors)
        << type.toStdString() << clean.errors.value(type).toStdString();
  ASSERT_GE(clean.files.size(), 60);

  for (const Payload &payload : kPayloads) {
    SCOPED_TRACE(payload.name);
    DemoInstallation inst;
    PutPayload(inst.databasePath(), payload);
    if (HasFatalFailure())
      return;
    const Remittances hostile = GenerateAll(inst);
    for (const QString &type : kTypes) {
      // Data problems are logged (1), never a stopped run or a crash.
      EXPECT_LE(hostile.codes.value(type), kExitDataErrors)
          << type.toStdString() << ": " << hostile.errors.value(type).toStdString();
      // Nor a statement the database refused and the run only logged.
      const QString refused = QStringLiteral("O BANCO DE DADOS RECUSOU");
      EXPECT_EQ(hostile.outputs.value(type).count(refused), clean.outputs.value(type).count(refused))
          << type.toStdString() << ": " << hostile.outputs.value(type).toStdString();
    }
    EXPECT_EQ(hostile.files.keys(), clean.files.keys());
    // The payload reached the files (the columns are the ones they read).
    int changed = 0;
    for (auto it = clean.files.begin(); it != clean.files.end(); ++it)
      changed += hostile.files.value(it.key()) != it.value() ? 1 : 0;
    EXPECT_GE(changed, 20);
    for (auto it = clean.files.begin(); it != clean.files.end(); ++it) {
      const QString &name = it.key();
      const QByteArray file = hostile.files.value(name);
      const QList<QByteArray> lines = recordLines(file);
      QHash<QByteArray, QSet<qsizetype>> expected = fieldCounts(it.value());
      if (!payload.null || !kLeftOutWhenNull.contains(name)) {
        EXPECT_EQ(lines.size(), recordLines(it.value()).size()) << name.toStdString();
      } else {
        // Left with no record, the file says so.
        expected[QByteArrayLiteral("99")].insert(1);
      }
      for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray &line = lines[i];
        const QByteArray recordType = line.left(line.indexOf(';'));
        EXPECT_FALSE(line.contains('\r') || line.contains('\n'))
            << name.toStdString() << " line " << i + 1 << " is broken: " << line.toStdString();
        EXPECT_TRUE(expected.value(recordType).contains(line.count(';')))
            << name.toStdString() << " line " << i + 1 << " (record " << recordType.toStdString() << ") has "
            << line.count(';') << " fields: " << line.toStdString();
      }
    }
  }
}
