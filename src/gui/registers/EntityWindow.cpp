/*
 * Builds the entity settings window: a grid of entities beside tabbed pages of line edits, with
 * one page for the entity's own data and one page per entry of EntityRoles(). Most boxes are bound
 * to entity columns through m_entityFields. The population box is bound through m_clienteFields to
 * row 0 of the cliente table. The form starts locked, and its first show opens the connection,
 * loads EntitySettings, fills the grid and shows the current row. Alterar unlocks the form and
 * Confirmar stores every bound box and saves. Fechar cancels an alteration in progress, or closes
 * the window when none is.
 */
#include "registers/EntityWindow.h"

#include "registers/FormModes.h"
#include "shell/Dialogs.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

namespace girn::gui {

namespace {

// A page of labelled boxes in two columns.
class Page {
public:
  // The page widget is parented to the tab widget and given its grid layout before addTab, so the
  // widgets outlive this Page object, which only holds the placement cursor.
  Page(QTabWidget *tabs, const QString &caption)
      : m_page(new QWidget(tabs)), m_grid(new QGridLayout(m_page)) {
    tabs->addTab(m_page, caption);
  }
  // Puts the label in grid column m_column*2 and the widget in the column after it; a wide widget
  // spans three columns, the rest of the row. For example, after one narrow add at row 0, m_column
  // is 1; a wide add then moves to row 1, takes columns 0–3 and leaves the cursor at row 2, column
  // 0.
  template <typename W> W *add(const QString &label, W *w, bool wide = false) {
    // A wide box must start its own row, so a row holding only a left pair keeps its right pair
    // empty.
    if (wide && m_column == 1) {
      ++m_row;
      m_column = 0;
    }
    m_grid->addWidget(new QLabel(label, m_page), m_row, m_column * 2);
    m_grid->addWidget(w, m_row, m_column * 2 + 1, 1, wide ? 3 : 1);
    if (wide || m_column == 1) {
      ++m_row;
      m_column = 0;
    } else {
      m_column = 1;
    }
    // Every row the cursor reaches gets stretch 1, including the empty row after the last box, so
    // spare height is shared rather than piling up in one row.
    m_grid->setRowStretch(m_row, 1);
    return w;
  }
  QWidget *widget() const { return m_page; }

private:
  QWidget *m_page;
  QGridLayout *m_grid;
  // Placement cursor: m_column is 0 for the left label/box pair and 1 for the right pair.
  int m_row = 0;
  int m_column = 0;
};

} // namespace

// m_model is built over m_settings.entities, so it depends on m_settings being constructed first,
// as the member order gives.
TFrmEntidade::TFrmEntidade(DataModule &dm, QWidget *parent)
    : QWidget(parent), m_dm(dm), m_settings(dm.Conexao), m_model(m_settings.entities, this) {
  setObjectName(QStringLiteral("FrmEntidade"));
  setWindowTitle(QStringLiteral("Configurações da Entidade"));
  m_grid = new RegisterGrid(this);
  m_grid->setModel(&m_model);
  // The grid only navigates. Values are changed through the bound boxes on the tabs.
  m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_grid->setMaximumWidth(380);
  Paginas = new QTabWidget(this);

  // Creates a line edit bound to the named column in the given set. The layout reparents it into
  // the page when it is added.
  const auto line = [this](const QString &field, BoundFields &fields) {
    auto *e = new QLineEdit(this);
    fields.bind(e, field);
    return e;
  };
  Page data(Paginas, QStringLiteral("Dados Entidade"));
  // Code, name and CNPJ are made read-only here and named "Edt" plus the column, e.g. "EdtCGC".
  // Only the name box spans the whole row.
  for (const auto &[label, field] : {std::pair{QStringLiteral("Cód."), QStringLiteral("EMPRESA")},
                                     std::pair{QStringLiteral("Nome da Entidade"), QStringLiteral("NOME")},
                                     std::pair{QStringLiteral("CNPJ"), QStringLiteral("CGC")}}) {
    QLineEdit *e = data.add(label, line(field, m_entityFields), field == u"NOME");
    e->setReadOnly(true);
    e->setObjectName(QStringLiteral("Edt") + field);
  }
  data.add(QStringLiteral("Endereço"), line(QStringLiteral("ENDERECO"), m_entityFields), true);
  data.add(QStringLiteral("Bairro"), line(QStringLiteral("BAIRRO"), m_entityFields));
  data.add(QStringLiteral("CEP"), line(QStringLiteral("CEP"), m_entityFields));
  data.add(QStringLiteral("Telefone"), line(QStringLiteral("FONE"), m_entityFields));
  data.add(QStringLiteral("FAX"), line(QStringLiteral("FAX"), m_entityFields));
  data.add(QStringLiteral("Código do Órgäo informado\nno Portal SICOM"),
           line(QStringLiteral("CODAUDESP"), m_entityFields));
  data.add(QStringLiteral("E-Mail"), line(QStringLiteral("EMAIL_EMPRESA"), m_entityFields));
  // This box belongs to m_clienteFields, so it is shown and stored against the cliente table, not
  // the entity row.
  EdtHabitantes =
      data.add(QStringLiteral("Nº de Habitantes"), line(QStringLiteral("HABITANTES"), m_clienteFields));
  // Accepts from zero to nine digits, so the box may also be left empty.
  EdtHabitantes->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), EdtHabitantes));
  auto *contempla = new QComboBox(this);
  contempla->addItems({QStringLiteral("1-SIM"), QStringLiteral("2-NAO")});
  m_entityFields.bind(contempla, QStringLiteral("CONTEMPLA_MG"));
  data.add(QStringLiteral("Entidade contemplou % das Aquisições de bens e Serviços Licitáveis?"), contempla,
           true);
  // The percentage box sits in a margin-less row with a "%" label so it lines up with the other
  // boxes.
  auto *perc = line(QStringLiteral("PERC_MG"), m_entityFields);
  auto *percRow = new QWidget(this);
  auto *percLayout = new QHBoxLayout(percRow);
  percLayout->setContentsMargins(0, 0, 0, 0);
  percLayout->addWidget(perc);
  percLayout->addWidget(new QLabel(QStringLiteral("%"), percRow));
  data.add(QStringLiteral("Perc. Estabelecido"), percRow);
  data.add(QStringLiteral("Orgão Orç."), line(QStringLiteral("CODIGO_ORG"), m_entityFields));
  data.add(QStringLiteral("Unidade Orç."), line(QStringLiteral("COD_UNID"), m_entityFields));

  // One tab per role. Column names are a base name plus the role's suffix, so "NOME" with
  // "_GESTOR" binds "NOME_GESTOR". m_cpfBoxes is filled in the same order, so index r is also the
  // role index that cpfLeft receives.
  for (int r = 0; r < EntityRoles().size(); ++r) {
    const EntityRole &role = EntityRoles()[r];
    const QString &s = role.suffix;
    Page page(Paginas, role.tab);
    page.add(QStringLiteral("Nome"), line(QStringLiteral("NOME") + s, m_entityFields), true);
    QLineEdit *cpf = page.add(QStringLiteral("CPF"), line(QStringLiteral("CPF") + s, m_entityFields));
    m_cpfBoxes.append(cpf);
    // r is captured by value, so each CPF box reports its own role.
    connect(cpf, &QLineEdit::editingFinished, this, [this, r] { cpfLeft(r); });
    page.add(QStringLiteral("RG"), line(QStringLiteral("RG") + s, m_entityFields));
    page.add(QStringLiteral("Emissor"), line(QStringLiteral("RG_EMISSOR") + s, m_entityFields));
    page.add(QStringLiteral("Telefone"), line(QStringLiteral("FONE") + s, m_entityFields));
    page.add(QStringLiteral("Endereço"), line(QStringLiteral("END") + s, m_entityFields), true);
    page.add(QStringLiteral("Bairro"), line(QStringLiteral("BAIRRO") + s, m_entityFields));
    page.add(QStringLiteral("CEP"), line(QStringLiteral("CEP") + s, m_entityFields));
    page.add(QStringLiteral("E-Mail"), line(QStringLiteral("EMAIL") + s, m_entityFields), true);
    page.add(QStringLiteral("Vigência De"), line(role.mandateStart, m_entityFields));
    page.add(QStringLiteral("Vigência Até"), line(role.mandateEnd, m_entityFields));
    // The extra boxes depend on the suffix. Every role except _GESTOR gets Filiação. Four roles
    // get Cargo, _GESTOR and _AUTORID get UF and Cidade, and _CONT gets its CRC boxes.
    if (s != u"_GESTOR")
      page.add(QStringLiteral("Filiação"), line(QStringLiteral("FILIACAO") + s, m_entityFields), true);
    if (s == u"_AUTORID" || s == u"_TESOU" || s == u"_ORDENA" || s == u"_FINAN")
      page.add(QStringLiteral("Cargo"), line(QStringLiteral("CARGO") + s, m_entityFields));
    if (s == u"_ORDENA")
      page.add(QStringLiteral("Matricula"), line(QStringLiteral("MATR_ORDENA"), m_entityFields));
    if (s == u"_GESTOR" || s == u"_AUTORID") {
      QLineEdit *uf = page.add(QStringLiteral("UF"), line(QStringLiteral("UF") + s, m_entityFields));
      // Upper-cases typed text. textEdited is not emitted by setText, so this does not call itself
      // again.
      connect(uf, &QLineEdit::textEdited, uf, [uf](const QString &t) { uf->setText(t.toUpper()); });
      page.add(QStringLiteral("Cidade"), line(QStringLiteral("CIDADE") + s, m_entityFields));
    }
    if (s == u"_CONT") {
      page.add(QStringLiteral("CRC"), line(QStringLiteral("CRC_CONT"), m_entityFields));
      auto *crcUf = new QComboBox(this);
      crcUf->addItems(StateAbbreviations());
      m_entityFields.bind(crcUf, QStringLiteral("CRC_CONT_UF"));
      page.add(QStringLiteral("UF do CRC"), crcUf);
    }
  }

  auto *alterarB = MakeButton(QStringLiteral("Alterar"), QStringLiteral("BtnAlterar"), this);
  m_confirmar = MakeButton(QStringLiteral("&Confirmar"), QStringLiteral("BTNOK"), this);
  BtnFechar = MakeButton(QStringLiteral("Fechar"), QStringLiteral("BtnFechar"), this);
  BtnFechar->setProperty("tag", 99);
  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(alterarB);
  buttons->addWidget(m_confirmar);
  buttons->addWidget(BtnFechar);
  auto *body = new QHBoxLayout;
  body->addWidget(m_grid);
  body->addWidget(Paginas, 1);
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(MakeTitleBand(windowTitle(), this));
  layout->addLayout(body, 1);
  layout->addLayout(buttons);

  // The Enter-key order is every line edit under the tabs in findChildren order. Line edits whose
  // parent is a combo box are skipped, so only the bound boxes take part.
  QList<QWidget *> order;
  for (QWidget *w : Paginas->findChildren<QWidget *>())
    if (qobject_cast<QLineEdit *>(w) && !qobject_cast<QComboBox *>(w->parentWidget()))
      order.append(w);
  MoveFocusWithEnter(order, true);
  connect(alterarB, &QPushButton::clicked, this, &TFrmEntidade::alterar);
  connect(m_confirmar, &QPushButton::clicked, this, &TFrmEntidade::confirmar);
  // While altering, Fechar acts as Cancelar and discards the alteration instead of closing.
  connect(BtnFechar, &QPushButton::clicked, this, [this] {
    if (m_altering)
      cancelar();
    else
      close();
  });
  LockForm(*this);
}

