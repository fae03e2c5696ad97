/*
 * Tests how the suite's shared INI is found and turned into folder paths, database files and
 * per-user copies. The helper functions are checked on plain inputs. `SuiteConfig` is checked
 * against INI files written into a scratch folder, with the current folder and APPDATA controlled
 * by the fixture. The INI is rewritten between calls on the same object, so each call reads the
 * file again. `setWorkstationSeparator` is set explicitly so results do not depend on the host
 * platform.
 */
#include "data/Errors.h"
#include "data/Win1252.h"
#include "shell/SuiteConfig.h"
#include "support/TestDb.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

using namespace girn;

namespace {

// Returns an empty array when the file cannot be opened, so a missing copy never equals real
// content.
QByteArray readBytes(const QString &path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Creates the parent folders first. The text is written in Windows-1252, the encoding the suite's
// INI files are read in.
void writeText(const QString &path, const QString &text) {
  QDir().mkpath(QFileInfo(path).path());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(ToWin1252(text));
}

// Each test runs in a scratch folder that is also the current folder (a
// Windows-style path built on this platform lands there as a plain name),
// with APPDATA as the test sets it.
class SuiteConfigTest : public ::testing::Test {
protected:
  // APPDATA is cleared so the developer's real profile never receives a per-user copy; the old
  // value is kept for TearDown.
  void SetUp() override {
    if (qEnvironmentVariableIsSet("APPDATA"))
      m_savedAppData = qEnvironmentVariable("APPDATA");
    qunsetenv("APPDATA");
    m_savedCwd = QDir::currentPath();
    // Asserted before changing folder, so a failed temporary folder never makes the tests run in
    // the previous current folder.
    ASSERT_TRUE(m_dir.isValid());
    QDir::setCurrent(m_dir.path());
  }
  // Restores the current folder and APPDATA, unsetting it again if it was not set before, so later
  // tests see the original environment.
  void TearDown() override {
    QDir::setCurrent(m_savedCwd);
    if (m_savedAppData)
      qputenv("APPDATA", m_savedAppData->toLocal8Bit());
    else
      qunsetenv("APPDATA");
  }

  // An empty relative path gives the scratch folder itself, with no trailing separator.
  QString tmp(const QString &relative = {}) const {
    return relative.isEmpty() ? m_dir.path() : m_dir.filePath(relative);
  }
  QString programFolder() const { return tmp(QStringLiteral("prog")); }
  QString programIni() const { return tmp(QStringLiteral("prog/GIRN.INI")); }
  // "[GIRN]" and the given lines, with "{tmp}" standing for the scratch folder.
  void writeIni(const QString &path, const QString &lines) const {
    // Every written file gets the [GIRN] section header, so the tests only supply its keys.
    QString text = QStringLiteral("[GIRN]\r\n") + lines;
    writeText(path, text.replace(QStringLiteral("{tmp}"), tmp()));
  }
  void setAppData(const QString &value) { qputenv("APPDATA", value.toLocal8Bit()); }
  // Ends with a separator because `LocateIniFolder` returns folders in that form.
  QString userFolder() const { return tmp(QStringLiteral("appdata/Quelmax/GIRN_8/")); }

  QTemporaryDir m_dir;

private:
  // An optional is used so that an APPDATA which was set to empty is told apart from one that was
  // unset.
  std::optional<QString> m_savedAppData;
  QString m_savedCwd;
};

// A Windows server setup. Caminho_Base_Dados is the folder as the server sees it, and
// Diretorio_Servidor is the same folder as a network share seen from the workstation.
const QString kServerIni = QStringLiteral("Ano=2016\r\n"
                                          "Servidor=srv01\r\n"
                                          "Caminho_Base_Dados=C:\\GIRN_8\\Cidades\\X\\\r\n"
                                          "Diretorio_Servidor=\\\\srv01\\GIRN_8\\Cidades\\X\\\r\n");

} // namespace

// The cases show two fixed folder names appended with "/" whenever APPDATA holds a forward slash,
// even when it is mixed with backslashes, and with "\" otherwise. An empty or blank APPDATA gives
// an empty result.
TEST(SuiteConfigHelpers, PerUserIniFolder) {
  struct Case {
    QString appData;
    QString expected;
  };
  const Case cases[] = {
      {QStringLiteral("C:\\Users\\ana\\AppData\\Roaming"),
       QStringLiteral("C:\\Users\\ana\\AppData\\Roaming\\Quelmax\\GIRN_8\\")},
      {QStringLiteral("/home/ana/.config"), QStringLiteral("/home/ana/.config/Quelmax/GIRN_8/")},
      {QStringLiteral("C:/Users/ana\\AppData"), QStringLiteral("C:/Users/ana\\AppData/Quelmax/GIRN_8/")},
      {QString(), QString()},
      {QStringLiteral("   "), QString()},
  };
  for (const Case &c : cases)
    EXPECT_EQ(PerUserIniFolder(c.appData), c.expected) << c.appData.toStdString();
}

// The first case-insensitive occurrence of GIRN_8 is found, even inside a longer name such as
// Girn_8Backup. The text after it is dropped and the name is written as GIRN_8, with no final
// separator. Text without it, such as GIRN_ alone, is returned as is.
TEST(SuiteConfigHelpers, CutAfterGirn8) {
  struct Case {
    QString text;
    QString expected;
  };
  const Case cases[] = {
      {QStringLiteral("C:\\GIRN_8\\Cidades\\X\\"), QStringLiteral("C:\\GIRN_8")},
      {QStringLiteral("/srv/girn_8/cidades/x/"), QStringLiteral("/srv/GIRN_8")},
      {QStringLiteral("\\\\srv\\Girn_8Backup\\Girn_8\\"), QStringLiteral("\\\\srv\\GIRN_8")},
      {QStringLiteral("GIRN_8"), QStringLiteral("GIRN_8")},
      {QStringLiteral("E:\\Dados\\GIRN_\\"), QStringLiteral("E:\\Dados\\GIRN_\\")},
      {QString(), QString()},
  };
  for (const Case &c : cases)
    EXPECT_EQ(CutAfterGirn8(c.text), c.expected) << c.text.toStdString();
}

TEST(SuiteConfigHelpers, GetEnvironmentText) {
  qputenv("GIRN_TESTE_VAR", "C:\\Users\\ana");
  EXPECT_EQ(GetEnvironmentText(QStringLiteral("GIRN_TESTE_VAR")), u"C:\\Users\\ana");
  qunsetenv("GIRN_TESTE_VAR");
  // An unset variable reads as an empty text, not as an error.
  EXPECT_TRUE(GetEnvironmentText(QStringLiteral("GIRN_TESTE_VAR")).isEmpty());
}

TEST_F(SuiteConfigTest, ResolveSuitePathBuildsEveryKind) {
  struct Case {
    const char *name;
    // When base is set it replaces kServerIni entirely, and these lines are appended to it.
    QString extraLines; // after kServerIni unless base replaces it
    std::optional<QString> base;
    char16_t separator;
    const char *kind;
    QString expected;
  };
  const QString local = QStringLiteral("Ano=2016\r\nSO_Servidor=LINUX\r\n");
  const QString linuxServer = QStringLiteral("Ano=2016\r\n"
                                             "Servidor=srv02\r\n"
                                             "SO_Servidor=LINUX\r\n"
                                             "Caminho_Base_Dados=/srv/girn_8/cidades/x/\r\n"
                                             "Diretorio_Servidor=\\\\srv02\\girn_8\\cidades\\x\\\r\n");
  // SO_Servidor switches to "/" only when it is exactly LINUX. A TABDEF-specific key overrides its
  // source when it is not blank: Caminho_Base_Dados_TABDEF is used uncut, with a separator added
  // if missing. Without Servidor there is no server prefix, and D falls back on
  // Caminho_Base_Dados.
  const Case cases[] = {
      // A Windows server seen from a Windows workstation.
      {"B", {}, {}, u'\\', "B", QStringLiteral("srv01:C:\\GIRN_8\\Cidades\\X\\ARQ2016\\")},
      {"D", {}, {}, u'\\', "D", QStringLiteral("\\\\srv01\\GIRN_8\\Cidades\\X\\ARQ2016\\")},
      {"TB cut after GIRN_8", {}, {}, u'\\', "TB", QStringLiteral("srv01:C:\\GIRN_8\\TABDEF\\")},
      {"kind upper-cased", {}, {}, u'\\', "tb", QStringLiteral("srv01:C:\\GIRN_8\\TABDEF\\")},
      {"TD", {}, {}, u'\\', "TD", QStringLiteral("\\\\srv01\\GIRN_8\\TABDEF\\")},
      {"unknown kind", {}, {}, u'\\', "X", QString()},
      {"SO_Servidor other than LINUX",
       QStringLiteral("SO_Servidor=linux\r\n"),
       {},
       u'\\',
       "B",
       QStringLiteral("srv01:C:\\GIRN_8\\Cidades\\X\\ARQ2016\\")},
      // A Linux server: its own folders take "/", the workstation's keep "\".
      {"LINUX B", {}, linuxServer, u'\\', "B", QStringLiteral("srv02:/srv/girn_8/cidades/x/ARQ2016/")},
      {"LINUX TB", {}, linuxServer, u'\\', "TB", QStringLiteral("srv02:/srv/GIRN_8/TABDEF/")},
      {"LINUX D", {}, linuxServer, u'\\', "D", QStringLiteral("\\\\srv02\\girn_8\\cidades\\x\\ARQ2016\\")},
      {"LINUX TD", {}, linuxServer, u'\\', "TD", QStringLiteral("\\\\srv02\\GIRN_8\\TABDEF\\")},
      // The table-definition keys.
      {"Caminho_Base_Dados_TABDEF without final separator",
       QStringLiteral("Caminho_Base_Dados_TABDEF=D:\\Tabelas\r\n"),
       {},
       u'\\',
       "TB",
       QStringLiteral("srv01:D:\\Tabelas\\TABDEF\\")},
      {"Caminho_Base_Dados_TABDEF with final separator, not cut",
       QStringLiteral("Caminho_Base_Dados_TABDEF=D:\\GIRN_8\\Tab\\\r\n"),
       {},
       u'\\',
       "TB",
       QStringLiteral("srv01:D:\\GIRN_8\\Tab\\TABDEF\\")},
      {"Caminho_Base_Dados without GIRN_8",
       {},
       QStringLiteral("Servidor=srv01\r\nCaminho_Base_Dados=E:\\Dados\\\r\n"),
       u'\\',
       "TB",
       QStringLiteral("srv01:E:\\Dados\\TABDEF\\")},
      {"ServidorTABDEF",
       QStringLiteral("ServidorTABDEF=srvtab\r\n"),
       {},
       u'\\',
       "TB",
       QStringLiteral("srvtab:C:\\GIRN_8\\TABDEF\\")},
      {"ServidorTABDEF blank",
       QStringLiteral("ServidorTABDEF=\r\n"),
       {},
       u'\\',
       "TB",
       QStringLiteral("srv01:C:\\GIRN_8\\TABDEF\\")},
      {"Diretorio_Servidor_TABDEF blank",
       QStringLiteral("Diretorio_Servidor_TABDEF=  \r\n"),
       {},
       u'\\',
       "TD",
       QStringLiteral("\\\\srv01\\GIRN_8\\TABDEF\\")},
      {"Diretorio_Servidor_TABDEF cut",
       QStringLiteral("Diretorio_Servidor_TABDEF=\\\\srvtab\\Girn_8\\Outro\r\n"),
       {},
       u'\\',
       "TD",
       QStringLiteral("\\\\srvtab\\GIRN_8\\TABDEF\\")},
      {"Diretorio_Servidor_TABDEF without GIRN_8",
       QStringLiteral("Diretorio_Servidor_TABDEF=\\\\srvtab\\Tab\r\n"),
       {},
       u'\\',
       "TD",
       QStringLiteral("\\\\srvtab\\Tab\\TABDEF\\")},
      // Local mode: no server name, the workstation's separator everywhere.
      {"local B", QStringLiteral("Caminho_Base_Dados=C:\\GIRN_8\\Cidades\\X\\\r\n"), local, u'\\', "B",
       QStringLiteral("C:\\GIRN_8\\Cidades\\X\\ARQ2016\\")},
      {"local D falls back on Caminho_Base_Dados",
       QStringLiteral("Caminho_Base_Dados=C:\\GIRN_8\\Cidades\\X\\\r\n"), local, u'\\', "D",
       QStringLiteral("C:\\GIRN_8\\Cidades\\X\\ARQ2016\\")},
      {"local TB", QStringLiteral("Caminho_Base_Dados=C:\\GIRN_8\\Cidades\\X\\\r\n"), local, u'\\', "TB",
       QStringLiteral("C:\\GIRN_8\\TABDEF\\")},
      {"local TD", QStringLiteral("Caminho_Base_Dados=C:\\GIRN_8\\Cidades\\X\\\r\n"), local, u'\\', "TD",
       QStringLiteral("C:\\GIRN_8\\TABDEF\\")},
      {"local B, slash", QStringLiteral("Caminho_Base_Dados={tmp}/GIRN_8/cidades/x/\r\n"), local, u'/', "B",
       tmp() + QStringLiteral("/GIRN_8/cidades/x/ARQ2016/")},
      {"local TB, slash", QStringLiteral("Caminho_Base_Dados={tmp}/GIRN_8/cidades/x/\r\n"), local, u'/', "TB",
       tmp() + QStringLiteral("/GIRN_8/TABDEF/")},
      {"local TD, slash", QStringLiteral("Caminho_Base_Dados={tmp}/GIRN_8/cidades/x/\r\n"), local, u'/', "TD",
       tmp() + QStringLiteral("/GIRN_8/TABDEF/")},
      {"local D keeps Diretorio_Servidor", QStringLiteral("Diretorio_Servidor={tmp}/rede/\r\n"), local, u'/',
       "D", tmp() + QStringLiteral("/rede/ARQ2016/")},
      {"local TB with ServidorTABDEF",
       QStringLiteral("Caminho_Base_Dados=/d/GIRN_8/x/\r\nServidorTABDEF=srvtab\r\n"),
       QStringLiteral("Ano=2016\r\nSO_Servidor=LINUX\r\n"), u'\\', "TB",
       QStringLiteral("srvtab:/d/GIRN_8/TABDEF/")},
  };
  // The INI is rewritten and a new object built for each case, so no case sees another's keys.
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    writeIni(programIni(), c.base.value_or(kServerIni) + c.extraLines);
    SuiteConfig config(programFolder());
    // The separator is forced so that the expected backslash or slash paths hold on any host.
    config.setWorkstationSeparator(QChar(c.separator));
    EXPECT_EQ(config.ResolveSuitePath(QString::fromLatin1(c.kind)), c.expected);
  }
}

