#pragma once

#include "engine/FieldFormat.h"
#include "engine/GenerationRun.h"
#include "engine/Helpers.h"

#include <QString>

// Pieces shared by the files of the planning-instruments and
// program-inclusion remittances.
namespace girn {

// The problem text of a value the user never filled in.
inline QString NaoInformado() {
  return QStringLiteral("NÃO INFORMADO.");
}

// The court's five-character budget-unit code from the suite's local code
// (CODLO): its characters 3 and 4, "0", its characters 5 and 6. A shorter
// local code gives a shorter unit code.
inline QString BudgetUnitCodeFromCodlo(const QString &codlo) {
  return codlo.mid(2, 2) + u'0' + codlo.mid(4, 2);
}

// The name of a budget unit as the court takes it: its first 50 characters,
// without carriage returns and line feeds.
inline QString BudgetUnitName(const QString &nome) {
  return RemoveLineBreaks(nome.left(50));
}

// A budget unit without a name is an error, reported under the run's organ
// code and the unit's code.
inline void CheckBudgetUnitName(GenerationRun &run, const QString &name, const QString &unitCode) {
  if (IsBlank(name))
    run.LogProblem(QStringLiteral("DESCRIÇÃO DA UNIDADE ORÇAMENTÁRIA"), NaoInformado(),
                   QStringLiteral("INFORMAR PARA ") + run.values().organCode + u'.' + unitCode +
                       QStringLiteral(" EM: MÓDULO ORÇAMENTO - DESPESA - TABELA - CÓDIGO LOCAL - UNIDADE OU "
                                      "SUBUNIDADE."));
}

} // namespace girn
