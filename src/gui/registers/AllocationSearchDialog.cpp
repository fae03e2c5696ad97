/*
 * Builds the allocation-line search dialog: digit-only Ficha and Extra boxes, an entity box with
 * its own lookup, a Fundo box and four kind check boxes above a RegisterGrid that shows m_rows
 * through m_model. pesquisar turns the boxes and the caller's filtro_opcional into one statement,
 * loads its rows over m_dm's connection and rebuilds the grid on the first row. The search runs
 * from the button, from Enter in three of the boxes or from a click on any kind box, and the
 * dialog is accepted from Confirmar, a double click or Enter in the grid.
 */
#include "registers/AllocationSearchDialog.h"

#include "engine/Helpers.h"
#include "registers/ResponsiblePersons.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

namespace girn::gui {

Tfrmlocalizafichades::Tfrmlocalizafichades(DataModule &dm, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_model(m_rows, this) {
  setObjectName(QStringLiteral("frmlocalizafichades"));
  // The pattern also matches an empty string, so Ficha and Extra accept only digits but may be
  // left blank.
  const auto digits = [this] {
    auto *e = new QLineEdit(this);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
    return e;
  };
  EdtFicha = digits();
  EdtExtra = digits();
  EdtEmpresa = new QLineEdit(this);
  EdtFundo = new QLineEdit(this);
  ChkOrcamentaria = new QCheckBox(QStringLiteral("Orçamentária"), this);
  ChkEspecial = new QCheckBox(QStringLiteral("Especial"), this);
  ChkRestos = new QCheckBox(QStringLiteral("Restos à Pagar"), this);
  ChkOutras = new QCheckBox(QStringLiteral("Outras Extras"), this);
  auto *entitySearch = new QToolButton(this);
  entitySearch->setText(QStringLiteral("..."));
  entitySearch->setToolTip(QStringLiteral("Consulta tabela de Entidades Contabeis"));
  auto *search = MakeButton(QStringLiteral("&Pesquisar"), QStringLiteral("BtnPesquisar"), this);

  auto *criteria = new QGridLayout;
  criteria->addWidget(new QLabel(QStringLiteral("Ficha"), this), 0, 0);
  criteria->addWidget(EdtFicha, 0, 1);
  criteria->addWidget(new QLabel(QStringLiteral("Extra"), this), 0, 2);
  criteria->addWidget(EdtExtra, 0, 3);
  criteria->addWidget(new QLabel(QStringLiteral("Entidade"), this), 1, 0);
  auto *entityRow = new QHBoxLayout;
  entityRow->addWidget(EdtEmpresa);
  entityRow->addWidget(entitySearch);
  criteria->addLayout(entityRow, 1, 1);
  criteria->addWidget(new QLabel(QStringLiteral("Fundo"), this), 1, 2);
  criteria->addWidget(EdtFundo, 1, 3);
  auto *kinds = new QHBoxLayout;
  for (QCheckBox *box : {ChkOrcamentaria, ChkEspecial, ChkRestos, ChkOutras})
    kinds->addWidget(box);
  kinds->addStretch();
  kinds->addWidget(search);
  criteria->addLayout(kinds, 2, 0, 1, 4);

  m_grid = new RegisterGrid(this);
  m_grid->setModel(&m_model);
  m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_grid->installEventFilter(this);
  // SALDO and SALDO_RESERVA are marked as amount fields, and the CREDITO column shows the text
  // CreditKindText builds from each row's EXTRA and CREDITO values instead of the stored value.
  m_model.setAmountFields({QStringLiteral("SALDO"), QStringLiteral("SALDO_RESERVA")});
  m_model.setDisplayOverride(QStringLiteral("CREDITO"), [this](int row) {
    return CreditKindText(m_rows.text(row, u"EXTRA"), m_rows.text(row, u"CREDITO"));
  });

  auto *confirm = MakeButton(QStringLiteral("&Confirmar"), QStringLiteral("BtnConfirmar"), this);
  auto *cancel = MakeButton(QStringLiteral("Cancela&r"), QStringLiteral("BtnCancelar"), this);
  auto *buttons = new QHBoxLayout;
  // Each navigation button's index (0 first, 1 previous, 2 next, 3 last) picks both its caption
  // and its target row.
  const QList<std::pair<QString, int>> moves = {{QStringLiteral("Primeiro Registro"), 0},
                                                {QStringLiteral("Registro Anterior"), 1},
                                                {QStringLiteral("Próximo Registro"), 2},
                                                {QStringLiteral("Último Registro"), 3}};
  for (const auto &[hint, which] : moves) {
    auto *b = new QToolButton(this);
    b->setText(QStringList{QStringLiteral("|<"), QStringLiteral("<"), QStringLiteral(">"),
                           QStringLiteral(">|")}[which]);
    b->setToolTip(hint);
    buttons->addWidget(b);
    connect(b, &QToolButton::clicked, this, [this, which = which] {
      // Targets are clamped to the grid: with 10 rows and row 5 current, "<" goes to 4 and ">" to
      // 6; at row 0 "<" stays at 0, and at row 9 ">" stays at 9.
      const int last = m_model.rowCount() - 1;
      const int current = m_grid->currentGridRow();
      m_grid->goToRow(which == 0   ? 0
                      : which == 1 ? qMax(0, current - 1)
                      : which == 2 ? qMin(last, current + 1)
                                   : last);
    });
  }
  buttons->addStretch();
  buttons->addWidget(confirm);
  buttons->addWidget(cancel);

  auto *layout = new QVBoxLayout(this);
  layout->addWidget(MakeTitleBand(QStringLiteral("   LOCALIZA FICHA DA DESPESA"), this));
  layout->addLayout(criteria);
  layout->addWidget(m_grid, 1);
  layout->addLayout(buttons);
  resize(980, 560);

  connect(search, &QPushButton::clicked, this, &Tfrmlocalizafichades::pesquisar);
  // EdtFundo is left out of the boxes that search on Enter and is handed to MoveFocusWithEnter
  // instead.
  for (QLineEdit *e : {EdtFicha, EdtExtra, EdtEmpresa})
    connect(e, &QLineEdit::returnPressed, this, &Tfrmlocalizafichades::pesquisar);
  for (QCheckBox *box : {ChkOrcamentaria, ChkEspecial, ChkRestos, ChkOutras})
    connect(box, &QCheckBox::clicked, this, &Tfrmlocalizafichades::pesquisar);
  MoveFocusWithEnter({EdtFundo}, true);
  // Leaving the entity box checks it through checkEntity; the "..." button opens the entity picker
  // directly, and in both cases only the picked code goes into the box.
  connect(EdtEmpresa, &QLineEdit::editingFinished, this, &Tfrmlocalizafichades::checkEntity);
  connect(entitySearch, &QToolButton::clicked, this, [this] {
    QString code, name;
    if (PickEntity(m_dm, this, code, name))
      EdtEmpresa->setText(code);
  });
  connect(confirm, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(m_grid, &QTableView::doubleClicked, this, &QDialog::accept);
}

void Tfrmlocalizafichades::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  setWindowTitle(QStringLiteral("Contas (") + GetVersionText() + u')');
}

bool Tfrmlocalizafichades::eventFilter(QObject *watched, QEvent *event) {
  // Enter on the grid becomes accept and is consumed by returning true, so the grid never handles
  // it; other keys and other objects go on to QDialog.
  if (watched == m_grid && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      accept();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void Tfrmlocalizafichades::checkEntity() {
  if (EdtEmpresa->text().trimmed().isEmpty())
    return;
  m_dm.openConexao();
  // The connection is opened before the lookup; when EntityName finds the typed code the box is
  // kept, otherwise the picker opens and replaces the text only if a choice is made.
  if (EntityName(m_dm.Conexao, EdtEmpresa->text()))
    return;
  QString code, name;
  if (PickEntity(m_dm, this, code, name))
    EdtEmpresa->setText(code);
}

void Tfrmlocalizafichades::pesquisar() {
  AllocationCriteria c;
  c.ficha = EdtFicha->text();
  c.fichaExtra = EdtExtra->text();
  c.empresa = EdtEmpresa->text();
  c.fundo = EdtFundo->text();
  c.filtroOpcional = filtro_opcional;
  c.orcamentaria = ChkOrcamentaria->isChecked();
  c.especial = ChkEspecial->isChecked();
  c.restosAPagar = ChkRestos->isChecked();
  c.outrasExtras = ChkOutras->isChecked();
  // AllocationSearchStatement turns the criteria into SQL text plus bound parameters.
  const BoundStatement s = AllocationSearchStatement(c);
  m_dm.openConexao();
  // m_rows is reloaded first; only then are the columns (field name and heading, in display order)
  // set and the model reloaded, so every search rebuilds the whole grid.
  m_rows.load(m_dm.Conexao, s.sql, s.params);
  m_model.setGridColumns({{QStringLiteral("FICHA"), QStringLiteral("Ficha")},
                          {QStringLiteral("FICHA_EXTRA"), QStringLiteral("Extra")},
                          {QStringLiteral("EMPRESA"), QStringLiteral("Entidade")},
                          {QStringLiteral("CODLO"), QStringLiteral("Cod.Local")},
                          {QStringLiteral("LOCAL"), QStringLiteral("Unidade/Extra")},
                          {QStringLiteral("FUNCIONAL"), QStringLiteral("Funcional")},
                          {QStringLiteral("ATIV"), QStringLiteral("Ativ")},
                          {QStringLiteral("CATEGORIA"), QStringLiteral("Categ. Econom.")},
                          {QStringLiteral("FONGRUPO"), QStringLiteral("FonGrupo")},
                          {QStringLiteral("FONCODIGO"), QStringLiteral("FonCodigo")},
                          {QStringLiteral("TIPO"), QStringLiteral("Tipo")},
                          {QStringLiteral("NOMECATEGORIA"), QStringLiteral("NomeCategoria")},
                          {QStringLiteral("SALDO"), QStringLiteral("Saldo")},
                          {QStringLiteral("SALDO_RESERVA"), QStringLiteral("Saldo c/Reserva")},
                          {QStringLiteral("DOTACAO"), QStringLiteral("Dotacao")},
                          {QStringLiteral("BALCO"), QStringLiteral("Conta")},
                          {QStringLiteral("VINGRUPO"), QStringLiteral("VinGrupo")},
                          {QStringLiteral("VINCODIGO"), QStringLiteral("VinCodigo")},
                          {QStringLiteral("ALTERACAO"), QStringLiteral("Ateração")},
                          {QStringLiteral("CREDITO"), QStringLiteral("Crédito")},
                          {QStringLiteral("NOMEPROGRAMA"), QStringLiteral("NomePrograma")}});
  m_model.reload();
  m_grid->resizeColumnsToContents();
  // The first row becomes current and the grid takes the focus, so an immediate Enter confirms the
  // first result.
  m_grid->goToRow(0);
  m_grid->setFocus();
}

QString Tfrmlocalizafichades::ficha() const {
  // The grid row is mapped through tableRow to a row of m_rows; a negative result gives an empty
  // string instead of reading a row.
  const int row = m_model.tableRow(m_grid->currentGridRow());
  return row < 0 ? QString() : m_rows.text(row, u"FICHA");
}

} // namespace girn::gui
