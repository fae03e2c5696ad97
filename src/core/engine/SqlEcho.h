#pragma once

#include "data/Value.h"
#include "db/Firebird.h"

#include <QElapsedTimer>
#include <QIODevice>
#include <QList>
#include <QSaveFile>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>

namespace girn {

// The SQL echo file ("gerar --eco-sql"): every statement a run gave the
// database, with its values, and how long each file of the run took. It is
// what the bare-fetch tool replays and what the bench reads, so the format
// is plain text, one record a line (UTF-8, LF), fields separated by tabs;
// backslash, tab, line feed and carriage return inside a field are written
// \\ \t \n \r.
//
//   girn-eco-sql  1
//   transacao     T  CONEXAO
//   consulta      T     µs  LINHAS  SITUACAO  SQL  VALOR...
//   comando       T     µs  LINHAS  SITUACAO  SQL  VALOR...
//   prepara       T  P  µs          SITUACAO  SQL
//   executa       T  P  µs  LINHAS  SITUACAO       VALOR...
//   confirma      T
//   desfaz        T
//   inicio        ARQUIVO
//   arquivo       ARQUIVO  MS  LINHAS  SITUACAO
//
// T numbers a transaction, P a prepared statement; CONEXAO names the
// database ("contabil", "referencia"). LINHAS is the rows fetched or
// affected (empty when the server does not say); SITUACAO is "ok" or
// "recusado" for statements, "gerado" or "interrompido" for files. A value
// is its type and its text: "nulo", "int:12", "dec:-3.5000" (exact, four
// places), "real:0.1" (double), "data:2016-03-31", "hora:13:05:00.000",
// "datahora:2016-03-31T13:05:00.000", "texto:...", "bytes:HEX", "logico:1".
namespace sqlecho {

inline constexpr char16_t kHeader[] = u"girn-eco-sql\t1";

QString EncodeField(const QString &text);
QString DecodeField(QStringView field);
QString EncodeValue(const Value &value);
// nullopt when the text is not a value of this format.
std::optional<Value> DecodeValue(QStringView text);

// One line of the file.
struct Record {
  QString kind;            // "consulta", "transacao", "arquivo", ...
  quint64 transaction = 0; // T
  quint64 prepared = 0;    // P
  qint64 elapsedUs = 0;    // µs of a statement
  qint64 rows = -1;        // LINHAS; -1 when empty
  QString status;          // SITUACAO
  QString sql;             // SQL; CONEXAO of "transacao"; ARQUIVO of files
  QList<Value> params;     // VALOR...
  qint64 fileMs = 0;       // MS of "arquivo"
  bool statementRefused() const { return status == u"recusado"; }
};

// nullopt (and `problem` set) when the line is not a record of this format.
std::optional<Record> ParseLine(QStringView line, QString *problem);

} // namespace sqlecho

// Writes the echo while the run goes: a tracer of the run's connections and
// the file boundaries the run reports. The file appears whole or not at all
// (commit), whatever happened to the run.
class SqlEchoWriter final : public db::StatementTracer {
public:
  explicit SqlEchoWriter(const QString &path);

  // False (with the system's reason) when the file cannot be created.
  bool open(QString *problem);
  // Publishes the file; a file still being written is recorded as
  // "interrompido". False (with the reason) when it could not be written.
  bool commit(QString *problem);

  void fileStarted(const QString &name);
  void fileFinished(const QString &name, int lines);

  void transactionStarted(quint64 transaction, const QString &connectionLabel) override;
  void transactionEnded(quint64 transaction, bool committed) override;
  void statementRun(const db::TracedStatement &statement) override;

private:
  void writeLine(const QString &line);
  void finishFile(int lines, const char16_t *status);

  QSaveFile m_file;
  QString m_current; // the file being written, if any
  QElapsedTimer m_fileTimer;
};

// Gives a database again the work an echo records: the same transactions,
// every query with its values and all its rows fetched, the statements that
// change data in the same order, and nothing else. Meant for a fresh copy
// of the database the run started from; what the database does not take as
// it took the run's (a refusal, another row count) is counted and described.
class SqlEchoReplay {
public:
  // Without `reference` the reference database's statements are skipped.
  SqlEchoReplay(db::Connection &accounting, db::Connection *reference);
  ~SqlEchoReplay();
  SqlEchoReplay(const SqlEchoReplay &) = delete;
  SqlEchoReplay &operator=(const SqlEchoReplay &) = delete;

  // A record of a transaction or statement; the others are ignored.
  // `lineNumber` goes into the description of a divergence.
  void apply(const sqlecho::Record &record, int lineNumber);

  qint64 statements = 0;
  qint64 fetchedRows = 0;
  qint64 refusedStatements = 0; // refused here as in the run
  qint64 skippedStatements = 0; // of the reference database, not given
  qint64 divergences = 0;
  QStringList problems; // the first divergences, described

private:
  struct Prepared {
    quint64 transaction;
    db::PreparedStatement statement;
  };
  db::Transaction *transaction(quint64 number);
  void dropPrepared(quint64 transaction);
  void diverged(const QString &what);

  db::Connection &m_accounting;
  db::Connection *m_reference;
  std::map<quint64, bool> m_skipped;
  std::map<quint64, db::Transaction> m_transactions;
  std::map<quint64, Prepared> m_prepared; // goes before the transactions
  int m_line = 0;
};

} // namespace girn
