#pragma once

#include "registers/FormRegister.h"

class QComboBox;
class QLineEdit;

namespace girn::gui {

// Who answered for each phase of an entity's procurements.
class TFrmFaseLicitacao : public FormRegisterWindow {
  Q_OBJECT
public:
  explicit TFrmFaseLicitacao(DataModule &dm, QWidget *parent = nullptr);

  QLineEdit *EdtEmpresa;
  QLineEdit *EdtDtIni;
  QLineEdit *EdtDtFim;
  QComboBox *CbxFase;
  QLineEdit *EdtCodif;
  QLabel *LabNome;

  // Leaving the entity and responsible boxes.
  void checkEntity();
  void checkPerson();

protected:
  void loadRows() override;
  std::optional<FieldProblem> check(int row) override;
  void rowShown(int row) override;
};

// The planned value per allocation line of a procurement.
class TFrmPrevisao : public FormRegisterWindow {
  Q_OBJECT
public:
  explicit TFrmPrevisao(DataModule &dm, QWidget *parent = nullptr);

  QLineEdit *EdtProcLic;
  QLabel *LabNumLic;
  QLineEdit *EdtFicha;
  QLineEdit *EdtValor;
  QPushButton *BtnFechar;

  // Leaving the process and allocation boxes.
  void checkProcess();
  void checkAllocation();
  // The allocation search's choice.
  void searchAllocation();

protected:
  void loadRows() override;
  std::optional<FieldProblem> check(int row) override;
  std::optional<QString> writeBack(int row) override;
  void rowShown(int row) override;
  void modeChanged() override;

private:
  QVariant m_numLic;
};

} // namespace girn::gui
