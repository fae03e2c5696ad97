/*
 * Implements the application-wide error handler. An exception caught by GirnApplication::notify,
 * or passed to ShowException, is classified and translated into a message. The message is shown
 * through the presenter in place, or in a modal QMessageBox when none is set. Then the message's
 * action runs: nothing, a reconnect, or ending the program. Options, presenter and the reconnect
 * guard live in one static state reached through State().
 */
#include "shell/AppException.h"

#include <QFile>
#include <QMessageBox>
#include <QMetaObject>
#include <QtGlobal>

#include <utility>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace girn::gui {

namespace {

// What C++ throws without deriving from std::exception is an internal fault
// of the program, shown like a memory fault.
const QString kUnknownFault = QStringLiteral("Unknown exception");

// reconnecting is true only while Reconnect runs, so an error reported from inside the reconnect
// finds it set and does not start another reconnect.
struct HandlerState {
  HandlerOptions options;
  MessagePresenter presenter;
  bool reconnecting = false;
};

// A function-local static is built on first use, so the handler works from any caller regardless
// of the order in which statics are initialised.
HandlerState &State() {
  static HandlerState state;
  return state;
}

void ShowMessageBox(const TranslatedMessage &m) {
  QMessageBox::Icon icon = QMessageBox::Information;
  switch (m.icon) {
  case MessageIcon::Information:
    break;
  case MessageIcon::Warning:
    icon = QMessageBox::Warning;
    break;
  case MessageIcon::Error:
    icon = QMessageBox::Critical;
    break;
  }
  QString text = m.text;
  // CRLF is replaced before lone CR so that "a\r\nb" becomes "a\nb" and not "a\n\nb". The windows'
  // texts use a bare \r as their line break.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
  QMessageBox box(icon, m.title, text, QMessageBox::Ok, QApplication::activeWindow());
  box.exec();
}

void Display(const TranslatedMessage &m) {
  if (!m.show)
    return;
  // The copy keeps the presenter alive even if it installs another one through SetMessagePresenter
  // while it runs.
  const MessagePresenter presenter = State().presenter;
  if (presenter)
    presenter(m);
  else
    ShowMessageBox(m);
}

void Report(ErrorKind kind, const QString &text);

// A reconnect that fails is reported without reconnecting again, or a
// server that stays away would keep the user in an endless series of boxes.
void Reconnect() {
  HandlerState &state = State();
  const std::function<void()> reconnect = state.options.reconnect;
  if (state.reconnecting || !reconnect)
    return;
  state.reconnecting = true;
  try {
    reconnect();
  } catch (const std::exception &e) {
    Report(ClassifyError(e), ErrorText(e));
  } catch (...) {
    Report(ErrorKind::AccessViolation, kUnknownFault);
  }
  // Both catches swallow the error, so this line is reached on every path and the guard is always
  // cleared.
  state.reconnecting = false;
}

void EndProgram() {
  const std::function<void()> endProgram = State().options.endProgram;
  if (endProgram) {
    endProgram();
    return;
  }
  // The queued call exits only once control returns to the event loop, so the handler that ends
  // the program first finishes its own work. Without an application object nothing happens.
  if (QCoreApplication *app = QCoreApplication::instance())
    QMetaObject::invokeMethod(
        app, [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
}

void Perform(ErrorAction action) {
  switch (action) {
  case ErrorAction::None:
    break;
  case ErrorAction::Reconnect:
    Reconnect();
    break;
  case ErrorAction::EndProgram:
    EndProgram();
    break;
  }
}

// The handler must not raise: a failure while showing the message leaves
// nothing else to tell the user.
void Report(ErrorKind kind, const QString &text) {
  try {
    // The debugger is only looked for on internal faults, since only their message depends on it.
    const bool debugger = kind == ErrorKind::AccessViolation && IsUnderDebugger();
    if (kind == ErrorKind::AccessViolation)
      qWarning("Internal error: %s", qUtf8Printable(text));
    const TranslatedMessage m = TranslateAppException(kind, text, State().options.downloadSite, debugger);
    Display(m);
    Perform(m.action);
  } catch (...) {
    qWarning("Internal error while reporting: %s", qUtf8Printable(text));
  }
}

} // namespace

GirnApplication::GirnApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool GirnApplication::notify(QObject *receiver, QEvent *event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception &e) {
    ShowException(e);
  } catch (...) {
    Report(ErrorKind::AccessViolation, kUnknownFault);
  }
  // After any caught exception the event counts as not handled.
  return false;
}

void InstallExceptionHandler(HandlerOptions options) {
  State().options = std::move(options);
}

void ShowException(const std::exception &e) {
  try {
    Report(ClassifyError(e), ErrorText(e));
  } catch (...) {
    qWarning("Internal error while reporting an error");
  }
}

void ShowException(const std::exception_ptr &error) {
  if (!error)
    return;
  try {
    // The exception is rethrown only to recover its type for the two catches below.
    std::rethrow_exception(error);
  } catch (const std::exception &e) {
    ShowException(e);
  } catch (...) {
    Report(ErrorKind::AccessViolation, kUnknownFault);
  }
}

bool ShowDatabaseErrorMessages(const QString &text,
                               const std::function<std::optional<LockInfo>()> &readLock) {
  try {
    const QList<TranslatedMessage> messages = TranslateDatabaseError(text, readLock);
    // Every message is read before the program may end.
    for (const TranslatedMessage &m : messages)
      Display(m);
    for (const TranslatedMessage &m : messages)
      Perform(m.action);
  } catch (...) {
    qWarning("Internal error while reporting: %s", qUtf8Printable(text));
  }
  return true;
}

bool IsUnderDebugger() {
#if defined(Q_OS_WIN)
  return IsDebuggerPresent() != 0;
#elif defined(Q_OS_LINUX)
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly))
    return false;
  for (const QByteArray &line : status.readAll().split('\n')) {
    if (line.startsWith("TracerPid:"))
      return line.mid(10).trimmed().toLongLong() != 0;
  }
  return false;
#else
  return false;
#endif
}

void ShowMessage(const TranslatedMessage &message) {
  Display(message);
}

MessagePresenter SetMessagePresenter(MessagePresenter presenter) {
  // The old presenter is returned so a test can put it back when it is done.
  return std::exchange(State().presenter, std::move(presenter));
}

} // namespace girn::gui
