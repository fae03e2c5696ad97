#include "engine/GeneratorWindow.h"

#include "engine/Catalogue.h"
#include "engine/Helpers.h"
#include "engine/LogReport.h"
#include "engine/LogTab.h"
#include "engine/RunSetup.h"
#include "engine/StateIcons.h"
#include "registers/EntitySearch.h"
#include "shell/AppException.h"
#include "shell/Dialogs.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace girn::gui {

namespace {

const QString kCancelar = QStringLiteral("Cancelar");
const QString kFechar = QStringLiteral("Fechar");
const QString kAtencao = QStringLiteral("Atenção");
const QString kHabitantes =
    QStringLiteral("Informe o nº de Habitantes do Município em Configurações / Entidades");

QGroupBox *group(const QString &title, QWidget *content, QWidget *parent, QWidget *extra = nullptr,
                 QWidget *below = nullptr) {
  auto *box = new QGroupBox(title, parent);
  auto *layout = new QGridLayout(box);
  layout->addWidget(content, 0, 0);
  if (extra)
    layout->addWidget(extra, 0, 1);
  if (below)
    layout->addWidget(below, 1, 0, 1, 2);
  layout->setColumnStretch(0, 1);
  return box;
}

QComboBox *combo(const QString &name, const QStringList &items, bool editable, QWidget *parent) {
  auto *box = new QComboBox(parent);
  box->setObjectName(name);
  box->addItems(items);
  box->setEditable(editable);
  if (editable)
    box->setInsertPolicy(QComboBox::NoInsert);
  box->setCurrentIndex(-1);
  return box;
}

int indexOfText(const QComboBox *box) {
  return box->findText(box->currentText(), Qt::MatchFixedString | Qt::MatchCaseSensitive);
}

} // namespace

TFRM_GERA2016::TFRM_GERA2016(const AppContext &context, QWidget *parent)
    : QWidget(parent), m_context(context) {
  setObjectName(QStringLiteral("FRM_GERA2016"));
  setWindowTitle(QStringLiteral("GERADOR DE ARQUIVO"));
  m_municipalities = LoadMunicipalityList(m_context.settings.municipalityListPath(m_context.programFolder()));

  m_tabs = new QTabWidget(this);
  m_tabs->setObjectName(QStringLiteral("PageControl"));
  m_generationTab = new QWidget;
  buildGenerationTab(m_generationTab);
  m_logTab = new LogTab;
  m_catalogueTab = new QWidget;
  buildCatalogueTab(m_catalogueTab);
  m_sqlTab = new QWidget;
  MemoSQL = new QPlainTextEdit(m_sqlTab);
  MemoSQL->setObjectName(QStringLiteral("MemoSQL"));
  MemoSQL->setReadOnly(true);
  MemoSQL->setLineWrapMode(QPlainTextEdit::NoWrap);
  QFont fixed(QStringLiteral("Courier New"));
  fixed.setStyleHint(QFont::Monospace);
  MemoSQL->setFont(fixed);
  (new QVBoxLayout(m_sqlTab))->addWidget(MemoSQL);
  m_tabs->addTab(m_generationTab, QStringLiteral("Geração de Arquivos"));
  m_tabs->addTab(m_logTab, QStringLiteral("Log de Erros"));
  m_tabs->addTab(m_catalogueTab, QStringLiteral("Escolha os Arquivos"));
  m_tabs->addTab(m_sqlTab, QStringLiteral("SQL do Arquivo"));

  BtnConfirma = new QPushButton(QStringLiteral("&Iniciar Geração"), this);
  BtnConfirma->setObjectName(QStringLiteral("BtnConfirma"));
  BtnConfirma->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
  BtnFechar = new QPushButton(kCancelar, this);
  BtnFechar->setObjectName(QStringLiteral("BtnFechar"));
  BtnFechar->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
  for (QPushButton *b : {BtnConfirma, BtnFechar}) {
    b->setAutoDefault(false);
    b->setMinimumWidth(140);
  }
  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(BtnConfirma);
  buttons->addWidget(BtnFechar);

  auto *layout = new QVBoxLayout(this);
  layout->addWidget(m_tabs);
  layout->addLayout(buttons);

  auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  escape->setContext(Qt::WidgetWithChildrenShortcut);
  connect(escape, &QShortcut::activated, BtnFechar, &QPushButton::click);
  connect(BtnConfirma, &QPushButton::clicked, this, &TFRM_GERA2016::startRun);
  connect(BtnFechar, &QPushButton::clicked, this, &TFRM_GERA2016::closeClicked);
  connect(m_logTab, &LogTab::printRequested, this,
          [this] { PrintSavedLog(m_context.dm, dataFolder(), m_context.clock, this); });

  m_entityChooser = [this]() -> std::optional<std::pair<QString, QString>> {
    TFrmPesquisaEmpresa search(m_context.dm, this);
    if (search.exec() != QDialog::Accepted || search.empresa().isEmpty())
      return std::nullopt;
    return std::make_pair(search.empresa(), search.nome());
  };
  m_folderChooser = [this](const QString &current) {
    return QFileDialog::getExistingDirectory(this, QStringLiteral("Salvar Arquivos em"), current);
  };
}

