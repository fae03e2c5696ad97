#pragma once

#include "data/Dataset.h"
#include "data/Money.h"
#include "data/Value.h"

#include <QString>
#include <QStringList>

#include <initializer_list>
#include <span>
#include <vector>

namespace girn {

// One field of a record layout: what it holds, its format code and width,
// as the court's layout lists them.
struct FieldSpec {
  const char16_t *field;
  const char16_t *code;
  int width;
};

using RecordLayout = std::span<const FieldSpec>;

// A value the generator gives a record field by name: a computed field, or
// one the query does not hold under the field's name.
struct FieldValue {
  FieldValue(const char16_t *name, QString text) : field(name), value(Value::text(std::move(text))) {}
  FieldValue(const char16_t *name, const char16_t *text)
      : field(name), value(Value::text(QString::fromUtf16(text))) {}
  FieldValue(const char16_t *name, Money amount) : field(name), value(Value::money(amount)) {}
  FieldValue(const char16_t *name, Value v) : field(name), value(std::move(v)) {}

  QStringView field;
  Value value;
};

// The text a value goes into FormatField with: a number under an amount code
// is fixed at the code's decimals first, so the field's width can never cut
// decimals off; anything else as it shows.
QString FieldText(QStringView code, const Value &value);

// A record layout bound to a query's columns. Each field is filled from the
// current row's column of the same name (the query's aliases are the
// layout's field names); the fields the generator computes are given by
// name. The columns are looked up once, when the formatter is made.
class RecordFormatter {
public:
  RecordFormatter(RecordLayout layout, const Dataset &rows);
  // Every field given by name.
  explicit RecordFormatter(RecordLayout layout);

  // The record line of the current row. A field that is neither given nor
  // a column of the query is a programming error (std::logic_error).
  QString format(std::initializer_list<FieldValue> given = {}) const;

private:
  RecordLayout m_layout;
  const Dataset *m_rows = nullptr;
  std::vector<int> m_columns;
};

// The record line of values given by name alone.
QString FormatRecord(RecordLayout layout, std::initializer_list<FieldValue> given);

// The record line: every value through FormatField with its field's code
// and width, in layout order. The values must match the layout one to one.
QString FormatRecord(RecordLayout layout, const QStringList &values);

} // namespace girn
