#pragma once

#include <QString>

namespace girn {

class GenerationRun;

// The court's two-digit organ type for the suite's entity type (TIPO);
// "00", with an error in the log naming the entity, when it has none.
QString OrganTypeCode(GenerationRun &run, const QString &tipo, const QString &entityName);

// First and last year of the multi-year plan in force in an exercise.
struct PlanYears {
  int first;
  int last;
};
PlanYears PlanYearsFor(int exerciseYear);

// The identification file IDE of each remittance type.
void InstrPlan_IDE(GenerationRun &run);
void IncluProg_IDE(GenerationRun &run);
void AcompMens_IDE(GenerationRun &run);
void Balancete_IDE(GenerationRun &run);
void DemoContabeis_IDE(GenerationRun &run);

} // namespace girn
