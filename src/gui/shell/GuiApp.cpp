#include "shell/GuiApp.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>

namespace girn::gui {

int RunGui(int argc, char **argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("GIRN - TCE/MG - SICOM"));
  window.setCentralWidget(new QLabel(QStringLiteral("Gerador SICOM")));
  window.show();
  return app.exec();
}

} // namespace girn::gui
