/*
 * Holds named columns and rows of Values, a cursor, an optional filtered view of row numbers, and
 * a cache of key indexes. Fields are looked up by upper-case name. The cursor walks either all
 * rows or the view that setKeyFilter installs; that view comes from a per-key-set index built on
 * first use. Changing rows calls invalidateIndexes, and sortBy also drops any filter.
 */
#include "data/Dataset.h"

#include "data/Errors.h"

#include <algorithm>

namespace girn {

namespace {

// Returned by reference for reads past the end, so it has static lifetime.
const Value kNull;

QString joinKey(const QStringList &parts) {
  // Joining with a separator keeps ("a","bc") and ("ab","c") apart as keys.
  return parts.join(QChar(0x1F));
}

} // namespace

Dataset::Dataset(QString name) : m_name(std::move(name)) {}

void Dataset::setColumns(QList<Column> columns) {
  m_columns = std::move(columns);
  m_fieldIndex.clear();
  for (int i = 0; i < m_columns.size(); ++i) {
    const QString key = m_columns[i].name.toUpper();
    // If two columns share a name ignoring case, lookups find the first.
    if (!m_fieldIndex.contains(key))
      m_fieldIndex.insert(key, i);
  }
  // New columns invalidate any existing rows, so these are cleared along with the filter and
  // cursor.
  clearRows();
}

int Dataset::indexOf(QStringView fieldName) const {
  // Trimmed and uppercased, so " nome " finds NOME.
  return m_fieldIndex.value(fieldName.trimmed().toString().toUpper(), -1);
}

int Dataset::requireIndex(QStringView fieldName) const {
  const int i = indexOf(fieldName);
  if (i < 0)
    throw DatasetError(QStringLiteral("%1: Field '%2' not found").arg(m_name, fieldName.toString()));
  return i;
}

void Dataset::appendRow(Row row) {
  // Short rows are padded with default Values and long ones are cut to the column count.
  row.resize(m_columns.size());
  m_rows.push_back(std::move(row));
  invalidateIndexes();
}

void Dataset::setValue(qsizetype row, int column, Value value) {
  m_rows.at(row).at(column) = std::move(value);
  invalidateIndexes();
}

const Value &Dataset::valueAt(qsizetype row, int column) const {
  return m_rows.at(row).at(column);
}

void Dataset::clear() {
  setColumns({});
}

void Dataset::clearRows() {
  m_rows.clear();
  m_view.clear();
  m_filtered = false;
  m_cursor = 0;
  invalidateIndexes();
}

void Dataset::assign(const Dataset &other) {
  setColumns(other.m_columns);
  m_rows = other.m_rows;
}

void Dataset::sortBy(const QStringList &keys) {
  if (m_rows.empty()) {
    clearFilter(); // nothing to order, and an emptied dataset may have no columns left
    return;
  }
  struct Key {
    int column;
    bool descending;
  };
  QList<Key> sortKeys;
  for (const QString &k : keys) {
    QString name = k.trimmed();
    bool descending = false;
    // The suffix is case-insensitive: "Total desc" sorts Total descending. An unknown column
    // throws from requireIndex before any row moves.
    if (name.endsWith(QStringLiteral(" DESC"), Qt::CaseInsensitive)) {
      descending = true;
      name.chop(5);
    }
    sortKeys.append({requireIndex(name.trimmed()), descending});
  }
  auto compare = [](const Value &a, const Value &b) -> int {
    // NULLs sort first when ascending.
    if (a.isNull() || b.isNull())
      return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
    // The comparison follows a's type. Numbers compare as Money, dates as date-times, and
    // everything else, including times, as case-insensitive text.
    switch (a.type()) {
    case Value::Type::Integer:
    case Value::Type::Money:
    case Value::Type::Float: {
      const Money x = a.asMoney(), y = b.asMoney();
      return x < y ? -1 : (y < x ? 1 : 0);
    }
    case Value::Type::Date:
    case Value::Type::DateTime: {
      const QDateTime x = a.asDateTime(), y = b.asDateTime();
      return x < y ? -1 : (y < x ? 1 : 0);
    }
    default:
      return a.asString().compare(b.asString(), Qt::CaseInsensitive);
    }
  };
  // stable_sort keeps the earlier order for rows whose keys are equal.
  std::stable_sort(m_rows.begin(), m_rows.end(), [&](const Row &x, const Row &y) {
    for (const Key &k : sortKeys) {
      const int c = compare(x[k.column], y[k.column]);
      if (c != 0)
        return k.descending ? c > 0 : c < 0;
    }
    return false;
  });
  // Row numbers have changed, so cached indexes and the filter view no longer apply.
  invalidateIndexes();
  clearFilter();
}

qsizetype Dataset::rowCount() const {
  return m_filtered ? static_cast<qsizetype>(m_view.size()) : totalRowCount();
}

void Dataset::first() {
  m_cursor = 0;
}

void Dataset::next() {
  // Stops at rowCount, so eof stays true once reached.
  if (m_cursor < rowCount())
    ++m_cursor;
}

bool Dataset::eof() const {
  return m_cursor >= rowCount();
}

qsizetype Dataset::currentRow() const {
  if (eof())
    return -1;
  return m_filtered ? m_view[m_cursor] : m_cursor;
}

const Value &Dataset::field(QStringView fieldName) const {
  return field(requireIndex(fieldName));
}

const Value &Dataset::field(int column) const {
  const qsizetype row = currentRow();
  if (row < 0) {
    // Reading past the end gives NULL, as an empty dataset's fields read.
    return kNull;
  }
  return m_rows[row][column];
}

QString Dataset::keyText(const Value &value) {
  QString s = value.asString();
  qsizetype end = s.size();
  // Only trailing spaces are removed, and case is folded, so "Abc  " matches "abc".
  while (end > 0 && s.at(end - 1) == u' ')
    --end;
  s.truncate(end);
  return s.toCaseFolded();
}

// Built over all rows, whatever the filter, and cached under signature until the indexes are
// invalidated.
const Dataset::KeyIndex &Dataset::indexFor(const QStringList &keyColumns, const QString &signature) {
  auto it = m_indexes.find(signature);
  if (it == m_indexes.end()) {
    auto index = std::make_shared<KeyIndex>();
    for (const QString &c : keyColumns)
      index->columns.append(requireIndex(c));
    QStringList parts;
    for (qsizetype r = 0; r < totalRowCount(); ++r) {
      parts.clear();
      for (int c : index->columns)
        parts.append(keyText(m_rows[r][c]));
      index->groups[joinKey(parts)].push_back(r);
    }
    it = m_indexes.insert(signature, index);
  }
  return **it;
}

void Dataset::setKeyFilter(const QStringList &keyColumns, const QStringList &keyTexts) {
  QStringList upper;
  for (const QString &c : keyColumns)
    upper.append(c.trimmed().toUpper());
  // Built from trimmed, uppercased names, so "nome" and " NOME" share one index.
  const QString signature = joinKey(upper);
  const KeyIndex &index = indexFor(keyColumns, signature);
  QStringList parts;
  for (const QString &t : keyTexts)
    parts.append(keyText(Value::text(t)));
  const auto found = index.groups.constFind(joinKey(parts));
  // No match gives an empty view, so eof is true at once.
  m_view = found == index.groups.cend() ? std::vector<qsizetype>() : found.value();
  m_filtered = true;
  m_cursor = 0;
}

void Dataset::clearFilter() {
  m_filtered = false;
  m_view.clear();
  m_cursor = 0;
}

} // namespace girn
