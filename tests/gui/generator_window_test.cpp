/*
 * Drives GeneratorWindow over a fixture Installation. The tests cover how the type choice sets the
 * month and LRF boxes and the catalogue, the validation messages with their focus, and what a
 * finished run leaves in the file list, log tab and counters. They also compare its archives with
 * RunCommandLine's and check remembered choices, entity lookup and keyboard handling. The
 * remaining tests cover cancelling, responsiveness and errors during runs that execute in their
 * own thread. A run starts with a click on BtnConfirma and is awaited through runFinished.
 * Generators swapped in by setCatalogue run in that thread and reach the test only through RunGate
 * and atomic counters. MessageRecorder catches every message and question and flags any shown away
 * from the GUI thread.
 */
#include "GuiTestSupport.h"
#include "data/Errors.h"
#include "shell/CommandLine.h"
#include "engine/FileListModel.h"
#include "engine/GeneratorWindow.h"
#include "engine/LogTab.h"
#include "engine/RememberedChoices.h"
#include "files/Catalogue.h"

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>

#include <zip.h>

#include <atomic>

using namespace girn;
using namespace girn::gui;
using namespace girn::test;

namespace {

[[maybe_unused]] const auto *const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

// EXPECT_NE records the failure but still returns the null pointer to the caller.
template <typename T> T *Child(QWidget &window, const char *name) {
  T *w = window.findChild<T *>(QString::fromLatin1(name));
  EXPECT_NE(w, nullptr) << name;
  return w;
}

// The window over a fixture installation, shown and initialised.
class GeneratorWindowTest : public ::testing::Test {
protected:
  // A generator held at the gate must not keep a failed test's window from
  // being destroyed.
  ~GeneratorWindowTest() override { gate.release(); }

  // Each call builds a new window and destroys the previous one; the window reads the remembered
  // choices and the marker file when it is built. The entity chooser counts calls and returns
  // chosenEntity. The folder chooser counts calls and returns an empty path, as if the dialog were
  // cancelled.
  void open() {
    window = std::make_unique<GeneratorWindow>(inst.context());
    window->setEntityChooser([this]() -> std::optional<std::pair<QString, QString>> {
      ++searches;
      return chosenEntity;
    });
    window->setFolderChooser([this](const QString &) {
      ++folderDialogs;
      return QString();
    });
    window->show();
    ProcessEvents();
  }

  QComboBox *tipo() { return Child<QComboBox>(*window, "ComboTipo"); }
  QComboBox *mes() { return Child<QComboBox>(*window, "ComboMes"); }
  QComboBox *mun() { return Child<QComboBox>(*window, "ComboMUN"); }
  QComboBox *lrf() { return Child<QComboBox>(*window, "ComboLRF"); }
  QLineEdit *pasta() { return Child<QLineEdit>(*window, "Edpasta"); }
  QLineEdit *empresa() { return Child<QLineEdit>(*window, "EdEmpresa"); }
  QPushButton *confirma() { return Child<QPushButton>(*window, "BtnConfirma"); }
  QPushButton *fechar() { return Child<QPushButton>(*window, "BtnFechar"); }
  QListWidget *catalogue() { return Child<QListWidget>(*window, "CheckTXT"); }
  QTreeView *fileView() { return Child<QTreeView>(*window, "LstArqs"); }
  const FileListModel &files() { return window->fileList(); }
  QString fileText(int row, int column) { return files().index(row, column).data().toString(); }

  // Presses "Iniciar Geração" and waits for the run, in its own thread, to
  // end.
  void runAndWait() {
    // The spy exists before the click, so a runFinished emitted during the click itself is still
    // caught. wait runs the event loop for up to 60 seconds.
    QSignalSpy ended(window.get(), &GeneratorWindow::runFinished);
    confirma()->click();
    ASSERT_TRUE(ended.wait(60000)) << "the run did not end";
  }

  // The choices of a monthly remittance of entity 1.
  void chooseMonthly(const QString &entity = QStringLiteral("1")) {
    // Type index 2 writes under ACOMP_MENS with the AM prefix, and month index 2 is month 03: with
    // entity 1, municipality 3106 and the clock's 2016, this gives AM_03106_01_03_2016.
    tipo()->setCurrentIndex(2);
    mes()->setCurrentIndex(2);
    mun()->setEditText(QStringLiteral("3106"));
    pasta()->setText(inst.output.path() + u'/');
    empresa()->setText(entity);
  }

  // Leaves only the identification file ticked, for runs about the window
  // rather than the files.
  void tickOnlyIdentification() {
    // Starts at 1, so entry 0, the identification file IDE.CSV, stays ticked.
    for (int i = 1; i < catalogue()->count(); ++i)
      catalogue()->item(i)->setCheckState(Qt::Unchecked);
  }

  Installation inst;
  MessageRecorder recorder;
  RunGate gate;
  std::unique_ptr<GeneratorWindow> window;
  std::optional<std::pair<QString, QString>> chosenEntity;
  int searches = 0;
  int folderDialogs = 0;
};

} // namespace