// The first TD call creates the folder, and a second call on an existing folder returns the same
// path. A TABDEF source that is a regular file makes the creation fail, and a FileError is raised
// naming the folder.
TEST_F(SuiteConfigTest, TableDefinitionFolderIsCreatedOrTheFailureReported) {
  writeIni(programIni(), QStringLiteral("Diretorio_Servidor={tmp}/rede/GIRN_8/Cidades/X/\r\n"));
  SuiteConfig config(programFolder());
  config.setWorkstationSeparator(u'/');
  // Diretorio_Servidor cut after GIRN_8, then TABDEF with a final separator.
  const QString folder = tmp() + QStringLiteral("/rede/GIRN_8/TABDEF/");
  EXPECT_EQ(config.ResolveSuitePath(QStringLiteral("TD")), folder);
  EXPECT_TRUE(QFileInfo(folder).isDir());
  EXPECT_EQ(config.ResolveSuitePath(QStringLiteral("TD")), folder);

  writeText(tmp(QStringLiteral("arquivo")), QStringLiteral("não é pasta"));
  // Rewritten on the same object, which must read the new key on its next call.
  writeIni(programIni(), QStringLiteral("Diretorio_Servidor_TABDEF={tmp}/arquivo\r\n"));
  try {
    config.ResolveSuitePath(QStringLiteral("TD"));
    FAIL() << "no error";
  } catch (const FileError &e) {
    EXPECT_EQ(e.message(), QStringLiteral("Não é possível criar o diretório: ") + tmp() +
                               QStringLiteral("/arquivo/TABDEF/"));
  }
}

