#pragma once

#include "data/Money.h"

#include <QChar>
#include <QString>
#include <QStringView>

#include <cstdint>

namespace girn {

// Text. "Blank" always means the character 32.

// The characters "0" to "9" of the text, in order.
QString DigitsOnly(QStringView text);
QString RemoveSpaces(QStringView text);
// Without any CR or LF character.
QString RemoveLineBreaks(QStringView text);
QString ReplaceChar(QStringView text, QChar oldChar, QChar newChar);
// Only "a" to "z" become capitals; accented letters stay as they are.
QString UpperAscii(QStringView text);
// Trailing blanks removed, but never the first character: a text of blanks
// becomes one blank.
QString TrimRightBlanks(QStringView text);
// The text as the database's equality compares it: without its trailing
// blanks (a text of blanks becomes empty).
QStringView WithoutTrailingBlanks(QStringView text);
// The last `count` characters, or the whole text when it is not longer.
QString RightChars(QStringView text, int count);
// Empty for a count of 0 or less.
QString RepeatChar(int count, QChar character);
// The digits of the text, zero-filled on the left to the width and then cut
// to their last `width` characters (longer numbers lose leading digits).
QString ZeroFillDigits(QStringView text, int width);
// The number zero-filled to the width, then its last `width` characters.
QString ZeroPadInt(std::int64_t number, int width);
// Accented vowels and "ç" lose their accent, "&" becomes "E", "º" and "°"
// become "o", "ª" becomes "a", and * ? ! @ # $ % ´ ` ¨ ^ ~ " ' € become
// blanks. Every other character stays ("è", "ñ" included).
QString StripAccents(QStringView text);
QString IfThenText(bool condition, const QString &whenTrue, const QString &whenFalse);
// The digits in the CNPJ form (14 digits, 99.999.999/9999-99), the 12-digit
// form 99.999.99999-99, the CPF form (11 digits, 999.999.999-99), or alone.
QString FormatDocumentNumber(QStringView text);

// Dates and numbers.

// Gregorian rule.
bool IsLeapYear(int year);
// A year below 100 written with one or two digits is 19xx from 20 up and
// 20xx below; leap when divisible by 4, without the century rule. Throws
// ConversionError when the text is not a whole number.
bool IsLeapYearText(QStringView yearText);
// Days of the month of a date written day/month/year (four- or two-digit
// year) or month/year. The month is the two characters after the first
// separator; a month that is not "02", "04", "06", "09" or "11" has 31 days,
// "13" included. February follows IsLeapYearText of the year's last two
// digits, so 2100 counts as leap.
int DaysInMonth(QStringView dateText);
Money AbsValue(Money amount);
// "C" for a negative amount, "D" for a positive one. For zero the account
// code decides: a first character "1", "3", "5" or "7" gives "D", "2", "4",
// "6" or "8" gives "C", and any other gives an empty text (no nature).
QString BalanceNature(QStringView accountCode, Money amount);
// "C" for a negative amount, "D" for a positive one, defaultNature for zero.
QString NatureBySign(QStringView accountCode, QStringView defaultNature, Money amount);

// Document numbers. Only digits, blanks, "-", ".", "/" and "_" are allowed;
// a text without digits passes (an empty or masked box), a wrong count of
// digits, all digits equal or a wrong check digit fails.
bool IsValidCpf(QStringView text);
bool IsValidCnpj(QStringView text);

// Files.

// Deletes the files matching a path whose file name holds wildcards ("*",
// "?"), compared without regard to case; hidden and system files and
// folders are left alone. Returns how many files were deleted.
int DeleteFilesByMask(const QString &pathWithMask);

// The program's version as four numbers joined by ".": "1.0.0.1".
QString GetVersionText();

} // namespace girn