// Type 0 is the only one that enables LRF in place of the month and lists 14 entries; every change
// of type ticks every entry again.
TEST_F(GeneratorWindowTest, TheTypeEnablesMonthOrLrfAndFillsTheCatalogue) {
  open();
  struct Case {
    int type;
    bool month;
    int entries;
  };
  // Every type whose run asks for a month has the month box enabled.
  const Case cases[] = {{0, false, 14}, {1, true, 4}, {2, true, 43}, {3, true, 3}, {4, true, 6}};
  for (const Case &c : cases) {
    tipo()->setCurrentIndex(c.type);
    EXPECT_EQ(mes()->isEnabled(), c.month) << c.type;
    EXPECT_EQ(lrf()->isEnabled(), !c.month) << c.type;
    ASSERT_EQ(catalogue()->count(), c.entries) << c.type;
    for (int i = 0; i < catalogue()->count(); ++i)
      EXPECT_EQ(catalogue()->item(i)->checkState(), Qt::Checked);
  }
  // Unticking "Marcar/Desmarcar Todos." unticks every entry, and a type
  // change ticks them again only with the box ticked.
  QCheckBox *all = Child<QCheckBox>(*window, "CheckBoxTXT");
  // The first click unticks everything; the second ticks the box again, and the entries follow.
  all->click();
  for (int i = 0; i < catalogue()->count(); ++i)
    EXPECT_EQ(catalogue()->item(i)->checkState(), Qt::Unchecked);
  all->click();
  EXPECT_EQ(catalogue()->item(3)->checkState(), Qt::Checked);
}

TEST_F(GeneratorWindowTest, InvalidChoicesShowTheirMessageAndFocusTheControl) {
  open();
  struct Case {
    std::function<void()> set;
    QString message;
    const char *control;
  };
  const QString missing = inst.output.path() + QStringLiteral("/nao-existe/");
  // Each case starts from valid choices set by chooseMonthly and breaks a single one, so the cases
  // do not depend on their order. Month index 12 is month 13.
  const Case cases[] = {
      {[&] { tipo()->setCurrentIndex(-1); }, QStringLiteral("Selecione pelo menos um Tipo de Geração."),
       "ComboTipo"},
      {[&] { mun()->setEditText(QString()); }, QStringLiteral("Escolha o Município!"), "ComboMUN"},
      {[&] { pasta()->clear(); }, QStringLiteral("Escolha o local onde será gravados os arquivos!"),
       "Edpasta"},
      {[&] { pasta()->setText(missing); }, QStringLiteral("Local onde o Arquivo será gerado Inexistente!"),
       "Edpasta"},
      {[&] { empresa()->clear(); }, QStringLiteral("Escolha uma Entidade Contábil!"), "EdEmpresa"},
      {[&] { mes()->setEditText(QString()); }, QStringLiteral("Escolha o Mês de Referência!"), "ComboMes"},
      {[&] { mes()->setEditText(QStringLiteral("14")); }, QStringLiteral("Escolha o Mes!"), "ComboMes"},
      {[&] { mes()->setCurrentIndex(12); },
       QStringLiteral("O mês 13 (encerramento) só pode ser gerado no Balancete Contábil!"), "ComboMes"},
  };
  // Without an active window, QApplication::focusWidget stays null and the focus checks below
  // would compare an empty name.
  QApplication::setActiveWindow(window.get());
  for (const Case &c : cases) {
    chooseMonthly();
    c.set();
    // Cleared after the choices are set, so only the run's own message is counted.
    recorder.messages.clear();
    // A run stopped by validation still emits runFinished, otherwise runAndWait would time out.
    runAndWait();
    ASSERT_EQ(recorder.messages.size(), 1) << c.message.toStdString();
    EXPECT_EQ(recorder.messages[0].text, c.message);
    EXPECT_EQ(recorder.messages[0].title, QStringLiteral("Atenção"));
    EXPECT_EQ(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(),
              QString::fromLatin1(c.control))
        << c.message.toStdString();
    EXPECT_TRUE(confirma()->isEnabled());
    // A run stopped by validation lists no files.
    EXPECT_EQ(files().rowCount(), 0);
  }
  // The missing folder also opened the folder dialog, with a warning icon.
  EXPECT_EQ(folderDialogs, 1);
  // Whatever failed, the choices were remembered first.
  EXPECT_TRUE(QFile::exists(inst.dataFolder() + QStringLiteral("TCEMGPARAM.ini")));
}

TEST_F(GeneratorWindowTest, ARunFillsTheFileListLogAndCounters) {
  open();
  chooseMonthly(QStringLiteral("3")); // the entity without a type: IDE logs an error
  tickOnlyIdentification();
  runAndWait();
  ASSERT_TRUE(window->lastOutcome().has_value());
  // An error found in the data produces one summary message titled "ERRO", sent from the GUI
  // thread.
  EXPECT_EQ(recorder.texts().value(0), QStringLiteral("Existem Arquivos Gerados com Erro!"));
  EXPECT_EQ(recorder.messages.value(0).title, QStringLiteral("ERRO"));
  EXPECT_FALSE(recorder.offGuiThread);
  ASSERT_GE(files().rowCount(), 1);
  EXPECT_EQ(fileText(0, 0), QStringLiteral("IDE.CSV"));
  // The archive name is built from municipality 3106 padded to 03106, entity 3 as 03, month 03 and
  // the year 2016.
  EXPECT_EQ(fileText(0, 1), QStringLiteral("AM_03106_03_03_2016"));
  EXPECT_EQ(fileText(0, 5), QStringLiteral("1 REGISTROS COM ERROS!"));
  EXPECT_EQ(files().index(0, 0).data(Qt::BackgroundRole).value<QBrush>().color(), QColor(255, 230, 230));
  EXPECT_EQ(Child<QLabel>(*window, "LabContaErros")->text(), QStringLiteral("1 Erro Encontrado."));
  // With errors the log tab is shown and active, on its first entry.
  auto *tabs = Child<QTabWidget>(*window, "PageControl");
  EXPECT_EQ(tabs->currentWidget(), window->logTab());
  EXPECT_EQ(window->logTab()->model().entries().size(), 1);
  EXPECT_EQ(window->logTab()->comboXML()->count(), 2);
  EXPECT_EQ(fechar()->text(), QStringLiteral("Fechar"));
  EXPECT_TRUE(confirma()->isEnabled());
  EXPECT_TRUE(QFile::exists(inst.dataFolder() + QStringLiteral("LOG_ERROS.XML")));
  // After packing, the CSV no longer sits in the folder and only the ZIP remains.
  EXPECT_FALSE(QFile::exists(inst.output.path() + QStringLiteral("/ACOMP_MENS/IDE.CSV")));
  EXPECT_TRUE(QFile::exists(inst.output.path() + QStringLiteral("/ACOMP_MENS/AM_03106_03_03_2016.ZIP")));
}

