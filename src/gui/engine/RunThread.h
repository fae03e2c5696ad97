#pragma once

#include "db/Firebird.h"
#include "engine/Clock.h"
#include "engine/GenerationRun.h"
#include "engine/RememberedChoices.h"
#include "engine/RunObserver.h"

#include <QMutex>
#include <QPair>
#include <QThread>
#include <QWaitCondition>

#include <atomic>
#include <exception>
#include <functional>
#include <optional>

namespace girn::gui {

// Everything a run needs that it would otherwise read from the window, taken
// on the GUI thread before the run starts.
struct RunSetup {
  // The run opens its own attachment with these, never the window's.
  db::ConnectionSettings accounting;
  db::ConnectionSettings reference;
  QString delimiter;
  const Clock *clock = nullptr;
  QString dataFolder;
  QString tableDefinitionFolder;
  TestEnvironmentValues testValues;
  CatalogueFn catalogue;
  QString procurementCorrectionsCnpj;
  QString supplierCnpj;
  RunChoices choices;
  // What TCEMGPARAM.ini receives when the run remembers the choices.
  RememberedChoices remembered;
};

// One generation run in a thread of its own, with a data module of its own.
// What the run reports arrives as queued signals on the thread that owns
// this object (the GUI's); the questions and notices of the run are shown
// there while the run waits. Whatever the run raises is kept for error()
// and never leaves run().
class RunThread : public QThread {
  Q_OBJECT
public:
  explicit RunThread(RunSetup setup, QObject *parent = nullptr);
  // Cancels the run and waits for it; a question it is waiting on is
  // answered "no".
  ~RunThread() override;

  // Read by the run at its next file; safe from any thread.
  void requestCancel() { m_cancel = true; }

  // Shown on the owner's thread while the run waits for them; set before
  // start().
  using Question = std::function<bool(const QString &text)>;
  using Notice = std::function<void(const QString &title, MessageIcon icon, const QString &text)>;
  void setQuestion(Question question) { m_question = std::move(question); }
  void setNotice(Notice notice) { m_notice = std::move(notice); }

  // The record progress of the current file (value, maximum) as the run last
  // left it. partialProgressChanged() is emitted once until this is read, so
  // a run of many records does not flood the GUI thread.
  QPair<int, int> takePartialProgress();

  // Once finished() has been received: the run's outcome, or what ended it.
  const std::optional<RunOutcome> &outcome() const { return m_outcome; }
  std::exception_ptr error() const { return m_error; }

signals:
  void runReset();
  void labelsChanged(const QString &file, const QString &record);
  void totalProgressChanged(int value, int maximum);
  void partialProgressChanged();
  void fileListCleared();
  void fileStarted(const girn::FileRow &row);
  void fileFinished(const girn::FileRow &row);
  void logEntryAdded(const girn::LogEntry &entry, int totalErrors, const QStringList &filesWithProblems);
  void sqlEchoed(const QString &text);
  void archiveFolderChosen(const QString &folder);

protected:
  void run() override;

private:
  class Reporter;

  // Runs `ask` on the owner's thread and waits for its answer; false once
  // the owner has given up on the run.
  bool waitForOwner(std::function<bool()> ask);
  void setPartialProgress(int value, int maximum);

  RunSetup m_setup;
  Question m_question;
  Notice m_notice;
  std::atomic<bool> m_cancel = false;

  QMutex m_answerMutex;
  QWaitCondition m_answered;
  std::optional<bool> m_answer;
  bool m_abandoned = false;

  QMutex m_progressMutex;
  QPair<int, int> m_partial{0, 0};
  std::atomic<bool> m_partialPending = false;

  std::optional<RunOutcome> m_outcome;
  std::exception_ptr m_error;
};

} // namespace girn::gui
