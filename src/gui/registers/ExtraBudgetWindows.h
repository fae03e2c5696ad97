#pragma once

#include "registers/BoundFields.h"
#include "registers/RegisterWidgets.h"
#include "shell/AppContext.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace girn::gui {

// The search over the codes by description.
class TFrmLocSubTipo : public QDialog {
  Q_OBJECT
public:
  explicit TFrmLocSubTipo(DataModule &dm, QWidget *parent = nullptr);
  QLineEdit *EdtLocalizar;
  RegisterGrid *grid() const { return m_grid; }
  const RegisterModel &model() const { return m_model; }
  // CODIGO of the chosen row; NULL when none.
  Value codigo() const;

protected:
  void showEvent(QShowEvent *event) override;

private:
  void load(bool onShowing);
  DataModule &m_dm;
  RegisterTable m_rows{QString(), {}};
  RegisterModel m_model;
  RegisterGrid *m_grid;
};

// The register of the court's codes; in link mode a double click links the
// chosen code to the ficha.
class TFrmCadTipoExtra : public QDialog {
  Q_OBJECT
public:
  explicit TFrmCadTipoExtra(DataModule &dm, QWidget *parent = nullptr);

  // The ficha to link to (its entity and number); set before showing.
  QString Ficha;
  QString Empresa;

  // Register mode shows the buttons that change codes and the edit panel.
  void setRegisterMode(bool on);
  bool registerMode() const { return m_registerMode; }

  void incluir();
  void alterar();
  void excluir();
  void confirmar();
  void fechar();
  void localizar();
  void gridDoubleClicked();
  // The proposals of leaving the boxes.
  void typeChanged();
  void subtypeLeft();
  void descriptionLeft();
  void breakdownLeft();

  QComboBox *CbxTipo;
  QLineEdit *EdtSubTipo;
  QLineEdit *EdtDesdobra;
  QLineEdit *EdtDescrSubTipo;
  QLineEdit *EdtDescrDesdobra;
  QLineEdit *EdtCodigoTce;
  QLabel *LabDica;
  QLabel *LabFicha;
  QPushButton *BtnFechar;
  RegisterGrid *grid() const { return m_grid; }
  RegisterModel &model() { return m_model; }
  bool editing() const { return m_editRow >= 0; }

protected:
  void showEvent(QShowEvent *event) override;
  void closeEvent(QCloseEvent *event) override;
  void reject() override;

private:
  void reload();
  void showCurrent();
  void leaveEdit();
  bool inserting() const;

  DataModule &m_dm;
  RegisterTable m_codes;
  RegisterModel m_model;
  BoundFields m_fields;
  RegisterGrid *m_grid;
  QWidget *m_panel;
  QList<QPushButton *> m_registerButtons;
  QPushButton *m_confirmar;
  bool m_registerMode = true;
  int m_editRow = -1;
  bool m_loaded = false;
};

// The fichas with the code linked to each.
class TFrmExtraConfig : public QDialog {
  Q_OBJECT
public:
  explicit TFrmExtraConfig(const AppContext &context, QWidget *parent = nullptr);

  QComboBox *CbxEntidade;
  QLabel *LabDescricao;
  RegisterGrid *grid() const { return m_grid; }
  const RegisterModel &model() const { return m_model; }
  void entityChanged();
  // A double click: the register in link mode for the current ficha.
  void openRegister();
  // Made for a double click; tests put theirs in place to drive it.
  std::function<void(TFrmCadTipoExtra &)> showRegister;

protected:
  void showEvent(QShowEvent *event) override;

private:
  void describeCurrent();
  DataModule &m_dm;
  QString m_dataFolder;
  RegisterTable m_fichas{QString(), {}};
  RegisterModel m_model;
  RegisterGrid *m_grid;
  bool m_loaded = false;
};

} // namespace girn::gui