TFRM_GERA2016::~TFRM_GERA2016() = default;

void TFRM_GERA2016::buildGenerationTab(QWidget *tab) {
  auto *title = new QLabel(QStringLiteral("Gerador de Arquivos SICOM - Versão Layout 5.3 - 2016 "), tab);
  QFont titleFont = title->font();
  titleFont.setPointSize(titleFont.pointSize() + 5);
  titleFont.setBold(true);
  title->setFont(titleFont);
  title->setStyleSheet(QStringLiteral("color: rgb(30,80,150);"));

  m_choices = new QWidget(tab);
  QStringList types;
  for (int i = 0; i < 5; ++i)
    types.append(TypeInfo(static_cast<RemittanceType>(i)).caption);
  ComboTipo = combo(QStringLiteral("ComboTipo"), types, false, m_choices);
  ComboMes = combo(QStringLiteral("ComboMes"), MonthEntries(), true, m_choices);
  ComboMUN = combo(QStringLiteral("ComboMUN"), m_municipalities, true, m_choices);
  ComboMUN->setMinimumContentsLength(30);
  ComboLRF = combo(QStringLiteral("ComboLRF"),
                   {QStringLiteral("1 - SEMESTRAL"), QStringLiteral("2 - NÃO SEMESTRAL")}, false, m_choices);
  ComboLRF->setToolTip(
      QStringLiteral("Obrigatório para municípios com população inferior a 50.000 habitantes\n\n"
                     "Obs.: Informação utilizada na geração de Instrumentos de Planejamento."));
  Edpasta = new QLineEdit(m_choices);
  Edpasta->setObjectName(QStringLiteral("Edpasta"));
  BtnPasta = new QPushButton(QStringLiteral("..."), m_choices);
  BtnPasta->setObjectName(QStringLiteral("BtnPasta"));
  EdEmpresa = new QLineEdit(m_choices);
  EdEmpresa->setObjectName(QStringLiteral("EdEmpresa"));
  EdEmpresa->setMaximumWidth(90);
  BtnEmpresa = new QPushButton(QStringLiteral("..."), m_choices);
  BtnEmpresa->setObjectName(QStringLiteral("BtnEmpresa"));
  for (QPushButton *b : {BtnPasta, BtnEmpresa}) {
    b->setFixedWidth(32);
    b->setAutoDefault(false);
  }
  LblNome = new QLabel(m_choices);
  LblNome->setObjectName(QStringLiteral("LblNome"));
  QFont nameFont = LblNome->font();
  nameFont.setBold(true);
  LblNome->setFont(nameFont);
  ChLicitacao = new QCheckBox(QStringLiteral("Não Exportar Nº de Licitação nos Empenhos"), m_choices);
  ChLicitacao->setObjectName(QStringLiteral("ChLicitacao"));
  chAmbiente = new QCheckBox(QStringLiteral("Ambiente Teste"), m_choices);
  chAmbiente->setObjectName(QStringLiteral("chAmbiente"));
  CkZipar = new QCheckBox(QStringLiteral("Zipar Arquivos Gerados?"), m_choices);
  CkZipar->setObjectName(QStringLiteral("CkZipar"));
  CkZipar->setChecked(true);

  auto *entity = new QWidget(m_choices);
  auto *entityRow = new QHBoxLayout(entity);
  entityRow->setContentsMargins(0, 0, 0, 0);
  entityRow->addWidget(EdEmpresa);
  entityRow->addWidget(BtnEmpresa);
  entityRow->addWidget(LblNome, 1);

  auto *choices = new QGridLayout(m_choices);
  choices->setContentsMargins(0, 0, 0, 0);
  choices->addWidget(group(QStringLiteral("  Tipo de Geração  "), ComboTipo, m_choices), 0, 0);
  choices->addWidget(group(QStringLiteral("  Selecione a Referência  "), ComboMes, m_choices), 0, 1);
  choices->addWidget(group(QStringLiteral("  Relatórios da LRF  "), ComboLRF, m_choices), 0, 2);
  choices->addWidget(group(QStringLiteral("  Selecione o Cod. do TCE do Município  "), ComboMUN, m_choices),
                     1, 0);
  choices->addWidget(group(QStringLiteral("  Entidade Contábil  "), entity, m_choices), 1, 1, 1, 2);
  choices->addWidget(group(QStringLiteral("  Salvar Arquivos em  "), Edpasta, m_choices, BtnPasta), 2, 0, 1,
                     2);
  auto *options = new QVBoxLayout;
  options->addWidget(ChLicitacao);
  options->addWidget(chAmbiente);
  options->addWidget(CkZipar);
  choices->addLayout(options, 2, 2);
  choices->setColumnStretch(0, 3);
  choices->setColumnStretch(1, 2);
  choices->setColumnStretch(2, 2);

  LbAmbienteTeste = new QLabel(QStringLiteral("AMBIENTE TESTE"), tab);
  LbAmbienteTeste->setObjectName(QStringLiteral("LbAmbienteTeste"));
  LbAmbienteTeste->setStyleSheet(QStringLiteral("color: rgb(200,0,0); font-weight: bold; font-size: 14pt;"));
  LbAmbienteTeste->hide();

  LabArqATU = new QLabel(QStringLiteral("Arquivo Atual"), tab);
  LabArqATU->setObjectName(QStringLiteral("LabArqATU"));
  LabRegAtu = new QLabel(QStringLiteral("Registro Atual"), tab);
  LabRegAtu->setObjectName(QStringLiteral("LabRegAtu"));
  ProgTotal = new QProgressBar(tab);
  ProgTotal->setObjectName(QStringLiteral("ProgTotal"));
  ProgParcial = new QProgressBar(tab);
  ProgParcial->setObjectName(QStringLiteral("ProgParcial"));
  for (QProgressBar *bar : {ProgTotal, ProgParcial}) {
    bar->setRange(0, 1);
    bar->setValue(0);
  }
  LabContaErros = new QLabel(QStringLiteral("..."), tab);
  LabContaErros->setObjectName(QStringLiteral("LabContaErros"));
  LabContaErros->setStyleSheet(QStringLiteral("color: rgb(200,0,0); font-weight: bold;"));

  auto *legend = new QHBoxLayout;
  const std::pair<FileState, QString> states[] = {{FileState::Errors, QStringLiteral("Dados incorretos")},
                                                  {FileState::Success, QStringLiteral("Com Sucesso")},
                                                  {FileState::Warnings, QStringLiteral("Com Advertência")},
                                                  {FileState::Writing, QStringLiteral("Sendo Preenchido")},
                                                  {FileState::NoData, QStringLiteral("Nenhuma Informação")}};
  for (const auto &[state, text] : states) {
    auto *icon = new QLabel(tab);
    icon->setPixmap(StateImage(state));
    legend->addWidget(icon);
    legend->addWidget(new QLabel(text, tab));
    legend->addSpacing(14);
  }
  legend->addStretch();
  legend->addWidget(LbAmbienteTeste);

  LstArqs = new QTreeWidget(tab);
  LstArqs->setObjectName(QStringLiteral("LstArqs"));
  LstArqs->setRootIsDecorated(false);
  LstArqs->setHeaderLabels({QStringLiteral("Arquivo"), QStringLiteral("Tipo de Arquivo"),
                            QStringLiteral("Linhas"), QStringLiteral("Data"),
                            QStringLiteral("Tamanho       "),
                            QStringLiteral("Status                           "), QString()});
  const int widths[] = {150, 230, 70, 90, 100, 220, 40};
  for (int c = 0; c < 7; ++c)
    LstArqs->setColumnWidth(c, widths[c]);

  auto *progress = new QGridLayout;
  progress->addWidget(LabArqATU, 0, 0);
  progress->addWidget(ProgTotal, 1, 0);
  progress->addWidget(LabRegAtu, 2, 0);
  progress->addWidget(ProgParcial, 3, 0);
  progress->addWidget(LabContaErros, 4, 0);

  auto *layout = new QVBoxLayout(tab);
  layout->addWidget(title);
  layout->addWidget(m_choices);
  layout->addLayout(progress);
  layout->addLayout(legend);
  layout->addWidget(LstArqs, 1);

  connect(ComboTipo, &QComboBox::currentIndexChanged, this, &TFRM_GERA2016::typeChanged);
  connect(ComboLRF, &QComboBox::activated, this, &TFRM_GERA2016::lrfChosen);
  connect(chAmbiente, &QCheckBox::toggled, LbAmbienteTeste, &QLabel::setVisible);
  connect(BtnEmpresa, &QPushButton::clicked, this, [this] {
    // The press left the entity box: its lookup comes first, and when that
    // already opened the search the press only ends it.
    if (m_entityCheckPending && checkEntity())
      return;
    chooseEntity();
  });
  connect(BtnPasta, &QPushButton::clicked, this, &TFRM_GERA2016::chooseFolder);
  connect(ComboMUN->lineEdit(), &QLineEdit::editingFinished, this, &TFRM_GERA2016::municipalityTyped);

  for (QWidget *w :
       std::initializer_list<QWidget *>{ComboMes, ComboMes->lineEdit(), ComboMUN, ComboMUN->lineEdit(),
                                        ComboTipo, ComboLRF, Edpasta, EdEmpresa})
    w->installEventFilter(this);
  setTabOrder(ComboTipo, ComboMes);
  setTabOrder(ComboMes, ComboLRF);
  setTabOrder(ComboLRF, ComboMUN);
  setTabOrder(ComboMUN, EdEmpresa);
  setTabOrder(EdEmpresa, BtnEmpresa);
  setTabOrder(BtnEmpresa, Edpasta);
  setTabOrder(Edpasta, BtnPasta);
}

