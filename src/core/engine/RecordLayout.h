#pragma once

#include <QString>
#include <QStringList>

#include <span>

namespace girn {

// One field of a record layout: what it holds, its format code and width,
// as the court's layout lists them.
struct FieldSpec {
  const char16_t *field;
  const char16_t *code;
  int width;
};

using RecordLayout = std::span<const FieldSpec>;

// The record line: every value through FormatField with its field's code
// and width, in layout order. The values must match the layout one to one.
QString FormatRecord(RecordLayout layout, const QStringList &values);

} // namespace girn
