#pragma once

#include "data/Dataset.h"
#include "db/Firebird.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace girn {

// Runs a trial-balance detail statement that left-joins TABUNIDADE by CODLO
// without letting the engine join: TABUNIDADE has no index on CODLO, and an
// outer join cannot be hashed, so every movement would scan every unit. The
// statement is grouped by the movement's own CODLO instead; the units are
// read once and each group takes the columns of every unit of its CODLO (or
// NULLs), the groups that then show the same columns are summed, and the
// rows are sorted on all their columns, as the statement's grouping and
// ORDER BY leave them.
class UnitDetailRows {
public:
  // The statement as written with the join; its select lists and GROUP BY
  // name the unit's columns as TabUnidade.<column>.
  Dataset query(db::Transaction &transaction, const QString &sql, const QList<Value> &params);

private:
  struct Unit {
    QHash<QString, Value> columns; // by upper-cased column name
  };
  void load(db::Transaction &transaction, const QStringList &columns);

  QStringList m_loadedColumns;
  std::optional<QHash<QString, QList<Unit>>> m_byCodlo;
};

} // namespace girn
