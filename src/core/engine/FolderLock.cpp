#include "engine/FolderLock.h"

#include "data/Errors.h"
#include "engine/LineWriter.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#include <cerrno>
#include <cstring>

namespace girn {

namespace {

QString nativeFolder(const QString &folder) {
  return QDir::toNativeSeparators(QDir::cleanPath(folder));
}

// A lock file that does not say who holds it was left by a run that died
// between making it and writing its owner into it (killed at that moment,
// or the machine lost power before the owner reached the disk). Since the
// run's locks never go stale by age, QLockFile would refuse every later run
// for good. A live holder writes itself in right after making the file, so
// one still without owner after a while is taken over; the removal is
// guarded as QLockFile guards its own, so two runs never both remove one.
constexpr qint64 kOwnerlessGraceSeconds = 30;

void removeOwnerlessLock(const QString &path) {
  const auto ownerless = [&path] {
    const QFileInfo info(path);
    if (!info.exists())
      return false;
    qint64 pid = 0;
    QString host, program;
    QLockFile probe(path);
    return !probe.getLockInfo(&pid, &host, &program) &&
           qAbs(info.lastModified().secsTo(QDateTime::currentDateTime())) > kOwnerlessGraceSeconds;
  };
  if (!ownerless())
    return;
  QLockFile guard(path + QStringLiteral(".rmlock"));
  if (guard.tryLock(0) && ownerless())
    QFile::remove(path);
}

} // namespace

QString FolderLock::lockFilePath(const QString &folder) {
  return QDir(folder).filePath(QString::fromLatin1(kFileName));
}

FolderLock::FolderLock(const QString &folder) : m_lock(lockFilePath(folder)) {
  QDir().mkdir(folder);
  if (!QFileInfo(folder).isDir())
    throw FileError(FolderCreationProblem(folder));
  // A run lasts as long as its data asks; only a dead holder makes a lock
  // stale, never its age.
  m_lock.setStaleLockTime(0);
  removeOwnerlessLock(lockFilePath(folder));
  if (m_lock.tryLock(0))
    return;
  if (m_lock.error() == QLockFile::LockFailedError) {
    qint64 pid = 0;
    QString host, program;
    const bool known = m_lock.getLockInfo(&pid, &host, &program) && !host.isEmpty();
    throw FileError(
        QStringLiteral("A pasta ") + nativeFolder(folder) +
        QStringLiteral(" está sendo usada por outra geração em andamento") +
        (known ? QStringLiteral(" (no computador ") + host + u')' : QString()) +
        QStringLiteral(". Aguarde o término e tente novamente.\rSe nenhuma geração estiver em andamento "
                       "nessa pasta, apague o arquivo ") +
        QDir::toNativeSeparators(lockFilePath(folder)) + QStringLiteral(" e tente de novo."));
  }
  // QLockFile keeps the system's reason to itself; a full disk is the
  // usual one and can be told apart.
  const QString systemText =
      QStorageInfo(folder).bytesAvailable() == 0 ? QString::fromLocal8Bit(std::strerror(ENOSPC)) : QString();
  throw FileError(FileProblem(QStringLiteral("Não foi possível reservar a pasta para esta geração: arquivo"),
                              lockFilePath(folder), systemText));
}

FolderLock::~FolderLock() = default;

} // namespace girn
