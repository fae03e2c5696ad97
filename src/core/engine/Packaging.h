#pragma once

#include <QString>

#include <functional>

namespace girn {

struct PackResult {
  QString archivePath;
  bool created = false;
  // The archive's name was settled (no stale archive left in the way), so
  // its folder becomes the window's caption even when nothing is packed.
  bool nameChosen = false;
  QString error; // why no archive was made
};

// Packs every "*.CSV" of the output folder and of its subfolders into
// outputFolder + archiveName, each under its bare file name. The archive is
// written under a temporary name and renamed only when complete; a stale
// archive of the same name is replaced (when it cannot be deleted, `ask`
// decides). No matching file means no archive.
PackResult PackRun(const QString &outputFolder, const QString &archiveName,
                   const std::function<bool(const QString &)> &ask);

// ".zip" appended unless the name already ends with it (any case).
QString ArchiveFileName(const QString &path);

} // namespace girn