// The key's value is trimmed, so " S " counts as S. The program folder's INI is copied byte for
// byte into the per-user folder, and the copy is used from then on.
TEST_F(SuiteConfigTest, TerminalServicesGivesEachUserACopyMadeOnce) {
  writeIni(programIni(), kServerIni + QStringLiteral("TERMINAL_SERVICES= S \r\n"));
  const QByteArray original = readBytes(programIni());
  setAppData(tmp(QStringLiteral("appdata")));
  SuiteConfig config(programFolder());
  config.setWorkstationSeparator(u'\\');

  EXPECT_EQ(config.LocateIniFolder(QStringLiteral("GIRN.INI")), userFolder());
  EXPECT_EQ(config.iniFilePath(), userFolder() + QStringLiteral("GIRN.INI"));
  EXPECT_EQ(readBytes(userFolder() + QStringLiteral("GIRN.INI")), original);
  // `settingsFolder` has no final separator, unlike `LocateIniFolder`'s result.
  EXPECT_EQ(config.settingsFolder() + u'/', userFolder());

  // Later edits of the program folder's INI no longer reach this user, except
  // for Ano in the database file name, which is read there.
  writeIni(programIni(), kServerIni + QStringLiteral("TERMINAL_SERVICES=S\r\nAno=2017\r\nServidor=novo\r\n"));
  // Servidor and Ano still come from the per-user copy, which the rewrite did not overwrite.
  EXPECT_EQ(config.ResolveSuitePath(QStringLiteral("B")),
            QStringLiteral("srv01:C:\\GIRN_8\\Cidades\\X\\ARQ2016\\"));
  EXPECT_EQ(readBytes(userFolder() + QStringLiteral("GIRN.INI")), original);
  writeIni(programIni(), QStringLiteral("TERMINAL_SERVICES=S\r\nAno=2017\r\n"));
  // The folder comes from the copy, while the year in the file name is the program folder's Ano,
  // so the two can differ.
  EXPECT_EQ(config.AccountingDatabasePath(),
            QStringLiteral("srv01:C:\\GIRN_8\\Cidades\\X\\ARQ2016\\GIRN2017.FDB"));
  // The reference database sits in the TB folder.
  EXPECT_EQ(config.ReferenceDatabasePath(), QStringLiteral("srv01:C:\\GIRN_8\\TABDEF\\TCE_PCASP.FDB"));
}

