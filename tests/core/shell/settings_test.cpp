/*
 * Checks how the program's own settings file is handled. A missing file is written with the
 * defaults and made readable and writable by its owner only. A file that already exists is read
 * without being rewritten. Saving keeps the lines already in the file. A folder that cannot be
 * written still yields the defaults. Each test works in its own temporary folder through the
 * static `ProgramSettings::load` and the member `save`.
 */
#include "shell/IniFile.h"
#include "shell/Settings.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace girn;

namespace {

// A file that cannot be opened reads as an empty array, so comparisons against a missing file fail
// instead of crashing.
QByteArray readBytes(const QString &path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT_TRUE needs a function returning void, which is why this helper returns nothing; opening
// WriteOnly truncates any earlier content.
void writeBytes(const QString &path, const QByteArray &bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// Qt's ReadUser, WriteUser and ExeUser describe the current user's access rather than mode bits,
// so masking them out leaves only the owner, group and other bits to compare.
constexpr QFileDevice::Permissions kUserAliases =
    QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;

} // namespace

// Loading from an empty folder both returns the defaults and leaves a file behind with exactly
// those defaults in it.
TEST(ProgramSettings, MissingFileIsCreatedWithTheDefaultsForItsOwnerOnly) {
  QTemporaryDir dir;
  const ProgramSettings loaded = ProgramSettings::load(dir.path());
  EXPECT_EQ(loaded, ProgramSettings{});

  const QString path = dir.filePath(QStringLiteral("girn-gerador.ini"));
  ASSERT_TRUE(QFile::exists(path));
  // Owner read and write with no group or other bits: the file must not be readable by other
  // accounts.
  EXPECT_EQ(QFile::permissions(path) & ~kUserAliases, QFileDevice::ReadOwner | QFileDevice::WriteOwner);

  const IniFile ini = IniFile::load(path);
  EXPECT_EQ(ini.value(QStringLiteral("BancoDados"), QStringLiteral("Usuario")), u"GIRNSIC1");
  EXPECT_EQ(ini.value(QStringLiteral("AmbienteTeste"), QStringLiteral("CodUnidade")), u"01000");
  EXPECT_TRUE(ini.contains(QStringLiteral("Clientes"), QStringLiteral("CnpjCorrecoesLicitacao")));
  // Checked on the raw bytes so that the CRLF line ends and the one-key-per-line layout of the
  // written file are enforced, not just the parsed values.
  EXPECT_TRUE(readBytes(path).contains("\r\n[Enderecos]\r\nSiteDownload=www.quelmax.com.br\r\n"));

  // The second load finds the file just written, so this proves that the written defaults read
  // back unchanged.
  EXPECT_EQ(ProgramSettings::load(dir.path()), loaded);
}

// Only the shape of each default is pinned here, for example seven capitals and a digit for the
// user, so the defaults can change without breaking the test.
TEST(ProgramSettings, DefaultsHaveTheirDocumentedForms) {
  const ProgramSettings s;
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^[A-Z]{7}[0-9]$")).match(s.databaseUser).hasMatch());
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^[a-z]{4}$")).match(s.databasePassword).hasMatch());
  const ProgramSettings::TestEnvironment &t = s.testEnvironment;
  EXPECT_TRUE(
      QRegularExpression(QStringLiteral("^[A-Z][0-9]{4}$")).match(t.municipalityCode).hasMatch());
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9]{14}$")).match(t.municipalityCnpj).hasMatch());
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9]{11}$")).match(t.cpf).hasMatch());
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9]{14}$")).match(s.supplierCnpj).hasMatch());
  EXPECT_EQ(t.organ1Code, u"01");
  EXPECT_EQ(t.organ1Type, u"02");
  EXPECT_EQ(t.organ2Code, u"02");
  EXPECT_EQ(t.organ2Type, u"01");
  EXPECT_EQ(t.unitCode, u"01000");
  EXPECT_TRUE(s.procurementCorrectionsCnpj.isEmpty());
  EXPECT_TRUE(s.accountPlanCnpj.isEmpty());
}