void TFRM_GERA2016::buildCatalogueTab(QWidget *tab) {
  auto *caption = new QLabel(QStringLiteral("Escolha os Arquivos a serem gerados. (Opcional)"), tab);
  QFont bold = caption->font();
  bold.setBold(true);
  caption->setFont(bold);
  auto *note = new QLabel(QStringLiteral("  Mesmo marcando todos os Arquivos o sistema só irá gerar os que "
                                         "forem referentes ao Tipo escolhido."),
                          tab);
  CheckBoxTXT = new QCheckBox(QStringLiteral("Marcar/Desmarcar Todos."), tab);
  CheckBoxTXT->setObjectName(QStringLiteral("CheckBoxTXT"));
  CheckBoxTXT->setChecked(true);
  CheckTXT = new QListWidget(tab);
  CheckTXT->setObjectName(QStringLiteral("CheckTXT"));
  auto *layout = new QVBoxLayout(tab);
  layout->addWidget(caption);
  layout->addWidget(note);
  layout->addWidget(CheckBoxTXT);
  layout->addWidget(CheckTXT, 1);
  connect(CheckBoxTXT, &QCheckBox::clicked, this, &TFRM_GERA2016::selectAllClicked);
}

QString TFRM_GERA2016::dataFolder() const {
  return m_context.dataFolder();
}

