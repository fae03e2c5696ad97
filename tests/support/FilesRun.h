#pragma once

#include "data/Dataset.h"
#include "data/Win1252.h"
#include "engine/Catalogue.h"
#include "files/Catalogue.h"
#include "support/RunFixture.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <map>
#include <ostream>

// File contents show as text in failures, one line of the file per line.
inline void PrintTo(const QByteArray &bytes, std::ostream *os) {
  *os << "\n"
      << QString::fromLatin1(bytes).replace(QStringLiteral("\r\n"), QStringLiteral("\\r\\n\n")).toStdString();
}

namespace girn::test {

// What a run of a few ticked files may change from the usual: entity 1,
// March 2016, the CSVs kept.
struct FilesRunOptions {
  QString month = QStringLiteral("03 - MARÇO");
  QString entity = QStringLiteral("1");
  bool noProcurementInCommitments = false;
  bool testEnvironment = false;
  // The suite's table-definition folder (MG_Receita.xml).
  QString tableDefinitionFolder = {};
  // The client whose database gets the procurement corrections.
  QString correctionsCnpj = {};
};

// Runs `type` with only the named files ticked. To look at the files a test
// writes, set GIRN_KEEP_OUTPUT to a folder to keep them in (the comparisons
// then fail, the files stay).
inline RunOutcome RunFiles(RunFixture &f, RemittanceType type, const QStringList &files,
                           const FilesRunOptions &o = {}) {
  RunChoices c = f.choices(type, o.entity);
  c.zip = false;
  c.monthEntry = o.month;
  c.testEnvironment = o.testEnvironment;
  c.noLicitacaoInEmpenho = o.noProcurementInCommitments;
  QStringList ticked;
  for (const QString &entry : SicomCatalogue(type).texts())
    if (files.contains(FileNameOfCaption(entry)))
      ticked.append(entry);
  c.ticked = ticked;
  if (qEnvironmentVariableIsSet("GIRN_KEEP_OUTPUT"))
    c.outputFolder = qEnvironmentVariable("GIRN_KEEP_OUTPUT");
  f.lastRun = f.makeRun(o.tableDefinitionFolder, o.correctionsCnpj);
  return f.lastRun->execute(c);
}

inline RunOutcome RunMonthlyFiles(RunFixture &f, const QStringList &files, const FilesRunOptions &o = {}) {
  return RunFiles(f, RemittanceType::AcompMens, files, o);
}

inline RunOutcome RunPlanningFiles(RunFixture &f, const QStringList &files, const FilesRunOptions &o = {}) {
  return RunFiles(f, RemittanceType::InstrPlan, files, o);
}

inline QByteArray MonthlyFile(const RunFixture &f, const QString &name) {
  return RunFixture::readFile(f.typeFolder(RemittanceType::AcompMens) + name);
}

inline QByteArray PlanningFile(const RunFixture &f, const QString &name) {
  return RunFixture::readFile(f.typeFolder(RemittanceType::InstrPlan) + name);
}

// Every named file of the monthly follow-up holds exactly its bytes.
inline void ExpectMonthlyFiles(const RunFixture &f, const std::map<QString, QByteArray> &files) {
  for (const auto &[name, bytes] : files) {
    SCOPED_TRACE(name.toStdString());
    EXPECT_EQ(MonthlyFile(f, name), bytes);
  }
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

// The records of a file whose lines start with `record`, split at ";".
inline QList<QStringList> Records(const QByteArray &bytes, const QString &record) {
  QList<QStringList> rows;
  for (const QString &line : QString::fromLatin1(bytes).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
    if (line.startsWith(record + u';'))
      rows.append(line.split(u';'));
  return rows;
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

// The bytes a file holds for a text written in the source as UTF-8.
inline QByteArray W(const char *utf8) {
  return ToWin1252(QString::fromUtf8(utf8));
}

// A run of blanks of a fixed-width field.
inline QByteArray B(int count) {
  return QByteArray(count, ' ');
}

} // namespace girn::test
