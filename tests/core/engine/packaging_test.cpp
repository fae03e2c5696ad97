#include "engine/Packaging.h"
#include "support/FileSizeLimit.h"
#include "support/RunFixture.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace girn;

namespace {

void writeFile(const QString &path, const QByteArray &bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

} // namespace

TEST(Packaging, PacksEveryCsvOfTheFolderTreeUnderItsBareName) {
  QTemporaryDir dir;
  const QString folder = dir.path() + u'/';
  writeFile(folder + QStringLiteral("IDE.CSV"), "99;\r\n");
  writeFile(folder + QStringLiteral("sub/EMP.csv"), "10;\r\n");
  writeFile(folder + QStringLiteral("LEIA.TXT"), "x");
  writeFile(folder + QStringLiteral("AM.ZIP"), "stale");
  const PackResult r = PackRun(folder, QStringLiteral("AM.ZIP"), {});
  ASSERT_TRUE(r.created) << r.error.toStdString();
  EXPECT_EQ(r.archivePath, folder + QStringLiteral("AM.ZIP"));
  EXPECT_EQ(test::ZipEntries(r.archivePath),
            (QStringList{QStringLiteral("IDE.CSV"), QStringLiteral("EMP.csv")}));
  EXPECT_FALSE(QFile::exists(r.archivePath + QStringLiteral(".tmp")));
}

TEST(Packaging, NoCsvMeansNoArchive) {
  QTemporaryDir dir;
  const PackResult r = PackRun(dir.path() + u'/', QStringLiteral("AM.ZIP"), {});
  EXPECT_FALSE(r.created);
  EXPECT_FALSE(QFile::exists(dir.path() + QStringLiteral("/AM.ZIP")));
}

TEST(Packaging, ArchiveNameGetsItsExtensionOnce) {
  EXPECT_EQ(ArchiveFileName(QStringLiteral("/x/AM.ZIP")), QStringLiteral("/x/AM.ZIP"));
  EXPECT_EQ(ArchiveFileName(QStringLiteral("/x/am.zip")), QStringLiteral("/x/am.zip"));
  EXPECT_EQ(ArchiveFileName(QStringLiteral("/x/AM_2016")), QStringLiteral("/x/AM_2016.zip"));
}

// The disk fills up while the archive is written: no archive, not even a
// short one, and the reason names the archive, so the run keeps the files.
TEST(Packaging, AnArchiveThatCannotBeWrittenWholeIsNotCreated) {
  QTemporaryDir dir;
  const QString folder = dir.path() + u'/';
  for (const QString &name : {QStringLiteral("IDE.CSV"), QStringLiteral("EMP.CSV")}) {
    QByteArray noise(3000, Qt::Uninitialized);
    for (char &c : noise)
      c = static_cast<char>(QRandomGenerator::global()->bounded(256));
    writeFile(folder + name, noise);
  }
  PackResult r;
  {
    const test::FileSizeLimit full(4096);
    r = PackRun(folder, QStringLiteral("AM.ZIP"), {});
  }
  EXPECT_FALSE(r.created);
  EXPECT_EQ(r.error,
            QStringLiteral("Erro ao gravar o arquivo ") + QDir::toNativeSeparators(folder) +
                QStringLiteral("AM.ZIP.\rO arquivo passou do tamanho máximo permitido (File too large)."));
  EXPECT_EQ(QDir(folder).entryList(QDir::Files),
            (QStringList{QStringLiteral("EMP.CSV"), QStringLiteral("IDE.CSV")}));
}
