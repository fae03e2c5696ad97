// The month's revenue: PAREC, REC and ARC, byte for byte, with their log
// entries.
#include "files/monthly/budget/MonthlyRevenue.h"
#include "support/FilesRun.h"

#include <gtest/gtest.h>

#include <map>

using namespace girn;
using namespace girn::test;

namespace {

// Revenue lines of the prefecture: IPTU from two sources, the FPM and its
// deduction for FUNDEB (internal code 97, court code 95), a line whose plan
// entry has no name and one without plan entry; a line of the chamber and
// an extra-budget line that no file reports.
const QString kRevenue = QStringLiteral(R"(
  INSERT INTO RECTAB (CODRE, CODRE_ORIGEM, NOMRE) VALUES ('1112020000000', '11120200', 'IPTU Predial');
  INSERT INTO RECTAB (CODRE, CODRE_ORIGEM, NOMRE) VALUES ('1325010000000', '13250100', NULL);
  INSERT INTO RECTAB (CODRE, CODRE_ORIGEM, NOMRE) VALUES ('1721010200000', '17210102', 'COTA FPM');
  INSERT INTO RECTAB (CODRE, CODRE_ORIGEM, NOMRE) VALUES ('9717210102000', '9517210102', 'DEDUCAO FUNDEB FPM');
  INSERT INTO RECDIS (FICHA, CODRE, COD_TCE, EMPRESA, EXTRA, FONGRUPO, FONCODIGO) VALUES (101, '1112020000000', '11120200', 1, 'N', '1', '00');
  INSERT INTO RECDIS (FICHA, CODRE, COD_TCE, EMPRESA, EXTRA, FONGRUPO, FONCODIGO) VALUES (102, '1112020000000', '11120200', 1, 'N', '1', '01');
  INSERT INTO RECDIS (FICHA, CODRE, COD_TCE, EMPRESA, EXTRA, FONGRUPO, FONCODIGO) VALUES (106, '1721010200000', '17210102', 1, 'N', '1', '00');
  INSERT INTO RECDIS (FICHA, CODRE, COD_TCE, EMPRESA, EXTRA, FONGRUPO, FONCODIGO) VALUES (121, '9717210102000', '9517210102', 1, 'N', '1', '00');
  INSERT INTO RECDIS (FICHA, CODRE, COD_TCE, EMPRESA, EXTRA, FONGRUPO, FONCODIGO) VALUES (130, '1999990000000', '19999900', 1, 'N', '1', '00');
  INSERT INTO RECDIS (FICHA, CODRE, COD_TCE, EMPRESA, EXTRA, FONGRUPO, FONCODIGO) VALUES (131, '1325010000000', '13250100', 1, 'N', '1', '00');
  INSERT INTO RECDIS (FICHA, CODRE, COD_TCE, EMPRESA, EXTRA, FONGRUPO, FONCODIGO) VALUES (140, '1112020000000', '11120200', 2, 'N', '1', '00');
  INSERT INTO RECDIS (FICHA, CODRE, COD_TCE, EMPRESA, EXTRA, FONGRUPO, FONCODIGO) VALUES (150, '1112020000000', '11120200', 1, 'S', '1', '00');

  INSERT INTO RECALP (FICHA, DTLAN, VALOR) VALUES (101, '2016-03-05', 100.00);
  INSERT INTO RECALP (FICHA, DTLAN, VALOR) VALUES (101, '2016-03-20', -40.00);
  INSERT INTO RECALP (FICHA, DTLAN, VALOR) VALUES (102, '2016-03-06', 50.00);
  INSERT INTO RECALP (FICHA, DTLAN, VALOR) VALUES (121, '2016-03-07', 10.00);
  INSERT INTO RECALP (FICHA, DTLAN, VALOR) VALUES (106, '2016-04-01', 5.00);
  INSERT INTO RECALP (FICHA, DTLAN, VALOR) VALUES (140, '2016-03-05', 7.00);

  INSERT INTO RECEIT (FICHA, FICHADEDUZ, DTLAN, VAREC) VALUES (101, NULL, '2016-03-01', 1000.00);
  INSERT INTO RECEIT (FICHA, FICHADEDUZ, DTLAN, VAREC) VALUES (102, NULL, '2016-03-11', 200.00);
  INSERT INTO RECEIT (FICHA, FICHADEDUZ, DTLAN, VAREC) VALUES (101, NULL, '2016-03-23', -50.00);
  INSERT INTO RECEIT (FICHA, FICHADEDUZ, DTLAN, VAREC) VALUES (102, NULL, '2016-03-12', -20.00);
  INSERT INTO RECEIT (FICHA, FICHADEDUZ, DTLAN, VAREC) VALUES (106, NULL, '2016-03-10', 5000.00);
  INSERT INTO RECEIT (FICHA, FICHADEDUZ, DTLAN, VAREC) VALUES (121, 106, '2016-03-10', -1000.00);
  INSERT INTO RECEIT (FICHA, FICHADEDUZ, DTLAN, VAREC) VALUES (130, NULL, '2016-03-31', 10.00);
  INSERT INTO RECEIT (FICHA, FICHADEDUZ, DTLAN, VAREC) VALUES (131, NULL, '2016-03-20', -5.00);
  INSERT INTO RECEIT (FICHA, FICHADEDUZ, DTLAN, VAREC) VALUES (101, NULL, '2016-04-01', 999.00);
  INSERT INTO RECEIT (FICHA, FICHADEDUZ, DTLAN, VAREC) VALUES (101, NULL, '2016-02-29', 888.00);
  INSERT INTO RECEIT (FICHA, FICHADEDUZ, DTLAN, VAREC) VALUES (140, NULL, '2016-03-10', 7.00);
  INSERT INTO RECEIT (FICHA, FICHADEDUZ, DTLAN, VAREC) VALUES (150, NULL, '2016-03-10', 6.00);
)");

QString missingName(const char *file, int line) {
  return QStringLiteral(
             "ERRO|%1|%2|ESPECIFICACAO DA RECEITA CONFORME TABELA DO TCE-MG|NÃO INFORMADO.|INFORMAR "
             "EM CONFIGURAÇÕES - CÓDIGO DAS RECEITAS.")
      .arg(QLatin1String(file))
      .arg(line);
}

} // namespace

