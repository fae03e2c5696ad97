// The bank-accounts file CTB: accounts opened in the month, balances per
// account code and source of funds, and the movements of the month
// classified from the bank statement, byte for byte with the log.
#include "support/DatasetText.h"
#include "support/FilesRun.h"

#include "data/Errors.h"
#include "files/monthly/treasury/BankAccounts.h"

#include <gtest/gtest.h>

#include <map>

using namespace girn;
using namespace girn::test;

namespace {

// Each expected log entry of the full case ends with this remedy text, after the file name, a
// number and a message naming the account.
const QString kRemedy = QStringLiteral("INFORMAR EM: MÓDULO CONTAS - CONTA CORRENTES  - MANUTENÇÃO.");

// Prefecture (entity 1, organ 01): the general account 1001 and the old
// account 1003 that the court knows under the same code, an investment
// account 1002 opened in March without bank or branch, and an agreement
// account 1005 opened in March without its number. The cash account and
// the chamber's account stay out of the file.
const QString kAccounts = QStringLiteral(R"(
  INSERT INTO DESCON (CONTA, CODIGO_TCE, EMPRESA, BANCO, BALCO, NOME_COMPLETO, AGENCIA_XML, DVAGENCIA_XML, CONTA_XML, DV_CONTA_XML, TIPOAPLICMG, DTLAN, FONGRUPO, FONCODIGO)
    VALUES ('10', NULL, 1, '000', '311110', 'CAIXA', NULL, NULL, NULL, NULL, NULL, '2016-03-02', '1', '00');
  INSERT INTO DESCON (CONTA, CODIGO_TCE, EMPRESA, BANCO, BALCO, NOME_COMPLETO, AGENCIA_XML, DVAGENCIA_XML, CONTA_XML, DV_CONTA_XML, TIPOAPLICMG, DTLAN, FONGRUPO, FONCODIGO)
    VALUES ('1001', '1001', 1, '001', '311220', 'BB MOVIMENTO', '0432', '7', '51230', 'X', NULL, '2009-01-02', '1', '00');
  INSERT INTO DESCON (CONTA, CODIGO_TCE, EMPRESA, BANCO, BALCO, NOME_COMPLETO, AGENCIA_XML, DVAGENCIA_XML, CONTA_XML, DV_CONTA_XML, TIPOAPLICMG, DTLAN, FONGRUPO, FONCODIGO)
    VALUES ('1002', NULL, 1, '', '311410', 'BB RENDA FIXA', NULL, NULL, '7788', '1', '01', '2016-03-10', '1', '18');
  INSERT INTO DESCON (CONTA, CODIGO_TCE, EMPRESA, BANCO, BALCO, NOME_COMPLETO, AGENCIA_XML, DVAGENCIA_XML, CONTA_XML, DV_CONTA_XML, TIPOAPLICMG, DTLAN, FONGRUPO, FONCODIGO)
    VALUES ('1003', '1001', 1, '001', '311220', 'BB MOVIMENTO ANTIGA', '0432', '7', '40000', '1', NULL, '2009-01-02', '1', '00');
  INSERT INTO DESCON (CONTA, CODIGO_TCE, EMPRESA, BANCO, BALCO, NOME_COMPLETO, AGENCIA_XML, DVAGENCIA_XML, CONTA_XML, DV_CONTA_XML, TIPOAPLICMG, DTLAN, FONGRUPO, FONCODIGO)
    VALUES ('1005', '1005', 1, '104', '311220', 'CEF CONVENIO', '0876', '0', NULL, '8', NULL, '2016-03-01', '1', '24');
  INSERT INTO DESCON (CONTA, CODIGO_TCE, EMPRESA, BANCO, BALCO, NOME_COMPLETO, AGENCIA_XML, DVAGENCIA_XML, CONTA_XML, DV_CONTA_XML, TIPOAPLICMG, DTLAN, FONGRUPO, FONCODIGO)
    VALUES ('2001', '2001', 2, '001', '311220', 'CAMARA', '0432', '7', '60012', '3', NULL, '2016-03-05', '1', '00');
  INSERT INTO ORDCAI (NLANC, CONTA, DTLAN, CREDI, DEBIT) VALUES (1, '10', '2016-01-01', 300, 0);
  INSERT INTO ORDCAI (NLANC, CONTA, DTLAN, CREDI, DEBIT) VALUES (2, '2001', '2016-03-05', 900, 0);
  INSERT INTO ORDCAI (NLANC, CONTA, DTLAN, CREDI, DEBIT) VALUES (3, '1001', '2016-01-01', 1000, 0);
  INSERT INTO ORDCAI (NLANC, CONTA, DTLAN, CREDI, DEBIT) VALUES (4, '1003', '2016-02-10', 250, 0);
)");

// Revenue records: budget revenue, revenue of transfers (1326...), a
// refund code (9...), and extra-budget revenue.
const QString kRevenue = QStringLiteral(R"(
  INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, EXTRA, FONGRUPO, FONCODIGO) VALUES (101, '11120000', 1, 'N', '1', '00');
  INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, EXTRA, FONGRUPO, FONCODIGO) VALUES (102, '13260100', 1, 'N', '1', '00');
  INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, EXTRA, FONGRUPO, FONCODIGO) VALUES (103, '91120000', 1, 'N', '1', '00');
  INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, EXTRA, FONGRUPO, FONCODIGO) VALUES (104, '91120000', 1, 'S', '1', '00');
  INSERT INTO RECDIS (FICHA, CODRE, EMPRESA, EXTRA, FONGRUPO, FONCODIGO) VALUES (105, '11120000', 1, 'S', '1', '00');
  INSERT INTO RECEIT (FICHA, ORDCRE, CONTA, DTLAN, VAREC) VALUES (101, 1, '1001', '2016-03-03', 500);
  INSERT INTO RECEIT (FICHA, ORDCRE, CONTA, DTLAN, VAREC) VALUES (102, 2, '1001', '2016-03-04', 300);
  INSERT INTO RECEIT (FICHA, ORDCRE, CONTA, DTLAN, VAREC) VALUES (103, 3, '1001', '2016-03-05', -50);
  INSERT INTO RECEIT (FICHA, ORDCRE, CONTA, DTLAN, VAREC) VALUES (104, 6, '1001', '2016-03-05', -15);
  INSERT INTO RECEIT (FICHA, ORDCRE, CONTA, DTLAN, VAREC) VALUES (105, 7, '1001', '2016-03-05', 25);
  INSERT INTO ORDCRE (ORDCRE, CONTA, VALOR, TRANSFENTIDADE) VALUES (4, '1003', 100, 31);
  INSERT INTO ORDCRE (ORDCRE, CONTA, VALOR, TRANSFENTIDADE) VALUES (5, '1002', -70, 32);
  INSERT INTO TRANSFERENCIA (NTRANSF, CONTAORIGEM, CONTADESTINO, DTLAN, VALOR) VALUES (1, '1001', '1005', '2016-03-06', 200);
)");

