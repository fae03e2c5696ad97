/*
 * Checks how record text becomes file bytes. WriteLineText puts a blank between separators that
 * touch and turns each line break into a blank. LineWriter encodes the lines as Windows-1252, ends
 * them with CRLF on request and counts them. It shows the file under its name only when commit
 * succeeds, and it raises FileError when the file cannot be created or written. Without commit, a
 * file already under that name keeps its bytes.
 */
#include "data/Errors.h"
#include "engine/LineWriter.h"
#include "support/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace girn;

namespace {

// A file that cannot be opened reads as "(missing)", so a comparison that fails shows that text
// rather than an empty array.
QByteArray contentsOf(const QString &path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly))
    return QByteArrayLiteral("(missing)");
  return f.readAll();
}

// Hidden and system entries are listed too, so any temporary the writer leaves beside the file
// makes the list differ.
QStringList everythingIn(const QString &folder) {
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

} // namespace

// Each separator followed at once by another gets one blank, so "A;;;B;" has two gaps and gives
// "A; ; ;B;". Each CR or LF becomes one blank, so "\r\r\n\n" gives four blanks. A null string
// stays null.
TEST(WriteLineText, PutsABlankBetweenConsecutiveSeparators) {
  const std::pair<QString, QString> cases[] = {
      {QStringLiteral("10;;X;"), QStringLiteral("10; ;X;")},
      {QStringLiteral("A;;;B;"), QStringLiteral("A; ; ;B;")},
      {QStringLiteral(";;A;"), QStringLiteral("; ;A;")},
      {QStringLiteral(";A;"), QStringLiteral(";A;")},
      {QStringLiteral("10;12345;ABC;"), QStringLiteral("10;12345;ABC;")},
      {QStringLiteral("; ;"), QStringLiteral("; ;")},
      // A break inside the text never ends the record.
      {QStringLiteral("10;A\nB;\r;"), QStringLiteral("10;A B; ;")},
      {QStringLiteral("10;A\r\r\n\nB;"), QStringLiteral("10;A    B;")},
      {QString(), QString()},
  };
  for (const auto &[line, written] : cases)
    EXPECT_EQ(WriteLineText(line), written) << qPrintable(line);
}

TEST(LineWriter, WritesWindows1252WithCrLfAndNoBom) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("ORGAO.csv"));
  {
    LineWriter w(path);
    // The counter is 1 before any line and 4 after three, so it holds the number the next line
    // will get.
    EXPECT_EQ(w.lineCounter(), 1);
    // Ç, Ã, é, € and º each become one Windows-1252 byte, 日 has none and is written as '?', and
    // the closing ";;" gets its blank.
    w.WriteLine(QStringLiteral("10;AÇÃO é;€ º;日;;"), true);
    w.WriteNoDataRecord();
    // false writes no line end, so the file's last bytes are "FIM;".
    w.WriteLine(QStringLiteral("FIM;"), false);
    EXPECT_EQ(w.lineCounter(), 4);
    EXPECT_FALSE(QFile::exists(path)) << "visible before commit";
    w.commit();
  }
  EXPECT_EQ(contentsOf(path), QByteArray("10;A\xC7\xC3O \xE9;\x80 \xBA;?; ;\r\n"
                                         "99;\r\n"
                                         "FIM;"));
  // The name's only entry after commit: no temporary is left behind.
  EXPECT_EQ(everythingIn(dir.path()), QStringList{QStringLiteral("ORGAO.csv")});
}

