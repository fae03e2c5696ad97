#pragma once

#include "data/Value.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace girn {

struct Column {
  QString name;
  Value::Type type = Value::Type::Text;
  int width = 0;    // characters for text, 0 when not known
  int decimals = 0; // for amounts
};

// An in-memory table loaded from a query, a stored data packet or built by
// hand: fields by case-insensitive name, a current row, and keyed filtering.
//
// A detail dataset is matched to its header rows with setKeyFilter: the rows
// are grouped once per set of key columns, so each match is a hash lookup and
// keeps the rows' order. Keys are compared as text (the value as a field
// shows it, trailing blanks dropped, case ignored), so CHAR and VARCHAR
// codes, and 5 and 5,0000, match alike.
class Dataset {
public:
  using Row = std::vector<Value>;

  explicit Dataset(QString name = {});

  const QString &name() const { return m_name; }

  // Structure. Setting the columns empties the rows.
  void setColumns(QList<Column> columns);
  const QList<Column> &columns() const { return m_columns; }
  int columnCount() const { return static_cast<int>(m_columns.size()); }
  // -1 when absent.
  int indexOf(QStringView fieldName) const;
  bool hasField(QStringView fieldName) const { return indexOf(fieldName) >= 0; }
  // Throws DatasetError "<name>: Field '<field>' not found".
  int requireIndex(QStringView fieldName) const;

  // Rows.
  void appendRow(Row row);
  void setValue(qsizetype row, int column, Value value);
  const Value &valueAt(qsizetype row, int column) const;
  qsizetype totalRowCount() const { return static_cast<qsizetype>(m_rows.size()); }
  // Removes columns and rows.
  void clear();
  // Keeps the columns, removes the rows.
  void clearRows();
  // Replaces structure and rows with another dataset's (its name stays).
  void assign(const Dataset &other);

  // Stable sort of all rows. Each key is a column name, optionally followed
  // by " DESC"; numeric values compare as numbers, texts without regard to case.
  void sortBy(const QStringList &keys);

  // The cursor walks the rows the filter lets through (all when none).
  qsizetype rowCount() const;
  bool isEmpty() const { return rowCount() == 0; }
  void first();
  void next();
  bool eof() const;
  qsizetype currentRow() const; // index in the whole table, -1 at eof
  const Value &field(QStringView fieldName) const;
  const Value &field(int column) const;
  // Shorthand for field(name).asString().
  QString text(QStringView fieldName) const { return field(fieldName).asString(); }

  // Keeps the rows whose key columns show the given texts; goes to the first
  // of them.
  void setKeyFilter(const QStringList &keyColumns, const QStringList &keyTexts);
  // Keeps the rows for which the predicate holds (a plain scan; for one-off
  // filters, not for matching details to headers).
  template <typename Predicate> void setRowFilter(Predicate keep);
  void clearFilter();
  bool isFiltered() const { return m_filtered; }

  // The text a key value is compared by.
  static QString keyText(const Value &value);

private:
  struct KeyIndex {
    QList<int> columns;
    QHash<QString, std::vector<qsizetype>> groups;
  };
  const KeyIndex &indexFor(const QStringList &keyColumns, const QString &signature);
  void invalidateIndexes() { m_indexes.clear(); }

  QString m_name;
  QList<Column> m_columns;
  QHash<QString, int> m_fieldIndex; // upper-cased name -> column
  std::vector<Row> m_rows;

  bool m_filtered = false;
  std::vector<qsizetype> m_view; // rows let through, when filtered
  qsizetype m_cursor = 0;        // position in the view (or in m_rows)

  QHash<QString, std::shared_ptr<KeyIndex>> m_indexes; // by column signature
};

template <typename Predicate> void Dataset::setRowFilter(Predicate keep) {
  m_view.clear();
  for (qsizetype r = 0; r < totalRowCount(); ++r)
    if (keep(r))
      m_view.push_back(r);
  m_filtered = true;
  m_cursor = 0;
}

} // namespace girn
