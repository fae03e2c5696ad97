/*
 * Table-driven checks of the engine's free helper functions: text cleaning, formatting and
 * validating document numbers, dates and leap years, account balance natures, deleting files by
 * mask, and the version text. Each case pairs a label with a lambda that turns the helper's result
 * into a QString. runCases compares that text with the expected one and prints the label on a
 * mismatch.
 */
#include "data/Errors.h"
#include "engine/Helpers.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

using namespace girn;

namespace {

// call is only the label printed when result() differs from expected.
struct Case {
  const char *call;
  std::function<QString()> result;
  QString expected;
};

// Booleans and integers are turned into text so that every case fits the single QString
// comparison.
QString yesNo(bool b) {
  return b ? QStringLiteral("true") : QStringLiteral("false");
}
QString num(int n) {
  return QString::number(n);
}

void runCases(const std::vector<Case> &cases) {
  for (const Case &c : cases)
    EXPECT_EQ(c.result(), c.expected) << c.call;
}

} // namespace

TEST(Helpers, EdgeCasesOfTheGenerators) {
  const Money zero;
  // An empty or fully masked CPF is expected to pass as an unfilled field, while a CPF of
  // all-equal digits fails. ZeroFillDigits drops non-digits and keeps the rightmost digits up to
  // the width: "12-3" becomes "123", then "23", and an empty input becomes all zeros. UpperAscii
  // raises only a to z, so ç and ã stay. With a zero balance, BalanceNature goes by the code's
  // first digit, 1 giving D and 2 giving C. A non-zero balance goes by its sign, so -5 on code 4
  // gives C.
  runCases({
      {"IsValidCpf empty", [] { return yesNo(IsValidCpf(u"")); }, "true"},
      {"IsValidCpf mask", [] { return yesNo(IsValidCpf(u"___.___.___-__")); }, "true"},
      {"IsValidCpf equal digits", [] { return yesNo(IsValidCpf(u"111.111.111-11")); }, "false"},
      {"IsValidCpf correct", [] { return yesNo(IsValidCpf(u"529.982.247-25")); }, "true"},
      {"IsValidCpf letter", [] { return yesNo(IsValidCpf(u"529.982.247-2A")); }, "false"},
      {"IsValidCnpj correct", [] { return yesNo(IsValidCnpj(u"11.222.333/0001-81")); }, "true"},
      {"IsValidCnpj 13 digits", [] { return yesNo(IsValidCnpj(u"11.222.333/0001-8")); }, "false"},
      {"StripAccents AÇÃO & CIA", [] { return StripAccents(u"AÇÃO & CIA"); }, "ACAO E CIA"},
      {"StripAccents nº 5", [] { return StripAccents(u"nº 5"); }, "no 5"},
      {"DaysInMonth 01/02/2016", [] { return num(DaysInMonth(u"01/02/2016")); }, "29"},
      {"DaysInMonth 01/02/2100", [] { return num(DaysInMonth(u"01/02/2100")); }, "29"},
      {"DaysInMonth 01/13/2016", [] { return num(DaysInMonth(u"01/13/2016")); }, "31"},
      {"DaysInMonth 01/04/2016", [] { return num(DaysInMonth(u"01/04/2016")); }, "30"},
      {"ZeroFillDigits 12-3", [] { return ZeroFillDigits(u"12-3", 2); }, "23"},
      {"ZeroFillDigits empty", [] { return ZeroFillDigits(u"", 2); }, "00"},
      {"UpperAscii ação", [] { return UpperAscii(u"ação"); }, "AçãO"},
      {"BalanceNature 1.1.1 0", [zero] { return BalanceNature(u"1.1.1", zero); }, "D"},
      {"BalanceNature 2.1 0", [zero] { return BalanceNature(u"2.1", zero); }, "C"},
      {"BalanceNature 4 -5", [] { return BalanceNature(u"4", Money::fromInt(-5)); }, "C"},
  });
}

