// girn-busca: the bare fetch of a run. Reads the SQL echo a run wrote
// ("girn-gerador gerar --eco-sql ECO") and gives the database the same work
// again through the project's client layer: the same transactions, every
// query with its values and every row fetched, the statements that change
// data run in the same order, and nothing else. What it takes is the least
// the run can take, so the run's time over this one is the program's own
// share. Run it on a fresh copy of the database the run started from, as
// the run changes it.
#include "data/Errors.h"
#include "db/Firebird.h"
#include "engine/SqlEcho.h"
#include "shell/Settings.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <map>
#include <vector>

using namespace girn;

namespace {

int usage() {
  QTextStream(stderr) << "uso: girn-busca ECO BANCO.FDB [--referencia TCE_PCASP.FDB] [--por-arquivo]\n"
                         "\n"
                         "Executa de novo, no BANCO (uma cópia nova do banco da geração), cada comando\n"
                         "do eco do SQL (gerar --eco-sql ECO), busca todas as linhas e não faz mais nada.\n"
                         "Sem --referencia, os comandos do banco de referência não são executados.\n"
                         "--por-arquivo lista também cada arquivo: tempo na geração e na busca (ms).\n";
  return 2;
}

struct FileTimes {
  QString name;
  qint64 runMs = 0;
  qint64 fetchNs = 0;
  qint64 lines = 0;
};

class Replay {
public:
  Replay(db::Connection &accounting, db::Connection *reference)
      : m_accounting(accounting), m_reference(reference) {}

  // A record the database does not take as it took the run's is counted
  // and told on the error output; the replay goes on.
  void apply(const sqlecho::Record &r, int lineNumber) {
    m_line = lineNumber;
    if (r.kind == u"transacao") {
      db::Connection *c = r.sql == u"referencia" ? m_reference : &m_accounting;
      if (!c) {
        m_skipped.insert({r.transaction, true});
        return;
      }
      m_transactions.emplace(r.transaction, c->begin());
      return;
    }
    if (m_skipped.count(r.transaction)) {
      if (r.kind != u"transacao" && r.kind != u"confirma" && r.kind != u"desfaz")
        ++skippedStatements;
      return;
    }
    if (r.kind == u"confirma" || r.kind == u"desfaz") {
      db::Transaction *t = transaction(r.transaction);
      if (!t)
        return;
      dropPrepared(r.transaction);
      try {
        if (r.kind == u"confirma")
          t->commit();
        else
          t->rollback();
      } catch (const DatabaseError &e) {
        diverged(QStringLiteral("a transação %1 não terminou: %2").arg(r.transaction).arg(e.message()));
      }
      m_transactions.erase(r.transaction);
      return;
    }
    db::Transaction *t = transaction(r.transaction);
    if (!t)
      return;
    ++statements;
    qint64 rowsSeen = -1;
    bool refused = false;
    try {
      if (r.kind == u"consulta") {
        Dataset rows;
        t->query(rows, r.sql, r.params);
        rowsSeen = rows.rowCount();
        fetchedRows += rowsSeen;
      } else if (r.kind == u"comando") {
        rowsSeen = t->execute(r.sql, r.params);
      } else if (r.kind == u"prepara") {
        m_prepared.emplace(r.prepared, Prepared{r.transaction, t->prepare(r.sql)});
      } else if (r.kind == u"executa") {
        const auto p = m_prepared.find(r.prepared);
        if (p == m_prepared.end()) {
          if (!r.statementRefused())
            diverged(QStringLiteral("o comando preparado %1 não existe").arg(r.prepared));
          return;
        }
        rowsSeen = p->second.statement.execute(r.params);
      }
    } catch (const DatabaseError &e) {
      refused = true;
      if (!r.statementRefused())
        diverged(QStringLiteral("o banco recusou o comando que a geração executou: ") + e.message());
    }
    if (refused) {
      ++refusedStatements;
    } else if (r.statementRefused()) {
      diverged(QStringLiteral("o comando foi aceito, mas a geração o teve recusado"));
    } else if (r.rows >= 0 && rowsSeen >= 0 && rowsSeen != r.rows) {
      diverged(QStringLiteral("%1 linhas, a geração teve %2").arg(rowsSeen).arg(r.rows));
    }
  }

  qint64 statements = 0;
  qint64 fetchedRows = 0;
  qint64 refusedStatements = 0;
  qint64 skippedStatements = 0;
  qint64 divergences = 0;

private:
  struct Prepared {
    quint64 transaction;
    db::PreparedStatement statement;
  };

