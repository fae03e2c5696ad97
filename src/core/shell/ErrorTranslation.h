#pragma once

#include "db/Firebird.h"

#include <QList>
#include <QString>

#include <exception>
#include <functional>
#include <optional>

namespace girn {

// The families of errors the application-wide handler tells apart.
enum class ErrorKind { Dataset, Conversion, AccessViolation, Other };

enum class MessageIcon { Information, Warning, Error };

// What the handler does after the user has read the message.
enum class ErrorAction { None, Reconnect, EndProgram };

// One message box as the user sees it. Texts keep the carriage returns of
// the original messages; the window layer turns them into line breaks.
struct TranslatedMessage {
  bool show = true;
  QString title;
  MessageIcon icon = MessageIcon::Information;
  QString text;
  ErrorAction action = ErrorAction::None;
};

// The maintenance lock of the accounting database (CADCLI).
struct LockInfo {
  QString bloqBanco, bloqNome, bloqMsg;
};

// Dataset and conversion errors have their own tables; database, file and
// any other errors share the table of server errors.
ErrorKind ClassifyError(const std::exception &e);

// The text the translation reads: the core's own message, or what() of a
// foreign exception.
QString ErrorText(const std::exception &e);

// The application-wide handler's message for an error nobody handled.
// `underDebugger` makes access violations visible to the developer.
TranslatedMessage TranslateAppException(ErrorKind kind, const QString &text, const QString &downloadSite,
                                        bool underDebugger);

// The messages for an error raised while saving a register row, in the
// order they are shown. `readLock` reads the maintenance lock through a
// trial connection and gives nullopt when that connection or query fails.
QList<TranslatedMessage> TranslateDatabaseError(const QString &text,
                                                const std::function<std::optional<LockInfo>()> &readLock);

// Reads the maintenance lock through a connection of its own, closed
// before returning; nullopt when opening or reading fails.
std::optional<LockInfo> ReadDatabaseLock(const db::ConnectionSettings &settings);

} // namespace girn
