/*
 * Pins down the field formatting used when writing CSV records. FormatField turns a raw text value
 * into one field for a layout code and width, followed by the separator; FormatFixed writes a
 * Money amount with a decimal comma; and IsBlank says whether text holds only spaces. The cases
 * cover padding and truncation for each code, rounding, removal of separators and line breaks,
 * unreadable numbers and dates, and independence from the machine's locale.
 */
#include "data/Errors.h"
#include "engine/FieldFormat.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <clocale>

using namespace girn;

namespace {

// One table row: the layout code, the width, the raw value and the expected field.
struct FieldCase {
  const char16_t *code;
  int width;
  QString value;
  QString field; // without the trailing separator
};

// Returns the ConversionError message that FormatField throws, or a marker text when the value
// formats without error.
QString conversionErrorOf(QStringView code, int width, const QString &value) {
  try {
    FormatField(code, width, value);
  } catch (const ConversionError &e) {
    return e.message();
  }
  return QStringLiteral("(no error)");
}

} // namespace

TEST(FormatField, EveryCodeGivesTheLayoutsField) {
  // ST trims trailing blanks, cuts to the width and drops separators and CRLF, giving one blank
  // when nothing is left and the width is above zero. SE pads with blanks to exactly the width. TF
  // and SP pad with zeros on the left. IN drops '.' and ',' and pads with zeros only when the
  // value is shorter. VL, VL2, VL3 and VL4 fix the number of decimals. VZ pads with zeros to the
  // width, and a minus sign takes the first zero. Other codes, lowercase 'st' included, cut to the
  // width and drop separators without trimming.
  const FieldCase cases[] = {
      {u"ST", 5, QString(), QStringLiteral(" ")},
      {u"ST", 5, QStringLiteral("ABCDEFG"), QStringLiteral("ABCDE")},
      {u"ST", 5, QStringLiteral("  AB  "), QStringLiteral("  AB")},
      {u"ST", 5, QStringLiteral("     "), QStringLiteral(" ")},
      {u"ST", 0, QStringLiteral("ABC"), QString()},
      {u"ST", 10, QStringLiteral("A;B"), QStringLiteral("AB")},
      {u"ST", 20, QStringLiteral("linha1\r\nlinha2"), QStringLiteral("linha1linha2")},
      {u"ST", 5, QStringLiteral("AÇÃO;É"), QStringLiteral("AÇÃOÉ")},
      {u"SE", 5, QStringLiteral("AB"), QStringLiteral("AB   ")},
      {u"SE", 3, QString(), QStringLiteral("   ")},
      {u"SE", 3, QStringLiteral("ABCDE"), QStringLiteral("ABC")},
      {u"TF", 2, QString(), QStringLiteral("00")},
      {u"TF", 2, QStringLiteral("7"), QStringLiteral("07")},
      {u"IN", 4, QStringLiteral("123456"), QStringLiteral("123456")},
      {u"IN", 2, QStringLiteral("1.234"), QStringLiteral("1234")},
      {u"IN", 6, QStringLiteral("12,5"), QStringLiteral("000125")},
      {u"IN", 3, QStringLiteral(" 7"), QStringLiteral("0 7")}, // padded until the trimmed text is wide enough
      {u"VL", 14, QStringLiteral("1234,5"), QStringLiteral("1234,50")},
      {u"VL", 14, QString(), QStringLiteral("0,00")},
      {u"VL", 14, QStringLiteral("-2,5"), QStringLiteral("-2,50")},
      {u"VL2", 14, QStringLiteral("3"), QStringLiteral("3,00")},
      {u"VL3", 14, QStringLiteral("2"), QStringLiteral("2,000")},
      {u"VL4", 14, QStringLiteral("0,12345"), QStringLiteral("0,1234")}, // ties to even at 4 decimals
      {u"VL4", 14, QStringLiteral("0,12355"), QStringLiteral("0,1236")},
      {u"VL", 14, QStringLiteral("1,005"), QStringLiteral("1,01")}, // halves away from zero at n
      {u"VL", 14, QStringLiteral("-1,005"), QStringLiteral("-1,01")},
      {u"VL", 14, QStringLiteral("1,00449"), QStringLiteral("1,00")},
      {u"VL", 14, QStringLiteral("1,00495"), QStringLiteral("1,01")}, // 1,0050 first, then 1,01
      {u"VL", 14, QStringLiteral("-0,004"), QStringLiteral("0,00")},
      {u"VL", 14, QStringLiteral("1234567890,12"), QStringLiteral("1234567890,12")},
      {u"VL", 14, QStringLiteral("123456789012345,67"), QStringLiteral("12345678901234,00")},
      {u"DS", 8, QStringLiteral("05/03/2016"), QStringLiteral("05032016")},
      {u"DS", 8, QString(), QString()},
      {u"DS", 8, QStringLiteral("   "), QString()},
      {u"DS", 8, QStringLiteral("5/3/16"), QStringLiteral("05032016")},
      {u"DB", 10, QStringLiteral("05/03/2016"), QStringLiteral("05/03/2016")},
      {u"DTR", 10, QStringLiteral("05/03/2016"), QStringLiteral("2016-03-05")},
      {u"DTR", 10, QString(), QString()},
      {u"VZ", 8, QStringLiteral("2,5"), QStringLiteral("00002,50")},
      {u"VZ", 8, QStringLiteral("-2,5"), QStringLiteral("-0002,50")},
      {u"VZ", 8, QString(), QStringLiteral("00000,00")},
      {u"VZ", 5, QStringLiteral("-12,5"), QStringLiteral("-12,50")}, // no zero to replace: no digit lost
      {u"SP", 14, QStringLiteral("12.345.678/0001-90"), QStringLiteral("12345678000190")},
      {u"SP", 11, QStringLiteral("123"), QStringLiteral("00000000123")},
      {u"SP", 4, QStringLiteral("1-2,3"), QStringLiteral("0123")},
      {u"XX", 4, QStringLiteral("AB;CDEF"), QStringLiteral("ABCD")},
      {u"st", 4, QStringLiteral("  "), QStringLiteral("  ")}, // codes are compared exactly
      {u"VL5", 4, QStringLiteral("1,5"), QStringLiteral("1,5")},
  };
  // Each expected field gains the default ';' separator, and a failure prints the code, width and
  // value.
  for (const FieldCase &c : cases) {
    const QString code = QString::fromUtf16(c.code);
    EXPECT_EQ(FormatField(code, c.width, c.value), c.field + u';')
        << qPrintable(code) << " " << c.width << " [" << qPrintable(c.value) << "]";
  }
}

