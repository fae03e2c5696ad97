/*
 * Turns dataset rows into texts with columns joined by "|" and NULLs shown as <null>, so two
 * statements' results compare as string lists; the filters pick rows and columns by position.
 */
#include "support/DatasetText.h"

namespace girn::test {

QString ShownValue(const Value &value) {
  return value.isNull() ? QStringLiteral("<null>") : value.asString();
}

QStringList RowsAsText(const Dataset &rows, const std::function<bool(int)> &keepColumn,
                       const std::function<bool(qsizetype)> &keepRow) {
  QStringList out;
  for (qsizetype r = 0; r < rows.totalRowCount(); ++r) {
    if (keepRow && !keepRow(r))
      continue;
    QStringList fields;
    for (int c = 0; c < rows.columnCount(); ++c)
      if (!keepColumn || keepColumn(c))
        fields.append(ShownValue(rows.valueAt(r, c)));
    out.append(fields.join(u'|'));
  }
  return out;
}

} // namespace girn::test