  db::Transaction *transaction(quint64 number) {
    const auto t = m_transactions.find(number);
    if (t == m_transactions.end()) {
      diverged(QStringLiteral("a transação %1 não foi iniciada").arg(number));
      return nullptr;
    }
    return &t->second;
  }

  // Prepared statements go before their transaction ends.
  void dropPrepared(quint64 transaction) {
    for (auto p = m_prepared.begin(); p != m_prepared.end();)
      p = p->second.transaction == transaction ? m_prepared.erase(p) : std::next(p);
  }

  void diverged(const QString &what) {
    ++divergences;
    if (divergences <= 20)
      QTextStream(stderr) << "girn-busca: linha " << m_line << " do eco: " << what << "\n";
  }

  db::Connection &m_accounting;
  db::Connection *m_reference;
  std::map<quint64, bool> m_skipped;
  std::map<quint64, db::Transaction> m_transactions;
  std::map<quint64, Prepared> m_prepared;
  int m_line = 0;
};

db::ConnectionSettings settingsFor(const QString &path, const QString &charset) {
  db::ConnectionSettings s = ProgramSettings().credentials();
  s.database = QFileInfo(path).absoluteFilePath();
  s.charset = charset;
  return s;
}

} // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  QStringList args = app.arguments().mid(1);
  QString referencePath;
  bool perFile = false;
  QStringList positional;
  for (qsizetype i = 0; i < args.size(); ++i) {
    if (args[i] == u"--referencia" && i + 1 < args.size())
      referencePath = args[++i];
    else if (args[i] == u"--por-arquivo")
      perFile = true;
    else if (args[i].startsWith(QStringLiteral("--")))
      return usage();
    else
      positional.append(args[i]);
  }
  if (positional.size() != 2)
    return usage();

  QFile echo(positional[0]);
  if (!echo.open(QIODevice::ReadOnly)) {
    QTextStream(stderr) << "girn-busca: não foi possível ler " << positional[0] << ": " << echo.errorString()
                        << "\n";
    return 1;
  }
  QTextStream out(stdout);
  std::vector<FileTimes> files;
  QElapsedTimer total;
  total.start();
  try {
    // The run's connections: the accounting one without character set, the
    // reference one in WIN1252 (the data module's).
    db::Connection accounting;
    accounting.open(settingsFor(positional[1], QString()));
    db::Connection reference;
    if (!referencePath.isEmpty())
      reference.open(settingsFor(referencePath, QStringLiteral("WIN1252")));
    Replay replay(accounting, referencePath.isEmpty() ? nullptr : &reference);
    FileTimes current;
    QElapsedTimer fileTimer;
    int lineNumber = 0;
    while (!echo.atEnd()) {
      QByteArray bytes = echo.readLine();
      ++lineNumber;
      if (bytes.endsWith('\n'))
        bytes.chop(1);
      if (bytes.isEmpty())
        continue;
      QString problem;
      const auto record = sqlecho::ParseLine(QString::fromUtf8(bytes), &problem);
      if (!record) {
        QTextStream(stderr) << "girn-busca: linha " << lineNumber << " do eco: " << problem << "\n";
        return 1;
      }
      if (lineNumber == 1 && record->kind != u"girn-eco-sql") {
        QTextStream(stderr) << "girn-busca: " << positional[0] << " não é um eco do SQL.\n";
        return 1;
      }
      if (record->kind == u"girn-eco-sql") {
        continue;
      } else if (record->kind == u"inicio") {
        current = FileTimes{record->sql};
        fileTimer.start();
      } else if (record->kind == u"arquivo") {
        current.name = record->sql;
        current.runMs = record->fileMs;
        current.lines = record->rows;
        current.fetchNs = fileTimer.isValid() ? fileTimer.nsecsElapsed() : 0;
        files.push_back(current);
        fileTimer.invalidate();
      } else {
        replay.apply(*record, lineNumber);
      }
    }
    const double seconds = double(total.nsecsElapsed()) / 1e9;
    out << "tempo_s\t" << QString::number(seconds, 'f', 3) << "\n"
        << "comandos\t" << replay.statements << "\n"
        << "linhas_buscadas\t" << replay.fetchedRows << "\n"
        << "recusados\t" << replay.refusedStatements << "\n"
        << "fora_do_banco\t" << replay.skippedStatements << "\n"
        << "divergencias\t" << replay.divergences << "\n";
    if (perFile)
      for (const FileTimes &f : files)
        out << "arquivo\t" << f.name << '\t' << f.runMs << '\t' << f.fetchNs / 1000000 << '\t' << f.lines
            << "\n";
    return replay.divergences > 0 ? 1 : 0;
  } catch (const Error &e) {
    QTextStream(stderr) << "girn-busca: " << e.message() << "\n";
    return 1;
  }
}
