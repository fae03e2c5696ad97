/*
 * Tests for MainWindow, using Google Test and Qt: each test builds the window over a fresh
 * Installation, drives it by clicking its navigation buttons by caption, and checks the labels it
 * fills, the one child window it keeps at a time, its exit question and the messages the recorder
 * catches. `open()` must come after any change to the installation's settings, since the window
 * reads them when built. One test also blocks a generator run in its worker thread through a
 * RunGate and a global pointer, so it can check what the window refuses while the run is under
 * way. The rest cover the exit button's colours, the child's icon and the missing error log.
 */
#include "GuiTestSupport.h"
#include "engine/GeneratorWindow.h"
#include "engine/Helpers.h"
#include "shell/MainWindow.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGuiApplication>
#include <QHash>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>

using namespace girn;
using namespace girn::gui;
using namespace girn::test;

namespace {

// Registered during static initialisation, so Google Test sets up the ApplicationEnvironment
// before any test in this binary runs and owns it from then on.
[[maybe_unused]] const auto *const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

// Stands in for a register window that later work brings.
class RegisterWindow : public QWidget {};

class MainWindowTest : public ::testing::Test {
protected:
  // A generator held at the gate must not keep a failed test's window from
  // being destroyed.
  ~MainWindowTest() override { gate.release(); }

  void open() {
    // The window reads `inst.context()` here, so tests that alter the installation's settings do
    // so before calling `open()`.
    window = std::make_unique<MainWindow>(inst.context());
    // Tests that need a different "Entidades" child call setWindowFactory again after `open()`,
    // which replaces this one.
    window->setWindowFactory(QStringLiteral("Entidades"),
                             [](const AppContext &) { return new RegisterWindow; });
    window->show();
    // Lets work queued by showing the window run before the test looks at it.
    ProcessEvents();
  }
  void click(const char *caption) {
    QToolButton *b = window->navigationButton(QString::fromUtf8(caption));
    // A fatal assertion in a helper returns only from `click()`: the calling test goes on unless
    // it checks for failure itself.
    ASSERT_NE(b, nullptr) << caption;
    b->click();
    ProcessEvents();
  }

  Installation inst;
  MessageRecorder recorder;
  RunGate gate;
  // Members are destroyed in reverse order, after the destructor's body: the window goes first,
  // while the recorder and installation still exist.
  std::unique_ptr<MainWindow> window;
};

} // namespace

TEST_F(MainWindowTest, ShowingOpensTheConnectionAndFillsYearClientAndVersion) {
  open();
  EXPECT_TRUE(recorder.messages.isEmpty());
  // With the installation as built, the exercise year is 2016 and the client name is the one
  // below.
  EXPECT_EQ(window->exerciseYear(), QStringLiteral("2016"));
  EXPECT_EQ(window->windowTitle(),
            QStringLiteral("GIRN 8.0 - MÓDULO GERADOR CSV   -  Versão: ") + GetVersionText());
  EXPECT_EQ(window->findChild<QLabel *>(QStringLiteral("LabANO1"))->text(), QStringLiteral("- 2016 "));
  EXPECT_EQ(window->findChild<QLabel *>(QStringLiteral("LabANO2"))->text(), QStringLiteral("- 2016 "));
  EXPECT_EQ(window->findChild<QLabel *>(QStringLiteral("Exerc"))->text(), QStringLiteral("2016"));
  EXPECT_EQ(window->findChild<QLabel *>(QStringLiteral("SCliente"))->text(),
            QStringLiteral("MUNICIPIO DE EXEMPLO"));
  EXPECT_EQ(window->findChild<QLabel *>(QStringLiteral("Vrs"))->text(),
            QStringLiteral("Vrs.") + GetVersionText());
}

TEST_F(MainWindowTest, AnUnreachableDatabaseGivesOneMessageAndAnEmptyYear) {
  // Works on a copy of the settings and points the database at a folder that does not exist,
  // before `open()` tries to connect.
  db::ConnectionSettings nowhere = inst.dm.accountingSettings();
  nowhere.database = inst.base + QStringLiteral("NAOEXISTE/GIRN2016.FDB");
  inst.dm.setAccountingSettings(nowhere);
  open();
  EXPECT_EQ(recorder.texts(),
            QStringList{QStringLiteral("Não foi possível efetuar a conexão com a base de dados")});
  EXPECT_TRUE(window->exerciseYear().isEmpty());
  // With the year "2016" the label reads "- 2016 "; with no year the same frame is left around
  // nothing: "-  ".
  EXPECT_EQ(window->findChild<QLabel *>(QStringLiteral("LabANO1"))->text(), QStringLiteral("-  "));
}

