#pragma once

#include "shell/ErrorTranslation.h"

#include <QApplication>
#include <QString>

#include <exception>
#include <functional>
#include <optional>

namespace girn::gui {

struct HandlerOptions {
  // Named by the structure-error messages as the place to download the
  // table definitions.
  QString downloadSite;
  // Reopens the accounting connection after it was lost. May throw: its
  // error is then shown like any other, without a further reconnect.
  std::function<void()> reconnect;
  // Ends the program; when empty the application leaves its event loop once
  // the current event is over.
  std::function<void()> endProgram;
};

// The application object. Qt does not let exceptions cross its event loop,
// so whatever escapes an event handler is caught here and shown by the
// application-wide handler instead of ending the program.
class GirnApplication : public QApplication {
  Q_OBJECT
public:
  GirnApplication(int &argc, char **argv);
  bool notify(QObject *receiver, QEvent *event) override;
};

// Makes `options` the handler's options. Safe to call any number of times;
// the latest options apply.
void InstallExceptionHandler(HandlerOptions options);

// The application-wide handler: translates the error, shows the message and
// reconnects or ends the program when the message says so. Never throws.
// Windows that catch an error themselves call it to report it.
void ShowException(const std::exception &e);
// The same for an error carried from another thread; what does not derive
// from std::exception is shown as an internal fault.
void ShowException(const std::exception_ptr &error);

// Shows the messages for an error raised while saving a register row, one
// after the other, then ends the program on a deadlock. Always shows
// something, so it returns true.
bool ShowDatabaseErrorMessages(const QString &text, const std::function<std::optional<LockInfo>()> &readLock);

// Whether a debugger is attached to the program, where the platform tells
// cheaply; false elsewhere.
bool IsUnderDebugger();

// Shows one message; by default in a modal message box over the active
// window. Tests put a recorder in its place; an empty presenter restores the
// message box. Returns the presenter that was in place.
using MessagePresenter = std::function<void(const TranslatedMessage &)>;
MessagePresenter SetMessagePresenter(MessagePresenter presenter);

// Shows one message through the presenter in place (the windows' own
// notices, not only translated errors).
void ShowMessage(const TranslatedMessage &message);

} // namespace girn::gui
