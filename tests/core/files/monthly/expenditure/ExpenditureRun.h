#pragma once

#include "engine/Catalogue.h"
#include "files/Catalogue.h"
#include "support/RunFixture.h"

#include <QStringList>

#include <memory>
#include <ostream>

// File contents show as text in failures, one line of the file per line.
inline void PrintTo(const QByteArray &bytes, std::ostream *os) {
  *os << "\n"
      << QString::fromLatin1(bytes).replace(QStringLiteral("\r\n"), QStringLiteral("\\r\\n\n")).toStdString();
}

namespace girn::test {

// Runs the monthly follow-up of entity `entity` for `month` with only the
// named files ticked, keeping the CSVs.
inline RunOutcome RunMonthlyFiles(RunFixture &f, const QStringList &files,
                                  const QString &month = QStringLiteral("03 - MARÇO"),
                                  bool noProcurementInCommitments = false,
                                  const QString &entity = QStringLiteral("1")) {
  RunChoices c = f.choices(RemittanceType::AcompMens, entity);
  c.zip = false;
  c.monthEntry = month;
  c.noLicitacaoInEmpenho = noProcurementInCommitments;
  QStringList ticked;
  for (const QString &entry : SicomCatalogue(RemittanceType::AcompMens).texts())
    if (files.contains(FileNameOfCaption(entry)))
      ticked.append(entry);
  c.ticked = ticked;
  return f.run(c);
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

// The records of a file whose lines start with `record`, split at ";".
inline QList<QStringList> Records(const QByteArray &bytes, const QString &record) {
  QList<QStringList> rows;
  for (const QString &line : QString::fromLatin1(bytes).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
    if (line.startsWith(record + u';'))
      rows.append(line.split(u';'));
  return rows;
}

} // namespace girn::test