TEST(LineWriter, WithoutCommitLeavesNoFileAndKeepsAnEarlierOne) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString fresh = dir.filePath(QStringLiteral("NOVO.csv"));
  {
    LineWriter w(fresh);
    w.WriteLine(QStringLiteral("10;A;"), true);
  }
  EXPECT_TRUE(everythingIn(dir.path()).isEmpty());

  const QString earlier = dir.filePath(QStringLiteral("ANTIGO.csv"));
  {
    LineWriter w(earlier);
    w.WriteNoDataRecord();
    w.commit();
  }
  {
    LineWriter w(earlier);
    w.WriteLine(QStringLiteral("10;B;"), true);
  }
  // A rewrite that is never committed leaves the committed "99;" line in place.
  EXPECT_EQ(contentsOf(earlier), QByteArray("99;\r\n"));
  {
    LineWriter w(earlier);
    w.WriteLine(QStringLiteral("10;C;"), true);
    w.commit();
  }
  EXPECT_EQ(contentsOf(earlier), QByteArray("10;C;\r\n"));
  EXPECT_EQ(everythingIn(dir.path()), QStringList{QStringLiteral("ANTIGO.csv")});
}

TEST(LineWriter, AFileThatCannotBeCreatedRaisesFileErrorNamingItAndWhy) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // A folder already holds the file's name, so creating the file there must fail.
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("ORGAO.csv")));
  const struct {
    QString path;
    QString reason;
  } cases[] = {
      {dir.filePath(QStringLiteral("falta/ORGAO.csv")),
       QStringLiteral("A pasta ") + QDir::toNativeSeparators(dir.filePath(QStringLiteral("falta"))) +
           QStringLiteral(" não existe.")},
      {dir.filePath(QStringLiteral("ORGAO.csv")), QStringLiteral("Já existe uma pasta com esse nome.")},
  };
  for (const auto &c : cases) {
    try {
      LineWriter w(c.path);
      FAIL() << "no error";
    } catch (const FileError &e) {
      // The message gives the path in native separators and ends in ".", then a CR and the case's
      // reason.
      EXPECT_EQ(e.message(), QStringLiteral("Não foi possível criar o arquivo ") +
                                 QDir::toNativeSeparators(c.path) + QStringLiteral(".\r") + c.reason);
    }
  }
}

// A disk that fills up while the file is written: whether the failing write
// is one of the lines or the last bytes held back until the end, the run
// hears of it, the message names the file and the reason, and nothing
// appears under the file's name (an earlier file of that name stays).
TEST(LineWriter, AWriteThatFailsRaisesFileErrorAndPublishesNothing) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QStringLiteral("EMP.CSV"));
  const QByteArray line(200, 'A');
  // One 202-byte line fits under the 4096-byte limit. Thirty lines (6060 bytes) and 2000 lines
  // both go past it.
  for (const int lines : {1, 30, 2000}) {
    SCOPED_TRACE(lines);
    {
      // Each round first commits a "99;" file, so the round can check that a failed write leaves
      // it untouched.
      LineWriter earlier(path);
      earlier.WriteNoDataRecord();
      earlier.commit();
    }
    QString message;
    {
      // While this object is in scope, a write that takes the file past 4096 bytes fails with
      // "File too large".
      const test::FileSizeLimit full(4096);
      try {
        LineWriter w(path);
        for (int i = 0; i < lines; ++i)
          w.WriteLine(QString::fromLatin1(line), true);
        w.commit();
      } catch (const FileError &e) {
        message = e.message();
      }
    }
    if (lines == 1) {
      // Small enough to fit: written whole.
      EXPECT_TRUE(message.isEmpty()) << message.toStdString();
      // 200 letters plus CR and LF.
      EXPECT_EQ(contentsOf(path).size(), line.size() + 2);
      continue;
    }
    EXPECT_EQ(message,
              QStringLiteral("Erro ao gravar o arquivo ") + QDir::toNativeSeparators(path) +
                  QStringLiteral(".\rO arquivo passou do tamanho máximo permitido (File too large)."));
    // The earlier file's bytes survive, and no partial or temporary file is left beside it.
    EXPECT_EQ(contentsOf(path), QByteArray("99;\r\n"));
    EXPECT_EQ(everythingIn(dir.path()), QStringList{QStringLiteral("EMP.CSV")});
  }
}