TEST(Helpers, TextOperations) {
  // DigitsOnly is expected to keep only the ASCII digits. RemoveSpaces removes spaces but not
  // tabs. TrimRightBlanks trims trailing spaces only, stops at a tab, and leaves one space of an
  // all-blank input. RightChars and ZeroPadInt cut to the rightmost characters, so 12345 padded to
  // 3 gives 345. A negative RepeatChar count gives an empty string. StripAccents turns the listed
  // symbols into spaces and strips the listed accents, keeping characters outside its list, such
  // as è and ñ.
  runCases({
      {"DigitsOnly", [] { return DigitsOnly(u"a1-2/3 ٤"); }, "123"},
      {"RemoveSpaces", [] { return RemoveSpaces(u" a b\tc "); }, "ab\tc"},
      {"RemoveLineBreaks", [] { return RemoveLineBreaks(u"a\r\nb\nc\rd"); }, "abcd"},
      {"ReplaceChar", [] { return ReplaceChar(u"1.234.5", u'.', u','); }, "1,234,5"},
      {"UpperAscii", [] { return UpperAscii(u"az AZ 09 éÉ"); }, "AZ AZ 09 éÉ"},
      {"TrimRightBlanks blanks", [] { return TrimRightBlanks(u"    "); }, " "},
      {"TrimRightBlanks empty", [] { return TrimRightBlanks(u""); }, ""},
      {"TrimRightBlanks both sides", [] { return TrimRightBlanks(u"  A \t  "); }, "  A \t"},
      {"RightChars shorter", [] { return RightChars(u"ABC", 5); }, "ABC"},
      {"RightChars", [] { return RightChars(u"ABCDE", 2); }, "DE"},
      {"RightChars 0", [] { return RightChars(u"ABC", 0); }, ""},
      {"RepeatChar", [] { return RepeatChar(3, u'0'); }, "000"},
      {"RepeatChar negative", [] { return RepeatChar(-1, u'0'); }, ""},
      {"ZeroFillDigits longer", [] { return ZeroFillDigits(u"12.345.6", 4); }, "3456"},
      {"ZeroPadInt", [] { return ZeroPadInt(7, 3); }, "007"},
      {"ZeroPadInt longer", [] { return ZeroPadInt(12345, 3); }, "345"},
      {"StripAccents table", [] { return StripAccents(u"*?!@&àâãáêéíôõóûúüçÀÂÃÁÊÉÍÔÕÓÛÚÜÇº°ª#$%´`¨^~\"'€"); },
       "    EaaaaeeiooouuucAAAAEEIOOOUUUCooa           "},
      {"StripAccents others stay", [] { return StripAccents(u"èìñ ÈÑ 1;2"); }, "èìñ ÈÑ 1;2"},
      {"IfThenText", [] { return IfThenText(true, "S", "N") + IfThenText(false, "S", "N"); }, "SN"},
  });
}

TEST(Helpers, DocumentNumbers) {
  // FormatDocumentNumber picks a mask by digit count: 14 digits get the CNPJ mask, 12 digits
  // another mask, and 11 digits the CPF mask. Any other length comes back as bare digits. For
  // 000.020.000-08, the first check digit weighs nine digits from 10 down to 2. Only the 2 in
  // fifth place counts: 2×6=12, and 12×10 mod 11 = 10 gives 0. The second weighs ten digits from
  // 11 down to 2: 2×7=14, and 14×10 mod 11 = 8.
  runCases({
      {"FormatDocumentNumber 14", [] { return FormatDocumentNumber(u"11222333000181"); },
       "11.222.333/0001-81"},
      {"FormatDocumentNumber 12", [] { return FormatDocumentNumber(u"123456789012"); }, "12.345.67890-12"},
      {"FormatDocumentNumber 11", [] { return FormatDocumentNumber(u"529.982.247-25"); }, "529.982.247-25"},
      {"FormatDocumentNumber other", [] { return FormatDocumentNumber(u"12-34"); }, "1234"},
      {"IsValidCpf plain", [] { return yesNo(IsValidCpf(u"52998224725")); }, "true"},
      {"IsValidCpf first digit wrong", [] { return yesNo(IsValidCpf(u"529.982.247-35")); }, "false"},
      {"IsValidCpf second digit wrong", [] { return yesNo(IsValidCpf(u"529.982.247-24")); }, "false"},
      {"IsValidCpf half typed", [] { return yesNo(IsValidCpf(u"529.982.___-__")); }, "false"},
      {"IsValidCpf 14 digits", [] { return yesNo(IsValidCpf(u"11222333000181")); }, "false"},
      // A check sum of 10 modulo 11 gives the digit 0.
      {"IsValidCpf sum 10", [] { return yesNo(IsValidCpf(u"000.020.000-08")); }, "true"},
      {"IsValidCnpj plain", [] { return yesNo(IsValidCnpj(u"11222333000181")); }, "true"},
      {"IsValidCnpj wrong digit", [] { return yesNo(IsValidCnpj(u"11.222.333/0001-82")); }, "false"},
      {"IsValidCnpj equal digits", [] { return yesNo(IsValidCnpj(u"00000000000000")); }, "false"},
      {"IsValidCnpj mask", [] { return yesNo(IsValidCnpj(u"__.___.___/____-__")); }, "true"},
      {"IsValidCnpj other character", [] { return yesNo(IsValidCnpj(u"11,222,333/0001-81")); }, "false"},
  });
}

