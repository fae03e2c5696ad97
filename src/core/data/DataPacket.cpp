/*
 * Reads and writes a Dataset as an XML data packet. Reading first turns the bytes into text,
 * choosing the encoding by byte-order mark, then by the declared encoding, then by a UTF-8 check.
 * PacketReader then walks the document with QXmlStreamReader, turns each FIELD into a FieldDef,
 * and parses each ROW's attributes by that field's Kind. It also folds change-log rows into plain
 * rows, and the Dataset receives the result only after the whole packet has parsed. Writing
 * formats every value first, because text widths and integer sizes depend on the values, and then
 * builds the FIELD and ROW markup by hand as UTF-8. Every failure surfaces as FileError.
 */
#include "data/DataPacket.h"

#include "data/FileCommit.h"

#include "data/Errors.h"
#include "data/Win1252.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QStringDecoder>
#include <QXmlStreamReader>

#include <limits>
#include <optional>

namespace girn {

namespace {

// How a field's values are written in the packet.
enum class Kind { Text, Memo, Integer, Money, Float, Date, Time, DateTime, Boolean, Blob };

// Bits of a ROW's RowState: a packet saved with its change log keeps the
// original of a changed row (followed by its new values), deleted rows and
// inserted rows.
constexpr int kRowOriginal = 1;
// Each bit is tested with &, and readRows checks Deleted before Original before Modified, so a
// state with several bits set follows the first test that matches; for example, 3 is dropped as
// deleted.
constexpr int kRowDeleted = 2;
constexpr int kRowModified = 8;

// Messages raised while walking the XML pass the reader's line number, and other callers pass
// none; a line that is not positive gives the form without "(linha N)".
[[noreturn]] void fail(const QString &what, qint64 line = 0) {
  if (line > 0)
    throw FileError(QStringLiteral("Pacote de dados inválido: %1 (linha %2)").arg(what).arg(line));
  throw FileError(QStringLiteral("Pacote de dados inválido: %1").arg(what));
}

// ---------------------------------------------------------------- encoding

QString declaredEncoding(const QByteArray &bytes) {
  // Only the first 512 bytes are examined, and leading whitespace is trimmed, so a declaration
  // placed after blank space is still found. An empty result means no declaration or no encoding
  // attribute, and decodePacket treats that as undeclared.
  const QByteArray head = bytes.left(512).trimmed();
  if (!head.startsWith("<?xml"))
    return {};
  const qsizetype end = head.indexOf("?>");
  if (end < 0)
    return {};
  // The opening quote is captured and matched again by \1, so mismatched quotes do not match. The
  // value is trimmed and lowercased, so encoding = 'UTF-8' gives "utf-8".
  static const QRegularExpression re(QStringLiteral("encoding\\s*=\\s*([\"'])([^\"']*)\\1"));
  // fromLatin1 maps every byte to one character, so a head that is not valid UTF-8 can still be
  // searched.
  const QRegularExpressionMatch m = re.match(QString::fromLatin1(head.left(end)));
  return m.hasMatch() ? m.captured(2).trimmed().toLower() : QString();
}

// A byte-order mark decides before any declaration, so a UTF-8 mark followed by a header that
// declares ISO-8859-1 is still read as UTF-8.
QString decodePacket(const QByteArray &bytes) {
  if (bytes.startsWith("\xEF\xBB\xBF")) {
    const QByteArray body = bytes.mid(3);
    // A marked file whose body is not valid UTF-8 fails here rather than falling back to
    // Windows-1252.
    if (!IsValidUtf8(body))
      fail(QStringLiteral("o conteúdo não está em UTF-8, como indica a marca no início do arquivo"));
    return QString::fromUtf8(body);
  }
  if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
    // The two-byte mark is removed with mid(2) before decoding, and hasError reports any input the
    // decoder finds invalid.
    QStringDecoder decoder(bytes.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE
                                                        : QStringConverter::Utf16BE,
                           QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes.mid(2));
    if (decoder.hasError())
      fail(QStringLiteral("o conteúdo não está em UTF-16, como indica a marca no início do arquivo"));
    return text;
  }
  const QString declared = declaredEncoding(bytes);
  // Only these two spellings count as UTF-8; with either one, bytes that are not valid UTF-8 fail
  // instead of being guessed.
  if (declared == u"utf-8" || declared == u"utf8") {
    if (!IsValidUtf8(bytes))
      fail(QStringLiteral("o conteúdo não está em UTF-8, como declara o cabeçalho"));
    return QString::fromUtf8(bytes);
  }
  // ISO-8859-1 is read as Windows-1252, as Windows itself does.
  static const QSet<QString> kAnsi = {QStringLiteral("iso-8859-1"), QStringLiteral("iso8859-1"),
                                      QStringLiteral("latin1"),     QStringLiteral("latin-1"),
                                      QStringLiteral("l1"),         QStringLiteral("windows-1252"),
                                      QStringLiteral("cp1252"),     QStringLiteral("win1252"),
                                      QStringLiteral("iso_8859-1"), QStringLiteral("x-ansi")};
  // A declared ANSI name always goes to Windows-1252, even when the bytes would also be valid
  // UTF-8.
  if (kAnsi.contains(declared))
    return FromWin1252(bytes);
  // Any other declared name fails. A declaration of ascii or us-ascii, or no declaration at all,
  // goes on to the guess below.
  if (!declared.isEmpty() && declared != u"us-ascii" && declared != u"ascii")
    fail(QStringLiteral("codificação '%1' não suportada").arg(declared));
  // Bytes that are well-formed UTF-8 are read as UTF-8; anything else, such as a lone high byte,
  // is read as Windows-1252.
  return IsValidUtf8(bytes) ? QString::fromUtf8(bytes) : FromWin1252(bytes);
}

// ------------------------------------------------------------------ values

int toInt(QStringView s) {
  // Callers check allDigits first, so the 0 that toInt returns on failure does not arise here.
  return s.toInt();
}

// An empty view counts as all digits, which lets parseTime accept the 8-character form with no
// milliseconds.
bool allDigits(QStringView s) {
  for (QChar c : s)
    if (c.unicode() < u'0' || c.unicode() > u'9')
      return false;
  return true;
}

// yyyymmdd
std::optional<QDate> parseDate(QStringView s) {
  // Exactly eight ASCII digits are required. A month of 13, or day 31 in a 30-day month, passes
  // the digit check but fails QDate::isValid.
  if (s.size() != 8 || !allDigits(s))
    return std::nullopt;
  const QDate d(toInt(s.mid(0, 4)), toInt(s.mid(4, 2)), toInt(s.mid(6, 2)));
  if (!d.isValid())
    return std::nullopt;
  return d;
}

// hh:mm:ss or hh:mm:ssmmm
std::optional<QTime> parseTime(QStringView s) {
  // Both lengths keep the colons at positions 2 and 5. The milliseconds follow the seconds with no
  // separator: "12:30:45123" is 12:30:45.123, and in the 8-character form ms is empty.
  if ((s.size() != 8 && s.size() != 11) || s[2] != u':' || s[5] != u':')
    return std::nullopt;
  const QStringView h = s.mid(0, 2), m = s.mid(3, 2), sec = s.mid(6, 2), ms = s.mid(8);
  if (!allDigits(h) || !allDigits(m) || !allDigits(sec) || !allDigits(ms))
    return std::nullopt;
  // QTime rejects an hour of 24 or a minute or second of 60, so those give nullopt.
  const QTime t(toInt(h), toInt(m), toInt(sec), ms.isEmpty() ? 0 : toInt(ms));
  if (!t.isValid())
    return std::nullopt;
  return t;
}

// yyyymmddThh:mm:ss[mmm], or the date alone
std::optional<QDateTime> parseDateTime(QStringView s) {
  // Without a 'T' the value is the date at midnight. A trailing 'T' leaves an empty time, which
  // fails parseTime's length check.
  const qsizetype t = s.indexOf(u'T');
  const auto d = parseDate(t < 0 ? s : s.left(t));
  if (!d)
    return std::nullopt;
  if (t < 0)
    return QDateTime(*d, QTime(0, 0));
  const auto time = parseTime(s.mid(t + 1));
  if (!time)
    return std::nullopt;
  return QDateTime(*d, *time);
}

// nullopt means the text does not fit the kind, and readRows turns it into an error that names the
// field. Text and memo are kept exactly as written; the other kinds are trimmed first, except
// money, which goes to Money::parse as is.
std::optional<Value> parseValue(Kind kind, const QString &s) {
  switch (kind) {
  case Kind::Text:
  case Kind::Memo:
    return Value::text(s);
  case Kind::Integer: {
    bool ok = false;
    // toLongLong fails on an empty string and on values beyond 64 bits, so an empty integer
    // attribute is an error rather than zero.
    const qlonglong v = s.trimmed().toLongLong(&ok);
    if (!ok)
      return std::nullopt;
    return Value::integer(v);
  }
  case Kind::Money: {
    // Parsed with '.' as the decimal separator, the form in which WriteDataPacket writes amounts.
    const auto m = Money::parse(s, u'.');
    if (!m)
      return std::nullopt;
    return Value::money(*m);
  }
  case Kind::Float: {
    bool ok = false;
    const double v = s.trimmed().toDouble(&ok);
    if (!ok)
      return std::nullopt;
    return Value::floating(v);
  }
  case Kind::Date:
    if (const auto d = parseDate(QStringView(s).trimmed()))
      return Value::date(*d);
    return std::nullopt;
  case Kind::Time:
    if (const auto t = parseTime(QStringView(s).trimmed()))
      return Value::time(*t);
    return std::nullopt;
  case Kind::DateTime:
    if (const auto dt = parseDateTime(QStringView(s).trimmed()))
      return Value::dateTime(*dt);
    return std::nullopt;
  case Kind::Boolean: {
    const QString b = s.trimmed();
    // Only TRUE and FALSE, in any case, are accepted; "1" or "yes" fails.
    if (b.compare(u"TRUE", Qt::CaseInsensitive) == 0)
      return Value::boolean(true);
    if (b.compare(u"FALSE", Qt::CaseInsensitive) == 0)
      return Value::boolean(false);
    return std::nullopt;
  }
  case Kind::Blob: {
    // Memo fields never reach this case: they are read as plain text, even though the packet calls
    // them bin.hex.
    QByteArray ascii;
    ascii.reserve(s.size());
    for (QChar c : s) {
      // Any non-ASCII character cannot be base64, so it rejects the value at once.
      if (c.unicode() > 127)
        return std::nullopt;
      // Whitespace is dropped, so base64 split over several lines still decodes.
      if (!c.isSpace())
        ascii.append(static_cast<char>(c.unicode()));
    }
    // AbortOnBase64DecodingErrors makes any invalid character fail instead of being skipped.
    auto decoded = QByteArray::fromBase64Encoding(ascii, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
      return std::nullopt;
    return Value::blob(*decoded);
  }
  }
  // Reached only if kind holds a value outside the enumerators.
  return std::nullopt;
}

// ------------------------------------------------------------------ reader

struct FieldDef {
  // The attribute name under which ROW elements carry this field's values. It can differ from
  // column.name when the FIELD also has a fieldname.
  QString attrName;
  // Kept as written in the packet, for error messages and for the string.uni width rule.
  QString fieldType;
  Kind kind;
  Column column;
};

// Names are matched case-insensitively and the first match wins. An absent attribute and an empty
// one both give an empty string; hasAttribute tells them apart.
QString attribute(const QXmlStreamAttributes &attrs, QStringView name) {
  for (const QXmlStreamAttribute &a : attrs)
    if (a.name().compare(name, Qt::CaseInsensitive) == 0)
      return a.value().toString();
  return {};
}

bool hasAttribute(const QXmlStreamAttributes &attrs, QStringView name) {
  for (const QXmlStreamAttribute &a : attrs)
    if (a.name().compare(name, Qt::CaseInsensitive) == 0)
      return true;
  return false;
}

bool isElement(const QXmlStreamReader &xml, QStringView name) {
  return xml.name().compare(name, Qt::CaseInsensitive) == 0;
}

// Used once per packet. read consumes the stream and collects fields and rows in members, moving
// them out only at the end, so a failure throws before the caller's outputs are touched.
class PacketReader {
public:
  explicit PacketReader(const QString &text) : m_xml(text) {}

  void read(QList<Column> &columns, std::vector<Dataset::Row> &rows) {
    // A false result can mean malformed XML, so checkXml runs first and reports the parser's own
    // error ahead of the generic message.
    if (!m_xml.readNextStartElement()) {
      checkXml();
      fail(QStringLiteral("elemento DATAPACKET não encontrado"), m_xml.lineNumber());
    }
    if (!isElement(m_xml, u"DATAPACKET"))
      fail(QStringLiteral("elemento DATAPACKET não encontrado (o documento começa por <%1>)")
               .arg(m_xml.name().toString()),
           m_xml.lineNumber());
    bool haveFields = false;
    // Children of DATAPACKET are visited in order and unknown ones are skipped. Several ROWDATA
    // elements all append to the same rows.
    while (m_xml.readNextStartElement()) {
      if (isElement(m_xml, u"METADATA")) {
        while (m_xml.readNextStartElement()) {
          // Only the first FIELDS counts; a later one is skipped, so the columns cannot change
          // after rows have been read against them.
          if (isElement(m_xml, u"FIELDS") && !haveFields) {
            readFields();
            haveFields = true;
          } else {
            m_xml.skipCurrentElement();
          }
        }
      } else if (isElement(m_xml, u"ROWDATA")) {
        if (!haveFields)
          fail(QStringLiteral("ROWDATA antes de METADATA/FIELDS"), m_xml.lineNumber());
        readRows();
      } else {
        m_xml.skipCurrentElement();
      }
    }
    // readNextStartElement also stops on a parse error, so the error is checked before the "not
    // found" message, which would otherwise hide it.
    checkXml();
    if (!haveFields)
      fail(QStringLiteral("METADATA/FIELDS não encontrado"), m_xml.lineNumber());
    // Reading on to the end reports malformed content that follows the closing DATAPACKET.
    while (!m_xml.atEnd())
      m_xml.readNext();
    checkXml();

    // Columns come out in FIELD order, which matches the indexes that m_byAttr gives the rows.
    columns.clear();
    for (const FieldDef &f : m_fields)
      columns.append(f.column);
    rows = std::move(m_rows);
  }

private:
  void checkXml() {
    if (m_xml.hasError())
      fail(QStringLiteral("XML malformado (%1)").arg(m_xml.errorString()), m_xml.lineNumber());
  }

  void readFields() {
    QSet<QString> names;
    while (m_xml.readNextStartElement()) {
      if (!isElement(m_xml, u"FIELD")) {
        m_xml.skipCurrentElement();
        continue;
      }
      const QXmlStreamAttributes attrs = m_xml.attributes();
      FieldDef f;
      f.attrName = attribute(attrs, u"attrname");
      // attrname is required because ROW attributes are matched to fields by it.
      if (f.attrName.isEmpty())
        fail(QStringLiteral("campo sem attrname"), m_xml.lineNumber());
      f.fieldType = attribute(attrs, u"fieldtype");
      // A fieldname attribute, when present, names the column; otherwise the attrname does.
      f.column.name = hasAttribute(attrs, u"fieldname") ? attribute(attrs, u"fieldname") : f.attrName;
      const QString subtype = attribute(attrs, u"SUBTYPE");
      // Missing or non-numeric WIDTH gives 0.
      const int width = attribute(attrs, u"WIDTH").toInt();
      const auto kind = kindOf(f.fieldType, subtype);
      if (!kind)
        fail(QStringLiteral("tipo de campo '%1' não suportado no campo %2").arg(f.fieldType, f.column.name),
             m_xml.lineNumber());
      f.kind = *kind;
      switch (f.kind) {
      case Kind::Text:
        f.column.type = Value::Type::Text;
        // A Unicode string's width counts bytes, two per character.
        f.column.width = f.fieldType.compare(u"string.uni", Qt::CaseInsensitive) == 0 ? width / 2 : width;
        break;
      case Kind::Memo:
        f.column.type = Value::Type::Text;
        break;
      case Kind::Integer:
        f.column.type = Value::Type::Integer;
        break;
      case Kind::Money:
        f.column.type = Value::Type::Money;
        f.column.width = width;
        // A missing DECIMALS gives 0.
        f.column.decimals = attribute(attrs, u"DECIMALS").toInt();
        break;
      case Kind::Float:
        f.column.type = Value::Type::Float;
        break;
      case Kind::Date:
        f.column.type = Value::Type::Date;
        break;
      case Kind::Time:
        f.column.type = Value::Type::Time;
        break;
      case Kind::DateTime:
        f.column.type = Value::Type::DateTime;
        break;
      case Kind::Boolean:
        f.column.type = Value::Type::Boolean;
        break;
      case Kind::Blob:
        f.column.type = Value::Type::Blob;
        break;
      }
      // Column names are compared in upper case, matching Dataset's field lookup, while attrnames
      // are compared exactly. A repeat of either fails.
      if (names.contains(f.column.name.toUpper()) || m_byAttr.contains(f.attrName))
        fail(QStringLiteral("campo %1 repetido").arg(f.column.name), m_xml.lineNumber());
      names.insert(f.column.name.toUpper());
      m_byAttr.insert(f.attrName, static_cast<int>(m_fields.size()));
      // Two attrnames that differ only in case are both accepted, and the later one owns the
      // folded key. That key is consulted only when no exact match exists.
      m_byAttrFolded.insert(f.attrName.toCaseFolded(), static_cast<int>(m_fields.size()));
      m_fields.append(std::move(f));
      // Skips anything nested inside FIELD and moves on to the next sibling.
      m_xml.skipCurrentElement();
    }
  }

  // The type is lowercased, so "fixedFMT" and "dateTime" match. For bin.hex the SUBTYPE decides:
  // Text or WideText gives a memo, and any other subtype, or none, gives a blob. An unknown type
  // returns nullopt, which readFields reports.
  static std::optional<Kind> kindOf(const QString &fieldType, const QString &subtype) {
    static const QHash<QString, Kind> kKinds = {{QStringLiteral("string"), Kind::Text},
                                                {QStringLiteral("string.uni"), Kind::Text},
                                                {QStringLiteral("i1"), Kind::Integer},
                                                {QStringLiteral("i2"), Kind::Integer},
                                                {QStringLiteral("i4"), Kind::Integer},
                                                {QStringLiteral("i8"), Kind::Integer},
                                                {QStringLiteral("ui1"), Kind::Integer},
                                                {QStringLiteral("ui2"), Kind::Integer},
                                                {QStringLiteral("ui4"), Kind::Integer},
                                                {QStringLiteral("fixed"), Kind::Money},
                                                {QStringLiteral("fixedfmt"), Kind::Money},
                                                {QStringLiteral("r8"), Kind::Float},
                                                {QStringLiteral("r4"), Kind::Float},
                                                {QStringLiteral("date"), Kind::Date},
                                                {QStringLiteral("time"), Kind::Time},
                                                {QStringLiteral("datetime"), Kind::DateTime},
                                                {QStringLiteral("sqldatetime"), Kind::DateTime},
                                                {QStringLiteral("boolean"), Kind::Boolean}};
    const QString type = fieldType.trimmed().toLower();
    if (type == u"bin.hex") {
      const QString sub = subtype.trimmed().toLower();
      return sub == u"text" || sub == u"widetext" ? Kind::Memo : Kind::Blob;
    }
    const auto it = kKinds.constFind(type);
    if (it == kKinds.cend())
      return std::nullopt;
    return *it;
  }

  // A row flagged as original is held in original until the next ROW shows whether new values
  // follow it.
  void readRows() {
    std::optional<Dataset::Row> original;
    while (m_xml.readNextStartElement()) {
      if (!isElement(m_xml, u"ROW")) {
        m_xml.skipCurrentElement();
        continue;
      }
      // Columns the ROW does not mention stay default-constructed, which is how a NULL left out of
      // the ROW comes back.
      Dataset::Row row(m_fields.size());
      int state = 0;
      // Records which columns this ROW carried, so a modified row replaces only those in the held
      // original.
      QList<int> present;
      for (const QXmlStreamAttribute &a : m_xml.attributes()) {
        if (a.name().compare(u"RowState", Qt::CaseInsensitive) == 0) {
          bool ok = false;
          state = a.value().toInt(&ok);
          if (!ok)
            fail(QStringLiteral("RowState '%1' inválido").arg(a.value().toString()), m_xml.lineNumber());
          continue;
        }
        // An exact attrname match is tried first, then a case-folded one. Attributes that match no
        // field are ignored.
        int column = m_byAttr.value(a.name().toString(), -1);
        if (column < 0)
          column = m_byAttrFolded.value(a.name().toString().toCaseFolded(), -1);
        if (column < 0)
          continue;
        const FieldDef &f = m_fields[column];
        const QString text = a.value().toString();
        auto value = parseValue(f.kind, text);
        if (!value)
          fail(QStringLiteral("valor '%1' inválido para o campo %2 (%3)")
                   .arg(text, f.column.name, f.fieldType),
               m_xml.lineNumber());
        row[column] = std::move(*value);
        present.append(column);
      }
      // Moves past the ROW's end before the row is classified.
      m_xml.skipCurrentElement();

      // A deleted row is dropped, and so is any original still held.
      if (state & kRowDeleted) {
        original.reset();
        continue;
      }
      // If an original is already held, it is kept as a row of its own before the new one takes
      // its place.
      if (state & kRowOriginal) {
        // Held until its new values come in the next ROW.
        if (original)
          m_rows.push_back(std::move(*original));
        original = std::move(row);
        continue;
      }
      // For example, an original with A=1 and B=2 followed by a modified ROW carrying B=3 yields
      // one row with A=1 and B=3. A modified ROW with no held original falls through and is kept
      // as a plain row.
      if ((state & kRowModified) && original) {
        // The new values carry the changed fields; the rest is the original's.
        Dataset::Row merged = std::move(*original);
        original.reset();
        for (int c : present)
          merged[c] = std::move(row[c]);
        m_rows.push_back(std::move(merged));
        continue;
      }
      // A held original that no modified ROW followed is kept ahead of this row, so the order is
      // preserved.
      if (original) {
        m_rows.push_back(std::move(*original));
        original.reset();
      }
      m_rows.push_back(std::move(row));
    }
    // An original left at the end of ROWDATA is kept.
    if (original)
      m_rows.push_back(std::move(*original));
  }

  QXmlStreamReader m_xml;
  QList<FieldDef> m_fields;
  // Maps each exact attrname to its index in m_fields.
  QHash<QString, int> m_byAttr;
  // Case-folded fallback for ROW attributes whose case differs from the FIELD's.
  QHash<QString, int> m_byAttrFolded;
  std::vector<Dataset::Row> m_rows;
};

// ------------------------------------------------------------------ writer

bool isXmlChar(char32_t c) {
  // Matches the Char production of XML 1.0.
  return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
         (c >= 0x10000 && c <= 0x10FFFF);
}

// Attribute text. Line ends and tabs go as character references, which the
// reader's attribute normalisation keeps; characters XML cannot carry at
// all become "?", as characters outside a code page do.
void appendEscaped(QString &out, const QString &text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text.at(i);
    switch (c.unicode()) {
    case u'&':
      out += QLatin1String("&amp;");
      continue;
    case u'<':
      out += QLatin1String("&lt;");
      continue;
    case u'>':
      out += QLatin1String("&gt;");
      continue;
    case u'"':
      out += QLatin1String("&quot;");
      continue;
    case u'\r':
      out += QLatin1String("&#13;");
      continue;
    case u'\n':
      out += QLatin1String("&#10;");
      continue;
    case u'\t':
      out += QLatin1String("&#9;");
      continue;
    default:
      break;
    }
    // A valid surrogate pair is copied whole; a lone surrogate, or a control character such as
    // U+0001, becomes '?'.
    if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
      out += c;
      out += text.at(++i);
    } else if (c.isSurrogate() || !isXmlChar(c.unicode())) {
      out += u'?';
    } else {
      out += c;
    }
  }
}

