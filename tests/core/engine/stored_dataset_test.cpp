/*
 * Tests LoadStoredDataset. It reads an XML data packet, stored as a blob in XMLFORFILES, into a
 * target dataset, and it leaves the caller's list of stored packets filtered to the named row.
 * SetUp stores five packets whose names match the annex pattern and one that does not. It also
 * fills the target with an unrelated column, so each test can see that column replaced. The tests
 * cover a good load, three ways a packet can be absent, a malformed packet and a round trip
 * through WriteDataPacket.
 */
#include "engine/StoredDataset.h"

#include "data/DataPacket.h"
#include "data/Errors.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

using namespace girn;

namespace {

// Wraps the given ROW elements in a packet that declares two integer fields and one fixed field
// with two decimals, so each test writes only its rows.
QByteArray statementPacket(const char *rows) {
  return QByteArray(
             R"(<?xml version="1.0" standalone="yes"?><DATAPACKET Version="2.0"><METADATA><FIELDS>)"
             R"(<FIELD attrname="TIPO_REGISTRO" fieldtype="i4"/><FIELD attrname="FASE" fieldtype="i4"/>)"
             R"(<FIELD attrname="VL_DEFICIT" fieldtype="fixed" DECIMALS="2" WIDTH="15"/>)"
             R"(</FIELDS><PARAMS/></METADATA><ROWDATA>)") +
         rows + "</ROWDATA></DATAPACKET>";
}

class StoredDatasetTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The two rows are not sorted by FASE, so the test can check that the packet's first row
    // becomes the current one.
    store("BO_ANEXO12_REC.XML", statementPacket(R"(<ROW TIPO_REGISTRO="10" FASE="2" VL_DEFICIT="-1234.56"/>)"
                                                R"(<ROW TIPO_REGISTRO="10" FASE="1" VL_DEFICIT="0.01"/>)"));
    store("BO_ANEXO12_DES.XML", statementPacket(R"(<ROW TIPO_REGISTRO="20" FASE="1"/>)"));
    // Cut-off XML, used by the FileError test.
    store("BO_ANEXO12_RUIM.XML", "<DATAPACKET><METADATA>");
    store("BO_ANEXO12_O'BRIEN.XML", statementPacket(R"(<ROW TIPO_REGISTRO="30" FASE="1"/>)"));
    // Inserted with the name only, so this row appears in the list but has no packet content.
    db.connection().execute(
        QStringLiteral("INSERT INTO XMLFORFILES (NOMEARQUIVO) VALUES ('BO_ANEXO12_NULO.XML')"));
    // Stored, but its name does not match the list's LIKE pattern, so it never appears in cdsAux.
    store("BF_ANEXO13_INGR.XML", statementPacket(R"(<ROW TIPO_REGISTRO="10" FASE="1"/>)"));

    // The annex's packet list, as the statement files open it.
    cdsAux = db.connection().query(
        QStringLiteral(" select * from XMLFORFILES Where NOMEARQUIVO LIKE 'BO_ANEXO12%' "));
    // Whatever an earlier section left in the target.
    target.setColumns({{QStringLiteral("ANTIGO"), Value::Type::Text, 5, 0}});
    target.appendRow({Value::text(QStringLiteral("velho"))});
  }

  // The name and the packet are bound as positional parameters with no column list, so XMLFORFILES
  // must have exactly these two columns, in this order.
  void store(const char *name, const QByteArray &packet) {
    db.connection().execute(QStringLiteral("INSERT INTO XMLFORFILES VALUES (?, ?)"),
                            {Value::text(QString::fromLatin1(name)), Value::blob(packet)});
  }

  void load(const char *name) {
    LoadStoredDataset(QString::fromLatin1(name), cdsAux, db.connection(), target);
  }

  test::TestDb db;
  // The caller's list; each load leaves it filtered to the loaded name.
  Dataset cdsAux{QStringLiteral("CdsAux")};
  // The load replaces this dataset's columns and rows but keeps its name.
  Dataset target{QStringLiteral("CdsAux1")};
};

} // namespace

