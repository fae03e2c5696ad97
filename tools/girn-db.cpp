// girn-db: creates an accounting (or reference) database from the project's
// schema scripts and runs SQL files on it. Used by the test harness and by
// the demo installation; it talks to the embedded engine for local paths.
#include "data/Errors.h"
#include "db/Firebird.h"
#include "db/SqlScript.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

using namespace girn;

namespace {

int usage() {
  QTextStream(stderr) << "uso: girn-db criar ARQUIVO.FDB [PASTA_OU_SCRIPT...]\n"
                         "     girn-db executar ARQUIVO.FDB SCRIPT_OU_PASTA...\n";
  return 2;
}

void runPath(db::Connection &c, const QString &path) {
  QFileInfo info(path);
  if (info.isDir()) {
    db::RunSqlFolder(c, path);
    return;
  }
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly))
    throw FileError(QStringLiteral("Não foi possível ler %1").arg(path));
  db::RunSqlScript(c, QString::fromUtf8(f.readAll()), info.fileName());
}

} // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments().mid(1);
  if (args.size() < 2)
    return usage();
  const QString verb = args[0];
  const QString file = QFileInfo(args[1]).absoluteFilePath();
  db::ConnectionSettings settings;
  settings.database = file;
  settings.user = QStringLiteral("SYSDBA");
  try {
    db::Connection c;
    if (verb == u"criar") {
      QDir().mkpath(QFileInfo(file).absolutePath());
      QFile::remove(file);
      c.create(settings);
    } else if (verb == u"executar") {
      c.open(settings);
    } else {
      return usage();
    }
    for (const QString &path : args.mid(2))
      runPath(c, path);
    // The programs log in with the installation's own user.
    db::GrantAllToPublic(c);
    c.close();
  } catch (const Error &e) {
    QTextStream(stderr) << "girn-db: " << e.message() << "\n";
    return 1;
  }
  return 0;
}
