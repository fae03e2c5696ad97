/*
 * Serves a RegisterTable to Qt views. m_columns lists the grid columns, and m_tableColumns holds
 * the table column index for each of them at the same position. When m_filtered is set, m_rows
 * maps each grid row to a table row; otherwise grid row and table row are the same. A cell's text
 * comes from a display override when its field has one, else from the table value, formatted as
 * money for amount fields. Edits convert the typed text to the column's type before writing it to
 * the table. Sorting reorders the table itself and lifts any filter. After the table changes,
 * reload has to be called so that column indexes and row counts match it again.
 */
#include "registers/RegisterModel.h"

#include <QLocale>

namespace girn::gui {

RegisterModel::RegisterModel(RegisterTable &table, QObject *parent)
    : QAbstractTableModel(parent), m_table(table) {
  // No grid columns exist yet at this point, so reload fills them with every table column.
  reload();
}

void RegisterModel::setGridColumns(QList<GridColumn> columns) {
  beginResetModel();
  m_columns = std::move(columns);
  m_tableColumns.clear();
  // Indexes are resolved once per call. A negative index, checked in text, data, setData and sort,
  // leaves the column blank and unsortable.
  for (const GridColumn &c : m_columns)
    m_tableColumns.append(m_table.indexOf(c.field));
  endResetModel();
}

void RegisterModel::setDisplayOverride(const QString &field, std::function<QString(int)> text) {
  // The key is upper-cased, and text and sort look it up the same way, so the field's case does
  // not matter.
  m_overrides.insert(field.toUpper(), std::move(text));
}

void RegisterModel::reload() {
  beginResetModel();
  // With no columns set, each table column is shown under its own name and is not editable.
  // Otherwise only the indexes are looked up again, because the table's columns may have moved.
  if (m_columns.isEmpty() || m_tableColumns.isEmpty()) {
    m_columns.clear();
    m_tableColumns.clear();
    for (int c = 0; c < m_table.columnCount(); ++c) {
      m_columns.append({m_table.columns()[c].name, m_table.columns()[c].name, false});
      m_tableColumns.append(c);
    }
  } else {
    for (int i = 0; i < m_columns.size(); ++i)
      m_tableColumns[i] = m_table.indexOf(m_columns[i].field);
  }
  // A reload lifts any filter, so a search must call setVisibleRows again afterwards.
  m_filtered = false;
  m_rows.clear();
  endResetModel();
}

void RegisterModel::setVisibleRows(std::vector<int> rows) {
  beginResetModel();
  m_filtered = true;
  m_rows = std::move(rows);
  endResetModel();
}

void RegisterModel::showAll() {
  beginResetModel();
  m_filtered = false;
  m_rows.clear();
  endResetModel();
}

int RegisterModel::tableRow(int gridRow) const {
  if (gridRow < 0 || gridRow >= rowCount())
    return -1;
  // With a filter of {4, 1}, grid row 0 gives table row 4 and grid row 1 gives table row 1; rows
  // out of range give -1.
  return m_filtered ? m_rows[static_cast<size_t>(gridRow)] : gridRow;
}

int RegisterModel::gridRow(int tableRow) const {
  // Unfiltered, the mapping is the identity, limited by the table's row count.
  if (!m_filtered)
    return tableRow < m_table.rowCount() ? tableRow : -1;
  // A linear search that returns the first grid row holding that table row.
  for (size_t i = 0; i < m_rows.size(); ++i)
    if (m_rows[i] == tableRow)
      return static_cast<int>(i);
  return -1;
}

int RegisterModel::gridColumnOf(const QString &field) const {
  for (int i = 0; i < m_columns.size(); ++i)
    if (m_columns[i].field.compare(field, Qt::CaseInsensitive) == 0)
      return i;
  return -1;
}

QString RegisterModel::displayText(const Value &value, bool amount) {
  if (amount && !value.isNull()) {
    // The locale is built once. For example, 1234.5 gives "1.234,50". Null amounts skip this
    // branch and show as asString gives them.
    static const QLocale brazil(QLocale::Portuguese, QLocale::Brazil);
    return brazil.toString(value.asMoney().toDouble(), 'f', 2);
  }
  return value.asString();
}

QString RegisterModel::text(int gridRowIndex, int gridColumn) const {
  const int row = tableRow(gridRowIndex);
  if (row < 0 || gridColumn < 0 || gridColumn >= m_columns.size())
    return {};
  const GridColumn &c = m_columns[gridColumn];
  // An override wins over the table value and is called with the table row, not the grid row.
  if (const auto it = m_overrides.constFind(c.field.toUpper()); it != m_overrides.cend())
    return (*it)(row);
  const int tc = m_tableColumns[gridColumn];
  if (tc < 0)
    return {};
  return displayText(m_table.value(row, tc), m_amountFields.contains(c.field, Qt::CaseInsensitive));
}

int RegisterModel::rowCount(const QModelIndex &parent) const {
  if (parent.isValid())
    return 0;
  return m_filtered ? static_cast<int>(m_rows.size()) : m_table.rowCount();
}

int RegisterModel::columnCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant RegisterModel::data(const QModelIndex &index, int role) const {
  if (!index.isValid() || index.row() >= rowCount())
    return {};
  switch (role) {
  case Qt::DisplayRole:
  case Qt::EditRole:
    return text(index.row(), index.column());
  case Qt::BackgroundRole:
    // The editable colour is used only once it has been set; until then editable columns alternate
    // like the rest.
    if (m_columns[index.column()].editable && m_editableColour.isValid())
      return m_editableColour;
    // Two alternating backgrounds by row number.
    return index.row() % 2 == 0 ? QColor(239, 239, 230) : QColor(247, 247, 239);
  case Qt::ForegroundRole:
    return QColor(Qt::black);
  case Qt::TextAlignmentRole: {
    const int tc = m_tableColumns[index.column()];
    if (tc >= 0) {
      const Value::Type t = m_table.columns()[tc].type;
      // Only number and money columns are right-aligned; the rest keep the view's default
      // alignment.
      if (t == Value::Type::Integer || t == Value::Type::Money || t == Value::Type::Float)
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    }
    return {};
  }
  default:
    return {};
  }
}

bool RegisterModel::setData(const QModelIndex &index, const QVariant &value, int role) {
  if (!index.isValid() || role != Qt::EditRole || !m_columns[index.column()].editable)
    return false;
  const int tc = m_tableColumns[index.column()];
  const int row = tableRow(index.row());
  if (tc < 0 || row < 0)
    return false;
  const QString typed = value.toString();
  // A text that does not convert is refused, and the signal lets the window report it; the cell
  // keeps its old value.
  const auto v = RegisterTable::valueFromText(m_table.columns()[tc], typed);
  if (!v) {
    emit valueRefused(m_columns[index.column()].field, typed);
    return false;
  }
  // An unchanged value is accepted without writing, so no dataChanged is emitted.
  if (*v == m_table.value(row, tc))
    return true;
  m_table.setValue(row, tc, *v);
  emit dataChanged(index, index);
  return true;
}

Qt::ItemFlags RegisterModel::flags(const QModelIndex &index) const {
  if (!index.isValid())
    return Qt::NoItemFlags;
  Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
  if (m_columns[index.column()].editable)
    f |= Qt::ItemIsEditable;
  return f;
}

QVariant RegisterModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < m_columns.size())
    return m_columns[section].title;
  return QAbstractTableModel::headerData(section, orientation, role);
}

void RegisterModel::sort(int column, Qt::SortOrder order) {
  if (column < 0 || column >= m_columns.size())
    return;
  // A column with an override is not sorted, because its shown text is not the table value the
  // sort would use.
  if (m_unsortable.contains(m_columns[column].field, Qt::CaseInsensitive) ||
      m_overrides.contains(m_columns[column].field.toUpper()))
    return;
  const int tc = m_tableColumns[column];
  if (tc < 0)
    return;
  beginResetModel();
  // The table's own row order changes, so any table row number held elsewhere now points to a
  // different record.
  m_table.sort(tc, order == Qt::AscendingOrder);
  // Table rows moved: a filter is applied again by its owner on sorted().
  m_filtered = false;
  m_rows.clear();
  endResetModel();
  emit sorted();
}

} // namespace girn::gui
