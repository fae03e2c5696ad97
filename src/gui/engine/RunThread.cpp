#include "engine/RunThread.h"

#include "shell/DataModule.h"

#include <QMetaObject>

namespace girn::gui {

// The run's observer, on the run's thread: forwards what the run reports as
// signals of the thread object.
class RunThread::Reporter : public RunObserver {
public:
  explicit Reporter(RunThread &thread) : m_thread(thread) {}

  void rememberChoices(const RunChoices &) override {
    m_thread.m_setup.remembered.save(m_thread.m_setup.dataFolder);
  }
  void runReset() override { emit m_thread.runReset(); }
  void labels(const QString &file, const QString &record) override {
    emit m_thread.labelsChanged(file, record);
  }
  void totalProgress(int value, int maximum) override { emit m_thread.totalProgressChanged(value, maximum); }
  // The run counts records over the whole run; the bar shows those of the
  // current file.
  void partialProgress(int value, int maximum) override {
    m_value = value;
    m_thread.setPartialProgress(value - m_offset, maximum);
  }
  void fileListCleared() override {
    m_offset = 0;
    m_value = 0;
    m_thread.setPartialProgress(0, 0);
    emit m_thread.fileListCleared();
  }
  void fileStarted(const FileRow &row) override {
    m_offset = m_value;
    m_thread.setPartialProgress(0, 0);
    emit m_thread.fileStarted(row);
  }
  void fileFinished(const FileRow &row) override { emit m_thread.fileFinished(row); }
  void logEntry(const LogEntry &entry, const ValidationLog &log) override {
    emit m_thread.logEntryAdded(entry, log.totalErrors(), log.filesWithProblems());
  }
  void sqlEcho(const QString &text) override { emit m_thread.sqlEchoed(text); }
  // The run waits for the message to be read, as it would for a message box
  // of its own.
  void notice(const QString &title, MessageIcon icon, const QString &text) override {
    m_thread.waitForOwner([this, title, icon, text] {
      if (m_thread.m_notice)
        m_thread.m_notice(title, icon, text);
      return true;
    });
  }
  bool confirm(const QString &text) override {
    return m_thread.waitForOwner([this, text] { return m_thread.m_question && m_thread.m_question(text); });
  }
  void archiveFolder(const QString &folder) override { emit m_thread.archiveFolderChosen(folder); }
  bool cancelRequested() override { return m_thread.m_cancel; }

private:
  RunThread &m_thread;
  int m_offset = 0;
  int m_value = 0;
};

RunThread::RunThread(RunSetup setup, QObject *parent) : QThread(parent), m_setup(std::move(setup)) {}

RunThread::~RunThread() {
  requestCancel();
  {
    const QMutexLocker lock(&m_answerMutex);
    m_abandoned = true;
  }
  m_answered.wakeAll();
  wait();
}

void RunThread::run() {
  try {
    DataModule dm;
    dm.setAccountingSettings(m_setup.accounting);
    dm.setReferenceSettings(m_setup.reference);
    dm.Delimitador = m_setup.delimiter;
    Reporter reporter(*this);
    RunEnvironment env{dm, *m_setup.clock, reporter, m_setup.dataFolder, m_setup.testValues};
    env.catalogue = m_setup.catalogue;
    env.tableDefinitionFolder = m_setup.tableDefinitionFolder;
    env.procurementCorrectionsCnpj = m_setup.procurementCorrectionsCnpj;
    env.supplierCnpj = m_setup.supplierCnpj;
    GenerationRun generation(env);
    m_outcome = generation.execute(m_setup.choices);
  } catch (...) {
    // Qt does not let an exception leave a thread: it goes to the owner,
    // whose error handler shows it.
    m_error = std::current_exception();
  }
}

bool RunThread::waitForOwner(std::function<bool()> ask) {
  {
    const QMutexLocker lock(&m_answerMutex);
    if (m_abandoned)
      return false;
    m_answer.reset();
  }
  QMetaObject::invokeMethod(
      this,
      [this, ask = std::move(ask)] {
        bool answer = false;
        try {
          answer = ask();
        } catch (...) {
          // The run must not wait for an answer that never comes.
        }
        const QMutexLocker lock(&m_answerMutex);
        m_answer = answer;
        m_answered.wakeAll();
      },
      Qt::QueuedConnection);
  QMutexLocker lock(&m_answerMutex);
  while (!m_answer && !m_abandoned)
    m_answered.wait(&m_answerMutex);
  return m_answer.value_or(false);
}

void RunThread::setPartialProgress(int value, int maximum) {
  {
    const QMutexLocker lock(&m_progressMutex);
    m_partial = {value, maximum};
  }
  if (!m_partialPending.exchange(true))
    emit partialProgressChanged();
}

QPair<int, int> RunThread::takePartialProgress() {
  m_partialPending = false;
  const QMutexLocker lock(&m_progressMutex);
  return m_partial;
}

} // namespace girn::gui