// Increases and decreases of one line apart, each with its sources; a
// deduction's increase written as a decrease of revenue (kind "2") with the
// identifier 95 of its internal code 97. Collections by heading with their
// sources, deductions positive under the heading they reduce; reversals
// positive. Names missing from the plan are logged and left blank.
TEST(MonthlyRevenue, MarchOfThePrefecture) {
  RunFixture f(kRevenue);
  const RunOutcome outcome =
      RunMonthlyFiles(f, {QStringLiteral("PAREC"), QStringLiteral("REC"), QStringLiteral("ARC")});
  ASSERT_FALSE(outcome.invalid);
  ExpectMonthlyFiles(
      f, {{QStringLiteral("PAREC.CSV"), "10;11120200100;01;2;00;11120200;1;IPTU Predial;150,00;\r\n"
                                        "11;11120200100;100;100,00;\r\n"
                                        "11;11120200100;101;50,00;\r\n"
                                        "10;95172101295;01;1;95;95172101;2;DEDUCAO FUNDEB FPM;10,00;\r\n"
                                        "11;95172101295;100;10,00;\r\n"
                                        "10;11120200200;01;2;00;11120200;2;IPTU Predial;40,00;\r\n"
                                        "11;11120200200;100;40,00;\r\n"},
          {QStringLiteral("REC.CSV"), "10;11120200;01;2;00;11120200;IPTU PREDIAL;1130,00;\r\n"
                                      "11;11120200;100;950,00;\r\n"
                                      "11;11120200;101;180,00;\r\n"
                                      "10;13250100;01;2;00;13250100; ;-5,00;\r\n"
                                      "11;13250100;100;-5,00;\r\n"
                                      "10;17210102;01;2;00;17210102;COTA FPM;5000,00;\r\n"
                                      "11;17210102;100;5000,00;\r\n"
                                      "10;19999900;01;2;00;19999900; ;10,00;\r\n"
                                      "11;19999900;100;10,00;\r\n"
                                      "10;9517210102;01;1;95;17210102;DEDUCAO FUNDEB FPM;1000,00;\r\n"
                                      "11;9517210102;100;1000,00;\r\n"},
          {QStringLiteral("ARC.CSV"), "20;01;11120200;2;00;11120200;IPTU Predial;70,00;\r\n"
                                      "21;11120200;100;50,00;\r\n"
                                      "21;11120200;101;20,00;\r\n"
                                      "20;01;13250100;2;00;13250100; ;5,00;\r\n"
                                      "21;13250100;100;5,00;\r\n"}});
  EXPECT_EQ(LogLines(f), QStringList({missingName("REC", 4), missingName("REC", 8), missingName("ARC", 4)}));
  ASSERT_EQ(outcome.files.size(), 3);
  EXPECT_EQ(outcome.files[0].records, 3);
  EXPECT_EQ(outcome.files[1].records, 5);
  EXPECT_EQ(outcome.files[2].records, 2);
}

