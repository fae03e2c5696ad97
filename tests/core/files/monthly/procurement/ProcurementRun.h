#pragma once

#include "data/Win1252.h"
#include "engine/Catalogue.h"
#include "support/RunFixture.h"

#include <QStringList>

#include <memory>

namespace girn::test {

// Runs the monthly follow-up of March 2016 for `entity` with only the named
// files ticked, keeping the CSVs; `correctionsCnpj` is the configured client
// of the run-start corrections.
inline RunOutcome RunMonthlyFiles(RunFixture &f, const QStringList &files,
                                  const QString &entity = QStringLiteral("1"),
                                  const QString &correctionsCnpj = {},
                                  const QString &month = QStringLiteral("03 - MARÇO")) {
  RunChoices c = f.choices(RemittanceType::AcompMens, entity);
  c.zip = false;
  c.monthEntry = month;
  QStringList ticked;
  for (const QString &entry : SicomCatalogue(RemittanceType::AcompMens).texts())
    if (files.contains(FileNameOfCaption(entry)))
      ticked.append(entry);
  c.ticked = ticked;
  // To look at the files a test writes, name a folder to keep them in (the
  // comparisons then fail, the files stay).
  if (qEnvironmentVariableIsSet("GIRN_KEEP_OUTPUT"))
    c.outputFolder = qEnvironmentVariable("GIRN_KEEP_OUTPUT");
  RunEnvironment env{f.dm, f.clock, f.observer, f.data.path(), {}, f.catalogue, {}, correctionsCnpj};
  f.lastRun = std::make_unique<GenerationRun>(env);
  return f.lastRun->execute(c);
}

// The bytes a file holds for a text written in the source as UTF-8.
inline QByteArray W(const char *utf8) {
  return ToWin1252(QString::fromUtf8(utf8));
}

// A run of blanks of a fixed-width field.
inline QByteArray B(int count) {
  return QByteArray(count, ' ');
}

inline QByteArray MonthlyFile(const RunFixture &f, const QString &name) {
  return RunFixture::readFile(f.typeFolder(RemittanceType::AcompMens) + name);
}

// The run's log entries as "STATUS|FILE|line|label|problem|remedy".
inline QStringList LogLines(const RunFixture &f) {
  QStringList lines;
  for (const LogEntry &e : f.lastRun->log().entries())
    lines.append(
        QStringList{e.status, e.arquivo, QString::number(e.registro), e.tipoArquivo, e.descricao, e.resolver}
            .join(u'|'));
  return lines;
}

// The rows of a query on the test database, one text per row with the
// columns joined by "|".
inline QStringList QueryLines(RunFixture &f, const QString &sql) {
  const Dataset rows = f.db.connection().query(sql);
  QStringList lines;
  for (qsizetype r = 0; r < rows.totalRowCount(); ++r) {
    QStringList columns;
    for (int c = 0; c < rows.columnCount(); ++c)
      columns.append(rows.valueAt(r, c).asString());
    lines.append(columns.join(u'|'));
  }
  return lines;
}

} // namespace girn::test