namespace {

// Reads every entry in full into a map keyed by the entry's name. When the archive cannot be
// opened, the map is empty, which the caller treats as a failure.
QMap<QString, QByteArray> ZipContents(const QString &path) {
  QMap<QString, QByteArray> contents;
  int error = 0;
  zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
  if (!archive)
    return contents;
  for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
    zip_stat_t st;
    zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &st);
    zip_file_t *f = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
    QByteArray bytes(static_cast<qsizetype>(st.size), '\0');
    zip_fread(f, bytes.data(), st.size);
    zip_fclose(f);
    contents.insert(QString::fromUtf8(st.name), bytes);
  }
  zip_close(archive);
  return contents;
}

} // namespace

// Each case runs the command line on a fresh folder, then runs the window with the same choices.
// It compares both archives entry by entry, names and bytes alike.
TEST_F(GeneratorWindowTest, TheWindowWritesTheSameArchivesAsTheCommandLine) {
  struct Case {
    int type;
    QString shortName;
    QString entity;
    QString archive;
  };
  const Case cases[] = {
      {2, QStringLiteral("AM"), QStringLiteral("1"), QStringLiteral("ACOMP_MENS/AM_03106_01_03_2016.ZIP")},
      {3, QStringLiteral("BALANCETE"), QStringLiteral("2"),
       QStringLiteral("BALANCETE/BALANCETE_03106_02_03_2016.ZIP")},
      {4, QStringLiteral("DCASP"), QStringLiteral("1"),
       QStringLiteral("DEMO_CONTABEIS/DCASP_ISOLADO_03106_01_2016.ZIP")},
      {0, QStringLiteral("IP"), QStringLiteral("1"), QStringLiteral("INSTR_PLAN/IP_03106_2016.ZIP")},
  };
  open();
  for (const Case &c : cases) {
    QTemporaryDir cliOutput;
    QString out, err;
    QTextStream o(&out), e(&err);
    // The command line gets the same program folder and clock, so dates and paths inside the files
    // match the window's.
    const int code = RunCommandLine(
        {QStringLiteral("--tipo"), c.shortName, QStringLiteral("--mes"), QStringLiteral("03"),
         QStringLiteral("--municipio"), QStringLiteral("3106"), QStringLiteral("--entidade"), c.entity,
         QStringLiteral("--pasta"), cliOutput.path(), QStringLiteral("--lrf"), QStringLiteral("1")},
        inst.program.path(), inst.clock, o, e);
    o.flush();
    e.flush();
    // Exit codes up to kExitDataErrors still mean the archive was written, even when the data held
    // errors.
    ASSERT_LE(code, kExitDataErrors) << err.toStdString();

    chooseMonthly(c.entity);
    tipo()->setCurrentIndex(c.type);
    // LRF index 0 is set as the counterpart of "--lrf 1" passed to the command line.
    lrf()->setCurrentIndex(0);
    runAndWait();
    ASSERT_TRUE(window->lastOutcome().has_value());
    const auto cli = ZipContents(cliOutput.path() + u'/' + c.archive);
    const auto gui = ZipContents(inst.output.path() + u'/' + c.archive);
    ASSERT_FALSE(cli.isEmpty()) << c.archive.toStdString();
    EXPECT_EQ(gui.keys(), cli.keys()) << c.archive.toStdString();
    EXPECT_EQ(gui, cli) << c.archive.toStdString();
  }
}

