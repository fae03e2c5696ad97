/*
 * Keeps a run's validation log in memory. reset starts a run and beginFile switches the current
 * file. Each LogProblem appends an entry tagged with that file, counted as an error unless
 * WarningMode was set just before. The entries become a dataset whose columns are Fields.
 * LogFilter turns the log tab's two choices into a filter text or a per-row test.
 */
#include "engine/ValidationLog.h"

namespace girn {

void ValidationLog::reset() {
  m_entries.clear();
  m_totalErrors = 0;
  m_fileErrors = 0;
  m_lastStatus.clear();
  m_currentFile.clear();
  m_files.clear();
  WarningMode = false;
}

void ValidationLog::beginFile(const QString &fileName) {
  m_currentFile = fileName;
  m_fileErrors = 0;
  m_lastStatus.clear();
  WarningMode = false;
}

const LogEntry &ValidationLog::LogProblem(const QString &label, const QString &problem, const QString &remedy,
                                          int line, const QDateTime &now) {
  LogEntry e;
  // WarningMode covers one entry only: it is read here and cleared below, so a caller sets it just
  // before each warning. A warning raises neither error counter.
  if (WarningMode) {
    e.status = QStringLiteral("ADVERTENCIA");
  } else {
    e.status = QStringLiteral("ERRO");
    ++m_totalErrors;
    ++m_fileErrors;
  }
  // A file is listed on its first entry, whether warning or error. Once kFileSlots names are
  // listed, later files still get entries but are not added to the list.
  if (!m_files.contains(m_currentFile) && m_files.size() < kFileSlots)
    m_files.append(m_currentFile);
  e.arquivo = m_currentFile;
  e.tipoArquivo = label;
  e.descricao = problem;
  e.resolver = remedy;
  e.registro = line;
  e.data = now.date();
  // Keeps whole seconds only, so 13:05:00.742 is stored as 13:05:00.
  e.hora = QTime(now.time().hour(), now.time().minute(), now.time().second());
  m_entries.append(e);
  m_lastStatus = e.status;
  WarningMode = false;
  // The returned reference points into m_entries and can be invalidated by the next append.
  return m_entries.last();
}

int ValidationLog::totalWarnings() const {
  int n = 0;
  for (const LogEntry &e : m_entries)
    if (e.status == u"ADVERTENCIA")
      ++n;
  return n;
}

QList<Column> ValidationLog::Fields() {
  return {
      {QStringLiteral("STATUS"), Value::Type::Text, 11, 0},
      {QStringLiteral("ARQUIVO"), Value::Type::Text, 50, 0},
      {QStringLiteral("TIPOARQUIVO"), Value::Type::Text, 150, 0},
      {QStringLiteral("REGISTRO"), Value::Type::Integer, 0, 0},
      {QStringLiteral("DESCRICAO"), Value::Type::Text, 5000, 0},
      {QStringLiteral("RESOLVER"), Value::Type::Text, 5000, 0},
      {QStringLiteral("DATA"), Value::Type::Date, 0, 0},
      {QStringLiteral("HORA"), Value::Type::Time, 0, 0},
  };
}

Dataset ValidationLog::toDataset(const QString &name) const {
  Dataset d(name);
  d.setColumns(Fields());
  for (const LogEntry &e : m_entries)
    d.appendRow({Value::text(e.status), Value::text(e.arquivo), Value::text(e.tipoArquivo),
                 Value::integer(e.registro), Value::text(e.descricao), Value::text(e.resolver),
                 Value::date(e.data), Value::time(e.hora)});
  // Leaves the cursor on the first row, so a reader of the returned dataset starts at the top.
  d.first();
  return d;
}

LogEntry ValidationLog::EntryFromDataset(const Dataset &log) {
  LogEntry e;
  // STATUS and ARQUIVO are trimmed, so padded stored values compare with the ones LogProblem
  // writes. The longer texts are kept exactly as stored.
  e.status = log.text(u"STATUS").trimmed();
  e.arquivo = log.text(u"ARQUIVO").trimmed();
  e.tipoArquivo = log.text(u"TIPOARQUIVO");
  e.registro = static_cast<int>(log.field(u"REGISTRO").asInteger());
  e.descricao = log.text(u"DESCRICAO");
  e.resolver = log.text(u"RESOLVER");
  e.data = log.field(u"DATA").asDate();
  e.hora = log.field(u"HORA").asTime();
  return e;
}

QString ValidationLog::ErrorCountText(int errors) {
  // A negative count shows the same placeholder as zero.
  if (errors <= 0)
    return QStringLiteral("...");
  return QString::number(errors) +
         (errors == 1 ? QStringLiteral(" Erro Encontrado.") : QStringLiteral(" Erros Encontrados."));
}

QStringList LogFilter::KindEntries() {
  return {QStringLiteral("Erros"), QStringLiteral("Advertências"), QStringLiteral("Erros e Advertências"),
          QString()};
}

QString LogFilter::filterText() const {
  QString kindCondition;
  if (kind == u"Erros")
    kindCondition = QStringLiteral("(STATUS = 'ERRO') ");
  else if (kind == u"Advertências")
    kindCondition = QStringLiteral("(STATUS = 'ADVERTENCIA') ");
  if (file == QStringView(kAllFiles))
    return kindCondition;
  const QString quoted = u'\'' + file + u'\'';
  if (kindCondition.isEmpty())
    return QStringLiteral(" (ARQUIVO = ") + quoted + QStringLiteral(") ");
  return kindCondition + QStringLiteral(" and (ARQUIVO = ") + quoted + QStringLiteral(") ");
}

// Applies the same choices as filterText to one row, but it trims status and file name and
// compares the file name without regard to case.
bool LogFilter::accepts(const QString &status, const QString &fileName) const {
  if (kind == u"Erros" && status.trimmed() != u"ERRO")
    return false;
  if (kind == u"Advertências" && status.trimmed() != u"ADVERTENCIA")
    return false;
  if (file != QStringView(kAllFiles) && fileName.trimmed().compare(file, Qt::CaseInsensitive) != 0)
    return false;
  return true;
}

} // namespace girn