// Without movement in the month, and for another entity's lines only, each
// file is the single "99" record.
TEST(MonthlyRevenue, NoMovementWritesTheNoDataRecord) {
  struct Case {
    const char *name;
    QString month;
    QString entity;
  };
  const Case cases[] = {
      {"May", QStringLiteral("05 - MAIO"), QStringLiteral("1")},
      {"entity without revenue lines", QStringLiteral("03 - MARÇO"), QStringLiteral("3")},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    RunFixture f(kRevenue);
    ASSERT_FALSE(RunMonthlyFiles(f, {QStringLiteral("PAREC"), QStringLiteral("REC"), QStringLiteral("ARC")},
                                 {.month = c.month, .entity = c.entity})
                     .invalid);
    ExpectMonthlyFiles(f, {{QStringLiteral("PAREC.CSV"), "99;\r\n"},
                           {QStringLiteral("REC.CSV"), "99;\r\n"},
                           {QStringLiteral("ARC.CSV"), "99;\r\n"}});
    EXPECT_TRUE(LogLines(f).isEmpty());
  }
}

namespace {

// Codes that share a prefix with different names (case decides their
// order), a prefix with a code without name, a heading without code, a
// deduction named by its 13-character prefix, headings whose lines lead to
// different names, a code with a trailing blank, a line without heading.
const QString kAwkwardNames = QStringLiteral(R"(
  INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('111202000101', 'iptu urbano');
  INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('111202000102', 'IPTU rural');
  INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('1112020002', 'IPTU territorial');
  INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('111305010101', NULL);
  INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('111305010102', 'ISS');
  INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('951721010200001', 'DEDUCAO PARA A FORMACAO');
  INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('951721010200002', 'deducao fundeb');
  INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('9517210190', 'DEDUCAO PARA FORMACAO');
  INSERT INTO RECTAB (CODRE, NOMRE) VALUES ('17210102 ', 'fpm');
  INSERT INTO RECDIS (FICHA, CODRE, COD_TCE, EMPRESA, EXTRA) VALUES (1, '111202000101', '11120200', 1, 'N');
  INSERT INTO RECDIS (FICHA, CODRE, COD_TCE, EMPRESA, EXTRA) VALUES (2, '1112020002', '11120200', 1, 'N');
  INSERT INTO RECDIS (FICHA, CODRE, COD_TCE, EMPRESA, EXTRA) VALUES (3, '111305010102', '11130501', 1, 'N');
  INSERT INTO RECDIS (FICHA, CODRE, COD_TCE, EMPRESA, EXTRA) VALUES (4, '951721010200001', '9517210102', 1, 'N');
  INSERT INTO RECDIS (FICHA, CODRE, COD_TCE, EMPRESA, EXTRA) VALUES (5, '9517210190', '9517210102', 1, 'N');
  INSERT INTO RECDIS (FICHA, CODRE, COD_TCE, EMPRESA, EXTRA) VALUES (6, '17210102', '17210102', 1, 'N');
  INSERT INTO RECDIS (FICHA, CODRE, COD_TCE, EMPRESA, EXTRA) VALUES (7, '1999999999', '19999999', 1, 'N');
  INSERT INTO RECDIS (FICHA, CODRE, COD_TCE, EMPRESA, EXTRA) VALUES (8, '17210102', '17219999', 2, 'N');
  INSERT INTO RECDIS (FICHA, CODRE, COD_TCE, EMPRESA, EXTRA) VALUES (9, '111202000101', '17219999', 2, 'N');
  INSERT INTO RECDIS (FICHA, CODRE, COD_TCE, EMPRESA, EXTRA) VALUES (10, '111202000101', NULL, 1, 'N');
  INSERT INTO RECDIS (FICHA, CODRE, COD_TCE, EMPRESA, EXTRA) VALUES (11, NULL, '11140000', 1, 'N');
)");

// REC's heading names are, row for row and in order, those of the
// statement that looks each line's name up among all revenue codes.
TEST(RecNames, AreThoseOfThePerLineLookup) {
  RunFixture f(kAwkwardNames);
  const QString perLine = QStringLiteral(
      "SELECT DISTINCT RecDis.Cod_Tce, (SELECT FIRST 1 UPPER(x.NomRe) FROM RecTab x WHERE SUBSTRING(x.CodRe "
      "FROM 1 FOR 10) = SUBSTRING(Recdis.CodRe FROM 1 FOR 10) ORDER BY x.NomRe) AS NOM_TCE FROM RecDis WHERE "
      "RecDis.Cod_Tce IS NOT NULL AND RecDis.Cod_Tce not like '9%' UNION ALL SELECT DISTINCT RecDis.Cod_Tce, "
      "(SELECT FIRST 1 UPPER(x.NomRe) FROM RecTab x WHERE SUBSTRING(x.CodRe FROM 1 FOR 13) = "
      "SUBSTRING(Recdis.CodRe FROM 1 FOR 13) ORDER BY x.NomRe) AS NOM_TCE FROM RecDis WHERE RecDis.Cod_Tce "
      "IS NOT NULL AND RecDis.Cod_Tce like '9%' ORDER BY 1");
  const QStringList expected = QueryLines(f, perLine);
  EXPECT_EQ(expected.size(), 10);
  EXPECT_EQ(QueryLines(f, RevenueHeadingNamesSql()), expected);
}

} // namespace
