/*
 * Builds two form register windows over procurement tables: the people responsible for each phase,
 * and the budget forecast per allocation line. Each constructor creates the edit boxes, binds each
 * one to a table field through m_fields, sets the grid columns of m_model and passes the panel and
 * a close button to finishLayout. The loadRows, check, rowShown, writeBack and modeChanged
 * overrides tie the window to its table's load, check and save functions. The leave-the-box
 * handlers act only while a row is being edited. Each one opens the connection first, keeps a code
 * that exists and offers a search dialog for one that does not.
 */
#include "registers/ProcurementWindows.h"

#include "registers/AllocationSearchDialog.h"
#include "registers/GenericSearch.h"
#include "registers/ProcurementRegisters.h"
#include "shell/Dialogs.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace girn::gui {

namespace {

// Runs the generic search; the chosen row's columns, or nothing.
std::optional<std::pair<Value, Value>> Search(DataModule &dm, QWidget *parent, const QString &title,
                                              const QString &sql, const QString &codeField,
                                              const QString &nameField) {
  // The search dialog runs modally; its query and title are set before exec so it shows the right
  // list.
  TFrmPesquisar search(dm, parent);
  search.LabTitulo->setText(title);
  search.VarPesqSQL = sql;
  // Cancelling gives nullopt, so the callers leave the typed text as it is.
  if (search.exec() != QDialog::Accepted)
    return std::nullopt;
  // Both columns are read by field name from the row chosen in the dialog, so callers pick the
  // names their query returns.
  return std::pair{search.value(codeField), search.value(nameField)};
}

} // namespace

TFrmFaseLicitacao::TFrmFaseLicitacao(DataModule &dm, QWidget *parent)
    : FormRegisterWindow(dm, MakePhaseTable(), QStringLiteral("Responsáveis pelas Fases da Licitação"),
                         parent) {
  setObjectName(QStringLiteral("FrmFaseLicitacao"));
  EdtEmpresa = new QLineEdit(this);
  EdtDtIni = new QLineEdit(this);
  EdtDtFim = new QLineEdit(this);
  // With the mask each position takes a digit and shows '_' while blank, so dates are typed as
  // dd/mm/yyyy without slashes.
  for (QLineEdit *date : {EdtDtIni, EdtDtFim})
    date->setInputMask(QStringLiteral("99/99/9999;_"));
  CbxFase = new QComboBox(this);
  CbxFase->addItems(ProcurementPhases());
  CbxFase->setProperty("code", true);
  EdtCodif = new QLineEdit(this);
  LabNome = new QLabel(this);
  m_fields.bind(EdtEmpresa, QStringLiteral("EMPRESA"));
  m_fields.bind(EdtDtIni, QStringLiteral("DTINI"));
  m_fields.bind(EdtDtFim, QStringLiteral("DTFIM"));
  m_fields.bind(CbxFase, QStringLiteral("FASE"));
  m_fields.bind(EdtCodif, QStringLiteral("CODIF"));
  auto *panel = new QFormLayout;
  panel->addRow(QStringLiteral("Entidade"), EdtEmpresa);
  panel->addRow(QStringLiteral("Data Inicial"), EdtDtIni);
  panel->addRow(QStringLiteral("Data Final"), EdtDtFim);
  panel->addRow(QStringLiteral("Fase"), CbxFase);
  auto *person = new QHBoxLayout;
  person->addWidget(EdtCodif);
  person->addWidget(LabNome, 1);
  panel->addRow(QStringLiteral("Responsável"), person);
  // NOME has no box of its own; in the form it appears only through LabNome, which rowShown fills.
  m_model.setGridColumns({{QStringLiteral("EMPRESA"), QStringLiteral("Entidade")},
                          {QStringLiteral("DTINI"), QStringLiteral("Data Inicial")},
                          {QStringLiteral("DTFIM"), QStringLiteral("Data Final")},
                          {QStringLiteral("CODIF"), QStringLiteral("Código")},
                          {QStringLiteral("NOME"), QStringLiteral("Responsável")},
                          {QStringLiteral("FASE"), QStringLiteral("Fase")}});
  // Without arrows, Up and Down keep their usual behaviour in these two boxes; only Enter moves
  // on.
  MoveFocusWithEnter({EdtEmpresa, EdtCodif}, false);
  connect(EdtEmpresa, &QLineEdit::editingFinished, this, &TFrmFaseLicitacao::checkEntity);
  connect(EdtCodif, &QLineEdit::editingFinished, this, &TFrmFaseLicitacao::checkPerson);
  // The button pointer is not kept, so it is found again by object name to connect it to close.
  finishLayout(panel, MakeButton(QStringLiteral("Cancelar"), QStringLiteral("BtnFechar"), this));
  connect(findChild<QPushButton *>(QStringLiteral("BtnFechar")), &QPushButton::clicked, this,
          &QWidget::close);
}

