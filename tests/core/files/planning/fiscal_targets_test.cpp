/*
 * Checks the CSV files of the fiscal-targets part of the planning remittance byte for byte, and
 * that the run log stays empty where it should. The files are MTFIS, RFIS, MTBIARREC and PERC.
 * Each test seeds a RunFixture with SQL and runs only the named planning files through
 * RunPlanningFiles. It then compares PlanningFile's bytes with a literal and compares LogLines.
 * Tests with several scenarios loop over a Case table and build a fresh fixture for each one, so
 * rows never carry over between cases.
 */
#include "support/FilesRun.h"

#include <gtest/gtest.h>

using namespace girn;
using namespace girn::test;

namespace {

// One MTFIS line: the year, then targets 1 to 8 at current prices, at
// constant prices and as a percentage of GDP.
QByteArray mtfisLine(const char *year, const QList<QByteArray> &current, const QList<QByteArray> &constant,
                     const QList<QByteArray> &gdp) {
  // The year is the first field, and each field, the last one included, is followed by ';'.
  QByteArray line = QByteArray(year) + ';';
  // Looping over pointers to the three lists writes all 24 values in one pass, in the order
  // current, constant, percentage.
  for (const auto *fields : {&current, &constant, &gdp})
    for (const QByteArray &field : *fields)
      line += field + ';';
  // Every record ends in CRLF right after the trailing semicolon.
  return line + "\r\n";
}

} // namespace