// Payment orders 10 to 13 with their commitments: ordinary, extra-budget
// (not a payable) and extra-budget payable.
const QString kPayments = QStringLiteral(R"(
  INSERT INTO DESPES (PKEMP, TPEM) VALUES (1, 'OR');
  INSERT INTO DESPES (PKEMP, TPEM) VALUES (2, 'EX');
  INSERT INTO DESPES (PKEMP, TPEM, ANO_RESTO) VALUES (3, 'EX', '2015');
  INSERT INTO ORDPAG (ORDPG, ORDPGSEQ) VALUES (510, 10);
  INSERT INTO ORDPAG (ORDPG, ORDPGSEQ) VALUES (511, 11);
  INSERT INTO ORDPAG (ORDPG, ORDPGSEQ) VALUES (512, 12);
  INSERT INTO ORDPAG (ORDPG, ORDPGSEQ) VALUES (513, 13);
  INSERT INTO SUBORD (ORDPG, PKEMP) VALUES (510, 1);
  INSERT INTO SUBORD (ORDPG, PKEMP) VALUES (511, 1);
  INSERT INTO SUBORD (ORDPG, PKEMP) VALUES (512, 2);
  INSERT INTO SUBORD (ORDPG, PKEMP) VALUES (513, 3);
)");

// The March statement lines of the full case.
const QString kMarch = QStringLiteral(R"(
  INSERT INTO ORDCAI (NLANC, CONTA, DTLAN, CREDI, DEBIT, ORDCRE) VALUES (11, '1001', '2016-03-03', 500, 0, 1);
  INSERT INTO ORDCAI (NLANC, CONTA, DTLAN, CREDI, DEBIT, ORDCRE) VALUES (12, '1001', '2016-03-04', 300, 0, 2);
  INSERT INTO ORDCAI (NLANC, CONTA, DTLAN, CREDI, DEBIT, ORDCRE) VALUES (13, '1001', '2016-03-05', -50, 0, 3);
  INSERT INTO ORDCAI (NLANC, CONTA, DTLAN, CREDI, DEBIT, NTRANSF) VALUES (14, '1001', '2016-03-06', 0, 200, 1);
  INSERT INTO ORDCAI (NLANC, CONTA, DTLAN, CREDI, DEBIT, NTRANSF) VALUES (15, '1005', '2016-03-06', 200, 0, 1);
  INSERT INTO ORDCAI (NLANC, CONTA, DTLAN, CREDI, DEBIT, ORDPG, CHEQN) VALUES (16, '1001', '2016-03-07', 0, 120, 10, '850001');
  INSERT INTO ORDCAI (NLANC, CONTA, DTLAN, CREDI, DEBIT, ORDPG, CHEQN) VALUES (17, '1001', '2016-03-07', 0, 30, 11, 'DESCONTO');
  INSERT INTO ORDCAI (NLANC, CONTA, DTLAN, CREDI, DEBIT) VALUES (18, '1001', '2016-03-08', 0, -40);
  INSERT INTO ORDCAI (NLANC, CONTA, DTLAN, CREDI, DEBIT) VALUES (19, '1001', '2016-03-31', 0, 10);
  INSERT INTO ORDCAI (NLANC, CONTA, DTLAN, CREDI, DEBIT, ORDCRE) VALUES (20, '1003', '2016-03-18', 100, 0, 4);
  INSERT INTO ORDCAI (NLANC, CONTA, DTLAN, CREDI, DEBIT, ORDCRE) VALUES (21, '1002', '2016-03-18', -70, 0, 5);
  INSERT INTO ORDCAI (NLANC, CONTA, DTLAN, CREDI, DEBIT) VALUES (22, '1001', '2016-04-01', 0, 999);
)");

