// Server mode against a real Firebird 3 server on loopback: the
// installation as GIRN.INI describes it with Servidor and SO_Servidor, and a
// run that loses its server half-way.
#include "data/Errors.h"
#include "db/SqlScript.h"
#include "files/Identification.h"
#include "shell/CommandLine.h"
#include "shell/ErrorTranslation.h"
#include "shell/Settings.h"
#include "support/FirebirdServer.h"
#include "support/RunFixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace girn;
using namespace girn::test;

namespace {

const QString kConnectionFailure = QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!");

void WriteFile(const QString &path, const QByteArray &bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
  file.write(bytes);
}

// A new database holding the scripts of these source folders. The owner
// has every right; a database made by another user grants them to the
// installation's login as the suite's databases do.
void CreateDatabase(const db::ConnectionSettings &settings, const QStringList &folders,
                    bool grantToPublic = false) {
  db::Connection c;
  c.create(settings);
  for (const QString &folder : folders)
    db::RunSqlFolder(c, SourcePath(folder));
  if (grantToPublic)
    db::GrantAllToPublic(c);
  c.close();
}

struct CommandResult {
  int code = -1;
  QString out;
  QString err;
};

// One installation of the suite: its program folder with GIRN.INI, the
// workstation's data and table-definition folders below `base`, an output
// folder.
struct Installation {
  explicit Installation(const QString &base) : base(base) {}

  QString base;
  QTemporaryDir program;
  QTemporaryDir output;

  // The workstation side of the suite's folders: where the year's data
  // folder and the table definitions (MG_Receita.xml) are reached.
  QString cityFolder() const { return base + QStringLiteral("/GIRN_8/Cidades/Demo/"); }
  QString tabdefFolder() const { return base + QStringLiteral("/GIRN_8/TABDEF/"); }

  void writeIni(const QString &keys) {
    QDir().mkpath(cityFolder() + QStringLiteral("ARQ2016"));
    QDir().mkpath(tabdefFolder());
    QFile::copy(SourcePath(QStringLiteral("db/reference/MG_Receita.xml")),
                tabdefFolder() + QStringLiteral("MG_Receita.xml"));
    WriteFile(program.filePath(QStringLiteral("GIRN.INI")),
              (QStringLiteral("[GIRN]\r\nAno=2016\r\n") + keys).toUtf8());
  }

  CommandResult run(const QString &type) {
    FixedClock clock(QDateTime(QDate(2016, 3, 15), QTime(9, 0)));
    CommandResult r;
    QTextStream o(&r.out), e(&r.err);
    r.code =
        RunCommandLine({QStringLiteral("--tipo"), type, QStringLiteral("--mes"), QStringLiteral("03"),
                        QStringLiteral("--municipio"), QStringLiteral("3106"), QStringLiteral("--entidade"),
                        QStringLiteral("1"), QStringLiteral("--lrf"), QStringLiteral("2"),
                        QStringLiteral("--pasta"), output.path(), QStringLiteral("--manter-csv")},
                       program.path(), clock, o, e);
    o.flush();
    e.flush();
    // The output folder is each installation's own.
    r.out.replace(output.path(), QStringLiteral("<pasta>"));
    return r;
  }

  // Every file the runs left in the output folder, by its path below it.
  std::map<QString, QByteArray> files() const {
    std::map<QString, QByteArray> found;
    QDirIterator it(output.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString path = it.next();
      found[QDir(output.path()).relativeFilePath(path)] = RunFixture::readFile(path);
    }
    return found;
  }
};

class ServerMode : public FirebirdServerTest {};

} // namespace

