/*
 * Declares the modal dialog of the register of responsible persons. It keeps a reference to the
 * session's DataModule and reads and writes through it. Its widgets are public members, and
 * list(), listModel(), fields() and editing() expose the list grid, its model, the bound edit
 * fields and the editing flag. The private table m_person holds the person being shown, and
 * hasPerson() is true once that table has a row.
 */
#pragma once

#include "registers/BoundFields.h"
#include "registers/RegisterWidgets.h"
#include "registers/ResponsiblePersons.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QRadioButton;
class QTabWidget;

namespace girn::gui {

// The register of responsible persons (" Cadastro " and " Visualizar ").
class TFrmCadResponsavel : public QDialog {
  Q_OBJECT
public:
  explicit TFrmCadResponsavel(DataModule &dm, QWidget *parent = nullptr);

  void inserir();
  void alterar();
  void excluir();
  void ok();
  void cancelar();
  void pesquisar();
  // Loads the list's current row into the edit tab.
  void loadListRow();
  // First (0), prior (1), next (2) or last (3) person of the list.
  void navigate(int which);
  void entityLeft();
  void cpfLeft();

  QTabWidget *Paginas;
  QLineEdit *EdtEmpresa;
  QLabel *LabNomeEmpresa;
  QLineEdit *EdtCodigo;
  QComboBox *CbxTipoRelat;
  QComboBox *CbxProvimento;
  QLineEdit *EdtCrc;
  QComboBox *CbxUfCrc;
  QLineEdit *EdtPesquisa;
  QRadioButton *RbCodigo;
  QRadioButton *RbDescricao;
  QLabel *LabContagem;
  BoundFields &fields() { return m_fields; }
  RegisterGrid *list() const { return m_list; }
  const RegisterModel &listModel() const { return m_listModel; }
  bool editing() const { return m_editing; }

protected:
  void showEvent(QShowEvent *event) override;
  void reject() override;

private:
  // With no arguments it fills the list with every person, since the text is empty and the search
  // is All.
  void refreshList(ResponsibleSearch search = ResponsibleSearch::All, const QString &text = {});
  void load(const Value &empresa, const Value &codigo);
  void browse();
  void setChoicesEnabled(bool on);
  void updateCrc();
  bool hasPerson() const { return m_person.rowCount() > 0; }

  // Held by reference, so the DataModule must outlive the dialog.
  DataModule &m_dm;
  RegisterTable m_person;
  RegisterTable m_rows{QString(), {}};
  RegisterModel m_listModel;
  BoundFields m_fields;
  RegisterGrid *m_list;
  bool m_editing = false;
  bool m_loaded = false;
};

} // namespace girn::gui
