#pragma once

#include <QByteArray>
#include <QString>

namespace girn {

// Windows-1252, the ANSI code page of the users' Windows: the encoding of the
// SICOM files, of the INI files and of text columns stored without a
// character set.
QString FromWin1252(const QByteArray &bytes);
QString FromWin1252(const char *data, qsizetype size);

// A character that Windows-1252 cannot hold becomes "?", as the platform's
// own conversion does.
QByteArray ToWin1252(const QString &text);

// True when the bytes are well-formed UTF-8 (plain ASCII included).
bool IsValidUtf8(const QByteArray &bytes);

} // namespace girn