RunEnvironment TFRM_GERA2016::environment(const QString &folder) {
  RunEnvironment env{m_context.dm, m_context.clock, *this, folder, TestValuesOf(m_context.settings)};
  env.catalogue = m_catalogue;
  env.procurementCorrectionsCnpj = m_context.settings.procurementCorrectionsCnpj;
  if (!folder.isEmpty())
    env.tableDefinitionFolder = m_context.tableDefinitionFolder();
  return env;
}

void TFRM_GERA2016::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  if (m_initialised)
    return;
  m_initialised = true;
  // After the window is on screen, so that a message or the entity search
  // opened by the remembered choices appears over it.
  QTimer::singleShot(0, this, &TFRM_GERA2016::initialise);
}

void TFRM_GERA2016::initialise() {
  chAmbiente->setChecked(false);
  LbAmbienteTeste->hide();
  m_tabs->setTabVisible(m_tabs->indexOf(m_logTab), false);
  m_tabs->setTabVisible(m_tabs->indexOf(m_sqlTab), false);
  m_tabs->setCurrentIndex(0);

  m_context.dm.Delimitador = QStringLiteral(";");
  try {
    m_context.dm.loadCliente();
  } catch (const std::exception &e) {
    ShowException(e);
  }
  readRemembered();
  checkEntity();
  typeChanged();
  BtnConfirma->setEnabled(true);
  if (QFileInfo::exists(QDir(m_context.programFolder()).filePath(QStringLiteral("tepudadebug.crc"))))
    m_tabs->setTabVisible(m_tabs->indexOf(m_sqlTab), true);
}

