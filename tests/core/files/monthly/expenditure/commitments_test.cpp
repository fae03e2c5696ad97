// The commitments of the month (EMP) and their annulments (ANL), byte for
// byte, with their log entries.
#include "support/FilesRun.h"

#include <gtest/gtest.h>

using namespace girn;
using namespace girn::test;

namespace {

// Entity 1's budget line 1 (unit 02005, source 100), an extra-budget line
// 2 and the chamber's line 3; an analytic and a synthetic element; a
// company, a person and a creditor of another kind; commitment authorisers
// of entity 1 up to 15/03/2016 (the chamber's cover the whole year);
// contract 0012/2016 with its unit and second addendum, contract 0013/2016
// with an addendum whose term is not numbered, contract 0014/2016 with
// addendum 00 and no unit.
const QString kBase = QStringLiteral(R"(
  INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, FONGRUPO, FONCODIGO)
    VALUES (1, 1, 'N', '02', '05', '04', '122', '0002', '2001', '1', '00');
  INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, FONGRUPO, FONCODIGO)
    VALUES (2, 1, 'S', '02', '05', '04', '122', '0002', '2001', '1', '00');
  INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, FONGRUPO, FONCODIGO)
    VALUES (3, 2, 'N', '01', '01', '01', '031', '0001', '2001', '1', '00');
  INSERT INTO TABCATEC (CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, TIPO_CAT) VALUES ('3', '3', '90', '30', '01', 'A');
  INSERT INTO TABCATEC (CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, TIPO_CAT) VALUES ('3', '3', '90', '30', '00', 'S');
  INSERT INTO DESFOR (CODIF, NOME, CODTIP, INSMF) VALUES (1, 'EMPRESA LTDA', '01', '11.222.333/0001-81');
  INSERT INTO DESFOR (CODIF, NOME, CODTIP, INSMF) VALUES (2, 'JOSE DA SILVA', '02', '123.456.789-09');
  INSERT INTO DESFOR (CODIF, NOME, CODTIP, INSMF) VALUES (3, 'BANCO CONSIGNACOES', '03', NULL);
  INSERT INTO ORDENPER (CODPER, EMPRESA, PERINICI, PERFINAL, TIPO_OPERACAO, CPF) VALUES (1, 1, '2016-01-01', '2016-03-15', '1', '111.444.777-35');
  INSERT INTO ORDENPER (CODPER, EMPRESA, PERINICI, PERFINAL, TIPO_OPERACAO, CPF) VALUES (2, 1, '2016-01-01', '2016-12-31', '2', '222.333.444-05');
  INSERT INTO ORDENPER (CODPER, EMPRESA, PERINICI, PERFINAL, TIPO_OPERACAO, CPF) VALUES (3, 2, '2016-01-01', '2016-12-31', '1', '987.654.321-00');
  INSERT INTO CONTRATOS (CODIGO, CONTRATONUM, DTASSI) VALUES ('0012/2016', '12', '2016-03-01');
  INSERT INTO CONTRATOS (CODIGO, CONTRATONUM, DTASSI) VALUES ('0013/2016', '13', '2016-03-02');
  INSERT INTO CONTRATOS (CODIGO, CONTRATONUM, DTASSI) VALUES ('0014/2016', '14', '2016-03-03');
  INSERT INTO CONTRATOS_DOTACAO (CONTRATO, CODLO) VALUES ('0012/2016', '0205050');
  INSERT INTO CONTRATOSADITAMENTO (CONTRATO, TERMO) VALUES ('0012/2016', '00102');
  INSERT INTO CONTRATOSADITAMENTO (CONTRATO, TERMO) VALUES ('0012/2016', '00103');
  INSERT INTO CONTRATOSADITAMENTO (CONTRATO, TERMO) VALUES ('0013/2016', 'AD-XY');
  INSERT INTO CONTRATOSADITAMENTO (CONTRATO, TERMO) VALUES ('0014/2016', '00100');
)");

