#pragma once

#include "engine/Catalogue.h"
#include "support/RunFixture.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <map>

namespace girn::test {

// Runs the monthly follow-up of `entity` for `month` with only the named
// files ticked, keeping the CSVs.
inline RunOutcome RunMonthlyFiles(RunFixture &f, const QStringList &files,
                                  const QString &month = QStringLiteral("03 - MARÇO"),
                                  const QString &entity = QStringLiteral("1")) {
  RunChoices c = f.choices(RemittanceType::AcompMens, entity);
  c.zip = false;
  c.monthEntry = month;
  QStringList ticked;
  for (const QString &entry : SicomCatalogue(RemittanceType::AcompMens).texts())
    if (files.contains(FileNameOfCaption(entry)))
      ticked.append(entry);
  c.ticked = ticked;
  return f.run(c);
}

// The run's log entries as "STATUS|FILE|line|label|problem|remedy".
inline QStringList MonthlyLogLines(const RunFixture &f) {
  QStringList lines;
  for (const LogEntry &e : f.lastRun->log().entries())
    lines.append(
        QStringList{e.status, e.arquivo, QString::number(e.registro), e.tipoArquivo, e.descricao, e.resolver}
            .join(u'|'));
  return lines;
}

// Every named file of the monthly follow-up holds exactly its bytes.
inline void ExpectMonthlyFiles(const RunFixture &f, const std::map<QString, QByteArray> &files) {
  for (const auto &[name, bytes] : files) {
    SCOPED_TRACE(name.toStdString());
    EXPECT_EQ(RunFixture::readFile(f.typeFolder(RemittanceType::AcompMens) + name), bytes);
  }
}

} // namespace girn::test
