#pragma once

#include "data/Value.h"

#include <QList>
#include <QString>

namespace girn {

// The criteria of the allocation-line search ("   LOCALIZA FICHA DA
// DESPESA"); each text is used only when it is not blank.
struct AllocationCriteria {
  QString ficha;
  QString fichaExtra;
  QString empresa;
  QString fundo;
  // A condition the calling window adds as it is (never typed by a user).
  QString filtroOpcional;
  bool orcamentaria = false;
  bool especial = false;
  bool restosAPagar = false;
  bool outrasExtras = false;
};

struct BoundStatement {
  QString sql;
  QList<Value> params;
};

// The search statement with the typed values bound as parameters.
BoundStatement AllocationSearchStatement(const AllocationCriteria &criteria);

// The credit kind shown in the CREDITO column.
QString CreditKindText(const QString &extra, const QString &credito);

} // namespace girn