// One scenario of the layout test: the SQL seeded into a fresh RunFixture, the month entry to run,
// the exact bytes CTB.CSV must hold and the log entries expected with them.
struct Case {
  const char *name;
  // Built by concatenating the constant blocks above, so a case carries only the tables its
  // scenario needs.
  QString sql;
  QString month;
  // Semicolon-separated, decimal comma, each record ending in CRLF; a file with nothing to report
  // is the single record "99;".
  QByteArray ctb;
  // In the full case the number is 1 for both entries on account 1002 and 2 for the one on 1005,
  // the order their records 10 take in the file.
  QList<ExpectedEntry> log;
};

std::vector<Case> cases() {
  // The fourth field of a record 21 numbers groups across the whole file, 1 to 11 here. The
  // withholding of 30 and the bank charge of 10 share group 8 as one 40,00 row, because both are
  // outflows of code 99.
  std::vector<Case> all;
  // The accounts 1001 and 1003 share code 1001: one balance with both
  // opening and both closing balances, and the movements of both. The
  // transfer-received group of the sent transfer (code 3) and the
  // transfer-sent group of the received one (code 12) are zero and left
  // out, but they used their codes.
  all.push_back({"accounts, balances and movements",
                 kAccounts + kRevenue + kPayments + kMarch,
                 QStringLiteral("03 - MARÇO"),
                 "10;1002;01;000; ; ;7788;1;02;01; ;BB RENDA FIXA;2; ; ;\r\n"
                 "10;1005;01;104;0876;0; ;8;01; ; ;CEF CONVENIO;2; ; ;\r\n"
                 "20;01;1001;100;1250,00;1780,00;\r\n"
                 "21;1001;100;1;1;01;500,00; ; ;\r\n"
                 "21;1001;100;2;1;04;300,00; ; ;\r\n"
                 "21;1001;100;4;1;99;40,00; ; ;\r\n"
                 "21;1001;100;5;2;02;50,00; ; ;\r\n"
                 "21;1001;100;6;2;06;200,00;1005;124;\r\n"
                 "21;1001;100;7;2;08;120,00; ; ;\r\n"
                 "21;1001;100;8;2;99;40,00; ; ;\r\n"
                 "21;1001;100;9;1;12;100,00; ; ;\r\n"
                 "20;01;1002;118;0,00;-70,00;\r\n"
                 "21;1002;118;10;2;99;70,00; ; ;\r\n"
                 "20;01;1005;124;0,00;200,00;\r\n"
                 "21;1005;124;11;1;05;200,00;1001;100;\r\n",
                 {{QStringLiteral("CTB"), 1, QStringLiteral("BANCO DA CONTA: 1002"), kRemedy},
                  {QStringLiteral("CTB"), 1, QStringLiteral("AGENCIA DA CONTA: 1002"), kRemedy},
                  {QStringLiteral("CTB"), 2, QStringLiteral("NUMERO DA CONTA: 1005"), kRemedy}}});

  // January leaves its first day to the opening balance.
  all.push_back({"January",
                 kAccounts + QStringLiteral(R"(
                   INSERT INTO ORDCAI (NLANC, CONTA, DTLAN, CREDI, DEBIT) VALUES (11, '1001', '2016-01-02', 20, 0);
                 )"),
                 QStringLiteral("01 - JANEIRO"),
                 "20;01;1001;100;1000,00;1020,00;\r\n"
                 "21;1001;100;1;1;99;20,00; ; ;\r\n",
                 {}});

  // Two accounts under one court code with different sources: two records
  // 20, each followed by every record 21 of the code.
  all.push_back({"one code, two sources",
                 QStringLiteral(R"(
                   INSERT INTO DESCON (CONTA, CODIGO_TCE, EMPRESA, BANCO, BALCO, NOME_COMPLETO, DTLAN, FONGRUPO, FONCODIGO)
                     VALUES ('1001', '1001', 1, '001', '311220', 'BB', '2009-01-02', '1', '00');
                   INSERT INTO DESCON (CONTA, CODIGO_TCE, EMPRESA, BANCO, BALCO, NOME_COMPLETO, DTLAN, FONGRUPO, FONCODIGO)
                     VALUES ('1008', '1001', 1, '001', '311220', 'BB EDUCACAO', '2009-01-02', '1', '01');
                   INSERT INTO ORDCAI (NLANC, CONTA, DTLAN, CREDI, DEBIT) VALUES (1, '1001', '2016-01-01', 1000, 0);
                   INSERT INTO ORDCAI (NLANC, CONTA, DTLAN, CREDI, DEBIT) VALUES (2, '1008', '2016-02-01', 50, 0);
                   INSERT INTO ORDCAI (NLANC, CONTA, DTLAN, CREDI, DEBIT) VALUES (3, '1001', '2016-03-31', 0, 10);
                   INSERT INTO ORDCAI (NLANC, CONTA, DTLAN, CREDI, DEBIT) VALUES (4, '1008', '2016-03-15', 0, -5);
                 )"),
                 QStringLiteral("03 - MARÇO"),
                 "20;01;1001;100;1000,00;990,00;\r\n"
                 "21;1001;100;1;2;99;10,00; ; ;\r\n"
                 "21;1001;101;2;1;99;5,00; ; ;\r\n"
                 "20;01;1001;101;50,00;55,00;\r\n"
                 "21;1001;100;1;2;99;10,00; ; ;\r\n"
                 "21;1001;101;2;1;99;5,00; ; ;\r\n",
                 {}});

  // The chamber's account and the cash account are not the prefecture's
  // bank accounts: nothing to report.
  all.push_back({"nothing to report",
                 kAccounts.section(QStringLiteral("INSERT INTO ORDCAI"), 0, 0) + QStringLiteral(R"(
                   DELETE FROM DESCON WHERE CONTA NOT IN ('10', '2001');
                   INSERT INTO ORDCAI (NLANC, CONTA, DTLAN, CREDI, DEBIT) VALUES (2, '2001', '2016-03-05', 900, 0);
                 )"),
                 QStringLiteral("03 - MARÇO"),
                 "99;\r\n",
                 {}});
  // Three cases rest on the full account set and one on its own pair of accounts. The last keeps
  // only the DESCON inserts of kAccounts, cutting at the first ORDCAI insert.
  return all;
}