void TFrmFaseLicitacao::loadRows() {
  LoadPhases(m_dm.Conexao, m_table);
}

std::optional<FieldProblem> TFrmFaseLicitacao::check(int row) {
  return CheckPhase(m_dm.Conexao, m_table, row);
}

void TFrmFaseLicitacao::rowShown(int row) {
  // A row of -1 means no row is shown, and the label is cleared.
  LabNome->setText(row < 0 ? QString() : m_table.text(row, u"NOME"));
}

void TFrmFaseLicitacao::checkEntity() {
  // Nothing is looked up outside an edit or for a blank box, so browsing and clearing the box
  // never open a search.
  if (!editing() || EdtEmpresa->text().trimmed().isEmpty())
    return;
  m_dm.openConexao();
  // A code that exists is kept as typed. Otherwise the entity search opens, and cancelling it
  // leaves the unknown code in the box.
  if (EntityExists(m_dm.Conexao, EdtEmpresa->text()))
    return;
  if (const auto chosen = Search(m_dm, this, QStringLiteral("Pesquisar Entidades"), kEntitySearchSql,
                                 QStringLiteral("EMPRESA"), QStringLiteral("NOME")))
    EdtEmpresa->setText(chosen->first.asString());
}

void TFrmFaseLicitacao::checkPerson() {
  if (!editing() || EdtCodif->text().trimmed().isEmpty())
    return;
  m_dm.openConexao();
  // A known person gets the name at once. For an unknown code, both code and name are taken from
  // the search's chosen row.
  if (const auto name = NaturalPersonName(m_dm.Conexao, EdtCodif->text())) {
    LabNome->setText(*name);
    return;
  }
  if (const auto chosen = Search(m_dm, this, QStringLiteral("Pesquisar Pessoa"), kPersonSearchSql,
                                 QStringLiteral("CODIGO"), QStringLiteral("NOME"))) {
    EdtCodif->setText(chosen->first.asString());
    LabNome->setText(chosen->second.asString());
  }
}

TFrmPrevisao::TFrmPrevisao(DataModule &dm, QWidget *parent)
    : FormRegisterWindow(dm, MakeForecastTable(), QStringLiteral("Previsão de Recursos Orçamentários "),
                         parent) {
  setObjectName(QStringLiteral("FrmPrevisao"));
  EdtProcLic = new QLineEdit(this);
  // Six digits, a slash and two digits; the slash is part of the mask and stays in text() even
  // when the box is empty.
  EdtProcLic->setInputMask(QStringLiteral("999999/99;_"));
  LabNumLic = new QLabel(this);
  LabNumLic->setObjectName(QStringLiteral("LabNumLic"));
  EdtFicha = new QLineEdit(this);
  EdtValor = new QLineEdit(this);
  auto *allocation = new QToolButton(this);
  allocation->setText(QStringLiteral("..."));
  allocation->setToolTip(QStringLiteral("Consulta tabela de Fichas da Despesa"));
  m_fields.bind(EdtProcLic, QStringLiteral("PROCLIC"));
  m_fields.bind(EdtFicha, QStringLiteral("FICHA"));
  m_fields.bind(EdtValor, QStringLiteral("VALOR"));
  auto *panel = new QFormLayout;
  auto *process = new QHBoxLayout;
  process->addWidget(EdtProcLic);
  process->addWidget(LabNumLic, 1);
  panel->addRow(QStringLiteral("Licitação ou Dispensa"), process);
  auto *line = new QHBoxLayout;
  line->addWidget(EdtFicha);
  line->addWidget(allocation);
  line->addStretch();
  panel->addRow(QStringLiteral("Ficha da Despesa"), line);
  panel->addRow(QStringLiteral("Valor da Previsão"), EdtValor);
  m_model.setGridColumns({{QStringLiteral("PROCLIC"), QStringLiteral("Licitação")},
                          {QStringLiteral("NUMLIC"), QStringLiteral("NumLic")},
                          {QStringLiteral("FICHA"), QStringLiteral("Ficha")},
                          {QStringLiteral("ELEMENTO"), QStringLiteral("Elemento")},
                          {QStringLiteral("DESDOBRO"), QStringLiteral("Desdobro")},
                          {QStringLiteral("SUBDESDOBRO"), QStringLiteral("SubDesdobro")},
                          {QStringLiteral("BALCO_TCE"), QStringLiteral("Balco TCE")},
                          {QStringLiteral("VALOR"), QStringLiteral("Valor")}});
  // VALOR cells are shown with two decimals in the Brazilian format by RegisterModel::displayText.
  m_model.setAmountFields({QStringLiteral("VALOR")});
  // With arrows on, Down moves forward and Up moves back through the three boxes.
  MoveFocusWithEnter({EdtProcLic, EdtFicha, EdtValor}, true);
  connect(EdtProcLic, &QLineEdit::editingFinished, this, &TFrmPrevisao::checkProcess);
  connect(EdtFicha, &QLineEdit::editingFinished, this, &TFrmPrevisao::checkAllocation);
  connect(allocation, &QToolButton::clicked, this, &TFrmPrevisao::searchAllocation);
  // Kept as a member so that modeChanged can relabel it between Cancelar and Fechar.
  BtnFechar = MakeButton(QStringLiteral("Fechar"), QStringLiteral("BtnFechar"), this);
  finishLayout(panel, BtnFechar);
  // While a row is being edited the same button cancels the edit; otherwise it closes the window.
  connect(BtnFechar, &QPushButton::clicked, this, [this] {
    if (editing())
      cancelEdit();
    else
      close();
  });
  connect(m_grid, &QTableView::doubleClicked, this, &TFrmPrevisao::alterar);
}

