/*
 * A window for generating files: it collects the run's choices (type, reference month,
 * municipality, accounting entity, output folder, options and the ticked catalogue entries), hands
 * them to a RunThread in a RunSetup, and shows what that thread reports. The run's signals arrive
 * through queued connections and update the labels, the progress bars, the FileListModel rows, the
 * log tab and the SQL echo on the GUI thread. Several flags tie the steps together: m_running
 * blocks a second start and delays closing, m_runStarted records that files were begun, and
 * m_entityCheckPending links the queued entity lookup to button presses. The order is showEvent,
 * then a queued initialise (done once), then startRun, then the thread's signals, then runEnded
 * (on finished), then showOutcome and endRun. The close button's caption decides whether pressing
 * it cancels or closes.
 */
#include "engine/GeneratorWindow.h"

#include "engine/Catalogue.h"
#include "engine/FileListModel.h"
#include "engine/LogReport.h"
#include "engine/LogTab.h"
#include "engine/RunRules.h"
#include "engine/RunSetup.h"
#include "engine/RunThread.h"
#include "engine/StateIcons.h"
#include "registers/EntitySearchDialog.h"
#include "shell/AppException.h"
#include "shell/Dialogs.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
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
#include <QTreeView>
#include <QVBoxLayout>

namespace girn::gui {

namespace {

// Each caption is also a state: closeClicked compares the button text with kFechar to decide
// between closing the window and cancelling.
const QString kCancelar = QStringLiteral("Cancelar");
const QString kFechar = QStringLiteral("Fechar");
const QString kAtencao = QStringLiteral("Atenção");

// Puts content at row 0, column 0, an optional extra widget to its right, and an optional widget
// below that spans both columns. Only column 0 stretches, so the extra widget (for example the
// "..." folder button) keeps its own width.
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

// Every box starts with no entry chosen (index -1). Editable boxes use NoInsert, so text typed
// into them never adds an entry to the list.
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

// The catalogue entries of a type, in display order.

// Where the folder dialog opens: the chosen folder, or its nearest parent
// that exists when it does not (the dialog would otherwise fall back to
// some other folder).
QString folderToStartIn(const QString &text) {
  // Empty text gives an empty string, so the dialog opens at its default folder. Example:
  // "C:\Dados\2016\Jan" where only C:\Dados exists climbs from Jan to 2016 to Dados and returns
  // the native absolute path of C:\Dados. The loop stops with an empty result when path() no
  // longer shortens the folder.
  const QString chosen = text.trimmed();
  if (chosen.isEmpty())
    return {};
  QString folder = QDir::cleanPath(QDir::fromNativeSeparators(chosen));
  while (!QFileInfo(folder).isDir()) {
    const QString parent = QFileInfo(folder).path();
    if (parent == folder)
      return {};
    folder = parent;
  }
  return QDir::toNativeSeparators(QFileInfo(folder).absoluteFilePath());
}

// Matches the edit text exactly and case-sensitively against the entries. Typed text that equals
// no entry gives -1, whatever entry the box last had selected.
int indexOfText(const QComboBox *box) {
  return box->findText(box->currentText(), Qt::MatchFixedString | Qt::MatchCaseSensitive);
}

} // namespace

// The municipality list is loaded before the tabs are built, because buildGenerationTab fills the
// municipality box from m_municipalities.
GeneratorWindow::GeneratorWindow(const AppContext &context, QWidget *parent)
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
  m_sqlEcho = new QPlainTextEdit(m_sqlTab);
  m_sqlEcho->setObjectName(QStringLiteral("MemoSQL"));
  m_sqlEcho->setReadOnly(true);
  m_sqlEcho->setLineWrapMode(QPlainTextEdit::NoWrap);
  // The Monospace style hint lets Qt choose another fixed-width font when Courier New is not
  // installed.
  QFont fixed(QStringLiteral("Courier New"));
  fixed.setStyleHint(QFont::Monospace);
  m_sqlEcho->setFont(fixed);
  (new QVBoxLayout(m_sqlTab))->addWidget(m_sqlEcho);
  m_tabs->addTab(m_generationTab, QStringLiteral("Geração de Arquivos"));
  m_tabs->addTab(m_logTab, QStringLiteral("Log de Erros"));
  m_tabs->addTab(m_catalogueTab, QStringLiteral("Escolha os Arquivos"));
  m_tabs->addTab(m_sqlTab, QStringLiteral("SQL do Arquivo"));

  m_startButton = new QPushButton(QStringLiteral("&Iniciar Geração"), this);
  m_startButton->setObjectName(QStringLiteral("BtnConfirma"));
  m_startButton->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
  m_closeButton = new QPushButton(kCancelar, this);
  m_closeButton->setObjectName(QStringLiteral("BtnFechar"));
  m_closeButton->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
  // Without auto-default, a focused button does not act as the default button. Return and Enter in
  // the fields are handled by eventFilter instead.
  for (QPushButton *b : {m_startButton, m_closeButton}) {
    b->setAutoDefault(false);
    b->setMinimumWidth(140);
  }
  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(m_startButton);
  buttons->addWidget(m_closeButton);