// The demonstration installation on the server, reached as GIRN.INI's
// Servidor, SO_Servidor=LINUX and server-side folders say, writes the same
// remittances as the same installation on the embedded engine.
TEST_F(ServerMode, GeneratesWhatTheEmbeddedInstallationGenerates) {
  const ProgramSettings settings; // the installation's built-in login
  server().createUser(settings.databaseUser, settings.databasePassword);
  const QString city = server().makeFolder(QStringLiteral("GIRN_8/Cidades/Demo")) + u'/';
  server().makeFolder(QStringLiteral("GIRN_8/Cidades/Demo/ARQ2016"));
  const QString tabdef = server().makeFolder(QStringLiteral("GIRN_8/TABDEF")) + u'/';
  const auto asInstallation = [&](const QString &file) {
    return server().login(file, settings.databaseUser, settings.databasePassword);
  };
  CreateDatabase(asInstallation(city + QStringLiteral("ARQ2016/GIRN2016.FDB")),
                 {QStringLiteral("db/accounting"), QStringLiteral("db/demo")});
  CreateDatabase(asInstallation(tabdef + QStringLiteral("TCE_PCASP.FDB")), {QStringLiteral("db/pcasp")});

  QTemporaryDir workstation;
  Installation onServer(workstation.path());
  // The table-definition folders are left to their defaults: the server's
  // and the workstation's base folders cut after GIRN_8.
  onServer.writeIni(QStringLiteral("Servidor=%1\r\nSO_Servidor=LINUX\r\nCaminho_Base_Dados=%2\r\n"
                                   "Diretorio_Servidor=%3\r\n")
                        .arg(server().host(), city, onServer.cityFolder()));

  // The same installation on the embedded engine, in local mode: the
  // template of the schema with the same demonstration data.
  TestDb accounting({}, QStringLiteral("GIRN_8/Cidades/Demo/ARQ2016/GIRN2016.FDB"));
  db::RunSqlFolder(accounting.connection(), SourcePath(QStringLiteral("db/demo")));
  db::GrantAllToPublic(accounting.connection());
  Installation embedded(accounting.folder());
  embedded.writeIni(QStringLiteral("Servidor=\r\nCaminho_Base_Dados=%1\r\nDiretorio_Servidor=%1\r\n")
                        .arg(embedded.cityFolder()));
  db::ConnectionSettings reference = accounting.settings();
  reference.database = embedded.tabdefFolder() + QStringLiteral("TCE_PCASP.FDB");
  CreateDatabase(reference, {QStringLiteral("db/pcasp")}, true);

  // Planning reads the table definitions; the trial balance reads the
  // reference database through its own connection.
  for (const QString &type : {QStringLiteral("IP"), QStringLiteral("BALANCETE")}) {
    SCOPED_TRACE(type.toStdString());
    const CommandResult server = onServer.run(type);
    const CommandResult expected = embedded.run(type);
    EXPECT_EQ(server.err, expected.err);
    EXPECT_EQ(server.out, expected.out);
    EXPECT_EQ(server.code, expected.code) << server.err.toStdString();
    EXPECT_LE(server.code, kExitDataErrors) << server.err.toStdString();
  }
  const std::map<QString, QByteArray> written = onServer.files();
  const std::map<QString, QByteArray> expected = embedded.files();
  std::vector<QString> names, expectedNames;
  for (const auto &[name, bytes] : written)
    names.push_back(name);
  for (const auto &[name, bytes] : expected)
    expectedNames.push_back(name);
  EXPECT_EQ(names, expectedNames);
  for (const auto &[name, bytes] : expected) {
    if (name.endsWith(QStringLiteral(".ZIP")))
      continue; // the entries' times are the files' own
    SCOPED_TRACE(name.toStdString());
    EXPECT_EQ(written.count(name) ? written.at(name) : QByteArray("<missing>"), bytes);
  }
  EXPECT_EQ(ZipEntries(onServer.output.path() + QStringLiteral("/INSTR_PLAN/IP_03106_2016.ZIP")),
            ZipEntries(embedded.output.path() + QStringLiteral("/INSTR_PLAN/IP_03106_2016.ZIP")));
  EXPECT_EQ(ZipEntries(onServer.output.path() + QStringLiteral("/BALANCETE/BALANCETE_03106_02_03_2016.ZIP")),
            ZipEntries(embedded.output.path() + QStringLiteral("/BALANCETE/BALANCETE_03106_02_03_2016.ZIP")));
  // A planning file and the identification file as the court reads them.
  EXPECT_TRUE(written.count(QStringLiteral("INSTR_PLAN/IDE.CSV")));
  EXPECT_TRUE(written.count(QStringLiteral("INSTR_PLAN/ORGAO.CSV")));
  EXPECT_TRUE(written.count(QStringLiteral("BALANCETE/BALANCETE.CSV")));
}

namespace {

// What the test generator does to the server once it has written part of
// its file.
void (FirebirdServer::*g_endServer)() = nullptr;
FirebirdServer *g_server = nullptr;

void WritesThenLosesTheServer(GenerationRun &run, OutputFile &file) {
  Dataset entities = run.OpenQuery(QStringLiteral("SELECT EMPRESA FROM TABEMPRESA ORDER BY EMPRESA"));
  file.setRecordCount(entities.rowCount());
  for (; !entities.eof(); run.NextRecord(entities))
    file.WriteLine(QStringLiteral("10;") + entities.text(u"EMPRESA") + u';');
  if (g_endServer)
    (g_server->*g_endServer)();
  const Dataset names = run.OpenQuery(QStringLiteral("SELECT NOME FROM TABEMPRESA"));
  file.WriteLine(QStringLiteral("20;") + names.text(u"NOME") + u';');
}

void WritesNoData(GenerationRun &, OutputFile &file) {
  file.WriteNoDataRecord();
}

} // namespace

