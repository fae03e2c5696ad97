#pragma once

#include "registers/RegisterWidgets.h"

#include <QDialog>

class QLineEdit;

namespace girn::gui {

// The generic search ("TCE - MT"): shows the rows of VarPesqSQL and filters
// them by the column the user is on. When it ends with OK the caller reads
// the columns it needs from value().
class TFrmPesquisar : public QDialog {
  Q_OBJECT
public:
  TFrmPesquisar(DataModule &dm, QWidget *parent = nullptr);

  QLabel *LabTitulo;
  QString VarPesqSQL;
  QString VarCampoFiltro;

  // A column of the chosen row; NULL when no row is chosen.
  Value value(const QString &field) const;
  RegisterGrid *grid() const { return m_grid; }
  QLineEdit *filterBox() const { return m_filter; }
  const RegisterModel &model() const { return m_model; }
  // The column the filter applies to: the grid's current column.
  void chooseColumn(int gridColumn);

protected:
  void showEvent(QShowEvent *event) override;

private:
  void applyFilter();

  DataModule &m_dm;
  RegisterTable m_rows{QString(), {}};
  RegisterModel m_model;
  RegisterGrid *m_grid;
  QLineEdit *m_filter;
  QLabel *m_searching;
  bool m_shown = false;
};

} // namespace girn::gui
