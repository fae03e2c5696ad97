#pragma once

#include "data/Money.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <cstdint>
#include <variant>

namespace girn {

// One field value as stored in the database: NULL is distinct from an empty
// text, amounts stay exact.
class Value {
public:
  enum class Type { Null, Integer, Money, Float, Date, Time, DateTime, Text, Blob, Boolean };

  Value() = default;
  static Value integer(std::int64_t v) { return Value(Storage(std::in_place_index<1>, v)); }
  static Value money(Money v) { return Value(Storage(std::in_place_index<2>, v)); }
  static Value floating(double v) { return Value(Storage(std::in_place_index<3>, v)); }
  static Value date(QDate v) { return Value(Storage(std::in_place_index<4>, v)); }
  static Value time(QTime v) { return Value(Storage(std::in_place_index<5>, v)); }
  static Value dateTime(QDateTime v) { return Value(Storage(std::in_place_index<6>, v)); }
  static Value text(QString v) { return Value(Storage(std::in_place_index<7>, std::move(v))); }
  static Value blob(QByteArray v) { return Value(Storage(std::in_place_index<8>, std::move(v))); }
  static Value boolean(bool v) { return Value(Storage(std::in_place_index<9>, v)); }

  Type type() const { return static_cast<Type>(m_value.index()); }
  bool isNull() const { return type() == Type::Null; }

  // The text a field shows, with Brazil's regional formats: decimal comma
  // without trailing zeros, dates dd/mm/yyyy, date and time
  // "dd/mm/yyyy hh:mm:ss" (the time left out at midnight). NULL gives "".
  QString asString() const;
  // Integer value; a money or float value is truncated, a text is parsed.
  // Throws ConversionError.
  std::int64_t asInteger() const;
  // Exact amount; NULL is 0. A text is read with "," or "." as decimal
  // separator. Throws ConversionError.
  Money asMoney() const;
  double asFloat() const;
  // Date part; NULL gives an invalid date. A text is read as dd/mm/yyyy.
  // Throws ConversionError.
  QDate asDate() const;
  QDateTime asDateTime() const;
  // Time of day; NULL gives an invalid time. A text is read as hh:mm:ss or
  // hh:mm. Throws ConversionError.
  QTime asTime() const;
  bool asBoolean() const;
  QByteArray asBytes() const;

  bool operator==(const Value &other) const = default;

private:
  using Storage = std::variant<std::monostate, std::int64_t, Money, double, QDate, QTime, QDateTime, QString,
                               QByteArray, bool>;
  explicit Value(Storage v) : m_value(std::move(v)) {}
  Storage m_value;
};

// Brazil's short date form, whatever the machine's locale.
QString FormatShortDate(QDate date);
// dd/mm/yyyy or dd/mm/yy (two-digit years below 50 are 20xx); nullopt
// when the text is not a date in that form.
std::optional<QDate> ParseShortDate(QStringView text);
// Shortest text of a double with 15 significant digits and decimal comma,
// in the platform's general form: fixed notation from 0,00001 up to 15
// digits before the comma, otherwise scientific as "1E-6" or "1,5E20".
QString FormatFloat(double value);

} // namespace girn
