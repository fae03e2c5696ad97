/*
 * A dialog for the register of responsible persons. It has two tabs. The "Cadastro" tab binds its
 * boxes to the fields of m_person, a table that holds at most the one record being shown. The
 * "Visualizar" tab lists the results of ResponsibleList, kept in m_rows and shown through
 * m_listModel. browse locks the form and clears m_editing, while inserir and alterar unlock it and
 * set m_editing. ok stores the boxes into m_person, checks and saves the record, then returns to
 * browse and refreshes the list. A double-click, the navigation buttons, alterar and excluir each
 * load the selected list row into m_person by EMPRESA and CODIGO.
 */
#include "registers/ResponsibleWindow.h"

#include "engine/FieldFormat.h"
#include "engine/Helpers.h"
#include "registers/EntitySettings.h"
#include "registers/FormModes.h"
#include "shell/Dialogs.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace girn::gui {

TFrmCadResponsavel::TFrmCadResponsavel(DataModule &dm, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_person(MakeResponsibleTable()), m_listModel(m_rows, this) {
  setObjectName(QStringLiteral("FrmCadResponsavel"));
  setWindowTitle(QStringLiteral("Cadastro de Responsáveis"));
  Paginas = new QTabWidget(this);

  auto *edit = new QWidget(Paginas);
  auto *form = new QGridLayout(edit);
  // Creates a line edit bound to the field, with its length limited when a width above zero is
  // given.
  const auto box = [this, edit](const QString &field, int width) {
    auto *e = new QLineEdit(edit);
    if (width > 0)
      e->setMaxLength(width);
    m_fields.bind(e, field);
    return e;
  };
  EdtEmpresa = box(QStringLiteral("EMPRESA"), 9);
  LabNomeEmpresa = new QLabel(edit);
  auto *entitySearch = new QToolButton(edit);
  entitySearch->setText(QStringLiteral("..."));
  EdtCodigo = box(QStringLiteral("CODIGO"), 9);
  EdtCodigo->setProperty("tag", 99);
  // The code is not typed; inserir fills it from NextResponsibleCode.
  EdtCodigo->setEnabled(false);
  CbxTipoRelat = new QComboBox(edit);
  CbxTipoRelat->addItems(ResponsiblePostKinds());
  m_fields.bind(CbxTipoRelat, QStringLiteral("TIPO_RELAT"));
  CbxProvimento = new QComboBox(edit);
  CbxProvimento->addItems(ResponsibleProvisions());
  m_fields.bind(CbxProvimento, QStringLiteral("PROVIMENTO"));
  CbxUfCrc = new QComboBox(edit);
  CbxUfCrc->addItems(StateAbbreviations());
  m_fields.bind(CbxUfCrc, QStringLiteral("UF_CRC"));
  EdtCrc = box(QStringLiteral("CRC"), 20);
  auto *email = box(QStringLiteral("EMAIL"), 50);
  auto *firm = box(QStringLiteral("RAZAO_EMPRESA_TERC"), 80);
  // Email and firm name are turned to lower case as they are typed. The cursor is put back because
  // setText moves it to the end.
  for (QLineEdit *lower : {email, firm})
    connect(lower, &QLineEdit::textEdited, lower, [lower](const QString &t) {
      const int cursor = lower->cursorPosition();
      lower->setText(t.toLower());
      lower->setCursorPosition(cursor);
    });
  auto *cpf = box(QStringLiteral("CPF"), 14);
  connect(cpf, &QLineEdit::editingFinished, this, &TFrmCadResponsavel::cpfLeft);

  int line = 0;
  // The label goes in grid column column*2 and the widget in column*2+1, spanning span columns.
  // For example, column 2 puts the label in 4 and the widget in 5.
  const auto row = [&](const QString &label, QWidget *w, int column = 0, int span = 1) {
    form->addWidget(new QLabel(label, edit), line, column * 2);
    form->addWidget(w, line, column * 2 + 1, 1, span);
  };
  auto *entity = new QHBoxLayout;
  entity->addWidget(EdtEmpresa);
  entity->addWidget(entitySearch);
  entity->addWidget(LabNomeEmpresa, 1);
  form->addWidget(new QLabel(QStringLiteral("Entidade"), edit), line, 0);
  // The entity row spans grid columns 1 to 3, so the code box, the search button and the name
  // share that space.
  form->addLayout(entity, line, 1, 1, 3);
  row(QStringLiteral("Código"), EdtCodigo, 2);
  ++line;
  row(QStringLiteral("Nome"), box(QStringLiteral("NOME"), 60), 0, 3);
  row(QStringLiteral("CPF"), cpf, 2);
  ++line;
  row(QStringLiteral("Cargo"), box(QStringLiteral("CARGO"), 50), 0, 3);
  row(QStringLiteral("Matrícula"), box(QStringLiteral("MATRICULA"), 30), 2);
  ++line;
  row(QStringLiteral("RG"), box(QStringLiteral("RG"), 14));
  row(QStringLiteral("Órgão Exp."), box(QStringLiteral("ORGAO_EXP"), 10), 1);
  row(QStringLiteral("Filiação"), box(QStringLiteral("FILIACAO"), 40), 2);
  ++line;
  row(QStringLiteral("Endereço"), box(QStringLiteral("ENDERECO"), 50), 0, 3);
  row(QStringLiteral("Número"), box(QStringLiteral("NUMERO"), 4), 2);
  ++line;
  row(QStringLiteral("Complemento"), box(QStringLiteral("COMPLEMENTO"), 50));
  row(QStringLiteral("Bairro"), box(QStringLiteral("BAIRRO"), 30), 1);
  row(QStringLiteral("Município"), box(QStringLiteral("MUNICIPIO"), 60), 2);
  ++line;
  row(QStringLiteral("UF"), box(QStringLiteral("ESTADO"), 2));
  row(QStringLiteral("CEP"), box(QStringLiteral("CEP"), 8), 1);
  auto *phone = new QHBoxLayout;
  phone->addWidget(box(QStringLiteral("DDDFONE"), 2));
  phone->addWidget(box(QStringLiteral("FONE"), 8), 1);
  form->addWidget(new QLabel(QStringLiteral("Telefone"), edit), line, 4);
  form->addLayout(phone, line, 5);
  ++line;
  row(QStringLiteral("E-Mail"), email, 0, 3);
  row(QStringLiteral("Data Alteração"), box(QStringLiteral("DATA_ALTERA"), 10), 2);
  ++line;
  row(QStringLiteral("Início Mandato"), box(QStringLiteral("DATA_INICIO"), 10));
  row(QStringLiteral("Fim Mandato"), box(QStringLiteral("DATA_FIM"), 10), 1);
  ++line;
  row(QStringLiteral("Tipo de Cargo"), CbxTipoRelat);
  row(QStringLiteral("Provimento"), CbxProvimento, 1);
  ++line;
  row(QStringLiteral("CRC/OAB"), EdtCrc);
  row(QStringLiteral("UF CRC"), CbxUfCrc, 1);
  ++line;
  row(QStringLiteral("CNPJ Empresa Terc."), box(QStringLiteral("CNPJ_EMPRESA_TERC"), 18));
  row(QStringLiteral("Razão Social"), firm, 1, 3);
  // A stretch below the last row keeps the fields packed at the top.
  form->setRowStretch(line + 1, 1);
  Paginas->addTab(edit, QStringLiteral(" Cadastro "));

  auto *view = new QWidget(Paginas);
  auto *viewLayout = new QVBoxLayout(view);
  EdtPesquisa = new QLineEdit(view);
  EdtPesquisa->setProperty("tag", 99);
  RbCodigo = new QRadioButton(QStringLiteral("&Código"), view);
  RbDescricao = new QRadioButton(QStringLiteral("&Descrição"), view);
  RbDescricao->setChecked(true);
  auto *search = MakeButton(QStringLiteral("Pesquisar"), QStringLiteral("BtnPesquisar"), view);
  search->setProperty("tag", 99);
  auto *searchRow = new QHBoxLayout;
  searchRow->addWidget(EdtPesquisa, 1);
  searchRow->addWidget(RbCodigo);
  searchRow->addWidget(RbDescricao);
  searchRow->addWidget(search);
  m_list = new RegisterGrid(view);
  m_list->setModel(&m_listModel);
  // The list is read-only; records are changed on the Cadastro tab.
  m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_list->setProperty("tag", 77);
  LabContagem = new QLabel(view);
  viewLayout->addLayout(searchRow);
  viewLayout->addWidget(m_list, 1);
  auto *listFoot = new QHBoxLayout;
  listFoot->addWidget(LabContagem);
  listFoot->addStretch();
  listFoot->addWidget(new QLabel(QStringLiteral("Clique no título da coluna para ordenar"), view));
  viewLayout->addLayout(listFoot);
  Paginas->addTab(view, QStringLiteral(" Visualizar "));

  auto *buttons = new QHBoxLayout;
  const QList<std::pair<QString, QString>> captions = {
      {QStringLiteral("&Inserir"), QStringLiteral("BtnInserir")},
      {QStringLiteral("&Alterar"), QStringLiteral("BtnAlterar")},
      {QStringLiteral("&Excluir"), QStringLiteral("BtnExcluir")},
      {QStringLiteral("&Ok"), QStringLiteral("BTNOK")},
      {QStringLiteral("&Cancelar"), QStringLiteral("BTNCANCEL")},
      {QStringLiteral("&Voltar"), QStringLiteral("BtnVoltar")}};
  QHash<QString, QPushButton *> made;
  const QStringList moves = {QStringLiteral("|<"), QStringLiteral("<"), QStringLiteral(">"),
                             QStringLiteral(">|")};
  for (int i = 0; i < moves.size(); ++i) {
    // Buttons 0 to 3 go to the first, previous, next and last row through navigate(i).
    auto *b = MakeButton(moves[i], QStringLiteral("BtnNavega%1").arg(i), this);
    buttons->addWidget(b);
    connect(b, &QPushButton::clicked, this, [this, i] { navigate(i); });
  }
  buttons->addStretch();
  for (const auto &[caption, name] : captions) {
    made.insert(name, MakeButton(caption, name, this));
    buttons->addWidget(made[name]);
  }
  auto *layout = new QVBoxLayout(this);
  layout->addWidget(MakeTitleBand(windowTitle(), this));
  layout->addWidget(Paginas, 1);
  layout->addLayout(buttons);
  resize(960, 620);

  connect(made[QStringLiteral("BtnInserir")], &QPushButton::clicked, this, &TFrmCadResponsavel::inserir);
  connect(made[QStringLiteral("BtnAlterar")], &QPushButton::clicked, this, &TFrmCadResponsavel::alterar);
  connect(made[QStringLiteral("BtnExcluir")], &QPushButton::clicked, this, &TFrmCadResponsavel::excluir);
  connect(made[QStringLiteral("BTNOK")], &QPushButton::clicked, this, &TFrmCadResponsavel::ok);
  connect(made[QStringLiteral("BTNCANCEL")], &QPushButton::clicked, this, &TFrmCadResponsavel::cancelar);
  connect(made[QStringLiteral("BtnVoltar")], &QPushButton::clicked, this, &QDialog::reject);
  connect(search, &QPushButton::clicked, this, &TFrmCadResponsavel::pesquisar);
  connect(m_list, &QTableView::doubleClicked, this, &TFrmCadResponsavel::loadListRow);
  connect(EdtEmpresa, &QLineEdit::editingFinished, this, &TFrmCadResponsavel::entityLeft);
  connect(entitySearch, &QToolButton::clicked, this, [this] {
    QString code, name;
    if (PickEntity(m_dm, this, code, name)) {
      EdtEmpresa->setText(code);
      LabNomeEmpresa->setText(name);
    }
  });
  connect(CbxTipoRelat, &QComboBox::currentIndexChanged, this, &TFrmCadResponsavel::updateCrc);
  connect(CbxProvimento, &QComboBox::currentIndexChanged, this, &TFrmCadResponsavel::updateCrc);
  // Every line edit and combo on the Cadastro tab gets the Enter and arrow filter.
  QList<QWidget *> order;
  for (QWidget *w : edit->findChildren<QWidget *>())
    if (qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w))
      order.append(w);
  MoveFocusWithEnter(order, true);
}