// Every case gets its own fixture, so no statement lines or accounts leak from one scenario into
// the next.
TEST(BankAccounts, FileAndLogMatchTheLayout) {
  for (const Case &c : cases()) {
    SCOPED_TRACE(c.name);
    RunFixture f(c.sql);
    // Only CTB is ticked, so the run writes no other monthly file that the comparison would have
    // to account for.
    const RunOutcome outcome = RunMonthlyFiles(f, {QStringLiteral("CTB")}, {.month = c.month});
    // ASSERT stops the case here: comparing the file of a refused run would only bury the
    // refusal's message under byte mismatches.
    ASSERT_FALSE(outcome.invalid);
    // Checks the CSV bytes and the log together, so a case with an empty log also fails if the run
    // logs anything for CTB.
    ExpectFilesAndLog(f, RemittanceType::AcompMens, {{QStringLiteral("CTB.CSV"), c.ctb}}, c.log);
  }
}

// One March statement line (or a pair) of account 1001 (source 100, no
// opening balance) and the record 21 it ends in. Account 1005 (source 124)
// is the other side of transfers.
struct Line {
  // Says which classification the line exercises; it shows in the failure trace.
  const char *name;
  QString sql;
  // Appended to the fixed record 20 prefix, whose opening is always 0,00. The closing is credit
  // minus debit, so a debit of 200 gives "-200,00" and a debit of −40 gives "40,00".
  const char *closing;
  // Empty when the line is claimed but counted by no group, as for the refunded extra-budget
  // revenue.
  QByteArray movements;
};