  auto *layout = new QVBoxLayout(this);
  layout->addWidget(m_tabs);
  layout->addLayout(buttons);

  // Esc clicks the close button, so it either cancels a run or closes the window, depending on the
  // button's caption. With WidgetWithChildrenShortcut it fires only while the focus is inside this
  // window.
  auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  escape->setContext(Qt::WidgetWithChildrenShortcut);
  connect(escape, &QShortcut::activated, m_closeButton, &QPushButton::click);
  // Esc in an open list closes the list only: its popup takes the key before
  // the shortcut sees it.
  for (QComboBox *box : findChildren<QComboBox *>()) {
    // Both the list view and its popup container are watched. eventFilter accepts the Esc
    // ShortcutOverride in any popup window, which keeps the window shortcut from firing and leaves
    // the key to the popup.
    box->view()->installEventFilter(this);
    if (QWidget *popup = box->view()->parentWidget())
      popup->installEventFilter(this);
  }
  connect(m_startButton, &QPushButton::clicked, this, &GeneratorWindow::startRun);
  connect(m_closeButton, &QPushButton::clicked, this, &GeneratorWindow::closeClicked);
  connect(m_logTab, &LogTab::printRequested, this,
          [this] { PrintSavedLog(m_context.dm, dataFolder(), m_context.clock, this); });

  // Yields the empresa and nome chosen in the search dialog. It yields nothing when the dialog is
  // cancelled or the chosen empresa is empty, and chooseEntity then leaves the entity box
  // unchanged.
  m_entityChooser = [this]() -> std::optional<std::pair<QString, QString>> {
    EntitySearchDialog search(m_context.dm, this);
    if (search.exec() != QDialog::Accepted || search.empresa().isEmpty())
      return std::nullopt;
    return std::make_pair(search.empresa(), search.nome());
  };
  // Returns an empty string when the dialog is cancelled; chooseFolder treats that as "no change".
  m_folderChooser = [this](const QString &current) {
    return QFileDialog::getExistingDirectory(this, QStringLiteral("Salvar Arquivos em"), current);
  };
}

GeneratorWindow::~GeneratorWindow() = default;

