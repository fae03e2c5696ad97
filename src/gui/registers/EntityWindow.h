#pragma once

#include "registers/BoundFields.h"
#include "registers/EntitySettings.h"
#include "registers/RegisterWidgets.h"

#include <QWidget>

class QLineEdit;
class QPushButton;
class QTabWidget;

namespace girn::gui {

// The entity settings ("Configurações da Entidade"): the entities' data,
// organ code, population and legacy role data, altered together and saved
// in one transaction.
class TFrmEntidade : public QWidget {
  Q_OBJECT
public:
  explicit TFrmEntidade(DataModule &dm, QWidget *parent = nullptr);

  void alterar();
  void confirmar();
  void cancelar();
  // Leaving a role's CPF box.
  void cpfLeft(int role);

  bool altering() const { return m_altering; }
  QTabWidget *Paginas;
  QLineEdit *EdtHabitantes;
  QPushButton *BtnFechar;
  BoundFields &entityFields() { return m_entityFields; }
  QLineEdit *cpfBox(int role) const { return m_cpfBoxes[role]; }
  RegisterGrid *grid() const { return m_grid; }
  const RegisterModel &model() const { return m_model; }

protected:
  void showEvent(QShowEvent *event) override;
  void closeEvent(QCloseEvent *event) override;

private:
  void showCurrent();
  int currentEntity() const;

  DataModule &m_dm;
  EntitySettings m_settings;
  RegisterModel m_model;
  BoundFields m_entityFields;
  BoundFields m_clienteFields;
  RegisterGrid *m_grid;
  QPushButton *m_confirmar;
  QList<QLineEdit *> m_cpfBoxes;
  bool m_altering = false;
  bool m_loaded = false;
};

} // namespace girn::gui
