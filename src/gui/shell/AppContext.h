#pragma once

#include "engine/Clock.h"
#include "shell/DataModule.h"
#include "shell/Settings.h"
#include "shell/SuiteConfig.h"

#include <QString>

namespace girn::gui {

// What the windows share for the whole session: the data module, the clock,
// the installation's configuration and the program's settings.
struct AppContext {
  DataModule &dm;
  const Clock &clock;
  SuiteConfig config;
  ProgramSettings settings;

  // The year's data folder (TCEMGPARAM.ini, LOG_ERROS.XML).
  QString dataFolder() const { return config.ResolveSuitePath(QStringLiteral("D")); }
  // Reference files of the planning files (MG_Receita.xml).
  QString tableDefinitionFolder() const { return config.ResolveSuitePath(QStringLiteral("TD")); }
  const QString &programFolder() const { return config.programFolder(); }
};

// The maker of the suite, shown on the main window's left panel and in the
// footer of the printed log.
inline const QString kMakerName = QStringLiteral("Quelmax Sistemas");

} // namespace girn::gui
