// girn-repinta: how responsive the generator window stays during a run. It
// opens the window over an installation, fills in the choices, starts the
// run and, until the run ends, asks the window to repaint every 10 ms; the
// longest time between two paints is how long a user would have seen the
// window frozen. A benchmark figure for scripts/bench (run it with
// QT_QPA_PLATFORM=offscreen where there is no display).
#include "engine/Catalogue.h"
#include "engine/Clock.h"
#include "engine/GeneratorWindow.h"
#include "engine/RunSetup.h"
#include "shell/AppContext.h"
#include "shell/AppException.h"
#include "shell/Dialogs.h"
#include "shell/GuiApp.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QLineEdit>
#include <QTextStream>
#include <QTimer>

#include <cstdio>

using namespace girn;
using namespace girn::gui;

namespace {

// Parses flag and value pairs over defaults, builds the data module and generator window, and
// fills the window's controls found by object name. A zero-delay timer then starts the run and a
// PaintWatch together once the event loop is running. The window's runFinished signal, or a run
// refused at once, stops the watch and quits the loop. Afterwards it prints tab-separated figures
// and the collected messages. It exits with 2 for bad arguments, 3 for a settings problem, and 1
// for missing controls or a run without a valid outcome.
int usage() {
  QTextStream(stderr) << "uso: girn-repinta --ini GIRN.INI --pasta PASTA [--tipo AM] [--mes 03]\n"
                         "                  [--municipio 3106] [--entidade 1] [--lrf 2]\n"
                         "\n"
                         "Abre a janela do gerador, inicia a geração e mede o maior intervalo entre\n"
                         "duas pinturas da janela até o fim da geração (pedidas a cada 10 ms).\n";
  return 2;
}

// Times the window's paints and the ticks of the timer that asks for them.
class PaintWatch : public QObject {
public:
  // Each timer tick records the gap since the previous tick, so a long tick gap means the event
  // loop itself was blocked. update only schedules a paint, so a long paint gap can also come from
  // paints piling up.
  explicit PaintWatch(QWidget *window) : m_window(window) {
    m_window->installEventFilter(this);
    m_timer.setInterval(10);
    connect(&m_timer, &QTimer::timeout, this, [this] {
      note(m_lastTick, m_longestTick);
      m_window->update();
    });
  }

  void start() {
    m_clock.start();
    // Both marks restart at zero along with the clock, so the first gap of each kind counts from
    // start.
    m_lastPaint = m_lastTick = 0;
    m_measuring = true;
    m_timer.start();
  }
  void stop() {
    // Closing the paint gap here counts the stretch after the last paint, so a window that never
    // repaints reports the whole run as one gap.
    note(m_lastPaint, m_longestPaint);
    m_measuring = false;
    m_timer.stop();
  }

  qint64 longestPaintGapMs() const { return m_longestPaint; }
  qint64 longestTickGapMs() const { return m_longestTick; }
  int paints() const { return m_paints; }

protected:
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (m_measuring && watched == m_window && event->type() == QEvent::Paint) {
      ++m_paints;
      note(m_lastPaint, m_longestPaint);
    }
    // Returning false lets every paint reach the window; the filter only observes it.
    return false;
  }

private:
  // Keeps a running maximum of now minus the previous mark, then moves the mark: marks at 10 and
  // 45 ms after a mark at 0 give gaps of 10 and 35, so the longest is 35.
  void note(qint64 &last, qint64 &longest) {
    const qint64 now = m_clock.elapsed();
    longest = qMax(longest, now - last);
    last = now;
  }

  QWidget *m_window;
  QTimer m_timer;
  QElapsedTimer m_clock;
  bool m_measuring = false;
  qint64 m_lastPaint = 0;
  qint64 m_lastTick = 0;
  qint64 m_longestPaint = 0;
  qint64 m_longestTick = 0;
  int m_paints = 0;
};

} // namespace

