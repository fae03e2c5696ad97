#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

namespace girn {

class Clock;

// Exit codes of "girn-gerador gerar".
enum CommandLineExit {
  kExitOk = 0,         // generated, no errors in the log (warnings allowed)
  kExitDataErrors = 1, // generated, with errors in the validation log
  kExitInvalid = 2,    // invalid choices or options; nothing generated
  kExitNoDatabase = 3, // configuration or connection failed
  kExitStopped = 4,    // a raised error stopped the run
  kExitNotPacked = 5,  // files were written but no archive could be made
  kExitCancelled = 6,  // Ctrl+C or SIGTERM: the files written until then were packed
};

// What the program does with its arguments, decided before any window,
// INI or database is touched.
enum class StartMode {
  Windows,   // no arguments (or only --ini FILE): the main window
  Generate,  // "gerar ...": RunCommandLine
  Help,      // --help or -h: ProgramHelp() on standard output
  Version,   // --version: ProgramVersion() on standard output
  NoDisplay, // windows asked where there is no display: NoDisplayMessage()
};

// `args` are the arguments after the program's name. `displayAvailable`
// says whether windows can be shown here.
StartMode ChooseStartMode(const QStringList &args, bool displayAvailable);

QString ProgramHelp();
QString ProgramVersion();
QString NoDisplayMessage();

// "girn-gerador gerar ...": the generation without windows. `args` are the
// arguments after "gerar"; `programFolder` is where GIRN.INI is looked for
// unless --ini is given.
int RunCommandLine(const QStringList &args, const QString &programFolder, const Clock &clock,
                   QTextStream &out, QTextStream &err);

QString CommandLineHelp();

} // namespace girn