// Commitments of March: 101 under a contract and a competitive process,
// reinforced twice (once with zero); 2016/102 a dispensation without
// process number, on a synthetic element, dated after the authorisers'
// period, naming a contract that does not exist; 103 of element 71 with a
// creditor without document and a procurement number of a competitive
// process; 104 under the contract with an unnumbered addendum; 105 under
// the contract with addendum 00. Not reported: a commitment of February (its
// reinforcement in March neither), one on the extra-budget line, one of the
// chamber, one of March 2015. Annulments of March: 150,00 of 101 and one of
// the chamber.
const QString kCommitments = QStringLiteral(R"(
  INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, FICHA, CODIF, PRODU, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, CONTRATO, FUNDLEGAL, LICIT, PROCLIC)
    VALUES (1, '101', '2016-03-02', 'OR', 1500.50, 1, 1, '  MATERIAL; DE' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'EXPEDIENTE  ', '3', '3', '90', '30', '01', '0012/2016', 'LICITAÇÃO', 'PREGÃO PRESENCIAL', '000008/16');
  INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, FICHA, CODIF, PRODU, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, CONTRATO, FUNDLEGAL, LICIT, PROCLIC)
    VALUES (2, '2016/102', '2016-03-20', 'ES', 80, 1, 2, 'SERVICO', '3', '3', '90', '30', '00', 'X/1', 'DISPENSA', 'DISPENSA', NULL);
  INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, FICHA, CODIF, PRODU, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, FUNDLEGAL, LICIT, PROCLIC, NUMLIC)
    VALUES (3, '103', '2016-03-15', 'GL', 12.345, 1, 3, 'INDENIZACAO', '3', '3', '90', '71', '01', 'LICITAÇÃO', 'PREGÃO PRESENCIAL', '000009/16', 9);
  INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, FICHA, CODIF, PRODU, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, CONTRATO)
    VALUES (4, '104', '2016-03-03', 'AD', 10, 1, 1, 'ADITIVO', '3', '3', '90', '30', '01', '0013/2016');
  INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, FICHA, CODIF, PRODU, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, CONTRATO)
    VALUES (5, '105', '2016-03-03', 'OR', 20, 1, 1, 'SEM ADITIVO', '3', '3', '90', '30', '01', '0014/2016');
  INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, DATAE, TPEM, VADEM, FICHA, REFORCO) VALUES (11, 1, '111', '2016-03-25', 'RF', 200, 1, 'S');
  INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, DATAE, TPEM, VADEM, FICHA, REFORCO) VALUES (12, 1, '112', '2016-03-26', 'RF', 0, 1, 'S');
  INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, FICHA, CODIF, PRODU) VALUES (20, '90', '2016-02-10', 'OR', 99, 1, 1, 'FEVEREIRO');
  INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, DATAE, TPEM, VADEM, FICHA, REFORCO) VALUES (21, 20, '113', '2016-03-10', 'RF', 30, 1, 'S');
  INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, FICHA, CODIF, PRODU) VALUES (22, '91', '2016-03-10', 'OR', 99, 2, 1, 'EXTRA');
  INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, FICHA, CODIF, PRODU) VALUES (23, '92', '2016-03-10', 'OR', 99, 3, 1, 'CAMARA');
  INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, FICHA, CODIF, PRODU) VALUES (24, '93', '2015-03-10', 'OR', 99, 1, 1, 'ANO ANTERIOR');
  INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, DATAE, TPEM, VADEM, FICHA, PRODU) VALUES (30, 1, '120', '2016-03-28', 'AN', -150, 1, ' ANULACAO; PARCIAL ');
  INSERT INTO DESPES (PKEMP, PKEMPA, NEMPG, DATAE, TPEM, VADEM, FICHA, PRODU) VALUES (31, 23, '121', '2016-03-28', 'AN', -9, 3, 'CAMARA');
  INSERT INTO CADLIC (NUMLIC, LICIT) VALUES (9, 'PREGÃO PRESENCIAL');
  INSERT INTO CADLICITACAO (NUMLIC, NLICITACAO) VALUES (9, 9);
)");

