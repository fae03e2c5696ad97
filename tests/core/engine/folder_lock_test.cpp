#include "data/Errors.h"
#include "engine/FolderLock.h"
#include "support/RunFixture.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSysInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

using namespace girn;
using namespace girn::test;

namespace {

QString lockedMessage(const QString &folder) {
  return QStringLiteral("A pasta ") + QDir::toNativeSeparators(QDir::cleanPath(folder)) +
         QStringLiteral(" está sendo usada por outra geração em andamento (no computador ") +
         QSysInfo::machineHostName() +
         QStringLiteral("). Aguarde o término e tente novamente.\rSe nenhuma geração estiver em andamento "
                        "nessa pasta, apague o arquivo ") +
         QDir::toNativeSeparators(FolderLock::lockFilePath(folder)) + QStringLiteral(" e tente de novo.");
}

QString errorOf(const QString &folder) {
  try {
    FolderLock lock(folder);
  } catch (const FileError &e) {
    return e.message();
  }
  return QStringLiteral("(no error)");
}

} // namespace

TEST(FolderLock, ASecondRunIsRefusedUntilTheFirstEnds) {
  QTemporaryDir dir;
  const QString folder = dir.filePath(QStringLiteral("ACOMP_MENS"));
  {
    const FolderLock first(folder); // makes the missing folder
    EXPECT_TRUE(QFile::exists(FolderLock::lockFilePath(folder)));
    EXPECT_EQ(errorOf(folder), lockedMessage(folder));
  }
  EXPECT_FALSE(QFile::exists(FolderLock::lockFilePath(folder)));
  EXPECT_EQ(errorOf(folder), QStringLiteral("(no error)"));
  // Another type's folder is free meanwhile.
  const FolderLock monthly(folder);
  EXPECT_EQ(errorOf(dir.filePath(QStringLiteral("BALANCETE"))), QStringLiteral("(no error)"));
}

// A run that died (power cut, killed) leaves its lock file; the next run on
// this workstation takes it over instead of waiting for ever.
TEST(FolderLock, TheLockOfARunThatDiedIsTakenOver) {
  QTemporaryDir dir;
  const QString folder = dir.path();
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    QLockFile lock(FolderLock::lockFilePath(folder));
    _exit(lock.tryLock(0) ? 0 : 1); // no unlock: the process just ends
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ASSERT_TRUE(QFile::exists(FolderLock::lockFilePath(folder)));
  EXPECT_EQ(errorOf(folder), QStringLiteral("(no error)"));
}

// A lock file without its owner: the run died between making it and
// writing itself into it (killed, or a power cut before the data reached
// the disk). An old one is taken over; a fresh one may belong to a run that
// is writing itself in this moment.
TEST(FolderLock, ALockWithoutOwnerIsTakenOverOnceOld) {
  QTemporaryDir dir;
  const QString folder = dir.path();
  QFile lock(FolderLock::lockFilePath(folder));
  ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
  lock.close();
  EXPECT_TRUE(errorOf(folder).startsWith(QStringLiteral("A pasta ")));
  ASSERT_TRUE(lock.open(QIODevice::Append));
  ASSERT_TRUE(
      lock.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
  lock.close();
  EXPECT_EQ(errorOf(folder), QStringLiteral("(no error)"));
  EXPECT_FALSE(QFile::exists(FolderLock::lockFilePath(folder)));
}

TEST(FolderLock, AFolderThatCannotBeMadeIsSaidSo) {
  QTemporaryDir dir;
  QFile blocker(dir.filePath(QStringLiteral("ACOMP_MENS")));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  EXPECT_EQ(errorOf(dir.filePath(QStringLiteral("ACOMP_MENS"))),
            QStringLiteral("Não foi possível criar a pasta ") +
                QDir::toNativeSeparators(dir.filePath(QStringLiteral("ACOMP_MENS"))) +
                QStringLiteral(".\rJá existe um arquivo com esse nome."));
}

// While one run works in a type's folder, a second run into the same folder
// stops before it writes or removes anything there.
TEST(FolderLock, ARunIntoAFolderInUseStopsBeforeTouchingIt) {
  RunFixture f;
  const QString folder = f.typeFolder(RemittanceType::AcompMens);
  ASSERT_TRUE(QDir().mkpath(folder));
  QFile earlier(folder + QStringLiteral("AM_03106_01_03_2016.ZIP"));
  ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
  earlier.write("archive of the run in progress");
  earlier.close();
  const FolderLock otherRun(folder);
  try {
    f.run(f.choices(RemittanceType::AcompMens));
    FAIL() << "no error";
  } catch (const FileError &e) {
    EXPECT_EQ(e.message(), lockedMessage(folder));
  }
  EXPECT_EQ(QDir(folder).entryList(QDir::Files), (QStringList{QStringLiteral("AM_03106_01_03_2016.ZIP"),
                                                              QString::fromLatin1(FolderLock::kFileName)}));
  EXPECT_EQ(RunFixture::readFile(folder + QStringLiteral("AM_03106_01_03_2016.ZIP")),
            QByteArray("archive of the run in progress"));
}