// The name must start with an ASCII letter or underscore, then use only letters, digits, '_', '-'
// or '.'. "RowState" is excluded because the reader takes that attribute as the row's state, so
// "2nd" or "RowState" get an F_ name instead.
bool isPlainName(const QString &name) {
  if (name.isEmpty() || name.compare(u"RowState", Qt::CaseInsensitive) == 0)
    return false;
  for (qsizetype i = 0; i < name.size(); ++i) {
    const char16_t c = name.at(i).unicode();
    const bool letter = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
    const bool other = (c >= u'0' && c <= u'9') || c == u'-' || c == u'.';
    if (!letter && (i == 0 || !other))
      return false;
  }
  return true;
}

// A name XML accepts as an attribute, unique in the packet; the field's own
// name then goes in fieldname.
QString attrNameFor(const QString &name, QSet<QString> &used) {
  // A name that is not plain becomes F_ followed by its characters, with anything outside
  // [A-Za-z0-9_] replaced by '_'; "Preço unit." gives "F_Pre_o_unit_".
  QString base;
  if (isPlainName(name)) {
    base = name;
  } else {
    base = QStringLiteral("F_");
    for (QChar c : name) {
      const char16_t u = c.unicode();
      const bool ok =
          (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'_';
      base += ok ? c : QChar(u'_');
    }
  }
  QString candidate = base;
  // Uniqueness is checked case-folded because the reader falls back to case-folded lookup. After
  // "Name", a column "NAME" gets "NAME_2", and a third gets "NAME_3".
  for (int n = 2; used.contains(candidate.toCaseFolded()); ++n)
    candidate = base + u'_' + QString::number(n);
  used.insert(candidate.toCaseFolded());
  return candidate;
}

QString twoDigits(int v) {
  return QStringLiteral("%1").arg(v, 2, 10, QChar(u'0'));
}

QString formatDate(QDate d) {
  return QStringLiteral("%1%2%3")
      .arg(d.year(), 4, 10, QChar(u'0'))
      .arg(twoDigits(d.month()), twoDigits(d.day()));
}

// Milliseconds always take three digits with no separator, so 9:05:03.007 gives "09:05:03007", the
// 11-character form that parseTime reads.
QString formatTime(QTime t) {
  return QStringLiteral("%1:%2:%3%4")
      .arg(twoDigits(t.hour()), twoDigits(t.minute()), twoDigits(t.second()))
      .arg(t.msec(), 3, 10, QChar(u'0'));
}

// Null and Text columns become Text when the column has a width and Memo otherwise.
Kind kindFor(const Column &c) {
  switch (c.type) {
  case Value::Type::Integer:
    return Kind::Integer;
  case Value::Type::Money:
    return Kind::Money;
  case Value::Type::Float:
    return Kind::Float;
  case Value::Type::Date:
    return Kind::Date;
  case Value::Type::Time:
    return Kind::Time;
  case Value::Type::DateTime:
    return Kind::DateTime;
  case Value::Type::Boolean:
    return Kind::Boolean;
  case Value::Type::Blob:
    return Kind::Blob;
  case Value::Type::Null:
  case Value::Type::Text:
    break;
  }
  // A text without a known width is written as a memo, so no reader cuts it.
  return c.width > 0 ? Kind::Text : Kind::Memo;
}

// The packet text of a non-NULL value; nullopt for a date or time that is
// not valid, which is written as NULL.
std::optional<QString> formatValue(Kind kind, const Value &v) {
  // The as* conversions can throw ConversionError, which WriteDataPacket reports as a FileError
  // naming the field and row.
  switch (kind) {
  case Kind::Text:
  case Kind::Memo:
    return v.asString();
  case Kind::Integer:
    return QString::number(v.asInteger());
  case Kind::Money:
    return v.asMoney().toString(u'.');
  case Kind::Float:
    // Shortest form that reads back to the same double. toUpper makes the exponent 'E', so 1e-07
    // is written "1E-07".
    return QString::number(v.asFloat(), 'g', QLocale::FloatingPointShortest).toUpper();
  case Kind::Date: {
    const QDate d = v.asDate();
    if (!d.isValid())
      return std::nullopt;
    return formatDate(d);
  }
  case Kind::Time: {
    const QTime t = v.asTime();
    if (!t.isValid())
      return std::nullopt;
    return formatTime(t);
  }
  case Kind::DateTime: {
    const QDateTime dt = v.asDateTime();
    if (!dt.isValid())
      return std::nullopt;
    return formatDate(dt.date()) + u'T' + formatTime(dt.time());
  }
  case Kind::Boolean:
    return v.asBoolean() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
  case Kind::Blob:
    // The base64 has no line breaks, and it is ASCII, so fromLatin1 maps it exactly.
    return QString::fromLatin1(v.asBytes().toBase64());
  }
  return std::nullopt;
}

} // namespace