TEST(Helpers, DatesAndNatures) {
  const Money zero;
  // IsLeapYear gives 1900 false and 2000 true. The text form is expected to give true for "2100",
  // "00" and "20" and false for "19". DaysInMonth accepts day/month/year with a two- or four-digit
  // year, and month/year. Money counts ten-thousandths, so -50001 units is shown as 5,0001.
  // NatureBySign goes by the sign when the value is non-zero and keeps the given nature at zero.
  runCases({
      {"IsLeapYear 1900", [] { return yesNo(IsLeapYear(1900)); }, "false"},
      {"IsLeapYear 2000", [] { return yesNo(IsLeapYear(2000)); }, "true"},
      {"IsLeapYear 2016", [] { return yesNo(IsLeapYear(2016)); }, "true"},
      {"IsLeapYear 2017", [] { return yesNo(IsLeapYear(2017)); }, "false"},
      {"IsLeapYearText 2100", [] { return yesNo(IsLeapYearText(u"2100")); }, "true"},
      {"IsLeapYearText 00", [] { return yesNo(IsLeapYearText(u"00")); }, "true"},
      {"IsLeapYearText 19", [] { return yesNo(IsLeapYearText(u"19")); }, "false"},
      {"IsLeapYearText 20", [] { return yesNo(IsLeapYearText(u"20")); }, "true"},
      {"DaysInMonth two-digit year", [] { return num(DaysInMonth(u"01/02/15")); }, "28"},
      {"DaysInMonth month/year", [] { return num(DaysInMonth(u"02/2016")); }, "29"},
      {"DaysInMonth month/year 30", [] { return num(DaysInMonth(u"11/2017")); }, "30"},
      {"DaysInMonth December", [] { return num(DaysInMonth(u"31/12/2016")); }, "31"},
      {"DaysInMonth February 2017", [] { return num(DaysInMonth(u"28/02/2017")); }, "28"},
      {"AbsValue", [] { return AbsValue(Money::fromUnits(-50001)).toString(); }, "5,0001"},
      {"BalanceNature positive", [zero] { return BalanceNature(u"2.1", Money::fromUnits(1)); }, "D"},
      {"BalanceNature 7 zero", [zero] { return BalanceNature(u"7", zero); }, "D"},
      {"BalanceNature 8 zero", [zero] { return BalanceNature(u"8", zero); }, "C"},
      {"BalanceNature 9 zero", [zero] { return BalanceNature(u"9", zero); }, ""},
      {"BalanceNature empty code", [zero] { return BalanceNature(u"", zero); }, ""},
      {"NatureBySign negative", [] { return NatureBySign(u"1", u"D", Money::fromInt(-1)); }, "C"},
      {"NatureBySign positive", [] { return NatureBySign(u"2", u"C", Money::fromInt(1)); }, "D"},
      {"NatureBySign zero", [zero] { return NatureBySign(u"1", u"C", zero); }, "C"},
  });
  // A year that is not a number throws rather than giving false.
  EXPECT_THROW(IsLeapYearText(u"ab"), ConversionError);
}

TEST(Helpers, DeleteFilesByMaskLeavesHiddenFilesAndFolders) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QDir d(dir.path());
  // A nested name makes mkpath create its subfolder first. Each file is created empty just by
  // opening it for writing.
  for (const char *name : {"ORGAO.csv", "lqd.CSV", ".oculto.csv", "notas.txt", "sub/EMP.csv"}) {
    QFile f(d.filePath(QString::fromUtf8(name)));
    d.mkpath(QFileInfo(f).path());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << name;
  }
  // A folder whose name matches the mask, which must survive the deletion.
  ASSERT_TRUE(d.mkdir(QStringLiteral("pasta.csv")));

  // Only the two visible top-level files match, and lqd.CSV counts despite its upper-case
  // extension. The hidden file, the folder and the file in the subfolder stay.
  EXPECT_EQ(DeleteFilesByMask(d.filePath(QStringLiteral("*.csv"))), 2);
  EXPECT_EQ(d.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name),
            (QStringList{".oculto.csv", "notas.txt", "pasta.csv", "sub"}));
  EXPECT_TRUE(QFile::exists(d.filePath(QStringLiteral("sub/EMP.csv"))));
  EXPECT_EQ(DeleteFilesByMask(d.filePath(QStringLiteral("nota?.txt"))), 1);
  EXPECT_EQ(DeleteFilesByMask(d.filePath(QStringLiteral("*.zip"))), 0);
}

TEST(Helpers, VersionTextHasFourNumbers) {
  const QString version = GetVersionText();
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+\\.\\d+$")).match(version).hasMatch())
      << qPrintable(version);
  // The macro gives the leading part of the version, and GetVersionText may add to it as long as
  // four dotted numbers result.
  EXPECT_TRUE(version.startsWith(QStringLiteral(GIRN_VERSION_TEXT)));
}
