#pragma once

#include "shell/DataModule.h"

#include <QAbstractTableModel>
#include <QDialog>

class QTableView;

namespace girn::gui {

// The entities of the search grid: code and name.
class EntityListModel : public QAbstractTableModel {
  Q_OBJECT
public:
  struct Row {
    qint64 empresa = 0;
    QString nome;
  };

  using QAbstractTableModel::QAbstractTableModel;

  void setRows(QList<Row> rows);
  const Row &row(int index) const { return m_rows[index]; }
  // Ascending by the column; names without regard to case.
  void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
  // The first row whose name begins with the character, case ignored; -1
  // when none does.
  int firstNameStartingWith(QChar c) const;
  int rowOfEntity(qint64 empresa) const;

  int rowCount(const QModelIndex &parent = {}) const override;
  int columnCount(const QModelIndex &parent = {}) const override;
  QVariant data(const QModelIndex &index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
  QList<Row> m_rows;
};

// The entity search ("   PESQUISA DE ENTIDADES"): shown modally; when it
// ends with OK the caller reads empresa() and nome() of the chosen row.
class EntitySearchDialog : public QDialog {
  Q_OBJECT
public:
  explicit EntitySearchDialog(DataModule &dm, QWidget *parent = nullptr);

  QString empresa() const;
  QString nome() const;
  QTableView *grid() const { return m_grid; }
  const EntityListModel &model() const { return m_model; }

protected:
  void showEvent(QShowEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void load();
  void goToRow(int row);
  int currentRow() const;

  DataModule &m_dm;
  EntityListModel m_model;
  QTableView *m_grid;
  bool m_loaded = false;
};

} // namespace girn::gui