TEST_F(GeneratorWindowTest, ChoicesAreRememberedAndTheMunicipalityCodeWins) {
  inst.writeMunicipalities({QStringLiteral("1338 - ABADIA DOS DOURADOS"),
                            QStringLiteral("3106 - BELO HORIZONTE"),
                            QStringLiteral("3563 - WENCESLAU BRAZ")});
  open();
  chooseMonthly();
  // Index 1 of this list is 3106 - BELO HORIZONTE.
  mun()->setCurrentIndex(1);
  Child<QCheckBox>(*window, "ChLicitacao")->setChecked(true);
  runAndWait();

  // Choices are saved when a run is started, so both the position and the code of the municipality
  // can be read back.
  const RememberedChoices saved = RememberedChoices::load(inst.dataFolder());
  EXPECT_EQ(saved.municipio, 1);
  EXPECT_EQ(saved.municipioCodigo, QStringLiteral("3106"));
  EXPECT_EQ(saved.caminho, inst.output.path() + u'/');
  EXPECT_EQ(saved.entidade, QStringLiteral("1"));
  EXPECT_EQ(saved.mes, 2);
  EXPECT_EQ(saved.tipoDoc, 2);
  EXPECT_TRUE(saved.chLicitacao);

  // A new list with another order: the code, not the position, decides.
  inst.writeMunicipalities({QStringLiteral("1338 - ABADIA DOS DOURADOS"), QStringLiteral("1339 - ABAETÉ"),
                            QStringLiteral("3106 - BELO HORIZONTE")});
  open();
  // In the new list, 3106 sits at position 2, not the saved 1, yet its entry is selected.
  EXPECT_EQ(mun()->currentText(), QStringLiteral("3106 - BELO HORIZONTE"));
  EXPECT_EQ(mes()->currentText(), MonthEntries()[2]);
  EXPECT_EQ(tipo()->currentIndex(), 2);
  EXPECT_EQ(empresa()->text(), QStringLiteral("1"));
  EXPECT_EQ(Child<QLabel>(*window, "LblNome")->text(), QStringLiteral("PREFEITURA MUNICIPAL"));
  EXPECT_TRUE(Child<QCheckBox>(*window, "ChLicitacao")->isChecked());
  // The remembered entity 1 exists, so its name is filled without a search.
  EXPECT_EQ(searches, 0);

  // A code the list no longer has stays as a typed code.
  inst.writeMunicipalities({QStringLiteral("1338 - ABADIA DOS DOURADOS")});
  open();
  // Without a matching entry, the saved code becomes the combo's edit text.
  EXPECT_EQ(mun()->currentText(), QStringLiteral("3106"));

  // Only the position (an older file): the position is used.
  RememberedChoices old = RememberedChoices::load(inst.dataFolder());
  // With the code empty, only the position is left: index 0 of the current list.
  old.municipioCodigo.clear();
  old.municipio = 0;
  old.save(inst.dataFolder());
  open();
  EXPECT_EQ(mun()->currentText(), QStringLiteral("1338 - ABADIA DOS DOURADOS"));
}

TEST_F(GeneratorWindowTest, ATypedMunicipalityCodePicksItsEntry) {
  inst.writeMunicipalities(
      {QStringLiteral("1338 - ABADIA DOS DOURADOS"), QStringLiteral("3563 - WENCESLAU BRAZ")});
  open();
  mun()->setEditText(QStringLiteral("3563"));
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  // Enter in the combo's line edit looks the typed code up among the entries, selecting index 1,
  // 3563.
  QCoreApplication::sendEvent(mun()->lineEdit(), &enter);
  EXPECT_EQ(mun()->currentIndex(), 1);
  // A code without entry is kept as typed and is enough for a run.
  mun()->setEditText(QStringLiteral("9999"));
  // municipalityEntry carries the typed text when no entry matches.
  EXPECT_EQ(window->currentChoices().municipalityEntry, QStringLiteral("9999"));
}

TEST_F(GeneratorWindowTest, TheEntityBoxLooksTheCodeUpOrOpensTheSearch) {
  open();
  QApplication::setActiveWindow(window.get());
  empresa()->setFocus();
  struct Case {
    QString typed;
    QString name;
    int searches;
  };
  chosenEntity = std::make_pair(QStringLiteral("2"), QStringLiteral("CÂMARA MUNICIPAL"));
  // searches is cumulative: a known code opens no search, while each unknown text opens one, and
  // the chooser's answer, entity 2, replaces the text.
  const Case cases[] = {
      {QStringLiteral("1"), QStringLiteral("PREFEITURA MUNICIPAL"), 0},
      {QStringLiteral("99"), QStringLiteral("CÂMARA MUNICIPAL"), 1},
      // The code is bound as a parameter: text around it finds nothing.
      {QStringLiteral("1 or 1=1"), QStringLiteral("CÂMARA MUNICIPAL"), 2},
  };
  for (const Case &c : cases) {
    empresa()->setFocus();
    empresa()->setText(c.typed);
    // Enter moves on, which leaves the box.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(empresa(), &enter);
    ProcessEvents();
    EXPECT_EQ(Child<QLabel>(*window, "LblNome")->text(), c.name) << c.typed.toStdString();
    EXPECT_EQ(searches, c.searches) << c.typed.toStdString();
  }
  EXPECT_EQ(empresa()->text(), QStringLiteral("2"));
  // The "..." button opens the search too.
  Child<QPushButton>(*window, "BtnEmpresa")->click();
  // The button's search is the third, after the two from typed codes.
  EXPECT_EQ(searches, 3);
}

TEST_F(GeneratorWindowTest, EnterMovesTheFocusOn) {
  open();
  QApplication::setActiveWindow(window.get());
  tipo()->setFocus();
  ProcessEvents();
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QCoreApplication::sendEvent(tipo(), &enter);
  // Enter in the type box moves the focus to the month box, the next control.
  EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(mes()));
}

