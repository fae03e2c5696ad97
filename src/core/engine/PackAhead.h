#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

namespace girn {

// A file's bytes as the archive stores them: raw deflate at the ZIP
// library's own settings (best compression), with the CRC-32 and size of
// the bytes it was made from.
struct DeflatedEntry {
  QByteArray deflated;
  quint32 crc = 0;
  qint64 size = 0;
};

// The archive's entries, compressed while the run goes on: a file the run
// has committed is handed over and deflated on a worker thread while the
// next file's statements run, so packing at the end only copies it. The
// archive comes out as if the ZIP library had compressed every file itself.
class PackAhead {
public:
  PackAhead();
  ~PackAhead(); // waits for the file being compressed, drops the rest
  PackAhead(const PackAhead &) = delete;
  PackAhead &operator=(const PackAhead &) = delete;

  // Queues a finished file.
  void add(const QString &path);

  // The compressed form of `path`, waiting for it when it is still queued,
  // when it was made from exactly `data` (same size and CRC-32) and is
  // smaller than it. Otherwise (never handed over, unreadable, changed
  // since, or not worth compressing) none, and the caller compresses as
  // usual. Each path is taken once.
  std::optional<DeflatedEntry> take(const QString &path, const QByteArray &data);

private:
  struct Shared;
  std::unique_ptr<Shared> m_shared;
};

// Raw deflate of `data` at the settings the ZIP library uses for its
// entries. Empty when zlib fails.
QByteArray DeflateForArchive(const QByteArray &data);

quint32 Crc32Of(const QByteArray &data);

} // namespace girn
