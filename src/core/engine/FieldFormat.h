#pragma once

#include "data/Money.h"

#include <QString>
#include <QStringView>

namespace girn {

// The separator that ends every field of a SICOM record.
inline constexpr QStringView kFieldSeparator = u";";

// One field of a record line, followed by the separator. `code` is one of the
// layout's field format codes:
//   "ST"  text cut to the width, trailing blanks removed (empty gives " ")
//   "SE"  text of exactly the width, padded with blanks
//   "IN", "TF"  integer text without "." and ",", zero-filled, never cut
//   "VL", "VL2", "VL3", "VL4"  amount with 2, 2, 3 or 4 decimals, decimal comma
//   "DS", "DB", "DTR"  date dd/mm/yyyy as DDMMYYYY, DD/MM/YYYY, YYYY-MM-DD
//   "VZ"  amount with 2 decimals zero-filled on the left to the width
//   "SP"  document number without ".", "-", "/" and ",", zero-filled
// Any other code gives the cleaned value (CR LF pairs and separators removed,
// any other CR or LF made a blank, cut to the width). No field, whatever its
// code, holds the separator, a CR or a LF, so a record always has its
// layout's number of fields. Amounts are read with the decimal comma and dates as
// dd/mm/yyyy whatever the machine's locale; a value that is neither throws
// ConversionError.
QString FormatField(QStringView code, int width, const QString &value);
QString FormatField(QStringView code, int width, const QString &value, QStringView separator);

// Fixed notation with exactly `decimals` places, decimal comma, no grouping,
// rounding half away from zero: FormatFixed(2, 1.005) is "1,01".
QString FormatFixed(int decimals, Money amount);

// True for an empty text or one made only of blanks (character 32; tabs and
// line breaks are not blanks).
bool IsBlank(QStringView text);

} // namespace girn
