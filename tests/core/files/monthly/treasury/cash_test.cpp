// The cash file CAIXA: the organ's cash balance, the balance per source of
// funds and the month's cash movements by kind, byte for byte.
#include "support/FilesRun.h"

#include <gtest/gtest.h>

using namespace girn;
using namespace girn::test;

namespace {

// Prefecture (entity 1, organ 01): cash accounts 10 and 13 (source 100), 11
// (102) and 12 (124, moved only in March), the bank account 1001 (100); the
// chamber's cash account 20.
const QString kAccounts = QStringLiteral(R"(
  INSERT INTO DESCON (CONTA, CODIGO_TCE, EMPRESA, BANCO, BALCO, NOME_COMPLETO, FONGRUPO, FONCODIGO) VALUES ('10', NULL, 1, '000', '311110', 'CAIXA', '1', '00');
  INSERT INTO DESCON (CONTA, CODIGO_TCE, EMPRESA, BANCO, BALCO, NOME_COMPLETO, FONGRUPO, FONCODIGO) VALUES ('11', NULL, 1, '000', '311110', 'CAIXA SAUDE', '1', '02');
  INSERT INTO DESCON (CONTA, CODIGO_TCE, EMPRESA, BANCO, BALCO, NOME_COMPLETO, FONGRUPO, FONCODIGO) VALUES ('12', NULL, 1, '000', '311110', 'CAIXA CONVENIO', '1', '24');
  INSERT INTO DESCON (CONTA, CODIGO_TCE, EMPRESA, BANCO, BALCO, NOME_COMPLETO, FONGRUPO, FONCODIGO) VALUES ('13', NULL, 1, '000', '311110', 'CAIXA POSTO', '1', '00');
  INSERT INTO DESCON (CONTA, CODIGO_TCE, EMPRESA, BANCO, BALCO, NOME_COMPLETO, FONGRUPO, FONCODIGO) VALUES ('1001', '1001', 1, '001', '311220', 'BB', '1', '00');
  INSERT INTO DESCON (CONTA, CODIGO_TCE, EMPRESA, BANCO, BALCO, NOME_COMPLETO, FONGRUPO, FONCODIGO) VALUES ('20', NULL, 2, '000', '311110', 'CAIXA CAMARA', '1', '00');
  INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, FONGRUPO, FONCODIGO) VALUES (101, 1, 'N', '1', '00');
  INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, FONGRUPO, FONCODIGO) VALUES (102, 1, 'N', '1', '24');
  INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, FONGRUPO, FONCODIGO) VALUES (103, 1, 'N', '1', '48');
  INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, FONGRUPO, FONCODIGO) VALUES (104, 1, 'S', '1', '00');
  INSERT INTO ORDCAI (NLANC, CONTA, DTLAN, CREDI, DEBIT) VALUES (1, '10', '2016-01-01', 300, 0);
)");

