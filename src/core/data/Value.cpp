/*
 * Implements Value's conversions, each switching on the stored alternative: a direct read when the
 * type already fits, otherwise a path through asString and a parser. Texts use the Brazilian
 * forms, dd/mm/yyyy dates and the decimal comma. NULL converts to an empty, zero or false result
 * instead of throwing. Failures throw ConversionError with the platform's wording. Blobs are read
 * and written as Windows-1252 text.
 */
#include "data/Value.h"

#include "data/Errors.h"
#include "data/Win1252.h"

#include <cmath>

namespace girn {

QString FormatShortDate(QDate date) {
  if (!date.isValid())
    return {};
  return QStringLiteral("%1/%2/%3")
      .arg(date.day(), 2, 10, QChar(u'0'))
      .arg(date.month(), 2, 10, QChar(u'0'))
      .arg(date.year(), 4, 10, QChar(u'0'));
}

std::optional<QDate> ParseShortDate(QStringView text) {
  const QStringView t = text.trimmed();
  int parts[3] = {0, 0, 0};
  int lengths[3] = {0, 0, 0};
  int part = 0;
  for (QChar c : t) {
    if (c == u'/') {
      if (++part > 2)
        return std::nullopt;
    } else if (c.isDigit() && c.unicode() < 128) {
      // Each part is capped at four digits so the int cannot overflow; day and month are then held
      // to two.
      if (++lengths[part] > 4)
        return std::nullopt;
      parts[part] = parts[part] * 10 + (c.unicode() - '0');
    } else {
      return std::nullopt;
    }
  }
  // Exactly two slashes and three non-empty parts are required.
  if (part != 2 || lengths[0] == 0 || lengths[1] == 0 || lengths[2] == 0 || lengths[0] > 2 || lengths[1] > 2)
    return std::nullopt;
  int year = parts[2];
  // "05/03/49" gives 2049 and "05/03/50" gives 1950. Three or four digits are taken as written, so
  // "05/03/049" is year 49.
  if (lengths[2] <= 2)
    year += year < 50 ? 2000 : 1900;
  const QDate d(year, parts[1], parts[0]);
  // Dates such as 31/02 fail here.
  if (!d.isValid())
    return std::nullopt;
  return d;
}

QString FormatFloat(double value) {
  // Negative zero compares equal to 0, so it also gives "0", and value != value sends NaN there
  // too.
  if (value == 0 || value != value)
    return QStringLiteral("0");
  // The 15 significant digits and the decimal exponent, then the general
  // form: fixed notation from 0,00001 up to 15 digits before the comma,
  // scientific otherwise ("1E-6", "1,5E20": no "+" and no leading zeros in
  // the exponent).
  const QString sci = QString::number(value, 'e', 14); // "-1.23450000000000e-05"
  const qsizetype e = sci.indexOf(u'e');
  const bool negative = sci.startsWith(u'-');
  const int exponent = QStringView(sci).mid(e + 1).toInt();
  // From "-1.23450000000000e-05" the digits become "12345" after trimming, and the exponent is -5.
  QString digits = sci.left(e).remove(u'-').remove(u'.');
  while (digits.size() > 1 && digits.endsWith(u'0'))
    digits.chop(1);
  QString out;
  if (exponent >= -5 && exponent < 15) {
    if (exponent < 0) {
      // Exponent -5 gives "0," then four zeros then the digits: "0,000012345".
      out = QStringLiteral("0,") + QString(-exponent - 1, u'0') + digits;
    } else {
      const qsizetype whole = exponent + 1;
      // 1.5e2 has digits "15" and whole 3, padded to "150". 1.25e0 splits into "1,25".
      if (digits.size() <= whole)
        out = digits + QString(whole - digits.size(), u'0');
      else
        out = digits.left(whole) + u',' + digits.mid(whole);
    }
  } else {
    out = digits.left(1);
    if (digits.size() > 1)
      out += u',' + digits.mid(1);
    // 1.5e20 gives "1,5E20". The exponent is printed from the parsed int, so it has no '+' and no
    // leading zeros.
    out += u'E' + QString::number(exponent);
  }
  return negative ? u'-' + out : out;
}

namespace {

[[noreturn]] void badNumber(const QString &text) {
  throw ConversionError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
}

[[noreturn]] void badDate(const QString &text) {
  throw ConversionError(QStringLiteral("'%1' is not a valid date").arg(text));
}

} // namespace

QString Value::asString() const {
  switch (type()) {
  case Type::Null:
    return {};
  case Type::Integer:
    return QString::number(std::get<std::int64_t>(m_value));
  case Type::Money:
    return std::get<Money>(m_value).toString();
  case Type::Float:
    return FormatFloat(std::get<double>(m_value));
  case Type::Date:
    return FormatShortDate(std::get<QDate>(m_value));
  case Type::Time:
    return std::get<QTime>(m_value).toString(QStringLiteral("HH:mm:ss"));
  case Type::DateTime: {
    const QDateTime &dt = std::get<QDateTime>(m_value);
    QString s = FormatShortDate(dt.date());
    // A date-time at exactly midnight shows the date alone.
    if (dt.time() != QTime(0, 0))
      s += u' ' + dt.time().toString(QStringLiteral("HH:mm:ss"));
    return s;
  }
  case Type::Text:
    return std::get<QString>(m_value);
  case Type::Blob:
    return FromWin1252(std::get<QByteArray>(m_value));
  case Type::Boolean:
    return std::get<bool>(m_value) ? QStringLiteral("True") : QStringLiteral("False");
  }
  return {};
}

std::int64_t Value::asInteger() const {
  switch (type()) {
  case Type::Null:
    return 0;
  case Type::Integer:
    return std::get<std::int64_t>(m_value);
  case Type::Money:
    // Integer division truncates toward zero, so -1,5 gives -1.
    return std::get<Money>(m_value).units() / Money::kUnit;
  case Type::Float:
    return static_cast<std::int64_t>(std::trunc(std::get<double>(m_value)));
  case Type::Boolean:
    return std::get<bool>(m_value) ? 1 : 0;
  default: {
    // Dates, times, texts and blobs go through their text, so a date value fails here and throws.
    const QString s = asString().trimmed();
    bool ok = false;
    const qlonglong v = s.toLongLong(&ok);
    if (!ok)
      throw ConversionError(QStringLiteral("'%1' is not a valid integer value").arg(s));
    return v;
  }
  }
}

Money Value::asMoney() const {
  switch (type()) {
  case Type::Null:
    return Money();
  case Type::Integer:
    return Money::fromInt(std::get<std::int64_t>(m_value));
  case Type::Money:
    return std::get<Money>(m_value);
  case Type::Float: {
    const auto m = Money::fromDouble(std::get<double>(m_value));
    if (!m)
      badNumber(asString());
    return *m;
  }
  default: {
    const QString s = asString();
    // A blank text counts as zero, not as an error.
    if (s.trimmed().isEmpty())
      return Money();
    // The comma is tried first, then the point, so "1.234" reads as 1,234 and not one thousand.
    // "1.234,5" fails both ways and throws.
    auto m = Money::parse(s, u',');
    if (!m)
      m = Money::parse(s, u'.');
    if (!m)
      badNumber(s);
    return *m;
  }
  }
}

double Value::asFloat() const {
  switch (type()) {
  case Type::Float:
    return std::get<double>(m_value);
  default:
    // Everything but Float goes through asMoney, so a text such as "0,00005" is limited to four
    // decimals and gives 0,0001.
    return asMoney().toDouble();
  }
}

QDate Value::asDate() const {
  switch (type()) {
  case Type::Null:
    return {};
  case Type::Date:
    return std::get<QDate>(m_value);
  case Type::DateTime:
    return std::get<QDateTime>(m_value).date();
  default: {
    const QString s = asString();
    const auto d = ParseShortDate(s);
    if (!d)
      badDate(s);
    return *d;
  }
  }
}

QDateTime Value::asDateTime() const {
  switch (type()) {
  case Type::Null:
    return {};
  case Type::DateTime:
    return std::get<QDateTime>(m_value);
  default:
    // Other types take their date through asDate with the time at midnight. A Time value has no
    // date text and throws.
    return QDateTime(asDate(), QTime(0, 0));
  }
}

QTime Value::asTime() const {
  switch (type()) {
  case Type::Null:
    return {};
  case Type::Time:
    return std::get<QTime>(m_value);
  case Type::DateTime:
    return std::get<QDateTime>(m_value).time();
  default: {
    const QString s = asString().trimmed();
    QTime t = QTime::fromString(s, QStringLiteral("HH:mm:ss"));
    if (!t.isValid())
      t = QTime::fromString(s, QStringLiteral("HH:mm"));
    if (!t.isValid())
      throw ConversionError(QStringLiteral("'%1' is not a valid time").arg(s));
    return t;
  }
  }
}

bool Value::asBoolean() const {
  switch (type()) {
  case Type::Null:
    return false;
  case Type::Boolean:
    return std::get<bool>(m_value);
  case Type::Integer:
    return std::get<std::int64_t>(m_value) != 0;
  default: {
    const QString s = asString().trimmed().toUpper();
    // Any other text, including "FALSE" and "0", is false. Money and Float values go by their
    // text, so 1 is true and 1,5 is false.
    return s == u"TRUE" || s == u"S" || s == u"1" || s == u"T";
  }
  }
}

QByteArray Value::asBytes() const {
  if (type() == Type::Blob)
    return std::get<QByteArray>(m_value);
  // Characters outside the code page become '?'.
  return ToWin1252(asString());
}

} // namespace girn