// Targets 1, 2 (twice: the later row wins) and 8; target 9 is no target, and
// targets 3 to 7 have no row.
TEST(Mtfis, ThreeYearsOfScaledTargets) {
  // Columns A, B and C hold the first, second and third year (2016 to 2018). In each year, VCRR is
  // the value at current prices, VCST the value at constant prices, and VPIB the percentage.
  RunFixture f(QStringLiteral(R"(
    INSERT INTO LDO_META (COD, VCRRA, VCSTA, VPIBA, VCRRB, VCSTB, VPIBB, VCRRC, VCSTC, VPIBC)
      VALUES (1, 1234.56, 1000.005, 12.3456, 2000, 1900.4, 1.234, -50.125, NULL, 0.0005);
    INSERT INTO LDO_META (COD, VCRRA, VCSTA, VPIBA, VCRRB, VCSTB, VPIBB, VCRRC, VCSTC, VPIBC)
      VALUES (2, 1, 1, 1, 1, 1, 1, 1, 1, 1);
    INSERT INTO LDO_META (COD, VCRRA, VCSTA, VPIBA, VCRRB, VCSTB, VPIBB, VCRRC, VCSTC, VPIBC)
      VALUES (2, 10, 20, 0.5, 11, 21, 0.25, 12, 22, 0.125);
    INSERT INTO LDO_META (COD, VCRRA, VCSTA, VPIBA) VALUES (8, 999999.99, 0.995, 100);
    INSERT INTO LDO_META (COD, VCRRA, VCSTA, VPIBA) VALUES (9, 5, 5, 5);
  )"));
  // Only MTFIS is generated, so the log below can only hold entries from MTFIS.
  RunPlanningFiles(f, {QStringLiteral("MTFIS")});

  // Amounts have two decimals and percentages three, so an empty target takes one of two zero
  // forms.
  const QByteArray z = "0,00";
  const QByteArray p = "0,000";
  // Amounts are scaled by 100 and percentages by 1000, then rounded half away from zero. For
  // example, 1234.56 becomes 123456, 1000.005 becomes 100001, 12.3456 becomes 12346, 0.995 becomes
  // 100, -50.125 becomes -5013 and 0.0005 becomes 1. The NULL VCSTC gives a zero, and target 2
  // takes 10, 20 and 0.5 from its second row.
  EXPECT_EQ(PlanningFile(f, QStringLiteral("MTFIS.CSV")),
            mtfisLine("2016", {"123456,00", "1000,00", z, z, z, z, z, "99999999,00"},
                      {"100001,00", "2000,00", z, z, z, z, z, "100,00"},
                      {"12346,000", "500,000", p, p, p, p, p, "100000,000"}) +
                mtfisLine("2017", {"200000,00", "1100,00", z, z, z, z, z, z},
                          {"190040,00", "2100,00", z, z, z, z, z, z},
                          {"1234,000", "250,000", p, p, p, p, p, p}) +
                mtfisLine("2018", {"-5013,00", "1200,00", z, z, z, z, z, z}, {z, "2200,00", z, z, z, z, z, z},
                          {"1,000", "125,000", p, p, p, p, p, p}));
  // Neither the ignored target 9 nor the NULL value produces a log entry.
  EXPECT_TRUE(LogLines(f).isEmpty());
}

// An empty LDO_META still yields exactly three year records, with all 24 values zero, rather than
// an empty file or a no-data record.
TEST(Mtfis, NoTargetsWriteThreeZeroRecords) {
  RunFixture f;
  RunPlanningFiles(f, {QStringLiteral("MTFIS")});
  const QByteArray z = "0,00";
  const QByteArray p = "0,000";
  // Eight zero fields per group, one for each target from 1 to 8.
  const QList<QByteArray> zeros = {z, z, z, z, z, z, z, z};
  const QList<QByteArray> percentages = {p, p, p, p, p, p, p, p};
  EXPECT_EQ(PlanningFile(f, QStringLiteral("MTFIS.CSV")), mtfisLine("2016", zeros, zeros, percentages) +
                                                              mtfisLine("2017", zeros, zeros, percentages) +
                                                              mtfisLine("2018", zeros, zeros, percentages));
}

// Risks are numbered 1, 2, 3 in the order the rows come back (COD 7, 3, 5), not by COD. Each risk
// gives a type-10 line with DESC1/VANO1 and a type-11 line with DESC2/VANO2.
TEST(Rfis, RisksNumberedInQueryOrderWithDescriptionsCut) {
  RunFixture f(QStringLiteral(R"(
    INSERT INTO LDO_RISCOS (COD, DESC1, VANO1, DESC2, VANO2) VALUES (7,
      'PASSIVOS CONTINGENTES: DEMANDAS JUDICIAIS TRABALHISTAS E PREVIDENCIÁRIAS CONTRA O MUNICÍPIO', 150000.50,
      'ABERTURA DE CRÉDITOS ADICIONAIS À CONTA DA RESERVA DE CONTINGÊNCIA', 150000.50);
    INSERT INTO LDO_RISCOS (COD, DESC1, VANO1, DESC2, VANO2)
      VALUES (3, 'FRUSTRAÇÃO DE ARRECADAÇÃO', 80000, 'LIMITAÇÃO DE EMPENHO;CORTE', NULL);
    INSERT INTO LDO_RISCOS (COD, DESC1, VANO1, DESC2, VANO2) VALUES (5, NULL, 0.005, 'X', -1);
  )"));
  // The outcome is kept so the file's final state can be checked as well as its bytes.
  const RunOutcome outcome = RunPlanningFiles(f, {QStringLiteral("RFIS")});
  // Both descriptions of risk 1 are cut to 50 characters. The ';' inside DESC2 is dropped so it
  // cannot split the field. A NULL description becomes one space and a NULL value 0,00. The value
  // 0.005 rounds up to 0,01.
  EXPECT_EQ(
      PlanningFile(f, QStringLiteral("RFIS.CSV")),
      QByteArray(
          "10;000000000000001;01;2016;10;PASSIVOS CONTINGENTES: DEMANDAS JUDICIAIS TRABALHI;150000,50;\r\n"
          "11;000000000000001;000001;ABERTURA DE CR\xC9"
          "DITOS ADICIONAIS \xC0 CONTA DA RESERVA;150000,50;\r\n"
          "10;000000000000002;01;2016;10;FRUSTRA\xC7\xC3O DE ARRECADA\xC7\xC3O;80000,00;\r\n"
          "11;000000000000002;000002;LIMITA\xC7\xC3O DE EMPENHOCORTE;0,00;\r\n"
          "10;000000000000003;01;2016;10; ;0,01;\r\n"
          "11;000000000000003;000003;X;-1,00;\r\n"));
  EXPECT_TRUE(LogLines(f).isEmpty());
  // One entry per requested file, so index 0 is RFIS.
  ASSERT_EQ(outcome.files.size(), 1);
  EXPECT_EQ(outcome.files[0].state, FileState::Success);
}

// As in a whole run, the file before it has closed the main dataset.
TEST(Rfis, NoRiskWritesTheNoDataRecord) {
  RunFixture f;
  // MTFIS runs first and RFIS second, so outcome.files[1] below is RFIS.
  const RunOutcome outcome = RunPlanningFiles(f, {QStringLiteral("MTFIS"), QStringLiteral("RFIS")});
  // With no risk rows, the file holds only the "99" record.
  EXPECT_EQ(PlanningFile(f, QStringLiteral("RFIS.CSV")), QByteArray("99;\r\n"));
  ASSERT_EQ(outcome.files.size(), 2);
  EXPECT_EQ(outcome.files[1].state, FileState::NoData);
}

// The six expected amounts are the bimester sums of the monthly forecasts. For example, January
// and February give 100.005 + 200 = 300.005, written as 300,01. March and April give 10 + 20 + 5 +
// 5 = 40. July and August give 1 + 1 = 2. November and December give 0 + 7.5.
TEST(Mtbiarrec, BimesterTargetsCountEveryForecastLineOnce) {
  struct Case {
    const char *name;
    QString sql;
    QByteArray expected;
  };
  // The first case shows that an empty forecast still writes one record of six zeros.
  const Case cases[] = {
      {"empty forecast", QString(), "0,00;0,00;0,00;0,00;0,00;0,00;\r\n"},
      // 1112020000 is in the budget of both entities and still counts once;
      // 100.005 + 200 rounds half away from zero; November has no value at
      // all and December only on the second line.
      {"forecast of a code in two budgets", QStringLiteral(R"(
         INSERT INTO RECORC (FICHA, CODRE, EMPRESA, TOTOR) VALUES (1, '1112020000', 1, 100);
         INSERT INTO RECORC (FICHA, CODRE, EMPRESA, TOTOR) VALUES (1, '1112020000', 2, 100);
         INSERT INTO PREREC (CODRE, VJANEIRO, VFEVEREIRO, VMARCO, VABRIL, VMAIO, VJUNHO, VJULHO, VAGOSTO,
                             VSETEMBRO, VOUTUBRO, VNOVEMBRO, VDEZEMBRO)
           VALUES ('1112020000', 100.005, 200, 10, 20, 0, 0, 1, 1, 0, 0, NULL, NULL);
         INSERT INTO PREREC (CODRE, VJANEIRO, VFEVEREIRO, VMARCO, VABRIL, VMAIO, VJUNHO, VJULHO, VAGOSTO,
                             VSETEMBRO, VOUTUBRO, VNOVEMBRO, VDEZEMBRO)
           VALUES ('1722010100', 0, 0, 5, 5, 0, 0, 0, 0, 0, 0, NULL, 7.5);
       )"),
       "300,01;40,00;0,00;2,00;0,00;7,50;\r\n"},
  };
  // A new fixture per case keeps the rows of one case out of the next.
  for (const Case &c : cases) {
    // Names the case in any failure message raised inside this iteration.
    SCOPED_TRACE(c.name);
    RunFixture f(c.sql);
    RunPlanningFiles(f, {QStringLiteral("MTBIARREC")});
    EXPECT_EQ(PlanningFile(f, QStringLiteral("MTBIARREC.CSV")), c.expected);
    EXPECT_TRUE(LogLines(f).isEmpty());
  }
}

// The leading digit of CONTEMPLA_MG becomes the first field ('1-SIM' gives 1, '2-NAO' gives 2),
// and PERC_MG is written with two decimals. When both are unset, the fields are 0 and 0,00, and
// one error is logged for each missing field. When entity 1 is not of the prefecture type (TIPO
// 4), the file is written empty with no log.
TEST(Perc, ThePrefecturesPercentage) {
  // The trailing space after PREFEITURA is part of the expected log text and must be kept.
  const QString kContemplaRemedy = QStringLiteral("INFORMAR EM CONFIGURAÇÕES - ENTIDADES - ABA DADOS DA "
                                                  "ENTIDADE > CAMPO \"ENTIDADE CONTEMPLOU...\" . ENTIDADE: "
                                                  "PREFEITURA ");
  const QString kPercentualRemedy = QStringLiteral("INFORMAR EM CONFIGURAÇÕES - ENTIDADES - ABA DADOS DA "
                                                   "ENTIDADE > CAMPO \"PERCENTUAL ESTABELECIDO\" . ENTIDADE: "
                                                   "PREFEITURA ");
  struct Case {
    const char *name;
    QString sql;
    QByteArray expected;
    QStringList log;
  };
  const Case cases[] = {
      {"reserves 25%",
       QStringLiteral("UPDATE TABEMPRESA SET CONTEMPLA_MG = '1-SIM', PERC_MG = 25 WHERE EMPRESA = 1;"),
       "1;25,00;\r\n",
       {}},
      {"does not reserve",
       QStringLiteral("UPDATE TABEMPRESA SET CONTEMPLA_MG = '2-NAO', PERC_MG = 0.5 WHERE EMPRESA = 1;"),
       "2;0,50;\r\n",
       {}},
      {"not informed",
       QString(),
       "0;0,00;\r\n",
       {QStringLiteral("ERRO|PERC|1|CONTEMPLA PERCENTUAL|NÃO INFORMADO.|") + kContemplaRemedy,
        QStringLiteral("ERRO|PERC|1|PERCENTUAL ESTABELECIDO|NÃO INFORMADO.|") + kPercentualRemedy}},
      {"no prefecture", QStringLiteral("UPDATE TABEMPRESA SET TIPO = 4 WHERE EMPRESA = 1;"), "", {}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    RunFixture f(c.sql);
    RunPlanningFiles(f, {QStringLiteral("PERC")});
    EXPECT_EQ(PlanningFile(f, QStringLiteral("PERC.CSV")), c.expected);
    // Log lines are compared as a whole list, so their order and count matter, not just their
    // presence.
    EXPECT_EQ(LogLines(f), c.log);
  }
}