void TFrmCadResponsavel::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  // The loading runs only on the first show, so hiding and showing the dialog again keeps its
  // state.
  if (m_loaded)
    return;
  m_loaded = true;
  Paginas->setCurrentIndex(0);
  m_dm.openConexao();
  // Responsibles are imported from the entities before anything is loaded. Then m_person is loaded
  // for EMPRESA 0 and CODIGO 0, and browse shows a row only if hasPerson finds one.
  ImportResponsaveisFromEntities(m_dm.Conexao);
  LoadResponsible(m_dm.Conexao, m_person, Value::integer(0), Value::integer(0));
  refreshList();
  browse();
}

void TFrmCadResponsavel::refreshList(ResponsibleSearch search, const QString &text) {
  m_dm.openConexao();
  m_rows.load(ResponsibleList(m_dm.Conexao, search, text));
  // setGridColumns followed by reload looks the field indexes up again against the freshly loaded
  // rows.
  m_listModel.setGridColumns({{QStringLiteral("EMPRESA"), QStringLiteral("EMP.")},
                              {QStringLiteral("CODIGO"), QStringLiteral("COD.")},
                              {QStringLiteral("CPF"), QStringLiteral("CPF")},
                              {QStringLiteral("NOME"), QStringLiteral("NOME")},
                              {QStringLiteral("TIPO_RELAT"), QStringLiteral("TIPO DE CARGO")}});
  m_listModel.reload();
  m_list->resizeColumnsToContents();
  LabContagem->setText(ResponsibleCountLine(m_rows.rowCount()));
}

