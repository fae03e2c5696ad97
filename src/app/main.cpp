// girn-gerador: the windows when started without arguments, the headless
// generation with the subcommand "gerar".
#include "engine/Clock.h"
#include "shell/CommandLine.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>
#include <QStringList>
#include <QTextStream>

#include <cstdio>

namespace {

// Whether windows can be shown. On X11/Wayland systems Qt aborts the program
// when it finds no display, so this is asked before Qt is.
bool displayAvailable() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
  // A platform that needs no display server (offscreen, vnc, linuxfb, ...)
  // was chosen on purpose.
  const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
  if (!platform.isEmpty() && !platform.startsWith(QStringLiteral("xcb")) &&
      !platform.startsWith(QStringLiteral("wayland")))
    return true;
  return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
#else
  return true;
#endif
}

#ifdef GIRN_WITH_GUI
// The windows live in a module beside the program, so that a headless run
// does not load the widget libraries. Its folder is asked of the system:
// no application object exists yet, and the windows create their own.
QString windowsModulePath() {
  const QString name = QStringLiteral("girn-gerador-janelas");
#if defined(Q_OS_WIN)
  return name; // Windows looks beside the program first
#elif defined(Q_OS_LINUX)
  return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath() + u'/' + name;
#else
  return QCoreApplication::applicationDirPath() + u'/' + name;
#endif
}

int runWindows(int argc, char **argv) {
  QLibrary module(windowsModulePath());
  using Entry = int (*)(int, char **);
  const auto entry = reinterpret_cast<Entry>(module.resolve("girn_abrir_janelas"));
  if (!entry) {
    std::fputs(QStringLiteral("Não foi possível abrir as janelas: %1\n")
                   .arg(module.errorString())
                   .toLocal8Bit()
                   .constData(),
               stderr);
    return girn::kExitInvalid;
  }
  return entry(argc, argv);
}
#endif

} // namespace

int main(int argc, char **argv) {
  QStringList args;
  for (int i = 1; i < argc; ++i)
    args.append(QString::fromLocal8Bit(argv[i]));
  const girn::StartMode mode = girn::ChooseStartMode(args, displayAvailable());
  switch (mode) {
  case girn::StartMode::Help:
    std::fputs(girn::ProgramHelp().toLocal8Bit().constData(), stdout);
    return girn::kExitOk;
  case girn::StartMode::Version:
    std::fputs(girn::ProgramVersion().toLocal8Bit().constData(), stdout);
    return girn::kExitOk;
  case girn::StartMode::NoDisplay:
    std::fputs(girn::NoDisplayMessage().toLocal8Bit().constData(), stderr);
    return girn::kExitInvalid;
  case girn::StartMode::Generate: {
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
  case girn::StartMode::Windows:
    break;
  }
#ifdef GIRN_WITH_GUI
  return runWindows(argc, argv);
#else
  std::fputs(girn::ProgramHelp().toLocal8Bit().constData(), stderr);
  return girn::kExitInvalid;
#endif
}