// Only an upper-case S, together with a non-blank APPDATA whose folder can be created, gives a
// per-user copy. Every other case uses the program folder and creates no copy.
TEST_F(SuiteConfigTest, LocateIniFolderFallsBackOnTheProgramFolder) {
  struct Case {
    const char *name;
    QString terminalServices;
    std::optional<QString> appData;
    bool perUser;
  };
  // A regular file used as APPDATA, so the per-user folder cannot be created beneath it.
  writeText(tmp(QStringLiteral("arquivo")), QStringLiteral("x"));
  const Case cases[] = {
      {"per-user copy", QStringLiteral("TERMINAL_SERVICES=S\r\n"), tmp(QStringLiteral("appdata")), true},
      {"key absent", QString(), tmp(QStringLiteral("appdata")), false},
      {"N", QStringLiteral("TERMINAL_SERVICES=N\r\n"), tmp(QStringLiteral("appdata")), false},
      {"lower-case s", QStringLiteral("TERMINAL_SERVICES=s\r\n"), tmp(QStringLiteral("appdata")), false},
      {"APPDATA unset", QStringLiteral("TERMINAL_SERVICES=S\r\n"), std::nullopt, false},
      {"APPDATA blank", QStringLiteral("TERMINAL_SERVICES=S\r\n"), QStringLiteral("  "), false},
      {"folder cannot be created", QStringLiteral("TERMINAL_SERVICES=S\r\n"), tmp(QStringLiteral("arquivo")),
       false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts without a per-user folder, so the existence check at the end reflects only
    // that case.
    QDir(tmp(QStringLiteral("appdata"))).removeRecursively();
    if (c.appData)
      setAppData(*c.appData);
    else
      qunsetenv("APPDATA");
    writeIni(programIni(), kServerIni + c.terminalServices);
    SuiteConfig config(programFolder());
    EXPECT_EQ(config.LocateIniFolder(QStringLiteral("GIRN.INI")),
              c.perUser ? userFolder() : programFolder() + u'/');
    EXPECT_EQ(config.iniFilePath(), c.perUser ? userFolder() + QStringLiteral("GIRN.INI") : programIni());
    EXPECT_EQ(QFile::exists(userFolder() + QStringLiteral("GIRN.INI")), c.perUser);
  }
}

// A copy already present under any letter case is used as found. It is not overwritten, and no
// second file is added beside it.
TEST_F(SuiteConfigTest, ExistingPerUserCopyIsNeverOverwritten) {
  writeIni(programIni(), kServerIni + QStringLiteral("TERMINAL_SERVICES=S\r\n"));
  writeIni(userFolder() + QStringLiteral("girn.ini"),
           QStringLiteral("Ano=2015\r\nDiretorio_Servidor=P:\\\r\n"));
  setAppData(tmp(QStringLiteral("appdata")));
  SuiteConfig config(programFolder());
  config.setWorkstationSeparator(u'\\');
  EXPECT_EQ(config.iniFilePath(), userFolder() + QStringLiteral("girn.ini"));
  EXPECT_EQ(config.ResolveSuitePath(QStringLiteral("D")), QStringLiteral("P:\\ARQ2015\\"));
  EXPECT_EQ(QDir(userFolder()).entryList(QDir::Files), QStringList{QStringLiteral("girn.ini")});
}

// The INI file name is matched without regard to case, and the path keeps the name's actual case.
TEST_F(SuiteConfigTest, IniNameIsFoundWithoutRegardToCase) {
  writeIni(tmp(QStringLiteral("prog/Girn.ini")), QStringLiteral("Diretorio_Servidor=P:\\\r\nAno=2016\r\n"));
  SuiteConfig config(programFolder());
  config.setWorkstationSeparator(u'\\');
  EXPECT_EQ(config.iniFilePath(), tmp(QStringLiteral("prog/Girn.ini")));
  EXPECT_EQ(config.ResolveSuitePath(QStringLiteral("D")), QStringLiteral("P:\\ARQ2016\\"));
}

// A second constructor argument names an INI that replaces the program folder's one for every
// lookup, TERMINAL_SERVICES included.
TEST_F(SuiteConfigTest, IniOverrideStandsInForTheProgramFolderIni) {
  writeIni(programIni(), kServerIni + QStringLiteral("TERMINAL_SERVICES=S\r\n"));
  const QString other = tmp(QStringLiteral("outra/minha.ini"));
  writeIni(other, QStringLiteral("Ano=2019\r\nServidor=srv09\r\nCaminho_Base_Dados=F:\\B\\\r\n"));
  setAppData(tmp(QStringLiteral("appdata")));
  SuiteConfig config(programFolder(), other);
  config.setWorkstationSeparator(u'\\');

  // TERMINAL_SERVICES is read from the override too: no per-user copy.
  EXPECT_EQ(config.LocateIniFolder(QStringLiteral("GIRN.INI")), tmp(QStringLiteral("outra/")));
  EXPECT_EQ(config.iniFilePath(), other);
  EXPECT_EQ(config.settingsFolder(), tmp(QStringLiteral("outra")));
  // The accounting database is the B folder plus GIRN, the Ano value and .FDB.
  EXPECT_EQ(config.AccountingDatabasePath(), QStringLiteral("srv09:F:\\B\\ARQ2019\\GIRN2019.FDB"));
  EXPECT_FALSE(QFile::exists(userFolder() + QStringLiteral("GIRN.INI")));

  // With TERMINAL_SERVICES=S in it, the override is what gets copied.
  writeIni(other, QStringLiteral("Ano=2019\r\nTERMINAL_SERVICES=S\r\n"));
  EXPECT_EQ(config.iniFilePath(), userFolder() + QStringLiteral("GIRN.INI"));
  EXPECT_EQ(readBytes(userFolder() + QStringLiteral("GIRN.INI")), readBytes(other));
}

// The first time the per-user settings are loaded, they are seeded from the program folder's
// settings file when there is one.
TEST_F(SuiteConfigTest, PerUserSettingsStartFromTheProgramFolderOnes) {
  writeIni(programIni(), QStringLiteral("TERMINAL_SERVICES=S\r\n"));
  writeText(tmp(QStringLiteral("prog/girn-gerador.ini")), QStringLiteral("[BancoDados]\r\nSenha=wxyz\r\n"));
  setAppData(tmp(QStringLiteral("appdata")));
  SuiteConfig config(programFolder());
  EXPECT_EQ(config.loadSettings().databasePassword, u"wxyz");
  EXPECT_TRUE(QFile::exists(userFolder() + QStringLiteral("girn-gerador.ini")));

  // Without settings in the program folder the per-user file starts from the defaults.
  QDir(tmp(QStringLiteral("appdata"))).removeRecursively();
  QFile::remove(tmp(QStringLiteral("prog/girn-gerador.ini")));
  EXPECT_EQ(config.loadSettings(), ProgramSettings{});
  EXPECT_TRUE(QFile::exists(userFolder() + QStringLiteral("girn-gerador.ini")));
}

// `TestDatabaseFile` opens a trial connection to a named file in the folder of a kind. It returns
// false for a missing file, a file in the wrong folder or a file that is not a database.
TEST_F(SuiteConfigTest, TestDatabaseFileOpensATrialConnection) {
  test::TestDb db;
  // The workstation-side folders hold no databases: "D" and "TD" must test
  // the database folders.
  writeIni(programIni(), QStringLiteral("Ano=2016\r\n"
                                        "Caminho_Base_Dados={tmp}/GIRN_8/Cidades/X/\r\n"
                                        "Diretorio_Servidor={tmp}/estacao/\r\n"));
  // Without Servidor this is local mode, so the database paths have no server prefix and are plain
  // local paths.
  const QString yearFolder = tmp(QStringLiteral("GIRN_8/Cidades/X/ARQ2016/"));
  const QString tabdef = tmp(QStringLiteral("GIRN_8/TABDEF/"));
  ASSERT_TRUE(QDir().mkpath(yearFolder));
  ASSERT_TRUE(QDir().mkpath(tabdef));
  ASSERT_TRUE(QFile::copy(db.path(), yearFolder + QStringLiteral("GIRN2016.FDB")));
  ASSERT_TRUE(QFile::copy(db.path(), tabdef + QStringLiteral("TCE_PCASP.FDB")));
  // A file with a database name but no database inside, which must fail to open.
  writeText(yearFolder + QStringLiteral("LIXO.FDB"), QStringLiteral("não é uma base de dados"));

  SuiteConfig config(programFolder());
  config.setWorkstationSeparator(u'/');
  EXPECT_EQ(config.AccountingDatabasePath(), yearFolder + QStringLiteral("GIRN2016.FDB"));
  EXPECT_EQ(config.ReferenceDatabasePath(), tabdef + QStringLiteral("TCE_PCASP.FDB"));

  struct Case {
    const char *file;
    const char *kind;
    bool opens;
  };
  // The kind matches without regard to case, and D and TD look in the database folders, not in
  // Diretorio_Servidor.
  const Case cases[] = {
      {"GIRN2016.FDB", "B", true},   {"GIRN2016.FDB", "d", true}, // "D" tests the year's database folder
      {"TCE_PCASP.FDB", "TD", true}, {"TCE_PCASP.FDB", "TB", true}, {"GIRN2015.FDB", "B", false},
      {"TCE_PCASP.FDB", "B", false}, {"LIXO.FDB", "B", false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.file) + " " + c.kind);
    EXPECT_EQ(
        config.TestDatabaseFile(QString::fromLatin1(c.file), QString::fromLatin1(c.kind), db.settings()),
        c.opens);
  }
}
