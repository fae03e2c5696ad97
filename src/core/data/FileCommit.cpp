/*
 * Turns a QSaveFile's flush, sync and commit into one checked step, and maps the system's error
 * text to a reason the user can read. errno is cleared before each Qt call, so LastWriteError can
 * prefer the system code that call set over Qt's generic text. WriteFailureReason then recognizes
 * that text by comparing it with strerror of known codes.
 */
#include "data/FileCommit.h"

#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace girn {

namespace {

// Qt reports a failed write with the system's own text for errno.
bool saysErrno(const QString &systemText, int code) {
  // The whole texts are compared, so a match needs systemText to come from strerror in the same
  // locale, as LastWriteError produces it.
  return systemText == QString::fromLocal8Bit(std::strerror(code));
}

} // namespace

QString LastWriteError(const QFileDevice &file) {
  // errno is captured before errorString() is called, so nothing in between can overwrite it.
  const int error = errno;
  if (error != 0)
    return QString::fromLocal8Bit(std::strerror(error));
  return file.errorString();
}

bool CommitWhole(QSaveFile &file, QString *systemText) {
  // Cleared so that a stale code from an earlier call is not reported as this flush's reason.
  errno = 0;
  if (!file.flush()) {
    *systemText = LastWriteError(file);
    return false;
  }
#ifdef Q_OS_UNIX
  // Some file systems report a full disk only when the data is synced;
  // commit() syncs too but ignores the answer.
  const int handle = file.handle();
  // Only the full-disk, quota and I/O errors abort; other fsync failures, such as a file system
  // that cannot sync, let the commit go on.
  if (handle >= 0 && ::fsync(handle) != 0) {
    const int error = errno;
    if (error == ENOSPC || error == EIO || error == EDQUOT) {
      *systemText = QString::fromLocal8Bit(std::strerror(error));
      // Cancelling keeps the later destruction of the QSaveFile from publishing the partial data.
      file.cancelWriting();
      return false;
    }
  }
#endif
  errno = 0;
  if (!file.commit()) {
    *systemText = LastWriteError(file);
    return false;
  }
  return true;
}

QString WriteFailureReason(const QString &systemText) {
  QString reason;
  if (saysErrno(systemText, ENOSPC))
    reason = QStringLiteral("Não há espaço livre no disco.");
#ifdef EDQUOT
  else if (saysErrno(systemText, EDQUOT))
    reason = QStringLiteral("A cota de espaço em disco do usuário se esgotou.");
#endif
  else if (saysErrno(systemText, EFBIG))
    reason = QStringLiteral("O arquivo passou do tamanho máximo permitido.");
  else if (saysErrno(systemText, EROFS))
    reason = QStringLiteral("O disco só permite leitura.");
  else if (saysErrno(systemText, EIO))
    reason = QStringLiteral("Erro de leitura ou gravação no disco.");
  else if (saysErrno(systemText, EACCES) || saysErrno(systemText, EPERM))
    reason = QStringLiteral("Sem permissão de gravação.");
  else
    reason = QStringLiteral("Verifique a permissão de gravação e o espaço livre no disco.");
  // The system text goes before the last character, the final period, so "Sem permissão de
  // gravação." becomes "Sem permissão de gravação (<system text>).".
  if (!systemText.isEmpty())
    reason.insert(reason.size() - 1, QStringLiteral(" (") + systemText + u')');
  return reason;
}

} // namespace girn