void TFRM_GERA2016::readRemembered() {
  RememberedChoices r;
  try {
    r = RememberedChoices::load(dataFolder());
  } catch (const std::exception &e) {
    ShowException(e);
  }
  const int municipality = r.municipalityIndex(m_municipalities);
  ComboMUN->setCurrentIndex(municipality);
  if (municipality < 0)
    ComboMUN->setEditText(r.municipioCodigo);
  Edpasta->setText(r.caminho);
  EdEmpresa->setText(r.entidade);
  ComboMes->setCurrentIndex(r.mes >= 0 && r.mes < ComboMes->count() ? r.mes : -1);
  if (ComboMes->currentIndex() < 0)
    ComboMes->setEditText(QString());
  {
    const QSignalBlocker block(ComboTipo);
    ComboTipo->setCurrentIndex(r.tipoDoc >= 0 && r.tipoDoc < ComboTipo->count() ? r.tipoDoc : -1);
  }
  ComboLRF->setCurrentIndex(r.tipoLrf >= 0 && r.tipoLrf < ComboLRF->count() ? r.tipoLrf : -1);
  ChLicitacao->setChecked(r.chLicitacao);
}

void TFRM_GERA2016::rememberChoices(const RunChoices &) {
  RememberedChoices r;
  r.municipio = indexOfText(ComboMUN);
  r.municipioCodigo = MunicipalityCodeOf(ComboMUN->currentText().trimmed());
  r.caminho = Edpasta->text();
  r.entidade = EdEmpresa->text();
  r.mes = indexOfText(ComboMes);
  r.tipoDoc = ComboTipo->currentIndex();
  r.tipoLrf = ComboLRF->currentIndex();
  r.chLicitacao = ChLicitacao->isChecked();
  r.save(dataFolder());
}

RunChoices TFRM_GERA2016::currentChoices() const {
  RunChoices c;
  c.typeIndex = ComboTipo->currentIndex();
  c.monthEntry = ComboMes->currentText();
  c.municipalityEntry = ComboMUN->currentText().trimmed();
  c.outputFolder = Edpasta->text();
  c.entityText = EdEmpresa->text();
  c.lrfIndex = ComboLRF->currentIndex();
  c.noLicitacaoInEmpenho = ChLicitacao->isChecked();
  c.testEnvironment = chAmbiente->isChecked();
  c.zip = CkZipar->isChecked();
  QStringList ticked;
  for (int i = 0; i < CheckTXT->count(); ++i)
    if (CheckTXT->item(i)->checkState() == Qt::Checked)
      ticked.append(CheckTXT->item(i)->text());
  c.ticked = ticked;
  return c;
}

void TFRM_GERA2016::typeChanged() {
  if (const auto type = TypeByIndex(ComboTipo->currentIndex())) {
    const bool month = TypeInfo(*type).usesMonth;
    ComboMes->setEnabled(month);
    ComboLRF->setEnabled(!month);
  }
  loadCatalogue();
}