namespace {

// The generators below run in the run's thread: they touch no widget and
// talk to the test only through these.
RunGate *g_gate = nullptr;
// Incremented in the run's thread and read on the GUI thread, so they are atomic.
std::atomic<int> g_firstCalls = 0;
std::atomic<int> g_secondFiles = 0;
std::atomic<int> g_slowFiles = 0;

// Writes one line, then, when a gate is set, blocks until the test releases it, holding the run in
// the middle of its first file.
void FirstFile(GenerationRun &, OutputFile &file) {
  ++g_firstCalls;
  file.WriteLine(QStringLiteral("10;"));
  if (g_gate)
    g_gate->arriveAndWait();
}

// Counts the calls; a run cancelled during FirstFile must leave this at 0.
void SecondFile(GenerationRun &, OutputFile &file) {
  ++g_secondFiles;
  file.WriteNoDataRecord();
}

// The same two entries for every type; the run names their files IDE.CSV and PESSOA.CSV.
const RemittanceCatalogue &TwoFiles(RemittanceType) {
  static const RemittanceCatalogue kCatalogue{
      {{QStringLiteral("4.01 IDE - Identificação da Remessa"), FirstFile},
       {QStringLiteral("4.02 PESSOA – Pessoas Físicas e Jurídicas (Novo)"), SecondFile}}};
  return kCatalogue;
}

// A file that takes its time, in a catalogue of many: the run goes on until
// it is cancelled.
void SlowFile(GenerationRun &, OutputFile &file) {
  // Five 4 ms sleeps make each file take at least 20 ms, so the 999 files need about 20 seconds of
  // sleep alone, far longer than the test waits before cancelling.
  for (int i = 0; i < 5; ++i) {
    file.WriteLine(QStringLiteral("10;") + QString::number(i));
    QThread::msleep(4);
  }
  ++g_slowFiles;
}

const RemittanceCatalogue &SlowSteps(RemittanceType) {
  // Built once; each %1 becomes the same number padded to three digits, giving "9.001 LENTO001 -
  // Arquivo lento" onward.
  static const RemittanceCatalogue kCatalogue = [] {
    RemittanceCatalogue catalogue;
    for (int i = 1; i <= 999; ++i)
      catalogue.entries.append(
          {QStringLiteral("9.%1 LENTO%1 - Arquivo lento").arg(i, 3, 10, QLatin1Char('0')), SlowFile});
    return catalogue;
  }();
  return kCatalogue;
}

} // namespace

TEST_F(GeneratorWindowTest, CancelStopsTheRunAtTheNextFileAndNoSecondRunStarts) {
  open();
  window->setCatalogue(TwoFiles);
  g_firstCalls = 0;
  g_secondFiles = 0;
  g_gate = &gate;
  chooseMonthly();
  QSignalSpy ended(window.get(), &GeneratorWindow::runFinished);
  confirma()->click();
  // waitForArrival keeps the GUI thread processing events until FirstFile blocks, so the run is
  // known to be inside its first file.
  ASSERT_TRUE(gate.waitForArrival());

  // A second run cannot start while this one is running.
  EXPECT_FALSE(confirma()->isEnabled());
  // Both a click and a direct startRun are ignored while running; ended.count() equal to 1 below
  // proves that no second run began.
  confirma()->click();
  window->startRun();
  // "Cancelar" during the run.
  EXPECT_EQ(fechar()->text(), QStringLiteral("Cancelar"));
  // The click only asks the run to stop: it is still running, blocked at the gate, and stops
  // before the next file once released.
  fechar()->click();
  EXPECT_FALSE(confirma()->isEnabled());
  EXPECT_TRUE(window->isRunning());
  gate.release();
  ASSERT_TRUE(ended.wait(60000));
  // Cleared so that later tests using TwoFiles do not block at a gate that is gone.
  g_gate = nullptr;

  EXPECT_EQ(ended.count(), 1);
  EXPECT_EQ(g_firstCalls, 1);
  EXPECT_EQ(g_secondFiles, 0);
  EXPECT_TRUE(recorder.texts().contains(QStringLiteral("Processo Cancelado!")));
  // The run packs and reports what was written, with the warning that the
  // remittance is partial.
  EXPECT_EQ(recorder.texts().last(),
            QStringLiteral("Concluido com Sucesso, porem, existem Arquivos Gerados com Advertências!"));
  // Only the first file was written and packed.
  EXPECT_EQ(window->lastOutcome()->files.size(), 1);
  EXPECT_TRUE(confirma()->isEnabled());
  EXPECT_EQ(fechar()->text(), QStringLiteral("Fechar"));
}

TEST_F(GeneratorWindowTest, TheWindowStaysResponsiveAndCancellableDuringALongRun) {
  open();
  window->setCatalogue(SlowSteps);
  g_slowFiles = 0;
  chooseMonthly();
  QSignalSpy ended(window.get(), &GeneratorWindow::runFinished);
  confirma()->click();
  // The first three files finished prove the run is under way before its responsiveness is tested.
  ASSERT_TRUE(QTest::qWaitFor([] { return g_slowFiles >= 3; }, 20000));
  ASSERT_TRUE(window->isRunning());

  // The GUI thread is not inside the run: its timers fire, the list shows
  // the files as they are written and the labels follow the run.
  bool timerFired = false;
  // A zero-delay timer fires only when the GUI thread returns to its event loop, which it could
  // not do while executing the run.
  QTimer::singleShot(0, window.get(), [&] { timerFired = true; });
  EXPECT_TRUE(QTest::qWaitFor([&] { return timerFired; }, 2000));
  EXPECT_TRUE(QTest::qWaitFor([&] { return files().rowCount() >= 3; }, 2000));
  EXPECT_TRUE(
      Child<QLabel>(*window, "LabArqATU")->text().startsWith(QStringLiteral("Gerando o Arquivo \"LENTO")));
  EXPECT_TRUE(window->isRunning());
  EXPECT_FALSE(confirma()->isEnabled());
  // The run rewrites the saved log: it is not printed meanwhile.
  EXPECT_FALSE(window->logTab()->printButton()->isEnabled());

  // Cancelling stops the run between files. The two messages below follow: the cancel message,
  // then the report of the partial remittance, which still gets its archive.
  fechar()->click();
  ASSERT_TRUE(ended.wait(20000)) << "the run did not stop";
  EXPECT_FALSE(window->isRunning());
  EXPECT_EQ(recorder.texts(),
            (QStringList{
                QStringLiteral("Processo Cancelado!"),
                QStringLiteral("Concluido com Sucesso, porem, existem Arquivos Gerados com Advertências!")}));
  EXPECT_FALSE(recorder.offGuiThread);
  EXPECT_TRUE(window->lastOutcome()->archiveCreated);
  EXPECT_TRUE(confirma()->isEnabled());
  EXPECT_TRUE(window->logTab()->printButton()->isEnabled());
}

