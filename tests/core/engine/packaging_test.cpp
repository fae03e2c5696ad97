#include "engine/PackAhead.h"
#include "engine/Packaging.h"
#include "support/FileSizeLimit.h"
#include "support/RunFixture.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <zip.h>

using namespace girn;

namespace {

void writeFile(const QString &path, const QByteArray &bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

void setModified(const QString &path, const QDateTime &when) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  ASSERT_TRUE(f.setFileTime(when, QFileDevice::FileModificationTime));
}

// Name and bytes of every entry of a ZIP archive, in order.
QList<std::pair<QString, QByteArray>> zipContents(const QString &path) {
  QList<std::pair<QString, QByteArray>> entries;
  zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, nullptr);
  if (!archive)
    return entries;
  for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
    zip_stat_t stat;
    zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat);
    QByteArray bytes(static_cast<qsizetype>(stat.size), Qt::Uninitialized);
    zip_file_t *file = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
    zip_fread(file, bytes.data(), stat.size);
    zip_fclose(file);
    entries.append({QString::fromUtf8(stat.name), bytes});
  }
  zip_close(archive);
  return entries;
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

// An old IDE.CSV in a subfolder, or an "ide.csv" beside the fresh
// "IDE.CSV", never takes the place of the file the run wrote nor gives a
// second entry of the same name; a file the run did not write still goes in,
// but the user is told which one and how old it is.
TEST(Packaging, TheRunsOwnFileKeepsItsNameAndOthersAreReported) {
  QTemporaryDir dir;
  const QString folder = dir.path() + u'/';
  writeFile(folder + QStringLiteral("IDE.CSV"), "fresh\r\n");
  writeFile(folder + QStringLiteral("ide.csv"), "lower\r\n");
  writeFile(folder + QStringLiteral("velho/IDE.CSV"), "old\r\n");
  writeFile(folder + QStringLiteral("velho/EMP.CSV"), "stale\r\n");
  setModified(folder + QStringLiteral("velho/EMP.CSV"), QDateTime(QDate(2016, 2, 10), QTime(8, 5)));

  const PackResult r = PackRun(folder, QStringLiteral("AM.ZIP"), {}, {folder + QStringLiteral("IDE.CSV")});
  ASSERT_TRUE(r.created) << r.error.toStdString();
  EXPECT_EQ(zipContents(r.archivePath),
            (QList<std::pair<QString, QByteArray>>{{QStringLiteral("IDE.CSV"), "fresh\r\n"},
                                                   {QStringLiteral("EMP.CSV"), "stale\r\n"}}));
  const QString repeated = QStringLiteral("REMOVER OU RENOMEAR O ARQUIVO REPETIDO.");
  EXPECT_EQ(
      r.warnings,
      (QList<PackWarning>{
          {QStringLiteral("ARQUIVO ide.csv"),
           QStringLiteral("NOME REPETIDO NA MESMA PASTA, SÓ COM OUTRAS MAIÚSCULAS E MINÚSCULAS; NÃO FOI "
                          "INCLUÍDO NA REMESSA."),
           repeated},
          {QStringLiteral("ARQUIVO EMP.CSV"),
           QStringLiteral("NÃO FOI GERADO NESTA EXECUÇÃO (MODIFICADO EM 10/02/2016 08:05)."),
           QStringLiteral("CONFIRMAR SE O ARQUIVO DEVE SEGUIR NA REMESSA OU GERÁ-LO NOVAMENTE.")},
          {QStringLiteral("ARQUIVO ") + QDir::toNativeSeparators(QStringLiteral("velho/IDE.CSV")),
           QStringLiteral("NOME REPETIDO EM OUTRA PASTA; NÃO FOI INCLUÍDO NA REMESSA."), repeated},
      }));
}

