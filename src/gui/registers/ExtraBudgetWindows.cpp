/*
 * Provides three dialogs for extra-budget entry types. TFrmLocSubTipo searches the type table and
 * returns the chosen CODIGO. TFrmCadTipoExtra registers types, subtypes and breakdowns, and
 * outside register mode it links a chosen code to the ficha in Ficha. TFrmExtraConfig lists an
 * entity's fichas and opens TFrmCadTipoExtra in link mode on a double-click. In TFrmCadTipoExtra,
 * m_editRow marks the row being edited: incluir appends one, alterar takes the current one,
 * confirmar validates, writes back and reloads, and fechar, reject and close revert it. While
 * editing, leaving a box fills in proposed subtypes, breakdowns and descriptions.
 */
#include "registers/ExtraBudgetWindows.h"

#include "engine/FieldFormat.h"
#include "registers/ExtraBudgetTypes.h"
#include "registers/FormModes.h"
#include "shell/Dialogs.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace girn::gui {

namespace {

// The court's fixed subtypes and breakdowns, shown under the register's grid.
const QString kRules = QStringLiteral(
    "01 - Depósitos e Consignações: 001 INSS, 002 RPPS, 003 IRRF, 004 ISSQN (desdobramento diferente de 000, "
    "obrigatório); 005 em diante criados pelo usuário (desdobramento 000).\n"
    "04 - Transferências Financeiras: 001 Câmara Municipal (001 Duodécimo, 002 Sessão Extraordinária, 003 "
    "Inativos, 004 em diante outras transferências; nunca 000); 002 FUNDEB (000); 003 FMS (001 Transferência "
    "do "
    "Fundo Nacional de Saúde, 002 Transferência do Poder Executivo); 004 em diante criados pelo usuário "
    "(000).\n"
    "02, 03 e 05: 001 em diante criados pelo usuário (desdobramento 000).");

// Shorthand for an information message box.
void Info(const QString &title, const QString &text) {
  ShowMessage(title, MessageIcon::Information, text);
}

} // namespace

