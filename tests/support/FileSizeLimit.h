#pragma once

#include <csignal>

#include <sys/resource.h>

namespace girn::test {

// While alive, no file of this process may grow past `bytes`: a write
// beyond fails as on a full disk (the system answers "File too large"
// instead of "No space left on device"), with no root rights or special
// file system needed. The signal the system sends then is ignored, so the
// write just fails.
class FileSizeLimit {
public:
  explicit FileSizeLimit(rlim_t bytes) {
    m_previousSignal = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &m_previous);
    rlimit limit = m_previous;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &m_previous);
    std::signal(SIGXFSZ, m_previousSignal);
  }
  FileSizeLimit(const FileSizeLimit &) = delete;
  FileSizeLimit &operator=(const FileSizeLimit &) = delete;

private:
  rlimit m_previous{};
  void (*m_previousSignal)(int) = nullptr;
};

} // namespace girn::test