void TFrmCadResponsavel::pesquisar() {
  refreshList(RbCodigo->isChecked() ? ResponsibleSearch::ByCode : ResponsibleSearch::ByName,
              EdtPesquisa->text());
  m_list->goToRow(0);
}

void TFrmCadResponsavel::setChoicesEnabled(bool on) {
  CbxTipoRelat->setEnabled(on);
  CbxProvimento->setEnabled(on);
}

void TFrmCadResponsavel::updateCrc() {
  // Outside an edit these boxes stay as LockForm left them.
  if (!m_editing)
    return;
  // CRC and UF CRC are enabled only while the second post kind, index 1, is chosen.
  const bool accountant = CbxTipoRelat->currentIndex() == 1;
  EdtCrc->setEnabled(accountant);
  CbxUfCrc->setEnabled(accountant);
}

void TFrmCadResponsavel::browse() {
  m_editing = false;
  LockForm(*this);
  setChoicesEnabled(false);
  // Shows record 0, or clears the boxes with -1 when m_person is empty.
  m_fields.show(m_person, hasPerson() ? 0 : -1);
}

void TFrmCadResponsavel::load(const Value &empresa, const Value &codigo) {
  m_dm.openConexao();
  LoadResponsible(m_dm.Conexao, m_person, empresa, codigo);
  m_fields.show(m_person, hasPerson() ? 0 : -1);
  // The entity name is looked up only when a record was loaded; otherwise the label is cleared.
  const auto name = hasPerson() ? EntityName(m_dm.Conexao, m_person.text(0, u"EMPRESA")) : std::nullopt;
  LabNomeEmpresa->setText(name.value_or(QString()));
}

