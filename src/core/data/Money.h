#pragma once

#include <QString>
#include <QStringView>

#include <compare>
#include <cstdint>
#include <optional>

namespace girn {

// Exact amount with four decimal places, held as a count of ten-thousandths.
// Amounts never pass through binary floating point between the database and
// the files; rounding happens only where a layout asks for it.
class Money {
public:
  static constexpr int kScale = 4;
  static constexpr std::int64_t kUnit = 10000;

  enum class Rounding { HalfAwayFromZero, HalfEven };

  constexpr Money() = default;
  static constexpr Money fromUnits(std::int64_t units) { return Money(units); }
  static constexpr Money fromInt(std::int64_t whole) { return Money(whole * kUnit); }
  // A DOUBLE PRECISION value, read through its shortest decimal text of 15
  // significant digits (what the suite's programs show for it).
  static std::optional<Money> fromDouble(double value);
  // Scaled integer as Firebird delivers NUMERIC/DECIMAL: value * 10^scale
  // (scale <= 0). More than four decimals round half away from zero.
  static std::optional<Money> fromScaled(std::int64_t value, int scale);

  // Exact decimal text: optional blanks, sign, digits with one decimal
  // separator, optional exponent ("1E3"). Digits beyond the fourth decimal
  // are rounded by `rounding`. No thousands separators. nullopt when the
  // text is not such a number or does not fit.
  static std::optional<Money> parse(QStringView text, QChar decimalSeparator = u',',
                                    Rounding rounding = Rounding::HalfAwayFromZero);

  constexpr std::int64_t units() const { return m_units; }
  constexpr bool isZero() const { return m_units == 0; }
  constexpr bool isNegative() const { return m_units < 0; }
  constexpr Money abs() const { return Money(m_units < 0 ? -m_units : m_units); }

  // Rounded to `decimals` (0..4) places, half away from zero.
  Money rounded(int decimals) const;

  // Fixed notation with exactly `decimals` places (0..4 exact; more are
  // zero-filled), rounding half away from zero, no grouping.
  QString toFixed(int decimals, QChar decimalSeparator = u',') const;
  // The shortest text: no trailing decimal zeros ("1234,5", "0", "-2").
  QString toString(QChar decimalSeparator = u',') const;
  // For display and statistics only; never for amounts written to files.
  double toDouble() const { return static_cast<double>(m_units) / kUnit; }

  constexpr Money operator-() const { return Money(-m_units); }
  constexpr Money operator+(Money o) const { return Money(m_units + o.m_units); }
  constexpr Money operator-(Money o) const { return Money(m_units - o.m_units); }
  constexpr Money &operator+=(Money o) {
    m_units += o.m_units;
    return *this;
  }
  constexpr Money &operator-=(Money o) {
    m_units -= o.m_units;
    return *this;
  }
  constexpr Money operator*(std::int64_t k) const { return Money(m_units * k); }
  constexpr auto operator<=>(const Money &) const = default;

private:
  constexpr explicit Money(std::int64_t units) : m_units(units) {}
  std::int64_t m_units = 0;
};

} // namespace girn
