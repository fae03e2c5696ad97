/*
 * Splits script text into separate statements and runs them one at a time against a Connection.
 * SplitSqlScript reads the text one character at a time. It copies comments and quoted literals
 * whole, so a terminator inside them never ends a statement. A lambda closes each statement and
 * handles SET TERM and COMMIT. RunSqlScript executes the statements in order and adds the origin
 * to any failure. RunSqlFolder feeds it each "*.sql" file. GrantAllToPublic grants rights on the
 * database's non-system objects.
 */
#include "db/SqlScript.h"

#include "data/Errors.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace girn::db {

QStringList SplitSqlScript(const QString &script) {
  QStringList statements;
  // Starts as ";" and changes only through a SET TERM statement. That statement must itself end
  // with the old terminator: "SET TERM ^ ;" yields "SET TERM ^", and from then on "^" ends
  // statements.
  QString terminator = QStringLiteral(";");
  QString current;
  const qsizetype n = script.size();
  qsizetype i = 0;

  // The statement is trimmed and cleared before it is checked, so ";;" or a terminator followed
  // only by blanks yields nothing.
  auto finish = [&]() {
    const QString statement = current.trimmed();
    current.clear();
    if (statement.isEmpty())
      return;
    // Both patterns must match the whole trimmed statement. The static objects are compiled once
    // and shared by every call.
    static const QRegularExpression setTerm(QStringLiteral(R"(^SET\s+TERM\s+(\S+)\s*$)"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression commit(QStringLiteral(R"(^COMMIT(\s+WORK)?$)"),
                                           QRegularExpression::CaseInsensitiveOption);
    const auto m = setTerm.match(statement);
    if (m.hasMatch()) {
      terminator = m.captured(1);
      return;
    }
    // Only "COMMIT" and "COMMIT WORK" are dropped; something like "COMMIT RETAIN" is kept as a
    // statement.
    if (commit.match(statement).hasMatch())
      return;
    statements.append(statement);
  };

  while (i < n) {
    const QChar c = script.at(i);
    // A line comment is skipped up to its newline and is not kept. The newline is then copied as
    // an ordinary character.
    if (c == u'-' && i + 1 < n && script.at(i + 1) == u'-') {
      while (i < n && script.at(i) != u'\n')
        ++i;
      continue;
    }
    // A block comment is copied into the statement unchanged. An unclosed one runs to the end of
    // the script.
    if (c == u'/' && i + 1 < n && script.at(i + 1) == u'*') {
      const qsizetype end = script.indexOf(QStringLiteral("*/"), i + 2);
      const qsizetype stop = end < 0 ? n : end + 2;
      current += script.mid(i, stop - i);
      i = stop;
      continue;
    }
    // A doubled quote inside a literal is an escaped quote, so 'it''s' is read as one literal. An
    // unclosed literal takes the rest of the script.
    if (c == u'\'' || c == u'"') {
      qsizetype j = i + 1;
      while (j < n) {
        if (script.at(j) == c) {
          if (j + 1 < n && script.at(j + 1) == c) {
            j += 2;
            continue;
          }
          break;
        }
        ++j;
      }
      const qsizetype stop = j < n ? j + 1 : n;
      current += script.mid(i, stop - i);
      i = stop;
      continue;
    }
    // This test comes after the comment and quote checks, so a terminator can only end a statement
    // outside them. A terminator of several characters must match in full.
    if (QStringView(script).mid(i).startsWith(terminator)) {
      i += terminator.size();
      finish();
      continue;
    }
    current += c;
    ++i;
  }
  // Text after the last terminator still becomes a statement.
  finish();
  return statements;
}

void RunSqlScript(Connection &connection, const QString &script, const QString &origin) {
  for (const QString &statement : SplitSqlScript(script)) {
    try {
      connection.execute(statement);
    } catch (const DatabaseError &e) {
      // Statements before the failing one have already run. The new message adds the origin and
      // the first 300 characters of the statement, and keeps both error codes.
      throw DatabaseError(QStringLiteral("%1\n[%2] %3").arg(e.message(), origin, statement.left(300)),
                          e.sqlCode(), e.gdsCode());
    }
  }
}

void RunSqlFolder(Connection &connection, const QString &folder) {
  QDir dir(folder);
  // Only plain files matching "*.sql" are taken, sorted by name. Each file's name becomes the
  // origin in error messages.
  const QStringList files = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
  for (const QString &name : files) {
    QFile f(dir.filePath(name));
    // Files earlier in the order have already been run by the time this throws.
    if (!f.open(QIODevice::ReadOnly))
      throw FileError(QStringLiteral("Não foi possível ler %1").arg(f.fileName()));
    RunSqlScript(connection, QString::fromUtf8(f.readAll()), name);
  }
}

void GrantAllToPublic(Connection &connection) {
  // A null system flag counts as user-defined. TRIM removes the padding of the fixed-width name
  // columns, and the quotes in GRANT keep each name exactly as stored.
  const Dataset relations = connection.query(QStringLiteral(
      "SELECT TRIM(RDB$RELATION_NAME) AS NAME FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
  Dataset rows = relations;
  for (rows.first(); !rows.eof(); rows.next())
    connection.execute(QStringLiteral("GRANT ALL ON \"%1\" TO PUBLIC").arg(rows.text(u"NAME")));
  Dataset procedures = connection.query(QStringLiteral(
      "SELECT TRIM(RDB$PROCEDURE_NAME) AS NAME FROM RDB$PROCEDURES WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
  for (procedures.first(); !procedures.eof(); procedures.next())
    connection.execute(
        QStringLiteral("GRANT EXECUTE ON PROCEDURE \"%1\" TO PUBLIC").arg(procedures.text(u"NAME")));
  Dataset generators = connection.query(QStringLiteral(
      "SELECT TRIM(RDB$GENERATOR_NAME) AS NAME FROM RDB$GENERATORS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0"));
  for (generators.first(); !generators.eof(); generators.next())
    connection.execute(
        QStringLiteral("GRANT USAGE ON SEQUENCE \"%1\" TO PUBLIC").arg(generators.text(u"NAME")));
}

} // namespace girn::db
