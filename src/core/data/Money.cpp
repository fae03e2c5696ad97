/*
 * Implements Money's conversions between text, doubles, scaled integers and its count of
 * ten-thousandths. Intermediate arithmetic runs in 128-bit integers, so scaling up or rounding
 * cannot overflow before the final range check. Digits are discarded only in dropDigits, so each
 * conversion rounds the same way for a given mode. fromDouble goes through decimal text and parse,
 * so a double converts the way it prints.
 */
#include "data/Money.h"

#include <limits>

namespace girn {

namespace {

using Wide = __int128;

// The range is symmetric, ±(2^63−1), so negating any accepted amount stays within int64.
constexpr Wide kMaxUnits = std::numeric_limits<std::int64_t>::max();

// Divides by 10^shift with the given rounding of the dropped digits.
Wide dropDigits(Wide value, int shift, Money::Rounding rounding) {
  if (shift <= 0)
    return value;
  Wide divisor = 1;
  for (int i = 0; i < shift; ++i)
    divisor *= 10;
  const bool negative = value < 0;
  // Working on the magnitude makes the rounding symmetric around zero, because C++ division
  // truncates toward zero.
  Wide magnitude = negative ? -value : value;
  Wide quotient = magnitude / divisor;
  const Wide remainder = magnitude % divisor;
  // Twice the remainder is compared with the divisor, which finds the exact half without
  // fractions. Dropping 2 digits from 12350 gives quotient 123 and twice-remainder 100 == divisor:
  // away from zero gives 124, half-even also 124 because 123 is odd. From 12250, away from zero
  // gives 123 but half-even gives 122.
  const Wide twice = remainder * 2;
  if (twice > divisor ||
      (twice == divisor && (rounding == Money::Rounding::HalfAwayFromZero || (quotient % 2) == 1)))
    ++quotient;
  return negative ? -quotient : quotient;
}

} // namespace

std::optional<Money> Money::fromDouble(double value) {
  // value != value catches NaN, and the ±1e300 bounds drop the infinities before formatting. The
  // '.' text may carry an exponent ("1e-20"), which parse accepts and rounds to zero.
  if (value != value || value > 1e300 || value < -1e300)
    return std::nullopt;
  return parse(QString::number(value, 'g', 15), u'.', Rounding::HalfEven);
}

std::optional<Money> Money::fromScaled(std::int64_t value, int scale) {
  Wide v = value;
  // With scale -6, value 123456 gives shift -2, and dropDigits yields 1235 units (0,1235).
  const int shift = kScale + scale; // scale is <= 0
  if (shift >= 0) {
    for (int i = 0; i < shift; ++i)
      v *= 10;
  } else {
    v = dropDigits(v, -shift, Rounding::HalfAwayFromZero);
  }
  if (v > kMaxUnits || v < -kMaxUnits)
    return std::nullopt;
  return Money(static_cast<std::int64_t>(v));
}

std::optional<Money> Money::parse(QStringView text, QChar decimalSeparator, Rounding rounding) {
  QStringView t = text.trimmed();
  qsizetype i = 0;
  bool negative = false;
  if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) {
    negative = t[i] == u'-';
    ++i;
  }
  Wide mantissa = 0;
  int decimals = 0;
  int digits = 0;
  bool seenSeparator = false;
  for (; i < t.size(); ++i) {
    const QChar c = t[i];
    // Only ASCII digits are accepted; isDigit alone would also take digits of other scripts.
    if (c.isDigit() && c.unicode() < 128) {
      // Leading zeros are not counted. The 30-digit cap keeps mantissa * 10 inside 128 bits.
      if (mantissa != 0 || c != u'0')
        ++digits;
      if (digits > 30)
        return std::nullopt;
      mantissa = mantissa * 10 + (c.unicode() - '0');
      if (seenSeparator)
        ++decimals;
    } else if (c == decimalSeparator && !seenSeparator) {
      seenSeparator = true;
    } else {
      break;
    }
  }
  const qsizetype digitsEnd = i;
  const qsizetype firstDigit = (t.size() > 0 && (t[0] == u'-' || t[0] == u'+')) ? 1 : 0;
  // The count of characters read as digits, excluding the sign and the separator. A lone "-", ","
  // or "+," has none and is rejected.
  const qsizetype mantissaChars = digitsEnd - firstDigit - (seenSeparator ? 1 : 0);
  if (mantissaChars <= 0)
    return std::nullopt;
  int exponent = 0;
  if (i < t.size() && (t[i] == u'e' || t[i] == u'E')) {
    ++i;
    bool expNegative = false;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) {
      expNegative = t[i] == u'-';
      ++i;
    }
    const qsizetype expStart = i;
    while (i < t.size() && t[i].isDigit() && t[i].unicode() < 128) {
      exponent = exponent * 10 + (t[i].unicode() - '0');
      // The cap keeps the int from overflowing; any larger exponent would fail the range or round
      // to zero anyway.
      if (exponent > 400)
        return std::nullopt;
      ++i;
    }
    if (i == expStart)
      return std::nullopt;
    if (expNegative)
      exponent = -exponent;
  }
  // Any leftover character rejects the text, such as a thousands separator: "1.234,5" with ','
  // stops at '.'.
  if (i != t.size())
    return std::nullopt;

  // value = mantissa * 10^(exponent - decimals); bring to 10^-kScale.
  const int shift = exponent - decimals + kScale;
  Wide units = mantissa;
  if (shift >= 0) {
    for (int k = 0; k < shift; ++k) {
      units *= 10;
      if (units > kMaxUnits)
        return std::nullopt;
    }
  } else {
    // A mantissa of at most 30 significant digits always rounds to zero past 38 dropped digits;
    // the guard keeps 10^shift within 128 bits.
    units = shift < -38 ? 0 : dropDigits(units, -shift, rounding);
  }
  // Still needed after rounding: dropping a single digit from a 30-digit mantissa leaves far more
  // than int64 holds.
  if (units > kMaxUnits)
    return std::nullopt;
  return Money(static_cast<std::int64_t>(negative ? -units : units));
}

