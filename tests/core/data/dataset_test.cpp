#include "data/Dataset.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

using namespace girn;
using namespace girn::test;

// Detail rows are matched to their header by key. An installation's codes
// come from CHAR columns (padded with blanks) as often as from VARCHAR ones,
// in either case: a header's "ab    " must find the details keyed "AB", and
// the other way round, in their own order.
TEST(Dataset, KeyFilterMatchesCodesThatDifferOnlyInCaseOrTrailingBlanks) {
  TestDb db(QStringLiteral(R"(
    CREATE TABLE CAB (CODIGO CHAR(6), NOME VARCHAR(20));
    CREATE TABLE DET (CODIGO VARCHAR(6), ITEM INTEGER, VALOR NUMERIC(18,4));
    INSERT INTO CAB VALUES ('ab', 'PRIMEIRO');
    INSERT INTO CAB VALUES ('X1', 'SEGUNDO');
    INSERT INTO CAB VALUES ('ZZ', 'SEM DETALHE');
    INSERT INTO DET VALUES ('AB', 2, 10.5);
    INSERT INTO DET VALUES ('x1', 1, 7);
    INSERT INTO DET VALUES ('ab  ', 1, 3.25);
    INSERT INTO DET VALUES ('X1', 3, 1);
  )"));
  Dataset headers = db.connection().query(QStringLiteral("SELECT CODIGO, NOME FROM CAB ORDER BY NOME"));
  Dataset details = db.connection().query(QStringLiteral("SELECT CODIGO, ITEM FROM DET"));
  ASSERT_EQ(headers.text(u"CODIGO"), QStringLiteral("ab    ")); // CHAR keeps its padding

  QStringList matched;
  for (headers.first(); !headers.eof(); headers.next()) {
    QStringList items;
    for (details.setKeyFilter({QStringLiteral("codigo")}, {headers.text(u"CODIGO")}); !details.eof();
         details.next())
      items.append(details.text(u"ITEM"));
    matched.append(headers.text(u"NOME") + u'=' + items.join(u','));
  }
  EXPECT_EQ(matched, (QStringList{QStringLiteral("PRIMEIRO=2,1"), QStringLiteral("SEGUNDO=1,3"),
                                  QStringLiteral("SEM DETALHE=")}));

  // A key given with its padding, from the other side, finds the same rows.
  Dataset padded = db.connection().query(QStringLiteral("SELECT CODIGO, NOME FROM CAB"));
  padded.setKeyFilter({QStringLiteral("CODIGO")}, {QStringLiteral("AB")});
  ASSERT_FALSE(padded.eof());
  EXPECT_EQ(padded.text(u"NOME"), QStringLiteral("PRIMEIRO"));
}
