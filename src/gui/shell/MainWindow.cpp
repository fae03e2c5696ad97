/*
 * Builds the main window: a painted banner with the exercise year and a Sair button, a left panel
 * of collapsible button groups, an MDI area, and a status bar with scrolling text, a clock and the
 * date, refreshed every second. A navigation click opens a child or modal window through the
 * factory registered under the button's caption, prints the saved log, or opens the portal in the
 * browser. openChild closes and removes the current child before adding a new one. While a
 * GeneratorWindow child is running, other windows are refused. Closing during a run cancels it and
 * ends the program once runFinished arrives. The connection and client data load once, after the
 * first show.
 */
#include "shell/MainWindow.h"

#include "engine/GeneratorWindow.h"
#include "engine/Helpers.h"
#include "engine/LogReport.h"
#include "shell/AppException.h"
#include "shell/Dialogs.h"

#include <QCloseEvent>
#include <QDesktopServices>
#include <QDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace girn::gui {

namespace {

// kGerador and kConfiguracoes are compared with each Button's group. A button whose group matches
// neither is never placed on the panel.
const QString kGerador = QStringLiteral("Gerador");
const QString kConfiguracoes = QStringLiteral("Configurações");
// Also the key under which the constructor registers the generator factory, so it must equal that
// button's caption exactly.
const QString kGeradorCsv = QStringLiteral("Gerador CSV");
const QString kCaption = QStringLiteral("GIRN 8.0 - MÓDULO GERADOR CSV ");
const QColor kNavy(22, 58, 110);
// \r is the line break of the message texts; ShowMessageBox turns it into \n.
const QString kRunInProgress =
    QStringLiteral("Há uma geração de arquivos em andamento.\rAguarde o seu término ou cancele-a antes de "
                   "abrir outra janela.");

// The picture across the top of the window.
class Banner : public QWidget {
public:
  using QWidget::QWidget;

protected:
  // The gradient runs left to right. The faint diagonals are spaced 18 px apart and start at x =
  // -height, so with a height of 64 the first line runs from (-64,64) to (0,0). Lines entering
  // from the left edge therefore cover the left corner as well.
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    QLinearGradient fill(0, 0, width(), 0);
    fill.setColorAt(0, kNavy);
    fill.setColorAt(1, QColor(70, 130, 190));
    p.fillRect(rect(), fill);
    p.setPen(QColor(255, 255, 255, 40));
    for (int x = -height(); x < width(); x += 18)
      p.drawLine(x, height(), x + height(), 0);
  }
};

// The maker's mark on the left panel.
QLabel *makerLogo(QWidget *parent) {
  // A 56 px square with a rounded navy square inset 2 px on each side, holding the first letter of
  // the maker's name in white.
  QPixmap logo(56, 56);
  logo.fill(Qt::transparent);
  QPainter p(&logo);
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(kNavy);
  p.setPen(Qt::NoPen);
  p.drawRoundedRect(QRectF(2, 2, 52, 52), 10, 10);
  QFont f;
  f.setPointSize(24);
  f.setBold(true);
  p.setFont(f);
  p.setPen(Qt::white);
  p.drawText(QRect(0, 0, 56, 56), Qt::AlignCenter, kMakerName.left(1));
  p.end();
  auto *label = new QLabel(parent);
  label->setPixmap(logo);
  label->setAlignment(Qt::AlignCenter);
  return label;
}

// The program's icon for its child windows; without one, none at all rather
// than the toolkit's own mark, which the child's title bar shows for a
// window without icon.
QIcon programIcon() {
  const QIcon icon = QGuiApplication::windowIcon();
  if (!icon.isNull())
    return icon;
  QPixmap blank(16, 16);
  blank.fill(Qt::transparent);
  return QIcon(blank);
}

} // namespace

