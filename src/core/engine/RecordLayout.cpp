#include "engine/RecordLayout.h"

#include "engine/FieldFormat.h"

#include <stdexcept>

namespace girn {

QString FormatRecord(RecordLayout layout, const QStringList &values) {
  if (static_cast<qsizetype>(layout.size()) != values.size())
    throw std::logic_error("record values do not match their layout");
  QString line;
  for (std::size_t i = 0; i < layout.size(); ++i)
    line += FormatField(QStringView(layout[i].code), layout[i].width, values[static_cast<qsizetype>(i)]);
  return line;
}

} // namespace girn