// A directory at the archive's path cannot be removed as a file. Whether the user answers yes or
// no, the packing fails and the CSV files stay in the folder; the question and every message must
// come from the GUI thread.
TEST_F(GeneratorWindowTest, TheArchiveQuestionIsAnsweredOnTheGuiThread) {
  open();
  chooseMonthly();
  // Something that cannot simply be deleted is in the archive's way.
  const QString archive = inst.output.path() + QStringLiteral("/ACOMP_MENS/AM_03106_01_03_2016.ZIP");
  ASSERT_TRUE(QDir().mkpath(archive));
  struct Case {
    bool answer;
  };
  for (const Case c : {Case{false}, Case{true}}) {
    recorder.questions.clear();
    recorder.messages.clear();
    recorder.answer = c.answer;
    runAndWait();
    // Exactly one question per run, naming the full archive path.
    EXPECT_EQ(recorder.questions,
              QStringList{QStringLiteral("Substituir Arquivo Existente: ") + archive + u'?'});
    EXPECT_FALSE(recorder.offGuiThread);
    // Either way there is no archive, and the files stay to be packed by
    // hand.
    EXPECT_EQ(recorder.texts().value(1),
              QStringLiteral("Não foi possível zipar os arquivos!!\rOs mesmos deverão "
                             "ser zipados manualmente"));
    EXPECT_TRUE(QFileInfo(archive).isDir());
    EXPECT_TRUE(QFile::exists(inst.output.path() + QStringLiteral("/ACOMP_MENS/IDE.CSV")));
    EXPECT_TRUE(confirma()->isEnabled());
  }
}

// Before any run, Escape anywhere in the window shows the cancel message and turns "Cancelar" into
// "Fechar"; a click on "Fechar" then hides the window.
TEST_F(GeneratorWindowTest, CancelAndEscapeBeforeAnyRun) {
  open();
  QApplication::setActiveWindow(window.get());
  EXPECT_EQ(fechar()->text(), QStringLiteral("Cancelar"));
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QCoreApplication::sendEvent(pasta(), &escape);
  EXPECT_EQ(recorder.texts(), QStringList{QStringLiteral("Processo Cancelado!")});
  EXPECT_EQ(fechar()->text(), QStringLiteral("Fechar"));
  fechar()->click();
  EXPECT_FALSE(window->isVisible());
}

TEST_F(GeneratorWindowTest, EscapeInAnOpenListClosesOnlyTheList) {
  open();
  QApplication::setActiveWindow(window.get());
  for (QComboBox *box : {mes(), tipo(), window->logTab()->comboFiltroErro()}) {
    // The error filter combo lives on the log tab, which must be current for its popup to show.
    if (box == window->logTab()->comboFiltroErro())
      Child<QTabWidget>(*window, "PageControl")->setCurrentWidget(window->logTab());
    box->showPopup();
    ASSERT_TRUE(QTest::qWaitFor([&] { return box->view()->isVisible(); }, 2000))
        << box->objectName().toStdString();
    // Escape goes to whichever widget has the focus while the popup is open, or to the popup view
    // when none has it.
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : box->view();
    QTest::keyClick(target, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !box->view()->isVisible(); }, 2000))
        << box->objectName().toStdString();
    // Closing a popup must not count as a window-level Escape, so no cancel message appears and
    // the button keeps "Cancelar".
    EXPECT_TRUE(recorder.messages.isEmpty()) << box->objectName().toStdString();
    EXPECT_EQ(fechar()->text(), QStringLiteral("Cancelar"));
    EXPECT_TRUE(window->isVisible());
  }
}

TEST_F(GeneratorWindowTest, TheFocusStartsOnTheTypeAndTheFolderDialogInTheChosenFolder) {
  open();
  EXPECT_EQ(window->focusWidget(), static_cast<QWidget *>(tipo()));

  QStringList startedIn;
  window->setFolderChooser([&](const QString &current) {
    startedIn.append(current);
    return QString();
  });
  // The chooser receives the start folder with native separators, so the expected value is
  // converted the same way.
  const QString output = QDir::toNativeSeparators(QFileInfo(inst.output.path()).absoluteFilePath());
  struct Case {
    QString typed;
    QString startsIn;
  };
  const Case cases[] = {
      {inst.output.path() + u'/', output},
      {inst.output.path(), output},
      // A folder that is gone: its nearest parent that exists.
      {inst.output.path() + QStringLiteral("/nao-existe/mais/"), output},
      {QString(), QString()},
  };
  for (const Case &c : cases) {
    pasta()->setText(c.typed);
    Child<QPushButton>(*window, "BtnPasta")->click();
    // value on an empty list returns an empty string, which the last case would also expect; the
    // final size check proves the dialog was opened for all four cases.
    EXPECT_EQ(startedIn.value(startedIn.size() - 1), c.startsIn) << c.typed.toStdString();
  }
  EXPECT_EQ(startedIn.size(), 4);
}

