#pragma once

#include "registers/RegisterWidgets.h"
#include "shell/DataModule.h"

#include <QWidget>

namespace girn::gui {

// A register edited in its grid and saved with "&OK": the bank-account
// relation, the supplier dates and the item descriptions.
class GridRegisterWindow : public QWidget {
  Q_OBJECT
public:
  struct Setup {
    QString objectName;
    QString title;
    QString bottomLine;
    RegisterTable (*makeTable)();
    void (*load)(db::Connection &, RegisterTable &);
    QList<RegisterModel::GridColumn> columns;
    // Only digits may be typed in the editable column.
    bool digitsOnly = false;
    QStringList unsortable;
  };
  GridRegisterWindow(DataModule &dm, const Setup &setup, QWidget *parent = nullptr);

  RegisterGrid *grid() const { return m_grid; }
  RegisterModel &model() { return m_model; }
  // "&OK".
  void save();

protected:
  void showEvent(QShowEvent *event) override;
  void closeEvent(QCloseEvent *event) override;
  void keyPressEvent(QKeyEvent *event) override;

private:
  DataModule &m_dm;
  Setup m_setup;
  RegisterTable m_table;
  RegisterModel m_model;
  RegisterGrid *m_grid;
  bool m_loaded = false;
};

QWidget *MakeBankAccountWindow(DataModule &dm);
QWidget *MakeSupplierWindow(DataModule &dm);
QWidget *MakeItemWindow(DataModule &dm);

} // namespace girn::gui