// Without a file of this run, the one nearest the output folder keeps the
// name.
TEST(Packaging, WithoutTheRunsFileTheNearestKeepsTheName) {
  QTemporaryDir dir;
  const QString folder = dir.path() + u'/';
  writeFile(folder + QStringLiteral("a/EMP.CSV"), "deeper\r\n");
  writeFile(folder + QStringLiteral("emp.csv"), "top\r\n");
  const PackResult r = PackRun(folder, QStringLiteral("AM.ZIP"), {});
  ASSERT_TRUE(r.created) << r.error.toStdString();
  EXPECT_EQ(zipContents(r.archivePath),
            (QList<std::pair<QString, QByteArray>>{{QStringLiteral("emp.csv"), "top\r\n"}}));
  ASSERT_EQ(r.warnings.size(), 2);
  EXPECT_EQ(r.warnings[0].label,
            QStringLiteral("ARQUIVO ") + QDir::toNativeSeparators(QStringLiteral("a/EMP.CSV")));
  EXPECT_EQ(r.warnings[1].label, QStringLiteral("ARQUIVO emp.csv"));
}

// Files compressed while the run went on are copied into the archive as
// they are: the archive is byte for byte the one the ZIP library makes by
// itself, with files of every kind beside them (a large one, one too small
// to gain from compression, an empty one, one never handed over, one
// rewritten after it was handed over).
TEST(Packaging, FilesCompressedAheadGiveTheSameArchive) {
  QTemporaryDir dir;
  const QString folder = dir.path() + u'/';
  QByteArray large;
  for (int i = 0; i < 20000; ++i)
    large += "10;" + QByteArray::number(i % 977) + ";EMPENHO " + QByteArray::number(i * 7919 % 100003) + ";\r\n";
  const QList<std::pair<QString, QByteArray>> files{{QStringLiteral("EMP.CSV"), large},
                                                    {QStringLiteral("IDE.CSV"), "1;\r\n"},
                                                    {QStringLiteral("LQD.CSV"), ""},
                                                    {QStringLiteral("OPS.CSV"), large.left(5000)},
                                                    {QStringLiteral("velho/REC.CSV"), "99;\r\n"}};
  const QDateTime when(QDate(2016, 3, 31), QTime(17, 45, 10));
  for (const auto &[name, bytes] : files) {
    writeFile(folder + name, bytes);
    setModified(folder + name, when);
  }
  const PackResult plain = PackRun(folder, QStringLiteral("AM.ZIP"), {});
  ASSERT_TRUE(plain.created) << plain.error.toStdString();
  QFile plainFile(plain.archivePath);
  ASSERT_TRUE(plainFile.open(QIODevice::ReadOnly));
  const QByteArray expected = plainFile.readAll();
  plainFile.close();

  PackAhead ahead;
  for (const QString &name : {QStringLiteral("EMP.CSV"), QStringLiteral("IDE.CSV"), QStringLiteral("LQD.CSV")})
    ahead.add(folder + name);
  // OPS.CSV is rewritten after it was handed over: its compressed form is
  // the old bytes' and must not be used.
  writeFile(folder + QStringLiteral("OPS.CSV"), "old;\r\n");
  ahead.add(folder + QStringLiteral("OPS.CSV"));
  PackAhead probe;
  probe.add(folder + QStringLiteral("EMP.CSV"));
  EXPECT_FALSE(probe.take(folder + QStringLiteral("EMP.CSV"), large.left(100)).has_value());
  EXPECT_FALSE(probe.take(folder + QStringLiteral("EMP.CSV"), large).has_value()); // taken once
  writeFile(folder + QStringLiteral("OPS.CSV"), large.left(5000));
  setModified(folder + QStringLiteral("OPS.CSV"), when);

  const PackResult packed = PackRun(folder, QStringLiteral("AM.ZIP"), {}, {}, &ahead);
  ASSERT_TRUE(packed.created) << packed.error.toStdString();
  QFile packedFile(packed.archivePath);
  ASSERT_TRUE(packedFile.open(QIODevice::ReadOnly));
  EXPECT_TRUE(packedFile.readAll() == expected);
  QList<std::pair<QString, QByteArray>> contents;
  for (const auto &[name, bytes] : files)
    contents.append({QFileInfo(name).fileName(), bytes});
  std::sort(contents.begin(), contents.end());
  QList<std::pair<QString, QByteArray>> got = zipContents(packed.archivePath);
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, contents);
}