// Several reader rules are exercised at once. Section and key names match without regard to case.
// An empty or blank value keeps the default. Surrounding quotes are stripped. Backslashes in a
// path are kept literally.
TEST(ProgramSettings, ExistingFileIsReadAndLeftAlone) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("girn-gerador.ini"));
  // The comment line carries non-ASCII single-byte text, which must survive because the file is
  // never rewritten.
  const QByteArray bytes = "; configurado pela instala\xE7\xE3o\r\n"
                           "[bancodados]\r\n"
                           "USUARIO=OUTROUS2\r\n"
                           "Senha=\r\n"
                           "[Clientes]\r\n"
                           "CnpjPlanoContas=12345678/0001-95\r\n"
                           "[AmbienteTeste]\r\n"
                           "CodigoMunicipio=   \r\n"
                           "Cpf=\"98765432100\"\r\n"
                           "[Arquivos]\r\n"
                           "ListaMunicipios=C:\\GIRN_8\\municipios.txt\r\n";
  writeBytes(path, bytes);

  ProgramSettings expected;
  expected.databaseUser = QStringLiteral("OUTROUS2");
  expected.accountPlanCnpj = QStringLiteral("12345678/0001-95");
  expected.testEnvironment.cpf = QStringLiteral("98765432100");
  expected.municipalityListFile = QStringLiteral("C:\\GIRN_8\\municipios.txt");
  EXPECT_EQ(ProgramSettings::load(dir.path()), expected);
  // Byte-for-byte equality: reading an existing file must not touch it.
  EXPECT_EQ(readBytes(path), bytes);
}

// The new values carry edge characters for an INI line: leading and trailing spaces, a semicolon,
// a quote and a comma. They must all round-trip through save and load.
TEST(ProgramSettings, SaveKeepsCommentsAndReadsBack) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("girn-gerador.ini"));
  writeBytes(path, "; n\xE3o apagar\r\n[BancoDados]\r\nUsuario=ABCDEFG1\r\n");
  ProgramSettings s = ProgramSettings::load(dir.path());
  s.databasePassword = QStringLiteral(" a;b\"c ");
  s.procurementCorrectionsCnpj = QStringLiteral("11222333000181");
  s.sicomPortal = QStringLiteral("https://exemplo.gov.br/a,b");
  s.save(dir.path());
  EXPECT_EQ(ProgramSettings::load(dir.path()), s);
  // The original comment and existing key stay first, so saving edits the file in place rather
  // than regenerating it from scratch.
  EXPECT_TRUE(readBytes(path).startsWith("; n\xE3o apagar\r\n[BancoDados]\r\nUsuario=ABCDEFG1\r\n"));
  // Saving keeps the owner-only permissions that creation set.
  EXPECT_EQ(QFile::permissions(path) & ~kUserAliases, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST(ProgramSettings, FolderThatCannotBeWrittenGivesTheDefaults) {
  QTemporaryDir dir;
  // The subfolder is never created, so the file cannot be written, and load still returns the
  // defaults without failing.
  EXPECT_EQ(ProgramSettings::load(dir.filePath(QStringLiteral("nao/existe"))), ProgramSettings{});
}

// With no list file set, the list is looked for as a fixed name beside the program; a set path is
// returned unchanged.
TEST(ProgramSettings, MunicipalityListIsFoundBesideTheProgram) {
  ProgramSettings s;
  EXPECT_EQ(s.municipalityListPath(QStringLiteral("/opt/girn")), u"/opt/girn/municipios_mg.txt");
  s.municipalityListFile = QStringLiteral("/dados/lista.txt");
  EXPECT_EQ(s.municipalityListPath(QStringLiteral("/opt/girn")), u"/dados/lista.txt");
}

TEST(ProgramSettings, CredentialsCarryTheLogin) {
  ProgramSettings s;
  s.databaseUser = QStringLiteral("XYZWVUT3");
  s.databasePassword = QStringLiteral("abcd");
  const db::ConnectionSettings c = s.credentials();
  EXPECT_EQ(c.user, u"XYZWVUT3");
  EXPECT_EQ(c.password, u"abcd");
  // Only the login is filled in; the database is left empty.
  EXPECT_TRUE(c.database.isEmpty());
}