MainWindow::MainWindow(const AppContext &context, QWidget *parent) : QMainWindow(parent), m_context(context) {
  setObjectName(QStringLiteral("FRM_PRINCIPAL"));
  setWindowTitle(kCaption);
  m_mdi = new QMdiArea(this);
  m_mdi->setObjectName(QStringLiteral("ClientArea"));
  m_mdi->setBackground(QColor(200, 210, 225));

  auto *central = new QWidget(this);
  auto *body = new QHBoxLayout;
  body->setContentsMargins(0, 0, 0, 0);
  body->setSpacing(0);
  body->addWidget(buildNavigation());
  body->addWidget(m_mdi, 1);
  auto *layout = new QVBoxLayout(central);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(buildBanner());
  layout->addLayout(body, 1);
  setCentralWidget(central);
  buildStatusBar();
  resize(1200, 800);

  // Only the generator's factory is registered here. Every other caption gets its factory through
  // setWindowFactory, and a Child or Modal button without one does nothing when clicked.
  m_factories.insert(kGeradorCsv, [](const AppContext &c) { return new GeneratorWindow(c); });
}

MainWindow::~MainWindow() = default;

QWidget *MainWindow::buildBanner() {
  auto *banner = new Banner(this);
  banner->setFixedHeight(64);
  QFont big = font();
  big.setPointSize(20);
  big.setBold(true);
  auto *title = new QLabel(QStringLiteral("GIRN  •  SICOM - TCE/MG"), banner);
  title->setFont(big);
  title->setStyleSheet(QStringLiteral("color: white;"));
  // Two overlapping labels: the year and its shadow.
  auto *years = new QWidget(banner);
  years->setFixedSize(150, 44);
  // The shadow is created first, so as the earlier sibling it is drawn underneath the year label.
  m_yearShadow = new QLabel(years);
  m_yearLabel = new QLabel(years);
  m_yearLabel->setObjectName(QStringLiteral("LabANO1"));
  m_yearShadow->setObjectName(QStringLiteral("LabANO2"));
  // Each 146x40 label still fits the 150x44 container at the shadow's offset of 3: 3+146=149 and
  // 3+40=43.
  for (QLabel *l : {m_yearLabel, m_yearShadow}) {
    l->setFont(big);
    l->setFixedSize(146, 40);
  }
  m_yearShadow->setStyleSheet(QStringLiteral("color: rgb(10,25,50);"));
  m_yearLabel->setStyleSheet(QStringLiteral("color: rgb(255,210,80);"));
  m_yearShadow->move(3, 3);
  m_yearLabel->move(1, 1);

  auto *sair = new QToolButton(banner);
  sair->setObjectName(QStringLiteral("BtnSair"));
  sair->setText(QStringLiteral("Sair"));
  sair->setAutoRaise(true);
  sair->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
  sair->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  // Its own hover and pressed colours: the style's light hover panel would
  // leave the white caption unreadable.
  sair->setStyleSheet(QStringLiteral(
      "QToolButton { color: white; font-weight: bold; padding: 6px 12px; border: 1px solid transparent; "
      "border-radius: 4px; background: transparent; }"
      "QToolButton:hover { background: rgb(10,25,50); border-color: rgb(255,210,80); }"
      "QToolButton:pressed { background: rgb(5,12,25); }"));
  auto *row = new QHBoxLayout(banner);
  row->setContentsMargins(20, 0, 12, 0);
  row->addWidget(title);
  row->addSpacing(12);
  row->addWidget(years);
  row->addStretch();
  row->addWidget(sair);
  connect(sair, &QToolButton::clicked, this, &MainWindow::sair);
  return banner;
}