// March: revenue collected in cash (one under a source no cash account
// carries, one extra-budget), transfers in and out of cash (one between two
// cash accounts, one of zero), payments from two cash accounts of one
// source (one split without cheque number, one withheld).
const QString kMarch = QStringLiteral(R"(
  INSERT INTO ORDCAI (NLANC, CONTA, DTLAN, CREDI, DEBIT) VALUES (2, '11', '2016-02-01', 100, 20);
  INSERT INTO ORDCAI (NLANC, CONTA, DTLAN, CREDI, DEBIT) VALUES (3, '10', '2016-03-02', 50, 0);
  INSERT INTO ORDCAI (NLANC, CONTA, DTLAN, CREDI, DEBIT) VALUES (4, '10', '2016-03-03', 0, 30);
  INSERT INTO ORDCAI (NLANC, CONTA, DTLAN, CREDI, DEBIT) VALUES (5, '10', '2016-03-04', 800, 0);
  INSERT INTO ORDCAI (NLANC, CONTA, DTLAN, CREDI, DEBIT) VALUES (6, '10', '2016-03-05', 0, 150);
  INSERT INTO ORDCAI (NLANC, CONTA, DTLAN, CREDI, DEBIT) VALUES (7, '10', '2016-03-06', 0, 40);
  INSERT INTO ORDCAI (NLANC, CONTA, DTLAN, CREDI, DEBIT) VALUES (8, '11', '2016-03-06', 40, 0);
  INSERT INTO ORDCAI (NLANC, CONTA, DTLAN, CREDI, DEBIT) VALUES (9, '12', '2016-03-07', 70, 0);
  INSERT INTO ORDCAI (NLANC, CONTA, DTLAN, CREDI, DEBIT) VALUES (10, '20', '2016-03-07', 999, 0);
  INSERT INTO ORDCAI (NLANC, CONTA, DTLAN, CREDI, DEBIT) VALUES (11, '10', '2016-04-01', 0, 5);
  INSERT INTO RECEIT (FICHA, CONTA, DTLAN, VAREC) VALUES (101, '10', '2016-03-02', 50);
  INSERT INTO RECEIT (FICHA, CONTA, DTLAN, VAREC) VALUES (102, '12', '2016-03-07', 70);
  INSERT INTO RECEIT (FICHA, CONTA, DTLAN, VAREC) VALUES (103, '10', '2016-03-08', 5);
  INSERT INTO RECEIT (FICHA, CONTA, DTLAN, VAREC) VALUES (104, '10', '2016-03-08', 7);
  INSERT INTO RECEIT (FICHA, CONTA, DTLAN, VAREC) VALUES (101, '10', '2016-02-08', 9);
  INSERT INTO TRANSFERENCIA (NTRANSF, CONTAORIGEM, CONTADESTINO, DTLAN, VALOR) VALUES (1, '1001', '10', '2016-03-04', 800);
  INSERT INTO TRANSFERENCIA (NTRANSF, CONTAORIGEM, CONTADESTINO, DTLAN, VALOR) VALUES (2, '10', '1001', '2016-03-05', 150);
  INSERT INTO TRANSFERENCIA (NTRANSF, CONTAORIGEM, CONTADESTINO, DTLAN, VALOR) VALUES (3, '10', '11', '2016-03-06', 40);
  INSERT INTO TRANSFERENCIA (NTRANSF, CONTAORIGEM, CONTADESTINO, DTLAN, VALOR) VALUES (4, '1001', '12', '2016-03-09', 0);
  INSERT INTO TRANSFERENCIA (NTRANSF, CONTAORIGEM, CONTADESTINO, DTLAN, VALOR) VALUES (5, '1001', '10', '2016-02-04', 11);
  INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (1, 1, 'N');
  INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA) VALUES (81, 1, 'S');
  INSERT INTO DESPES (PKEMP, FICHA) VALUES (1, 1);
  INSERT INTO DESPES (PKEMP, FICHA) VALUES (2, 81);
  INSERT INTO ORDPAG (ORDPG, ORDPGSEQ) VALUES (501, 1);
  INSERT INTO RATEIO_PAGAMENTO (ORDPG, DTLAN, PKEMP, EMPRESA, CONTA, VALOR, CHEQN) VALUES (501, '2016-03-03', 1, 1, '10', 30, NULL);
  INSERT INTO RATEIO_PAGAMENTO (ORDPG, DTLAN, PKEMP, EMPRESA, CONTA, VALOR, CHEQN) VALUES (501, '2016-03-03', 1, 1, '10', 4, 'RECIBO 1');
  INSERT INTO RATEIO_PAGAMENTO (ORDPG, DTLAN, PKEMP, EMPRESA, CONTA, VALOR, CHEQN) VALUES (501, '2016-03-03', 1, 1, '10', 6, 'DESCONTO');
  INSERT INTO RATEIO_PAGAMENTO (ORDPG, DTLAN, PKEMP, EMPRESA, CONTA, VALOR, CHEQN) VALUES (501, '2016-03-03', 2, 1, '10', 8, NULL);
  INSERT INTO ORDCAI (NLANC, CONTA, DTLAN, CREDI, DEBIT) VALUES (12, '13', '2016-03-03', 0, 5);
  INSERT INTO RATEIO_PAGAMENTO (ORDPG, DTLAN, PKEMP, EMPRESA, CONTA, VALOR, CHEQN) VALUES (501, '2016-03-03', 1, 1, '13', 5, '1');
)");

struct Case {
  const char *name;
  QString sql;
  QString month;
  QByteArray caixa;
};

TEST(Cash, FileMatchesTheLayout) {
  const std::vector<Case> cases = {
      // Every movement row carries the source counter's value when the
      // movements are read (two sources then), and a transfer between two
      // cash accounts shows on both sides.
      {"balances and movements", kAccounts + kMarch, QStringLiteral("03 - MARÇO"),
       "10;01;380,00;1115,00;\r\n"
       "11;100;300,00;925,00;\r\n"
       "12;2;100;1;01; ;50,00; ; ;\r\n"
       "12;2;100;1;03; ;800,00;1001;100;\r\n"
       "12;2;100;2;04; ;150,00;1001;100;\r\n"
       "12;2;100;2;04; ;40,00;11;102;\r\n"
       "12;2;100;2;06; ;39,00; ; ;\r\n"
       "11;102;80,00;120,00;\r\n"
       "12;2;102;1;03; ;40,00;10;100;\r\n"
       "11;124;0,00;70,00;\r\n"
       "12;2;124;1;01; ;70,00; ; ;\r\n"},
      // The opening balance stops before the second of January; the
      // movements count the whole month.
      {"January", kAccounts + QStringLiteral(R"(
         INSERT INTO ORDCAI (NLANC, CONTA, DTLAN, CREDI, DEBIT) VALUES (2, '10', '2016-01-01', 25, 0);
         INSERT INTO RECEIT (FICHA, CONTA, DTLAN, VAREC) VALUES (101, '10', '2016-01-01', 25);
       )"),
       QStringLiteral("01 - JANEIRO"),
       "10;01;325,00;325,00;\r\n"
       "11;100;325,00;325,00;\r\n"
       "12;1;100;1;01; ;25,00; ; ;\r\n"},
      {"no cash account", {}, QStringLiteral("03 - MARÇO"), "10;01;0,00;0,00;\r\n"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    RunFixture f(c.sql);
    ASSERT_FALSE(RunMonthlyFiles(f, {QStringLiteral("CAIXA")}, {.month = c.month}).invalid);
    ExpectFilesAndLog(f, RemittanceType::AcompMens, {{QStringLiteral("CAIXA.CSV"), c.caixa}}, {});
  }
}

} // namespace
