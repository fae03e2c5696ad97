#pragma once

#include "data/Dataset.h"
#include "db/Firebird.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace girn {

// An in-memory copy of the rows of one table that a register window edits.
// Edits stay here until they are written back, all at once, inside the
// caller's transaction; when the database refuses them the copy keeps them,
// so the user corrects the row and confirms again.
//
// Rows are matched in the database by their key columns as loaded. A table
// without a key (the suite has a few) is matched by every written column,
// one row at a time.
class RegisterTable {
public:
  enum class RowState { Unchanged, Modified, Inserted };

  RegisterTable(QString table, QStringList keyColumns);

  const QString &table() const { return m_table; }

  // Columns the write-back sets; the others (joined or looked-up columns)
  // are shown only. Empty: every loaded column is the table's.
  void setWrittenColumns(QStringList columns) { m_written = std::move(columns); }
  // Columns that must hold a value before a row is written.
  void setRequiredColumns(QStringList columns) { m_required = std::move(columns); }

  // Replaces columns and rows; no change is pending afterwards.
  void load(db::Connection &connection, const QString &sql, const QList<Value> &params = {});
  void load(const Dataset &rows);

  int rowCount() const { return static_cast<int>(m_rows.size()); }
  int columnCount() const { return static_cast<int>(m_columns.size()); }
  const QList<Column> &columns() const { return m_columns; }
  // -1 when absent; names compare without regard to case.
  int indexOf(QStringView name) const;
  bool isWritten(int column) const;

  const Value &value(int row, int column) const;
  const Value &value(int row, QStringView name) const;
  QString text(int row, QStringView name) const { return value(row, name).asString(); }
  void setValue(int row, int column, Value value);
  void setValue(int row, QStringView name, Value value);
  RowState state(int row) const { return m_rows[static_cast<size_t>(row)].state; }
  // The value as loaded (NULL for an inserted row).
  const Value &originalValue(int row, QStringView name) const;

  // A new row with every column NULL; gives its index.
  int appendRow();
  // Inserted rows simply vanish; loaded rows are deleted at write-back.
  void removeRow(int row);
  // Back to the row as loaded (an inserted row is removed).
  void revertRow(int row);
  void revertAll();
  bool hasChanges() const;

  // "Field 'X' must have a value" for the first required column of the row
  // that is NULL or blank.
  std::optional<QString> missingRequired(int row) const;

  // Writes every pending change; throws at the first one the database
  // refuses (DatabaseError) or that lacks a required value (DatasetError).
  void applyUpdates(db::Transaction &transaction) const;
  // After a commit: what was written becomes the loaded state.
  void acceptChanges();

  // Stable sort of the rows by one column (numbers as numbers, texts
  // without regard to case).
  void sort(int column, bool ascending);
  // The first row whose column shows the value as a key (Dataset::keyText);
  // -1 when none.
  int find(QStringView name, const Value &value) const;

  // The typed text as a value of the column's type: blank is NULL; nullopt
  // when the text is no number or date of that type.
  static std::optional<Value> valueFromText(const Column &column, const QString &text);

private:
  struct Row {
    Dataset::Row current;
    Dataset::Row original;
    RowState state = RowState::Unchanged;
  };
  QList<int> writtenColumns() const;
  void matchClause(const Dataset::Row &original, QString &sql, QList<Value> &params) const;

  QString m_table;
  QStringList m_keys;
  QStringList m_written;
  QStringList m_required;
  QList<Column> m_columns;
  std::vector<Row> m_rows;
  std::vector<Dataset::Row> m_deleted;
};

// The first check a row fails on confirming: the message and the column
// whose box gets the focus.
struct FieldProblem {
  QString message;
  QString field;
};

// Writes the pending changes of the tables in one transaction, after the
// statements of `before` (run in the same transaction): all of it is stored
// or none. On success the tables hold no pending change; on a refusal they
// keep their edits and the error's text is given.
std::optional<QString> WriteBack(db::Connection &connection, const QList<RegisterTable *> &tables,
                                 const std::function<void(db::Transaction &)> &before = {});

// Deletes the row and writes the deletion back at once; a refused deletion
// is cancelled (the row is back) and the error's text given.
std::optional<QString> DeleteAndWriteBack(db::Connection &connection, RegisterTable &table, int row);

} // namespace girn
