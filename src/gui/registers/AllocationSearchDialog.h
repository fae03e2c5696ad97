#pragma once

#include "registers/AllocationSearch.h"
#include "registers/RegisterWidgets.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;

namespace girn::gui {

// The allocation-line search ("   LOCALIZA FICHA DA DESPESA"): when it
// ends with "&Confirmar" the caller reads ficha() of the chosen line.
class Tfrmlocalizafichades : public QDialog {
  Q_OBJECT
public:
  explicit Tfrmlocalizafichades(DataModule &dm, QWidget *parent = nullptr);

  // An extra condition of the caller, added as it is.
  QString filtro_opcional;

  QString ficha() const;
  void pesquisar();
  // Leaving the entity box: an unknown entity opens the entity search.
  void checkEntity();

  QLineEdit *EdtFicha;
  QLineEdit *EdtExtra;
  QLineEdit *EdtEmpresa;
  QLineEdit *EdtFundo;
  QCheckBox *ChkOrcamentaria;
  QCheckBox *ChkEspecial;
  QCheckBox *ChkRestos;
  QCheckBox *ChkOutras;
  RegisterGrid *grid() const { return m_grid; }
  const RegisterModel &model() const { return m_model; }

protected:
  void showEvent(QShowEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  DataModule &m_dm;
  RegisterTable m_rows{QString(), {}};
  RegisterModel m_model;
  RegisterGrid *m_grid;
};

} // namespace girn::gui