void GeneratorWindow::buildGenerationTab(QWidget *tab) {
  auto *title = new QLabel(QStringLiteral("Gerador de Arquivos SICOM - Versão Layout 5.3 - 2016 "), tab);
  QFont titleFont = title->font();
  titleFont.setPointSize(titleFont.pointSize() + 5);
  titleFont.setBold(true);
  title->setFont(titleFont);
  title->setStyleSheet(QStringLiteral("color: rgb(30,80,150);"));

  m_choices = new QWidget(tab);
  QStringList types;
  // Combo index i is the caption of RemittanceType value i, so the type box holds five entries in
  // enum order.
  for (int i = 0; i < 5; ++i)
    types.append(TypeInfo(static_cast<RemittanceType>(i)).caption);
  m_typeBox = combo(QStringLiteral("ComboTipo"), types, false, m_choices);
  // Month and municipality accept typed text; type and LRF can only be picked from their lists.
  m_monthBox = combo(QStringLiteral("ComboMes"), MonthEntries(), true, m_choices);
  m_municipalityBox = combo(QStringLiteral("ComboMUN"), m_municipalities, true, m_choices);
  m_municipalityBox->setMinimumContentsLength(30);
  m_lrfBox = combo(QStringLiteral("ComboLRF"),
                   {QStringLiteral("1 - SEMESTRAL"), QStringLiteral("2 - NÃO SEMESTRAL")}, false, m_choices);
  m_lrfBox->setToolTip(
      QStringLiteral("Obrigatório para municípios com população inferior a 50.000 habitantes\n\n"
                     "Obs.: Informação utilizada na geração de Instrumentos de Planejamento."));
  m_folderEdit = new QLineEdit(m_choices);
  m_folderEdit->setObjectName(QStringLiteral("Edpasta"));
  m_folderButton = new QPushButton(QStringLiteral("..."), m_choices);
  m_folderButton->setObjectName(QStringLiteral("BtnPasta"));
  m_entityEdit = new QLineEdit(m_choices);
  m_entityEdit->setObjectName(QStringLiteral("EdEmpresa"));
  m_entityEdit->setMaximumWidth(90);
  m_entityButton = new QPushButton(QStringLiteral("..."), m_choices);
  m_entityButton->setObjectName(QStringLiteral("BtnEmpresa"));
  for (QPushButton *b : {m_folderButton, m_entityButton}) {
    b->setFixedWidth(32);
    b->setAutoDefault(false);
  }
  m_entityName = new QLabel(m_choices);
  m_entityName->setObjectName(QStringLiteral("LblNome"));
  QFont nameFont = m_entityName->font();
  nameFont.setBold(true);
  m_entityName->setFont(nameFont);
  m_noLicitacao = new QCheckBox(QStringLiteral("Não Exportar Nº de Licitação nos Empenhos"), m_choices);
  m_noLicitacao->setObjectName(QStringLiteral("ChLicitacao"));
  m_testEnvironment = new QCheckBox(QStringLiteral("Ambiente Teste"), m_choices);
  m_testEnvironment->setObjectName(QStringLiteral("chAmbiente"));
  m_zip = new QCheckBox(QStringLiteral("Zipar Arquivos Gerados?"), m_choices);
  m_zip->setObjectName(QStringLiteral("CkZipar"));
  // Zipping is on by default.
  m_zip->setChecked(true);

  auto *entity = new QWidget(m_choices);
  auto *entityRow = new QHBoxLayout(entity);
  entityRow->setContentsMargins(0, 0, 0, 0);
  entityRow->addWidget(m_entityEdit);
  entityRow->addWidget(m_entityButton);
  entityRow->addWidget(m_entityName, 1);

  auto *choices = new QGridLayout(m_choices);
  choices->setContentsMargins(0, 0, 0, 0);
  choices->addWidget(group(QStringLiteral("  Tipo de Geração  "), m_typeBox, m_choices), 0, 0);
  choices->addWidget(group(QStringLiteral("  Selecione a Referência  "), m_monthBox, m_choices), 0, 1);
  choices->addWidget(group(QStringLiteral("  Relatórios da LRF  "), m_lrfBox, m_choices), 0, 2);
  choices->addWidget(
      group(QStringLiteral("  Selecione o Cod. do TCE do Município  "), m_municipalityBox, m_choices), 1, 0);
  choices->addWidget(group(QStringLiteral("  Entidade Contábil  "), entity, m_choices), 1, 1, 1, 2);
  choices->addWidget(group(QStringLiteral("  Salvar Arquivos em  "), m_folderEdit, m_choices, m_folderButton),
                     2, 0, 1, 2);
  auto *options = new QVBoxLayout;
  options->addWidget(m_noLicitacao);
  options->addWidget(m_testEnvironment);
  options->addWidget(m_zip);
  choices->addLayout(options, 2, 2);
  choices->setColumnStretch(0, 3);
  choices->setColumnStretch(1, 2);
  choices->setColumnStretch(2, 2);

  m_testEnvironmentLabel = new QLabel(QStringLiteral("AMBIENTE TESTE"), tab);
  m_testEnvironmentLabel->setObjectName(QStringLiteral("LbAmbienteTeste"));
  m_testEnvironmentLabel->setStyleSheet(
      QStringLiteral("color: rgb(200,0,0); font-weight: bold; font-size: 14pt;"));
  // Stays hidden until the "Ambiente Teste" box is ticked; the connection below ties its
  // visibility to that box.
  m_testEnvironmentLabel->hide();

  m_fileLabel = new QLabel(QStringLiteral("Arquivo Atual"), tab);
  m_fileLabel->setObjectName(QStringLiteral("LabArqATU"));
  m_recordLabel = new QLabel(QStringLiteral("Registro Atual"), tab);
  m_recordLabel->setObjectName(QStringLiteral("LabRegAtu"));
  m_totalBar = new QProgressBar(tab);
  m_totalBar->setObjectName(QStringLiteral("ProgTotal"));
  m_partialBar = new QProgressBar(tab);
  m_partialBar->setObjectName(QStringLiteral("ProgParcial"));
  for (QProgressBar *bar : {m_totalBar, m_partialBar}) {
    // A 0..1 range at value 0 shows an empty bar until the run reports its own totals.
    bar->setRange(0, 1);
    bar->setValue(0);
  }
  m_errorCount = new QLabel(QStringLiteral("..."), tab);
  m_errorCount->setObjectName(QStringLiteral("LabContaErros"));
  m_errorCount->setStyleSheet(QStringLiteral("color: rgb(200,0,0); font-weight: bold;"));

  auto *legend = new QHBoxLayout;
  // The legend shows each file state's image next to its caption, in this order, followed by the
  // test-environment label at the right.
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
  legend->addWidget(m_testEnvironmentLabel);

  m_files = new FileListModel(this);
  m_fileList = new QTreeView(tab);
  m_fileList->setObjectName(QStringLiteral("LstArqs"));
  m_fileList->setModel(m_files);
  m_fileList->setRootIsDecorated(false);
  m_fileList->setUniformRowHeights(true);
  // One width for each of the seven model columns, Arquivo through Extra; the loop count matches
  // FileListModel::ColumnCount.
  const int widths[] = {150, 230, 70, 90, 100, 220, 40};
  for (int c = 0; c < 7; ++c)
    m_fileList->setColumnWidth(c, widths[c]);

  auto *progress = new QGridLayout;
  progress->addWidget(m_fileLabel, 0, 0);
  progress->addWidget(m_totalBar, 1, 0);
  progress->addWidget(m_recordLabel, 2, 0);
  progress->addWidget(m_partialBar, 3, 0);
  progress->addWidget(m_errorCount, 4, 0);

  auto *layout = new QVBoxLayout(tab);
  layout->addWidget(title);
  layout->addWidget(m_choices);
  layout->addLayout(progress);
  layout->addLayout(legend);
  layout->addWidget(m_fileList, 1);

  // Every change of type index (including ones set by code) updates which of month and LRF is
  // enabled and reloads the catalogue. activated fires only on a user's pick, even a pick of the
  // same entry, so the inhabitants check runs only then.
  connect(m_typeBox, &QComboBox::currentIndexChanged, this, &GeneratorWindow::typeChanged);
  connect(m_lrfBox, &QComboBox::activated, this, &GeneratorWindow::lrfChosen);
  connect(m_testEnvironment, &QCheckBox::toggled, m_testEnvironmentLabel, &QLabel::setVisible);
  connect(m_entityButton, &QPushButton::clicked, this, [this] {
    // The press left the entity box: its lookup comes first, and when that
    // already opened the search the press only ends it.
    if (m_entityCheckPending && checkEntity())
      return;
    chooseEntity();
  });
  connect(m_folderButton, &QPushButton::clicked, this, &GeneratorWindow::chooseFolder);
  // Leaving the municipality edit resolves a typed code to its list entry.
  connect(m_municipalityBox->lineEdit(), &QLineEdit::editingFinished, this,
          &GeneratorWindow::municipalityTyped);

  // These widgets are watched so that Enter and the arrow keys move focus, and so that leaving the
  // entity box triggers its lookup (see eventFilter).
  for (QWidget *w : std::initializer_list<QWidget *>{m_monthBox, m_monthBox->lineEdit(), m_municipalityBox,
                                                     m_municipalityBox->lineEdit(), m_typeBox, m_lrfBox,
                                                     m_folderEdit, m_entityEdit})
    w->installEventFilter(this);
  setTabOrder(m_typeBox, m_monthBox);
  setTabOrder(m_monthBox, m_lrfBox);
  setTabOrder(m_lrfBox, m_municipalityBox);
  setTabOrder(m_municipalityBox, m_entityEdit);
  setTabOrder(m_entityEdit, m_entityButton);
  setTabOrder(m_entityButton, m_folderEdit);
  setTabOrder(m_folderEdit, m_folderButton);
}

