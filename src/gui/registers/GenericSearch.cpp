/*
 * Loads the rows of VarPesqSQL on the first show and narrows them as the user types. Each edit
 * upper-cases the box and reruns the filter on the field named in VarCampoFiltro, which follows
 * the grid's current cell. The filter copies the loaded rows into a Dataset for FilterSearchRows
 * and gives the matching rows to the model as its visible set. VarPesqSQL must be set before the
 * first show.
 */
#include "registers/GenericSearch.h"

#include "registers/TreasuryRegisters.h"
#include "shell/Dialogs.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace girn::gui {

TFrmPesquisar::TFrmPesquisar(DataModule &dm, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_model(m_rows, this) {
  setObjectName(QStringLiteral("FrmPesquisar"));
  setWindowTitle(QStringLiteral("TCE - MT"));
  LabTitulo = MakeTitleBand(QStringLiteral("Pesquisar "), this);
  auto *hint = new QLabel(
      QStringLiteral(
          "Digite abaixo para Filtrar... (Para pesquisar outras colunas basta clicar na coluna desejada e "
          "digitar)"),
      this);
  m_filter = new QLineEdit(this);
  m_filter->setObjectName(QStringLiteral("EdtFiltro"));
  m_grid = new RegisterGrid(this);
  m_grid->setModel(&m_model);
  m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Cells are selected rather than rows, so moving across columns changes the current column and
  // with it the filter field.
  m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
  m_searching = new QLabel(this);
  auto *confirm = MakeButton(QStringLiteral("Confirmar"), QStringLiteral("BtnConfirmar"), this);
  auto *cancel = MakeButton(QStringLiteral("Cancelar"), QStringLiteral("BtnCancelar"), this);
  auto *buttons = new QHBoxLayout;
  buttons->addWidget(m_searching);
  buttons->addStretch();
  buttons->addWidget(confirm);
  buttons->addWidget(cancel);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(LabTitulo);
  layout->addWidget(hint);
  layout->addWidget(m_filter);
  layout->addWidget(m_grid);
  layout->addLayout(buttons);
  resize(720, 460);

  connect(confirm, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(m_grid, &QTableView::doubleClicked, this, &QDialog::accept);
  connect(m_filter, &QLineEdit::textEdited, this, [this](const QString &text) {
    // The box turns letters into capitals.
    const int cursor = m_filter->cursorPosition();
    m_filter->setText(text.toUpper());
    m_filter->setCursorPosition(cursor);
    applyFilter();
  });
  connect(&m_model, &RegisterModel::sorted, this, &TFrmPesquisar::applyFilter);
}

void TFrmPesquisar::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  if (m_shown)
    return;
  m_shown = true;
  m_dm.openConexao();
  m_rows.load(m_dm.Conexao, VarPesqSQL);
  m_model.reload();
  m_grid->resizeColumnsToContents();
  connect(m_grid->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex &current) {
            if (current.isValid())
              chooseColumn(current.column());
          });
  // A field set by the caller before showing is kept; otherwise the first column is the filter
  // field until the user moves to another.
  if (VarCampoFiltro.isEmpty() && m_model.columnCount() > 0)
    chooseColumn(0);
  m_grid->goToRow(0);
}

void TFrmPesquisar::chooseColumn(int gridColumn) {
  if (gridColumn < 0 || gridColumn >= m_model.columnCount())
    return;
  // VarCampoFiltro holds a field name taken from the model, not a grid index.
  VarCampoFiltro = m_model.field(gridColumn);
  m_searching->setText(QStringLiteral("Pesquisando por ") + VarCampoFiltro);
}

void TFrmPesquisar::applyFilter() {
  const QString text = m_filter->text();
  // Blank or spaces-only text shows every row; any other text is passed to the filter as typed.
  if (text.trimmed().isEmpty()) {
    m_model.showAll();
    return;
  }
  // Every loaded row is copied on each call, so the filter always starts from the full set rather
  // than from the last result.
  Dataset rows;
  QList<Column> columns = m_rows.columns();
  rows.setColumns(columns);
  for (int r = 0; r < m_rows.rowCount(); ++r) {
    Dataset::Row row;
    for (int c = 0; c < m_rows.columnCount(); ++c)
      row.push_back(m_rows.value(r, c));
    rows.appendRow(std::move(row));
  }
  const SearchFilterResult result = FilterSearchRows(rows, VarCampoFiltro, text);
  // When FilterSearchRows returns a message, every row is shown again and the message is shown as
  // information.
  if (result.message) {
    m_model.showAll();
    ShowMessage(QStringLiteral("Atenção"), MessageIcon::Information, *result.message);
    return;
  }
  m_model.setVisibleRows(result.rows);
  m_grid->goToRow(0);
}

Value TFrmPesquisar::value(const QString &field) const {
  // Reads from m_rows by table row, so the value does not depend on the grid's sort or filter; an
  // unknown field also gives NULL.
  const int row = m_model.tableRow(m_grid->currentGridRow());
  if (row < 0 || m_rows.indexOf(field) < 0)
    return {};
  return m_rows.value(row, field);
}

} // namespace girn::gui