// Loading happens only on the first show. m_loaded stops a hide and show from reloading the data
// and reconnecting the selection signal.
void TFrmEntidade::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  if (m_loaded)
    return;
  m_loaded = true;
  m_dm.openConexao();
  m_settings.load();
  // Grid columns are set before reload so the model presents only code and name.
  m_model.setGridColumns({{QStringLiteral("EMPRESA"), QStringLiteral("Entidade")},
                          {QStringLiteral("NOME"), QStringLiteral("Nome da Entidade")}});
  m_model.reload();
  // The boxes take no more than their columns hold.
  for (const Column &c : m_settings.entities.columns())
    if (auto *e = qobject_cast<QLineEdit *>(m_entityFields.widget(c.name)); e && c.width > 0)
      e->setMaxLength(c.width);
  // Connected here rather than in the constructor so it runs once, after the model has been
  // filled.
  connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          &TFrmEntidade::showCurrent);
  // currentRowChanged fires only on a change, so showCurrent is also called directly to fill the
  // boxes for row 0.
  m_grid->goToRow(0);
  Paginas->setCurrentIndex(0);
  showCurrent();
  LockForm(*this);
  // Confirmar stays disabled until alterar enables it.
  m_confirmar->setEnabled(false);
}

// Maps the grid's current row to the settings table row. A negative result means there is no
// current entity.
int TFrmEntidade::currentEntity() const {
  return m_model.tableRow(m_grid->currentGridRow());
}