void GeneratorWindow::buildCatalogueTab(QWidget *tab) {
  auto *caption = new QLabel(QStringLiteral("Escolha os Arquivos a serem gerados. (Opcional)"), tab);
  QFont bold = caption->font();
  bold.setBold(true);
  caption->setFont(bold);
  auto *note = new QLabel(QStringLiteral("  Mesmo marcando todos os Arquivos o sistema só irá gerar os que "
                                         "forem referentes ao Tipo escolhido."),
                          tab);
  m_selectAll = new QCheckBox(QStringLiteral("Marcar/Desmarcar Todos."), tab);
  m_selectAll->setObjectName(QStringLiteral("CheckBoxTXT"));
  // Ticked by default, so each catalogue load ticks every entry that is not vetoed.
  m_selectAll->setChecked(true);
  m_catalogue = new QListWidget(tab);
  m_catalogue->setObjectName(QStringLiteral("CheckTXT"));
  auto *layout = new QVBoxLayout(tab);
  layout->addWidget(caption);
  layout->addWidget(note);
  layout->addWidget(m_selectAll);
  layout->addWidget(m_catalogue, 1);
  connect(m_selectAll, &QCheckBox::clicked, this, &GeneratorWindow::selectAllClicked);
}

QString GeneratorWindow::dataFolder() const {
  return m_context.dataFolder();
}

void GeneratorWindow::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  // m_initialised makes initialise run only on the first show, even when the window is hidden and
  // shown again.
  if (m_initialised)
    return;
  m_initialised = true;
  // After the window is on screen, so that a message or the entity search
  // opened by the remembered choices appears over it.
  QTimer::singleShot(0, this, &GeneratorWindow::initialise);
}

void GeneratorWindow::initialise() {
  m_testEnvironment->setChecked(false);
  m_testEnvironmentLabel->hide();
  // The log and SQL tabs stay hidden until a run ends or the debug file is found below.
  m_tabs->setTabVisible(m_tabs->indexOf(m_logTab), false);
  m_tabs->setTabVisible(m_tabs->indexOf(m_sqlTab), false);
  m_tabs->setCurrentIndex(0);
  // The first choice, not the tab bar; an entity the search below gives
  // takes it to the entity box.
  m_typeBox->setFocus();

  // The delimiter is set before loadCliente, and startRun passes it to the run in RunSetup.
  m_context.dm.Delimitador = QStringLiteral(";");
  // A failed client load is only shown; initialisation goes on.
  try {
    m_context.dm.loadCliente();
  } catch (const std::exception &e) {
    ShowException(e);
  }
  // readRemembered must fill the entity box before checkEntity looks it up. It sets the type with
  // signals blocked, so typeChanged is called here explicitly, and the catalogue is loaded only
  // once.
  readRemembered();
  checkEntity();
  typeChanged();
  m_startButton->setEnabled(true);
  // The SQL tab is shown only when this file exists in the program folder.
  if (QFileInfo::exists(QDir(m_context.programFolder()).filePath(QStringLiteral("tepudadebug.crc"))))
    m_tabs->setTabVisible(m_tabs->indexOf(m_sqlTab), true);
}

