/*
 * Reads, edits and writes INI files while keeping each parsed line's original text, so a save
 * changes only the lines setValue touched. parse decodes the bytes, splits them into lines and
 * classifies each one as a section, an entry or neither. Lookups walk these lines, matching
 * section and key names case-insensitively, and setValue rewrites or inserts a single line.
 * toBytes writes every line back as Windows-1252 with CRLF endings, and save commits the bytes
 * through QSaveFile.
 */
#include "shell/IniFile.h"

#include "data/Errors.h"
#include "data/FileCommit.h"
#include "data/Win1252.h"

#include <QFile>
#include <QSaveFile>

namespace girn {

namespace {

bool isQuote(QChar c) {
  return c == u'"' || c == u'\'';
}

// One pair of matching quotes around the whole value is dropped.
QString unquote(const QString &value) {
  // Both ends must be the same quote character. "'abc'" becomes abc, while "\"abc'" and a lone
  // quote are kept as they are.
  if (value.size() >= 2 && isQuote(value.front()) && value.back() == value.front())
    return value.mid(1, value.size() - 2);
  return value;
}

bool hasNonAscii(const QByteArray &bytes) {
  for (const char c : bytes)
    if (static_cast<unsigned char>(c) >= 0x80)
      return true;
  return false;
}

QString decode(const QByteArray &bytes) {
  static const QByteArray kUtf8Bom("\xEF\xBB\xBF");
  if (bytes.startsWith(kUtf8Bom))
    return QString::fromUtf8(bytes.mid(kUtf8Bom.size()));
  // A byte-order mark or valid UTF-8 with non-ASCII bytes is read as UTF-8. Everything else, plain
  // ASCII included, is read as Windows-1252.
  if (hasNonAscii(bytes) && IsValidUtf8(bytes))
    return QString::fromUtf8(bytes);
  return FromWin1252(bytes);
}

QString encodeValue(QString value) {
  // A value must fit on one line, so line breaks become spaces. CRLF is replaced first so that it
  // yields one space, not two.
  value.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
  value.replace(u'\r', u' ');
  value.replace(u'\n', u' ');
  // Quotes are added when reading would otherwise change the value. " a" is written as "\" a\"" to
  // keep its space, and "\"x\"" as "\"\"x\"\"", so that unquote gives "\"x\"" back.
  if (value != value.trimmed() || unquote(value) != value)
    return u'"' + value + u'"';
  return value;
}

} // namespace

IniFile::Line IniFile::parseLine(const QString &text) {
  Line line;
  line.text = text;
  const QString trimmed = text.trimmed();
  if (trimmed.startsWith(u'[')) {
    // Text after the last ']' is ignored. A header with no ']' takes the rest of the line as its
    // name.
    const qsizetype close = trimmed.lastIndexOf(u']');
    line.kind = Kind::Section;
    line.name = (close > 0 ? trimmed.mid(1, close - 1) : trimmed.mid(1)).trimmed();
    return line;
  }
  // Comments, lines without '=' and lines starting with '=' keep only their text and are never
  // matched by a lookup.
  if (trimmed.startsWith(u';'))
    return line;
  const qsizetype eq = trimmed.indexOf(u'=');
  if (eq <= 0)
    return line;
  line.name = trimmed.left(eq).trimmed();
  if (line.name.isEmpty())
    return line;
  line.kind = Kind::Entry;
  // The value is trimmed before unquoting, so spaces inside quotes survive.
  line.value = unquote(trimmed.mid(eq + 1).trimmed());
  return line;
}

IniFile IniFile::load(const QString &path) {
  QFile file(path);
  // A file that cannot be opened gives an empty IniFile, just like an empty file.
  if (!file.open(QIODevice::ReadOnly))
    return {};
  return parse(file.readAll());
}

IniFile IniFile::parse(const QByteArray &bytes) {
  IniFile ini;
  QString text = decode(bytes);
  // One final line break is dropped so it does not add an empty last line. toBytes ends every line
  // with CRLF again.
  if (text.endsWith(u'\n'))
    text.chop(1);
  if (text.isEmpty())
    return ini;
  for (QString line : text.split(u'\n')) {
    // The carriage return of CRLF endings is removed, so CRLF and LF files parse alike.
    if (line.endsWith(u'\r'))
      line.chop(1);
    ini.m_lines.append(parseLine(line));
  }
  return ini;
}

qsizetype IniFile::findSection(const QString &section) const {
  for (qsizetype i = 0; i < m_lines.size(); ++i)
    if (m_lines[i].kind == Kind::Section && m_lines[i].name.compare(section, Qt::CaseInsensitive) == 0)
      return i;
  return -1;
}

qsizetype IniFile::findEntry(qsizetype sectionLine, const QString &key) const {
  if (sectionLine < 0)
    return -1;
  for (qsizetype i = sectionLine + 1; i < m_lines.size() && m_lines[i].kind != Kind::Section; ++i)
    if (m_lines[i].kind == Kind::Entry && m_lines[i].name.compare(key, Qt::CaseInsensitive) == 0)
      return i;
  return -1;
}

QString IniFile::rawValue(const QString &section, const QString &key) const {
  const qsizetype i = findEntry(findSection(section), key);
  if (i < 0)
    return {};
  const QString &v = m_lines[i].value;
  // A present entry gives a non-null string even when empty, while a missing one gives a null
  // QString. This lets callers tell the two apart.
  return v.isNull() ? QStringLiteral("") : v;
}

bool IniFile::contains(const QString &section, const QString &key) const {
  return findEntry(findSection(section), key) >= 0;
}

QString IniFile::value(const QString &section, const QString &key, const QString &defaultValue) const {
  const QString v = rawValue(section, key);
  // An entry written with an empty value also falls back to the default.
  return v.isEmpty() ? defaultValue : v;
}

void IniFile::setValue(const QString &section, const QString &key, const QString &value) {
  Line line = parseLine(key + u'=' + encodeValue(value));
  const qsizetype sectionLine = findSection(section);
  if (sectionLine < 0) {
    // A blank line is added before a new section, unless the file is empty or already ends in a
    // blank line.
    if (!m_lines.isEmpty() && !m_lines.back().text.trimmed().isEmpty())
      m_lines.append(Line{});
    m_lines.append(parseLine(u'[' + section + u']'));
    m_lines.append(line);
    return;
  }
  const qsizetype entry = findEntry(sectionLine, key);
  if (entry >= 0) {
    // Keep the key as the file spells it.
    line = parseLine(m_lines[entry].name + u'=' + encodeValue(value));
    m_lines[entry] = line;
    return;
  }
  // After the section's last non-blank line, so that blank lines that
  // separate it from the next section stay where they are.
  qsizetype insertAt = sectionLine + 1;
  // Example: a section at 0, entries at 1 and 2, a blank at 3 and the next section at 4 give
  // insertAt 3.
  for (qsizetype i = sectionLine + 1; i < m_lines.size() && m_lines[i].kind != Kind::Section; ++i)
    if (!m_lines[i].text.trimmed().isEmpty())
      insertAt = i + 1;
  m_lines.insert(insertAt, line);
}

QByteArray IniFile::toBytes() const {
  QByteArray out;
  for (const Line &line : m_lines) {
    // Each line is written as its stored text, so untouched lines come back as they were read,
    // apart from the encoding and line endings.
    out += ToWin1252(line.text);
    out += "\r\n";
  }
  return out;
}

void IniFile::save(const QString &path, QFileDevice::Permissions permissions) const {
  QSaveFile file(path);
  // Every failure throws FileError with QSaveFile's error text. An uncommitted QSaveFile is
  // discarded when it goes out of scope.
  const auto fail = [&] {
    throw FileError(QStringLiteral("Não foi possível gravar o arquivo ") + path + QStringLiteral(": ") +
                    file.errorString());
  };
  if (!file.open(QIODevice::WriteOnly))
    fail();
  // Empty permissions leave the file's permissions unset.
  if (permissions && !file.setPermissions(permissions))
    fail();
  if (file.write(toBytes()) < 0)
    fail();
  QString why;
  // The write only completes through CommitWhole. A failure there throws FileError built from
  // WriteFailureReason of the reason it reports.
  if (!CommitWhole(file, &why))
    throw FileError(QStringLiteral("Não foi possível gravar o arquivo ") + path + QStringLiteral(".\r") +
                    WriteFailureReason(why));
}

} // namespace girn
