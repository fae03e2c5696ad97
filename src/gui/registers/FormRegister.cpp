/*
 * Drives the grid-plus-panel register through two modes: browsing, where the grid's current row
 * fills the bound boxes, and editing, where m_editRow holds a table row. Incluir appends a row and
 * Alterar takes the current one, and both unlock the form. Confirmar stores the boxes into the
 * row, runs the subclass's check and writes back; only after all three succeed does it lock the
 * form and reload. Subclasses supply loadRows and check, and they hear of each shown row and each
 * mode change through rowShown and modeChanged.
 */
#include "registers/FormRegister.h"

#include "registers/FormModes.h"
#include "shell/Dialogs.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace girn::gui {

FormRegisterWindow::FormRegisterWindow(DataModule &dm, RegisterTable table, const QString &title,
                                       QWidget *parent)
    : QWidget(parent), m_dm(dm), m_table(std::move(table)), m_model(m_table, this), m_title(title) {
  setWindowTitle(title);
  m_grid = new RegisterGrid(this);
  m_grid->setModel(&m_model);
  m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_incluir = MakeButton(QStringLiteral("Incluir"), QStringLiteral("BtnIncluir"), this);
  // The object name "BTNOK" makes LockForm and UnlockForm treat Confirmar as an OK button, enabled
  // only while editing.
  m_confirmar = MakeButton(QStringLiteral("Confirmar"), QStringLiteral("BTNOK"), this);
}

void FormRegisterWindow::finishLayout(QFormLayout *panel, QPushButton *closeButton) {
  auto *alterar = MakeButton(QStringLiteral("Alterar"), QStringLiteral("BtnAlterar"), this);
  auto *excluir = MakeButton(QStringLiteral("Excluir"), QStringLiteral("BtnExcluir"), this);
  // The close button is usable in both modes.
  closeButton->setProperty("tag", 99);
  auto *buttons = new QHBoxLayout;
  for (QPushButton *b : {m_incluir, alterar, excluir, m_confirmar, closeButton})
    buttons->addWidget(b);
  buttons->addStretch();
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(MakeTitleBand(m_title, this));
  layout->addWidget(m_grid, 1);
  layout->addLayout(panel);
  layout->addLayout(buttons);
  connect(m_incluir, &QPushButton::clicked, this, &FormRegisterWindow::incluir);
  connect(alterar, &QPushButton::clicked, this, &FormRegisterWindow::alterar);
  connect(excluir, &QPushButton::clicked, this, &FormRegisterWindow::excluir);
  connect(m_confirmar, &QPushButton::clicked, this, &FormRegisterWindow::confirmar);
  // Runs last, so the subclass's boxes, which are already children of the window, start locked as
  // well.
  LockForm(*this);
}

void FormRegisterWindow::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  // m_loaded makes this run once: the row-change handler is connected a single time, and the rows
  // load on the first show rather than at construction.
  if (m_loaded)
    return;
  m_loaded = true;
  connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { showCurrent(); });
  reload();
}

void FormRegisterWindow::reload() {
  m_dm.openConexao();
  loadRows();
  m_model.reload();
  m_grid->resizeColumnsToContents();
  m_grid->goToRow(0);
  showCurrent();
}

void FormRegisterWindow::showCurrent() {
  // While editing, a change of grid row must not overwrite the boxes the user is filling.
  if (editing())
    return;
  // tableRow maps the grid row to the table row; a negative row means none is current and is
  // passed on as it is.
  const int row = m_model.tableRow(m_grid->currentGridRow());
  m_fields.show(m_table, row);
  rowShown(row);
}

void FormRegisterWindow::incluir() {
  UnlockForm(*this);
  // m_editRow points at the appended row, while the boxes are shown for row -1, not from any table
  // row.
  m_editRow = m_table.appendRow();
  m_fields.show(m_table, -1);
  rowShown(-1);
  modeChanged();
  if (QWidget *first = m_fields.widget(QStringLiteral("EMPRESA")))
    first->setFocus();
}

void FormRegisterWindow::alterar() {
  const int row = m_model.tableRow(m_grid->currentGridRow());
  if (row < 0) {
    ShowMessage(QStringLiteral("Atenção"), MessageIcon::Warning,
                QStringLiteral("Não há Registros para Alterar!"));
    return;
  }
  UnlockForm(*this);
  m_editRow = row;
  m_fields.show(m_table, row);
  rowShown(row);
  modeChanged();
}

void FormRegisterWindow::excluir() {
  const int row = m_model.tableRow(m_grid->currentGridRow());
  if (row < 0) {
    ShowMessage(QStringLiteral("Atenção"), MessageIcon::Warning,
                QStringLiteral("Não há Registros para Excluir!"));
    return;
  }
  if (!AskYesNo(QStringLiteral("Atenção"), QStringLiteral("Deseja realmente Excluir o Registro?")))
    return;
  m_dm.openConexao();
  // A true result is handled as a failure: only the model is refreshed from the table, the error
  // is shown, and the full reload is skipped.
  if (DeleteAndWriteBack(m_dm.Conexao, m_table, row)) {
    m_model.reload();
    ShowMessage(QStringLiteral("Erro"), MessageIcon::Error, QStringLiteral("Erro ao Excluir o Registro!"));
    return;
  }
  reload();
}

std::optional<QString> FormRegisterWindow::writeBack(int) {
  // Writes every pending change of m_table, not only the given row; subclasses may override it to
  // write more.
  return WriteBack(m_dm.Conexao, {&m_table});
}

void FormRegisterWindow::confirmar() {
  if (!editing())
    return;
  const int row = m_editRow;
  // A refused value keeps the form in edit mode and puts focus on the box that holds it.
  if (const auto refused = m_fields.store(m_table, row)) {
    ShowRefusedValue(*refused, m_fields.text(*refused));
    if (QWidget *w = m_fields.widget(*refused))
      w->setFocus();
    return;
  }
  m_dm.openConexao();
  if (const auto problem = check(row)) {
    // An empty message was shown by the check itself.
    if (!problem->message.isEmpty())
      ShowMessage(QStringLiteral("Atenção"), MessageIcon::Warning, problem->message);
    if (QWidget *w = m_fields.widget(problem->field))
      w->setFocus();
    return;
  }
  if (writeBack(row)) {
    ShowMessage(QStringLiteral("Erro"), MessageIcon::Error, QStringLiteral("Erro ao Gravar o Registro!"));
    return;
  }
  // m_editRow is cleared only after the check and the write both succeed.
  m_editRow = -1;
  LockForm(*this);
  modeChanged();
  reload();
}

void FormRegisterWindow::cancelEdit() {
  if (!editing())
    return;
  // The edited row loses its in-memory changes, and the grid goes back to its first row.
  m_table.revertRow(m_editRow);
  m_editRow = -1;
  m_model.reload();
  LockForm(*this);
  modeChanged();
  m_grid->goToRow(0);
  showCurrent();
}

void FormRegisterWindow::closeEvent(QCloseEvent *event) {
  if (editing()) {
    // The boxes are stored first so that hasChanges sees typing not yet confirmed; if the user
    // keeps the edits, the close is refused and the window stays in edit.
    m_fields.store(m_table, m_editRow);
    if (!MayDiscardEdits(m_table.hasChanges())) {
      event->ignore();
      return;
    }
    cancelEdit();
  }
  event->accept();
}

} // namespace girn::gui
