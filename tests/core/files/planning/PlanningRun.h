#pragma once

#include "engine/Catalogue.h"
#include "support/RunFixture.h"

#include <QStringList>

#include <memory>

namespace girn::test {

// Runs the planning instruments of entity `entity` with only the named files
// ticked, keeping the CSVs, with the table-definition folder given.
inline RunOutcome RunPlanningFiles(RunFixture &f, const QStringList &files,
                                   const QString &tableDefinitionFolder = {},
                                   const QString &entity = QStringLiteral("1"),
                                   bool testEnvironment = false) {
  RunChoices c = f.choices(RemittanceType::InstrPlan, entity);
  c.zip = false;
  c.testEnvironment = testEnvironment;
  QStringList ticked;
  for (const QString &entry : SicomCatalogue(RemittanceType::InstrPlan).texts())
    if (files.contains(FileNameOfCaption(entry)))
      ticked.append(entry);
  c.ticked = ticked;
  RunEnvironment env{f.dm, f.clock, f.observer, f.data.path(), {}, f.catalogue, tableDefinitionFolder};
  f.lastRun = std::make_unique<GenerationRun>(env);
  return f.lastRun->execute(c);
}

inline QByteArray PlanningFile(const RunFixture &f, const QString &name) {
  return RunFixture::readFile(f.typeFolder(RemittanceType::InstrPlan) + name);
}

// The run's log entries as "FILE|line|label|problem|remedy".
inline QStringList LogLines(const RunFixture &f) {
  QStringList lines;
  for (const LogEntry &e : f.lastRun->log().entries())
    lines.append(
        QStringList{e.status, e.arquivo, QString::number(e.registro), e.tipoArquivo, e.descricao, e.resolver}
            .join(u'|'));
  return lines;
}

} // namespace girn::test