// Remedy text of the missing-authoriser log entry; it ends in a blank, which the expected entry
// must keep to compare equal.
const QString kAuthoriserRemedy = QStringLiteral(
    "Informar em: Contas > Cadastros Auxiliares > Autorizador da Despesa > Por Período ( Resp.Empenho ) ");

// Runs EMP and ANL for March of entity 1, then compares both files byte for byte and the whole log
// in order. Traced values: 2016/102 is written as 2016102. The product's semicolon becomes a
// comma, its CR LF is dropped and its ends are trimmed. 12.345 rounds to 12,35. Commitment 103,
// dated 15/03, still takes the first authoriser's CPF, so the period's last day counts. 2016102 of
// 20/03 gets 00000000000 and a log entry. The whole-year authoriser of operation type 2 is never
// used.
TEST(Commitments, EmpAndAnlMatchTheLayouts) {
  RunFixture f(kBase + kCommitments);
  const RunOutcome outcome = RunMonthlyFiles(f, {QStringLiteral("EMP"), QStringLiteral("ANL")});
  // An invalid run stops the test here, before any file comparison.
  ASSERT_FALSE(outcome.invalid);

  // Each reported commitment gives a 10 record, an 11 source record and a 12 creditor record. The
  // reinforcements of 101 follow its 12 record as 20 records, the zero one written as 0,00.
  // Creditor 3, of another kind and without document, is written with type "0 " and a blank
  // document and is not logged. Some entries produce no record at all: the extra-budget line, the
  // chamber's commitment, February's commitment with its March reinforcement, and the 2015 one.
  EXPECT_EQ(
      MonthlyFile(f, QStringLiteral("EMP.CSV")),
      QByteArray("10;01;02005;04;122;0002;2001; ;339030;01;101;02032016;1;01;1500,50;MATERIAL, "
                 "DEEXPEDIENTE;1; ;02005;0012;01032016;2;2; ; ;2; ; ;000008;2016; ;11144477735; ;\r\n"
                 "11;02005;101;100;1500,50;\r\n"
                 "12;02005;101;2;11222333000181;\r\n"
                 "20;01;02005;101;25032016;111;25032016;100;200,00;\r\n"
                 "20;01;02005;101;26032016;112;26032016;100;0,00;\r\n"
                 "10;01;02005;04;122;0002;2001; ;339071;01;103;15032016;3;02;12,35;INDENIZACAO;2; ; ; ; "
                 "; ;2; ; ;1; ; ; ; ; ;11144477735; ;\r\n"
                 "11;02005;103;100;12,35;\r\n"
                 "12;02005;103;0 ; ;\r\n"
                 "10;01;02005;04;122;0002;2001; ;339030;01;104;03032016;1;01;10,00;ADITIVO;1; ; ;0013;"
                 "02032016; ;2; ; ;1; ; ; ; ; ;11144477735; ;\r\n"
                 "11;02005;104;100;10,00;\r\n"
                 "12;02005;104;2;11222333000181;\r\n"
                 "10;01;02005;04;122;0002;2001; ;339030;01;105;03032016;1;01;20,00;SEM ADITIVO;1; ; ;"
                 "0014;03032016; ;2; ; ;1; ; ; ; ; ;11144477735; ;\r\n"
                 "11;02005;105;100;20,00;\r\n"
                 "12;02005;105;2;11222333000181;\r\n"
                 "10;01;02005;04;122;0002;2001; ;339030;00;2016102;20032016;2;01;80,00;SERVICO;2; ; ; ; "
                 "; ;2; ; ;3; ; ; ; ;1;00000000000; ;\r\n"
                 "11;02005;2016102;100;80,00;\r\n"
                 "12;02005;2016102;1;12345678909;\r\n"));
  // The annulment's -150 is written positive. Its record carries commitment 101's date 02/03
  // before the annulment's own date 28/03 and its number 120. The product is trimmed, with its
  // semicolon turned into a comma. The chamber's annulment is absent.
  EXPECT_EQ(MonthlyFile(f, QStringLiteral("ANL.CSV")),
            QByteArray("10;01;02005;101;02032016;28032016;120;1;ANULACAO, PARCIAL;150,00;\r\n"
                       "11;02005;101;120;100;150,00;\r\n"));
  EXPECT_EQ(
      LogLines(f),
      (QStringList{
          QStringLiteral("ERRO|EMP|5|EMPENHO Nº: 101|COM VALOR ZERO.|VERIFICAR EM: MÓDULO CONTAS - DESPESA - "
                         "EMPENHO."),
          QStringLiteral("ERRO|EMP|9|EMPENHO: 104 TERMO ADITIVO DO CONTRATO 0013/2016|NÃO É UM NÚMERO: "
                         "\"XY\"|VERIFICAR EM: MÓDULO CONTAS - CONTRATOS - ADITAMENTOS."),
          QStringLiteral("ERRO|EMP|15|CPF do Ordenador da Despesa|Não informado para o empenho: 2016102|") +
              kAuthoriserRemedy,
          QStringLiteral("ERRO|EMP|15|INEXIGIBILIDADE - Nº DO PROCESSO LICITATORIO|NO EMPENHO:2016102 NÃO "
                         "FOI LOCALIZADO.|INFORMAR NO EMPENHO, TIPO: LICITAÇÃO, E ESCOLHER PROCESSO COM "
                         "MODALIDADE INEXIGIBILIDADE"),
          QStringLiteral("ERRO|EMP|15|EMPENHO: 2016102 ELEMENTO DE DESPESA \"3.3.90.30.00\" |É DO TIPO "
                         "SINTÉTICO. NÃO PODE SER UTILIZADO|VERIFIQUE EM: MÓDULO TCE > CONFIGURAÇÕES > "
                         "ELEMENTO DE DESPESA. "),
      }));
}