Money Money::rounded(int decimals) const {
  if (decimals >= kScale)
    return *this;
  if (decimals < 0)
    decimals = 0;
  const int shift = kScale - decimals;
  // 12345 units (1,2345) rounded to 2 decimals drops to 123 and scales back to 12300 (1,23).
  Wide v = dropDigits(m_units, shift, Rounding::HalfAwayFromZero);
  for (int i = 0; i < shift; ++i)
    v *= 10;
  return Money(static_cast<std::int64_t>(v));
}

QString Money::toFixed(int decimals, QChar decimalSeparator) const {
  if (decimals < 0)
    decimals = 0;
  const int kept = decimals < kScale ? decimals : kScale;
  const Wide v = dropDigits(m_units, kScale - kept, Rounding::HalfAwayFromZero);
  const bool negative = v < 0;
  std::uint64_t magnitude = static_cast<std::uint64_t>(negative ? -v : v);
  QString digits = QString::number(magnitude);
  // Padding keeps one digit before the separator: 5 units at 4 decimals becomes "00005", shown as
  // "0,0005".
  if (digits.size() <= kept)
    digits = QString(kept + 1 - digits.size(), u'0') + digits;
  QString out;
  if (negative)
    out += u'-';
  out += QStringView(digits).left(digits.size() - kept);
  if (decimals > 0) {
    out += decimalSeparator;
    out += QStringView(digits).right(kept);
    if (decimals > kept)
      out += QString(decimals - kept, u'0');
  }
  return out;
}

QString Money::toString(QChar decimalSeparator) const {
  QString s = toFixed(kScale, decimalSeparator);
  // toFixed(kScale) always writes a separator, so the chopping stops there: 1000000 units gives
  // "100,0000", then "100,", then "100".
  while (s.endsWith(u'0'))
    s.chop(1);
  if (s.endsWith(decimalSeparator))
    s.chop(1);
  return s;
}

} // namespace girn
