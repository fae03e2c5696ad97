#pragma once

#include "engine/ValidationLog.h"

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>
#include <QWidget>

class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace girn::gui {

// The log entries in the grid's column order: "MSG", "Arquivo", "Campo",
// "Descrição do Erro / Advertência", "Como Resolver", "N.º da Linha",
// "Data de Geração", "Hora".
class LogModel : public QAbstractTableModel {
  Q_OBJECT
public:
  enum Column { Msg, Arquivo, Campo, Descricao, Resolver, Registro, Data, Hora, ColumnCount };
  // The value a column sorts by (numbers, dates and times as such).
  static constexpr int SortRole = Qt::UserRole;
  static constexpr int StatusRole = Qt::UserRole + 1;

  using QAbstractTableModel::QAbstractTableModel;

  void clear();
  void append(const LogEntry &entry);
  const QList<LogEntry> &entries() const { return m_entries; }

  int rowCount(const QModelIndex &parent = {}) const override;
  int columnCount(const QModelIndex &parent = {}) const override;
  QVariant data(const QModelIndex &index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
  QList<LogEntry> m_entries;
};

// The grid's rows under the two filters of the tab; sorts by SortRole.
class LogFilterModel : public QSortFilterProxyModel {
  Q_OBJECT
public:
  explicit LogFilterModel(QObject *parent = nullptr);
  void setFilter(const LogFilter &filter);
  const LogFilter &filter() const { return m_filter; }

protected:
  bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
  LogFilter m_filter;
};

// The tab "Log de Erros" of the generator window: the two filters, the
// grid, the memo under it and the button "Imprimir".
class LogTab : public QWidget {
  Q_OBJECT
public:
  explicit LogTab(QWidget *parent = nullptr);

  // A run starts: the file filter back to "TODOS" alone.
  void resetFileFilter();
  // The run's log is recreated: no entries.
  void clearEntries();
  // One entry of the running run; `files` are the run's files with
  // problems, which the file filter offers.
  void addEntry(const LogEntry &entry, const QStringList &files);
  // Selects the first entry the filters show.
  void showFirstEntry();

  QComboBox *comboFiltroErro() const { return m_comboFiltroErro; }
  QComboBox *comboXML() const { return m_comboXML; }
  QTableView *grid() const { return m_grid; }
  QPlainTextEdit *memo() const { return m_memo; }
  QPushButton *printButton() const { return m_print; }
  const LogModel &model() const { return m_model; }
  const LogFilterModel &filterModel() const { return m_filterModel; }

signals:
  void printRequested();

protected:
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  void applyFilter();
  void copyCurrentCell();

  LogModel m_model;
  LogFilterModel m_filterModel;
  QComboBox *m_comboFiltroErro;
  QComboBox *m_comboXML;
  QTableView *m_grid;
  QPlainTextEdit *m_memo;
  QPushButton *m_print;
  QPersistentModelIndex m_memoCell; // the entry whose text the memo shows
};

} // namespace girn::gui