// Tabs 1 and 3 start hidden. The marker file is read when the window is built, so the second open
// shows tab 3, and a run then echoes its SQL, section by section, into MemoSQL.
TEST_F(GeneratorWindowTest, TheSqlTabAppearsWithTheMarkerFile) {
  open();
  auto *tabs = Child<QTabWidget>(*window, "PageControl");
  EXPECT_FALSE(tabs->isTabVisible(3));
  EXPECT_FALSE(tabs->isTabVisible(1));
  QFile marker(inst.program.filePath(QStringLiteral("tepudadebug.crc")));
  marker.open(QIODevice::WriteOnly);
  marker.close();
  open();
  tabs = Child<QTabWidget>(*window, "PageControl");
  EXPECT_TRUE(tabs->isTabVisible(3));
  chooseMonthly();
  runAndWait();
  EXPECT_TRUE(Child<QPlainTextEdit>(*window, "MemoSQL")
                  ->toPlainText()
                  .contains(QStringLiteral("-- ############ IDE")));
}

// Ticking chAmbiente shows the label and sets testEnvironment in the current choices.
TEST_F(GeneratorWindowTest, TheTestEnvironmentShowsItsLabel) {
  open();
  auto *label = Child<QLabel>(*window, "LbAmbienteTeste");
  EXPECT_TRUE(label->isHidden());
  Child<QCheckBox>(*window, "chAmbiente")->setChecked(true);
  EXPECT_FALSE(label->isHidden());
  EXPECT_TRUE(window->currentChoices().testEnvironment);
}

namespace {

// A database error raised inside the run; the handler's message names the unknown column.
void FailingFile(GenerationRun &, OutputFile &) {
  throw DatabaseError(QStringLiteral("Column unknown\nNAOEXISTE\nAt line 1, column 8"));
}

// Not an error of the program's own: an internal fault.
void FaultyFile(GenerationRun &, OutputFile &) {
  throw 42;
}

const RemittanceCatalogue &Failing(RemittanceType) {
  static const RemittanceCatalogue kCatalogue{
      {{QStringLiteral("4.01 IDE - Identificação da Remessa"), FailingFile}}};
  return kCatalogue;
}

const RemittanceCatalogue &Faulty(RemittanceType) {
  static const RemittanceCatalogue kCatalogue{
      {{QStringLiteral("4.01 IDE - Identificação da Remessa"), FaultyFile}}};
  return kCatalogue;
}

} // namespace

// After an error escapes the run, nothing is reported as an outcome and the run is over, yet
// BtnConfirma stays disabled and BtnFechar stays "Cancelar" until clicked. The final TwoFiles run,
// with g_gate null so nothing blocks, proves the window works again.
TEST_F(GeneratorWindowTest, AnErrorInTheRunReachesTheHandlerAndOnlyCancelEnablesGenerationAgain) {
  struct Case {
    CatalogueFn catalogue;
    QString shown; // part of the handler's message; empty when it shows none
  };
  const Case cases[] = {{Failing, QStringLiteral("NAOEXISTE")}, {Faulty, QString()}};
  open();
  for (const Case &c : cases) {
    window->setCatalogue(c.catalogue);
    chooseMonthly();
    recorder.messages.clear();
    runAndWait();
    if (c.shown.isEmpty()) {
      EXPECT_TRUE(recorder.messages.isEmpty()) << recorder.texts().join(u'|').toStdString();
    } else {
      ASSERT_EQ(recorder.messages.size(), 1);
      EXPECT_NE(recorder.messages[0].text.indexOf(c.shown), -1) << recorder.messages[0].text.toStdString();
    }
    EXPECT_FALSE(recorder.offGuiThread);
    // lastOutcome is empty for a run ended by an error.
    EXPECT_FALSE(window->lastOutcome().has_value());
    EXPECT_FALSE(confirma()->isEnabled());
    EXPECT_EQ(fechar()->text(), QStringLiteral("Cancelar"));
    EXPECT_FALSE(window->isRunning());
    fechar()->click();
    EXPECT_TRUE(confirma()->isEnabled());
    EXPECT_EQ(recorder.texts().last(), QStringLiteral("Processo Cancelado!"));
  }
  // The window is usable again: the next run goes through.
  window->setCatalogue(TwoFiles);
  recorder.messages.clear();
  runAndWait();
  EXPECT_EQ(recorder.texts(), QStringList{QStringLiteral("Arquivos Gerados com Sucesso!")});
  EXPECT_EQ(fileText(1, 0), QStringLiteral("PESSOA.CSV"));
}

TEST_F(GeneratorWindowTest, AnEntityTypedJustBeforeTheRunIsLookedUpFirst) {
  open();
  QApplication::setActiveWindow(window.get());
  chooseMonthly();
  // The user types another code and goes straight to "Iniciar Geração":
  // leaving the box looks the code up before the run starts.
  empresa()->setFocus();
  // The focus moves from the box to BtnConfirma: leaving the box looks code 2 up before the run
  // reads the choices.
  empresa()->setText(QStringLiteral("2"));
  confirma()->setFocus();
  runAndWait();
  ASSERT_TRUE(window->lastOutcome().has_value());
  EXPECT_EQ(Child<QLabel>(*window, "LblNome")->text(), QStringLiteral("CÂMARA MUNICIPAL"));
  EXPECT_EQ(searches, 0);

  // An unknown code opens the search instead, and the press that left the
  // box does not start a run.
  recorder.messages.clear();
  chosenEntity = std::make_pair(QStringLiteral("1"), QStringLiteral("PREFEITURA MUNICIPAL"));
  empresa()->setFocus();
  empresa()->setText(QStringLiteral("99"));
  confirma()->setFocus();
  // The unknown code opens the search when the focus leaves the box, and this click does not start
  // a run, so no message appears and the chooser's code 1 replaces the text.
  confirma()->click();
  ProcessEvents();
  EXPECT_EQ(searches, 1);
  EXPECT_TRUE(recorder.messages.isEmpty()) << recorder.texts().join(u'|').toStdString();
  EXPECT_EQ(empresa()->text(), QStringLiteral("1"));
  EXPECT_TRUE(confirma()->isEnabled());
}

