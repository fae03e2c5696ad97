#pragma once

// What the window tests share: the application object, a local
// installation around a fixture database, and recorders in place of the
// message boxes.

#include "engine/RunSetup.h"
#include "shell/AppContext.h"
#include "shell/AppException.h"
#include "shell/Dialogs.h"
#include "support/RunFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest/QTest>

#include <condition_variable>
#include <mutex>

#include <gtest/gtest.h>

namespace girn::test {

class ApplicationEnvironment : public ::testing::Environment {
public:
  void SetUp() override { m_app = new gui::GirnApplication(m_argc, m_argv); }
  void TearDown() override { delete m_app; }

private:
  int m_argc = 1;
  char m_name[5] = "test";
  char *m_argv[2] = {m_name, nullptr};
  gui::GirnApplication *m_app = nullptr;
};

inline void ProcessEvents(int times = 3) {
  for (int i = 0; i < times; ++i)
    QCoreApplication::processEvents();
}

// A local installation: GIRN.INI without server, the year's database under
// ARQ2016 (also the data folder), an output folder.
struct Installation {
  explicit Installation(const QString &extraSql = {})
      : db(QString::fromUtf8(kStandardFixture) + extraSql, QStringLiteral("dados/ARQ2016/GIRN2016.FDB")) {
    base = QFileInfo(db.path()).absolutePath().chopped(QStringLiteral("ARQ2016").size());
    QFile ini(program.filePath(QStringLiteral("GIRN.INI")));
    ini.open(QIODevice::WriteOnly);
    ini.write(QStringLiteral(
                  "[GIRN]\r\nAno=2016\r\nServidor=\r\nCaminho_Base_Dados=%1\r\nDiretorio_Servidor=%1\r\n")
                  .arg(base)
                  .toUtf8());
    ini.close();
    config = SuiteConfig(program.path());
    settings = config.loadSettings();
    ConfigureDataModule(dm, config, settings);
  }

  gui::AppContext context() { return gui::AppContext{dm, clock, config, settings}; }
  QString dataFolder() const { return base + QStringLiteral("ARQ2016/"); }
  void writeMunicipalities(const QStringList &entries) {
    QFile f(program.filePath(QStringLiteral("municipios_mg.txt")));
    f.open(QIODevice::WriteOnly);
    f.write(entries.join(u'\n').toUtf8());
  }

  TestDb db;
  QTemporaryDir program;
  QTemporaryDir output;
  QString base;
  SuiteConfig config{QString()};
  ProgramSettings settings;
  DataModule dm;
  FixedClock clock{QDateTime(QDate(2016, 3, 15), QTime(10, 20, 30))};
};

// Records the message boxes and answers the questions.
class MessageRecorder {
public:
  MessageRecorder() {
    m_previous = gui::SetMessagePresenter([this](const TranslatedMessage &m) {
      offGuiThread = offGuiThread || !onGuiThread();
      messages.append(m);
      if (onMessage)
        onMessage(m);
    });
    m_previousQuestion = gui::SetQuestionPresenter([this](const QString &, const QString &text) {
      offGuiThread = offGuiThread || !onGuiThread();
      questions.append(text);
      return answer;
    });
  }
  ~MessageRecorder() {
    gui::SetMessagePresenter(m_previous);
    gui::SetQuestionPresenter(m_previousQuestion);
  }
  QStringList texts() const {
    QStringList t;
    for (const TranslatedMessage &m : messages)
      t.append(m.text);
    return t;
  }

  QList<TranslatedMessage> messages;
  QStringList questions;
  bool answer = false;
  // A message box or question was shown from a thread other than the GUI's.
  bool offGuiThread = false;
  std::function<void(const TranslatedMessage &)> onMessage;

private:
  static bool onGuiThread() { return QThread::currentThread() == QCoreApplication::instance()->thread(); }

  gui::MessagePresenter m_previous;
  gui::QuestionPresenter m_previousQuestion;
};

// Holds a generator in the run's thread until the test, on the GUI thread,
// lets it go.
class RunGate {
public:
  // In the run's thread.
  void arriveAndWait() {
    std::unique_lock lock(m_mutex);
    m_arrived = true;
    m_changed.notify_all();
    m_changed.wait(lock, [this] { return m_released; });
  }
  // On the GUI thread, which keeps processing its events meanwhile.
  bool waitForArrival() {
    return QTest::qWaitFor(
        [this] {
          const std::lock_guard lock(m_mutex);
          return m_arrived;
        },
        20000);
  }
  void release() {
    const std::lock_guard lock(m_mutex);
    m_released = true;
    m_changed.notify_all();
  }

private:
  std::mutex m_mutex;
  std::condition_variable m_changed;
  bool m_arrived = false;
  bool m_released = false;
};

} // namespace girn::test