// Input that is empty or only whitespace fails before any decoding.
void ReadDataPacket(const QByteArray &bytes, Dataset &target) {
  if (bytes.trimmed().isEmpty())
    fail(QStringLiteral("o pacote está vazio"));
  QString text = decodePacket(bytes);
  // Drops a U+FEFF still left at the start of the decoded text, so the XML reader meets the
  // declaration first.
  if (text.startsWith(QChar(0xFEFF)))
    text.remove(0, 1);
  QList<Column> columns;
  std::vector<Dataset::Row> rows;
  // Parsing fills locals, and target is changed only after read returns, so a failed packet leaves
  // it as it was.
  PacketReader(text).read(columns, rows);
  target.setColumns(std::move(columns));
  for (Dataset::Row &row : rows)
    target.appendRow(std::move(row));
  // Leaves the cursor on the first row.
  target.first();
}

QByteArray WriteDataPacket(const Dataset &source) {
  const QList<Column> &columns = source.columns();
  QList<Kind> kinds;
  QStringList attrNames;
  QSet<QString> used;
  for (const Column &col : columns) {
    kinds.append(kindFor(col));
    attrNames.append(attrNameFor(col.name, used));
  }

  // Values first: the width of a text and the size of an integer depend on them.
  std::vector<std::vector<std::optional<QString>>> cells(source.totalRowCount());
  QList<int> longest(columns.size(), 0);
  QList<bool> wide(columns.size(), false);
  // Walks totalRowCount with valueAt, so rows hidden by a key filter are written too.
  for (qsizetype r = 0; r < source.totalRowCount(); ++r) {
    cells[r].resize(columns.size());
    for (int c = 0; c < columns.size(); ++c) {
      const Value &v = source.valueAt(r, c);
      if (v.isNull())
        continue;
      try {
        cells[r][c] = formatValue(kinds[c], v);
        // One value outside the 32-bit range, such as 3000000000, makes the whole column i8.
        if (kinds[c] == Kind::Integer) {
          const std::int64_t n = v.asInteger();
          wide[c] = wide[c] || n > std::numeric_limits<std::int32_t>::max() ||
                    n < std::numeric_limits<std::int32_t>::min();
        }
      } catch (const ConversionError &e) {
        // Rows are numbered from 1 in the message.
        throw FileError(QStringLiteral("Não foi possível gravar o pacote de dados: campo %1, registro %2: %3")
                            .arg(columns[c].name)
                            .arg(r + 1)
                            .arg(e.message()));
      }
      // Lengths are counted in UTF-16 units of the formatted text.
      if (cells[r][c])
        longest[c] = std::max(longest[c], static_cast<int>(cells[r][c]->size()));
    }
  }

  QString out;
  out += QLatin1String(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                       R"(<DATAPACKET Version="2.0"><METADATA><FIELDS>)");
  for (int c = 0; c < columns.size(); ++c) {
    const Column &col = columns[c];
    out += QLatin1String("<FIELD attrname=\"");
    appendEscaped(out, attrNames[c]);
    out += u'"';
    // fieldname is written only when the attribute name had to differ from the column name, and
    // the reader then restores the column name from it.
    if (attrNames[c] != col.name) {
      out += QLatin1String(" fieldname=\"");
      appendEscaped(out, col.name);
      out += u'"';
    }
    switch (kinds[c]) {
    case Kind::Text:
      // The width grows to fit the longest value; a column of width 10 holding a 14-character
      // value gets WIDTH="14".
      out += QStringLiteral(R"( fieldtype="string" WIDTH="%1")").arg(std::max({col.width, longest[c], 1}));
      break;
    case Kind::Memo:
      out += QLatin1String(R"( fieldtype="bin.hex" SUBTYPE="Text")");
      break;
    case Kind::Integer:
      out += wide[c] ? QLatin1String(R"( fieldtype="i8")") : QLatin1String(R"( fieldtype="i4")");
      break;
    case Kind::Money:
      // A column without decimals uses Money::kScale, and one without a width uses 18.
      out += QStringLiteral(R"( fieldtype="fixed" DECIMALS="%1" WIDTH="%2")")
                 .arg(col.decimals > 0 ? col.decimals : Money::kScale)
                 .arg(col.width > 0 ? col.width : 18);
      break;
    case Kind::Float:
      out += QLatin1String(R"( fieldtype="r8")");
      break;
    case Kind::Date:
      out += QLatin1String(R"( fieldtype="date")");
      break;
    case Kind::Time:
      out += QLatin1String(R"( fieldtype="time")");
      break;
    case Kind::DateTime:
      out += QLatin1String(R"( fieldtype="dateTime")");
      break;
    case Kind::Boolean:
      out += QLatin1String(R"( fieldtype="boolean")");
      break;
    case Kind::Blob:
      out += QLatin1String(R"( fieldtype="bin.hex" SUBTYPE="Binary")");
      break;
    }
    out += QLatin1String("/>");
  }
  out += QLatin1String("</FIELDS><PARAMS/></METADATA><ROWDATA>");
  // A row whose values are all NULL is still written as <ROW/>, and the reader reads it back as a
  // row of NULLs.
  for (const auto &row : cells) {
    out += QLatin1String("<ROW");
    for (int c = 0; c < columns.size(); ++c) {
      if (!row[c])
        continue;
      out += u' ';
      // Not escaped, since attrNameFor yields only letters, digits, '_', '-' and '.'.
      out += attrNames[c];
      out += QLatin1String("=\"");
      appendEscaped(out, *row[c]);
      out += u'"';
    }
    out += QLatin1String("/>");
  }
  out += QLatin1String("</ROWDATA></DATAPACKET>");
  // Encoded as UTF-8 to agree with the declaration written above.
  return out.toUtf8();
}

