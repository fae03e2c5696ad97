/*
 * Checks the application-wide exception handler. Errors thrown from sent or posted events are
 * turned into translated messages, which a recorder collects in place of message boxes. A lost
 * connection calls the reconnect callback, and a deadlock ends the program only after all its
 * messages are shown. The last test shows real message boxes and reads their title, icon and text.
 * HandlerTest installs the handler with counting callbacks in SetUp and puts back the previous
 * presenter and an empty handler in TearDown, so every test starts from the same state.
 */
#include "data/Errors.h"
#include "shell/AppException.h"

#include <QEvent>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace girn;
using namespace girn::gui;

namespace {

class ApplicationEnvironment : public ::testing::Environment {
public:
  void SetUp() override { m_app = new GirnApplication(m_argc, m_argv); }
  void TearDown() override { delete m_app; }

private:
  // The application keeps references to argc and argv, so both live in members that outlive it
  // rather than on the stack of SetUp.
  int m_argc = 1;
  char m_name[5] = "test";
  char *m_argv[2] = {m_name, nullptr};
  GirnApplication *m_app = nullptr;
};

// Registering at namespace scope makes gtest build the application before the first test and
// delete it after the last; gtest owns the environment, and the pointer is kept only so the call
// runs.
[[maybe_unused]] const auto *const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

// Throws whatever it was given from its event handler.
class Thrower : public QObject {
public:
  std::function<void()> raise;

protected:
  // Every event, whatever its type, calls raise, so raise must be set before the object receives
  // any event.
  bool event(QEvent *) override {
    raise();
    return true;
  }
};

// Records the messages instead of showing boxes, and counts the actions.
class HandlerTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The previous presenter is saved so TearDown can restore it.
    m_previous = SetMessagePresenter([this](const TranslatedMessage &m) { shown.append(m); });
    HandlerOptions options;
    options.downloadSite = QStringLiteral("www.girn.example");
    // Each call is counted; when reconnectError is set, the reconnect itself fails with that text,
    // which lets a test check that a failed reconnect is not retried.
    options.reconnect = [this] {
      ++reconnects;
      if (reconnectError)
        throw DatabaseError(*reconnectError);
    };
    // Records how many messages had been shown when the program was ended, so ADeadlock can prove
    // that the end came after both messages.
    options.endProgram = [this] {
      endedAfter = shown.size();
      ++ends;
    };
    InstallExceptionHandler(options);
  }
  void TearDown() override {
    SetMessagePresenter(m_previous);
    // Empty options leave no callback pointing into this fixture once it is destroyed.
    InstallExceptionHandler({});
  }

  // sendEvent delivers synchronously, so the handler has already recorded its message when this
  // returns, and the target on the stack is still alive while it does.
  void sendThrowing(std::function<void()> raise) {
    Thrower target;
    target.raise = std::move(raise);
    QEvent event(QEvent::User);
    QCoreApplication::sendEvent(&target, &event);
  }

  QList<TranslatedMessage> shown;
  int reconnects = 0;
  std::optional<QString> reconnectError;
  int ends = 0;
  // Stays at -1 while endProgram has never run.
  qsizetype endedAfter = -1;

private:
  MessagePresenter m_previous;
};

// The text of a lost-connection error, used both as the thrown error and as the start of a failed
// reconnect's text.
const QString kLost = QStringLiteral("Unable to complete network request to host \"srv\".");

} // namespace

// Neither a structural database error nor a plain std::exception counts as a lost connection or a
// deadlock, so neither callback runs.
TEST_F(HandlerTest, AnErrorEscapingAnEventHandlerIsTranslated) {
  sendThrowing([] { throw DatabaseError(QStringLiteral("Table unknown\nNAOEXISTE\nAt line 1, column 15")); });
  ASSERT_EQ(shown.size(), 1);
  EXPECT_EQ(shown[0].title, QStringLiteral("ERRO DE ESTRUTURA"));
  EXPECT_TRUE(shown[0].text.startsWith(QString::fromUtf8("A Tabela \"NAOEXISTE\" não foi encontrada")));
  EXPECT_TRUE(shown[0].text.contains(QStringLiteral("\"www.girn.example\"")));

  sendThrowing([] { throw std::runtime_error("disk full"); });
  ASSERT_EQ(shown.size(), 2);
  EXPECT_EQ(shown[1].text, QString::fromUtf8("O seguinte erro ocorreu...\rErro:disk full"));
  EXPECT_EQ(reconnects, 0);
  EXPECT_EQ(ends, 0);
}

