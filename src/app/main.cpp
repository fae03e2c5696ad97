// girn-gerador: the windows when started without arguments, the headless
// generation with the subcommand "gerar".
#ifdef GIRN_WITH_GUI
#include "shell/GuiApp.h"
#endif

#include "engine/Clock.h"
#include "engine/CommandLine.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>
#include <cstring>

int main(int argc, char **argv) {
  if (argc > 1 && std::strcmp(argv[1], "gerar") == 0) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const girn::SystemClock clock;
    const int code =
        girn::RunCommandLine(app.arguments().mid(2), QCoreApplication::applicationDirPath(), clock, out, err);
    out.flush();
    err.flush();
    return code;
  }
#ifdef GIRN_WITH_GUI
  return girn::gui::RunGui(argc, argv);
#else
  std::fputs("uso: girn-gerador gerar ... (--help para ajuda)\n", stderr);
  return 2;
#endif
}
