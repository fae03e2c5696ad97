// The windows of girn-gerador, as a module the program loads only when it
// opens them: the headless generation ("gerar") then starts without loading
// the widget, painting and printing libraries.
#include "shell/GuiApp.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT int girn_abrir_janelas(int argc, char **argv) {
  return girn::gui::RunGui(argc, argv);
}
