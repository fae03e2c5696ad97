// The payables carried over from earlier years (RSP), byte for byte, with
// their log entries.
#include "support/FilesRun.h"

#include <gtest/gtest.h>

using namespace girn;
using namespace girn::test;

namespace {

// Payable lines of entity 1 (71 processed, 72 not processed) and of the
// chamber (73); a company, a person and a creditor of another kind.
// Payables: 1873 of 2015 on both lines with two sources; 1902 of 2015 of a
// unit whose characters 5-6 are "03"; 77 of 2012 and 78 of 2001 (creditor
// records, allocation of origin only for 2012); one of the chamber.
// Movements: the cancellation of 1902 and a payment of 1873 without source
// in March, a cancellation of 77 in January, one of the chamber in March.
const QString kPayables = QStringLiteral(R"(
  INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, ORGAO, UNIDADE, BALCO, RPROC) VALUES (71, 1, 'N', '02', '02', '321101', 'S');
  INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, ORGAO, UNIDADE, BALCO, RPROC) VALUES (72, 1, 'N', '02', '05', '321102', 'N');
  INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, ORGAO, UNIDADE, BALCO, RPROC) VALUES (73, 2, 'N', '01', '01', '321101', 'S');
  INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, ORGAO, UNIDADE, BALCO, RPROC) VALUES (74, 1, 'N', '02', '02', '331901', 'S');
  INSERT INTO DESFOR (CODIF, NOME, CODTIP, INSMF) VALUES (1, 'EMPRESA LTDA', '01', '11.222.333/0001-81');
  INSERT INTO DESFOR (CODIF, NOME, CODTIP, INSMF) VALUES (2, 'JOSE DA SILVA', '02', '123.456.789-09');
  INSERT INTO DESFOR (CODIF, NOME, CODTIP, INSMF) VALUES (33, 'BANCO', '03', NULL);
  INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM, FICHA, CODIF, ANO_RESTO, CODLO_ANT, CFPRO_ANT, CATEC_ANT, FRG, FRC)
    VALUES (1401, '1873', '2015-12-10', 23410.50, 71, 1, '2015', '0202000', '04.122.0002.2003.0000', '3.3.90.30.01', '1', '00');
  INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM, FICHA, CODIF, ANO_RESTO, CODLO_ANT, CFPRO_ANT, CATEC_ANT, FRG, FRC)
    VALUES (1407, '1873', '2015-12-10', 100, 72, 1, '2015', '0202000', '04.122.0002.2003.0000', '3.3.90.30.01', '1', '02');
  INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM, FICHA, CODIF, ANO_RESTO, CODLO_ANT, CFPRO_ANT, CATEC_ANT, FRG, FRC)
    VALUES (1402, '1902', '2015-12-18', 3870, 72, 2, '2015', '0205030', '15.452.0030.2030.0000', '3.3.90.30.39', '1', '00');
  INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM, FICHA, CODIF, ANO_RESTO, CODLO_ANT, CFPRO_ANT, CATEC_ANT, FRG, FRC)
    VALUES (1405, '77', '2012-05-02', 100, 72, 33, '2012', '0202000', '04.122.0002.2003.0000', '3.3.90.39.99', '1', '00');
  INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM, FICHA, CODIF, ANO_RESTO, CODLO_ANT, CFPRO_ANT, CATEC_ANT, FRG, FRC)
    VALUES (1406, '78', '2001-05-02', 50, 71, 2, '2001', '0202000', '04.122.0002.2003.0000', '3.3.90.39.99', '1', '00');
  INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM, FICHA, CODIF, ANO_RESTO, CODLO_ANT, CFPRO_ANT, CATEC_ANT, FRG, FRC)
    VALUES (1410, '5', '2015-05-02', 9, 73, 1, '2015', '0101000', '01.031.0001.2001.0000', '3.3.90.39.99', '1', '00');
  INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, DATAE, VADEM, FICHA, CODIF, ANO_RESTO, CODLO_ANT, CFPRO_ANT, CATEC_ANT, FRG, FRC)
    VALUES (1403, 1402, '1903', '2016-03-30', -3870, 72, 2, '2015', '0205030', '15.452.0030.2030.0000', '3.3.90.30.39', '1', '00');
  INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, DATAE, VADEM, FICHA, CODIF, ANO_RESTO, CODLO_ANT, CFPRO_ANT, CATEC_ANT, FRG, FRC)
    VALUES (1408, 1401, '1904', '2016-03-08', -500.125, 71, 1, '2015', '0202000', '04.122.0002.2003.0000', '3.3.90.30.01', '', '');
  INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, DATAE, VADEM, FICHA, CODIF, ANO_RESTO, CODLO_ANT, CFPRO_ANT, CATEC_ANT, FRG, FRC)
    VALUES (1409, 1405, '1905', '2016-01-15', -10, 72, 33, '2012', '0202000', '04.122.0002.2003.0000', '3.3.90.39.99', NULL, NULL);
  INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, DATAE, VADEM, FICHA, CODIF, ANO_RESTO, CODLO_ANT, CFPRO_ANT, CATEC_ANT, FRG, FRC)
    VALUES (1411, 1410, '1906', '2016-03-15', -9, 73, 1, '2015', '0101000', '01.031.0001.2001.0000', '3.3.90.39.99', '1', '00');
  INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM, FICHA, CODIF) VALUES (1500, '300', '2016-03-15', 10, 74, 1);
)");