// Account 1005 belongs to entity 2 and has no court code, yet it still appears as counterpart
// 1005;124 on transfer rows of 1001.
TEST(BankAccounts, StatementLinesAreClassified) {
  const QString accounts = QStringLiteral(R"(
    INSERT INTO DESCON (CONTA, CODIGO_TCE, EMPRESA, BANCO, BALCO, NOME_COMPLETO, DTLAN, FONGRUPO, FONCODIGO)
      VALUES ('1001', '1001', 1, '001', '311220', 'BB', '2009-01-02', '1', '00');
    INSERT INTO DESCON (CONTA, CODIGO_TCE, EMPRESA, BANCO, BALCO, NOME_COMPLETO, DTLAN, FONGRUPO, FONCODIGO)
      VALUES ('1005', NULL, 2, '104', '311220', 'CEF', '2009-01-02', '1', '24');
    INSERT INTO TRANSFERENCIA (NTRANSF, CONTAORIGEM, CONTADESTINO, DTLAN, VALOR) VALUES (2, '1005', '1001', '2016-03-06', 60);
  )") + kRevenue + kPayments;
  const QString line = QStringLiteral("INSERT INTO ORDCAI (NLANC, CONTA, DTLAN, CREDI, DEBIT, ORDCRE, "
                                      "NTRANSF, ORDPG, CHEQN) VALUES (11, '1001', "
                                      "'2016-03-10', %1);");
  // The revenue cases reach their RECDIS record through ORDCRE and FICHA; the payment cases reach
  // their commitment type through ORDPG, ORDPAG.ORDPGSEQ and SUBORD. For example, ORDPG 12 reaches
  // commitment 2 of type EX.
  const std::vector<Line> lines = {
      {"budget revenue", line.arg(QStringLiteral("500, 0, 1, NULL, NULL, NULL")), "500,00",
       "21;1001;100;1;1;01;500,00; ; ;\r\n"},
      {"revenue of transfers (1325 to 1328)", line.arg(QStringLiteral("300, 0, 2, NULL, NULL, NULL")),
       "300,00", "21;1001;100;1;1;04;300,00; ; ;\r\n"},
      {"extra-budget revenue", line.arg(QStringLiteral("25, 0, 7, NULL, NULL, NULL")), "25,00",
       "21;1001;100;1;1;99;25,00; ; ;\r\n"},
      {"budget revenue refunded", line.arg(QStringLiteral("-50, 0, 3, NULL, NULL, NULL")), "-50,00",
       "21;1001;100;1;2;02;50,00; ; ;\r\n"},
      // The marking of refunds does not ask for budget revenue: the line is
      // claimed, yet no group counts it.
      {"extra-budget revenue refunded", line.arg(QStringLiteral("-15, 0, 6, NULL, NULL, NULL")), "-15,00",
       ""},
      // A received transfer also makes a transfer-sent group of zero under
      // the origin's source (code 2, left out).
      {"transfer received", line.arg(QStringLiteral("60, 0, NULL, 2, NULL, NULL")), "60,00",
       "21;1001;100;1;1;05;60,00;1005;124;\r\n"},
      // Its transfer-received group of zero takes code 1.
      {"transfer sent", line.arg(QStringLiteral("0, 200, NULL, 1, NULL, NULL")), "-200,00",
       "21;1001;100;2;2;06;200,00;1005;124;\r\n"},
      {"transfer from another entity",
       QStringLiteral(
           "INSERT INTO ORDCRE (ORDCRE, CONTA, VALOR, TRANSFENTIDADE) VALUES (8, '1001', 90, 33);") +
           line.arg(QStringLiteral("90, 0, 8, NULL, NULL, NULL")),
       "90,00", "21;1001;100;1;1;12;90,00; ; ;\r\n"},
      {"transfer from another entity, negative in the month",
       QStringLiteral(
           "INSERT INTO ORDCRE (ORDCRE, CONTA, VALOR, TRANSFENTIDADE) VALUES (8, '1001', -90, 33);") +
           line.arg(QStringLiteral("-90, 0, 8, NULL, NULL, NULL")),
       "-90,00", "21;1001;100;1;2;99;90,00; ; ;\r\n"},
      {"payment", line.arg(QStringLiteral("0, 120, NULL, NULL, 10, '850001'")), "-120,00",
       "21;1001;100;1;2;08;120,00; ; ;\r\n"},
      {"payment without cheque", line.arg(QStringLiteral("0, 120, NULL, NULL, 10, NULL")), "-120,00",
       "21;1001;100;1;2;08;120,00; ; ;\r\n"},
      {"withholding of a payment", line.arg(QStringLiteral("0, 30, NULL, NULL, 11, 'DESCONTO'")), "-30,00",
       "21;1001;100;1;2;99;30,00; ; ;\r\n"},
      {"withholding of an extra-budget payment",
       line.arg(QStringLiteral("0, 30, NULL, NULL, 12, 'DESCONTO'")), "-30,00",
       "21;1001;100;1;2;08;30,00; ; ;\r\n"},
      {"payment of an extra-budget payable", line.arg(QStringLiteral("0, 45, NULL, NULL, 13, '1'")), "-45,00",
       "21;1001;100;1;2;99;45,00; ; ;\r\n"},
      {"reversal of a debit", line.arg(QStringLiteral("0, -40, NULL, NULL, NULL, NULL")), "40,00",
       "21;1001;100;1;1;99;40,00; ; ;\r\n"},
      {"bank charge", line.arg(QStringLiteral("0, 10, NULL, NULL, NULL, NULL")), "-10,00",
       "21;1001;100;1;2;99;10,00; ; ;\r\n"},
  };
  // Each line gets a fresh fixture, so the closing balance and the group number 1 depend on that
  // line alone.
  for (const Line &l : lines) {
    SCOPED_TRACE(l.name);
    RunFixture f(accounts + l.sql);
    // No month is passed, so the helper's default of March applies.
    ASSERT_FALSE(RunMonthlyFiles(f, {QStringLiteral("CTB")}).invalid);
    EXPECT_EQ(MonthlyFile(f, QStringLiteral("CTB.CSV")),
              QByteArray("20;01;1001;100;0,00;") + l.closing + ";\r\n" + l.movements);
  }
}

} // namespace