// A month without commitments or annulments: both files hold "99".
TEST(Commitments, EmptyMonthWritesTheNoDataRecord) {
  // Only the base data, with no DESPES rows, so nothing is reported in either file.
  RunFixture f(kBase);
  // The outcome is not checked here; only the two files and the log are.
  RunMonthlyFiles(f, {QStringLiteral("EMP"), QStringLiteral("ANL")});
  EXPECT_EQ(MonthlyFile(f, QStringLiteral("EMP.CSV")), QByteArray("99;\r\n"));
  EXPECT_EQ(MonthlyFile(f, QStringLiteral("ANL.CSV")), QByteArray("99;\r\n"));
  // An empty month is not logged as a problem.
  EXPECT_TRUE(LogLines(f).isEmpty());
}

// The relation to a procurement (field 26) and the process fields (29 to
// 31), from what the commitment says and the procurement it names.
struct RelationCase {
  // The test finds this commitment's 10 record by comparing field 11 with this text.
  const char *commitment;
  // Raw FUNDLEGAL value, as are LICIT and PROCLIC below; nullptr is inserted as NULL.
  const char *fundLegal;
  const char *licit;
  const char *procLic;
  const char *numLic;      // NULL or a procurement number
  const char *relation;    // field 26
  const char *process;     // field 29
  const char *processYear; // field 30
  const char *processType; // field 31
};

