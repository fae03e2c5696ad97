#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace girn {

class PackAhead;

// Something about a packed (or left-out) file the user should confirm before
// sending the archive; the run logs it as a warning, as label, problem and
// remedy.
struct PackWarning {
  QString label;
  QString problem;
  QString remedy;
  bool operator==(const PackWarning &) const = default;
};

struct PackResult {
  QString archivePath;
  bool created = false;
  // The archive's name was settled (no stale archive left in the way), so
  // its folder becomes the window's caption even when nothing is packed.
  bool nameChosen = false;
  QString error; // why no archive was made
  // Only when the archive was made: every packed file this run did not
  // write, and every file left out because its name was taken.
  QList<PackWarning> warnings;
};

// Packs every "*.CSV" of the output folder and of its subfolders into
// outputFolder + archiveName, each under its bare file name. The archive is
// written under a temporary name and renamed only when complete; a stale
// archive of the same name is replaced (when it cannot be deleted, `ask`
// decides). No matching file means no archive.
//
// Bare names must be unique in the archive (compared without case, as the
// court's system and Windows compare them): a file this run wrote
// (`writtenFiles`, full paths) always keeps its name; otherwise the file
// nearer the output folder, then the first by path, keeps it. The others are
// left out, each with a warning. Every packed file that is not in
// `writtenFiles` (a file left by an earlier run or put there by hand) is
// packed with a warning naming it and its modification time.
//
// Files `ahead` compressed while the run went on are copied into the
// archive as they are (when still the same bytes); the archive is the same
// either way.
PackResult PackRun(const QString &outputFolder, const QString &archiveName,
                   const std::function<bool(const QString &)> &ask, const QStringList &writtenFiles = {},
                   PackAhead *ahead = nullptr);

// ".zip" appended unless the name already ends with it (any case).
QString ArchiveFileName(const QString &path);

} // namespace girn
