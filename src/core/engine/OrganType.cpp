/*
 * Maps the suite's entity type to the court's two-digit organ type, logging an error and yielding
 * "00" when it has none. Also finds the four-year plan in force in an exercise from the leap year
 * at or before it.
 */
#include "engine/OrganType.h"

#include "engine/GenerationRun.h"
#include "engine/Helpers.h"

namespace girn {

QString OrganTypeCode(GenerationRun &run, const QString &tipo, const QString &entityName) {
  bool ok = false;
  const int type = tipo.trimmed().toInt(&ok);
  static const char16_t *const kTypes[] = {u"02", u"01", u"02", u"04", u"03",
                                           u"04", u"08", u"05", u"09", u"07"};
  if (ok && type >= 1 && type <= 10)
    return QString::fromUtf16(kTypes[type - 1]);
  run.LogProblem(
      QStringLiteral("TIPO DO ORGÃO"), QStringLiteral("NÃO INFORMADO."),
      QStringLiteral("INFORMAR NO MÓDULO CONTAS - PARÂMETROS GERAIS - ENTIDADES CONTABEIS - ABA DADOS DA "
                     "ENTIDADE. ENTIDADE:  ") +
          entityName);
  return QStringLiteral("00");
}

PlanYears PlanYearsFor(int exerciseYear) {
  int leap = exerciseYear;
  while (!IsLeapYear(leap))
    --leap;
  // Example: exercise 2027 steps back to 2024; 2027 is at least 2026, so the plan is 2026..2029.
  const int first = exerciseYear >= leap + 2 ? leap + 2 : leap - 2;
  return {first, first + 3};
}

} // namespace girn
