#include "shell/StopSignals.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <cstdlib>

#include <signal.h>

using namespace girn;

namespace {

std::atomic<int> g_libraryCalls{0};

// Stands for the database client's handlers, which close every connection.
extern "C" void libraryHandler(int) {
  ++g_libraryCalls;
}

void install(int signal, void (*handler)(int)) {
  struct sigaction action = {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

} // namespace

TEST(StopSignals, TheFirstRequestOnlyAsksTheRunToStop) {
  for (const int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(signal);
    const StopSignals stop;
    EXPECT_FALSE(StopSignals::requested());
    std::raise(signal);
    EXPECT_TRUE(StopSignals::requested());
  }
  // A new run starts without the last one's request.
  const StopSignals stop;
  EXPECT_FALSE(StopSignals::requested());
}

TEST(StopSignals, ASecondRequestEndsTheProgramAtOnce) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Case {
    int first;
    int second;
  };
  for (const Case c : {Case{SIGINT, SIGINT}, Case{SIGTERM, SIGTERM}, Case{SIGINT, SIGTERM}}) {
    SCOPED_TRACE(c.second);
    EXPECT_EXIT(
        {
          const StopSignals stop;
          std::raise(c.first);
          std::raise(c.second);
          std::exit(0);
        },
        ::testing::KilledBySignal(c.second), "Cancelamento pedido");
  }
}

// The database client puts its own handlers in when it first connects;
// they would end every connection at the first Ctrl+C. Reclaimed, ours hear
// the requests for the rest of the run, and the client's come back after it.
TEST(StopSignals, HandlersALibraryPutInAreReclaimedAndComeBackAfterTheRun) {
  {
    StopSignals stop;
    install(SIGTERM, libraryHandler);
    stop.reclaim();
    std::raise(SIGTERM);
    EXPECT_TRUE(StopSignals::requested());
    EXPECT_EQ(g_libraryCalls, 0);
  }
  std::raise(SIGTERM);
  EXPECT_EQ(g_libraryCalls, 1);
  install(SIGTERM, SIG_DFL);
}