void GeneratorWindow::readRemembered() {
  RememberedChoices r;
  try {
    // When loading fails, the default-constructed choices are used.
    r = RememberedChoices::load(dataFolder());
  } catch (const std::exception &e) {
    ShowException(e);
  }
  const int municipality = r.municipalityIndex(m_municipalities);
  // A remembered municipality that is no longer in the list is still shown, as its code in the
  // edit text.
  m_municipalityBox->setCurrentIndex(municipality);
  if (municipality < 0)
    m_municipalityBox->setEditText(r.municipioCodigo);
  m_folderEdit->setText(r.caminho);
  m_entityEdit->setText(r.entidade);
  // Out-of-range remembered indexes give -1 (no entry). Clearing the month text keeps a stale
  // typed month from showing.
  m_monthBox->setCurrentIndex(r.mes >= 0 && r.mes < m_monthBox->count() ? r.mes : -1);
  if (m_monthBox->currentIndex() < 0)
    m_monthBox->setEditText(QString());
  {
    const QSignalBlocker block(m_typeBox);
    m_typeBox->setCurrentIndex(r.tipoDoc >= 0 && r.tipoDoc < m_typeBox->count() ? r.tipoDoc : -1);
  }
  m_lrfBox->setCurrentIndex(r.tipoLrf >= 0 && r.tipoLrf < m_lrfBox->count() ? r.tipoLrf : -1);
  m_noLicitacao->setChecked(r.chLicitacao);
}

// Municipality and month are stored as exact-text indexes, so a typed value that is not in the
// list is remembered as -1. The municipality code comes from the trimmed text.
RememberedChoices GeneratorWindow::choicesToRemember() const {
  RememberedChoices r;
  r.municipio = indexOfText(m_municipalityBox);
  r.municipioCodigo = MunicipalityCodeOf(m_municipalityBox->currentText().trimmed());
  r.caminho = m_folderEdit->text();
  r.entidade = m_entityEdit->text();
  r.mes = indexOfText(m_monthBox);
  r.tipoDoc = m_typeBox->currentIndex();
  r.tipoLrf = m_lrfBox->currentIndex();
  r.chLicitacao = m_noLicitacao->isChecked();
  return r;
}

// Only the municipality text is trimmed. The ticked list holds the texts of checked catalogue
// entries in list order; vetoed entries are always unchecked, so they never appear.
RunChoices GeneratorWindow::currentChoices() const {
  RunChoices c;
  c.typeIndex = m_typeBox->currentIndex();
  c.monthEntry = m_monthBox->currentText();
  c.municipalityEntry = m_municipalityBox->currentText().trimmed();
  c.outputFolder = m_folderEdit->text();
  c.entityText = m_entityEdit->text();
  c.lrfIndex = m_lrfBox->currentIndex();
  c.noLicitacaoInEmpenho = m_noLicitacao->isChecked();
  c.testEnvironment = m_testEnvironment->isChecked();
  c.zip = m_zip->isChecked();
  QStringList ticked;
  for (int i = 0; i < m_catalogue->count(); ++i)
    if (m_catalogue->item(i)->checkState() == Qt::Checked)
      ticked.append(m_catalogue->item(i)->text());
  c.ticked = ticked;
  return c;
}

void GeneratorWindow::typeChanged() {
  // An index that names no type (-1) leaves the enabled states as they were but still clears the
  // catalogue. A type that uses a month enables the month box and disables LRF, and the reverse
  // for other types.
  if (const auto type = TypeByIndex(m_typeBox->currentIndex())) {
    const bool month = TypeInfo(*type).usesMonth;
    m_monthBox->setEnabled(month);
    m_lrfBox->setEnabled(!month);
  }
  loadCatalogue();
}

void GeneratorWindow::setCatalogue(CatalogueFn catalogue) {
  // Stores the function that gives each type's catalogue and reloads the list for the current
  // type.
  m_catalogueOf = std::move(catalogue);
  loadCatalogue();
}

void GeneratorWindow::loadCatalogue() {
  m_catalogue->clear();
  if (const auto type = TypeByIndex(m_typeBox->currentIndex())) {
    // Entries start unchecked; selectAllClicked then applies the "select all" state and vetoes.
    for (const QString &entry : m_catalogueOf(*type).texts()) {
      auto *item = new QListWidgetItem(entry, m_catalogue);
      item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      item->setCheckState(Qt::Unchecked);
    }
  }
  selectAllClicked();
}

void GeneratorWindow::selectAllClicked() {
  const bool all = m_selectAll->isChecked();
  for (int i = 0; i < m_catalogue->count(); ++i) {
    QListWidgetItem *item = m_catalogue->item(i);
    // A vetoed entry is disabled and unchecked whatever the "select all" state; every other entry
    // follows that box.
    if (IsVetoed(item->text())) {
      item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
      item->setCheckState(Qt::Unchecked);
    } else {
      item->setCheckState(all ? Qt::Checked : Qt::Unchecked);
    }
  }
}

