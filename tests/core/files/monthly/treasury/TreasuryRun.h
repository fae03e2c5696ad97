#pragma once

#include "engine/Catalogue.h"
#include "files/Catalogue.h"
#include "support/RunFixture.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace girn::test {

// Runs the monthly follow-up of entity 1 for `month` ("03 - MARÇO") with
// only the named files ticked, keeping the CSVs.
inline RunOutcome RunMonthlyFiles(RunFixture &f, const QStringList &files,
                                  const QString &month = QStringLiteral("03 - MARÇO")) {
  RunChoices c = f.choices(RemittanceType::AcompMens);
  c.monthEntry = month;
  c.zip = false;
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

} // namespace girn::test
