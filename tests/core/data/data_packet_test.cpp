/*
 * Tests the reading and writing of data packets: XML with a DATAPACKET root, METADATA/FIELDS
 * describing the columns and ROWDATA holding one ROW per record. WriteDataPacket turns a Dataset
 * into bytes. ReadDataPacket fills a target Dataset from bytes, replacing its columns, rows and
 * filter but keeping its name. The file variants add a path, and that path appears in their error
 * messages. Helpers build packets the way other programs write them and capture FileError
 * messages. The cases cover round trips, character encodings, row change logs and each malformed
 * form that must be refused.
 */
#include "data/DataPacket.h"
#include "data/Errors.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace girn;

namespace {

// Turns a literal with a point as decimal separator into Money. The text must parse, because the
// result is dereferenced without a check.
Money money(const char *text) {
  return *Money::parse(QString::fromLatin1(text), u'.');
}

// Reads into a dataset named T, so a test can check that reading keeps the target's own name
// rather than taking one from the packet.
Dataset read(const QByteArray &bytes) {
  Dataset d(QStringLiteral("T"));
  ReadDataPacket(bytes, d);
  return d;
}

// A packet as another program writes it: no encoding declaration, the given
// FIELD and ROW elements.
QByteArray packet(const QByteArray &fields, const QByteArray &rows,
                  const QByteArray &declaration = R"(<?xml version="1.0" standalone="yes"?>)") {
  // The default declaration names no encoding, so the reader has to infer it from the bytes.
  // Passing an empty declaration leaves the packet with no declaration at all.
  return declaration + R"(<DATAPACKET Version="2.0"><METADATA><FIELDS>)" + fields +
         R"(</FIELDS><PARAMS/></METADATA><ROWDATA>)" + rows + R"(</ROWDATA></DATAPACKET>)";
}

// Returns the FileError message. A read that wrongly succeeds returns a text with neither the
// error prefix nor any expected fragment, so the caller's checks fail.
QString readError(const QByteArray &bytes) {
  Dataset d(QStringLiteral("T"));
  try {
    ReadDataPacket(bytes, d);
  } catch (const FileError &e) {
    return e.message();
  }
  return QStringLiteral("(no error)");
}

// Every type the datasets hold, with the values that stress the format.
Dataset everyType() {
  Dataset d(QStringLiteral("ORIGEM"));
  // A Text column of width 0 (MEMO) is written as bin.hex text rather than string. The two Money
  // columns keep 4 and 2 decimals.
  d.setColumns({{QStringLiteral("NOME"), Value::Type::Text, 40, 0},
                {QStringLiteral("MEMO"), Value::Type::Text, 0, 0},
                {QStringLiteral("QTD"), Value::Type::Integer, 0, 0},
                {QStringLiteral("GRANDE"), Value::Type::Integer, 0, 0},
                {QStringLiteral("VALOR"), Value::Type::Money, 18, 4},
                {QStringLiteral("VL2"), Value::Type::Money, 15, 2},
                {QStringLiteral("TAXA"), Value::Type::Float, 0, 0},
                {QStringLiteral("DATA"), Value::Type::Date, 0, 0},
                {QStringLiteral("HORA"), Value::Type::Time, 0, 0},
                {QStringLiteral("MOMENTO"), Value::Type::DateTime, 0, 0},
                {QStringLiteral("ATIVO"), Value::Type::Boolean, 0, 0},
                {QStringLiteral("BIN"), Value::Type::Blob, 0, 0}});
  // Uses all 256 byte values, so the blob's encoding must carry every possible byte unchanged.
  QByteArray bytes;
  for (int i = 0; i < 256; ++i)
    bytes.append(static_cast<char>(i));
  // Exercises XML specials, quotes and non-ASCII text, and CR, LF, tab and trailing spaces that
  // attribute normalisation would otherwise flatten. It also holds 9007199254740993, which is 2^53
  // + 1 and cannot be held exactly by a double, plus a leap day and a time with 5 milliseconds.
  d.appendRow({Value::text(QStringLiteral("AÇÃO é \"ótima\" & <boa> €")),
               Value::text(QStringLiteral("linha 1\r\nlinha 2\n\tfim  ")), Value::integer(-7),
               Value::integer(9007199254740993LL), Value::money(money("12345678901234.5678")),
               Value::money(money("-0.0001")), Value::floating(0.1), Value::date(QDate(2016, 2, 29)),
               Value::time(QTime(10, 20, 30, 5)),
               Value::dateTime(QDateTime(QDate(2016, 12, 31), QTime(23, 59, 59, 123))), Value::boolean(true),
               Value::blob(bytes)});
  d.appendRow({}); // every field NULL
  // Holds zero, empty and small values, which must stay distinct from the NULL row above. -1234.5
  // checks how trailing decimals are written, and -1.5e-300 checks a tiny exponent.
  d.appendRow({Value::text(QString()), Value::text(QString()), Value::integer(0), Value::integer(0),
               Value::money(Money()), Value::money(money("-1234.5")), Value::floating(-1.5e-300),
               Value::date(QDate(1900, 1, 1)), Value::time(QTime(0, 0)),
               Value::dateTime(QDateTime(QDate(2016, 1, 1), QTime(0, 0))), Value::boolean(false),
               Value::blob(QByteArray())});
  return d;
}

} // namespace