void GeneratorWindow::lrfChosen() {
  DataModule &dm = m_context.dm;
  // When the municipality's inhabitants cause a problem, the message is shown and the client
  // dataset is cleared.
  if (const auto problem = InhabitantsProblem(MunicipalityInhabitants(dm))) {
    ShowMessage(kAtencao, problem->icon, problem->message);
    dm.CdsCliente.clear();
  }
}

// Leaving the entity box: its name, organ and unit; an unknown entity opens
// the search. True when the search was opened.
bool GeneratorWindow::checkEntity() {
  // Clearing the flag first stops a queued focus-out check from running it a second time.
  // m_checkingEntity blocks re-entry while the modal search is open, since focus changes during
  // that search would queue another check.
  m_entityCheckPending = false;
  if (m_checkingEntity || m_running)
    return false;
  bool searched = false;
  m_checkingEntity = true;
  m_entityName->clear();
  try {
    // An empty box only clears the name; it never opens the search.
    if (!m_entityEdit->text().trimmed().isEmpty()) {
      if (const auto entity = LookUpEntity(m_context.dm, m_entityEdit->text())) {
        m_entityName->setText(entity->name);
      } else {
        searched = true;
        chooseEntity();
      }
    }
  } catch (const std::exception &e) {
    ShowException(e);
  }
  // The guard is reset even when the lookup threw, because the exception is caught above.
  m_checkingEntity = false;
  return searched;
}

void GeneratorWindow::chooseEntity() {
  // Focus returns to the entity box only when that box is enabled, since focusing a disabled
  // widget is not allowed.
  if (const auto chosen = m_entityChooser()) {
    m_entityEdit->setText(chosen->first);
    m_entityName->setText(chosen->second);
    if (m_entityEdit->isEnabled())
      m_entityEdit->setFocus();
  }
}

void GeneratorWindow::chooseFolder() {
  const QString folder = m_folderChooser(folderToStartIn(m_folderEdit->text()));
  if (folder.isEmpty())
    return;
  QString text = QDir::toNativeSeparators(folder);
  // The chosen folder always ends with a separator. Example: "C:/Saida" becomes "C:\Saida\" on
  // Windows.
  if (!text.endsWith(QDir::separator()))
    text += QDir::separator();
  m_folderEdit->setText(text);
}

// A typed code picks its entry when the list has it.
void GeneratorWindow::municipalityTyped() {
  const QString text = m_municipalityBox->currentText().trimmed();
  const QString code = MunicipalityCodeOf(text);
  // Only a trimmed text of exactly four characters with a non-empty code is matched; the first
  // entry with the same code is chosen.
  if (code.isEmpty() || text.size() != 4)
    return;
  for (int i = 0; i < m_municipalityBox->count(); ++i) {
    if (MunicipalityCodeOf(m_municipalityBox->itemText(i)) == code) {
      m_municipalityBox->setCurrentIndex(i);
      return;
    }
  }
}