TFrmLocSubTipo::TFrmLocSubTipo(DataModule &dm, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_model(m_rows, this) {
  setObjectName(QStringLiteral("FrmLocSubTipo"));
  setWindowTitle(QStringLiteral("Pesquisa Tipo de Lançamento de Ficha Extra Orçamentária"));
  EdtLocalizar = new QLineEdit(this);
  m_grid = new RegisterGrid(this);
  m_grid->setModel(&m_model);
  m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  auto *confirm = MakeButton(QStringLiteral("Confirmar"), QStringLiteral("BtnConfirmar"), this);
  auto *close = MakeButton(QStringLiteral("Fechar"), QStringLiteral("BtnFechar"), this);
  auto *search = new QFormLayout;
  search->addRow(QStringLiteral("Localizar"), EdtLocalizar);
  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(confirm);
  buttons->addWidget(close);
  auto *layout = new QVBoxLayout(this);
  layout->addLayout(search);
  layout->addWidget(m_grid);
  layout->addLayout(buttons);
  resize(720, 420);
  // Each change to the search text reruns the whole load with onShowing false; showEvent runs it
  // with true.
  connect(EdtLocalizar, &QLineEdit::textChanged, this, [this] { load(false); });
  connect(confirm, &QPushButton::clicked, this, &QDialog::accept);
  connect(m_grid, &QTableView::doubleClicked, this, &QDialog::accept);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmLocSubTipo::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  // There is no m_loaded guard here, so every show reloads the search.
  load(true);
}

void TFrmLocSubTipo::load(bool onShowing) {
  m_dm.openConexao();
  m_rows.load(SearchTipoExtra(m_dm.Conexao, EdtLocalizar->text(), onShowing));
  // Columns are set on every load because m_rows is replaced each time.
  m_model.setGridColumns({{QStringLiteral("CODIGO"), QStringLiteral("CODIGO")},
                          {QStringLiteral("CODTIPO"), QStringLiteral("Código Tipo")},
                          {QStringLiteral("CODSUBTIPO"), QStringLiteral("Código Sub Tipo")},
                          {QStringLiteral("CODDESDSUBTIPO"), QStringLiteral("CODDESDSUBTIPO")},
                          {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição")}});
  // The description column cannot be used to sort the grid.
  m_model.setUnsortable({QStringLiteral("DESCRICAO")});
  m_model.reload();
  // After each search the first result becomes current, so codigo() returns something whenever the
  // search found rows.
  m_grid->goToRow(0);
}

// Returns a null Value when there is no current row, for example when the search found nothing.
Value TFrmLocSubTipo::codigo() const {
  const int row = m_model.tableRow(m_grid->currentGridRow());
  return row < 0 ? Value() : m_rows.value(row, u"CODIGO");
}

// m_codes starts as the empty table from MakeTipoExtraTable. Grid columns are set once here
// because this table keeps its shape across reloads.
TFrmCadTipoExtra::TFrmCadTipoExtra(DataModule &dm, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_codes(MakeTipoExtraTable()), m_model(m_codes, this) {
  setObjectName(QStringLiteral("FrmCadTipoExtra"));
  setWindowTitle(QStringLiteral("Cadastro de Tipo, Sub Tipo e Desdobramento de Ficha Extra-Orçamentária"));
  m_grid = new RegisterGrid(this);
  m_grid->setModel(&m_model);
  m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_model.setGridColumns({{QStringLiteral("CODIGO"), QStringLiteral("CODIGO")},
                          {QStringLiteral("CODTIPO"), QStringLiteral("Código Tipo")},
                          {QStringLiteral("CODSUBTIPO"), QStringLiteral("Código SubTipo")},
                          {QStringLiteral("CODDESDSUBTIPO"), QStringLiteral("Desdobramento SubTipo")},
                          {QStringLiteral("DESCR_SUBTIPO"), QStringLiteral("Descrição")},
                          {QStringLiteral("DESCR_DESDOBRA"), QStringLiteral("DESCR_DESDOBRA")},
                          {QStringLiteral("CODIGO_TCE"), QStringLiteral("CODIGO_TCE")}});
  LabDica = new QLabel(this);
  LabFicha = new QLabel(this);
  auto *rules = new QPlainTextEdit(kRules, this);
  rules->setReadOnly(true);
  rules->setProperty("tag", 99);
  rules->setMaximumHeight(90);

  CbxTipo = new QComboBox(this);
  CbxTipo->addItems(ExtraTypeItems());
  CbxTipo->setProperty("code", true);
  EdtSubTipo = new QLineEdit(this);
  EdtSubTipo->setToolTip(
      QStringLiteral("01: 001 INSS, 002 RPPS, 003 IRRF, 004 ISSQN; 04: 001 Câmara Municipal, "
                     "002 FUNDEB, 003 FMS"));
  EdtDesdobra = new QLineEdit(this);
  EdtDescrSubTipo = new QLineEdit(this);
  EdtDescrDesdobra = new QLineEdit(this);
  EdtCodigoTce = new QLineEdit(this);
  m_fields.bind(CbxTipo, QStringLiteral("CODTIPO"));
  m_fields.bind(EdtSubTipo, QStringLiteral("CODSUBTIPO"));
  m_fields.bind(EdtDesdobra, QStringLiteral("CODDESDSUBTIPO"));
  m_fields.bind(EdtDescrSubTipo, QStringLiteral("DESCR_SUBTIPO"));
  m_fields.bind(EdtDescrDesdobra, QStringLiteral("DESCR_DESDOBRA"));
  m_fields.bind(EdtCodigoTce, QStringLiteral("CODIGO_TCE"));
  m_panel = new QWidget(this);
  auto *panel = new QFormLayout(m_panel);
  panel->addRow(QStringLiteral("Tipo de Lançamento"), CbxTipo);
  panel->addRow(QStringLiteral("SubTipo"), EdtSubTipo);
  panel->addRow(QStringLiteral("Desdobramento"), EdtDesdobra);
  panel->addRow(QStringLiteral("Descrição do SubTipo"), EdtDescrSubTipo);
  panel->addRow(QStringLiteral("Descrição do Desdobramento"), EdtDescrDesdobra);
  panel->addRow(QStringLiteral("Código TCE"), EdtCodigoTce);
  // Enter moves through the text boxes. The type combo is left out of the order.
  MoveFocusWithEnter({EdtSubTipo, EdtDesdobra, EdtDescrSubTipo, EdtDescrDesdobra, EdtCodigoTce}, true);
  // Typed in capitals.
  connect(EdtDescrSubTipo, &QLineEdit::textEdited, this, [this](const QString &t) {
    const int cursor = EdtDescrSubTipo->cursorPosition();
    EdtDescrSubTipo->setText(t.toUpper());
    EdtDescrSubTipo->setCursorPosition(cursor);
  });

  auto *incluirB = MakeButton(QStringLiteral("Incluir"), QStringLiteral("BtnIncluir"), this);
  auto *alterarB = MakeButton(QStringLiteral("Alterar"), QStringLiteral("BtnAlterar"), this);
  auto *excluirB = MakeButton(QStringLiteral("Excluir"), QStringLiteral("BtnExcluir"), this);
  m_confirmar = MakeButton(QStringLiteral("Confirmar"), QStringLiteral("BTNOK"), this);
  auto *localizarB = MakeButton(QStringLiteral("Localizar"), QStringLiteral("BtnLocalizar"), this);
  auto *modeB = MakeButton(QStringLiteral("Adicionar/Alterar"), QStringLiteral("BtnModo"), this);
  BtnFechar = MakeButton(QStringLiteral("Fecha&r"), QStringLiteral("BtnFechar"), this);
  for (QPushButton *b : {localizarB, modeB, BtnFechar})
    b->setProperty("tag", 99);
  // These are the buttons shown only in register mode; setRegisterMode toggles them together with
  // the edit panel.
  m_registerButtons = {incluirB, alterarB, excluirB, m_confirmar};
  auto *buttons = new QHBoxLayout;
  for (QPushButton *b : {incluirB, alterarB, excluirB, m_confirmar, localizarB, modeB, BtnFechar})
    buttons->addWidget(b);

  auto *layout = new QVBoxLayout(this);
  layout->addWidget(MakeTitleBand(windowTitle(), this));
  layout->addWidget(LabFicha);
  layout->addWidget(m_grid, 1);
  layout->addWidget(LabDica);
  layout->addWidget(rules);
  layout->addWidget(m_panel);
  layout->addLayout(buttons);
  resize(900, 640);

  connect(incluirB, &QPushButton::clicked, this, &TFrmCadTipoExtra::incluir);
  connect(alterarB, &QPushButton::clicked, this, &TFrmCadTipoExtra::alterar);
  connect(excluirB, &QPushButton::clicked, this, &TFrmCadTipoExtra::excluir);
  connect(m_confirmar, &QPushButton::clicked, this, &TFrmCadTipoExtra::confirmar);
  connect(localizarB, &QPushButton::clicked, this, &TFrmCadTipoExtra::localizar);
  // Switches between register mode and link mode.
  connect(modeB, &QPushButton::clicked, this, [this] { setRegisterMode(!m_registerMode); });
  connect(BtnFechar, &QPushButton::clicked, this, &TFrmCadTipoExtra::fechar);
  connect(m_grid, &QTableView::doubleClicked, this, &TFrmCadTipoExtra::gridDoubleClicked);
  connect(CbxTipo, &QComboBox::currentIndexChanged, this, &TFrmCadTipoExtra::typeChanged);
  connect(EdtSubTipo, &QLineEdit::editingFinished, this, &TFrmCadTipoExtra::subtypeLeft);
  connect(EdtDescrSubTipo, &QLineEdit::editingFinished, this, &TFrmCadTipoExtra::descriptionLeft);
  connect(EdtDesdobra, &QLineEdit::editingFinished, this, &TFrmCadTipoExtra::breakdownLeft);
  LockForm(*this);
}

// Register mode shows the edit buttons and panel. Link mode hides them and shows the ficha being
// linked, so Ficha must be set before this is called with false.
void TFrmCadTipoExtra::setRegisterMode(bool on) {
  m_registerMode = on;
  for (QPushButton *b : m_registerButtons)
    b->setVisible(on);
  m_panel->setVisible(on);
  if (on) {
    LabDica->setText(QStringLiteral("Clique 2 vezes na grade acima para alterar o código escolhido."));
    LabFicha->clear();
  } else {
    LabDica->setText(QStringLiteral(
        "Clique 2 vezes na grade acima para vincular o código escolhido a ficha selecionada."));
    LabFicha->setText(QStringLiteral("Vinculando na FICHA: \"") + Ficha + u'"');
  }
}

void TFrmCadTipoExtra::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  if (m_loaded)
    return;
  m_loaded = true;
  // Applies the current mode on first show so the buttons, panel and labels match it even when no
  // one called setRegisterMode.
  setRegisterMode(m_registerMode);
  // Connected once, after the first show, so moving through the grid refreshes the boxes.
  connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { showCurrent(); });
  reload();
}

// Re-reads the table from the database and resets the grid to row 0, so any previous grid position
// is lost.
void TFrmCadTipoExtra::reload() {
  m_dm.openConexao();
  LoadTipoExtra(m_dm.Conexao, m_codes);
  m_model.reload();
  m_grid->resizeColumnsToContents();
  m_grid->goToRow(0);
  showCurrent();
}

// Skipped while editing so moving in the grid cannot overwrite boxes being edited. The combo's
// signals are blocked so showing a row does not trigger typeChanged's proposals.
void TFrmCadTipoExtra::showCurrent() {
  if (editing())
    return;
  const QSignalBlocker block(CbxTipo);
  m_fields.show(m_codes, m_model.tableRow(m_grid->currentGridRow()));
}

// True only while editing a row the table marks as Inserted, which is a row added by incluir.
bool TFrmCadTipoExtra::inserting() const {
  return editing() && m_codes.state(m_editRow) == RegisterTable::RowState::Inserted;
}

// Reload runs before the append, while no row is being edited, so the boxes are refreshed first.
// The new row gets the next CODIGO from the database. setCurrentIndex(0) emits no signal when
// index 0 is already current, so typeChanged is also called directly.
void TFrmCadTipoExtra::incluir() {
  UnlockForm(*this);
  reload();
  m_editRow = m_codes.appendRow();
  m_dm.openConexao();
  m_codes.setValue(m_editRow, u"CODIGO", Value::integer(NextTipoExtraCode(m_dm.Conexao)));
  {
    const QSignalBlocker block(CbxTipo);
    m_fields.show(m_codes, m_editRow);
  }
  CbxTipo->setFocus();
  CbxTipo->setCurrentIndex(0);
  typeChanged();
  BtnFechar->setText(QStringLiteral("Cancela&r"));
}

// With no current row, shows a message and stays locked. Otherwise it edits the current row in
// place.
void TFrmCadTipoExtra::alterar() {
  const int row = m_model.tableRow(m_grid->currentGridRow());
  if (row < 0) {
    Info(QStringLiteral("Informação"), QStringLiteral("Não existem registros para alterar!!!"));
    return;
  }
  UnlockForm(*this);
  m_editRow = row;
  {
    const QSignalBlocker block(CbxTipo);
    m_fields.show(m_codes, row);
  }
  CbxTipo->setFocus();
  BtnFechar->setText(QStringLiteral("Cancela&r"));
}

// Proposes a subtype only for an inserted row, or when the subtype box is blank, so altering a row
// never replaces a filled subtype. An empty proposal clears the box.
void TFrmCadTipoExtra::typeChanged() {
  if (!editing() || CbxTipo->currentIndex() < 0)
    return;
  if (!inserting() && !IsBlank(EdtSubTipo->text()))
    return;
  m_dm.openConexao();
  const auto subtype = ProposeSubtype(m_dm.Conexao, CbxTipo->currentText());
  EdtSubTipo->setText(subtype ? QString::number(*subtype) : QString());
}

// Runs on leaving the subtype box, under the same insert-or-blank rule but checked on the
// breakdown box. It first applies any default description, then asks the database for a breakdown
// for the chosen type and subtype.
void TFrmCadTipoExtra::subtypeLeft() {
  if (!editing() || (!inserting() && !IsBlank(EdtDesdobra->text())))
    return;
  descriptionLeft();
  m_dm.openConexao();
  const auto breakdown = ProposeBreakdown(m_dm.Conexao, CbxTipo->currentText(), EdtSubTipo->text());
  EdtDesdobra->setText(breakdown ? QString::number(*breakdown) : QString());
}

// Replaces the subtype description with the default for the current type and subtype when
// DefaultSubtypeDescription has one. Otherwise it leaves the typed text.
void TFrmCadTipoExtra::descriptionLeft() {
  if (!editing())
    return;
  if (const auto description = DefaultSubtypeDescription(CbxTipo->currentText(), EdtSubTipo->text()))
    EdtDescrSubTipo->setText(*description);
}

// Copies the subtype description into an empty breakdown description.
void TFrmCadTipoExtra::breakdownLeft() {
  if (editing() && IsBlank(EdtDescrDesdobra->text()))
    EdtDescrDesdobra->setText(EdtDescrSubTipo->text());
}

// The order of steps matters. Code checks come first, with focus on the offending box. The
// duplicate check runs only on insert. The boxes are stored next, and then CODTIPO is rewritten
// from the combo text. CODIGO is read before WriteBack because reload rebuilds the table, and that
// value is then used to find the saved row again.
void TFrmCadTipoExtra::confirmar() {
  if (!editing())
    return;
  // An empty type is passed when no combo item is selected.
  if (const auto problem = CheckTipoExtra(CbxTipo->currentIndex() < 0 ? QString() : CbxTipo->currentText(),
                                          EdtSubTipo->text(), EdtDesdobra->text())) {
    Info(QString(), problem->message);
    if (QWidget *w = m_fields.widget(problem->field))
      w->setFocus();
    return;
  }
  m_dm.openConexao();
  if (inserting()) {
    if (const auto taken = DuplicateTipoExtra(m_dm.Conexao, CbxTipo->currentText(), EdtSubTipo->text(),
                                              EdtDesdobra->text())) {
      Info(QString(), *taken);
      EdtDesdobra->setFocus();
      return;
    }
  }
  if (const auto refused = m_fields.store(m_codes, m_editRow)) {
    ShowRefusedValue(*refused, m_fields.text(*refused));
    return;
  }
  // store wrote the combo's text into CODTIPO; here it is replaced by the number TypeOfItem takes
  // from that text.
  m_codes.setValue(m_editRow, u"CODTIPO", Value::integer(*TypeOfItem(CbxTipo->currentText())));
  const Value saved = m_codes.value(m_editRow, u"CODIGO");
  // A true result from WriteBack is handled as a failure. The row stays in edit so the user can
  // retry or cancel.
  if (WriteBack(m_dm.Conexao, {&m_codes})) {
    ShowMessage(QStringLiteral("Erro"), MessageIcon::Error, QStringLiteral("Erro ao Gravar o Registro!"));
    return;
  }
  Info(QString(), QStringLiteral("Salvo com sucesso!"));
  leaveEdit();
  reload();
  m_grid->goToRow(m_model.gridRow(m_codes.find(u"CODIGO", saved)));
}

// Setting m_editRow to -1 ends editing. Callers then reload or show the current row themselves.
void TFrmCadTipoExtra::leaveEdit() {
  m_editRow = -1;
  LockForm(*this);
  BtnFechar->setText(QStringLiteral("Fecha&r"));
}

// Deletes the current row after confirmation. On failure, only the model is reloaded to resync the
// grid with m_codes; on success, the whole table is re-read.
void TFrmCadTipoExtra::excluir() {
  const int row = m_model.tableRow(m_grid->currentGridRow());
  if (row < 0) {
    Info(QStringLiteral("Informação"), QStringLiteral("Não existem registros para excluir!!!"));
    return;
  }
  if (!AskYesNo(QStringLiteral("Atenção"), QStringLiteral("Deseja realmente Excluir o Registro?")))
    return;
  m_dm.openConexao();
  if (DeleteAndWriteBack(m_dm.Conexao, m_codes, row)) {
    m_model.reload();
    ShowMessage(QStringLiteral("Erro"), MessageIcon::Error, QStringLiteral("Erro ao Excluir o Regitro!!!"));
    return;
  }
  Info(QStringLiteral("Informação"), QStringLiteral("Registro Excluído com Sucesso!!!"));
  LockForm(*this);
  reload();
}

// Outside editing, this closes the dialog as accepted. While editing, the button reads Cancelar:
// it reverts the edited row, leaves edit mode and returns to the first grid row.
void TFrmCadTipoExtra::fechar() {
  if (!editing()) {
    accept();
    return;
  }
  m_codes.revertRow(m_editRow);
  leaveEdit();
  m_model.reload();
  m_grid->goToRow(0);
  showCurrent();
}

// Opens the search modally and, when it is accepted, moves the grid to the row whose CODIGO
// matches the chosen one.
void TFrmCadTipoExtra::localizar() {
  TFrmLocSubTipo search(m_dm, this);
  if (search.exec() != QDialog::Accepted)
    return;
  m_grid->goToRow(m_model.gridRow(m_codes.find(u"CODIGO", search.codigo())));
}

// In register mode a double-click alters the row. In link mode it links the row's CODIGO to Ficha
// of Empresa, which needs both a code and a non-blank Ficha. On success it reports and accepts.
void TFrmCadTipoExtra::gridDoubleClicked() {
  if (m_registerMode) {
    alterar();
    return;
  }
  const int row = m_model.tableRow(m_grid->currentGridRow());
  const Value codigo = row < 0 ? Value() : m_codes.value(row, u"CODIGO");
  if (codigo.isNull() || IsBlank(Ficha)) {
    ShowMessage(QStringLiteral("Atenção"), MessageIcon::Warning,
                QStringLiteral("É necessário escolher um código antes de gravar!\rProcesso Cancelado!"));
    return;
  }
  m_dm.openConexao();
  if (const auto error = LinkFichaToType(m_dm.Conexao, Value::text(Empresa), Value::text(Ficha), codigo)) {
    ShowMessage(QStringLiteral("Atenção"), MessageIcon::Error, *error);
    return;
  }
  Info(QStringLiteral("Atenção"), LinkSuccessMessage(Ficha));
  accept();
}

// Runs on Esc or any reject. The boxes are stored first so hasChanges() sees typed edits.
// Declining to discard keeps the dialog open with the edit intact.
void TFrmCadTipoExtra::reject() {
  if (editing()) {
    m_fields.store(m_codes, m_editRow);
    if (!MayDiscardEdits(m_codes.hasChanges()))
      return;
    m_codes.revertRow(m_editRow);
    leaveEdit();
  }
  QDialog::reject();
}

// Same check as reject, for closing the window. An ignored event keeps the dialog open.
void TFrmCadTipoExtra::closeEvent(QCloseEvent *event) {
  if (editing()) {
    m_fields.store(m_codes, m_editRow);
    if (!MayDiscardEdits(m_codes.hasChanges())) {
      event->ignore();
      return;
    }
    m_codes.revertRow(m_editRow);
    leaveEdit();
  }
  QDialog::closeEvent(event);
}

// The entity combo stays disabled until showEvent has filled it.
TFrmExtraConfig::TFrmExtraConfig(const AppContext &context, QWidget *parent)
    : QDialog(parent), m_dm(context.dm), m_dataFolder(context.dataFolder()), m_model(m_fichas, this) {
  setObjectName(QStringLiteral("FrmExtraConfig"));
  setWindowTitle(QStringLiteral("Configuração do Tipo de Lançamento da Ficha Extra Orçamentária"));
  CbxEntidade = new QComboBox(this);
  CbxEntidade->setEnabled(false);
  m_grid = new RegisterGrid(this);
  m_grid->setModel(&m_model);
  m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  LabDescricao = new QLabel(this);
  auto *hint =
      new QLabel(QStringLiteral("Clique 2 vezes na grade acima para ABRIR uma janela para vincular um Tipo "
                                "de Lançamento a ficha selecionada."),
                 this);
  auto *close = MakeButton(QStringLiteral("Fechar"), QStringLiteral("BtnFechar"), this);
  auto *top = new QFormLayout;
  top->addRow(QStringLiteral("Tipo de Entidade"), CbxEntidade);
  auto *bottom = new QHBoxLayout;
  bottom->addWidget(hint, 1);
  bottom->addWidget(close);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(MakeTitleBand(windowTitle(), this));
  layout->addLayout(top);
  layout->addWidget(m_grid, 1);
  layout->addWidget(LabDescricao);
  layout->addLayout(bottom);
  resize(1000, 600);
  // Hook used by openRegister to show the register dialog. By default it runs the dialog modally.
  showRegister = [](TFrmCadTipoExtra &r) { r.exec(); };
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  // Changing the entity reloads that entity's fichas into the grid.
  connect(CbxEntidade, &QComboBox::currentIndexChanged, this, &TFrmExtraConfig::entityChanged);
  // Clicks and current-row changes both refresh the description line below the grid.
  connect(m_grid, &QTableView::clicked, this, &TFrmExtraConfig::describeCurrent);
  connect(m_grid, &QTableView::doubleClicked, this, &TFrmExtraConfig::openRegister);
}

void TFrmExtraConfig::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  if (m_loaded)
    return;
  m_loaded = true;
  connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          &TFrmExtraConfig::describeCurrent);
  m_dm.openConexao();
  {
    // Signals are blocked while the combo is filled and positioned, so entityChanged runs once,
    // directly below. A remembered position past the end falls back to 0; for example, position 5
    // with 3 items gives 0.
    const QSignalBlocker block(CbxEntidade);
    CbxEntidade->addItems(ExtraEntityItems(m_dm.Conexao));
    const int position = RememberedEntityPosition(m_dataFolder);
    CbxEntidade->setCurrentIndex(position < CbxEntidade->count() ? position : 0);
  }
  entityChanged();
  CbxEntidade->setEnabled(true);
}

// Loads the fichas of the entity named by the combo's text and moves to the first row.
void TFrmExtraConfig::entityChanged() {
  m_dm.openConexao();
  m_fichas.load(ExtraFichaList(m_dm.Conexao, CbxEntidade->currentText()));
  m_model.setGridColumns(
      {{QStringLiteral("EMPRESA"), QStringLiteral("Empresa")},
       {QStringLiteral("EXTRA"), QStringLiteral("Extra")},
       {QStringLiteral("CODTIPO"), QStringLiteral("Tipo")},
       {QStringLiteral("CODSUBTIPO"), QStringLiteral("SubTipo")},
       {QStringLiteral("CODDESDSUBTIPO"), QStringLiteral("Desdobr.")},
       {QStringLiteral("DESCRICAO_TIPO"), QStringLiteral("Descrição do SubTipo e do Desdobramento")},
       {QStringLiteral("CODIGO"), QStringLiteral("Código")},
       {QStringLiteral("BALCO"), QStringLiteral("Balco")},
       {QStringLiteral("VINGRUPO"), QStringLiteral("VinGrupo")},
       {QStringLiteral("VINCODIGO"), QStringLiteral("VinCodigo")}});
  m_model.reload();
  m_grid->resizeColumnsToContents();
  m_grid->goToRow(0);
  describeCurrent();
}

// Shows the description line with an empty text when there is no current row.
void TFrmExtraConfig::describeCurrent() {
  const int row = m_model.tableRow(m_grid->currentGridRow());
  LabDescricao->setText(FichaDescriptionLine(row < 0 ? QString() : m_fichas.text(row, u"DESCRICAO_EXTRA")));
}

// Opens the register in link mode for the double-clicked ficha, with Ficha and Empresa taken from
// that row. Afterwards it reloads the list, since a link may have changed the row, and returns to
// the same grid row number. The number is saved first because entityChanged moves to row 0.
void TFrmExtraConfig::openRegister() {
  const int row = m_model.tableRow(m_grid->currentGridRow());
  if (row < 0)
    return;
  TFrmCadTipoExtra r(m_dm, this);
  r.Ficha = m_fichas.text(row, u"EXTRA");
  r.Empresa = m_fichas.text(row, u"EMPRESA");
  r.setRegisterMode(false);
  showRegister(r);
  const int current = m_grid->currentGridRow();
  entityChanged();
  m_grid->goToRow(current);
}

} // namespace girn::gui