void TFrmPrevisao::loadRows() {
  LoadForecasts(m_dm.Conexao, m_table);
}

void TFrmPrevisao::modeChanged() {
  BtnFechar->setText(editing() ? QStringLiteral("Cancelar") : QStringLiteral("Fechar"));
}

void TFrmPrevisao::rowShown(int row) {
  if (row < 0) {
    LabNumLic->clear();
    return;
  }
  // The label shows the procurement number. When the number is not null, the process box is
  // refilled from it, so the box shows the process that NUMLIC points to.
  const Value numLic = m_table.value(row, u"NUMLIC");
  LabNumLic->setText(numLic.asString());
  if (!numLic.isNull()) {
    m_dm.openConexao();
    EdtProcLic->setText(ProcessOfProcurement(m_dm.Conexao, numLic));
  }
}

void TFrmPrevisao::checkProcess() {
  // The slash is removed before the blank test because a masked box with no digits still returns
  // "/".
  if (!editing() || EdtProcLic->text().remove(u'/').trimmed().isEmpty())
    return;
  m_dm.openConexao();
  const auto numLic = ProcurementOfProcess(m_dm.Conexao, EdtProcLic->text());
  // The number found is written straight into the row being edited. An unknown process stores a
  // null NUMLIC and clears the label.
  m_table.setValue(editRow(), u"NUMLIC", numLic ? Value::integer(*numLic) : Value());
  LabNumLic->setText(numLic ? QString::number(*numLic) : QString());
}

void TFrmPrevisao::checkAllocation() {
  if (!editing() || EdtFicha->text().trimmed().isEmpty())
    return;
  m_dm.openConexao();
  // ELEMENTO and DESDOBRO come from one lookup of the allocation. An unknown allocation sets both
  // to null.
  const auto element = AllocationElement(m_dm.Conexao, EdtFicha->text());
  m_table.setValue(editRow(), u"ELEMENTO", element ? element->first : Value());
  m_table.setValue(editRow(), u"DESDOBRO", element ? element->second : Value());
}

void TFrmPrevisao::searchAllocation() {
  if (!editing())
    return;
  Tfrmlocalizafichades search(m_dm, this);
  // A cancelled search or an empty choice leaves the allocation box unchanged.
  if (search.exec() != QDialog::Accepted || search.ficha().isEmpty())
    return;
  EdtFicha->setText(search.ficha());
  // setText does not emit editingFinished, so the lookup is called directly to fill ELEMENTO and
  // DESDOBRO.
  checkAllocation();
}

std::optional<FieldProblem> TFrmPrevisao::check(int row) {
  // The process box shows PROCLIC; the procurement it names was looked up
  // on leaving it.
  checkProcess();
  if (const auto missing = m_table.missingRequired(row)) {
    // The missing field's message is shown here, and an empty FieldProblem is returned so the row
    // is not taken as valid.
    ShowDatasetError(*missing);
    return FieldProblem{{}, {}};
  }
  return std::nullopt;
}

std::optional<QString> TFrmPrevisao::writeBack(int row) {
  // SaveForecast gives an error text on failure, or nullopt when the row was written.
  return SaveForecast(m_dm.Conexao, m_table, row);
}

} // namespace girn::gui
