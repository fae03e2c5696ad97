#pragma once

#include "data/Dataset.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>

#include <functional>

namespace girn {

struct LogEntry {
  QString status;      // "ERRO" or "ADVERTENCIA"
  QString arquivo;     // file name without extension
  QString tipoArquivo; // the label: which value is wrong
  int registro = 0;    // line number in the file
  QString descricao;   // the problem
  QString resolver;    // the remedy
  QDate data;
  QTime hora;
};

// The validation log of a run: entries, the error counters, the last status
// of the current file and the files that have problems.
class ValidationLog {
public:
  static constexpr int kFileSlots = 500;
  // The saved log, in the year's data folder.
  static constexpr const char16_t *kFileName = u"LOG_ERROS.XML";

  // A run starts: no entries, counters at zero.
  void reset();
  // A file starts: its counters and last status cleared, WarningMode off.
  void beginFile(const QString &fileName);

  // Appends one entry for the current file. Records a warning when
  // WarningMode is set, and clears it after every entry.
  const LogEntry &LogProblem(const QString &label, const QString &problem, const QString &remedy, int line,
                             const QDateTime &now);

  bool WarningMode = false;

  const QList<LogEntry> &entries() const { return m_entries; }
  int totalErrors() const { return m_totalErrors; }
  int fileErrors() const { return m_fileErrors; }
  int totalWarnings() const;
  const QString &lastStatus() const { return m_lastStatus; }
  const QString &currentFile() const { return m_currentFile; }
  // Distinct file names with entries, in order of first entry (at most 500).
  const QStringList &filesWithProblems() const { return m_files; }

  // The log as the dataset saved in LOG_ERROS.XML.
  Dataset toDataset(const QString &name = QStringLiteral("CdsLog")) const;
  static QList<Column> Fields();
  static LogEntry EntryFromDataset(const Dataset &log); // current row

  // "..." with no errors, "1 Erro Encontrado.", "3 Erros Encontrados.".
  static QString ErrorCountText(int errors);

private:
  QList<LogEntry> m_entries;
  int m_totalErrors = 0;
  int m_fileErrors = 0;
  QString m_lastStatus;
  QString m_currentFile;
  QStringList m_files;
};

// The two filters of the log tab.
struct LogFilter {
  static QStringList KindEntries(); // "Erros", "Advertências", "Erros e Advertências", ""
  static constexpr const char16_t *kAllFiles = u"TODOS";

  QString kind = QStringLiteral("Erros e Advertências");
  QString file = QStringLiteral("TODOS");

  // The filter text over the log dataset; empty shows every entry.
  QString filterText() const;
  bool accepts(const QString &status, const QString &fileName) const;
};

} // namespace girn
