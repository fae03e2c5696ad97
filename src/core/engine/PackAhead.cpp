/*
 * Compresses finished output files on one worker thread, so the archive can copy their deflated
 * bytes instead of compressing them at the end. The thread, the queue, the path in progress and
 * the results share one mutex and one condition variable in Shared. add queues a path; the worker
 * moves it to current, compresses it with the lock released and files the result in done. take
 * waits until the path is neither queued nor current, removes its result and uses it only after
 * checking it against the bytes about to be stored.
 */
#include "engine/PackAhead.h"

#include <QFile>
#include <QHash>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include <zlib.h>

namespace girn {

QByteArray DeflateForArchive(const QByteArray &data) {
  // The ZIP library's deflate entries: best compression, raw stream (no
  // zlib header), largest window and memory level.
  z_stream stream{};
  // One deflate call with Z_FINISH suffices because the output buffer is sized by deflateBound;
  // any other outcome yields an empty array.
  if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, MAX_MEM_LEVEL, Z_DEFAULT_STRATEGY) !=
      Z_OK)
    return {};
  QByteArray out(static_cast<qsizetype>(deflateBound(&stream, static_cast<uLong>(data.size()))), Qt::Uninitialized);
  stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = reinterpret_cast<Bytef *>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  const int status = deflate(&stream, Z_FINISH);
  const auto written = static_cast<qsizetype>(stream.total_out);
  deflateEnd(&stream);
  if (status != Z_STREAM_END)
    return {};
  out.truncate(written);
  return out;
}

quint32 Crc32Of(const QByteArray &data) {
  // crc32_z with no data returns the starting value, which the outer call then extends over all
  // the bytes.
  return static_cast<quint32>(
      crc32_z(crc32_z(0L, Z_NULL, 0), reinterpret_cast<const Bytef *>(data.constData()),
              static_cast<z_size_t>(data.size())));
}

struct PackAhead::Shared {
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<QString> queue;
  QString current; // being compressed
  QHash<QString, std::optional<DeflatedEntry>> done; // none: could not be read or compressed
  bool stop = false;
  std::thread worker;

  // True while the path waits in the queue or is being compressed, so take does not read done too
  // early.
  bool pending(const QString &path) const {
    return current == path || std::find(queue.begin(), queue.end(), path) != queue.end();
  }
};

namespace {

std::optional<DeflatedEntry> compressFile(const QString &path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return std::nullopt;
  const QByteArray data = file.readAll();
  if (file.error() != QFileDevice::NoError)
    return std::nullopt;
  DeflatedEntry entry;
  entry.deflated = DeflateForArchive(data);
  if (entry.deflated.isEmpty())
    return std::nullopt;
  entry.crc = Crc32Of(data);
  entry.size = data.size();
  return entry;
}

} // namespace

PackAhead::PackAhead() : m_shared(std::make_unique<Shared>()) {
  Shared &s = *m_shared;
  // The lambda refers to the heap-allocated Shared, which stays in place for the worker's whole
  // life.
  s.worker = std::thread([&s] {
    std::unique_lock lock(s.mutex);
    for (;;) {
      s.changed.wait(lock, [&s] { return s.stop || !s.queue.empty(); });
      if (s.stop)
        return;
      s.current = s.queue.front();
      s.queue.pop_front();
      const QString path = s.current;
      // The lock is released during reading and compression so add and take are not blocked
      // meanwhile.
      lock.unlock();
      std::optional<DeflatedEntry> entry = compressFile(path);
      lock.lock();
      s.done.insert(path, std::move(entry));
      s.current.clear();
      // Wakes every take that is waiting for its path.
      s.changed.notify_all();
    }
  });
}

PackAhead::~PackAhead() {
  {
    const std::lock_guard lock(m_shared->mutex);
    m_shared->stop = true;
    // Queued files are dropped; the file being compressed is finished before the worker sees stop
    // and returns.
    m_shared->queue.clear();
  }
  m_shared->changed.notify_all();
  m_shared->worker.join();
}

void PackAhead::add(const QString &path) {
  {
    const std::lock_guard lock(m_shared->mutex);
    // Any result of an earlier add of this path is removed, so take waits for the new one.
    m_shared->done.remove(path);
    m_shared->queue.push_back(path);
  }
  m_shared->changed.notify_all();
}

std::optional<DeflatedEntry> PackAhead::take(const QString &path, const QByteArray &data) {
  std::optional<DeflatedEntry> entry;
  {
    std::unique_lock lock(m_shared->mutex);
    m_shared->changed.wait(lock, [&] { return !m_shared->pending(path); });
    // take removes the result, so a second take of the same path gets none; a path never added is
    // not pending, so take returns none at once.
    entry = m_shared->done.take(path);
  }
  // The result is dropped when its size or CRC differs from data, or when compression did not make
  // it smaller.
  if (!entry || entry->size != data.size() || entry->deflated.size() >= data.size() ||
      entry->crc != Crc32Of(data))
    return std::nullopt;
  return entry;
}

} // namespace girn
