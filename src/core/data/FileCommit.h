#pragma once

#include <QSaveFile>
#include <QString>

namespace girn {

// Publishes a QSaveFile only when every byte reached the disk. QSaveFile's
// own commit() writes out its buffer without checking the result, so a disk
// that fills up with the last bytes still publishes a short (often empty)
// file under the final name. On false nothing is published, an earlier file
// of that name is untouched, `systemText` gets the system's reason, and the
// temporary file goes when the QSaveFile is destroyed.
bool CommitWhole(QSaveFile &file, QString *systemText);

// The system's reason for the write on `file` that has just failed; call it
// right after the failing call. Qt often says only "Unknown error" for a
// failed write, so the system's own error code is read first.
QString LastWriteError(const QFileDevice &file);

// Why a write failed, in the user's words, from the system's text (kept in
// parentheses): a full disk, a file too large, a read-only disk, ...
QString WriteFailureReason(const QString &systemText);

} // namespace girn