void TFrmEntidade::showCurrent() {
  m_entityFields.show(m_settings.entities, currentEntity());
  // The cliente table is always shown at its first row, or with -1 when it has no rows.
  m_clienteFields.show(m_settings.cliente, m_settings.cliente.rowCount() > 0 ? 0 : -1);
}

// Does nothing without a current entity. Otherwise it switches to the first tab and focuses the
// CNPJ box so the user starts there.
void TFrmEntidade::alterar() {
  if (currentEntity() < 0)
    return;
  m_altering = true;
  UnlockForm(*this);
  BtnFechar->setText(QStringLiteral("Cancelar"));
  Paginas->setCurrentIndex(0);
  if (QWidget *cnpj = m_entityFields.widget(QStringLiteral("CGC")))
    cnpj->setFocus();
  m_confirmar->setEnabled(true);
}

// Runs when a CPF box finishes editing, but only while altering. When RoleCpfWarning returns a
// message, focus goes back to the same box.
void TFrmEntidade::cpfLeft(int role) {
  if (!m_altering)
    return;
  if (const auto warning = RoleCpfWarning(EntityRoles()[role], m_cpfBoxes[role]->text())) {
    ShowMessage(QStringLiteral("Atenção"), MessageIcon::Warning, *warning);
    m_cpfBoxes[role]->setFocus();
  }
}

