// The extra-budget files EXT and AEX: new codes, balances per code and
// source of funds, payment orders with their documents, and annulments,
// byte for byte with the log.
#include "support/FilesRun.h"

#include <gtest/gtest.h>

using namespace girn;
using namespace girn::test;

namespace {

// Codes: 1 INSS (court code 0101, used since February), 2 IRRF (no court
// code), 3 transfers granted (court code "1.2", its description on two
// lines), 4 deposits (a type without breakdown). Items of entity 1: one per
// code and a prior-year payable (9, ledger 3211...) that stays out.
const QString kItems = QStringLiteral(R"(
  INSERT INTO TIPO_EXTRA (CODIGO, CODTIPO, CODSUBTIPO, CODDESDSUBTIPO, DESCR_SUBTIPO, CODIGO_TCE) VALUES (1, 1, 1, NULL, 'INSS', '0101');
  INSERT INTO TIPO_EXTRA (CODIGO, CODTIPO, CODSUBTIPO, CODDESDSUBTIPO, DESCR_SUBTIPO, CODIGO_TCE) VALUES (2, 1, 3, 2, 'IRRF', NULL);
  INSERT INTO TIPO_EXTRA (CODIGO, CODTIPO, CODSUBTIPO, CODDESDSUBTIPO, DESCR_SUBTIPO, CODIGO_TCE) VALUES (3, 4, 1, 7, 'TRANSFERENCIAS' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'CONCEDIDAS', '1.2');
  INSERT INTO TIPO_EXTRA (CODIGO, CODTIPO, CODSUBTIPO, CODDESDSUBTIPO, DESCR_SUBTIPO, CODIGO_TCE) VALUES (4, 2, 1, 5, 'DEPOSITOS', NULL);
  INSERT INTO EXTRA (EMPRESA, EXTRA, BALCO, COD_TIPOEXTRA) VALUES (1, 1, '211210', 1);
  INSERT INTO EXTRA (EMPRESA, EXTRA, BALCO, COD_TIPOEXTRA) VALUES (1, 2, '211220', 2);
  INSERT INTO EXTRA (EMPRESA, EXTRA, BALCO, COD_TIPOEXTRA) VALUES (1, 3, '351200', 3);
  INSERT INTO EXTRA (EMPRESA, EXTRA, BALCO, COD_TIPOEXTRA) VALUES (1, 4, '218810', 4);
  INSERT INTO EXTRA (EMPRESA, EXTRA, BALCO, COD_TIPOEXTRA) VALUES (1, 9, '321100', 4);
  INSERT INTO DESCON (CONTA, CODIGO_TCE, EMPRESA, BANCO, BALCO, FONGRUPO, FONCODIGO) VALUES ('1001', '1001', 1, '001', '311220', '1', '00');
  INSERT INTO DESFOR (CODIF, NOME, CODTIP, INSMF) VALUES (1001, 'INSS', '02', '12.345.678/0001-90');
  INSERT INTO DESFOR (CODIF, NOME, CODTIP, INSMF) VALUES (2001, 'SERVIDOR', '01', '123.456.789-09');
  INSERT INTO ORDENPER (CODPER, EMPRESA, PERINICI, PERFINAL, TIPO_OPERACAO, CPF) VALUES (1, 1, '2016-03-01', '2016-03-18', '3', '418.203.657-35');
  INSERT INTO ORDENPER (CODPER, EMPRESA, PERINICI, PERFINAL, TIPO_OPERACAO, CPF) VALUES (2, 1, '2016-03-19', '2016-03-31', '1', '214.736.580-71');
)");

// Receipts: INSS in February and March under two sources, IRRF, a reversed
// deposit, the payable item, and INSS of the year before.
const QString kReceipts = QStringLiteral(R"(
  INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, FICHA_EXTRA, FONGRUPO, FONCODIGO) VALUES (181, 1, 'S', 1, '1', '00');
  INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, FICHA_EXTRA, FONGRUPO, FONCODIGO) VALUES (182, 1, 'S', 2, '1', '00');
  INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, FICHA_EXTRA, FONGRUPO, FONCODIGO) VALUES (183, 1, 'S', 1, '1', '02');
  INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, FICHA_EXTRA, FONGRUPO, FONCODIGO) VALUES (184, 1, 'S', 4, '1', '00');
  INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, FICHA_EXTRA, FONGRUPO, FONCODIGO) VALUES (189, 1, 'S', 9, '1', '00');
  INSERT INTO RECEIT (FICHA, CONTA, DTLAN, DTREC, VAREC, HISTO) VALUES (181, '1001', '2016-02-10', '2016-02-10 10:00:00', 100, 'RETENCAO');
  INSERT INTO RECEIT (FICHA, CONTA, DTLAN, DTREC, VAREC, HISTO) VALUES (181, '1001', '2016-03-10', '2016-03-10 10:00:00', 50, 'RETENCAO');
  INSERT INTO RECEIT (FICHA, CONTA, DTLAN, DTREC, VAREC, HISTO) VALUES (183, '1001', '2016-03-11', '2016-03-11 10:00:00', 30, 'RETENCAO');
  INSERT INTO RECEIT (FICHA, CONTA, DTLAN, DTREC, VAREC, HISTO) VALUES (182, '1001', '2016-03-12', '2016-03-12 10:00:00', 20, 'RETENCAO');
  INSERT INTO RECEIT (FICHA, CONTA, DTLAN, DTREC, VAREC, HISTO) VALUES (184, '1001', '2016-03-13', '2016-03-13 10:00:00', -5, 'ESTORNO; DEPOSITO');
  INSERT INTO RECEIT (FICHA, CONTA, DTLAN, DTREC, VAREC, HISTO) VALUES (189, '1001', '2016-03-13', '2016-03-13 10:00:00', 40, 'RESTOS');
  INSERT INTO RECEIT (FICHA, CONTA, DTLAN, DTREC, VAREC, HISTO) VALUES (181, '1001', '2015-12-20', '2015-12-20 10:00:00', 999, 'RETENCAO');
)");