// Procurements 1 to 5: dispensation for goods (works flag 2), works under
// dispensation, dispensation for works (flag 1), a competitive one,
// unenforceability without works flag.
const QString kProcurements = QStringLiteral(R"(
  INSERT INTO CADLIC (NUMLIC, LICIT, EXECUCAO_OBRA) VALUES (1, 'DISPENSA', '2');
  INSERT INTO CADLIC (NUMLIC, LICIT, EXECUCAO_OBRA) VALUES (2, 'OBRA DISPENSA', '2');
  INSERT INTO CADLIC (NUMLIC, LICIT, EXECUCAO_OBRA) VALUES (3, 'DISPENSA', '1');
  INSERT INTO CADLIC (NUMLIC, LICIT, EXECUCAO_OBRA) VALUES (4, 'TOMADA DE PREÇOS', '2');
  INSERT INTO CADLIC (NUMLIC, LICIT, EXECUCAO_OBRA) VALUES (5, 'INEXIGIBILIDADE', NULL);
  INSERT INTO CADLICITACAO (NUMLIC, NLICITACAO) VALUES (1, 1);
  INSERT INTO CADLICITACAO (NUMLIC, NLICITACAO) VALUES (2, 2);
  INSERT INTO CADLICITACAO (NUMLIC, NLICITACAO) VALUES (3, 3);
  INSERT INTO CADLICITACAO (NUMLIC, NLICITACAO) VALUES (4, 4);
  INSERT INTO CADLICITACAO (NUMLIC, NLICITACAO) VALUES (5, 5);
)");

// Traced rows: 201 names competitive process 000008/16, giving relation 2, process 000008, year
// 2016 from "/16" and a blank type. 209's 000025 has no year part, so its year is blank. 203, with
// neither legal basis nor kind, gets relation 1 and three blanks. 206 and 207 name procurements 3
// and 4 and also get relation 1 with blanks. 204 and 208 take types 1 and 2 from procurements 1
// and 5.
const RelationCase kRelations[] = {
    {"201", "LICITAÇÃO", "PREGÃO", "000008/16", nullptr, "2", "000008", "2016", " "},
    {"202", "INEXIGIBILIDADE (ART. 25)", "INEXIGIBILIDADE", "000014/16", nullptr, "3", "000014", "2016", "2"},
    {"203", nullptr, nullptr, "000001/16", nullptr, "1", " ", " ", " "},
    {"204", "LICITAÇÃO", "DISPENSA", "000020/16", "1", "3", "000020", "2016", "1"},
    {"205", "LICITAÇÃO", "OBRA DISPENSA", "000021/16", "2", "2", "000021", "2016", " "},
    {"206", "DISPENSA", "DISPENSA", "000022/16", "3", "1", " ", " ", " "},
    {"207", "LICITAÇÃO", "TOMADA", "000023/16", "4", "1", " ", " ", " "},
    {"208", "DISPENSA", "INEXIGIBILIDADE", "000024/16", "5", "3", "000024", "2016", "2"},
    {"209", "DISPENSA", "DISPENSA", "000025", nullptr, "3", "000025", " ", "1"},
};

// Turns a case text into a SQL literal: nullptr becomes the keyword NULL, and any other text is
// wrapped in single quotes as it stands.
QString sqlText(const char *text) {
  return text ? u'\'' + QString::fromUtf8(text) + u'\'' : QStringLiteral("NULL");
}

