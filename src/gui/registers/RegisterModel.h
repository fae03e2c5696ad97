#pragma once

#include "registers/RegisterTable.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QHash>
#include <QSet>

#include <functional>
#include <vector>

namespace girn::gui {

// The one model of every register grid: a view over the rows of a
// RegisterTable. The grid shows the columns it is told (with their titles),
// edits those marked editable in place, and may show only some rows (a
// search's filter). Sorting sorts the table's rows.
class RegisterModel : public QAbstractTableModel {
  Q_OBJECT
public:
  explicit RegisterModel(RegisterTable &table, QObject *parent = nullptr);

  struct GridColumn {
    QString field;
    QString title;
    bool editable = false;
  };
  // Without a call, every column of the table under its own name.
  void setGridColumns(QList<GridColumn> columns);
  // A column's text computed from the row (the credit kind of the
  // allocation search).
  void setDisplayOverride(const QString &field, std::function<QString(int row)> text);
  // "#,0.00" for amounts of these fields.
  void setAmountFields(QStringList fields) { m_amountFields = std::move(fields); }
  // Background of the editable columns (the light yellow of the registers).
  void setEditableColour(QColor colour) { m_editableColour = colour; }
  // Columns whose title click does not sort (large texts).
  void setUnsortable(QStringList fields) { m_unsortable = std::move(fields); }

  // The table changed under the model (reloaded, rows added or removed).
  void reload();
  // Shows only these table rows, in this order; `showAll` ends it.
  void setVisibleRows(std::vector<int> rows);
  void showAll();

  RegisterTable &table() { return m_table; }
  // The table row of a grid row and back (-1 when not shown).
  int tableRow(int gridRow) const;
  int gridRow(int tableRow) const;
  const QString &field(int gridColumn) const { return m_columns[gridColumn].field; }
  int gridColumnOf(const QString &field) const;
  // The text a cell shows.
  QString text(int gridRow, int gridColumn) const;

  int rowCount(const QModelIndex &parent = {}) const override;
  int columnCount(const QModelIndex &parent = {}) const override;
  QVariant data(const QModelIndex &index, int role) const override;
  bool setData(const QModelIndex &index, const QVariant &value, int role) override;
  Qt::ItemFlags flags(const QModelIndex &index) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

  // The text of a value as the registers show it.
  static QString displayText(const Value &value, bool amount);

signals:
  // A typed value that is no number or date of its column was refused.
  void valueRefused(const QString &field, const QString &text);
  // The rows were sorted; any filter was lifted.
  void sorted();

private:
  RegisterTable &m_table;
  QList<GridColumn> m_columns;
  QList<int> m_tableColumns;
  QHash<QString, std::function<QString(int)>> m_overrides;
  QStringList m_amountFields;
  QStringList m_unsortable;
  QColor m_editableColour;
  bool m_filtered = false;
  std::vector<int> m_rows;
};

} // namespace girn::gui