// A value from the database may hold any line break and the separator; no
// field may, whatever its code, or the record would split or gain fields.
TEST(FormatField, NoFieldHoldsALineBreakOrTheSeparator) {
  // A CRLF pair is removed, while a lone CR or LF becomes a blank. For example, 'a\r\r\n\nb' turns
  // its first CR and last LF into blanks and drops the pair between them, giving 'a  b'.
  const FieldCase cases[] = {
      {u"ST", 20, QStringLiteral("a\rb\nc"), QStringLiteral("a b c")},
      {u"ST", 20, QStringLiteral("a\r\r\n\nb"), QStringLiteral("a  b")}, // the pair goes, the rest are blanks
      {u"ST", 20, QStringLiteral("a\n\rb"), QStringLiteral("a  b")},
      {u"SE", 4, QStringLiteral("a\nb"), QStringLiteral("a b ")},
      {u"XX", 9, QStringLiteral("a;\rb"), QStringLiteral("a b")},
      {u"IN", 2, QStringLiteral("1;2"), QStringLiteral("12")},
      {u"TF", 2, QStringLiteral("1\n2"), QStringLiteral("1 2")},
      {u"IN", 3, QStringLiteral("4\r\n5"), QStringLiteral("045")},
      {u"SP", 5, QStringLiteral("12;3\r"), QStringLiteral("00123 ")},
      {u"VL", 14, QStringLiteral("1;5"), QStringLiteral("15,00")},
  };
  for (const FieldCase &c : cases) {
    const QString code = QString::fromUtf16(c.code);
    const QString field = FormatField(code, c.width, c.value);
    EXPECT_EQ(field, c.field + u';') << qPrintable(code) << " [" << qPrintable(c.value) << "]";
    // Whatever the code, the field holds exactly one separator, the trailing one, and no CR or LF.
    EXPECT_EQ(field.count(u';'), 1);
    EXPECT_FALSE(field.contains(u'\r') || field.contains(u'\n'));
  }
}

TEST(FormatField, TakesTheSeparatorItIsGiven) {
  // With '|' as the separator, '|' is removed from the value, and ';' stays as ordinary text.
  EXPECT_EQ(FormatField(u"ST", 10, QStringLiteral("A|B;C"), u"|"), QStringLiteral("AB;C|"));
  EXPECT_EQ(FormatField(u"VL", 14, QStringLiteral("1,5"), u"|"), QStringLiteral("1,50|"));
}