TEST(DataPacket, RoundTripKeepsEveryTypeValueAndNull) {
  const Dataset source = everyType();
  const QByteArray bytes = WriteDataPacket(source);
  // The packet carries no dataset name, so the result keeps the T given by read().
  Dataset back = read(bytes);

  EXPECT_EQ(back.name(), QStringLiteral("T"));
  ASSERT_EQ(back.columnCount(), source.columnCount());
  for (int c = 0; c < source.columnCount(); ++c) {
    SCOPED_TRACE(source.columns()[c].name.toStdString());
    EXPECT_EQ(back.columns()[c].name, source.columns()[c].name);
    EXPECT_EQ(back.columns()[c].type, source.columns()[c].type);
    EXPECT_EQ(back.columns()[c].width, source.columns()[c].width);
    EXPECT_EQ(back.columns()[c].decimals, source.columns()[c].decimals);
  }
  ASSERT_EQ(back.totalRowCount(), source.totalRowCount());
  for (qsizetype r = 0; r < source.totalRowCount(); ++r)
    for (int c = 0; c < source.columnCount(); ++c)
      EXPECT_EQ(back.valueAt(r, c), source.valueAt(r, c))
          << "row " << r << " " << source.columns()[c].name.toStdString() << ": "
          << back.valueAt(r, c).asString().toStdString();
  // Reading leaves the cursor on the first row, so field() below reads row 0.
  EXPECT_EQ(back.currentRow(), 0);
  // Money is held as an integer count of ten-thousandths: 12345678901234.5678 × 10000 =
  // 123456789012345678 units. That is more digits than a double keeps exactly.
  EXPECT_EQ(back.field(u"VALOR").asMoney().units(), 123456789012345678LL);
}

