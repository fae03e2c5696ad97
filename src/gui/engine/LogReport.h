#pragma once

#include "data/Dataset.h"
#include "engine/Clock.h"
#include "engine/ValidationLog.h"
#include "shell/DataModule.h"

#include <QDateTime>
#include <QImage>
#include <QList>
#include <QString>

#include <optional>

class QPagedPaintDevice;
class QWidget;

namespace girn::gui {

// The page header's client data, from the installation's client row.
struct LogReportHeader {
  QString clientName;
  QString address;
  QString cnpj;
  QImage logo;

  // From the current row of CdsCliente (CLNT1, ENDERECO, BAIRRO, CIDADE,
  // CEP, FONE, CGC, LOGO); empty when the dataset has no row.
  static LogReportHeader fromClient(const Dataset &cliente);
};

// The printed validation log: A4 portrait; page header with
// the client, "Página:", the title and the generation date and time; the
// entries grouped by file under a framed "Arquivo: " header, each with
// "Linha:", "Campo:", "Problema: " and "Como Resolver:"; page footer with the
// suite maker and the print date and time.
class LogReport {
public:
  LogReport(QList<LogEntry> entries, LogReportHeader header, QString makerName, QDateTime printedAt);

  // Paints every page on the device, which is set to A4 portrait first.
  // Returns the number of pages.
  int render(QPagedPaintDevice &device) const;
  // The same pages as a PDF file. Raises FileError.
  void exportPdf(const QString &path) const;

  const QList<LogEntry> &entries() const { return m_entries; }

private:
  QList<LogEntry> m_entries;
  LogReportHeader m_header;
  QString m_makerName;
  QDateTime m_printedAt;
};

// Loads LOG_ERROS.XML of the data folder into CdsLogErros and builds its
// report with the client row. When the file is missing shows "Arquivo de
// Log não Econtrado!" and gives nothing.
std::optional<LogReport> LoadSavedLogReport(DataModule &dm, const QString &dataFolder,
                                            const QDateTime &printedAt);

// The preview window of the report, with printing and export to PDF.
void PreviewLogReport(const LogReport &report, QWidget *parent);

// "Imprimir" on the log tab and "Log de Erros" on the main window.
void PrintSavedLog(DataModule &dm, const QString &dataFolder, const Clock &clock, QWidget *parent);

} // namespace girn::gui
