/*
 * Implements RegisterTable, which keeps for each row its current values, its values as loaded and
 * a state, along with the loaded values of deleted rows. Edits only change these in memory.
 * applyUpdates turns them into DELETEs first, then INSERTs and UPDATEs matched on the loaded
 * values. WriteBack runs this in one transaction and calls acceptChanges only after the commit
 * succeeds, so a refusal leaves every edit pending. DeleteAndWriteBack removes a row and stores
 * the deletion at once, reverting the table on failure. The file also sorts and searches rows and
 * turns typed text into values of a column's type.
 */
#include "registers/RegisterTable.h"

#include "data/Errors.h"

#include <algorithm>

namespace girn {

RegisterTable::RegisterTable(QString table, QStringList keyColumns)
    : m_table(std::move(table)), m_keys(std::move(keyColumns)) {}

void RegisterTable::load(db::Connection &connection, const QString &sql, const QList<Value> &params) {
  load(connection.query(sql, params));
}

// Replaces the columns and drops every pending edit and deletion. Each row starts with identical
// current and original copies, so nothing counts as changed.
void RegisterTable::load(const Dataset &rows) {
  m_columns = rows.columns();
  m_rows.clear();
  m_deleted.clear();
  for (qsizetype r = 0; r < rows.totalRowCount(); ++r) {
    Dataset::Row row;
    row.reserve(static_cast<size_t>(m_columns.size()));
    for (int c = 0; c < rows.columnCount(); ++c)
      row.push_back(rows.valueAt(r, c));
    m_rows.push_back({row, row, RowState::Unchanged});
  }
}

// A linear, case-insensitive search; when two columns share a name, the first one wins.
int RegisterTable::indexOf(QStringView name) const {
  for (int c = 0; c < m_columns.size(); ++c)
    if (m_columns[c].name.compare(name, Qt::CaseInsensitive) == 0)
      return c;
  return -1;
}

// The membership test ignores case, so a loaded "ProcLic" matches a listed "PROCLIC".
bool RegisterTable::isWritten(int column) const {
  if (m_written.isEmpty())
    return true;
  return m_written.contains(m_columns[column].name, Qt::CaseInsensitive);
}

QList<int> RegisterTable::writtenColumns() const {
  QList<int> result;
  for (int c = 0; c < m_columns.size(); ++c)
    if (isWritten(c))
      result.append(c);
  return result;
}

// Row and column must be valid indexes; they are used directly on the vectors.
const Value &RegisterTable::value(int row, int column) const {
  return m_rows[static_cast<size_t>(row)].current[static_cast<size_t>(column)];
}

const Value &RegisterTable::value(int row, QStringView name) const {
  const int column = indexOf(name);
  if (column < 0)
    throw DatasetError(m_table + QStringLiteral(": Field '") + name.toString() +
                       QStringLiteral("' not found"));
  return value(row, column);
}

// Unlike value(), an unknown name gives NULL instead of throwing. The function-local static keeps
// the returned reference valid after the call.
const Value &RegisterTable::originalValue(int row, QStringView name) const {
  static const Value null;
  const int column = indexOf(name);
  return column < 0 ? null : m_rows[static_cast<size_t>(row)].original[static_cast<size_t>(column)];
}

// Only an Unchanged row becomes Modified; an Inserted row stays Inserted. A Modified row edited
// back to its loaded values keeps its state, and hasChanges compares the values to discount it.
void RegisterTable::setValue(int row, int column, Value value) {
  Row &r = m_rows[static_cast<size_t>(row)];
  r.current[static_cast<size_t>(column)] = std::move(value);
  if (r.state == RowState::Unchanged && r.current != r.original)
    r.state = RowState::Modified;
}

void RegisterTable::setValue(int row, QStringView name, Value value) {
  const int column = indexOf(name);
  if (column < 0)
    throw DatasetError(m_table + QStringLiteral(": Field '") + name.toString() +
                       QStringLiteral("' not found"));
  setValue(row, column, std::move(value));
}

int RegisterTable::appendRow() {
  Dataset::Row empty(static_cast<size_t>(m_columns.size()));
  m_rows.push_back({empty, empty, RowState::Inserted});
  return rowCount() - 1;
}

// A loaded row keeps its loaded values in m_deleted, so the DELETE matches the database row and
// not the edited one. An inserted row leaves no trace.
void RegisterTable::removeRow(int row) {
  const auto it = m_rows.begin() + row;
  if (it->state != RowState::Inserted)
    m_deleted.push_back(it->original);
  m_rows.erase(it);
}

// Removing an inserted row shifts the indexes of every later row down by one.
void RegisterTable::revertRow(int row) {
  Row &r = m_rows[static_cast<size_t>(row)];
  if (r.state == RowState::Inserted) {
    m_rows.erase(m_rows.begin() + row);
    return;
  }
  r.current = r.original;
  r.state = RowState::Unchanged;
}

void RegisterTable::revertAll() {
  std::erase_if(m_rows, [](const Row &r) { return r.state == RowState::Inserted; });
  for (Row &r : m_rows) {
    r.current = r.original;
    r.state = RowState::Unchanged;
  }
  // Deleted rows come back at the end; their order is not kept.
  for (Dataset::Row &d : m_deleted)
    m_rows.push_back({d, d, RowState::Unchanged});
  m_deleted.clear();
}

// A Modified row whose values equal the loaded ones does not count as a change.
bool RegisterTable::hasChanges() const {
  if (!m_deleted.empty())
    return true;
  return std::any_of(m_rows.begin(), m_rows.end(), [](const Row &r) {
    return r.state == RowState::Inserted || (r.state == RowState::Modified && r.current != r.original);
  });
}

// Required names absent from the loaded columns are skipped. Whitespace-only text counts as
// missing, the same as NULL.
std::optional<QString> RegisterTable::missingRequired(int row) const {
  for (const QString &name : m_required) {
    const int column = indexOf(name);
    if (column < 0)
      continue;
    const Value &v = value(row, column);
    if (v.isNull() || v.asString().trimmed().isEmpty())
      return QStringLiteral("Field '") + m_columns[column].name + QStringLiteral("' must have a value");
  }
  return std::nullopt;
}

// Key columns that were not loaded are dropped. When none remain, every written non-blob column is
// matched instead, with ROWS 1 so that only one of several identical rows is touched. NULL becomes
// "IS NULL", because "= NULL" matches nothing; for example, key EMPRESA, FASE with FASE NULL gives
// "WHERE EMPRESA = ? AND FASE IS NULL" with one parameter. The parameters are appended after any
// SET parameters, in placeholder order.
void RegisterTable::matchClause(const Dataset::Row &original, QString &sql, QList<Value> &params) const {
  QList<int> match;
  for (const QString &key : m_keys)
    if (const int c = indexOf(key); c >= 0)
      match.append(c);
  const bool byEveryColumn = match.isEmpty();
  if (byEveryColumn)
    for (int c : writtenColumns())
      if (m_columns[c].type != Value::Type::Blob)
        match.append(c);
  QStringList conditions;
  for (int c : match) {
    const Value &v = original[static_cast<size_t>(c)];
    if (v.isNull()) {
      conditions.append(m_columns[c].name + QStringLiteral(" IS NULL"));
    } else {
      conditions.append(m_columns[c].name + QStringLiteral(" = ?"));
      params.append(v);
    }
  }
  sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
  if (byEveryColumn)
    sql += QStringLiteral(" ROWS 1");
}

// Deletes run before inserts and updates, so a row deleted and added again with the same key does
// not meet its old copy. The method is const: the states only change in acceptChanges.
void RegisterTable::applyUpdates(db::Transaction &transaction) const {
  for (const Dataset::Row &original : m_deleted) {
    QString sql = QStringLiteral("DELETE FROM ") + m_table;
    QList<Value> params;
    matchClause(original, sql, params);
    transaction.execute(sql, params);
  }
  const QList<int> written = writtenColumns();
  for (int r = 0; r < rowCount(); ++r) {
    const Row &row = m_rows[static_cast<size_t>(r)];
    if (row.state == RowState::Unchanged)
      continue;
    // The throw comes before any statement for this row. The statements of earlier rows stay in
    // the transaction for the caller to roll back.
    if (const auto missing = missingRequired(r))
      throw DatasetError(*missing);
    QStringList names;
    QList<Value> params;
    if (row.state == RowState::Inserted) {
      // NULL columns are left out of the INSERT, so database defaults apply to them. A row with
      // every written column NULL is skipped.
      for (int c : written) {
        if (row.current[static_cast<size_t>(c)].isNull())
          continue;
        names.append(m_columns[c].name);
        params.append(row.current[static_cast<size_t>(c)]);
      }
      if (names.isEmpty())
        continue;
      QStringList marks(names.size(), QStringLiteral("?"));
      transaction.execute(QStringLiteral("INSERT INTO ") + m_table + QStringLiteral(" (") +
                              names.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                              marks.join(QStringLiteral(", ")) + u')',
                          params);
      continue;
    }
    // Only the written columns whose value changed are set. A row edited only in shown-only
    // columns produces no statement.
    for (int c : written) {
      if (row.current[static_cast<size_t>(c)] == row.original[static_cast<size_t>(c)])
        continue;
      names.append(m_columns[c].name + QStringLiteral(" = ?"));
      params.append(row.current[static_cast<size_t>(c)]);
    }
    if (names.isEmpty())
      continue;
    QString sql =
        QStringLiteral("UPDATE ") + m_table + QStringLiteral(" SET ") + names.join(QStringLiteral(", "));
    matchClause(row.original, sql, params);
    transaction.execute(sql, params);
  }
}

void RegisterTable::acceptChanges() {
  m_deleted.clear();
  for (Row &r : m_rows) {
    r.original = r.current;
    r.state = RowState::Unchanged;
  }
}

namespace {

// NULL sorts before every value, and two NULLs are equal. The type of the first value decides the
// comparison: numbers are compared as Money, dates as date-times, and anything else as text
// without case.
int compareValues(const Value &a, const Value &b) {
  if (a.isNull() || b.isNull())
    return a.isNull() == b.isNull() ? 0 : (a.isNull() ? -1 : 1);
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
}

} // namespace

void RegisterTable::sort(int column, bool ascending) {
  // Being stable, the sort keeps the earlier order of equal rows. Descending order only flips the
  // test.
  std::stable_sort(m_rows.begin(), m_rows.end(), [column, ascending](const Row &a, const Row &b) {
    const int c =
        compareValues(a.current[static_cast<size_t>(column)], b.current[static_cast<size_t>(column)]);
    return ascending ? c < 0 : c > 0;
  });
}

int RegisterTable::find(QStringView name, const Value &value) const {
  const int column = indexOf(name);
  if (column < 0)
    return -1;
  // The Dataset::keyText forms are compared, not the values, so values of different types match
  // when their key texts agree.
  const QString wanted = Dataset::keyText(value);
  for (int r = 0; r < rowCount(); ++r)
    if (Dataset::keyText(this->value(r, column)) == wanted)
      return r;
  return -1;
}

// Blank text gives an engaged optional holding NULL, while unparsable text gives nullopt.
std::optional<Value> RegisterTable::valueFromText(const Column &column, const QString &text) {
  const QString t = text.trimmed();
  if (t.isEmpty())
    return Value();
  switch (column.type) {
  case Value::Type::Integer: {
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    return ok ? std::optional<Value>(Value::integer(n)) : std::nullopt;
  }
  case Value::Type::Money: {
    // Dots are removed as thousands separators and the comma is the decimal mark: "1.234,56"
    // becomes 1234.56.
    auto m = Money::parse(QString(t).remove(u'.'), u',');
    return m ? std::optional<Value>(Value::money(*m)) : std::nullopt;
  }
  case Value::Type::Float: {
    const auto m = Money::parse(QString(t).remove(u'.'), u',');
    return m ? std::optional<Value>(Value::floating(m->toDouble())) : std::nullopt;
  }
  case Value::Type::Date: {
    const auto d = ParseShortDate(t);
    return d ? std::optional<Value>(Value::date(*d)) : std::nullopt;
  }
  // The full "dd/MM/yyyy hh:mm:ss" form is tried first; a short date alone gives midnight of that
  // day.
  case Value::Type::DateTime: {
    const QDateTime dt = QDateTime::fromString(t, QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    if (dt.isValid())
      return Value::dateTime(dt);
    const auto d = ParseShortDate(t);
    return d ? std::optional<Value>(Value::dateTime(QDateTime(*d, QTime(0, 0)))) : std::nullopt;
  }
  default:
    // Other types keep the text as typed, with its blanks.
    return Value::text(text);
  }
}

// before() runs first, then each table in list order, all in one transaction. Any Error or
// std::exception becomes the returned message. Because acceptChanges runs only after the commit, a
// failure leaves every table's edits pending.
std::optional<QString> WriteBack(db::Connection &connection, const QList<RegisterTable *> &tables,
                                 const std::function<void(db::Transaction &)> &before) {
  try {
    db::Transaction transaction = connection.begin();
    if (before)
      before(transaction);
    for (RegisterTable *table : tables)
      table->applyUpdates(transaction);
    transaction.commit();
  } catch (const Error &e) {
    // The transaction rolled back when it went out of scope.
    return e.message();
  } catch (const std::exception &e) {
    return QString::fromUtf8(e.what());
  }
  for (RegisterTable *table : tables)
    table->acceptChanges();
  return std::nullopt;
}

// On failure, revertAll brings the row back at the end of the table, but it also drops every other
// pending edit of the table.
std::optional<QString> DeleteAndWriteBack(db::Connection &connection, RegisterTable &table, int row) {
  table.removeRow(row);
  const auto error = WriteBack(connection, {&table});
  if (error)
    table.revertAll();
  return error;
}

} // namespace girn