TEST_F(MainWindowTest, OneChildWindowAtATime) {
  open();
  click("Gerador CSV");
  // A QPointer becomes null when its widget is destroyed, which is how the test later sees that
  // the generator closed.
  QPointer<QWidget> generator = window->activeChild();
  ASSERT_TRUE(qobject_cast<GeneratorWindow *>(generator.data()));
  EXPECT_TRUE(generator->parentWidget()->isMaximized());

  click("Entidades");
  EXPECT_TRUE(generator.isNull());
  EXPECT_TRUE(dynamic_cast<RegisterWindow *>(window->activeChild()));
  // Only one QMdiSubWindow remains among the window's descendants: the generator's frame went
  // away, it was not just hidden.
  EXPECT_EQ(window->findChildren<QMdiSubWindow *>().size(), 1);

  // Buttons whose windows do not exist yet open nothing and keep the child.
  click("Fornecedores");
  EXPECT_TRUE(dynamic_cast<RegisterWindow *>(window->activeChild()));
}

// A register window with unsaved edits the user keeps refuses to close:
// opening another window must not destroy it under the user.
TEST_F(MainWindowTest, AChildThatRefusesToCloseStays) {
  // Ignoring the close event is how this child refuses to close.
  struct KeepsItsEdits : QWidget {
    void closeEvent(QCloseEvent *event) override { event->ignore(); }
  };
  open();
  window->setWindowFactory(QStringLiteral("Entidades"), [](const AppContext &) { return new KeepsItsEdits; });
  click("Entidades");
  QPointer<QWidget> editing = window->activeChild();
  ASSERT_TRUE(dynamic_cast<KeepsItsEdits *>(editing.data()));
  click("Gerador CSV");
  EXPECT_FALSE(editing.isNull());
  EXPECT_EQ(window->activeChild(), editing.data());
  // The refusing child stays active and no frame was added for the generator.
  EXPECT_EQ(window->findChildren<QMdiSubWindow *>().size(), 1);
}

// "Portal SICOM" that cannot open a browser says so, with the address.
TEST_F(MainWindowTest, APortalThatCannotBeOpenedIsSaid) {
  inst.settings.sicomPortal.clear(); // no address a browser could open
  open();
  // The caption begins with a space; `navigationButton` is given it exactly as written.
  click(" Portal SICOM");
  ASSERT_EQ(recorder.messages.size(), 1);
  // Only the start is compared, since the rest of the text holds the address.
  EXPECT_TRUE(recorder.messages[0].text.startsWith(QStringLiteral("Não foi possível abrir o navegador.")));
}

TEST_F(MainWindowTest, SairClosesTheChildFirstThenAsks) {
  open();
  click("Gerador CSV");
  QPointer<QWidget> generator = window->activeChild();
  // With a child open, the first `sair()` closes only the child and asks nothing.
  window->sair();
  ProcessEvents();
  EXPECT_TRUE(generator.isNull());
  EXPECT_TRUE(recorder.questions.isEmpty());
  EXPECT_TRUE(window->isVisible());

  // With no child left, `sair()` asks; answering no keeps the window. Questions accumulate in the
  // recorder, so the third call's question is not checked.
  recorder.answer = false;
  window->sair();
  EXPECT_EQ(recorder.questions, QStringList{QStringLiteral("Deseja Finalizar o Módulo TCE/MG?")});
  EXPECT_TRUE(window->isVisible());
  recorder.answer = true;
  window->sair();
  EXPECT_FALSE(window->isVisible());
}

namespace {

// A plain global because OneFile goes into the catalogue as a function without captures; while it
// is null, OneFile does not wait.
RunGate *g_gate = nullptr;

// Held in the run's thread until the test lets it go.
void OneFile(GenerationRun &, OutputFile &file) {
  file.WriteLine(QStringLiteral("10;"));
  if (g_gate)
    g_gate->arriveAndWait();
}

// Ignores the remittance type and returns one catalogue, built once, holding a single step.
const RemittanceCatalogue &OneStep(RemittanceType) {
  static const RemittanceCatalogue kCatalogue{
      {{QStringLiteral("4.01 IDE - Identificação da Remessa"), OneFile}}};
  return kCatalogue;
}

} // namespace