TEST(FormatField, NumbersAndDatesThatCannotBeReadRaiseConversionErrors) {
  // Number codes read only the regional form: digits, an optional sign and a decimal comma. Only
  // the empty string counts as zero, so two blanks raise ConversionError, quoting the value as
  // given.
  EXPECT_EQ(conversionErrorOf(u"VL", 14, QStringLiteral("abc")),
            QStringLiteral("'abc' is not a valid floating point value"));
  // Thousands separators and the decimal point are not part of the regional number form.
  EXPECT_EQ(conversionErrorOf(u"VL", 14, QStringLiteral("1.234,5")),
            QStringLiteral("'1.234,5' is not a valid floating point value"));
  EXPECT_EQ(conversionErrorOf(u"VL2", 14, QStringLiteral("2.5")),
            QStringLiteral("'2.5' is not a valid floating point value"));
  EXPECT_EQ(conversionErrorOf(u"VL", 14, QStringLiteral("  ")),
            QStringLiteral("'  ' is not a valid floating point value"));
  EXPECT_EQ(conversionErrorOf(u"VZ", 8, QStringLiteral("x")),
            QStringLiteral("'x' is not a valid floating point value"));
  // Dates must be real calendar days in day/month/year order, so 31/02 and the ISO form fail. A
  // tab fails as well, while blanks alone give an empty field.
  EXPECT_EQ(conversionErrorOf(u"DS", 8, QStringLiteral("31/02/2016")),
            QStringLiteral("'31/02/2016' is not a valid date"));
  EXPECT_EQ(conversionErrorOf(u"DS", 8, QStringLiteral("2016-03-05")),
            QStringLiteral("'2016-03-05' is not a valid date"));
  EXPECT_EQ(conversionErrorOf(u"DTR", 10, QStringLiteral("\t")), QStringLiteral("'\t' is not a valid date"));
}

TEST(FormatField, BrazilianFormsWhateverTheMachineLocale) {
  // Saves Qt's default locale and switches Qt, the environment and the C library to US English, so
  // any parse or format that depends on the locale would fail here. The end of the test puts the
  // defaults back.
  const QLocale previous;
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  qputenv("LANG", "en_US.UTF-8");
  qputenv("LC_ALL", "en_US.UTF-8");
  std::setlocale(LC_ALL, "en_US.UTF-8"); // may be missing on the machine; Qt's default still changes

  EXPECT_EQ(FormatField(u"VL", 14, QStringLiteral("1234,5")), QStringLiteral("1234,50;"));
  EXPECT_EQ(FormatField(u"DS", 8, QStringLiteral("05/03/2016")), QStringLiteral("05032016;"));
  EXPECT_EQ(FormatField(u"DB", 10, QStringLiteral("05/03/2016")), QStringLiteral("05/03/2016;"));
  // A US-order date and a US-form number must still be rejected under the US locale.
  EXPECT_THROW(FormatField(u"DS", 8, QStringLiteral("12/31/2016")), ConversionError);
  EXPECT_THROW(FormatField(u"VL", 14, QStringLiteral("1,234.50")), ConversionError);
  // 12345678912345 ten-thousandths is 1234567891,2345, which at two decimals is written
  // 1234567891,23, with no thousands separator.
  EXPECT_EQ(FormatFixed(2, Money::fromUnits(12345678912345)), QStringLiteral("1234567891,23"));

  std::setlocale(LC_ALL, "C.UTF-8");
  qputenv("LANG", "C.UTF-8");
  qputenv("LC_ALL", "C.UTF-8");
  QLocale::setDefault(previous);
}

TEST(FormatFixed, ExactHalfAwayFromZeroWithDecimalComma) {
  struct Case {
    int decimals;
    Money amount;
    QString text;
  };
  // Units are ten-thousandths. 10050 is 1,005 and rounds away from zero to 1,01 (and -1,01 for the
  // negative), 25000 is 2,5 and gives 3 with no comma at zero decimals, and 15 units at six
  // decimals is 0,001500.
  const Case cases[] = {
      {2, Money::fromUnits(10050), QStringLiteral("1,01")},
      {2, Money::fromUnits(-10050), QStringLiteral("-1,01")},
      {2, Money::fromUnits(10049), QStringLiteral("1,00")},
      {0, Money::fromUnits(25000), QStringLiteral("3")},
      {2, Money(), QStringLiteral("0,00")},
      {4, Money::fromUnits(12345671234), QStringLiteral("1234567,1234")},
      {6, Money::fromUnits(15), QStringLiteral("0,001500")},
  };
  for (const Case &c : cases)
    EXPECT_EQ(FormatFixed(c.decimals, c.amount), c.text) << c.amount.units() << " " << c.decimals;
  // The text FormatFixed gives is what a "VL" field reads back.
  EXPECT_EQ(FormatField(u"VL", 14, FormatFixed(2, Money::fromUnits(-10050))), QStringLiteral("-1,01;"));
}

TEST(IsBlank, OnlyTheBlankCharacterCounts) {
  // Only U+0020 counts as blank: the empty string is blank, while tab, CR, LF and the no-break
  // space are not.
  EXPECT_TRUE(IsBlank(u""));
  EXPECT_TRUE(IsBlank(u"   "));
  EXPECT_FALSE(IsBlank(u" \t "));
  EXPECT_FALSE(IsBlank(u"\r\n"));
  EXPECT_FALSE(IsBlank(u"\u00A0"));
  EXPECT_FALSE(IsBlank(u" a "));
}