// Payments: INSS paid in February and on 18 March by two orders (the first
// with two documents and a withholding), a reversed payment on 20 March,
// IRRF paid on 25 March (no payer then); the chamber's share transferred.
const QString kPayments = QStringLiteral(R"(
  INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, FICHA_EXTRA, FONGRUPO, FONCODIGO) VALUES (81, 1, 'S', 1, '1', '00');
  INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, FICHA_EXTRA, FONGRUPO, FONCODIGO) VALUES (82, 1, 'S', 2, '1', '00');
  INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, FICHA_EXTRA, FONGRUPO, FONCODIGO) VALUES (83, 1, 'S', 3, '1', '00');
  INSERT INTO DESPES (PKEMP, TPEM, FICHA, CODIF, PRODU) VALUES (1, 'EX', 81, 1001, 'RECOLHIMENTO INSS');
  INSERT INTO DESPES (PKEMP, TPEM, FICHA, CODIF, PRODU) VALUES (2, 'EX', 82, 2001, 'IRRF');
  INSERT INTO DESPES (PKEMP, TPEM, FICHA, CODIF, PRODU, TRANSFENTIDADE) VALUES (3, 'EX', 83, 1001, 'DUODECIMO', 31);
  INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, PRODU) VALUES (501, 210, NULL);
  INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, PRODU) VALUES (502, 211, 'OP 211' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'LINHA2');
  INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, PRODU) VALUES (503, 212, 'FEVEREIRO');
  INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, PRODU) VALUES (504, 213, 'ESTORNO');
  INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, PRODU) VALUES (505, 214, NULL);
  INSERT INTO RATEIO_PAGAMENTO (ORDPG, ORDPGSEQ, DTLAN, PKEMP, EMPRESA, CONTA, VALOR, DESCO, CHEQN, TIPODOCFINAN) VALUES (501, 210, '2016-03-18', 1, 1, '1001', 60, 0, 'GPS', '5');
  INSERT INTO RATEIO_PAGAMENTO (ORDPG, ORDPGSEQ, DTLAN, PKEMP, EMPRESA, CONTA, VALOR, DESCO, CHEQN, TIPODOCFINAN) VALUES (501, 210, '2016-03-18', 1, 1, '1001', 10, 0, NULL, '1');
  INSERT INTO RATEIO_PAGAMENTO (ORDPG, ORDPGSEQ, DTLAN, PKEMP, EMPRESA, CONTA, VALOR, DESCO, CHEQN, TIPODOCFINAN) VALUES (501, 210, '2016-03-18', 1, 1, '1001', 8, 0, 'DESCONTO', '99');
  INSERT INTO RATEIO_PAGAMENTO (ORDPG, ORDPGSEQ, DTLAN, PKEMP, EMPRESA, CONTA, VALOR, DESCO, CHEQN, TIPODOCFINAN) VALUES (502, 211, '2016-03-18', 1, 1, '1001', 15, 0, 'TED 1', '2');
  INSERT INTO RATEIO_PAGAMENTO (ORDPG, ORDPGSEQ, DTLAN, PKEMP, EMPRESA, CONTA, VALOR, DESCO, CHEQN, TIPODOCFINAN) VALUES (503, 212, '2016-02-15', 1, 1, '1001', 25, 0, 'X', '6');
  INSERT INTO RATEIO_PAGAMENTO (ORDPG, ORDPGSEQ, DTLAN, PKEMP, EMPRESA, CONTA, VALOR, DESCO, CHEQN, TIPODOCFINAN) VALUES (504, 213, '2016-03-20', 1, 1, '1001', -12, 0, 'EST', '6');
  INSERT INTO RATEIO_PAGAMENTO (ORDPG, ORDPGSEQ, DTLAN, PKEMP, EMPRESA, CONTA, VALOR, DESCO, CHEQN, TIPODOCFINAN) VALUES (505, 214, '2016-03-25', 2, 1, '1001', 20, 0, 'DARF', '3');
  INSERT INTO TRANSFENTIDADE (TRANSFENTIDADE, EMPRESA, DTLAN, VALOR) VALUES (31, 1, '2016-03-18', 500);
)");