TEST_F(MainWindowTest, NoOtherWindowOpensDuringARunAndTheGeneratorOutlivesIt) {
  // Counts calls to the "Responsáveis" factory; any call would mean a window opened during the
  // run.
  int modalsOpened = 0;
  open();
  window->setWindowFactory(QStringLiteral("Responsáveis"), [&](const AppContext &) {
    ++modalsOpened;
    return new RegisterWindow;
  });
  click("Gerador CSV");
  QPointer<GeneratorWindow> generator = qobject_cast<GeneratorWindow *>(window->activeChild());
  ASSERT_TRUE(generator);
  // Replaces the generator's steps with the single blocking step above.
  generator->setCatalogue(OneStep);
  generator->findChild<QComboBox *>(QStringLiteral("ComboTipo"))->setCurrentIndex(2);
  generator->findChild<QComboBox *>(QStringLiteral("ComboMes"))->setCurrentIndex(2);
  generator->findChild<QComboBox *>(QStringLiteral("ComboMUN"))->setEditText(QStringLiteral("3106"));
  // Output goes to the installation's output folder.
  generator->findChild<QLineEdit *>(QStringLiteral("Edpasta"))->setText(inst.output.path());
  generator->findChild<QLineEdit *>(QStringLiteral("EdEmpresa"))->setText(QStringLiteral("1"));

  // Set before confirming, so the run's thread finds the gate when it reaches OneFile.
  g_gate = &gate;
  // The spy is made before the click so it cannot miss the signal.
  QSignalSpy ended(generator.data(), &GeneratorWindow::runFinished);
  generator->findChild<QPushButton *>(QStringLiteral("BtnConfirma"))->click();
  // Once the run's thread has arrived at the gate, the run is known to be under way.
  ASSERT_TRUE(gate.waitForArrival());

  // Every window the navigation opens is refused while the run goes on.
  const QString refusal = QStringLiteral("Há uma geração de arquivos em andamento.\rAguarde o seu término ou "
                                         "cancele-a antes de abrir outra janela.");
  // The generator's own button is in the list: even it is refused while its run goes on.
  for (const char *caption : {"Entidades", "Responsáveis", "Gerador CSV", "Log de Erros"}) {
    recorder.messages.clear();
    click(caption);
    EXPECT_EQ(recorder.texts(), QStringList{refusal}) << caption;
    EXPECT_EQ(window->activeChild(), generator.data()) << caption;
  }
  EXPECT_EQ(modalsOpened, 0);
  // "Sair" does not pull the window from under its run either.
  window->sair();
  ProcessEvents();
  EXPECT_FALSE(generator.isNull());

  // Cleared so the first message after the release is the run's own.
  recorder.messages.clear();
  gate.release();
  // Waits up to 60 s for the run to finish once the gate is open.
  ASSERT_TRUE(ended.wait(60000));
  // Reset so no later run waits on this gate.
  g_gate = nullptr;
  EXPECT_EQ(recorder.texts().value(0), QStringLiteral("Arquivos Gerados com Sucesso!"));
  // Once the run has ended the window closes, as "Sair" asked, and nothing
  // else took its place.
  EXPECT_TRUE(QTest::qWaitFor([&] { return generator.isNull(); }, 5000));
  EXPECT_EQ(window->activeChild(), nullptr);
  EXPECT_EQ(modalsOpened, 0);
}

namespace {

// The colour most of an image's pixels have.
QRgb DominantColour(const QImage &image) {
  // Counts each pixel value. For a shot with 60 dark and 40 white pixels, dark wins.
  QHash<QRgb, int> counts;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      ++counts[image.pixel(x, y)];
  // An empty image returns 0. Because only a strictly greater count replaces the leader, a tie
  // goes to whichever colour the hash yields first.
  QRgb dominant = 0;
  int most = 0;
  for (auto it = counts.cbegin(); it != counts.cend(); ++it)
    if (it.value() > most) {
      most = it.value();
      dominant = it.key();
    }
  return dominant;
}

} // namespace

TEST_F(MainWindowTest, SairStaysReadableUnderTheMouse) {
  open();
  auto *sair = window->findChild<QToolButton *>(QStringLiteral("BtnSair"));
  ASSERT_NE(sair, nullptr);
  for (const bool hovered : {false, true}) {
    // Setting the attribute fakes the hover without moving the real mouse.
    sair->setAttribute(Qt::WA_UnderMouse, hovered);
    // The caption is white: what lies behind it must be dark.
    const QImage shot = window->grab(QRect(sair->mapTo(window.get(), QPoint(0, 0)), sair->size())).toImage();
    // Lightness runs from 0 to 255; the background must stay under 150 in both states.
    EXPECT_LT(QColor(DominantColour(shot)).lightness(), 150) << (hovered ? "hovered" : "at rest");
  }
}

TEST_F(MainWindowTest, TheChildWindowHasTheProgramsIconOrNone) {
  open();
  // The application icon is global, so it is saved here and restored at the end.
  const QIcon before = QGuiApplication::windowIcon();
  QPixmap red(16, 16);
  red.fill(Qt::red);
  struct Case {
    QIcon program;
    QRgb pixel; // the child's icon, in its middle
  };
  // With no program icon, the child's icon is transparent at its centre. With a red 16×16 one, the
  // pixel at (8, 8) is red.
  const Case cases[] = {{QIcon(), qRgba(0, 0, 0, 0)}, {QIcon(red), qRgb(255, 0, 0)}};
  for (const Case &c : cases) {
    QGuiApplication::setWindowIcon(c.program);
    click("Gerador CSV");
    QMdiSubWindow *sub = window->findChild<QMdiSubWindow *>();
    ASSERT_NE(sub, nullptr);
    // Without an icon of its own the title bar would show the toolkit's.
    ASSERT_FALSE(sub->windowIcon().isNull());
    const QImage icon = sub->windowIcon().pixmap(16, 16).toImage();
    EXPECT_EQ(icon.pixel(8, 8), c.pixel) << c.program.isNull();
  }
  QGuiApplication::setWindowIcon(before);
}

TEST_F(MainWindowTest, TheLogButtonReportsAMissingLog) {
  open();
  // Removing the log first makes the button find nothing.
  QFile::remove(inst.dataFolder() + QStringLiteral("LOG_ERROS.XML"));
  click("Log de Erros");
  EXPECT_EQ(recorder.texts(), QStringList{QStringLiteral("Arquivo de Log não Econtrado!")});
}