QWidget *MainWindow::buildNavigation() {
  auto *panel = new QWidget(this);
  panel->setObjectName(QStringLiteral("PanelEsquerdo"));
  panel->setFixedWidth(210);
  panel->setAutoFillBackground(true);
  QPalette pal = panel->palette();
  pal.setColor(QPalette::Window, QColor(235, 239, 245));
  panel->setPalette(pal);
  auto *layout = new QVBoxLayout(panel);
  layout->addWidget(makerLogo(panel));
  auto *maker = new QLabel(kMakerName, panel);
  maker->setAlignment(Qt::AlignCenter);
  QFont bold = maker->font();
  bold.setBold(true);
  maker->setFont(bold);
  layout->addWidget(maker);
  auto *site = new QLabel(m_context.settings.downloadSite, panel);
  site->setAlignment(Qt::AlignCenter);
  layout->addWidget(site);
  layout->addSpacing(10);

  // The captions, leading spaces included, are the keys of m_buttons and of the factories. A
  // factory must use the same text, spaces and all. The order here is the order of the buttons
  // within each group.
  const QList<Button> buttons = {
      {kGerador, kGeradorCsv, Opens::Child},
      {kGerador, QStringLiteral("Log de Erros"), Opens::Log},
      {kGerador, QStringLiteral(" Portal SICOM"), Opens::Portal},
      {kConfiguracoes, QStringLiteral("Entidades"), Opens::Child},
      {kConfiguracoes, QStringLiteral("Extras Orçamentárias"), Opens::Modal},
      {kConfiguracoes, QStringLiteral("Responsáveis"), Opens::Modal},
      {kConfiguracoes, QStringLiteral("Fornecedores"), Opens::Child},
      {kConfiguracoes, QStringLiteral("Conta Bancária"), Opens::Child},
      {kConfiguracoes, QStringLiteral("   Licitação : Previsão Orç."), Opens::Child},
      {kConfiguracoes, QStringLiteral(" Itens da Licit."), Opens::Child},
      {kConfiguracoes, QStringLiteral(" Responsáveis da Licit."), Opens::Child},
  };
  // Each group is a checkable header whose toggled signal shows or hides the group's content and
  // flips the arrow.
  for (const QString &groupName : {kGerador, kConfiguracoes}) {
    auto *header = new QToolButton(panel);
    header->setText(groupName);
    header->setCheckable(true);
    header->setChecked(false);
    header->setArrowType(Qt::RightArrow);
    header->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    header->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    header->setStyleSheet(QStringLiteral("QToolButton { background: rgb(22,58,110); color: white; "
                                         "font-weight: bold; padding: 5px; border: none; }"));
    auto *content = new QWidget(panel);
    auto *items = new QVBoxLayout(content);
    items->setContentsMargins(6, 2, 2, 6);
    items->setSpacing(1);
    for (const Button &b : buttons) {
      if (b.group != groupName)
        continue;
      auto *button = new QToolButton(content);
      button->setText(b.caption);
      button->setAutoRaise(true);
      button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
      button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
      button->setIcon(style()->standardIcon(b.opens == Opens::Portal ? QStyle::SP_DriveNetIcon
                                            : b.opens == Opens::Log  ? QStyle::SP_FileDialogDetailedView
                                                                     : QStyle::SP_FileIcon));
      button->setStyleSheet(QStringLiteral("QToolButton { text-align: left; padding: 3px; }"));
      items->addWidget(button);
      m_buttons.insert(b.caption, button);
      // b is captured by value because buttons is a local list that is gone by the time a click
      // arrives.
      connect(button, &QToolButton::clicked, this, [this, b] { buttonClicked(b); });
    }
    // Groups start collapsed and open only when their header is checked.
    content->setVisible(false);
    connect(header, &QToolButton::toggled, content, [header, content](bool open) {
      content->setVisible(open);
      header->setArrowType(open ? Qt::DownArrow : Qt::RightArrow);
    });
    layout->addWidget(header);
    layout->addWidget(content);
    // Kept so firstShow can set every group back to collapsed.
    m_groupHeaders.append(header);
  }
  layout->addStretch();
  return panel;
}

void MainWindow::buildStatusBar() {
  // The trailing spaces separate the end of the text from its start while it scrolls.
  m_marquee = QStringLiteral("Tribunal de Contas do Estado de Minas Gerais          ");
  m_scroller = new QLabel(m_marquee, this);
  m_scroller->setMinimumWidth(320);
  m_yearPane = new QLabel(this);
  m_yearPane->setObjectName(QStringLiteral("Exerc"));
  m_clock = new QLabel(this);
  m_date = new QLabel(this);
  m_clientPane = new QLabel(this);
  m_clientPane->setObjectName(QStringLiteral("SCliente"));
  m_versionPane = new QLabel(this);
  m_versionPane->setObjectName(QStringLiteral("Vrs"));
  statusBar()->addWidget(m_scroller, 1);
  for (QLabel *pane : {m_yearPane, m_clock, m_date, m_clientPane, m_versionPane}) {
    pane->setContentsMargins(6, 0, 6, 0);
    statusBar()->addPermanentWidget(pane);
  }
  auto *timer = new QTimer(this);
  connect(timer, &QTimer::timeout, this, &MainWindow::tick);
  timer->start(1000);
  // Called once at once, so the clock and date panes are not empty for the first second.
  tick();
}