// Remedy of the missing-source entry expected in March.
const QString kSourceRemedy = QStringLiteral(
    "INFORMAR EM: MÓDULO CONTAS - DESPESA - EMPENHOS - LOCALIZE O EMPENHO E ALTERE INFORMANDO-O.");

// One month's run: the month chosen, plus the exact RSP.CSV bytes and the full log expected in
// order.
struct Case {
  const char *name;
  QString month;
  QByteArray rsp;
  QStringList log;
};

// The three months run in turn on one fixture. Each run writes RSP.CSV again, and the log compared
// is that of the fixture's last run.
TEST(Payables, RspMatchesTheLayout) {
  const Case cases[] = {
      {"January: balances, sources, old creditors and the month's movements",
       QStringLiteral("01 - JANEIRO"),
       "10;2001000078;01;02002;02002;78;2001;02052001; ;50,00;50,00;0,00;\r\n"
       "11;2001000078;100;50,00;50,00;0,00;\r\n"
       "12;2001000078;1;12345678909;\r\n"
       "10;2012000077;01;02002;02002;77;2012;02052012;041220002200333903999;100,00;0,00;100,00;\r\n"
       "11;2012000077;100;100,00;0,00;100,00;\r\n"
       "12;2012000077;3;33;\r\n"
       "20;1409;01;02002;02002;77;2012;02052012;2;1;15012016;041220002200333903999;10,00;00;00000;NENHUMA;"
       "DECRETO;15012016;\r\n"
       "21;1409;100;10,00;\r\n"
       "10;2015001873;01;02002;02002;1873;2015;10122015; ;23510,50;23410,50;100,00;\r\n"
       "11;2015001873;100;23410,50;23410,50;0,00;\r\n"
       "11;2015001873;102;100,00;0,00;100,00;\r\n"
       "10;2015001902;01;02003;02003;1902;2015;18122015; ;3870,00;0,00;3870,00;\r\n"
       "11;2015001902;100;3870,00;0,00;3870,00;\r\n",
       {}},
      {"March: the movements only",
       QStringLiteral("03 - MARÇO"),
       "20;1408;01;02002;02002;1873;2015;10122015;1;1;08032016;041220002200333903001;500,13;00;00000;NENHUMA;"
       "DECRETO;08032016;\r\n"
       "21;1408;000;500,13;\r\n"
       "20;1403;01;02005;02005;1902;2015;18122015;2;1;30032016;154520030203033903039;3870,00;00;00000;"
       "NENHUMA;"
       "DECRETO;30032016;\r\n"
       "21;1403;100;3870,00;\r\n",
       {QStringLiteral("ERRO|RSP|1|A FONTE DE RECURSO DO EMPENHO: 1873|NÃO INFORMADO.|") + kSourceRemedy}},
      {"February: no movement", QStringLiteral("02 - FEVEREIRO"), "99;\r\n", {}},
  };
  RunFixture f(kPayables);
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    RunMonthlyFiles(f, {QStringLiteral("RSP")}, {.month = c.month});
    EXPECT_EQ(MonthlyFile(f, QStringLiteral("RSP.CSV")), c.rsp);
    // Creditor records appear for 77 and 78 only. 78's person gives type 1 and the CPF digits;
    // 77's creditor of another kind gives type 3 and its code 33. February, with no movement and
    // no balances repeated, is just "99".
    EXPECT_EQ(LogLines(f), c.log);
  }
}

// A commitment number that is not a number leaves the balance code empty
// and is reported; the records are written all the same.
TEST(Payables, CommitmentNumberThatIsNotANumber) {
  RunFixture f(QStringLiteral(R"(
    INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, ORGAO, UNIDADE, BALCO, RPROC) VALUES (71, 1, 'N', '02', '02', '321101', 'S');
    INSERT INTO DESFOR (CODIF, NOME, CODTIP, INSMF) VALUES (1, 'EMPRESA LTDA', '01', '11.222.333/0001-81');
    INSERT INTO DESPES (PKEMP, NEMPG, DATAE, VADEM, FICHA, CODIF, ANO_RESTO, CODLO_ANT, CFPRO_ANT, CATEC_ANT, FRG, FRC)
      VALUES (1401, '18A', '2015-12-10', 10, 71, 1, '2015', '0202000', '04.122.0002.2003.0000', '3.3.90.30.01', '1', '00');
  )"));
  // January, so the balance records are written.
  RunMonthlyFiles(f, {QStringLiteral("RSP")}, {.month = QStringLiteral("01 - JANEIRO")});
  // The balance code is left blank in both records, while the number field keeps 18A and the
  // amounts are still written.
  EXPECT_EQ(MonthlyFile(f, QStringLiteral("RSP.CSV")),
            QByteArray("10; ;01;02002;02002;18A;2015;10122015; ;10,00;10,00;0,00;\r\n"
                       "11; ;100;10,00;10,00;0,00;\r\n"));
  EXPECT_EQ(LogLines(f),
            QStringList{QStringLiteral("ERRO|RSP|1|Nº DO EMPENHO DE RESTOS A PAGAR: 18A DE 2015|NÃO É UM "
                                       "NÚMERO: \"18A\"|VERIFICAR EM: MÓDULO CONTAS - DESPESA - "
                                       "EMPENHO.")});
}

} // namespace
