#include "shell/StopSignals.h"

#include <QtGlobal>

#include <atomic>
#include <cstddef>
#include <iterator>

#ifdef Q_OS_WIN
#include <windows.h>

#include <cstdio>
#else
#include <cerrno>
#include <csignal>
#include <unistd.h>
#endif

namespace girn {

namespace {

// Read by the run's thread, written by a signal handler (POSIX) or by the
// console's control thread (Windows): it must be lock-free to be touched
// from a handler.
std::atomic<int> g_stops{0};
static_assert(std::atomic<int>::is_always_lock_free);

// Said at once, so the user knows the request was heard while the current
// file is finished (which may take a while on a large database).
constexpr char kStopMessage[] =
    "\nCancelamento pedido: o arquivo em geração será concluído, os seguintes não serão gerados e os já "
    "gerados serão compactados.\nPara encerrar imediatamente, repita o pedido (Ctrl+C).\n";

#ifdef Q_OS_WIN

BOOL WINAPI onConsoleControl(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT)
    return FALSE;
  if (g_stops.fetch_add(1) == 0) {
    std::fputs(kStopMessage, stderr);
    std::fflush(stderr);
    return TRUE;
  }
  // The system's own handler ends the process.
  return FALSE;
}

#else

constexpr int kSignals[] = {SIGINT, SIGTERM};
struct sigaction g_previous[std::size(kSignals)];

// Only async-signal-safe calls here.
extern "C" void onStopSignal(int signal) {
  if (g_stops.fetch_add(1) == 0) {
    const int savedErrno = errno;
    [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, kStopMessage, sizeof kStopMessage - 1);
    errno = savedErrno;
    return;
  }
  // The second request: die of the signal, as if no handler had been set
  // (the caller sees the usual status of a program ended by it). The signal
  // is blocked while this handler runs and is delivered when it returns.
  struct sigaction byDefault = {};
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  ::sigaction(signal, &byDefault, nullptr);
  ::raise(signal);
}

#endif

} // namespace

StopSignals::StopSignals() {
  g_stops = 0;
  reclaim();
}

void StopSignals::reclaim() {
#ifdef Q_OS_WIN
  // Handlers added later are called first; ours goes back on top.
  SetConsoleCtrlHandler(onConsoleControl, FALSE);
  SetConsoleCtrlHandler(onConsoleControl, TRUE);
#else
  struct sigaction action = {};
  action.sa_handler = onStopSignal;
  sigemptyset(&action.sa_mask);
  for (const int signal : kSignals)
    sigaddset(&action.sa_mask, signal);
  // Reads and writes of the database client and the files go on after the
  // first request instead of failing with EINTR.
  action.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < std::size(kSignals); ++i) {
    struct sigaction current = {};
    ::sigaction(kSignals[i], &action, &current);
    if (current.sa_handler != onStopSignal)
      g_previous[i] = current;
  }
#endif
}

StopSignals::~StopSignals() {
#ifdef Q_OS_WIN
  SetConsoleCtrlHandler(onConsoleControl, FALSE);
#else
  for (std::size_t i = 0; i < std::size(kSignals); ++i)
    ::sigaction(kSignals[i], &g_previous[i], nullptr);
#endif
}

bool StopSignals::requested() {
  return g_stops.load() > 0;
}

} // namespace girn
