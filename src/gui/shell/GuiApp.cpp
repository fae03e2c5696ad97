#include "shell/GuiApp.h"

#include "engine/Clock.h"
#include "engine/RunSetup.h"
#include "registers/RegisterWindows.h"
#include "shell/AppContext.h"
#include "shell/AppException.h"
#include "shell/MainWindow.h"

#include <QLibraryInfo>
#include <QStringList>
#include <QTranslator>

namespace girn::gui {

namespace {

// "--ini FILE" (or "--ini=FILE") names the installation INI to use.
QString IniOverride(const QStringList &args) {
  for (qsizetype i = 1; i < args.size(); ++i) {
    if (args[i] == u"--ini" && i + 1 < args.size())
      return args[i + 1];
    if (args[i].startsWith(QStringLiteral("--ini=")))
      return args[i].mid(6);
  }
  return {};
}

} // namespace

int RunGui(int argc, char **argv) {
  GirnApplication app(argc, argv);
  // In place before the first INI lookup; the settings file names the
  // download site once it has been read.
  InstallExceptionHandler({});
  // The standard buttons and dialogs in Portuguese, where Qt's translations
  // are installed.
  QTranslator qtTexts;
  if (qtTexts.load(QStringLiteral("qtbase_pt_BR"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QCoreApplication::installTranslator(&qtTexts);

  const SuiteConfig config(QCoreApplication::applicationDirPath(),
                           IniOverride(QCoreApplication::arguments()));
  ProgramSettings settings;
  try {
    settings = config.loadSettings();
  } catch (const std::exception &e) {
    ShowException(e);
  }
  DataModule dm;
  const SystemClock clock;
  InstallExceptionHandler({settings.downloadSite, [&dm] { dm.reconnect(); }, {}});
  try {
    ConfigureDataModule(dm, config, settings);
  } catch (const std::exception &e) {
    ShowException(e);
  }

  MainWindow window(AppContext{dm, clock, config, settings});
  InstallRegisterWindows(window);
  window.showMaximized();
  const int code = app.exec();
  InstallExceptionHandler({});
  return code;
}

} // namespace girn::gui
