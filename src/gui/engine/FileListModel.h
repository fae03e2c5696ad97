#pragma once

#include "engine/RunObserver.h"

#include <QAbstractTableModel>
#include <QList>

namespace girn::gui {

// The file list of a run ("Arquivo", "Tipo de Arquivo", "Linhas", "Data",
// "Tamanho", "Status" and an untitled column): one row per file the run
// started, with its state image; rows with errors are painted light red and
// rows with warnings in the button colour.
class FileListModel : public QAbstractTableModel {
  Q_OBJECT
public:
  enum Column { Arquivo, TipoArquivo, Linhas, Data, Tamanho, Status, Extra, ColumnCount };

  using QAbstractTableModel::QAbstractTableModel;

  void clear();
  // A file starts: its row, "being written", at the end of the list.
  void fileStarted(const FileRow &row);
  // The file being written is complete. Nothing happens when the list was
  // emptied while it was being written (a cancel).
  void fileFinished(const FileRow &row);
  // Every row names the archive its file went into.
  void setArchiveName(const QString &name);

  const FileRow &file(int row) const { return m_rows[row]; }

  int rowCount(const QModelIndex &parent = {}) const override;
  int columnCount(const QModelIndex &parent = {}) const override;
  QVariant data(const QModelIndex &index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
  QList<FileRow> m_rows;
  int m_writing = -1; // the row of the file being written
};

} // namespace girn::gui
