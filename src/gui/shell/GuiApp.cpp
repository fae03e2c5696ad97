#include "shell/GuiApp.h"

#include "engine/Clock.h"
#include "engine/RunSetup.h"
#include "registers/RegisterWindows.h"
#include "shell/AppContext.h"
#include "shell/AppException.h"
#include "shell/Dialogs.h"
#include "shell/MainWindow.h"

#include <QCoreApplication>
#include <QDir>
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

QStringList QtTranslationFolders() {
  return {QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("translations")),
          QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
}

QStringList InstallQtTranslations(const QStringList &folders) {
  // qtbase holds every text of the widgets and print support the program
  // shows; the "qt_" meta catalogue would also pull modules it never uses.
  static const QString kCatalogues[] = {QStringLiteral("qtbase_pt_BR")};
  QStringList installed;
  for (const QString &catalogue : kCatalogues) {
    for (const QString &folder : folders) {
      auto *translator = new QTranslator(QCoreApplication::instance());
      if (translator->load(catalogue, folder) && QCoreApplication::installTranslator(translator)) {
        installed.append(translator->filePath());
        break;
      }
      delete translator;
    }
  }
  return installed;
}

int RunGui(int argc, char **argv) {
  GirnApplication app(argc, argv);
  // In place before the first INI lookup; the settings file names the
  // download site once it has been read.
  InstallExceptionHandler({});
  InstallQtTranslations();

  const SuiteConfig config(QCoreApplication::applicationDirPath(),
                           IniOverride(QCoreApplication::arguments()));
  // Every path of the installation comes from its INI: without it nothing
  // is opened or created, and the user is told which file was looked for.
  if (const QString problem = config.iniProblem(); !problem.isEmpty()) {
    ShowMessage(QStringLiteral("Erro"), MessageIcon::Error, problem);
    return 3;
  }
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