// A first run leaves one error and log entries on screen. A second run with an entity that is not
// a whole number stops at the conversion before anything is reset, so the counter, the active tab
// and the chosen log entry stay as they were.
TEST_F(GeneratorWindowTest, AnEntityThatIsNotANumberStopsBeforeAnythingIsReset) {
  open();
  chooseMonthly(QStringLiteral("3")); // one error
  tickOnlyIdentification();
  runAndWait();
  auto *tabs = Child<QTabWidget>(*window, "PageControl");
  ASSERT_EQ(tabs->currentWidget(), window->logTab());
  ASSERT_EQ(window->logTab()->comboXML()->count(), 2);
  window->logTab()->comboXML()->setCurrentIndex(1);

  // The text is not a whole number: the conversion error, and the previous
  // run stays on screen as it was.
  recorder.messages.clear();
  empresa()->setText(QStringLiteral("3a"));
  runAndWait();
  ASSERT_EQ(recorder.messages.size(), 1);
  EXPECT_EQ(recorder.messages[0].text, QStringLiteral("Número inválido favor redigitá-lo!"));
  EXPECT_EQ(Child<QLabel>(*window, "LabContaErros")->text(), QStringLiteral("1 Erro Encontrado."));
  EXPECT_EQ(tabs->currentWidget(), window->logTab());
  EXPECT_EQ(window->logTab()->comboXML()->count(), 2);
  EXPECT_EQ(window->logTab()->comboXML()->currentIndex(), 1);
  EXPECT_TRUE(confirma()->isEnabled());
}

// The remembered entity 77 does not exist in the fixture, so opening the window calls the search,
// whose answer fills the box and the name.
TEST_F(GeneratorWindowTest, TheRememberedEntityThatNoLongerExistsOpensTheSearch) {
  RememberedChoices r;
  r.entidade = QStringLiteral("77");
  r.save(inst.dataFolder());
  chosenEntity = std::make_pair(QStringLiteral("2"), QStringLiteral("CÂMARA MUNICIPAL"));
  open();
  EXPECT_EQ(searches, 1);
  EXPECT_EQ(empresa()->text(), QStringLiteral("2"));
  EXPECT_EQ(Child<QLabel>(*window, "LblNome")->text(), QStringLiteral("CÂMARA MUNICIPAL"));
}

TEST_F(GeneratorWindowTest, CtrlASelectsTheWholeSqlEcho) {
  QFile marker(inst.program.filePath(QStringLiteral("tepudadebug.crc")));
  marker.open(QIODevice::WriteOnly);
  marker.close();
  open();
  chooseMonthly();
  runAndWait();
  auto *memo = Child<QPlainTextEdit>(*window, "MemoSQL");
  ASSERT_FALSE(memo->toPlainText().isEmpty());
  QKeyEvent ctrlA(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"));
  QCoreApplication::sendEvent(memo, &ctrlA);
  // The selection covers the whole echo: its length equals the length of the text.
  EXPECT_EQ(memo->textCursor().selectedText().size(), memo->toPlainText().size());
}

TEST_F(GeneratorWindowTest, TheLabelsAreClearedOnlyAfterTheReport) {
  open();
  chooseMonthly();
  tickOnlyIdentification();
  QStringList duringReport;
  // Runs inside the report message, while the labels still show the last file and record.
  recorder.onMessage = [&](const TranslatedMessage &) {
    duringReport = {Child<QLabel>(*window, "LabArqATU")->text(), Child<QLabel>(*window, "LabRegAtu")->text()};
  };
  runAndWait();
  ASSERT_EQ(recorder.texts(), QStringList{QStringLiteral("Arquivos Gerados com Sucesso!")});
  // The last file of the run is still named.
  EXPECT_TRUE(duringReport.value(0).startsWith(QStringLiteral("Gerando o Arquivo \"")))
      << duringReport.value(0).toStdString();
  // The file label ends with a space after the closing quote.
  EXPECT_TRUE(duringReport.value(0).endsWith(QStringLiteral(".CSV\" ")))
      << duringReport.value(0).toStdString();
  EXPECT_FALSE(duringReport.value(1).isEmpty());
  // Both labels are empty only after the report has been shown.
  EXPECT_TRUE(Child<QLabel>(*window, "LabArqATU")->text().isEmpty());
  EXPECT_TRUE(Child<QLabel>(*window, "LabRegAtu")->text().isEmpty());
}

TEST_F(GeneratorWindowTest, TheSearchButtonPressedRightAfterTypingOpensOneSearch) {
  open();
  QApplication::setActiveWindow(window.get());
  // The search is modal: events go on while it is shown.
  window->setEntityChooser([this]() -> std::optional<std::pair<QString, QString>> {
    ++searches;
    ProcessEvents();
    return std::make_pair(QStringLiteral("2"), QStringLiteral("CÂMARA MUNICIPAL"));
  });
  auto *button = Child<QPushButton>(*window, "BtnEmpresa");
  empresa()->setFocus();
  empresa()->setText(QStringLiteral("99"));
  button->setFocus();
  button->click();
  ProcessEvents();
  EXPECT_EQ(searches, 1);
  EXPECT_EQ(empresa()->text(), QStringLiteral("2"));
  EXPECT_EQ(Child<QLabel>(*window, "LblNome")->text(), QStringLiteral("CÂMARA MUNICIPAL"));
}