void TFRM_GERA2016::loadCatalogue() {
  CheckTXT->clear();
  if (const auto type = TypeByIndex(ComboTipo->currentIndex())) {
    for (const QString &entry : m_catalogue(*type).texts()) {
      auto *item = new QListWidgetItem(entry, CheckTXT);
      item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      item->setCheckState(Qt::Unchecked);
    }
  }
  selectAllClicked();
}

void TFRM_GERA2016::selectAllClicked() {
  const bool all = CheckBoxTXT->isChecked();
  for (int i = 0; i < CheckTXT->count(); ++i) {
    QListWidgetItem *item = CheckTXT->item(i);
    if (IsVetoed(item->text())) {
      item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
      item->setCheckState(Qt::Unchecked);
    } else {
      item->setCheckState(all ? Qt::Checked : Qt::Unchecked);
    }
  }
}

void TFRM_GERA2016::lrfChosen() {
  DataModule &dm = m_context.dm;
  dm.loadCliente();
  const qint64 inhabitants = dm.CdsCliente.eof() ? 0 : dm.CdsCliente.field(u"HABITANTES").asInteger();
  if (inhabitants <= 0) {
    ShowMessage(kAtencao, MessageIcon::Information, kHabitantes);
    dm.CdsCliente.clear();
  }
}

// Leaving the entity box: its name, organ and unit; an unknown entity opens
// the search. True when the search was opened.
bool TFRM_GERA2016::checkEntity() {
  m_entityCheckPending = false;
  if (m_checkingEntity || m_running)
    return false;
  bool searched = false;
  m_checkingEntity = true;
  OrganCode.clear();
  LblNome->clear();
  EdtOrgao.clear();
  EdtUnidade.clear();
  try {
    if (!EdEmpresa->text().trimmed().isEmpty()) {
      GenerationRun lookup(environment(QString()));
      if (const auto info = lookup.CheckEntity(EdEmpresa->text())) {
        LblNome->setText(info->name);
        OrganCode = info->organCode;
        EdtOrgao = info->organ;
        EdtUnidade = info->unit;
      } else {
        searched = true;
        chooseEntity();
      }
    }
  } catch (const std::exception &e) {
    ShowException(e);
  }
  m_checkingEntity = false;
  return searched;
}

void TFRM_GERA2016::chooseEntity() {
  if (const auto chosen = m_entityChooser()) {
    EdEmpresa->setText(chosen->first);
    LblNome->setText(chosen->second);
    if (EdEmpresa->isEnabled())
      EdEmpresa->setFocus();
  }
}

void TFRM_GERA2016::chooseFolder() {
  const QString folder = m_folderChooser(Edpasta->text());
  if (folder.isEmpty())
    return;
  QString text = QDir::toNativeSeparators(folder);
  if (!text.endsWith(QDir::separator()))
    text += QDir::separator();
  Edpasta->setText(text);
}

// A typed code picks its entry when the list has it.
void TFRM_GERA2016::municipalityTyped() {
  const QString text = ComboMUN->currentText().trimmed();
  const QString code = MunicipalityCodeOf(text);
  if (code.isEmpty() || text.size() != 4)
    return;
  for (int i = 0; i < ComboMUN->count(); ++i) {
    if (MunicipalityCodeOf(ComboMUN->itemText(i)) == code) {
      ComboMUN->setCurrentIndex(i);
      return;
    }
  }
}

bool TFRM_GERA2016::eventFilter(QObject *watched, QEvent *event) {
  if (event->type() == QEvent::KeyPress) {
    const auto *key = static_cast<QKeyEvent *>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (watched == EdEmpresa) {
      if (enter || key->key() == Qt::Key_Down) {
        focusNextChild();
        return true;
      }
      if (key->key() == Qt::Key_Up) {
        focusPreviousChild();
        return true;
      }
    } else if (enter) {
      if (watched == ComboMUN->lineEdit())
        municipalityTyped();
      focusNextChild();
      return true;
    }
  } else if (event->type() == QEvent::FocusOut && watched == EdEmpresa) {
    const auto reason = static_cast<QFocusEvent *>(event)->reason();
    // Queued, so that the search it may open is not shown from inside a
    // focus change; a button pressed meanwhile runs it first.
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && !m_running) {
      m_entityCheckPending = true;
      QTimer::singleShot(0, this, [this] {
        if (m_entityCheckPending)
          checkEntity();
      });
    }
  }
  return QWidget::eventFilter(watched, event);
}

