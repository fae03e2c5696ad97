/*
 * A table model of the files of one run. Each started file appends a row marked Writing, and
 * m_writing holds that row's index until fileFinished replaces the row with the final one; -1
 * means no file is in progress. The archive name is stamped on every row afterwards, and data
 * shows counts, date and size only for finished rows.
 */
#include "engine/FileListModel.h"

#include "data/Value.h"
#include "engine/StateIcons.h"

#include <QBrush>
#include <QColor>
#include <QGuiApplication>
#include <QPalette>

namespace girn::gui {

void FileListModel::clear() {
  beginResetModel();
  m_rows.clear();
  m_writing = -1;
  endResetModel();
}

void FileListModel::fileStarted(const FileRow &row) {
  const int at = static_cast<int>(m_rows.size());
  beginInsertRows({}, at, at);
  m_rows.append(row);
  // The state is forced to Writing, whatever the given row holds.
  m_rows.last().state = FileState::Writing;
  m_writing = at;
  endInsertRows();
}

void FileListModel::fileFinished(const FileRow &row) {
  // A finish with no file started is ignored, so a repeated finish cannot overwrite a row.
  if (m_writing < 0)
    return;
  // The whole row is replaced, so its state is now the finished row's and no longer Writing.
  m_rows[m_writing] = row;
  emit dataChanged(index(m_writing, 0), index(m_writing, ColumnCount - 1));
  m_writing = -1;
}

void FileListModel::setArchiveName(const QString &name) {
  for (FileRow &row : m_rows)
    row.archiveBaseName = name;
  // Only the archive-name column is reported changed, and only when there are rows.
  if (!m_rows.isEmpty())
    emit dataChanged(index(0, TipoArquivo), index(rowCount() - 1, TipoArquivo));
}

int FileListModel::rowCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int FileListModel::columnCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : ColumnCount;
}

QVariant FileListModel::data(const QModelIndex &index, int role) const {
  if (!index.isValid() || index.row() >= m_rows.size())
    return {};
  const FileRow &row = m_rows[index.row()];
  // While a file is being written its line count, date and size show blank rather than stale or
  // zero values.
  const bool written = row.state != FileState::Writing;
  switch (role) {
  case Qt::DisplayRole:
    switch (index.column()) {
    case Arquivo:
      return row.name;
    case TipoArquivo:
      return row.archiveBaseName;
    case Linhas:
      return written ? QVariant(QString::number(row.lines)) : QVariant();
    case Data:
      return written ? QVariant(FormatShortDate(row.date)) : QVariant();
    case Tamanho:
      return written ? QVariant(row.size) : QVariant();
    case Status:
      return row.status;
    default:
      return {};
    }
  case Qt::DecorationRole:
    return index.column() == Arquivo ? QVariant(StateIcon(row.state)) : QVariant();
  case Qt::BackgroundRole:
    // Errors get a light red background and warnings the palette's button brush; other states keep
    // the view's default.
    if (row.state == FileState::Errors)
      return QBrush(QColor(255, 230, 230));
    if (row.state == FileState::Warnings)
      return QGuiApplication::palette().button();
    return {};
  default:
    return {};
  }
}

QVariant FileListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
    return QAbstractTableModel::headerData(section, orientation, role);
  // The trailing blanks widen the default header size, and the last column has an empty title;
  // value() gives an empty text for any other section.
  static const QStringList titles = {QStringLiteral("Arquivo"),
                                     QStringLiteral("Tipo de Arquivo"),
                                     QStringLiteral("Linhas"),
                                     QStringLiteral("Data"),
                                     QStringLiteral("Tamanho       "),
                                     QStringLiteral("Status                           "),
                                     QString()};
  return titles.value(section);
}

} // namespace girn::gui