// Month 13 has no days to read a statement for: the monthly follow-up
// refuses it before anything is written.
TEST(BankAccounts, MonthThirteenIsRefused) {
  // Both treasury files are refused alike, each run with only that file ticked.
  for (const QString &name : {QStringLiteral("CTB"), QStringLiteral("CAIXA")}) {
    SCOPED_TRACE(name.toStdString());
    RunFixture f(kAccounts);
    // The month entry "13" carries no name, unlike the regular entries such as "03 - MARÇO".
    const RunOutcome o = RunMonthlyFiles(f, {name}, {.month = QStringLiteral("13")});
    // A refused run must report an invalid outcome with a message, not a file with zero movements.
    ASSERT_TRUE(o.invalid);
    EXPECT_EQ(o.invalid->message,
              QStringLiteral("O mês 13 (encerramento) só pode ser gerado no Balancete Contábil!"));
    // The fixture reads an absent file as "<missing>", so this proves nothing was written for the
    // refused file.
    EXPECT_EQ(MonthlyFile(f, name + QStringLiteral(".CSV")), QByteArray("<missing>"));
  }
}

// Every account's statement lines, groups and marks, read once for the
// period, are the rows each account's own statement gives.
TEST(BankAccounts, PeriodStatementsGiveEachAccountsRows) {
  RunFixture f(kAccounts + kRevenue + kPayments + kMarch + QStringLiteral(R"(
    INSERT INTO ORDCRE (ORDCRE, CONTA, VALOR, TRANSFENTIDADE) VALUES (8, '1001', 90, 33);
    INSERT INTO ORDCAI (NLANC, CONTA, DTLAN, CREDI, DEBIT, ORDCRE) VALUES (23, '1001', '2016-03-09', 90, 0, 8);
    INSERT INTO ORDCAI (NLANC, CONTA, DTLAN, CREDI, DEBIT, ORDPG) VALUES (24, '1005', '2016-03-09', 0, 45, 13);
    INSERT INTO ORDCAI (NLANC, CONTA, DTLAN, CREDI, DEBIT, ORDPG) VALUES (25, '1003', '2016-03-02', 0, 30, 12);
  )"));
  // The run is used directly, without generating files, to compare each class's two SQL forms.
  auto run = f.makeRun();
  // The March bounds, passed as date values to both query forms.
  const Value start = Value::date(QDate(2016, 3, 1)), end = Value::date(QDate(2016, 3, 31));
  // Every DESCON account, including the cash and chamber ones. Those must yield no rows in either
  // form.
  const Dataset accounts = run->OpenQuery(QStringLiteral("SELECT CONTA FROM DESCON ORDER BY CONTA"));
  // The rows of one account, without the account column.
  const auto rowsOf = [](const Dataset &rows, const QString &account) {
    // A negative index means the query has no account column; every row is then kept.
    const int accountColumn = rows.indexOf(u"ContaExtrato");
    // The per-account results are passed with an empty account. They are kept whole only because,
    // when they lack the ContaExtrato column, the filter is skipped.
    return RowsAsText(
        rows, [&](int c) { return c != accountColumn; },
        [&](qsizetype r) { return accountColumn < 0 || rows.valueAt(r, accountColumn).asString() == account; });
  };
  int found = 0;
  // Each class pairs a whole-period query taking start and end with a per-account query taking the
  // account text first.
  for (const StatementClassSql &sql : CtbStatementSql()) {
    SCOPED_TRACE(sql.perAccount.toStdString());
    // Opened once per class, outside the account loop; the per-account query is opened once for
    // every account.
    const Dataset period = run->OpenQuery(sql.wholePeriod, {start, end});
    for (qsizetype a = 0; a < accounts.totalRowCount(); ++a) {
      const QString account = accounts.valueAt(a, 0).asString();
      SCOPED_TRACE(account.toStdString());
      const QStringList expected =
          rowsOf(run->OpenQuery(sql.perAccount, {Value::text(account), start, end}), {});
      // The period rows filtered to one account, minus the account column, must equal that
      // account's own query row for row and in the same order.
      EXPECT_EQ(rowsOf(period, account), expected);
      found += int(expected.size());
    }
  }
  // Without this floor, two empty results would match and the test would pass while comparing
  // nothing.
  EXPECT_GT(found, 20);
}