// Remedy text of the missing-payer log entry, appended to the expected lines; its trailing blank
// is part of the text.
const QString kPayerRemedy = QStringLiteral(
    "Informar em: Contas > Cadastros Auxiliares > Autorizador da Despesa > Por Período ( Resp.Pagamento ) ");

// One scenario: the fixture's SQL, the month caption handed to the run, the exact bytes expected
// in EXT.CSV and AEX.CSV, and the expected log lines in run order.
struct Case {
  const char *name;
  QString sql;
  QString month;
  // Expected EXT.CSV bytes; a month without any record gives "99;\r\n" alone, as the last case
  // shows.
  QByteArray ext;
  QByteArray aex;
  QStringList log; // "STATUS|FILE|line|label|problem|remedy"
};

// Joins the six fields of each entry in f.lastRun's log with '|', in the order the Case comment
// gives. It reads the last run, so it must be called after one.
QStringList logLines(const RunFixture &f) {
  QStringList lines;
  for (const LogEntry &e : f.lastRun->log().entries())
    lines.append(
        QStringList{e.status, e.arquivo, QString::number(e.registro), e.tipoArquivo, e.descricao, e.resolver}
            .join(u'|'));
  return lines;
}

// Each case runs EXT and AEX together on a fresh database and checks both files and the log
// against the layouts.
TEST(ExtraBudget, FilesAndLogMatchTheLayouts) {
  const std::vector<Case> cases = {
      // Code 0101 was used in February: no record 10. Each of its two
      // sources carries the code's totals. Only payment entries bring
      // their orders, numbered over the file; the order of 25 March has no
      // payer.
      {"codes, balances, orders and annulments",
       kItems + kReceipts + kPayments,
       QStringLiteral("03 - MARÇO"),
       "10;2;01;01;0003;0002;IRRF;\r\n"
       "10;4;01;02;0001; ;DEPOSITOS;\r\n"
       "10;1.2;01;04;0001;0007;TRANSFERENCIASCONCEDIDAS;\r\n"
       "20;01;0101;100;75,00;C;73,00;80,00;82,00;C;\r\n"
       "30;0101;100;1;210;02001;18032016;1;12345678000190;70,00;RECOLHIMENTO INSS;41820365735;\r\n"
       "31;1;03;GPS;1001;100; ;18032016;60,00;\r\n"
       "31;1;99; ;1001;100;OUTROS;18032016;10,00;\r\n"
       "30;0101;100;2;211;02001;18032016;1;12345678000190;15,00;OP 211LINHA2;41820365735;\r\n"
       "31;2;01;TED 1;1001;100; ;18032016;15,00;\r\n"
       "20;01;0101;102;100,00;C;0,00;80,00;180,00;C;\r\n"
       "20;01;1.2;100;0,00;C;0,00;500,00;500,00;C;\r\n"
       "20;01;2;100;0,00;C;20,00;20,00;0,00;C;\r\n"
       "30;2;100;3;214;02001;25032016;2;12345678909;20,00;IRRF; ;\r\n"
       "31;3;04;DARF;1001;100; ;25032016;20,00;\r\n"
       "20;01;4;100;0,00;C;0,00;-5,00;5,00;D;\r\n",
       "10;1;01;0101;100;2;20032016;20032016;ANULACAO DE DESPESA EXTRA;12,00;\r\n"
       "10;2;01;4;100;1;13032016;13032016;ESTORNO  DEPOSITO;5,00;\r\n",
       {QStringLiteral("ERRO|EXT|13|CPF do Pagador da Despesa|Não informado para o extra: 2|") +
        kPayerRemedy}},
      // February: code 0101 is new; its breakdown is zero-filled even when
      // the code has none.
      {"February",
       kItems + kReceipts + kPayments,
       QStringLiteral("02 - FEVEREIRO"),
       "10;0101;01;01;0001;0000;INSS;\r\n"
       "20;01;0101;100;0,00;C;25,00;100,00;75,00;C;\r\n"
       "30;0101;100;1;212;02001;15022016;1;12345678000190;25,00;FEVEREIRO; ;\r\n"
       "31;1;02;X;1001;100; ;15022016;25,00;\r\n",
       "99;\r\n",
       {QStringLiteral("ERRO|EXT|3|CPF do Pagador da Despesa|Não informado para o extra: 0101|") +
        kPayerRemedy}},
      {"nothing in the year", kItems, QStringLiteral("03 - MARÇO"), "99;\r\n", "99;\r\n", {}},
  };
  // Each case gets its own RunFixture, so no data or files carry over between cases.
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    RunFixture f(c.sql);
    // Stops the case before any file is read if the run reports its choices invalid.
    ASSERT_FALSE(
        RunMonthlyFiles(f, {QStringLiteral("EXT"), QStringLiteral("AEX")}, {.month = c.month}).invalid);
    // The comparison is on bytes, so CR LF endings, decimal commas and the trailing ';' of each
    // record all count.
    EXPECT_EQ(MonthlyFile(f, QStringLiteral("EXT.CSV")), c.ext);
    // The −12 payment of 20 March and the −5 reversal of 13 March come out as annulments of 12 and
    // 5. The semicolon in the history 'ESTORNO; DEPOSITO' becomes a blank, and line breaks in
    // descriptions are dropped, as in EXT's "OP 211LINHA2".
    EXPECT_EQ(MonthlyFile(f, QStringLiteral("AEX.CSV")), c.aex);
    EXPECT_EQ(logLines(f), c.log);
  }
}

} // namespace