void MainWindow::tick() {
  const QDateTime now = m_context.clock.now();
  m_clock->setText(now.time().toString(QStringLiteral("H:mm:ss")));
  m_date->setText(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(now.date(), QLocale::LongFormat));
  // Rotates one character per tick: "ABC " becomes "BC A".
  m_marquee = m_marquee.mid(1) + m_marquee.left(1);
  m_scroller->setText(m_marquee);
}

void MainWindow::showEvent(QShowEvent *event) {
  QMainWindow::showEvent(event);
  // Show events come again after the window is hidden and shown, so the title suffix and the
  // first-show work happen only once.
  if (m_shown)
    return;
  m_shown = true;
  setWindowTitle(windowTitle() + QStringLiteral("  -  Versão: ") + GetVersionText());
  // Once the window is on screen, so a failure message appears over it.
  QTimer::singleShot(0, this, &MainWindow::firstShow);
}

void MainWindow::firstShow() {
  DataModule &dm = m_context.dm;
  bool connected = true;
  try {
    // Any std::exception here is treated as a failed connection. The user sees a fixed message,
    // and the client data is not loaded.
    dm.openConexao();
  } catch (const std::exception &) {
    connected = false;
    ShowMessage(QStringLiteral("Erro"), MessageIcon::Error,
                QStringLiteral("Não foi possível efetuar a conexão com a base de dados"));
  }
  QString client;
  if (connected) {
    try {
      dm.loadCliente();
      // With no client row, the year and the client name stay empty and the panes show blanks.
      if (!dm.CdsCliente.eof()) {
        m_exerciseYear = dm.CdsCliente.text(u"MEXER").trimmed();
        client = dm.CdsCliente.text(u"CLNT1").trimmed();
      }
    } catch (const std::exception &e) {
      ShowException(e);
    }
  }
  // A year text Y shows as "- Y ", and the shadow copies it so both labels stay identical.
  m_yearLabel->setText(QStringLiteral("- ") + m_exerciseYear + u' ');
  m_yearShadow->setText(m_yearLabel->text());
  m_yearPane->setText(m_exerciseYear);
  m_clientPane->setText(client);
  m_versionPane->setText(QStringLiteral("Vrs.") + GetVersionText());
  // Leaves every navigation group collapsed once loading is over.
  for (QToolButton *header : m_groupHeaders)
    header->setChecked(false);
}

void MainWindow::setWindowFactory(const QString &buttonCaption, WindowFactory factory) {
  m_factories.insert(buttonCaption, std::move(factory));
}

QToolButton *MainWindow::navigationButton(const QString &caption) const {
  // Returns nullptr for a caption that has no button.
  return m_buttons.value(caption);
}

QMdiSubWindow *MainWindow::childWindow() const {
  // openChild keeps a single child, so the first sub-window is the current one.
  const QList<QMdiSubWindow *> children = m_mdi->subWindowList();
  return children.isEmpty() ? nullptr : children.first();
}

QWidget *MainWindow::activeChild() const {
  QMdiSubWindow *sub = childWindow();
  return sub ? sub->widget() : nullptr;
}

GeneratorWindow *MainWindow::runningChild() const {
  // qobject_cast yields null both for a missing child and for a child that is not a generator.
  auto *generator = qobject_cast<GeneratorWindow *>(activeChild());
  return generator && generator->isRunning() ? generator : nullptr;
}

bool MainWindow::refuseWhileRunning() const {
  if (!runningChild())
    return false;
  ShowMessage(QStringLiteral("Atenção"), MessageIcon::Information, kRunInProgress);
  return true;
}

