/*
 * Checks the remembered choices. They are read from a file with a [TCEMG] section, unreadable or
 * absent values fall back to defaults, and they survive a save and reload. A remembered
 * municipality is found in a list by code before position. The municipality list is read from
 * Windows-1252 or UTF-8 text.
 */
#include "data/Win1252.h"
#include "engine/RememberedChoices.h"
#include "support/TestDb.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace girn;

namespace {

// The result of open is not checked, so a failure shows up later as a load that reads nothing.
void Write(const QString &path, const QByteArray &bytes) {
  QFile f(path);
  f.open(QIODevice::WriteOnly);
  f.write(bytes);
}

} // namespace

TEST(RememberedChoices, ReadsTheWindowsKeysWithTheirDefaults) {
  QTemporaryDir dir;
  // A file written by the earlier program: no code key, a bad number.
  Write(RememberedChoices::filePath(dir.path()),
        "[TCEMG]\r\nMUNICIPIO=5\r\nCAMINHO=C:\\SICOM\\\r\nENTIDADE=2\r\nMES=x\r\nCHLICITACAO=1\r\n");
  const RememberedChoices r = RememberedChoices::load(dir.path());
  EXPECT_EQ(r.municipio, 5);
  // The file has no code key, so the code stays empty.
  EXPECT_TRUE(r.municipioCodigo.isEmpty());
  EXPECT_EQ(r.caminho, QStringLiteral("C:\\SICOM\\"));
  EXPECT_EQ(r.entidade, QStringLiteral("2"));
  // "x" is not a number, so the month falls back to -1.
  EXPECT_EQ(r.mes, -1);
  // Keys the file lacks take their defaults: 2 for tipoDoc and -1 for tipoLrf.
  EXPECT_EQ(r.tipoDoc, 2);
  EXPECT_EQ(r.tipoLrf, -1);
  EXPECT_TRUE(r.chLicitacao);

  RememberedChoices changed = r;
  changed.municipioCodigo = QStringLiteral("3106");
  changed.chLicitacao = false;
  // Saving and loading again keeps both the changed fields and the untouched ones, such as the
  // path with its backslashes.
  changed.save(dir.path());
  const RememberedChoices again = RememberedChoices::load(dir.path());
  EXPECT_EQ(again.municipioCodigo, QStringLiteral("3106"));
  EXPECT_FALSE(again.chLicitacao);
  EXPECT_EQ(again.caminho, r.caminho);
}

TEST(RememberedChoices, TheCodeWinsOverThePosition) {
  const QStringList list = {QStringLiteral("1338 - ABADIA DOS DOURADOS"),
                            QStringLiteral("3106 - BELO HORIZONTE")};
  struct Case {
    int position;
    QString code;
    int expected;
  };
  // A code found in the list wins over the position, so code 3106 at position 0 gives 1. Without a
  // code, a position inside the list is used and 5 (past the 2 entries) gives -1. A code missing
  // from the list gives -1 even with a valid position.
  const Case cases[] = {{0, QStringLiteral("3106"), 1},
                        {1, QString(), 1},
                        {5, QString(), -1},
                        {0, QStringLiteral("9999"), -1},
                        {-1, QString(), -1}};
  for (const Case &c : cases) {
    RememberedChoices r;
    r.municipio = c.position;
    r.municipioCodigo = c.code;
    EXPECT_EQ(r.municipalityIndex(list), c.expected) << c.position << " " << c.code.toStdString();
  }
}

TEST(MunicipalityList, ReadsEntriesSkippingCommentsInEitherEncoding) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("m.txt"));
  // The "#" line and the blank line are skipped, and É is read back from its Windows-1252 byte.
  Write(path, ToWin1252(QStringLiteral("# lista\r\n1339 - ABAETÉ\r\n\r\n3563 - WENCESLAU BRAZ\r\n")));
  EXPECT_EQ(LoadMunicipalityList(path),
            QStringList({QStringLiteral("1339 - ABAETÉ"), QStringLiteral("3563 - WENCESLAU BRAZ")}));
  Write(path, QStringLiteral("1342 - AÇUCENA\n").toUtf8());
  EXPECT_EQ(LoadMunicipalityList(path), QStringList{QStringLiteral("1342 - AÇUCENA")});
  // A missing file gives an empty list rather than an error.
  EXPECT_TRUE(LoadMunicipalityList(dir.filePath(QStringLiteral("none.txt"))).isEmpty());
  // The shipped list holds the first and last municipality of the court's table.
  const QStringList shipped =
      LoadMunicipalityList(test::SourcePath(QStringLiteral("data/municipios_mg.txt")));
  EXPECT_EQ(shipped.first(), QStringLiteral("1338 - ABADIA DOS DOURADOS"));
  EXPECT_EQ(shipped.last(), QStringLiteral("3563 - WENCESLAU BRAZ"));
  // A code with a non-digit yields a null string.
  EXPECT_EQ(MunicipalityCodeOf(QStringLiteral("31x6")), QString());
}