void TFrmCadResponsavel::loadListRow() {
  // The selected grid row is turned into a table row, which matters after sorting. With no
  // selection nothing is loaded.
  const int row = m_listModel.tableRow(m_list->currentGridRow());
  if (row < 0)
    return;
  load(m_rows.value(row, u"EMPRESA"), m_rows.value(row, u"CODIGO"));
  Paginas->setCurrentIndex(0);
}

void TFrmCadResponsavel::inserir() {
  Paginas->setCurrentIndex(0);
  m_editing = true;
  UnlockForm(*this);
  setChoicesEnabled(true);
  m_dm.openConexao();
  LoadResponsible(m_dm.Conexao, m_person, Value::integer(0), Value::integer(0));
  const int row = m_person.appendRow();
  // The new code is written into the row before it is shown, so the disabled Código box displays
  // it.
  m_person.setValue(row, u"CODIGO", Value::integer(NextResponsibleCode(m_dm.Conexao)));
  m_fields.show(m_person, row);
  LabNomeEmpresa->clear();
  updateCrc();
  EdtEmpresa->setFocus();
}

void TFrmCadResponsavel::alterar() {
  // On the list tab, the selected row is loaded first so that the edit acts on it.
  if (Paginas->currentIndex() == 1)
    loadListRow();
  if (!hasPerson())
    return;
  Paginas->setCurrentIndex(0);
  m_editing = true;
  UnlockForm(*this);
  setChoicesEnabled(true);
  m_fields.show(m_person, 0);
  updateCrc();
  m_fields.widget(QStringLiteral("NOME"))->setFocus();
}