// The server goes away while a file is being written: the run stops with the
// connection failure, the file being written does not appear (nor a part of
// it), no archive is made; once the server is back the next run, on the same
// data module as the window keeps it or on a new one as the command line
// makes it, writes everything.
TEST_F(ServerMode, ALostConnectionStopsTheRunAndTheNextOneSucceeds) {
  const ProgramSettings settings;
  server().createUser(settings.databaseUser, settings.databasePassword);
  const QString folder = server().makeFolder(QStringLiteral("perda/ARQ2016"));
  const QString path = folder + QStringLiteral("/GIRN2016.FDB");
  ASSERT_TRUE(QFile::copy(QStringLiteral(GIRN_TEMPLATE_DB), path));
  server().handOver(path);
  {
    db::Connection c;
    c.open(server().sysdba(path));
    db::RunSqlScript(c, QString::fromUtf8(kStandardFixture));
    c.close();
  }
  const db::ConnectionSettings login = server().login(path, settings.databaseUser, settings.databasePassword);

  struct Case {
    const char *name;
    void (FirebirdServer::*end)();
  };
  const Case cases[] = {{"server killed", &FirebirdServer::kill}, {"server stopped", &FirebirdServer::stop}};
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    RunFixture f;
    f.dm.setAccountingSettings(login);
    f.useCatalogue({{QStringLiteral("4.01 IDE - Identificação da Remessa"), &AcompMens_IDE},
                    {QStringLiteral("4.03 ORGAO - Órgão"), &WritesThenLosesTheServer},
                    {QStringLiteral("4.04 CONSOR - Consórcios"), &WritesNoData}});
    const QString typeFolder = f.typeFolder(RemittanceType::AcompMens);
    g_server = &server();
    g_endServer = c.end;
    try {
      f.run(f.choices(RemittanceType::AcompMens));
      ADD_FAILURE() << "the run went on without its server";
    } catch (const std::exception &e) {
      const TranslatedMessage m = TranslateAppException(ClassifyError(e), ErrorText(e), {}, false);
      EXPECT_TRUE(m.text.startsWith(kConnectionFailure)) << m.text.toStdString();
      EXPECT_EQ(m.action, ErrorAction::Reconnect);
    }
    g_endServer = nullptr;
    EXPECT_FALSE(server().running());
    // Only the file finished before the loss; the lock went with the run.
    EXPECT_EQ(QDir(typeFolder).entryList(QDir::Files | QDir::Hidden | QDir::System),
              QStringList{QStringLiteral("IDE.CSV")});

    // While the server is away, trying again says the same, and leaves the
    // data module ready for when it is back.
    try {
      f.run(f.choices(RemittanceType::AcompMens));
      ADD_FAILURE() << "the run found no server and went on";
    } catch (const std::exception &e) {
      EXPECT_TRUE(TranslateAppException(ClassifyError(e), ErrorText(e), {}, false)
                      .text.startsWith(kConnectionFailure))
          << ErrorText(e).toStdString();
    }

    ASSERT_TRUE(server().start()) << server().skipReason().toStdString();
    const RunOutcome again = f.run(f.choices(RemittanceType::AcompMens));
    EXPECT_TRUE(again.archiveCreated);
    EXPECT_EQ(
        ZipEntries(again.archivePath),
        QStringList({QStringLiteral("CONSOR.CSV"), QStringLiteral("IDE.CSV"), QStringLiteral("ORGAO.CSV")}));

    // A data module of its own, as every command-line run has.
    RunFixture fresh;
    fresh.dm.setAccountingSettings(login);
    fresh.useCatalogue(f.testCatalogue.entries);
    RunChoices choices = fresh.choices(RemittanceType::AcompMens);
    choices.zip = false;
    fresh.run(choices);
    EXPECT_EQ(RunFixture::readFile(fresh.typeFolder(RemittanceType::AcompMens) + QStringLiteral("ORGAO.CSV")),
              QByteArray("10;1;\r\n10;2;\r\n10;3;\r\n20;PREFEITURA MUNICIPAL;\r\n"));
  }
}
