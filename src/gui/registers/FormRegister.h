#pragma once

#include "registers/BoundFields.h"
#include "registers/RegisterWidgets.h"

#include <QWidget>

class QFormLayout;
class QPushButton;

namespace girn::gui {

// A register with a grid of its rows above an edit panel and the buttons
// "Incluir", "Alterar", "Excluir" and "Confirmar": the phase responsibles
// and the budget forecasts. The rows are edited in memory; "Confirmar"
// checks the row and writes it back, and a refused write keeps the row in
// edit for a second "Confirmar".
class FormRegisterWindow : public QWidget {
  Q_OBJECT
public:
  RegisterGrid *grid() const { return m_grid; }
  RegisterModel &model() { return m_model; }
  RegisterTable &table() { return m_table; }
  BoundFields &fields() { return m_fields; }
  bool editing() const { return m_editRow >= 0; }
  int editRow() const { return m_editRow; }

  void incluir();
  void alterar();
  void excluir();
  void confirmar();
  // Leaves the edit: the row goes back to what is stored.
  void cancelEdit();

protected:
  FormRegisterWindow(DataModule &dm, RegisterTable table, const QString &title, QWidget *parent);
  // Adds the panel's rows and the buttons; called by the window's
  // constructor once its boxes exist.
  void finishLayout(QFormLayout *panel, QPushButton *closeButton);
  virtual void loadRows() = 0;
  // The first problem of the row, shown as a warning; focus goes to its field.
  virtual std::optional<FieldProblem> check(int row) = 0;
  virtual std::optional<QString> writeBack(int row);
  // The boxes of a row just shown (lookups of names beside codes).
  virtual void rowShown(int) {}
  virtual void modeChanged() {}

  void showEvent(QShowEvent *event) override;
  void closeEvent(QCloseEvent *event) override;

  DataModule &m_dm;
  RegisterTable m_table;
  RegisterModel m_model;
  BoundFields m_fields;
  RegisterGrid *m_grid;
  QPushButton *m_incluir;
  QPushButton *m_confirmar;
  QString m_title;

private:
  void showCurrent();
  void reload();
  int m_editRow = -1;
  bool m_loaded = false;
};

} // namespace girn::gui
