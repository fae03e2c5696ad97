// girn-gerador: the windows when started without arguments, the headless
// generation with the subcommand "gerar".
#ifdef GIRN_WITH_GUI
#include "shell/GuiApp.h"
#endif

#include <QCoreApplication>
#include <QTextStream>

#include <cstring>

int main(int argc, char **argv) {
  if (argc > 1 && std::strcmp(argv[1], "gerar") == 0) {
    QCoreApplication app(argc, argv);
    QTextStream(stderr) << "A geração pela linha de comando ainda não está disponível.\n";
    return 2;
  }
#ifdef GIRN_WITH_GUI
  return girn::gui::RunGui(argc, argv);
#else
  QTextStream(stderr) << "uso: girn-gerador gerar ...\n";
  return 2;
#endif
}
