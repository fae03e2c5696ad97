#pragma once

namespace girn {

// Ctrl+C and the system's request to end the program (SIGINT and SIGTERM;
// Ctrl+C and Ctrl+Break on a Windows console) while a command-line run is
// alive. The first one only asks the run to stop, as the window's
// "Cancelar" does: the file being written is finished, no later one is
// started, and what was written is packed and reported. A second one ends
// the program at once; files are published only when complete, so none is
// left half-written under its final name.
//
// One object at a time: the handlers are process-wide.
class StopSignals {
public:
  // Installs the handlers and forgets any earlier request.
  StopSignals();
  // Puts the previous handlers back.
  ~StopSignals();
  StopSignals(const StopSignals &) = delete;
  StopSignals &operator=(const StopSignals &) = delete;

  // Installs the handlers again over whatever a library has put in their
  // place since; the library's are the ones put back at the end.
  void reclaim();

  // Whether a stop was asked while the handlers were installed. Safe to
  // call from any thread.
  static bool requested();
};

} // namespace girn
