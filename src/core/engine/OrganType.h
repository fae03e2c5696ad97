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

} // namespace girn
