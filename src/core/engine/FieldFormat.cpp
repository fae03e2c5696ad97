#include "engine/FieldFormat.h"

#include "data/Errors.h"
#include "data/Value.h"
#include "engine/Helpers.h"

#include <QDate>

namespace girn {

namespace {

// The platform's Trim: every character up to the blank counts, control
// characters included.
QStringView trimmedView(QStringView text) {
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && text[begin].unicode() <= u' ')
    ++begin;
  while (end > begin && text[end - 1].unicode() <= u' ')
    --end;
  return text.mid(begin, end - begin);
}

// Zeros go in front one at a time until the trimmed text reaches the width
// (a leading blank thus counts once the first zero is in front of it); the
// text itself is never cut.
QString zeroFillLeft(QString text, int width) {
  while (trimmedView(text).size() < width)
    text.prepend(u'0');
  return text;
}

QString removeChars(QString text, QStringView chars) {
  text.removeIf([chars](QChar c) { return chars.contains(c); });
  return text;
}

// Nothing inside a field may end the field or the record: CR LF pairs go,
// as the layout's rule has it; a lone CR or LF left over (a text typed on
// another system, or CR CR LF LF, whose pair removal leaves a CR LF) becomes
// a blank; the separator goes. The codes that start from the raw value go
// through this too; dates need not, as a date never holds either.
QString withoutBreaks(const QString &value, QStringView separator) {
  QString text = value;
  text.remove(QStringLiteral("\r\n"));
  text.replace(u'\r', u' ');
  text.replace(u'\n', u' ');
  if (!separator.isEmpty())
    text.remove(separator.toString());
  return text;
}

QString clean(const QString &value, int width, QStringView separator) {
  QString text = withoutBreaks(value, separator);
  text.truncate(width);
  return text;
}

// Read exactly with the decimal comma and brought to four decimals, ties to
// even, as the platform reads a floating-point text.
Money readAmount(const QString &cleaned) {
  const QString text = cleaned.isEmpty() ? QStringLiteral("0") : cleaned;
  const auto amount = Money::parse(text, u',', Money::Rounding::HalfEven);
  if (!amount)
    throw ConversionError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
  return *amount;
}

QDate readDate(const QString &raw) {
  const auto date = ParseShortDate(raw);
  if (!date)
    throw ConversionError(QStringLiteral("'%1' is not a valid date").arg(raw));
  return *date;
}

QString twoDigits(int n) {
  return QStringLiteral("%1").arg(n, 2, 10, QChar(u'0'));
}
QString fourDigits(int n) {
  return QStringLiteral("%1").arg(n, 4, 10, QChar(u'0'));
}

QString formatText(const QString &cleaned, int width) {
  QString text = cleaned;
  const qsizetype length = trimmedView(text).size();
  if (length < width)
    text.append(QString(width - length, u' '));
  text.truncate(width);
  return TrimRightBlanks(text);
}

// A negative amount that rounds to zero at the chosen decimals is written
// without its "-": Money::toFixed gives "0,00", never "-0,00".
QString formatAmount(const QString &cleaned, int decimals) {
  return readAmount(cleaned).toFixed(decimals, u',');
}

QString formatZeroFilledAmount(const QString &cleaned, int width) {
  QString text = formatAmount(cleaned, 2);
  const bool negative = text.startsWith(u'-');
  if (!negative)
    return zeroFillLeft(text, width);
  text.remove(0, 1);
  const qsizetype before = text.size();
  text = zeroFillLeft(text, width);
  // The "-" takes the place of one of the zeros put in front; with no zero
  // to take, it goes in front rather than over a digit.
  if (text.size() > before)
    text[0] = u'-';
  else
    text.prepend(u'-');
  return text;
}

QString formatDate(const QString &raw, QStringView code) {
  if (IsBlank(raw))
    return {};
  const QDate d = readDate(raw);
  if (code == u"DS")
    return twoDigits(d.day()) + twoDigits(d.month()) + fourDigits(d.year());
  if (code == u"DB")
    return twoDigits(d.day()) + u'/' + twoDigits(d.month()) + u'/' + fourDigits(d.year());
  return fourDigits(d.year()) + u'-' + twoDigits(d.month()) + u'-' + twoDigits(d.day());
}

QString formatBody(QStringView code, int width, const QString &value, QStringView separator) {
  const QString cleaned = clean(value, width, separator);
  if (code == u"ST")
    return formatText(cleaned, width);
  if (code == u"SE")
    return (cleaned + QString(width, u' ')).left(width);
  if (code == u"IN" || code == u"TF")
    return zeroFillLeft(removeChars(withoutBreaks(value, separator), u".,"), width);
  if (code == u"VL" || code == u"VL2")
    return formatAmount(cleaned, 2);
  if (code == u"VL3")
    return formatAmount(cleaned, 3);
  if (code == u"VL4")
    return formatAmount(cleaned, 4);
  if (code == u"DS" || code == u"DB" || code == u"DTR")
    return formatDate(value, code);
  if (code == u"VZ")
    return formatZeroFilledAmount(cleaned, width);
  if (code == u"SP")
    return zeroFillLeft(removeChars(withoutBreaks(value, separator), u".-/,"), width);
  return cleaned;
}

} // namespace

QString FormatField(QStringView code, int width, const QString &value, QStringView separator) {
  if (width < 0)
    width = 0;
  return formatBody(code, width, value, separator).append(separator);
}

QString FormatField(QStringView code, int width, const QString &value) {
  return FormatField(code, width, value, kFieldSeparator);
}

QString FormatFixed(int decimals, Money amount) {
  return amount.toFixed(decimals, u',');
}

bool IsBlank(QStringView text) {
  for (QChar c : text)
    if (c != u' ')
      return false;
  return true;
}

} // namespace girn
