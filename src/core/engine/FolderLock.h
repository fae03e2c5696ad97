#pragma once

#include <QLockFile>
#include <QString>

namespace girn {

// Keeps a second run out of a type's output folder for as long as it lives:
// two runs writing, packing and deleting the same files would corrupt each
// other's remittance. The lock is a file in the folder, made with QLockFile,
// so it also holds between processes (the windows and the command line) and
// between workstations sharing the folder. A lock left by a run that died on
// this workstation is taken over; one held from another workstation is
// never broken, however old, since a long run is still a live one.
class FolderLock {
public:
  static constexpr const char *kFileName = "girn-gerador.lock";

  // Creates the folder (one level) when missing and takes its lock. Throws
  // FileError when another run holds it ("A pasta ... está sendo usada por
  // outra geração em andamento. ...") or the folder cannot be made or
  // written.
  explicit FolderLock(const QString &folder);
  ~FolderLock();
  FolderLock(const FolderLock &) = delete;
  FolderLock &operator=(const FolderLock &) = delete;

  static QString lockFilePath(const QString &folder);

private:
  QLockFile m_lock;
};

} // namespace girn