void MainWindow::buttonClicked(const Button &button) {
  // The portal opens in the browser, outside the program.
  if (button.opens != Opens::Portal && refuseWhileRunning())
    return;
  // The Child and Modal cases look the factory up by caption; an empty factory leaves the click
  // without effect.
  switch (button.opens) {
  case Opens::Child:
    if (const WindowFactory factory = m_factories.value(button.caption))
      openChild(factory);
    break;
  case Opens::Modal:
    if (const WindowFactory factory = m_factories.value(button.caption))
      openModal(factory);
    break;
  case Opens::Log:
    PrintSavedLog(m_context.dm, m_context.dataFolder(), m_context.clock, this);
    break;
  case Opens::Portal:
    // fromUserInput also accepts an address written without a scheme.
    if (!QDesktopServices::openUrl(QUrl::fromUserInput(m_context.settings.sicomPortal)))
      ShowMessage(QStringLiteral("Atenção"), MessageIcon::Information,
                  QStringLiteral("Não foi possível abrir o navegador.\rAcesse o Portal SICOM em: ") +
                      m_context.settings.sicomPortal);
    break;
  }
}

void MainWindow::openChild(const WindowFactory &factory) {
  if (refuseWhileRunning())
    return;
  // Repaints are held back while one child replaces another. Every return below turns them back
  // on.
  setUpdatesEnabled(false);
  if (QMdiSubWindow *old = childWindow()) {
    // A child that refuses to close (the user keeps its unsaved edits)
    // stays, and the new one is not opened.
    if (old->isVisible() && !old->close()) {
      setUpdatesEnabled(true);
      return;
    }
    // A hidden old child is removed without being asked to close.
    m_mdi->removeSubWindow(old);
    delete old;
  }
  QWidget *child = factory(m_context);
  if (auto *generator = qobject_cast<GeneratorWindow *>(child))
    connect(generator, &GeneratorWindow::runFinished, this, &MainWindow::closeAfterRun, Qt::QueuedConnection);
  QMdiSubWindow *sub = m_mdi->addSubWindow(child);
  // A child closed by the user deletes itself, so childWindow no longer finds it.
  sub->setAttribute(Qt::WA_DeleteOnClose);
  sub->setWindowIcon(programIcon());
  sub->showMaximized();
  setUpdatesEnabled(true);
}

void MainWindow::openModal(const WindowFactory &factory) {
  if (refuseWhileRunning())
    return;
  QWidget *window = factory(m_context);
  if (auto *dialog = qobject_cast<QDialog *>(window)) {
    // Keeping the Dialog flag makes it a dialog over the main window. It runs modally and is
    // deleted once exec returns.
    dialog->setParent(this, dialog->windowFlags() | Qt::Dialog);
    dialog->exec();
    delete dialog;
    return;
  }
  // Any other widget becomes an application-modal top-level window that deletes itself on close.
  // show returns at once.
  window->setParent(this, Qt::Window);
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->setWindowModality(Qt::ApplicationModal);
  window->show();
}

// The program was asked to end during a run: it ends now that the run has.
void MainWindow::closeAfterRun() {
  // Does nothing while a run is still going, or when no close was asked for during the run.
  if (runningChild() || !m_closeAfterRun)
    return;
  m_closeAfterRun = false;
  close();
}

void MainWindow::sair() {
  // With a visible child, Sair closes only that child. A further click then asks whether to end
  // the program.
  if (QMdiSubWindow *child = childWindow(); child && child->isVisible()) {
    // A running generator refuses and closes itself once its run has ended.
    if (child->close())
      delete child;
    return;
  }
  // The question preselects No, so Enter keeps the program open.
  if (AskYesNo(QStringLiteral("Atenção"), QStringLiteral("Deseja Finalizar o Módulo TCE/MG?")))
    close();
}

void MainWindow::closeEvent(QCloseEvent *event) {
  if (GeneratorWindow *generator = runningChild()) {
    // The run stops at its next file; the program ends after it.
    generator->requestCancel();
    m_closeAfterRun = true;
    // The program stays open until closeAfterRun, triggered by runFinished, closes it.
    event->ignore();
    return;
  }
  // A child that refuses to close, such as one keeping unsaved edits, keeps the program open.
  if (QMdiSubWindow *child = childWindow(); child && !child->close()) {
    event->ignore();
    return;
  }
  QMainWindow::closeEvent(event);
}

} // namespace girn::gui
