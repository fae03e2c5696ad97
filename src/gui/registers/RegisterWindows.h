#pragma once

#include "shell/AppContext.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

namespace girn::gui {

// The windows of the main window's "Configurações" group, by button
// caption. Modal windows are dialogs; the others open as children.
struct RegisterWindowEntry {
  QString caption;
  std::function<QWidget *(const AppContext &)> factory;
};
QList<RegisterWindowEntry> RegisterWindowFactories();

// Gives every "Configurações" button of the main window its window.
template <typename MainWindowType> void InstallRegisterWindows(MainWindowType &window) {
  for (const RegisterWindowEntry &entry : RegisterWindowFactories())
    window.setWindowFactory(entry.caption, entry.factory);
}

} // namespace girn::gui
