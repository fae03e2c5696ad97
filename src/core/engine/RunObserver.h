#pragma once

#include "engine/ValidationLog.h"
#include "shell/ErrorTranslation.h"

#include <QDate>
#include <QString>

namespace girn {

struct RunChoices;

// State images of the file list.
enum class FileState { Errors = 0, Success = 1, Writing = 2, NoData = 3, Warnings = 4 };

// One row of the file list.
struct FileRow {
  QString name;            // "IDE.CSV"
  QString archiveBaseName; // second column, as current when the file started
  int lines = 0;
  QDate date;
  QString size;   // "0,123 Kb"
  QString status; // "3 REGISTROS COM ERROS!", "COM ADVERTÊNCIA!" or empty
  FileState state = FileState::Writing;
  int records = 0;
};

// What a run tells whoever shows it: the generator window or the command
// line. Nothing here is a widget. The calls come from the thread the run
// executes in, which need not be the thread of whoever shows them; a cancel
// is read through cancelRequested() and may be set from another thread.
class RunObserver {
public:
  virtual ~RunObserver() = default;

  // The choices are valid enough to be remembered (the window writes
  // TCEMGPARAM.ini here, before validating them).
  virtual void rememberChoices(const RunChoices &) {}
  // The choices passed the first check (the entity code): what the last run
  // left on screen (error count, file filter) is reset now, not before.
  virtual void runReset() {}
  virtual void labels(const QString & /*file*/, const QString & /*record*/) {}
  virtual void totalProgress(int /*value*/, int /*maximum*/) {}
  virtual void partialProgress(int /*value*/, int /*maximum*/) {}
  virtual void fileListCleared() {}
  virtual void fileStarted(const FileRow &) {}
  virtual void fileFinished(const FileRow &) {}
  virtual void logEntry(const LogEntry &, const ValidationLog &) {}
  // Every query of the run, as the SQL tab shows it; an empty text (at the
  // start of a run) clears the tab.
  virtual void sqlEcho(const QString &) {}
  // A message box in the middle of a run ("Arquivo não Listado. ...").
  virtual void notice(const QString & /*title*/, MessageIcon, const QString & /*text*/) {}
  // A yes/no question; the command line answers no.
  virtual bool confirm(const QString & /*text*/) { return false; }
  virtual void archiveFolder(const QString & /*folder*/) {}
  virtual bool cancelRequested() { return false; }
};

} // namespace girn
