/*
 * Builds editable-grid registers from a Setup, which supplies the table factory, the loader, the
 * grid columns and options. Cells are edited in place in memory; OK writes every change of the
 * table back, and the window stays open whether or not the write succeeds. Cancel and Escape both
 * go through close(), so every way out asks before unsaved changes are lost. The three factories
 * differ only in their Setup: bank accounts limit the editors to digits, and items make DISC1
 * unsortable.
 */
#include "registers/GridRegisters.h"

#include "registers/ProcurementRegisters.h"
#include "registers/TreasuryRegisters.h"
#include "shell/Dialogs.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

namespace girn::gui {

namespace {

// Editors of a column that takes digits only: other keys are ignored.
class DigitsDelegate : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                        const QModelIndex &index) const override {
    QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
    // Only line-edit editors get the validator; editors of other types are returned unchanged. The
    // pattern accepts the empty string, so a cell can still be cleared.
    if (auto *line = qobject_cast<QLineEdit *>(editor))
      line->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), line));
    return editor;
  }
};

} // namespace

GridRegisterWindow::GridRegisterWindow(DataModule &dm, const Setup &setup, QWidget *parent)
    : QWidget(parent), m_dm(dm), m_setup(setup), m_table(setup.makeTable()), m_model(m_table, this) {
  setObjectName(setup.objectName);
  setWindowTitle(setup.title);
  m_grid = new RegisterGrid(this);
  m_grid->setModel(&m_model);
  // With AllEditTriggers, typing in a cell starts editing at once.
  m_grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
  m_grid->setSelectionBehavior(QAbstractItemView::SelectItems);
  m_model.setEditableColour(QColor(248, 238, 184));
  m_model.setUnsortable(setup.unsortable);
  if (setup.digitsOnly)
    m_grid->setItemDelegate(new DigitsDelegate(m_grid));
  // Values that the model refuses are reported through ShowRefusedValue.
  connect(&m_model, &RegisterModel::valueRefused, this, &ShowRefusedValue);

  auto *ok = MakeButton(QStringLiteral("&OK"), QStringLiteral("BtnOk"), this);
  auto *cancel = MakeButton(QStringLiteral("&Cancelar"), QStringLiteral("BtnCancelar"), this);
  auto *buttons = new QHBoxLayout;
  auto *bottom = new QLabel(setup.bottomLine, this);
  bottom->setObjectName(QStringLiteral("LabRodape"));
  buttons->addWidget(bottom);
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(MakeTitleBand(setup.title, this));
  layout->addWidget(m_grid);
  layout->addLayout(buttons);
  connect(ok, &QPushButton::clicked, this, &GridRegisterWindow::save);
  connect(cancel, &QPushButton::clicked, this, &QWidget::close);
}

void GridRegisterWindow::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  // m_loaded keeps later shows from loading the table again.
  if (m_loaded)
    return;
  m_loaded = true;
  m_dm.openConexao();
  m_setup.load(m_dm.Conexao, m_table);
  m_model.setGridColumns(m_setup.columns);
  m_grid->resizeColumnsToContents();
  m_grid->goToRow(0);
}

void GridRegisterWindow::save() {
  m_grid->postEdit();
  m_dm.openConexao();
  // On failure nothing is reset, so the changes stay in memory and OK can be pressed again.
  if (const auto error = WriteBack(m_dm.Conexao, {&m_table})) {
    ShowMessage(QStringLiteral("Erro"), MessageIcon::Error, *error);
    return;
  }
  ShowMessage(QStringLiteral("Atenção"), MessageIcon::Information, kSavedMessage);
}

void GridRegisterWindow::closeEvent(QCloseEvent *event) {
  m_grid->postEdit();
  // Cancel and Escape reach here through close(), so they ask the same question before changes are
  // dropped.
  if (!MayDiscardEdits(m_table.hasChanges())) {
    event->ignore();
    return;
  }
  event->accept();
}

void GridRegisterWindow::keyPressEvent(QKeyEvent *event) {
  // Escape is routed to close() so that it passes the same check as Cancel; every other key goes
  // to QWidget.
  if (event->key() == Qt::Key_Escape) {
    close();
    return;
  }
  QWidget::keyPressEvent(event);
}

QWidget *MakeBankAccountWindow(DataModule &dm) {
  GridRegisterWindow::Setup s;
  s.objectName = QStringLiteral("frm_contabancaria");
  s.title = QStringLiteral(" Relacionamento das Contas Bancárias");
  s.bottomLine = QStringLiteral("Preencha a Coluna \"Cod. TCE\"");
  s.makeTable = &MakeBankAccountTable;
  s.load = &LoadBankAccounts;
  // Cod. TCE comes first, the column that the bottom line asks the user to fill.
  s.columns = {{QStringLiteral("CODIGO_TCE"), QStringLiteral("Cod. TCE"), true},
               {QStringLiteral("BANCO"), QStringLiteral("Banco")},
               {QStringLiteral("AGENCIA"), QStringLiteral("Agência")},
               {QStringLiteral("CONTA"), QStringLiteral("Conta Cod.Red")},
               {QStringLiteral("BALCO"), QStringLiteral("Classif.Contabil")},
               {QStringLiteral("NOME_COMPLETO"), QStringLiteral("Nome")}};
  // setItemDelegate sets the digits-only editor for every column of the grid, not only Cod. TCE.
  s.digitsOnly = true;
  return new GridRegisterWindow(dm, s);
}

QWidget *MakeSupplierWindow(DataModule &dm) {
  GridRegisterWindow::Setup s;
  s.objectName = QStringLiteral("frm_fornecedor");
  s.title = QStringLiteral(" Informações dos Fornecedores  (Ordenação por Nome)");
  s.makeTable = &MakeSupplierTable;
  s.load = &LoadSuppliers;
  s.columns = {{QStringLiteral("NOME"), QStringLiteral("Nome")},
               {QStringLiteral("CODIF"), QStringLiteral("Código")},
               {QStringLiteral("CODTIP"), QStringLiteral("Tipo")},
               {QStringLiteral("INSMF"), QStringLiteral("CPF/CNPJ")},
               {QStringLiteral("DTCAD"), QStringLiteral("Dt Inclusão"), true},
               {QStringLiteral("DT_ALTERAR"), QStringLiteral("Dt Alteração"), true}};
  return new GridRegisterWindow(dm, s);
}

QWidget *MakeItemWindow(DataModule &dm) {
  GridRegisterWindow::Setup s;
  s.objectName = QStringLiteral("frm_itens");
  s.title = QStringLiteral("Informações dos Itens");
  s.makeTable = &MakeItemTable;
  s.load = &LoadItems;
  s.columns = {{QStringLiteral("DISC1"), QStringLiteral("Descrição"), true},
               {QStringLiteral("CADPRO"), QStringLiteral("Código"), true},
               {QStringLiteral("DTAINSERE"), QStringLiteral("Dt.Inclusão"), true},
               {QStringLiteral("DTAALT"), QStringLiteral("Dt.Alteração"), true}};
  // DISC1 cannot be sorted; the other columns can.
  s.unsortable = {QStringLiteral("DISC1")};
  return new GridRegisterWindow(dm, s);
}

} // namespace girn::gui