void TFRM_GERA2016::setChoicesEnabled(bool enabled) {
  m_choices->setEnabled(enabled);
  CheckTXT->setEnabled(enabled);
  CheckBoxTXT->setEnabled(enabled);
}

void TFRM_GERA2016::focusControl(ChoiceControl control) {
  QWidget *target = nullptr;
  switch (control) {
  case ChoiceControl::Type:
    target = ComboTipo;
    break;
  case ChoiceControl::Month:
    target = ComboMes;
    break;
  case ChoiceControl::Municipality:
    target = ComboMUN;
    break;
  case ChoiceControl::Folder:
    target = Edpasta;
    break;
  case ChoiceControl::Entity:
    target = EdEmpresa;
    break;
  case ChoiceControl::Lrf:
    target = ComboLRF;
    break;
  }
  if (target && target->isEnabled())
    target->setFocus();
}

void TFRM_GERA2016::startRun() {
  if (m_running)
    return;
  // The press left the entity box: its lookup comes first, and when it had
  // to open the search the press only ends that.
  if (m_entityCheckPending && checkEntity())
    return;
  m_running = true;
  m_runStarted = false;
  m_cancel = false;
  BtnConfirma->setEnabled(false);
  setChoicesEnabled(false);

  RunOutcome outcome;
  try {
    GenerationRun run(environment(dataFolder()));
    outcome = run.execute(currentChoices());
  } catch (const std::exception &e) {
    // The run stops where the error arose: nothing is packed or reported,
    // and once files were started generation is enabled again only
    // through "Cancelar".
    if (m_runStarted) {
      BtnFechar->setText(kCancelar);
    } else {
      BtnConfirma->setEnabled(true);
    }
    setChoicesEnabled(true);
    ShowException(e);
    endRun();
    return;
  }

  if (outcome.invalid) {
    const ValidationFailure &f = *outcome.invalid;
    BtnConfirma->setEnabled(true);
    setChoicesEnabled(true);
    ShowMessage(kAtencao, f.icon, f.message);
    focusControl(f.control);
    if (f.openFolderDialog)
      chooseFolder();
    endRun();
    return;
  }

  m_lastOutcome = outcome;
  // The second column names the archive the file went into.
  const QString archive = QFileInfo(outcome.archivePath).completeBaseName();
  for (int i = 0; i < LstArqs->topLevelItemCount(); ++i)
    LstArqs->topLevelItem(i)->setText(1, archive);
  ShowMessage(outcome.finalTitle, outcome.finalIcon, outcome.finalMessage);
  m_tabs->setTabVisible(m_tabs->indexOf(m_logTab), true);
  if (outcome.errors > 0) {
    m_tabs->setCurrentWidget(m_logTab);
    m_logTab->showFirstEntry();
  }
  if (!outcome.zipFailure.isEmpty())
    ShowMessage(kAtencao, MessageIcon::Information, outcome.zipFailure);
  BtnConfirma->setEnabled(true);
  CkZipar->setEnabled(true);
  LabArqATU->clear();
  LabRegAtu->clear();
  BtnFechar->setText(kFechar);
  setChoicesEnabled(true);
  endRun();
}

// Last thing a run does: whoever waits for it (the main window) may destroy
// the window once control is back in the event loop.
void TFRM_GERA2016::endRun() {
  m_running = false;
  m_currentRow = nullptr;
  emit runFinished();
  if (m_closeAfterRun) {
    m_closeAfterRun = false;
    QTimer::singleShot(0, this, &TFRM_GERA2016::closeWindow);
  }
}

void TFRM_GERA2016::closeClicked() {
  if (BtnFechar->text() == kFechar) {
    closeWindow();
    return;
  }
  BtnFechar->setText(kFechar);
  m_cancel = true;
  // A run being cancelled still finishes its current file and packs; only
  // then may another run start.
  if (!m_running)
    BtnConfirma->setEnabled(true);
  LstArqs->clear();
  m_currentRow = nullptr;
  ShowMessage(kAtencao, MessageIcon::Information, QStringLiteral("Processo Cancelado!"));
}

void TFRM_GERA2016::closeWindow() {
  if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
    sub->close();
  else
    close();
}