// Stores the entity boxes first. store returns the column whose text was refused, and that box's
// text is kept for the message. The cliente row is stored only when the entity values were all
// accepted and the table has a row.
void TFrmEntidade::confirmar() {
  if (!m_altering)
    return;
  const int row = currentEntity();
  std::optional<QString> refused = m_entityFields.store(m_settings.entities, row);
  QString typed = refused ? m_entityFields.text(*refused) : QString();
  if (!refused && m_settings.cliente.rowCount() > 0) {
    refused = m_clienteFields.store(m_settings.cliente, 0);
    typed = refused ? m_clienteFields.text(*refused) : QString();
  }
  if (refused) {
    ShowRefusedValue(*refused, typed);
    return;
  }
  // A true result from save() is handled as a failure. The form stays in alteration so the user
  // can try again.
  if (m_settings.save()) {
    ShowMessage(QStringLiteral("Erro"), MessageIcon::Error, QStringLiteral("Erro ao Gravar o Registro!"));
    return;
  }
  m_altering = false;
  LockForm(*this);
  BtnFechar->setText(QStringLiteral("Fechar"));
  m_confirmar->setEnabled(false);
  showCurrent();
}

// Discards pending changes in the settings and reloads the grid model so it matches the reverted
// tables before the boxes are shown again.
void TFrmEntidade::cancelar() {
  m_altering = false;
  m_settings.cancel();
  LockForm(*this);
  BtnFechar->setText(QStringLiteral("Fechar"));
  m_confirmar->setEnabled(false);
  m_model.reload();
  showCurrent();
}

// While altering, the boxes are stored into the tables first so hasChanges() reflects typed text.
// If MayDiscardEdits returns false, the close is ignored; otherwise cancelar reverts before the
// window closes.
void TFrmEntidade::closeEvent(QCloseEvent *event) {
  if (m_altering) {
    const int row = currentEntity();
    m_entityFields.store(m_settings.entities, row);
    if (m_settings.cliente.rowCount() > 0)
      m_clienteFields.store(m_settings.cliente, 0);
    if (!MayDiscardEdits(m_settings.hasChanges())) {
      event->ignore();
      return;
    }
    cancelar();
  }
  event->accept();
}

} // namespace girn::gui