int main(int argc, char **argv) {
  GirnApplication app(argc, argv);
  QHash<QString, QString> options = {{QStringLiteral("tipo"), QStringLiteral("AM")},
                                     {QStringLiteral("mes"), QStringLiteral("03")},
                                     {QStringLiteral("municipio"), QStringLiteral("3106")},
                                     {QStringLiteral("entidade"), QStringLiteral("1")},
                                     {QStringLiteral("lrf"), QStringLiteral("2")}};
  const QStringList args = QCoreApplication::arguments().mid(1);
  // Arguments are read in pairs; a name without "--" or a missing last value means usage. Later
  // pairs override the defaults, and unknown names are stored without complaint.
  for (qsizetype i = 0; i < args.size(); i += 2) {
    if (!args[i].startsWith(QStringLiteral("--")) || i + 1 >= args.size())
      return usage();
    options.insert(args[i].mid(2), args[i + 1]);
  }
  if (!options.contains(QStringLiteral("ini")) || !options.contains(QStringLiteral("pasta")))
    return usage();
  const auto type = TypeByShortName(options.value(QStringLiteral("tipo")));
  // An unknown tipo leaves no type, so it ends in usage before anything is built.
  if (!type)
    return usage();

  const SuiteConfig config(QCoreApplication::applicationDirPath(), options.value(QStringLiteral("ini")));
  if (const QString problem = config.iniProblem(); !problem.isEmpty()) {
    QTextStream(stderr) << problem << "\n";
    return 3;
  }
  const ProgramSettings settings = config.loadSettings();
  DataModule dm;
  const SystemClock clock;
  ConfigureDataModule(dm, config, settings);

  // The run's messages are printed, not shown: nobody is there to close them.
  QStringList messages;
  SetMessagePresenter([&messages](const TranslatedMessage &m) { messages.append(m.text); });
  // Questions get false without showing a dialog.
  SetQuestionPresenter([](const QString &, const QString &) { return false; });

  GeneratorWindow window(AppContext{dm, clock, config, settings});
  window.resize(900, 650);
  window.show();
  // Lets the window finish showing before its controls are looked up and filled.
  QCoreApplication::processEvents();

  auto *typeBox = window.findChild<QComboBox *>(QStringLiteral("ComboTipo"));
  auto *monthBox = window.findChild<QComboBox *>(QStringLiteral("ComboMes"));
  auto *municipalityBox = window.findChild<QComboBox *>(QStringLiteral("ComboMUN"));
  auto *lrfBox = window.findChild<QComboBox *>(QStringLiteral("ComboLRF"));
  auto *folderEdit = window.findChild<QLineEdit *>(QStringLiteral("Edpasta"));
  auto *entityEdit = window.findChild<QLineEdit *>(QStringLiteral("EdEmpresa"));
  if (!typeBox || !monthBox || !municipalityBox || !lrfBox || !folderEdit || !entityEdit) {
    QTextStream(stderr) << "girn-repinta: a janela do gerador não tem os controles esperados.\n";
    return 1;
  }
  // The type's enum value is used directly as the combo index, so the combo's items must follow
  // the enum's order.
  typeBox->setCurrentIndex(static_cast<int>(*type));
  // With several months starting with the option, the last one wins; with none, the current choice
  // stays.
  for (int i = 0; i < monthBox->count(); ++i)
    if (monthBox->itemText(i).startsWith(options.value(QStringLiteral("mes"))))
      monthBox->setCurrentIndex(i);
  // lrf counts from 1, so --lrf 2 selects index 1; text that is not a number gives 0, hence index
  // -1 and no selection.
  lrfBox->setCurrentIndex(options.value(QStringLiteral("lrf")).toInt() - 1);
  municipalityBox->setEditText(options.value(QStringLiteral("municipio")));
  folderEdit->setText(options.value(QStringLiteral("pasta")) + u'/');
  entityEdit->setText(options.value(QStringLiteral("entidade")));
  QCoreApplication::processEvents();

  // Nothing is measured until start, so paints caused by filling the controls are not counted.
  PaintWatch watch(&window);
  QElapsedTimer runTime;
  QObject::connect(&window, &GeneratorWindow::runFinished, &app, [&] {
    watch.stop();
    QCoreApplication::quit();
  });
  // A zero-delay timer makes the run begin inside app.exec, so quit calls made from the run's end
  // reach a running loop.
  QTimer::singleShot(0, &window, [&] {
    runTime.start();
    watch.start();
    window.startRun();
    // A run refused at validation never starts.
    if (!window.isRunning()) {
      watch.stop();
      QCoreApplication::quit();
    }
  });
  app.exec();

  QTextStream out(stdout);
  // The run time is printed in seconds with three decimals: 12345 ms prints 12.345.
  out << "tempo_s\t" << QString::number(double(runTime.elapsed()) / 1000.0, 'f', 3) << "\n"
      << "pinturas\t" << watch.paints() << "\n"
      << "maior_intervalo_ms\t" << watch.longestPaintGapMs() << "\n"
      << "maior_atraso_relogio_ms\t" << watch.longestTickGapMs() << "\n";
  for (const QString &m : messages)
    out << "mensagem\t" << QString(m).replace(u'\n', u' ').replace(u'\r', u' ') << "\n";
  // Exit code 0 comes only when the window recorded an outcome not marked invalid.
  const bool ran = window.lastOutcome().has_value() && !window.lastOutcome()->invalid;
  return ran ? 0 : 1;
}
