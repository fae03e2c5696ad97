/*
 * Runs detail queries that join TABUNIDADE to CONDIA_TCE without letting the database do that
 * join. query removes the join and makes each select list carry CONDIA_TCE.CODLO, under a
 * GIRN_UNIT_ alias, in place of each unit column. The database then groups by the movement's
 * CODLO. load reads the unit columns once into m_byCodlo and reloads only when a query names a new
 * column. Each grouped row is expanded with every unit that shares its CODLO, rows equal in all
 * columns except DEBIT and CREDI are merged by adding those sums, and the result is sorted
 * ascending on all columns. A statement without that join runs unchanged.
 */
#include "files/balance/UnitDetailRows.h"

#include "engine/Helpers.h"

#include <QRegularExpression>

#include <algorithm>
#include <vector>

namespace girn {

namespace {

// Marks the aliased CODLO columns in the grouped result; the prefix is removed again before
// returning.
const QString kUnitAlias = QStringLiteral("GIRN_UNIT_");

// Trailing blanks do not tell two codes apart in the engine's comparisons.
QString comparable(const Value &value) {
  const QString text = value.asString();
  return WithoutTrailingBlanks(text).toString();
}

bool isNumber(const Value &v) {
  return v.type() == Value::Type::Integer || v.type() == Value::Type::Money || v.type() == Value::Type::Float;
}

// Ascending as the engine sorts: NULLs first, numbers by value, the rest by
// their text.
int compareValues(const Value &a, const Value &b) {
  // Two NULLs are equal, and a NULL sorts before any value.
  if (a.isNull() || b.isNull())
    return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
  if (isNumber(a) && isNumber(b)) {
    // If either value is Float, both compare as doubles. Otherwise integers and money compare
    // exactly as Money.
    if (a.type() == Value::Type::Float || b.type() == Value::Type::Float) {
      const double x = a.asFloat(), y = b.asFloat();
      return x < y ? -1 : (y < x ? 1 : 0);
    }
    const Money x = a.asMoney(), y = b.asMoney();
    return x < y ? -1 : (y < x ? 1 : 0);
  }
  if (a.type() == Value::Type::Date && b.type() == Value::Type::Date)
    return a.asDate() < b.asDate() ? -1 : (b.asDate() < a.asDate() ? 1 : 0);
  // Mixed or other types compare as text, case-sensitively by UTF-16 code unit, with trailing
  // blanks ignored.
  return comparable(a).compare(comparable(b));
}

// A sum of sums: NULL only when every part was.
Value addSums(const Value &a, const Value &b) {
  // NULL + 5 gives 5.
  if (a.isNull())
    return b;
  if (b.isNull())
    return a;
  // Two integers stay an integer; any other pair becomes Money.
  if (a.type() == Value::Type::Integer && b.type() == Value::Type::Integer)
    return Value::integer(a.asInteger() + b.asInteger());
  return Value::money(a.asMoney() + b.asMoney());
}

// Only these columns are added up. Every other column, unit columns included, is part of the merge
// key.
bool isSum(const QString &column) {
  return column.compare(u"DEBIT", Qt::CaseInsensitive) == 0 ||
         column.compare(u"CREDI", Qt::CaseInsensitive) == 0;
}

} // namespace

void UnitDetailRows::load(db::Transaction &transaction, const QStringList &columns) {
  // Keeps the columns already loaded first and appends new ones in request order.
  QStringList wanted = m_loadedColumns;
  for (const QString &c : columns)
    if (!wanted.contains(c))
      wanted.append(c);
  // With [NOME] loaded, asking for [NOME] runs no query. Asking for [NOME, X] reloads both.
  if (m_byCodlo && wanted.size() == m_loadedColumns.size())
    return;
  QString sql = QStringLiteral("select CODLO");
  for (const QString &c : wanted)
    sql += QStringLiteral(", ") + c;
  // CODLO comes first, so wanted column c sits at index c + 1.
  sql += QStringLiteral(" from TABUNIDADE");
  const Dataset units = transaction.query(sql);
  QHash<QString, QList<Unit>> byCodlo;
  for (qsizetype r = 0; r < units.totalRowCount(); ++r) {
    const Value &codlo = units.valueAt(r, 0);
    if (codlo.isNull())
      continue; // matches no movement
    Unit unit;
    for (int c = 0; c < wanted.size(); ++c)
      unit.columns.insert(wanted.at(c), units.valueAt(r, c + 1));
    // Codes differing only by trailing blanks fall into one list, and every unit in the list is
    // kept.
    byCodlo[comparable(codlo)].append(std::move(unit));
  }
  m_loadedColumns = wanted;
  // The cache is replaced only after the read succeeded.
  m_byCodlo = std::move(byCodlo);
}

Dataset UnitDetailRows::query(db::Transaction &transaction, const QString &sql, const QList<Value> &params) {
  static const QRegularExpression join(
      QStringLiteral("left\\s+join\\s+tabunidade\\s+on\\s+tabunidade\\.codlo\\s*=\\s*condia_tce\\.codlo\\s*"),
      QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression unitColumn(QStringLiteral("\\btabunidade\\.(\\w+)"),
                                             QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression unionWord(QStringLiteral("\\bunion\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
  static const QRegularExpression fromWord(QStringLiteral("\\bfrom\\b"),
                                           QRegularExpression::CaseInsensitiveOption);

  QString statement = sql;
  // Only the exact join text, spaced or cased in any way, triggers the rewrite.
  if (!statement.contains(join))
    return transaction.query(sql, params);
  // The unit columns left in the statement would no longer resolve, hence the rewrite below.
  statement.remove(join);

  // Each select list names the movement's CODLO in the unit column's place;
  // the GROUP BY groups by it.
  QStringList columns;
  QString rewritten;
  // Splits the statement at each UNION. The words themselves lie between parts and are copied back
  // through `copied`.
  qsizetype from = 0;
  QRegularExpressionMatchIterator unions = unionWord.globalMatch(statement);
  std::vector<std::pair<qsizetype, qsizetype>> parts; // start, end of each SELECT
  while (unions.hasNext()) {
    const QRegularExpressionMatch m = unions.next();
    parts.emplace_back(from, m.capturedStart());
    from = m.capturedEnd();
  }
  parts.emplace_back(from, statement.size());
  qsizetype copied = 0;
  for (const auto &[start, end] : parts) {
    rewritten += statement.mid(copied, start - copied);
    const QString part = statement.mid(start, end - start);
    // Only the first FROM of each part separates the select list from the rest.
    const QRegularExpressionMatch f = fromWord.match(part);
    const qsizetype split = f.hasMatch() ? f.capturedStart() : part.size();
    QString selectList = part.left(split);
    QString rest = part.mid(split);
    // Columns are collected from the whole part, uppercased, each once.
    QRegularExpressionMatchIterator refs = unitColumn.globalMatch(part);
    while (refs.hasNext()) {
      const QString c = refs.next().captured(1).toUpper();
      if (!columns.contains(c))
        columns.append(c);
    }
    // ",TabUnidade.CodLo" in the select list becomes ",CONDIA_TCE.CODLO AS GIRN_UNIT_CodLo". In
    // the rest it becomes ",CONDIA_TCE.CODLO", so the GROUP BY groups by the movement's code.
    selectList.replace(unitColumn,
                       QStringLiteral("CONDIA_TCE.CODLO AS ") + kUnitAlias + QStringLiteral("\\1"));
    rest.replace(unitColumn, QStringLiteral("CONDIA_TCE.CODLO"));
    rewritten += selectList + rest;
    copied = end;
  }
  // Must run before the grouped rows are matched, since it fills m_byCodlo.
  load(transaction, columns);

  const Dataset grouped = transaction.query(rewritten, params);
  QList<Column> outColumns = grouped.columns();
  std::vector<int> unitColumns;
  std::vector<QString> unitNames;
  std::vector<bool> sums;
  for (int c = 0; c < outColumns.size(); ++c) {
    Column &column = outColumns[c];
    sums.push_back(isSum(column.name));
    // Matched case-insensitively and renamed to the uppercase unit column, so callers read the
    // names the original select used.
    if (column.name.startsWith(kUnitAlias, Qt::CaseInsensitive)) {
      column.name = column.name.mid(kUnitAlias.size()).toUpper();
      column.width = 0;
      unitColumns.push_back(c);
      unitNames.push_back(column.name);
    }
  }

  std::vector<Dataset::Row> rows;
  QHash<QString, std::size_t> byKey;
  // A row whose CODLO is NULL or unknown is still kept once, with NULL unit columns, as a left
  // join would give.
  const QList<Unit> noUnit{Unit{}};
  for (qsizetype r = 0; r < grouped.totalRowCount(); ++r) {
    Dataset::Row row;
    row.reserve(outColumns.size());
    for (int c = 0; c < outColumns.size(); ++c)
      row.push_back(grouped.valueAt(r, c));
    const QList<Unit> *units = &noUnit;
    // Every alias column holds the same CODLO, so the first one decides the unit.
    if (!unitColumns.empty() && !row[unitColumns.front()].isNull()) {
      const auto found = m_byCodlo->constFind(comparable(row[unitColumns.front()]));
      if (found != m_byCodlo->cend())
        units = &found.value();
    }
    for (const Unit &unit : *units) {
      Dataset::Row joined = row;
      for (std::size_t u = 0; u < unitColumns.size(); ++u)
        joined[unitColumns[u]] = unit.columns.value(unitNames[u]);
      QString key;
      for (int c = 0; c < outColumns.size(); ++c) {
        if (sums[c])
          continue;
        const Value &v = joined[c];
        // NULL gets its own marker so it stays apart from empty text. Each value is closed by
        // 0x1f.
        key += v.isNull() ? QStringLiteral("\x1e") : comparable(v);
        key += u'\x1f';
      }
      const auto existing = byKey.constFind(key);
      if (existing == byKey.cend()) {
        byKey.insert(key, rows.size());
        rows.push_back(std::move(joined));
        continue;
      }
      // Rows that become equal once the unit values replace CODLO merge here. For example, two
      // units whose columns match add their debits into one row.
      Dataset::Row &target = rows[*existing];
      for (int c = 0; c < outColumns.size(); ++c)
        if (sums[c])
          target[c] = addSums(target[c], joined[c]);
    }
  }
  // Replaces the statement's ORDER BY, which ordered by CODLO and not by the unit values. The sort
  // compares every column left to right, sums included, and keeps equal rows in merge order.
  std::stable_sort(rows.begin(), rows.end(), [](const Dataset::Row &a, const Dataset::Row &b) {
    for (std::size_t c = 0; c < a.size(); ++c) {
      const int order = compareValues(a[c], b[c]);
      if (order != 0)
        return order < 0;
    }
    return false;
  });
  // Keeps the grouped result's name and the renamed columns.
  Dataset result(grouped.name());
  result.setColumns(outColumns);
  for (Dataset::Row &row : rows)
    result.appendRow(std::move(row));
  return result;
}

} // namespace girn