void TFRM_GERA2016::closeEvent(QCloseEvent *event) {
  if (m_running) {
    // Destroying the window would pull the run from under itself: it closes
    // when the run has ended.
    m_closeAfterRun = true;
    event->ignore();
    return;
  }
  QWidget::closeEvent(event);
}

// --- What the run reports ---

void TFRM_GERA2016::runReset() {
  LabContaErros->setText(ValidationLog::ErrorCountText(0));
  m_tabs->setCurrentIndex(0);
  m_logTab->resetFileFilter();
}

void TFRM_GERA2016::labels(const QString &file, const QString &record) {
  LabArqATU->setText(file);
  LabRegAtu->setText(record);
}

void TFRM_GERA2016::totalProgress(int value, int maximum) {
  ProgTotal->setRange(0, qMax(maximum, 1));
  ProgTotal->setValue(qMin(value, qMax(maximum, 1)));
}

// The bar restarts with each file: the run counts records over the whole
// run, each generator sets the total of its own file.
void TFRM_GERA2016::partialProgress(int value, int maximum) {
  m_partialValue = value;
  const int max = qMax(maximum, 1);
  ProgParcial->setRange(0, max);
  ProgParcial->setValue(qBound(0, value - m_partialOffset, max));
}

void TFRM_GERA2016::fileListCleared() {
  m_runStarted = true;
  BtnFechar->setText(kCancelar);
  LstArqs->clear();
  m_currentRow = nullptr;
  m_partialOffset = 0;
  m_partialValue = 0;
  ProgTotal->setRange(0, 1);
  ProgTotal->setValue(0);
  ProgParcial->setRange(0, 1);
  ProgParcial->setValue(0);
  m_logTab->clearEntries();
}

void TFRM_GERA2016::fileStarted(const FileRow &row) {
  m_partialOffset = m_partialValue;
  ProgParcial->setRange(0, 1);
  ProgParcial->setValue(0);
  m_currentRow = new QTreeWidgetItem(LstArqs);
  m_currentRow->setText(0, row.name);
  m_currentRow->setIcon(0, StateIcon(FileState::Writing));
  m_currentRow->setText(1, row.archiveBaseName);
  LstArqs->scrollToItem(m_currentRow);
}

void TFRM_GERA2016::fileFinished(const FileRow &row) {
  // A cancel empties the list while the file was being written.
  if (!m_currentRow)
    return;
  m_currentRow->setText(2, QString::number(row.lines));
  m_currentRow->setText(3, FormatShortDate(row.date));
  m_currentRow->setText(4, row.size);
  m_currentRow->setText(5, row.status);
  m_currentRow->setIcon(0, StateIcon(row.state));
  QBrush background;
  if (row.status.endsWith(QStringLiteral("COM ERROS!")))
    background = QColor(255, 230, 230);
  else if (row.status.endsWith(QStringLiteral("COM ADVERTÊNCIA!")))
    background = palette().button();
  if (background.style() != Qt::NoBrush)
    for (int c = 0; c < LstArqs->columnCount(); ++c)
      m_currentRow->setBackground(c, background);
  m_currentRow = nullptr;
}

void TFRM_GERA2016::logEntry(const LogEntry &entry, const ValidationLog &log) {
  LabContaErros->setText(ValidationLog::ErrorCountText(log.totalErrors()));
  m_logTab->addEntry(entry, log.filesWithProblems());
}

void TFRM_GERA2016::sqlEcho(const QString &text) {
  if (text.isEmpty()) {
    MemoSQL->clear();
    return;
  }
  MemoSQL->moveCursor(QTextCursor::End);
  MemoSQL->insertPlainText(text + u'\n');
}

void TFRM_GERA2016::notice(const QString &title, MessageIcon icon, const QString &text) {
  ShowMessage(title, icon, text);
}

bool TFRM_GERA2016::confirm(const QString &text) {
  return AskYesNo(kAtencao, text);
}

void TFRM_GERA2016::archiveFolder(const QString &folder) {
  setWindowTitle(QDir::toNativeSeparators(folder));
}

void TFRM_GERA2016::processEvents() {
  QCoreApplication::processEvents();
}

} // namespace girn::gui