void TFrmCadResponsavel::ok() {
  if (!m_editing || !hasPerson())
    return;
  // store gives the field whose text did not convert. The message and the focus go to that box,
  // and nothing is saved.
  if (const auto refused = m_fields.store(m_person, 0)) {
    ShowRefusedValue(*refused, m_fields.text(*refused));
    m_fields.widget(*refused)->setFocus();
    return;
  }
  // A failed check shows its message and moves focus to the field it names, when the form has a
  // box for it.
  if (const auto problem = CheckResponsible(m_person, 0)) {
    ShowMessage(QStringLiteral("Atenção"), MessageIcon::Warning, problem->message);
    if (QWidget *w = m_fields.widget(problem->field))
      w->setFocus();
    return;
  }
  m_dm.openConexao();
  // On a save error the dialog stays in edit mode, so the typed values are kept for another try.
  if (const auto error = SaveResponsible(m_dm.Conexao, m_person)) {
    ShowMessage(QStringLiteral("Atenção"), MessageIcon::Error,
                QStringLiteral("ERRO ao Salvar o Registro: ") + *error);
    return;
  }
  // After a save the list is reloaded with refreshList's default search, so an earlier search
  // filter is dropped.
  browse();
  refreshList();
}

void TFrmCadResponsavel::excluir() {
  if (Paginas->currentIndex() == 1)
    loadListRow();
  if (!hasPerson())
    return;
  m_dm.openConexao();
  // As with alterar, the selected list row is the record deleted when the list tab is open.
  if (const auto error = DeleteResponsible(m_dm.Conexao, m_person, 0)) {
    ShowMessage(QStringLiteral("Atenção"), MessageIcon::Error,
                QStringLiteral("ERRO ao Excluir o Registro: ") + *error);
    return;
  }
  LabNomeEmpresa->clear();
  ShowMessage(QStringLiteral("Atenção"), MessageIcon::Information,
              QStringLiteral("Responsável excluido com Sucesso!"));
  browse();
  refreshList();
}

void TFrmCadResponsavel::cancelar() {
  // Unsaved changes in m_person are thrown away before the form returns to browse mode.
  m_person.revertAll();
  browse();
  if (!hasPerson())
    LabNomeEmpresa->clear();
}

void TFrmCadResponsavel::navigate(int which) {
  // The list is loaded on demand, so navigation works before any search has been run.
  if (m_rows.rowCount() == 0)
    refreshList();
  const int count = m_listModel.rowCount();
  if (count == 0)
    return;
  // The position is found by matching CODIGO alone. When it is not found, navigation starts from
  // row 0. For example, with 5 rows and the current row at 4, "next" stays at 4.
  int current = hasPerson() ? m_listModel.gridRow(m_rows.find(u"CODIGO", m_person.value(0, u"CODIGO"))) : -1;
  if (current < 0)
    current = 0;
  const int target = which == 0   ? 0
                     : which == 1 ? qMax(0, current - 1)
                     : which == 2 ? qMin(count - 1, current + 1)
                                  : count - 1;
  m_list->goToRow(target);
  // A failure while loading is shown as a message, and browse still runs after it.
  try {
    loadListRow();
  } catch (const std::exception &) {
    ShowMessage(QStringLiteral("Erro"), MessageIcon::Error, QStringLiteral("Erro ao Abrir o Registro!"));
  }
  // browse clears m_editing, so navigating leaves edit mode without asking.
  browse();
}

void TFrmCadResponsavel::entityLeft() {
  // Only while editing, and only for a non-blank code. A known entity shows its name; an unknown
  // one opens the entity search.
  if (!m_editing || IsBlank(EdtEmpresa->text()))
    return;
  m_dm.openConexao();
  if (const auto name = EntityName(m_dm.Conexao, EdtEmpresa->text())) {
    LabNomeEmpresa->setText(*name);
    return;
  }
  QString code, name;
  if (PickEntity(m_dm, this, code, name)) {
    EdtEmpresa->setText(code);
    LabNomeEmpresa->setText(name);
  }
}

void TFrmCadResponsavel::cpfLeft() {
  auto *cpf = qobject_cast<QLineEdit *>(m_fields.widget(QStringLiteral("CPF")));
  // The CPF text is reformatted only while editing and only when it is not blank.
  if (m_editing && !IsBlank(cpf->text()))
    cpf->setText(FormatDocumentNumber(cpf->text()));
}

void TFrmCadResponsavel::reject() {
  if (m_editing) {
    // The boxes are stored first, so hasChanges also counts text that was typed but never saved. A
    // No answer keeps the dialog open; Yes reverts the record through cancelar and then closes.
    m_fields.store(m_person, 0);
    if (!MayDiscardEdits(m_person.hasChanges()))
      return;
    cancelar();
  }
  QDialog::reject();
}

} // namespace girn::gui
