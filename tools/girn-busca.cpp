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
    SqlEchoReplay replay(accounting, referencePath.isEmpty() ? nullptr : &reference);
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
    for (const QString &problem : replay.problems)
      QTextStream(stderr) << "girn-busca: " << problem << "\n";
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
