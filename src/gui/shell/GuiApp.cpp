#include "shell/GuiApp.h"

#include "shell/AppException.h"

#include <QLabel>
#include <QMainWindow>

namespace girn::gui {

int RunGui(int argc, char **argv) {
  GirnApplication app(argc, argv);
  // In place before the first INI lookup; the settings file names the
  // download site once it has been read.
  InstallExceptionHandler({});
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("GIRN - TCE/MG - SICOM"));
  window.setCentralWidget(new QLabel(QStringLiteral("Gerador SICOM")));
  window.show();
  return app.exec();
}

} // namespace girn::gui
