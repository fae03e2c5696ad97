#include "engine/FolderLock.h"

#include "data/Errors.h"
#include "engine/LineWriter.h"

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
