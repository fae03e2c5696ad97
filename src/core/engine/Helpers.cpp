/*
 * Implements the helpers declared in Helpers.h: text cleanup and padding, month day counts,
 * balance natures, CPF and CNPJ check-digit validation, wildcard file deletion and the version
 * text. The anonymous-namespace functions feed the public ones: strippedChar drives StripAccents,
 * and documentDigits, allEqual and checkDigit drive the two document validators. No function keeps
 * state between calls. The build stops unless GIRN_VERSION_TEXT is defined.
 */
#include "engine/Helpers.h"

#include "data/Errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <array>
#include <optional>

#ifndef GIRN_VERSION_TEXT
#error "GIRN_VERSION_TEXT must hold the program's version"
#endif

namespace girn {

namespace {

bool isAsciiDigit(QChar c) {
  return c >= u'0' && c <= u'9';
}

// Maps one character and keeps its case: lower-case accented letters become lower-case plain
// letters, capitals become capitals, and any character not listed comes back unchanged.
QChar strippedChar(QChar c) {
  switch (c.unicode()) {
  case u'*':
  case u'?':
  case u'!':
  case u'@':
  case u'#':
  case u'$':
  case u'%':
  case u'`':
  case u'^':
  case u'~':
  case u'"':
  case u'\'':
  case u'\u00B4': // ´
  case u'\u00A8': // ¨
  case u'\u20AC': // €
    return u' ';
  case u'&':
    return u'E';
  case u'à':
  case u'â':
  case u'ã':
  case u'á':
  case u'ª':
    return u'a';
  case u'ê':
  case u'é':
    return u'e';
  case u'í':
    return u'i';
  case u'ô':
  case u'õ':
  case u'ó':
  case u'º':
  case u'°':
    return u'o';
  case u'û':
  case u'ú':
  case u'ü':
    return u'u';
  case u'ç':
    return u'c';
  case u'À':
  case u'Â':
  case u'Ã':
  case u'Á':
    return u'A';
  case u'Ê':
  case u'É':
    return u'E';
  case u'Í':
    return u'I';
  case u'Ô':
  case u'Õ':
  case u'Ó':
    return u'O';
  case u'Û':
  case u'Ú':
  case u'Ü':
    return u'U';
  case u'Ç':
    return u'C';
  default:
    return c;
  }
}

// Digits of a CPF or CNPJ as typed in a masked box; nullopt when another
// character is present.
std::optional<QString> documentDigits(QStringView text) {
  QString digits;
  // Mask characters are skipped and digits kept, so "123.456.789-09" yields "12345678909"; a
  // letter or any other character rejects the whole text.
  for (QChar c : text) {
    if (isAsciiDigit(c))
      digits += c;
    else if (c != u' ' && c != u'-' && c != u'.' && c != u'/' && c != u'_')
      return std::nullopt;
  }
  return digits;
}

// Callers pass a non-empty text; for an empty one the loop never reads front() and the result is
// true.
bool allEqual(QStringView digits) {
  for (QChar c : digits)
    if (c != digits.front())
      return false;
  return true;
}

// Assumes an ASCII digit at i; documentDigits guarantees that for its results.
int digitAt(QStringView digits, qsizetype i) {
  return digits[i].unicode() - u'0';
}

// Weighted sum of the first weights.size() digits, taken modulo 11 and 10.
template <std::size_t N> int checkDigit(QStringView digits, const std::array<int, N> &weights) {
  // Sums each weight times its digit, then takes the remainder modulo 11; a remainder of 10
  // becomes 0. Example: CPF digits 111444777 with weights 1 to 9 sum to 234, and 234 % 11 = 3.
  int sum = 0;
  for (std::size_t i = 0; i < N; ++i)
    sum += weights[i] * digitAt(digits, static_cast<qsizetype>(i));
  return sum % 11 % 10;
}

} // namespace

QString DigitsOnly(QStringView text) {
  QString out;
  for (QChar c : text)
    if (isAsciiDigit(c))
      out += c;
  return out;
}

QString RemoveSpaces(QStringView text) {
  QString out = text.toString();
  out.remove(u' ');
  return out;
}

QString RemoveLineBreaks(QStringView text) {
  QString out = text.toString();
  out.removeIf([](QChar c) { return c == u'\r' || c == u'\n'; });
  return out;
}

QString ReplaceChar(QStringView text, QChar oldChar, QChar newChar) {
  QString out = text.toString();
  out.replace(oldChar, newChar);
  return out;
}

QString UpperAscii(QStringView text) {
  QString out = text.toString();
  for (QChar &c : out)
    if (c >= u'a' && c <= u'z')
      c = QChar(c.unicode() - (u'a' - u'A'));
  return out;
}

QString TrimRightBlanks(QStringView text) {
  qsizetype end = text.size();
  // Stops at end 1 so the first character always stays; an empty text stays empty.
  while (end > 1 && text[end - 1] == u' ')
    --end;
  return text.left(end).toString();
}

QStringView WithoutTrailingBlanks(QStringView text) {
  qsizetype end = text.size();
  while (end > 0 && text[end - 1] == u' ')
    --end;
  return text.left(end);
}

QString RightChars(QStringView text, int count) {
  if (count <= 0)
    return {};
  return text.right(count).toString();
}

QString RepeatChar(int count, QChar character) {
  return count > 0 ? QString(count, character) : QString();
}

QString ZeroFillDigits(QStringView text, int width) {
  QString digits = DigitsOnly(text);
  // Example: "12-3" at width 5 gives "00123"; "1234567" at width 5 gives "34567".
  if (digits.size() < width)
    digits.prepend(QString(width - digits.size(), u'0'));
  return RightChars(digits, width);
}

QString ZeroPadInt(std::int64_t number, int width) {
  QString text = QString::number(number);
  // Example: 42 at width 4 gives "0042".
  if (text.size() < width)
    text.prepend(QString(width - text.size(), u'0'));
  return RightChars(text, width);
}

QString StripAccents(QStringView text) {
  QString out = text.toString();
  for (QChar &c : out)
    c = strippedChar(c);
  return out;
}

QString IfThenText(bool condition, const QString &whenTrue, const QString &whenFalse) {
  return condition ? whenTrue : whenFalse;
}

QString FormatDocumentNumber(QStringView text) {
  const QString d = DigitsOnly(text);
  const QStringView v(d);
  // Only 14, 12 and 11 digits get a mask; any other count, empty included, returns the bare
  // digits.
  switch (d.size()) {
  case 14:
    return QStringLiteral("%1.%2.%3/%4-%5")
        .arg(v.mid(0, 2), v.mid(2, 3), v.mid(5, 3), v.mid(8, 4), v.mid(12, 2));
  case 12:
    return QStringLiteral("%1.%2.%3-%4").arg(v.mid(0, 2), v.mid(2, 3), v.mid(5, 5), v.mid(10, 2));
  case 11:
    return QStringLiteral("%1.%2.%3-%4").arg(v.mid(0, 3), v.mid(3, 3), v.mid(6, 3), v.mid(9, 2));
  default:
    return d;
  }
}

bool IsLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

bool IsLeapYearText(QStringView yearText) {
  const QStringView t = yearText.trimmed();
  bool ok = false;
  int year = t.toInt(&ok);
  if (!ok)
    throw ConversionError(QStringLiteral("'%1' is not a valid integer value").arg(t));
  // Two-digit years: "19" becomes 2019 and "20" becomes 1920; "019" keeps 19 because it has three
  // characters.
  if (t.size() < 3 && year < 100)
    year += year >= 20 ? 1900 : 2000;
  return year % 4 == 0;
}

int DaysInMonth(QStringView dateText) {
  QString text = dateText.trimmed().toString();
  // Counting every non-digit character: exactly one means month/year, which the "01/" prefix turns
  // into day/month/year ("02/2024" becomes "01/02/2024").
  const auto separators = std::count_if(text.cbegin(), text.cend(), [](QChar c) { return !isAsciiDigit(c); });
  if (separators == 1)
    text.prepend(QStringLiteral("01/"));
  const auto first = std::find_if(text.cbegin(), text.cend(), [](QChar c) { return !isAsciiDigit(c); });
  // A text without separators, empty included, counts as 31 days.
  if (first == text.cend())
    return 31;
  const QStringView month = QStringView(text).mid(first - text.cbegin() + 1, 2);
  if (month == u"02") {
    // The year is everything after the last separator, and only its last two digits are tested.
    // Example: "29/02/2100" gives "00", read as 2000, which is divisible by 4, so 29.
    const auto last = std::find_if(text.crbegin(), text.crend(), [](QChar c) { return !isAsciiDigit(c); });
    const QStringView year = QStringView(text).mid(text.crend() - last);
    return IsLeapYearText(year.right(2)) ? 29 : 28;
  }
  if (month == u"04" || month == u"06" || month == u"09" || month == u"11")
    return 30;
  return 31;
}

Money AbsValue(Money amount) {
  return amount.abs();
}

QString BalanceNature(QStringView accountCode, Money amount) {
  if (amount.isNegative())
    return QStringLiteral("C");
  if (!amount.isZero())
    return QStringLiteral("D");
  // An empty account code gives a null character, which matches neither group and yields the empty
  // nature.
  const QChar first = accountCode.isEmpty() ? QChar() : accountCode.front();
  if (first == u'1' || first == u'3' || first == u'5' || first == u'7')
    return QStringLiteral("D");
  if (first == u'2' || first == u'4' || first == u'6' || first == u'8')
    return QStringLiteral("C");
  return {};
}

QString NatureBySign(QStringView /*accountCode*/, QStringView defaultNature, Money amount) {
  if (amount.isNegative())
    return QStringLiteral("C");
  if (!amount.isZero())
    return QStringLiteral("D");
  return defaultNature.toString();
}

bool IsValidCpf(QStringView text) {
  const auto digits = documentDigits(text);
  if (!digits)
    return false;
  if (digits->isEmpty())
    return true;
  // All-equal numbers are rejected because they pass the checksum: eleven zeros give sums of 0,
  // and eleven ones give 45 % 11 = 1 for both check digits.
  if (digits->size() != 11 || allEqual(*digits))
    return false;
  const int first = checkDigit(*digits, std::array{1, 2, 3, 4, 5, 6, 7, 8, 9});
  // The second check digit weighs the ten digits from index 1 to 9, so it includes the first check
  // digit. For 111444777 followed by 3 the sum is 225 and 225 % 11 = 5, which makes 111.444.777-35
  // valid.
  const int second = checkDigit(QStringView(*digits).mid(1), std::array{1, 2, 3, 4, 5, 6, 7, 8, 9});
  return first == digitAt(*digits, 9) && second == digitAt(*digits, 10);
}

bool IsValidCnpj(QStringView text) {
  const auto digits = documentDigits(text);
  if (!digits)
    return false;
  if (digits->isEmpty())
    return true;
  if (digits->size() != 14 || allEqual(*digits))
    return false;
  // CNPJ weights: 12 weights for the first check digit, and 13 for the second, which covers the
  // first check digit at index 12.
  const int first = checkDigit(*digits, std::array{6, 7, 8, 9, 2, 3, 4, 5, 6, 7, 8, 9});
  const int second = checkDigit(*digits, std::array{5, 6, 7, 8, 9, 2, 3, 4, 5, 6, 7, 8, 9});
  return first == digitAt(*digits, 12) && second == digitAt(*digits, 13);
}

int DeleteFilesByMask(const QString &pathWithMask) {
  const QFileInfo mask(pathWithMask);
  // Without QDir::Hidden and QDir::System those files are not listed.
  const QFileInfoList matches = mask.dir().entryInfoList({mask.fileName()}, QDir::Files);
  int deleted = 0;
  // Only successful removals are counted; a file that cannot be removed is skipped without error.
  for (const QFileInfo &file : matches)
    if (QFile::remove(file.filePath()))
      ++deleted;
  return deleted;
}

QString GetVersionText() {
  QStringList parts = QStringLiteral(GIRN_VERSION_TEXT).split(u'.');
  while (parts.size() < 4)
    parts.append(QStringLiteral("0"));
  return parts.mid(0, 4).join(u'.');
}

} // namespace girn
