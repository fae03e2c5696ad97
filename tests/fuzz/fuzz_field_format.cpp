// FormatField and the line text: whatever a database text holds, a field
// never holds the separator or a line break, so a record keeps its number
// of fields.
#include "data/Errors.h"
#include "engine/FieldFormat.h"
#include "engine/LineWriter.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  static const char16_t *const kCodes[] = {u"ST",  u"SE", u"IN", u"TF",  u"VL", u"VL2", u"VL3",
                                           u"VL4", u"DS", u"DB", u"DTR", u"VZ", u"SP",  u"XX"};
  constexpr size_t kCodeCount = sizeof(kCodes) / sizeof(kCodes[0]);
  if (size < 2)
    return 0;
  const QStringView code(kCodes[data[0] % kCodeCount]);
  const int width = data[1] % 40;
  const QString value =
      QString::fromUtf8(reinterpret_cast<const char *>(data + 2), static_cast<qsizetype>(size - 2));
  QString field;
  try {
    field = girn::FormatField(code, width, value);
  } catch (const girn::ConversionError &) {
    return 0; // not a number or date: the run's conversion error
  }
  if (!field.endsWith(u';') || field.count(u';') != 1 || field.contains(u'\r') || field.contains(u'\n'))
    std::abort();
  const QString line = girn::WriteLineText(QStringLiteral("10;") + field + value);
  if (line.contains(u'\r') || line.contains(u'\n'))
    std::abort();
  return 0;
}