bool GeneratorWindow::eventFilter(QObject *watched, QEvent *event) {
  // Esc inside a popup (an open combo list) is accepted as a ShortcutOverride and consumed, so the
  // popup handles the key and the window's Esc shortcut stays silent.
  if (event->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape &&
      watched->isWidgetType() && static_cast<QWidget *>(watched)->window()->windowType() == Qt::Popup) {
    event->accept();
    return true;
  }
  if (event->type() == QEvent::KeyPress) {
    const auto *key = static_cast<QKeyEvent *>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // In the entity box, Enter and Down move to the next control and Up moves to the previous one.
    // In the other watched widgets only Enter moves on.
    if (watched == m_entityEdit) {
      if (enter || key->key() == Qt::Key_Down) {
        focusNextChild();
        return true;
      }
      if (key->key() == Qt::Key_Up) {
        focusPreviousChild();
        return true;
      }
    } else if (enter) {
      // The typed municipality code is resolved before focus leaves, because editingFinished may
      // come only after the focus moves.
      if (watched == m_municipalityBox->lineEdit())
        municipalityTyped();
      focusNextChild();
      return true;
    }
  } else if (event->type() == QEvent::FocusOut && watched == m_entityEdit) {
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

void GeneratorWindow::setChoicesEnabled(bool enabled) {
  // The start button and the close button are not touched here; callers set those themselves.
  m_choices->setEnabled(enabled);
  m_catalogue->setEnabled(enabled);
  m_selectAll->setEnabled(enabled);
  // A run rewrites the saved log: it is printed once the run has ended.
  m_logTab->printButton()->setEnabled(enabled);
}

void GeneratorWindow::focusControl(ChoiceControl control) {
  QWidget *target = nullptr;
  switch (control) {
  case ChoiceControl::Type:
    target = m_typeBox;
    break;
  case ChoiceControl::Month:
    target = m_monthBox;
    break;
  case ChoiceControl::Municipality:
    target = m_municipalityBox;
    break;
  case ChoiceControl::Folder:
    target = m_folderEdit;
    break;
  case ChoiceControl::Entity:
    target = m_entityEdit;
    break;
  case ChoiceControl::Lrf:
    target = m_lrfBox;
    break;
  }
  // A disabled target is not focused, for example the month box when the type does not use a
  // month.
  if (target && target->isEnabled())
    target->setFocus();
}

void GeneratorWindow::startRun() {
  // A second press while a run is active does nothing.
  if (m_running)
    return;
  // The press left the entity box: its lookup comes first, and when it had
  // to open the search the press only ends that.
  if (m_entityCheckPending && checkEntity())
    return;
  m_running = true;
  // Stays false until the run reports fileListCleared; runEnded uses it to decide what an error
  // re-enables.
  m_runStarted = false;
  m_startButton->setEnabled(false);
  setChoicesEnabled(false);

  RunSetup setup;
  setup.accounting = m_context.dm.accountingSettings();
  setup.reference = m_context.dm.referenceSettings();
  setup.delimiter = m_context.dm.Delimitador;
  setup.clock = &m_context.clock;
  setup.dataFolder = dataFolder();
  setup.tableDefinitionFolder = m_context.tableDefinitionFolder();
  setup.testValues = TestValuesOf(m_context.settings);
  setup.catalogue = m_catalogueOf;
  setup.procurementCorrectionsCnpj = m_context.settings.procurementCorrectionsCnpj;
  setup.supplierCnpj = m_context.settings.supplierCnpj;
  setup.choices = currentChoices();
  // The remembered choices travel with the setup, so the run itself stores the choices that were
  // used.
  setup.remembered = choicesToRemember();

  // The previous run's thread has ended: its last report came before this
  // press could.
  m_thread = std::make_unique<RunThread>(std::move(setup));
  RunThread *thread = m_thread.get();
  // The run asks its questions and shows its notices through these callbacks, which use the
  // application's message dialogs.
  thread->setQuestion([](const QString &text) { return AskYesNo(kAtencao, text); });
  thread->setNotice(
      [](const QString &title, MessageIcon icon, const QString &text) { ShowMessage(title, icon, text); });
  // Queued connections run every slot on the GUI thread, in the order the thread emitted the
  // signals.
  constexpr auto queued = Qt::QueuedConnection;
  connect(thread, &RunThread::runReset, this, &GeneratorWindow::runReset, queued);
  connect(thread, &RunThread::labelsChanged, this, &GeneratorWindow::showLabels, queued);
  connect(thread, &RunThread::totalProgressChanged, this, &GeneratorWindow::showTotalProgress, queued);
  connect(thread, &RunThread::partialProgressChanged, this, &GeneratorWindow::showPartialProgress, queued);
  connect(thread, &RunThread::fileListCleared, this, &GeneratorWindow::fileListCleared, queued);
  connect(
      thread, &RunThread::fileStarted, this,
      [this](const FileRow &row) {
        m_files->fileStarted(row);
        m_fileList->scrollToBottom();
      },
      queued);
  connect(thread, &RunThread::fileFinished, m_files, &FileListModel::fileFinished, queued);
  connect(thread, &RunThread::logEntryAdded, this, &GeneratorWindow::logEntryAdded, queued);
  connect(thread, &RunThread::sqlEchoed, this, &GeneratorWindow::sqlEchoed, queued);
  connect(
      thread, &RunThread::archiveFolderChosen, this,
      [this](const QString &folder) { setWindowTitle(QDir::toNativeSeparators(folder)); }, queued);
  connect(thread, &QThread::finished, this, &GeneratorWindow::runEnded, queued);
  thread->start();
}

void GeneratorWindow::requestCancel() {
  // Does nothing when no run has been started yet.
  if (m_thread)
    m_thread->requestCancel();
}

// Everything the run reported has been shown by now: finished() is its
// last signal.
void GeneratorWindow::runEnded() {
  // wait() makes sure the thread has fully stopped before its error or outcome is read.
  m_thread->wait();
  if (const std::exception_ptr error = m_thread->error()) {
    // The run stops where the error arose: nothing is packed or reported,
    // and once files were started generation is enabled again only
    // through "Cancelar".
    if (m_runStarted)
      m_closeButton->setText(kCancelar);
    else
      m_startButton->setEnabled(true);
    setChoicesEnabled(true);
    ShowException(error);
    endRun();
    return;
  }
  const RunOutcome &outcome = *m_thread->outcome();
  // When the choices failed validation, nothing was generated. The message points at the wrong
  // control, and when the failure requires it, the folder dialog opens as well.
  if (outcome.invalid) {
    const ValidationFailure &f = *outcome.invalid;
    m_startButton->setEnabled(true);
    setChoicesEnabled(true);
    ShowMessage(kAtencao, f.icon, f.message);
    focusControl(f.control);
    if (f.openFolderDialog)
      chooseFolder();
    endRun();
    return;
  }
  showOutcome(outcome);
  endRun();
}

void GeneratorWindow::showOutcome(const RunOutcome &outcome) {
  // Stored so that the last run's outcome stays available after the run's thread is replaced.
  m_lastOutcome = outcome;
  // The second column names the archive the file went into.
  m_files->setArchiveName(QFileInfo(outcome.archivePath).completeBaseName());
  ShowMessage(outcome.finalTitle, outcome.finalIcon, outcome.finalMessage);
  m_tabs->setTabVisible(m_tabs->indexOf(m_logTab), true);
  // With errors, the log tab comes to the front at its first entry; otherwise the generation tab
  // stays in view.
  if (outcome.errors > 0) {
    m_tabs->setCurrentWidget(m_logTab);
    m_logTab->showFirstEntry();
  }
  // A zip failure is reported after the final message, as a separate notice.
  if (!outcome.zipFailure.isEmpty())
    ShowMessage(kAtencao, MessageIcon::Information, outcome.zipFailure);
  m_startButton->setEnabled(true);
  m_zip->setEnabled(true);
  m_fileLabel->clear();
  m_recordLabel->clear();
  // With "Fechar", the next press of the button closes the window instead of cancelling.
  m_closeButton->setText(kFechar);
  setChoicesEnabled(true);
}

// Last thing a run does: whoever waits for it (the main window) may destroy
// the window once control is back in the event loop.
void GeneratorWindow::endRun() {
  // m_running is cleared before runFinished is emitted, so a listener can close the window without
  // closeEvent ignoring it.
  m_running = false;
  emit runFinished();
  // Set by closeEvent during the run; the close is queued so that it happens after this slot
  // returns.
  if (m_closeAfterRun) {
    m_closeAfterRun = false;
    QTimer::singleShot(0, this, &GeneratorWindow::closeWindow);
  }
}

void GeneratorWindow::closeClicked() {
  // "Fechar" closes; any other caption ("Cancelar") cancels.
  if (m_closeButton->text() == kFechar) {
    closeWindow();
    return;
  }
  // Changes the caption first, so a second press closes the window.
  m_closeButton->setText(kFechar);
  requestCancel();
  // A run being cancelled still finishes its current file and packs; only
  // then may another run start.
  if (!m_running)
    m_startButton->setEnabled(true);
  // Clearing the list makes any later fileFinished for the cancelled file do nothing.
  m_files->clear();
  ShowMessage(kAtencao, MessageIcon::Information, QStringLiteral("Processo Cancelado!"));
}

void GeneratorWindow::closeWindow() {
  // Inside an MDI area the subwindow frame is closed; otherwise the window closes itself.
  if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
    sub->close();
  else
    close();
}

void GeneratorWindow::closeEvent(QCloseEvent *event) {
  if (m_running) {
    // The window shows the run to its end: it closes when the run has
    // ended.
    m_closeAfterRun = true;
    // The close is ignored and remembered; endRun closes the window when the run ends.
    event->ignore();
    return;
  }
  QWidget::closeEvent(event);
}

// --- What the run reports ---

void GeneratorWindow::runReset() {
  // Called at the start of each run: the error count is reset to zero, the first tab is shown, and
  // the log's file filter is reset.
  m_errorCount->setText(ValidationLog::ErrorCountText(0));
  m_tabs->setCurrentIndex(0);
  m_logTab->resetFileFilter();
}

void GeneratorWindow::showLabels(const QString &file, const QString &record) {
  m_fileLabel->setText(file);
  m_recordLabel->setText(record);
}

void GeneratorWindow::showTotalProgress(int value, int maximum) {
  // A 0..0 range would turn the bar into a busy indicator, so the maximum is at least 1. Example:
  // value 7 with maximum 0 gives range 0..1 and value 1.
  m_totalBar->setRange(0, qMax(maximum, 1));
  m_totalBar->setValue(qMin(value, qMax(maximum, 1)));
}

// The bar restarts with each file; each generator sets the total of its own
// file.
void GeneratorWindow::showPartialProgress() {
  // The signal carries no values; the pair is read from the thread when the queued signal arrives.
  // Example: value -3 with maximum 0 gives range 0..1 and value 0.
  const auto [value, maximum] = m_thread->takePartialProgress();
  const int max = qMax(maximum, 1);
  m_partialBar->setRange(0, max);
  m_partialBar->setValue(qBound(0, value, max));
}

void GeneratorWindow::fileListCleared() {
  // From here on, an error leaves generation disabled until "Cancelar" is pressed (see runEnded).
  m_runStarted = true;
  m_closeButton->setText(kCancelar);
  m_files->clear();
  m_totalBar->setRange(0, 1);
  m_totalBar->setValue(0);
  m_logTab->clearEntries();
}

void GeneratorWindow::logEntryAdded(const LogEntry &entry, int totalErrors,
                                    const QStringList &filesWithProblems) {
  // The count shown is the total the run reports, not a count of the entries in the log tab.
  m_errorCount->setText(ValidationLog::ErrorCountText(totalErrors));
  m_logTab->addEntry(entry, filesWithProblems);
}

void GeneratorWindow::sqlEchoed(const QString &text) {
  // An empty text from the run clears the echo.
  if (text.isEmpty()) {
    m_sqlEcho->clear();
    return;
  }
  // Moving to the end first means the new text is appended even after the user has clicked or
  // selected inside the echo.
  m_sqlEcho->moveCursor(QTextCursor::End);
  m_sqlEcho->insertPlainText(text + u'\n');
}

} // namespace girn::gui