// The writer always declares UTF-8 and writes the whole packet without line breaks.
TEST(DataPacket, WritesThePacketForms) {
  const QByteArray bytes = WriteDataPacket(everyType());
  EXPECT_TRUE(bytes.startsWith(
      R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?><DATAPACKET Version="2.0">)"));
  EXPECT_TRUE(bytes.endsWith("</ROWDATA></DATAPACKET>"));
  const QString text = QString::fromUtf8(bytes);
  // Two Integer columns declared alike are written as i4 and i8, and the i8 one holds a value
  // beyond 32 bits. Dates are written as YYYYMMDD. Times are HH:MM:SS followed directly by three
  // millisecond digits, so 30 s and 5 ms give 30005. A datetime joins date and time with T. An
  // all-NULL row is an empty ROW, and -1234.5 is written without a trailing zero.
  for (const char *expected :
       {R"(<FIELD attrname="NOME" fieldtype="string" WIDTH="40"/>)",
        R"(<FIELD attrname="MEMO" fieldtype="bin.hex" SUBTYPE="Text"/>)", R"(attrname="QTD" fieldtype="i4")",
        R"(attrname="GRANDE" fieldtype="i8")",
        R"(attrname="VALOR" fieldtype="fixed" DECIMALS="4" WIDTH="18")",
        R"(NOME="AÇÃO é &quot;ótima&quot; &amp; &lt;boa&gt; €")",
        R"(MEMO="linha 1&#13;&#10;linha 2&#10;&#9;fim  ")",
        R"(VALOR="12345678901234.5678" VL2="-0.0001" TAXA="0.1" DATA="20160229" HORA="10:20:30005")",
        R"(MOMENTO="20161231T23:59:59123" ATIVO="TRUE")", "<ROW/>", R"(VL2="-1234.5")"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
  // CR, LF and tab inside values go out as character references (&#13;&#10;, &#9;), so the raw
  // bytes hold none and a reader's line-end handling cannot alter them.
  EXPECT_FALSE(bytes.contains('\n'));
  EXPECT_FALSE(bytes.contains('\r'));
}

// A name with a space and accents, a name equal to the RowState row attribute, and an underscore
// name all come back exactly as given and stay separate columns.
TEST(DataPacket, NamesThatAreNotXmlNamesKeepTheirFieldName) {
  Dataset d;
  d.setColumns({{QStringLiteral("Código Fiscal"), Value::Type::Text, 10, 0},
                {QStringLiteral("RowState"), Value::Type::Integer, 0, 0},
                {QStringLiteral("F_C_digo_Fiscal"), Value::Type::Text, 5, 0}});
  d.appendRow({Value::text(QStringLiteral("x")), Value::integer(3), Value::text(QStringLiteral("y"))});
  Dataset back = read(WriteDataPacket(d));
  ASSERT_EQ(back.columnCount(), 3);
  EXPECT_EQ(back.columns()[0].name, QStringLiteral("Código Fiscal"));
  EXPECT_EQ(back.columns()[1].name, QStringLiteral("RowState"));
  EXPECT_EQ(back.text(u"Código Fiscal"), QStringLiteral("x"));
  EXPECT_EQ(back.field(u"RowState").asInteger(), 3);
  EXPECT_EQ(back.text(u"F_C_digo_Fiscal"), QStringLiteral("y"));
}

TEST(DataPacket, WritesAllRowsWhateverTheFilter) {
  Dataset d;
  d.setColumns({{QStringLiteral("K"), Value::Type::Text, 5, 0}});
  d.appendRow({Value::text(QStringLiteral("a"))});
  d.appendRow({Value::text(QStringLiteral("b"))});
  // The key filter selects only K = b, yet writing still takes both rows.
  d.setKeyFilter({QStringLiteral("K")}, {QStringLiteral("b")});
  EXPECT_EQ(read(WriteDataPacket(d)).totalRowCount(), 2);
}

TEST(DataPacket, ReadsThePacketsOfOtherPrograms) {
  // Windows-1252 bytes, no encoding declaration, types and attributes as the
  // suite's programs write them.
  const QByteArray bytes =
      packet(R"(<FIELD attrname="CODIGO" fieldtype="i2" required="true"/>)"
             R"(<FIELD attrname="SEQ" fieldtype="ui4"/>)"
             R"(<FIELD attrname="NOME" fieldtype="string" WIDTH="30"/>)"
             R"(<FIELD attrname="UNI" fieldtype="string.uni" WIDTH="20"/>)"
             R"(<FIELD attrname="VALOR" fieldtype="fixed" DECIMALS="2" WIDTH="15"/>)"
             R"(<FIELD attrname="VLFMT" fieldtype="fixedFMT" DECIMALS="4" WIDTH="20"/>)"
             R"(<FIELD attrname="PRECO" fieldtype="r8" SUBTYPE="Money"/>)"
             R"(<FIELD attrname="DT" fieldtype="date"/>)"
             R"(<FIELD attrname="HR" fieldtype="time"/>)"
             R"(<FIELD attrname="TS" fieldtype="dateTime"/>)"
             R"(<FIELD attrname="OK" fieldtype="boolean"/>)"
             R"(<FIELD attrname="OBS" fieldtype="bin.hex" SUBTYPE="Text" WIDTH="1"/>)"
             "<FIELD attrname=\"C_x00F3_d\" fieldname=\"C\xF3\x64\" fieldtype=\"string\" WIDTH=\"3\"/>",
             "<ROW RowState=\"4\" CODIGO=\"12\" SEQ=\"4000000000\" NOME=\"A\xC7\xC3O \x80 \x93x\x94\" "
             "UNI=\"&#231;&#x20AC;\" VALOR=\"-1234.56\" VLFMT=\"0.0001\" PRECO=\"1.005\" DT=\"20160305\" "
             "HR=\"08:09:10\" TS=\"20160305T10:20:30\" OK=\"FALSE\" OBS=\"a&#13;&#10;b\" C_x00F3_d=\"\xE9\"/>"
             "<ROW CODIGO=\"13\"/>",
             R"(<?xml version="1.0" standalone="yes"?>)");
  // The target starts with another column, a row and a key filter, all of which reading must
  // discard while keeping the name DESTINO.
  Dataset d(QStringLiteral("DESTINO"));
  d.setColumns({{QStringLiteral("OUTRA"), Value::Type::Text, 1, 0}});
  d.appendRow({Value::text(QStringLiteral("velha"))});
  d.setKeyFilter({QStringLiteral("OUTRA")}, {QStringLiteral("nada")});
  ReadDataPacket(bytes, d);

  EXPECT_EQ(d.name(), QStringLiteral("DESTINO"));
  EXPECT_FALSE(d.isFiltered());
  EXPECT_FALSE(d.hasField(u"OUTRA"));
  // The first ROW carries RowState 4 (inserted) and is kept as an ordinary row.
  ASSERT_EQ(d.rowCount(), 2);
  EXPECT_EQ(d.currentRow(), 0);
  EXPECT_EQ(d.field(u"CODIGO"), Value::integer(12));
  // SEQ is ui4, and 4000000000 is above the signed 32-bit maximum, yet it is still read as an
  // integer.
  EXPECT_EQ(d.field(u"SEQ"), Value::integer(4000000000LL));
  // Undeclared bytes that are not valid UTF-8 are read as Windows-1252, which yields the euro sign
  // and curly quotes in the expected text.
  EXPECT_EQ(d.text(u"NOME"), QStringLiteral("AÇÃO € “x”"));
  // Character references are decoded whatever encoding the bytes use.
  EXPECT_EQ(d.text(u"UNI"), QStringLiteral("ç€"));
  EXPECT_EQ(d.field(u"VALOR"), Value::money(money("-1234.56")));
  EXPECT_EQ(d.field(u"VLFMT"), Value::money(money("0.0001")));
  // PRECO is r8 with SUBTYPE Money, yet it stays Float (checked below), so 1.005 compares as a
  // double, not as an amount.
  EXPECT_EQ(d.field(u"PRECO"), Value::floating(1.005));
  EXPECT_EQ(d.field(u"DT"), Value::date(QDate(2016, 3, 5)));
  EXPECT_EQ(d.field(u"HR"), Value::time(QTime(8, 9, 10)));
  EXPECT_EQ(d.field(u"TS"), Value::dateTime(QDateTime(QDate(2016, 3, 5), QTime(10, 20, 30))));
  EXPECT_EQ(d.field(u"OK"), Value::boolean(false));
  EXPECT_EQ(d.field(u"OBS"), Value::text(QStringLiteral("a\r\nb")));
  // The column takes its name from fieldname; the escaped attrname only locates the value inside
  // the ROW.
  EXPECT_EQ(d.text(u"Cód"), QStringLiteral("é"));

  const auto column = [&](const char *name) {
    return d.columns()[d.requireIndex(QString::fromLatin1(name))];
  };
  EXPECT_EQ(column("NOME").width, 30);
  // A string.uni WIDTH is halved into the column width: 20 gives 10.
  EXPECT_EQ(column("UNI").width, 10);
  EXPECT_EQ(column("VALOR").type, Value::Type::Money);
  EXPECT_EQ(column("VALOR").decimals, 2);
  EXPECT_EQ(column("VALOR").width, 15);
  // fixedFMT is read like fixed, taking DECIMALS and WIDTH into the Money column.
  EXPECT_EQ(column("VLFMT").decimals, 4);
  EXPECT_EQ(column("PRECO").type, Value::Type::Float);
  EXPECT_EQ(column("OBS").type, Value::Type::Text);
  // bin.hex with SUBTYPE Text becomes a Text column of width 0, whatever the WIDTH attribute says
  // (here 1).
  EXPECT_EQ(column("OBS").width, 0);

  // The second ROW sets only CODIGO, so all its other fields read as NULL.
  d.next();
  EXPECT_EQ(d.field(u"CODIGO"), Value::integer(13));
  EXPECT_TRUE(d.field(u"NOME").isNull());
  EXPECT_TRUE(d.field(u"VALOR").isNull());
}

TEST(DataPacket, ChoosesTheEncodingFromDeclarationAndBytes) {
  const QByteArray fields = R"(<FIELD attrname="N" fieldtype="string" WIDTH="20"/>)";
  struct Case {
    const char *what;
    QByteArray declaration;
    QByteArray value;
    QString expected;
  } cases[] = {
      {"Windows-1252 bytes without declaration", R"(<?xml version="1.0" standalone="yes"?>)",
       "\xC7\xE3o \x80", QStringLiteral("Ção €")},
      {"UTF-8 bytes without declaration", R"(<?xml version="1.0" standalone="yes"?>)",
       "\xC3\x87\xC3\xA3o \xE2\x82\xAC", QStringLiteral("Ção €")},
      {"no declaration at all", "", "\xC7\xE3o", QStringLiteral("Ção")},
      {"UTF-8 declared", R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)", "\xC3\x87\xC3\xA3o",
       QStringLiteral("Ção")},
      {"ISO-8859-1 declared over bytes that are also UTF-8",
       R"(<?xml version="1.0" encoding="ISO-8859-1" standalone="yes"?>)", "\xC3\xA7", QStringLiteral("Ã§")},
      {"windows-1252 declared", R"(<?xml version='1.0' encoding='windows-1252'?>)", "\x80\x96",
       QStringLiteral("€–")},
      {"character references in ASCII", R"(<?xml version="1.0" standalone="yes"?>)", "&#199;&#227;o",
       QStringLiteral("Ção")},
  };
  // A declared encoding always wins, even ISO-8859-1 over bytes that are also valid UTF-8, which
  // then yield two characters. Without a declared encoding, valid UTF-8 is read as UTF-8 and
  // anything else as Windows-1252.
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    const QByteArray bytes = packet(fields, "<ROW N=\"" + c.value + "\"/>", c.declaration);
    EXPECT_EQ(read(bytes).text(u"N"), c.expected);
  }
  // A UTF-8 byte order mark before the declaration is accepted, and the bytes after it are read as
  // UTF-8.
  EXPECT_EQ(read("\xEF\xBB\xBF" + packet(fields, "<ROW N=\"\xC3\xA7\"/>")).text(u"N"), QStringLiteral("ç"));
}

TEST(DataPacket, AppliesTheChangeLogOfTheRows) {
  // Original of a changed row (1) followed by its new values (8), a deleted
  // row (2), an inserted row (4) and an unchanged one.
  const Dataset d = read(
      packet(R"(<FIELD attrname="ID" fieldtype="i4"/><FIELD attrname="NOME" fieldtype="string" WIDTH="10"/>)"
             R"(<FIELD attrname="VL" fieldtype="fixed" DECIMALS="2" WIDTH="15"/>)",
             R"(<ROW ID="1" NOME="um" VL="1.5"/><ROW RowState="1" ID="2" NOME="dois" VL="2"/>)"
             R"(<ROW RowState="8" VL="2.25"/><ROW RowState="2" ID="3" NOME="tres"/>)"
             R"(<ROW RowState="4" ID="4" NOME="quatro"/>)"));
  // Three rows remain: ID 1, the changed ID 2 and the inserted ID 4. The deleted ID 3 is dropped.
  ASSERT_EQ(d.totalRowCount(), 3);
  EXPECT_EQ(d.valueAt(0, 0), Value::integer(1));
  EXPECT_EQ(d.valueAt(1, 0), Value::integer(2));
  EXPECT_EQ(d.valueAt(1, 1), Value::text(QStringLiteral("dois")));
  // The RowState 8 row gives only VL, so it overlays its RowState 1 original: ID and NOME stay 2
  // and "dois" while VL becomes 2.25.
  EXPECT_EQ(d.valueAt(1, 2), Value::money(money("2.25")));
  EXPECT_EQ(d.valueAt(2, 1), Value::text(QStringLiteral("quatro")));
}

TEST(DataPacket, MalformedPacketsRaiseFileError) {
  const QByteArray intField = R"(<FIELD attrname="X" fieldtype="i4"/>)";
  // Builds a one-field packet of the given type and value. DECIMALS and WIDTH are set on every
  // field so the fixed types have their scale.
  auto one = [](const char *type, const char *value) {
    return packet(QByteArray(R"(<FIELD attrname="X" fieldtype=")") + type + R"(" DECIMALS="2" WIDTH="10"/>)",
                  QByteArray(R"(<ROW X=")") + value + R"("/>)");
  };
  struct Case {
    const char *what;
    QByteArray bytes;
    const char *expected; // part of the message
  } cases[] = {
      {"empty", "", "o pacote está vazio"},
      {"blanks only", "  \r\n", "o pacote está vazio"},
      {"not XML", "isto não é XML", "XML malformado"},
      {"binary packet", QByteArray("\x96\x19\xE0\xBD\x01\x00\x00\x00", 8), "XML malformado"},
      {"other root", R"(<?xml version="1.0"?><LOG><X/></LOG>)", "DATAPACKET não encontrado"},
      {"no METADATA", R"(<DATAPACKET Version="2.0"><ROWDATA/></DATAPACKET>)",
       "ROWDATA antes de METADATA/FIELDS"},
      {"no FIELDS", R"(<DATAPACKET Version="2.0"><METADATA><PARAMS/></METADATA></DATAPACKET>)",
       "METADATA/FIELDS não encontrado"},
      {"truncated", packet(intField, R"(<ROW X="1"/>)").left(120), "XML malformado"},
      {"tags crossed", R"(<DATAPACKET><METADATA><FIELDS></METADATA></FIELDS></DATAPACKET>)",
       "XML malformado"},
      {"garbage after the packet", packet(intField, "") + "<X/>", "XML malformado"},
      {"field without attrname", packet(R"(<FIELD fieldtype="i4"/>)", ""), "campo sem attrname"},
      {"field repeated", packet(intField + intField, ""), "campo X repetido"},
      {"unknown field type", packet(R"(<FIELD attrname="X" fieldtype="nested"/>)", ""),
       "tipo de campo 'nested' não suportado no campo X"},
      {"integer", one("i4", "12a"), "valor '12a' inválido para o campo X (i4)"},
      {"integer too big", one("i8", "99999999999999999999"), "inválido para o campo X"},
      {"amount with comma", one("fixed", "1,5"), "valor '1,5' inválido para o campo X (fixed)"},
      {"amount with two points", one("fixedFMT", "1.2.3"), "inválido para o campo X (fixedFMT)"},
      {"amount too big", one("fixed", "99999999999999999999"), "inválido para o campo X"},
      {"float with comma", one("r8", "1,5"), "inválido para o campo X (r8)"},
      {"date with dashes", one("date", "2016-02-29"), "inválido para o campo X (date)"},
      {"date that does not exist", one("date", "20150229"), "inválido para o campo X (date)"},
      {"time", one("time", "25:00:00"), "inválido para o campo X (time)"},
      {"date and time", one("dateTime", "20160305 10:00:00"), "inválido para o campo X (dateTime)"},
      {"boolean", one("boolean", "SIM"), "inválido para o campo X (boolean)"},
      {"binary that is not base64", one("bin.hex", "@@@"), "inválido para o campo X (bin.hex)"},
      {"row state", packet(intField, R"(<ROW RowState="x" X="1"/>)"), "RowState 'x' inválido"},
      {"UTF-8 declared over other bytes",
       packet(R"(<FIELD attrname="X" fieldtype="string" WIDTH="5"/>)", "<ROW X=\"\xC7\"/>",
              R"(<?xml version="1.0" encoding="UTF-8"?>)"),
       "não está em UTF-8"},
      {"encoding not supported", packet(intField, "", R"(<?xml version="1.0" encoding="EBCDIC-CP-US"?>)"),
       "codificação 'ebcdic-cp-us' não suportada"},
  };
  // Every message starts with the same prefix, followed by the specific fault. For example, the
  // 20-digit 99999999999999999999 exceeds the 64-bit range, 20150229 is not a leap day, and the
  // unsupported encoding's name is reported in lower case.
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    const QString message = readError(c.bytes);
    EXPECT_TRUE(message.startsWith(QStringLiteral("Pacote de dados inválido: "))) << message.toStdString();
    EXPECT_TRUE(message.contains(QString::fromUtf8(c.expected))) << message.toStdString();
  }
}

TEST(DataPacket, ErrorsSayTheLineAndLeaveTheTargetAlone) {
  const QByteArray bytes =
      "<?xml version=\"1.0\"?>\n<DATAPACKET Version=\"2.0\">\n"
      "<METADATA><FIELDS><FIELD attrname=\"DT\" fieldtype=\"date\"/></FIELDS></METADATA>\n"
      "<ROWDATA>\n<ROW DT=\"20160101\"/>\n<ROW DT=\"31/12/2016\"/>\n</ROWDATA></DATAPACKET>";
  // The target holds one column and one row that a failed read must leave exactly as they were.
  Dataset d;
  d.setColumns({{QStringLiteral("A"), Value::Type::Integer, 0, 0}});
  d.appendRow({Value::integer(1)});
  try {
    ReadDataPacket(bytes, d);
    FAIL() << "no error";
  } catch (const FileError &e) {
    EXPECT_EQ(e.message(),
              QStringLiteral(
                  "Pacote de dados inválido: valor '31/12/2016' inválido para o campo DT (date) (linha 6)"));
  }
  // Reading is all-or-nothing: the five good lines before the error changed nothing in the target.
  ASSERT_EQ(d.columnCount(), 1);
  EXPECT_EQ(d.totalRowCount(), 1);
  EXPECT_EQ(d.field(u"A"), Value::integer(1));
}

TEST(DataPacket, FilesAreWrittenWholeAndReadBackByName) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("LOG_ERROS.XML"));
  WriteDataPacketFile(path, everyType());
  const Dataset back = ReadDataPacketFile(path, QStringLiteral("CdsLogErros"));
  EXPECT_EQ(back.name(), QStringLiteral("CdsLogErros"));
  EXPECT_EQ(back.totalRowCount(), 3);
  // Only the written file is left in the directory, with no side file beside it.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("LOG_ERROS.XML")});

  const auto errorOf = [](auto action) -> QString {
    try {
      action();
    } catch (const FileError &e) {
      return e.message();
    }
    return QStringLiteral("(no error)");
  };
  const QString missing = dir.filePath(QStringLiteral("NAOEXISTE.XML"));
  EXPECT_TRUE(errorOf([&] {
                ReadDataPacketFile(missing, QStringLiteral("X"));
              }).startsWith(QStringLiteral("Arquivo não encontrado: ")));
  EXPECT_TRUE(errorOf([&] {
                // The subdirectory nao does not exist, so the file cannot be created and writing
                // reports the path.
                WriteDataPacketFile(dir.filePath(QStringLiteral("nao/existe.xml")), everyType());
              }).startsWith(QStringLiteral("Não foi possível gravar o arquivo ")));

  QFile bad(dir.filePath(QStringLiteral("RUIM.XML")));
  ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
  bad.write("<DATAPACKET/>");
  bad.close();
  // A DATAPACKET root with no METADATA fails as a byte read would, and the file variant appends
  // the path, so the message ends with the file name.
  const QString message = errorOf([&] { ReadDataPacketFile(bad.fileName(), QStringLiteral("X")); });
  EXPECT_TRUE(message.startsWith(QStringLiteral("Pacote de dados inválido: METADATA/FIELDS não encontrado")))
      << message.toStdString();
  EXPECT_TRUE(message.endsWith(QStringLiteral("RUIM.XML"))) << message.toStdString();
}
