/*
 * These tests check IniFile against the INI files the suite's installers write. Reading goes
 * through parse (bytes) or load (path), and lookup goes through value, rawValue and contains.
 * Editing goes through setValue, and output goes through toBytes or save. The shared sample
 * kGirnIni feeds the two lookup tests, and the other tests build their own input. The file tests
 * work in a QTemporaryDir and use readBytes and writeBytes to compare and seed exact bytes on
 * disk.
 */
#include "data/Errors.h"
#include "shell/IniFile.h"
#include "support/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace girn;

namespace {

// If the file cannot be opened, the result is an empty array, so a failed read just makes the byte
// comparison fail.
QByteArray readBytes(const QString &path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// ASSERT_TRUE may be used here because the function returns void. On failure it returns from this
// helper only, and the calling test goes on.
void writeBytes(const QString &path, const QByteArray &bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// The suite's INI as installers write it, CR LF line ends, Windows-1252.
const QByteArray kGirnIni = "; Configuração do GIRN\r\n"
                            "[GIRN]\r\n"
                            "Servidor=srv01\r\n"
                            "Caminho_Base_Dados=C:\\GIRN_8\\Cidades\\X\\\r\n"
                            "Diretorio_Servidor=\\\\srv01\\GIRN_8\\\r\n"
                            "Lista=a,b, c\r\n"
                            "  ano  =   2016   \r\n"
                            "Duplo=\"  com espa\xE7os  \"\r\n"
                            "Simples='x'\r\n"
                            "SoUmaAspa=\"abc\r\n"
                            "AspasTrocadas=\"abc'\r\n"
                            "Aspa='\r\n"
                            "Vazio=\r\n"
                            "VazioAspas=\"\"\r\n"
                            "Igual=a=b\r\n"
                            "Comentario=x ; nao e comentario\r\n"
                            "Repetida=primeira\r\n"
                            "REPETIDA=segunda\r\n"
                            ";Comentada=1\r\n"
                            "SemIgual\r\n"
                            "\r\n"
                            "[ Outra ]\r\n"
                            "Servidor=outro\r\n"
                            "[GIRN]\r\n"
                            "SoNaSegunda=1\r\n";

} // namespace

// Each case must both return the expected text from value and be reported by contains, so a found
// key is never an empty match.
TEST(IniFile, ReadsValuesAsWindowsDoes) {
  const IniFile ini = IniFile::parse(kGirnIni);
  struct Case {
    const char *section;
    const char *key;
    QString expected;
  };
  // Section and key names in the cases differ in case from the sample on purpose, for example
  // "girn" and "SERVIDOR" against "[GIRN]" and "Servidor".
  const Case cases[] = {
      // Backslashes and commas are plain characters (QSettings would unescape
      // the first and split the second into a list).
      {"GIRN", "Caminho_Base_Dados", QStringLiteral("C:\\GIRN_8\\Cidades\\X\\")},
      {"GIRN", "Diretorio_Servidor", QStringLiteral("\\\\srv01\\GIRN_8\\")},
      {"GIRN", "Lista", QStringLiteral("a,b, c")},
      // Names without regard to case, blanks around names and values dropped.
      {"girn", "SERVIDOR", QStringLiteral("srv01")},
      {"GIRN", "Ano", QStringLiteral("2016")},
      {"outra", "servidor", QStringLiteral("outro")},
      // One pair of matching quotes is dropped, what lies inside stays.
      {"GIRN", "Duplo", QStringLiteral("  com espaços  ")},
      {"GIRN", "Simples", QStringLiteral("x")},
      {"GIRN", "SoUmaAspa", QStringLiteral("\"abc")},
      {"GIRN", "AspasTrocadas", QStringLiteral("\"abc'")},
      {"GIRN", "Aspa", QStringLiteral("'")},
      // Only the first "=" separates; no inline comments.
      {"GIRN", "Igual", QStringLiteral("a=b")},
      {"GIRN", "Comentario", QStringLiteral("x ; nao e comentario")},
      // The first of duplicate keys, and of duplicate sections, wins.
      {"GIRN", "Repetida", QStringLiteral("primeira")},
  };
  // SCOPED_TRACE tags every failure with the key, since all cases share the two expectations
  // below.
  for (const Case &c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(ini.value(QString::fromLatin1(c.section), QString::fromLatin1(c.key)), c.expected);
    EXPECT_TRUE(ini.contains(QString::fromLatin1(c.section), QString::fromLatin1(c.key)));
  }

  // These keys all lack an entry in the first [GIRN]: a commented line, a line with no "=", a key
  // only in the repeated section, and an unknown key. For each, rawValue must be null and value
  // must give the default.
  const char *absent[] = {"Comentada", ";Comentada", "SemIgual", "SoNaSegunda", "Inexistente"};
  for (const char *key : absent) {
    SCOPED_TRACE(key);
    EXPECT_FALSE(ini.contains(QStringLiteral("GIRN"), QString::fromLatin1(key)));
    EXPECT_TRUE(ini.rawValue(QStringLiteral("GIRN"), QString::fromLatin1(key)).isNull());
    EXPECT_EQ(ini.value(QStringLiteral("GIRN"), QString::fromLatin1(key), QStringLiteral("pad")), u"pad");
  }
  // An unknown section is absent just like an unknown key.
  EXPECT_FALSE(ini.contains(QStringLiteral("Nenhuma"), QStringLiteral("Servidor")));
}

// "Vazio=" and "VazioAspas=\"\"" both read as an empty but non-null raw value, so contains is
// true. value still falls back to the default "N", which means an empty value counts as unset
// there.
TEST(IniFile, BlankKeyGetsTheDefaultButIsPresent) {
  const IniFile ini = IniFile::parse(kGirnIni);
  for (const char *key : {"Vazio", "VazioAspas"}) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(ini.contains(QStringLiteral("GIRN"), QString::fromLatin1(key)));
    const QString raw = ini.rawValue(QStringLiteral("GIRN"), QString::fromLatin1(key));
    EXPECT_FALSE(raw.isNull());
    EXPECT_TRUE(raw.isEmpty());
    EXPECT_EQ(ini.value(QStringLiteral("GIRN"), QString::fromLatin1(key), QStringLiteral("N")), u"N");
  }
}

// The same two values appear in Windows-1252 bytes and in UTF-8, with and without a byte order
// mark, and with CR LF, LF or mixed line ends. Every form must decode to identical text.
TEST(IniFile, LineEndsAndEncodings) {
  struct Case {
    const char *name;
    QByteArray bytes;
  };
  const Case cases[] = {
      {"CR LF, Windows-1252", "[S]\r\nK=S\xE3o Jo\xE3o\r\nL=\x80 1\r\n"},
      {"LF, Windows-1252, no final line end", "[S]\nK=S\xE3o Jo\xE3o\nL=\x80 1"},
      {"UTF-8", "[S]\nK=S\xC3\xA3o Jo\xC3\xA3o\r\nL=\xE2\x82\xAC 1\n"},
      {"UTF-8 with byte order mark", "\xEF\xBB\xBF[S]\r\nK=S\xC3\xA3o Jo\xC3\xA3o\r\nL=\xE2\x82\xAC 1\r\n"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const IniFile ini = IniFile::parse(c.bytes);
    // Lower-case "s" and "k" also check that case folding works on the decoded names.
    EXPECT_EQ(ini.value(QStringLiteral("s"), QStringLiteral("k")), QStringLiteral("São João"));
    EXPECT_EQ(ini.value(QStringLiteral("S"), QStringLiteral("L")), QStringLiteral("€ 1"));
  }
}

// A missing file is not an error: load yields an empty IniFile whose toBytes is empty.
TEST(IniFile, MissingFileReadsAsEmpty) {
  QTemporaryDir dir;
  const IniFile ini = IniFile::load(dir.filePath(QStringLiteral("nada.ini")));
  EXPECT_FALSE(ini.contains(QStringLiteral("GIRN"), QStringLiteral("Ano")));
  EXPECT_EQ(ini.value(QStringLiteral("GIRN"), QStringLiteral("SO_Servidor"), QStringLiteral("WINDOWS")),
            u"WINDOWS");
  EXPECT_TRUE(ini.toBytes().isEmpty());
}

// setValue edits the document instead of rebuilding it. The comment line is kept. "MES" updates
// "mes" in place and keeps the spelling already in the file. The new key "Orgao" goes after the
// section's last entry, before the blank line. The new section "[Nova]" comes at the end after a
// blank line. Output uses CR LF although the input used LF.
TEST(IniFile, SetValueKeepsTheRestOfTheFile) {
  IniFile ini = IniFile::parse("; parametros\n"
                               "[TCEMG]\n"
                               "mes=01\n"
                               "Pasta=C:\\Saida\\\n"
                               "\n"
                               "[Outra]\n"
                               "x=1\n");
  ini.setValue(QStringLiteral("tcemg"), QStringLiteral("MES"), QStringLiteral("12"));
  ini.setValue(QStringLiteral("TCEMG"), QStringLiteral("Orgao"), QStringLiteral("02"));
  ini.setValue(QStringLiteral("Nova"), QStringLiteral("Lista"), QStringLiteral("a,b\\c"));
  EXPECT_EQ(ini.toBytes(), QByteArray("; parametros\r\n"
                                      "[TCEMG]\r\n"
                                      "mes=12\r\n"
                                      "Pasta=C:\\Saida\\\r\n"
                                      "Orgao=02\r\n"
                                      "\r\n"
                                      "[Outra]\r\n"
                                      "x=1\r\n"
                                      "\r\n"
                                      "[Nova]\r\n"
                                      "Lista=a,b\\c\r\n"));
}

// Each value goes through save and load and must come back unchanged from rawValue. That includes
// outer blanks, outer quotes, "=" and ";", characters outside ASCII, and the empty string.
TEST(IniFile, WrittenValuesReadBackUnchanged) {
  const QString values[] = {
      QStringLiteral("C:\\GIRN_8\\Cidades\\X\\"),
      QStringLiteral("\\\\srv01\\GIRN_8\\"),
      QStringLiteral("1,2,3"),
      QStringLiteral("  espaços nas pontas "),
      QStringLiteral("\"entre aspas\""),
      QStringLiteral("'x'"),
      QStringLiteral("a=b;c"),
      QStringLiteral("Licitação nº 5 – €"),
      QStringLiteral(""),
  };
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("TCEMGPARAM.ini"));
  IniFile ini;
  // Keys are K0 to K8, one per value, all in one section.
  for (int i = 0; i < int(std::size(values)); ++i)
    ini.setValue(QStringLiteral("TCEMG"), QStringLiteral("K%1").arg(i), values[i]);
  ini.save(path);
  const IniFile back = IniFile::load(path);
  for (int i = 0; i < int(std::size(values)); ++i) {
    SCOPED_TRACE(values[i].toStdString());
    EXPECT_EQ(back.rawValue(QStringLiteral("TCEMG"), QStringLiteral("K%1").arg(i)), values[i]);
  }
  // Line breaks cannot live in a value: they become blanks.
  ini.setValue(QStringLiteral("TCEMG"), QStringLiteral("Quebra"), QStringLiteral("a\r\nb\nc"));
  // "a\r\nb\nc" becomes "a b c", so a CR LF pair turns into a single blank, not two.
  EXPECT_EQ(ini.value(QStringLiteral("TCEMG"), QStringLiteral("Quebra")), u"a b c");
}

// The file is seeded with LF ends, and save must rewrite the whole file with CR LF and
// Windows-1252 bytes.
TEST(IniFile, SaveWritesWindows1252WithCrLf) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("p.ini"));
  writeBytes(path, "[S]\nNome=antigo\n");
  IniFile ini = IniFile::load(path);
  ini.setValue(QStringLiteral("S"), QStringLiteral("Nome"), QStringLiteral("Conceição"));
  ini.save(path);
  EXPECT_EQ(readBytes(path), QByteArray("[S]\r\nNome=Concei\xE7\xE3o\r\n"));
  // Only p.ini may remain, hidden files included, so saving leaves no temporary or backup file
  // beside it.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("p.ini")});
}