TEST(Commitments, ProcurementRelationFollowsTheCommitmentAndItsProcurement) {
  QString sql = kBase + kProcurements;
  // Primary keys start at 100 and rise by one per case, so each INSERT gets its own PKEMP.
  int key = 100;
  // numLic is inserted unquoted, as a number, unlike the text columns passed through sqlText.
  for (const RelationCase &c : kRelations)
    sql += QStringLiteral(
               "INSERT INTO DESPES (PKEMP, NEMPG, DATAE, TPEM, VADEM, FICHA, CODIF, CATEGORIA, GRUPO, "
               "MODALIDADE, ELEMENTO, DESDOBRO, FUNDLEGAL, LICIT, PROCLIC, NUMLIC) VALUES (%1, '%2', "
               "'2016-03-10', 'OR', 1, 1, 1, '3', '3', '90', '30', '01', %3, %4, %5, %6);\n")
               .arg(key++)
               .arg(QString::fromUtf8(c.commitment), sqlText(c.fundLegal), sqlText(c.licit),
                    sqlText(c.procLic), c.numLic ? QString::fromUtf8(c.numLic) : QStringLiteral("NULL"));
  RunFixture f(sql);

  // The same fixture runs twice. With the option set, every commitment must show relation 1 and
  // blank process fields whatever its data. Without it, each must show the values traced in
  // kRelations.
  for (bool option : {false, true}) {
    SCOPED_TRACE(option ? "without procurement numbers" : "with procurement numbers");
    RunMonthlyFiles(f, {QStringLiteral("EMP")},
                    {.month = QStringLiteral("03 - MARÇO"), .noProcurementInCommitments = option});
    const QList<QStringList> records =
        Records(MonthlyFile(f, QStringLiteral("EMP.CSV")), QStringLiteral("10"));
    // One 10 record per case: every commitment of the month reaches EMP.
    ASSERT_EQ(records.size(), qsizetype(std::size(kRelations)));
    for (const RelationCase &c : kRelations) {
      SCOPED_TRACE(c.commitment);
      // Lookup by field 11 (index 10) rather than by position, so the check does not depend on the
      // order of the records.
      const auto record = std::find_if(records.begin(), records.end(), [&](const QStringList &r) {
        return r[10] == QString::fromUtf8(c.commitment);
      });
      ASSERT_NE(record, records.end());
      const QStringList expected =
          option ? QStringList{QStringLiteral("1"), QStringLiteral(" "), QStringLiteral(" "),
                               QStringLiteral(" ")}
                 : QStringList{QString::fromUtf8(c.relation), QString::fromUtf8(c.process),
                               QString::fromUtf8(c.processYear), QString::fromUtf8(c.processType)};
      // After splitting at semicolons, field n sits at index n-1 because the record type is field
      // 1, so fields 26 and 29 to 31 are read at 25 and 28 to 30.
      EXPECT_EQ((QStringList{(*record)[25], (*record)[28], (*record)[29], (*record)[30]}), expected);
    }
    // Neither run may log anything. All nine cases use creditor 1 with its document, the analytic
    // element and a date inside the first authoriser's period.
    EXPECT_TRUE(LogLines(f).isEmpty()) << LogLines(f).join(u'\n').toStdString();
  }
}

} // namespace

namespace {

// An entity without organ code at the court: the reinforcements' organ is
// written as zero and each is reported; the run goes on.
TEST(Commitments, ReinforcementOrganThatIsNotANumber) {
  // With CODAUDESP of entity 1 set to NULL, the reinforcements' organ field has no value to write.
  RunFixture f(kBase + kCommitments +
               QStringLiteral("UPDATE TABEMPRESA SET CODAUDESP = NULL WHERE EMPRESA = 1;"));
  RunMonthlyFiles(f, {QStringLiteral("EMP")});
  const QList<QStringList> reinforcements =
      Records(MonthlyFile(f, QStringLiteral("EMP.CSV")), QStringLiteral("20"));
  // Two reinforcements, 111 and 112 of commitment 101; 113 reinforces February's commitment and is
  // not written.
  ASSERT_EQ(reinforcements.size(), 2);
  for (const QStringList &r : reinforcements)
    EXPECT_EQ(r[1], QStringLiteral("00"));
  const QString remedy =
      QStringLiteral("INFORMAR EM: MÓDULO CONTAS - PARÂMETROS GERAIS - ENTIDADES CONTABEIS.");
  EXPECT_TRUE(
      LogLines(f).contains(QStringLiteral("ERRO|EMP|4|CÓDIGO DO ÓRGÃO DO EMPENHO Nº: 101|NÃO É UM NÚMERO: "
                                          "\"\"|") +
                           remedy))
      << LogLines(f).join(u'\n').toStdString();
}

} // namespace