TEST_F(StoredDatasetTest, LoadsTheNamedPacketAndLeavesTheListFiltered) {
  // Five rows: every stored name that starts with BO_ANEXO12, the contentless one included.
  ASSERT_EQ(cdsAux.rowCount(), 5);
  load("BO_ANEXO12_REC.XML");

  EXPECT_EQ(target.name(), QStringLiteral("CdsAux1"));
  EXPECT_FALSE(target.hasField(u"ANTIGO"));
  ASSERT_EQ(target.rowCount(), 2);
  EXPECT_EQ(target.currentRow(), 0);
  EXPECT_EQ(target.field(u"FASE"), Value::integer(2));
  // Money units are ten-thousandths: -1234.56 × 10000 = -12345600.
  EXPECT_EQ(target.field(u"VL_DEFICIT").asMoney().units(), -12345600);

  // The load does not restore the list afterwards; it stays filtered to the row it found.
  EXPECT_TRUE(cdsAux.isFiltered());
  ASSERT_EQ(cdsAux.rowCount(), 1);
  EXPECT_EQ(cdsAux.text(u"NOMEARQUIVO"), QStringLiteral("BO_ANEXO12_REC.XML"));

  // A name with a quote reaches the database as a parameter.
  load("BO_ANEXO12_O'BRIEN.XML");
  // A single row with TIPO_REGISTRO 30 shows that the quoted name found its own packet.
  ASSERT_EQ(target.rowCount(), 1);
  EXPECT_EQ(target.field(u"TIPO_REGISTRO"), Value::integer(30));
}

TEST_F(StoredDatasetTest, AMissingPacketEmptiesTheTarget) {
  load("BO_ANEXO12_REC.XML");
  ASSERT_EQ(target.rowCount(), 2);

  struct Case {
    const char *what;
    const char *name;
  } cases[] = {
      {"no such row", "BO_ANEXO12_RPP.XML"},
      {"stored, but not in the caller's list", "BF_ANEXO13_INGR.XML"},
      {"stored without content", "BO_ANEXO12_NULO.XML"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    // Each case first reloads a good packet, so there are rows and columns to be cleared.
    load("BO_ANEXO12_REC.XML");
    load(c.name);
    EXPECT_EQ(target.totalRowCount(), 0);
    EXPECT_EQ(target.columnCount(), 0);
    EXPECT_TRUE(cdsAux.isFiltered());
    // Only the contentless name has a row in the list, so the filter keeps one row for it and none
    // for the other two cases.
    EXPECT_EQ(cdsAux.rowCount(), QByteArray(c.name) == "BO_ANEXO12_NULO.XML" ? 1 : 0);
  }
}

TEST_F(StoredDatasetTest, AMalformedPacketRaisesFileErrorAndKeepsTheTarget) {
  // A one-row packet is loaded first, so the test can show that the failed load leaves this
  // content in place.
  load("BO_ANEXO12_DES.XML");
  try {
    load("BO_ANEXO12_RUIM.XML");
    FAIL() << "no error";
  } catch (const FileError &e) {
    EXPECT_TRUE(e.message().startsWith(QStringLiteral("Pacote de dados inválido: XML malformado")))
        << e.message().toStdString();
    EXPECT_TRUE(e.message().endsWith(QStringLiteral("BO_ANEXO12_RUIM.XML"))) << e.message().toStdString();
  }
  ASSERT_EQ(target.rowCount(), 1);
  EXPECT_EQ(target.field(u"TIPO_REGISTRO"), Value::integer(20));
}

TEST_F(StoredDatasetTest, APacketWrittenHereIsReadBackFromTheDatabase) {
  Dataset written;
  written.setColumns({{QStringLiteral("TIPO_REGISTRO"), Value::Type::Integer, 0, 0},
                      {QStringLiteral("DESCRICAO"), Value::Type::Text, 50, 0},
                      {QStringLiteral("VALOR"), Value::Type::Money, 18, 4}});
  // The non-Latin-1 characters, a CR LF pair and a money value with fourteen integer digits and
  // four decimals check that writing and reading lose nothing.
  written.appendRow({Value::integer(10), Value::text(QStringLiteral("Receita de capital – ação\r\n2ª linha")),
                     Value::money(*Money::parse(u"12345678901234.5678", u'.'))});
  store("BO_ANEXO12_RPNP.XML", WriteDataPacket(written));
  // The list from SetUp was queried before this packet was stored. Without this new query, the
  // load would treat the name as not in the list and empty the target.
  cdsAux = db.connection().query(QStringLiteral("select * from XMLFORFILES"));

  load("BO_ANEXO12_RPNP.XML");
  ASSERT_EQ(target.rowCount(), 1);
  // Compares every column of the single row and puts the column index in any failure message.
  for (int c = 0; c < written.columnCount(); ++c)
    EXPECT_EQ(target.valueAt(0, c), written.valueAt(0, c)) << c;
}
