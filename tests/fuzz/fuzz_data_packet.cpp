// The XML data packet reader: LOG_ERROS.XML and the suite's stored files are
// read from disk and may be anything.
#include "data/DataPacket.h"
#include "data/Errors.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
  girn::Dataset dataset;
  try {
    girn::ReadDataPacket(bytes, dataset);
  } catch (const girn::Error &) {
    return 0; // refused with a message: fine
  }
  // What was read can be written again.
  (void)girn::WriteDataPacket(dataset);
  return 0;
}