// The mask drops the User bits, because those describe the current user, who owns the file.
// Without the mask, owner-only could not compare equal.
TEST(IniFile, SaveGivesThePermissionsAsked) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("segredo.ini"));
  IniFile ini;
  ini.setValue(QStringLiteral("BancoDados"), QStringLiteral("Senha"), QStringLiteral("abcd"));
  const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
  ini.save(path, ownerOnly);
  EXPECT_EQ(QFile::permissions(path) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser), ownerOnly);
  // Saving again keeps them.
  ini.save(path);
  // A save with no permissions given keeps the ones the file already has.
  EXPECT_EQ(QFile::permissions(path) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser), ownerOnly);
}

TEST(IniFile, SaveToAMissingFolderRaisesFileError) {
  QTemporaryDir dir;
  IniFile ini;
  ini.setValue(QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("v"));
  // save does not create missing folders and reports this as FileError.
  EXPECT_THROW(ini.save(dir.filePath(QStringLiteral("nao/existe/p.ini"))), FileError);
}

// A full disk while saving the remembered choices: an error, and the file
// as it was rather than a short one.
TEST(IniFile, SaveThatCannotWriteEverythingKeepsTheEarlierFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("p.ini"));
  writeBytes(path, "[S]\r\nK=antigo\r\n");
  IniFile ini = IniFile::load(path);
  // 3000 characters is well over the 1024-byte limit set below, so the save cannot complete.
  ini.setValue(QStringLiteral("S"), QStringLiteral("K"), QString(3000, u'x'));
  {
    // The limit lasts only for this block, so the reads after it are not affected.
    const test::FileSizeLimit full(1024);
    EXPECT_THROW(ini.save(path), FileError);
  }
  // The earlier bytes must be intact, not cut short or replaced.
  EXPECT_EQ(readBytes(path), QByteArray("[S]\r\nK=antigo\r\n"));
  // A failed save also leaves no leftover file in the folder.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("p.ini")});
}
