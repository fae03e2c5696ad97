// The settlements of the month (LQD) and their annulments (ALQ), byte for
// byte, with their log entries.
#include "support/FilesRun.h"

#include <gtest/gtest.h>

using namespace girn;
using namespace girn::test;

namespace {

// Budget line 1 (unit 02005, source 100), an extra-budget line of
// prior-year payables (4) and a budget line of prior-year payables (5, unit
// 02007, source 118); the chamber's line 3. Settlers by period: a person
// registered as creditor up to 12/03/2016, one who is not from 13/03/2016.
const QString kBase = QStringLiteral(R"(
  INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, UNIDADE, BALCO, FONGRUPO, FONCODIGO) VALUES (1, 1, 'N', '02', '05', '331901', '1', '00');
  INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, UNIDADE, BALCO, FONGRUPO, FONCODIGO) VALUES (4, 1, 'S', '02', '05', '321101', '1', '00');
  INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, UNIDADE, BALCO, FONGRUPO, FONCODIGO) VALUES (5, 1, 'N', '02', '07', '321101', '1', '18');
  INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, UNIDADE, BALCO, FONGRUPO, FONCODIGO) VALUES (3, 2, 'N', '01', '01', '331901', '1', '00');
  INSERT INTO DESFOR (CODIF, NOME, CODTIP, INSMF) VALUES (2, 'JOAO', '02', '222.333.444-05');
  INSERT INTO DESFOR (CODIF, NOME, CODTIP, INSMF) VALUES (3, 'EMPRESA', '01', '333.444.555-06');
  INSERT INTO ORDENPER (CODPER, EMPRESA, PERINICI, PERFINAL, TIPO_OPERACAO, CPF) VALUES (1, 1, '2016-03-13', '2016-12-31', '2', '333.444.555-06');
  INSERT INTO ORDENPER (CODPER, EMPRESA, PERINICI, PERFINAL, TIPO_OPERACAO, CPF) VALUES (2, 1, '2016-01-01', '2016-03-12', '2', '222.333.444-05');
  INSERT INTO ORDENPER (CODPER, EMPRESA, PERINICI, PERFINAL, TIPO_OPERACAO, CPF) VALUES (3, 1, '2016-01-01', '2016-12-31', '1', '111.444.777-35');
)");

// Commitment 123 (personnel) settled on 10/03 and partly annulled on 15/03;
// commitment 124 (personnel of an earlier competence) settled on 20/03 by
// a person without period and once in 2015, then annulled by commitment
// annulment 127; a settlement of an extra-budget payable (125, not
// reported) and one of a budget payable (126); a settlement of February and
// one of the chamber.
const QString kSettlements = QStringLiteral(R"(
  INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, FICHA, CATEC) VALUES (123, '50', '2016-03-01', 'ES', 1000, 1, '3.1.90.11.01');
  INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, FICHA, CATEC) VALUES (124, '51', '2016-03-02', 'OR', 500, 1, '3.1.90.92.01');
  INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, FICHA, CATEC) VALUES (125, '52', '2015-12-02', 'OR', 70, 4, '3.3.90.30.01');
  INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, FICHA, CATEC) VALUES (126, '53', '2015-12-03', 'OR', 300, 5, '3.3.90.30.01');
  INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, DATAE, TPEM, VADEM, FICHA, CATEC) VALUES (127, 124, '54', '2016-03-25', 'DA', -500, 1, '3.1.90.92.01');
  INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, FICHA, CATEC) VALUES (128, '55', '2016-03-01', 'OR', 10, 3, '3.3.90.30.01');
  INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM, CODPER) VALUES (123, 4, '2016-03-10', 1000.005, 2);
  INSERT INTO DESSUB (PKEMP, NUMSUB, NUMSUBA, DATAE, VADEM, CODPER) VALUES (123, 5, 4, '2016-03-15', -80, 2);
  INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM, CODPER) VALUES (123, 6, '2016-02-10', 5, 2);
  INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM, CODPER) VALUES (124, 1, '2016-03-20', 500, 9);
  INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM, CODPER) VALUES (124, 2, '2015-03-20', 40, 2);
  INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM, CODPER) VALUES (125, 1, '2016-03-05', 70, 1);
  INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM, CODPER) VALUES (126, 1, '2016-03-05', 300, 1);
  INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM, CODPER) VALUES (127, 1, '2016-03-25', -500, 2);
  INSERT INTO DESSUB (PKEMP, NUMSUB, DATAE, VADEM, CODPER) VALUES (128, 1, '2016-03-05', 10, 2);
  INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, DATAE, VAPAG) VALUES (123, 7, 4, '2016-03-20', 900);
)");

