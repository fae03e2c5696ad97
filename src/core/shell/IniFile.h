#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QList>
#include <QString>

namespace girn {

// An INI file read the way Windows' GetPrivateProfileString reads it:
// section and key names without regard to case, the first of duplicate
// sections or keys wins, lines starting with ";" are comments, and a value is
// the text after the first "=" trimmed of surrounding blanks and of one pair
// of surrounding quotes (single or double), otherwise verbatim - backslashes
// and commas are plain characters. Unlike QSettings, nothing is unescaped
// and nothing is split into lists.
//
// The text is Windows-1252. A file whose bytes form valid UTF-8 with
// characters beyond ASCII (or that starts with the UTF-8 byte order mark) is
// read as UTF-8, since the same bytes are implausible as Windows-1252 text.
// Writing always gives Windows-1252 with CR LF line ends.
class IniFile {
public:
  IniFile() = default;

  // A file that is missing or cannot be read reads as empty, as on Windows.
  static IniFile load(const QString &path);
  static IniFile parse(const QByteArray &bytes);

  // The key's value; defaultValue when the key is absent or blank.
  QString value(const QString &section, const QString &key, const QString &defaultValue = {}) const;
  bool contains(const QString &section, const QString &key) const;
  // The key's value as read, blank included; a null text when absent.
  QString rawValue(const QString &section, const QString &key) const;

  // Replaces the key's line in place, or adds the key at the end of its
  // section, or adds the section at the end of the file. Other lines,
  // comments and order are kept. A value that reading would alter (blanks or
  // quotes at its ends) is written between double quotes; line breaks inside
  // the value become blanks.
  void setValue(const QString &section, const QString &key, const QString &value);

  QByteArray toBytes() const;
  // Writes atomically (a temporary file renamed into place). Non-empty
  // permissions are given to the file before it appears. Raises FileError.
  void save(const QString &path, QFileDevice::Permissions permissions = {}) const;

private:
  enum class Kind { Other, Section, Entry };
  struct Line {
    QString text;
    Kind kind = Kind::Other;
    QString name;  // section or key name as written
    QString value; // entries: the value as read
  };
  static Line parseLine(const QString &text);
  qsizetype findSection(const QString &section) const;
  qsizetype findEntry(qsizetype sectionLine, const QString &key) const;

  QList<Line> m_lines;
};

} // namespace girn