// The posted event waits in the queue until processEvents delivers it. The target is deleted by
// hand afterwards, because the event loop does not own it.
TEST_F(HandlerTest, PostedEventsAreGuardedToo) {
  auto *target = new Thrower;
  target->raise = [] { throw ConversionError(QStringLiteral("'x' is not a valid date")); };
  QCoreApplication::postEvent(target, new QEvent(QEvent::User));
  QCoreApplication::processEvents();
  delete target;
  ASSERT_EQ(shown.size(), 1);
  EXPECT_TRUE(shown[0].text.startsWith(QString::fromUtf8("Data ou Número Inválido.")));
}

TEST_F(HandlerTest, ALostConnectionIsReopened) {
  ShowException(DatabaseError(kLost));
  ASSERT_EQ(shown.size(), 1);
  EXPECT_EQ(reconnects, 1);
}

// The reconnect throws inside the handler. Its error is shown as a second message, after the
// connection-failure prefix, and the reconnect is not attempted again while the first error is
// still being handled.
TEST_F(HandlerTest, AFailedReconnectIsShownWithoutReconnectingAgain) {
  reconnectError = kLost + QStringLiteral("\nConnection refused");
  ShowException(DatabaseError(kLost));
  ASSERT_EQ(shown.size(), 2);
  EXPECT_EQ(shown[1].text, QString::fromUtf8("FALHA DE CONEXÃO. TENTE NOVAMENTE!!") + *reconnectError);
  EXPECT_EQ(reconnects, 1);

  // The guard is lifted once the handler is done.
  reconnectError.reset();
  ShowException(DatabaseError(kLost));
  EXPECT_EQ(reconnects, 2);
}

// An exception that is not a std::exception produces a message only when a debugger is attached.
TEST_F(HandlerTest, AnUnknownFaultIsShownOnlyToADebugger) {
  sendThrowing([] { throw 42; });
  EXPECT_EQ(shown.size(), IsUnderDebugger() ? 1 : 0);
}

// The text carries two errors, so two messages appear: a warning, then an error. endedAfter equal
// to 2 shows the program was ended after both, and the true return marks the text as handled.
TEST_F(HandlerTest, ADeadlockEndsTheProgramAfterEveryMessage) {
  const QString text = QStringLiteral("deadlock\nOperation not allowed FK_X\"");
  EXPECT_TRUE(ShowDatabaseErrorMessages(text, [] { return std::nullopt; }));
  ASSERT_EQ(shown.size(), 2);
  EXPECT_EQ(shown[0].icon, MessageIcon::Warning);
  EXPECT_EQ(shown[1].icon, MessageIcon::Error);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(endedAfter, 2);
}

// Uses no fixture, so a real QMessageBox appears. Each zero-delay timer is queued before
// ShowException blocks in the modal box, fires inside that box's event loop, reads the box and
// accepts it.
TEST(MessageBox, ShowsTitleIconAndLineBreaks) {
  QString title, text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QTimer::singleShot(0, [&] {
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    title = box->windowTitle();
    text = box->text();
    icon = box->icon();
    box->accept();
  });
  ShowException(DatasetError(QStringLiteral("Key violation")));
  EXPECT_EQ(title, QString::fromUtf8("Atenção"));
  EXPECT_EQ(icon, QMessageBox::Warning);
  EXPECT_EQ(text, QString::fromUtf8("Não foi possível inserir este Registro. Violação de Chave!!"));

  QTimer::singleShot(0, [&] {
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    text = box->text();
    box->accept();
  });
  ShowException(DatasetError(QStringLiteral("Master has detail records. Cannot delete or modify.")));
  EXPECT_EQ(text, QString::fromUtf8("Não é possivel deletar este registro.\nEstá sendo utilizado em outro(s) "
                                    "cadastro(s).\n\nVerifique e tente novamente..."));
}