const QString kMissingRemedy = QStringLiteral(
    "Informar em: Contas > Cadastros Auxiliares > Autorizador da Despesa > Por Período ( Resp.Liquidação ) ");
const QString kRegisterRemedy = QStringLiteral("Informar em: Contas > Cadastros Auxiliares > Fornecedores ");

struct Case {
  const char *name;
  QString parameter; // CONFIG_GIRN rows
  QByteArray lqd;
  QStringList log;
};

TEST(Settlements, LqdFollowsTheSettlersParameter) {
  const Case cases[] = {
      {"settlers by period",
       QStringLiteral(
           "INSERT INTO CONFIG_GIRN (MODULO, PARAMETRO, VALOR) VALUES ('CONTAS', 'RESP_LIQ', 'N');"),
       "10;00001230000004;01;02005;1;50;01032016;10032016;4;1000,01;22233344405;\r\n"
       "11;00001230000004;100;1000,01;\r\n"
       "10;00001240000001;01;02005;1;51;02032016;20032016;1;500,00;33344455506;\r\n"
       "11;00001240000001;100;500,00;\r\n"
       "10;00001260000001;01;02007;2;53;03122015;05032016;1;300,00;22233344405;\r\n"
       "11;00001260000001;118;300,00;\r\n",
       {QStringLiteral(
            "ERRO|LQD|3|CPF do Liquidante da Despesa|Cadastrar CPF como pessoa fisica: 333.444.555-06|") +
        kRegisterRemedy}},
      {"settler of the settlement",
       {},
       "10;00001230000004;01;02005;1;50;01032016;10032016;4;1000,01;22233344405;\r\n"
       "11;00001230000004;100;1000,01;\r\n"
       "10;00001240000001;01;02005;1;51;02032016;20032016;1;500,00; ;\r\n"
       "11;00001240000001;100;500,00;\r\n"
       "10;00001260000001;01;02007;2;53;03122015;05032016;1;300,00;33344455506;\r\n"
       "11;00001260000001;118;300,00;\r\n",
       {QStringLiteral("ERRO|LQD|3|CPF do Liquidante da Despesa|Não informado para o empenho: 51|") +
            kMissingRemedy,
        QStringLiteral("ERRO|LQD|3|CPF do Liquidante da Despesa|Cadastrar CPF como pessoa fisica: |") +
            kRegisterRemedy,
        QStringLiteral(
            "ERRO|LQD|5|CPF do Liquidante da Despesa|Cadastrar CPF como pessoa fisica: 333.444.555-06|") +
            kRegisterRemedy}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    RunFixture f(kBase + kSettlements + c.parameter);
    RunMonthlyFiles(f, {QStringLiteral("LQD"), QStringLiteral("ALQ")});
    EXPECT_EQ(MonthlyFile(f, QStringLiteral("LQD.CSV")), c.lqd);
    // A settlement annulled, and a commitment annulment taking back the
    // settlement of the same number of the commitment it annuls; the
    // personnel expenditure of an earlier competence is reported with its
    // negative sum.
    EXPECT_EQ(MonthlyFile(f, QStringLiteral("ALQ.CSV")),
              QByteArray("10;00001230000005;01;02005;50;01032016;10032016;4;15032016;5;1;anulado;80,00;\r\n"
                         "11;00001230000005;100;80,00;\r\n"
                         "10;00001270000001;01;02005;54;02032016;20032016;1;25032016;1;1;anulado;500,00;\r\n"
                         "11;00001270000001;100;500,00;\r\n"
                         "12;00001270000001;3;2016;-500,00;\r\n"));
    EXPECT_EQ(LogLines(f), c.log);
  }
}

// A month without settlements: LQD stays empty, ALQ holds "99".
TEST(Settlements, EmptyMonth) {
  RunFixture f(kBase);
  RunMonthlyFiles(f, {QStringLiteral("LQD"), QStringLiteral("ALQ")});
  EXPECT_EQ(MonthlyFile(f, QStringLiteral("LQD.CSV")), QByteArray());
  EXPECT_EQ(MonthlyFile(f, QStringLiteral("ALQ.CSV")), QByteArray("99;\r\n"));
  EXPECT_TRUE(LogLines(f).isEmpty());
}

} // namespace
