/*
 * Builds fixed-width record lines from a layout, in layout order: FieldText gives each field's
 * text, and FormatField fits it to the field's code and width. RecordFormatter looks up the query
 * column of each field by name once, in its constructor. format() then takes a value given by name
 * first and falls back to the current row's column.
 */
#include "engine/RecordLayout.h"

#include "engine/FieldFormat.h"

#include <stdexcept>

namespace girn {

namespace {

// "VL3" gives 3 decimals and "VL4" gives 4; any other amount code, such as "VL" or "VL2", gives 2.
int amountDecimals(QStringView code) {
  if (code == u"VL3")
    return 3;
  if (code == u"VL4")
    return 4;
  return 2;
}

// A linear search without case; when a name is given twice, the first one wins.
const Value *givenValue(std::initializer_list<FieldValue> given, QStringView field) {
  for (const FieldValue &v : given)
    if (v.field.compare(field, Qt::CaseInsensitive) == 0)
      return &v.value;
  return nullptr;
}

} // namespace

QString FieldText(QStringView code, const Value &value) {
  const Value::Type type = value.type();
  // Only numeric values are fixed at the code's decimals; a text value under an amount code passes
  // through as it is.
  if (code.startsWith(u"VL") &&
      (type == Value::Type::Money || type == Value::Type::Integer || type == Value::Type::Float))
    return FormatFixed(amountDecimals(code), value.asMoney());
  return value.asString();
}

RecordFormatter::RecordFormatter(RecordLayout layout, const Dataset &rows) : m_layout(layout), m_rows(&rows) {
  m_columns.reserve(layout.size());
  for (const FieldSpec &layoutField : layout)
    m_columns.push_back(rows.indexOf(QStringView(layoutField.field)));
}

// Every column is -1 and m_rows stays null, so format() throws for any field not given by name and
// never reads a row.
RecordFormatter::RecordFormatter(RecordLayout layout) : m_layout(layout), m_columns(layout.size(), -1) {}

QString RecordFormatter::format(std::initializer_list<FieldValue> given) const {
  QString line;
  for (std::size_t i = 0; i < m_layout.size(); ++i) {
    const FieldSpec &layoutField = m_layout[i];
    const QStringView code(layoutField.code);
    const Value *value = givenValue(given, QStringView(layoutField.field));
    // A given value takes precedence even when the query also has a column of that name.
    if (!value && m_columns[i] >= 0)
      value = &m_rows->field(m_columns[i]);
    if (!value)
      throw std::logic_error("record field without a value: " +
                             QString::fromUtf16(layoutField.field).toStdString());
    line += FormatField(code, layoutField.width, FieldText(code, *value));
  }
  return line;
}

QString FormatRecord(RecordLayout layout, std::initializer_list<FieldValue> given) {
  return RecordFormatter(layout).format(given);
}

QString FormatRecord(RecordLayout layout, const QStringList &values) {
  // The count is the only check; each value is used as it is, with no conversion by code.
  if (static_cast<qsizetype>(layout.size()) != values.size())
    throw std::logic_error("record values do not match their layout");
  QString line;
  for (std::size_t i = 0; i < layout.size(); ++i)
    line += FormatField(QStringView(layout[i].code), layout[i].width, values[static_cast<qsizetype>(i)]);
  return line;
}

} // namespace girn