Dataset ReadDataPacketFile(const QString &path, const QString &datasetName) {
  QFile file(path);
  // Checked apart from open so a missing file gets its own message.
  if (!file.exists())
    throw FileError(QStringLiteral("Arquivo não encontrado: %1").arg(QDir::toNativeSeparators(path)));
  if (!file.open(QIODevice::ReadOnly))
    throw FileError(QStringLiteral("Não foi possível ler o arquivo %1: %2")
                        .arg(QDir::toNativeSeparators(path), file.errorString()));
  const QByteArray bytes = file.readAll();
  Dataset dataset(datasetName);
  try {
    ReadDataPacket(bytes, dataset);
  } catch (const FileError &e) {
    // A parse error is thrown again with the file's native path on a new line; other exception
    // types pass through unchanged.
    throw FileError(QStringLiteral("%1\nArquivo: %2").arg(e.message(), QDir::toNativeSeparators(path)));
  }
  return dataset;
}

void WriteDataPacketFile(const QString &path, const Dataset &source) {
  // The whole packet is built before the file is opened, so a conversion error leaves the existing
  // file untouched.
  const QByteArray bytes = WriteDataPacket(source);
  QSaveFile file(path);
  QString why;
  // why keeps the first failure. A QSaveFile that is not committed discards its temporary file, so
  // path is replaced only on success.
  if (!file.open(QIODevice::WriteOnly))
    why = file.errorString();
  else if (file.write(bytes) != bytes.size())
    why = LastWriteError(file);
  else if (!CommitWhole(file, &why) && why.isEmpty())
    why = file.errorString();
  if (!why.isEmpty())
    throw FileError(QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                        .arg(QDir::toNativeSeparators(path), WriteFailureReason(why)));
}

} // namespace girn
