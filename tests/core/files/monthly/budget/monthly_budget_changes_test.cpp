// The month's budget changes: LAO and AOC, byte for byte, with their log
// entries.
#include "support/FilesRun.h"

#include <gtest/gtest.h>

#include <map>

using namespace girn;
using namespace girn::test;

namespace {

// Three budget lines: two with an appropriation, one new (special credit).
// Decree 1050 moves 20 000,00 from line 2 to line 4 under the budget law;
// decree 1051 opens the new line and supplements line 4 under a law of
// March; decree 1052 uses one of the court's own kinds and has no law;
// decree 1053 only reduces; decree 1049 is of February.
const QString kChanges = QStringLiteral(R"(
  INSERT INTO TABCATEC (CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO) VALUES ('3', '3', '90', '30', '00');
  INSERT INTO TABCATEC (CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO) VALUES ('3', '3', '90', '39', '00');
  INSERT INTO TABCATEC (CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO) VALUES ('4', '4', '90', '51', '00');
  INSERT INTO DESDIS (FICHA, EMPRESA, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, FONGRUPO, FONCODIGO, DOTAC, CREDITO)
    VALUES (4, 1, '02', '01', '10', '301', '0010', '2010', '3', '3', '90', '30', '00', '1', '02', 1000, 'OR');
  INSERT INTO DESDIS (FICHA, EMPRESA, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, FONGRUPO, FONCODIGO, DOTAC, CREDITO)
    VALUES (2, 1, '02', '02', '04', '122', '0004', '2004', '3', '3', '90', '39', '00', '1', '00', 5000, 'OR');
  INSERT INTO DESDIS (FICHA, EMPRESA, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, FONGRUPO, FONCODIGO, DOTAC, CREDITO)
    VALUES (16, 1, '02', '03', '15', '451', '0015', '1015', '4', '4', '90', '51', '00', '1', '24', 0, 'ES');
  INSERT INTO CADDECRETO (DECRETO, LEI, DTLEI, DTLAN, HISTORICO)
    VALUES (1049, '1845', '2015-12-15', '2016-02-15', 'FEVEREIRO');
  INSERT INTO CADDECRETO (DECRETO, LEI, DTLEI, DTLAN, HISTORICO)
    VALUES (1050, '1845', '2015-12-15', '2016-03-10', 'Abre credito suplementar; art. 7' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'da LOA');
  INSERT INTO CADDECRETO (DECRETO, LEI, DTLEI, DTLAN, HISTORICO)
    VALUES (1051, '1862', '2016-03-24', '2016-03-28', RPAD('x', 600, 'x'));
  INSERT INTO CADDECRETO (DECRETO, LEI, DTLEI, DTLAN, HISTORICO)
    VALUES (1052, NULL, NULL, '2016-03-15', 'SEM LEI');
  INSERT INTO CADDECRETO (DECRETO, LEI, DTLEI, DTLAN, HISTORICO)
    VALUES (1053, '1845', '2015-12-15', '2016-03-20', 'SO REDUZ');
  INSERT INTO DESALD (DECRETO, FICHA, DTLAN, VALOR, IE) VALUES (1049, 4, '2016-02-15', 15000, 3);
  INSERT INTO DESALD (DECRETO, FICHA, DTLAN, VALOR, IE) VALUES (1050, 4, '2016-03-10', 20000, 1);
  INSERT INTO DESALD (DECRETO, FICHA, DTLAN, VALOR, IE) VALUES (1050, 2, '2016-03-10', -20000, 1);
  INSERT INTO DESALD (DECRETO, FICHA, DTLAN, VALOR, IE) VALUES (1051, 16, '2016-03-28', 250000, 2);
  INSERT INTO DESALD (DECRETO, FICHA, DTLAN, VALOR, IE) VALUES (1051, 4, '2016-03-28', 1000, 3);
  INSERT INTO DESALD (DECRETO, FICHA, DTLAN, VALOR, IE) VALUES (1052, 4, '2016-03-15', 300, 9);
  INSERT INTO DESALD (DECRETO, FICHA, DTLAN, VALOR, IE) VALUES (1053, 2, '2016-03-20', -300, 1);
)");

// A description is always 512 characters wide.
QByteArray padded(const QByteArray &text) {
  // Truncation is on, so longer text is cut to exactly 512 characters and shorter text gains
  // trailing spaces: "SEM LEI", at 7 characters, gets 505 spaces.
  return text.leftJustified(512, ' ', true);
}

} // namespace

// March for entity 1 picks decrees 1050, 1051 and 1052; decree 1049 falls in February, and decree
// 1053, which only reduces, appears in neither file.
TEST(MonthlyBudgetChanges, MarchOfThePrefecture) {
  RunFixture f(kChanges);
  const RunOutcome outcome = RunMonthlyFiles(f, {QStringLiteral("LAO"), QStringLiteral("AOC")});
  // ASSERT rather than EXPECT: an invalid run ends the test here, before any CSV is read.
  ASSERT_FALSE(outcome.invalid);

  // Decree 1051's history is 600 'x' characters, so padded would cut it to this same 512-character
  // run with no spaces. Decree 1050's description shows the stored ';' turned into ',' and its CR
  // LF removed before padding; the records themselves use ';' between fields and CR LF at their
  // ends.
  const QByteArray x512 = QByteArray(512, 'x');
  // A law behind supplements and new lines is listed once per kind, each
  // time with all its articles.
  const QByteArray lao = "10;01;1845;15122015;\r\n"
                         "11;1845;1;0;" +
                         padded("Abre credito suplementar, art. 7da LOA") +
                         ";20000,00;\r\n"
                         "10;01;1862;24032016;\r\n"
                         "11;1862;1;0;" +
                         x512 +
                         ";1000,00;\r\n"
                         "11;1862;2;0;" +
                         x512 +
                         ";250000,00;\r\n"
                         "10;01;1862;24032016;\r\n"
                         "11;1862;1;0;" +
                         x512 +
                         ";1000,00;\r\n"
                         "11;1862;2;0;" +
                         x512 +
                         ";250000,00;\r\n"
                         "10;01; ; ;\r\n"
                         "11; ;3;0;" +
                         padded("SEM LEI") + ";300,00;\r\n";
  // A decree with two kinds repeats its laws and origins under each; its
  // budget lines follow, decreases positive with kind 2.
  const QByteArray aoc = "10;01;1050;10032016;\r\n"
                         "11;1050;1050;01;20000,00;\r\n"
                         "12;1050;1845;15122015; ;0;0,00;\r\n"
                         "13;1050;03;20000,00;\r\n"
                         "14;1050;00;1;01;02001;10;301;0010;2010; ;339030;102;20000,00;\r\n"
                         "14;1050;00;2;01;02002;04;122;0004;2004; ;339039;100;20000,00;\r\n"
                         "10;01;1051;28032016;\r\n"
                         "11;1051;1051;01;1000,00;\r\n"
                         "12;1051;1862;24032016; ;0;0,00;\r\n"
                         "13;1051;01;1000,00;\r\n"
                         "13;1051;02;250000,00;\r\n"
                         "11;1051;1051;02;250000,00;\r\n"
                         "12;1051;1862;24032016; ;0;0,00;\r\n"
                         "13;1051;01;1000,00;\r\n"
                         "13;1051;02;250000,00;\r\n"
                         "14;1051;00;1;01;02001;10;301;0010;2010; ;339030;102;1000,00;\r\n"
                         "14;1051;00;1;01;02003;15;451;0015;1015; ;449051;124;250000,00;\r\n"
                         "10;01;1052;15032016;\r\n"
                         "11;1052;1052;08;300,00;\r\n"
                         "12;1052; ; ; ;0;0,00;\r\n"
                         "13;1052;03;300,00;\r\n"
                         "14;1052;00;1;01;02001;10;301;0010;2010; ;339030;102;300,00;\r\n";
  // In AOC's 14 records, ORGAO '02' with UNIDADE '01' widened to three digits gives 02001.
  // Category, group, modality and element '3', '3', '90', '30' give 339030, and FONGRUPO '1' with
  // FONCODIGO '02' gives 102. Dates print as DDMMYYYY and values with a decimal comma.
  ExpectMonthlyFiles(f, {{QStringLiteral("LAO.CSV"), lao}, {QStringLiteral("AOC.CSV"), aoc}});
  // The one entry points at LAO's ninth record, the "10;01; ; ;" line written for decree 1052,
  // which has no law. Counting the lao lines above, records 1 to 8 belong to laws 1845 and 1862.
  EXPECT_EQ(LogLines(f), QStringList{QStringLiteral("ERRO|LAO|9|NÚMERO DA LEI|INVÁLIDO OU NÃO "
                                                    "INFORMADO.|VERIFICAR EM: MÓDULO CONTAS - DESPESA - "
                                                    "MANUTENÇÃO DE DOTAÇÃO")});
  // There is exactly one entry per ticked file.
  ASSERT_EQ(outcome.files.size(), 2);
  // The records figure counts the "10" header records, not lines. LAO above has four of them in
  // ten lines, and AOC has three, one per decree, in twenty-two lines.
  EXPECT_EQ(outcome.files[0].records, 4);
  EXPECT_EQ(outcome.files[1].records, 3);
}

// Only the prefecture reports budget changes, and only in a month that has
// them.
TEST(MonthlyBudgetChanges, OtherEntitiesAndQuietMonthsWriteTheNoDataRecord) {
  // Each case differs from the March prefecture run in one setting only, either the entity or the
  // month.
  struct Case {
    const char *name;
    QString month;
    QString entity;
  };
  const Case cases[] = {
      {"the chamber", QStringLiteral("03 - MARÇO"), QStringLiteral("2")},
      {"May", QStringLiteral("05 - MAIO"), QStringLiteral("1")},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    // The same kChanges data is loaded anew for every case.
    RunFixture f(kChanges);
    ASSERT_FALSE(RunMonthlyFiles(f, {QStringLiteral("LAO"), QStringLiteral("AOC")},
                                 {.month = c.month, .entity = c.entity})
                     .invalid);
    // Both files hold only the "99;" no-data record. For entity 2 this holds even though the same
    // March data fills both files for entity 1.
    ExpectMonthlyFiles(f, {{QStringLiteral("LAO.CSV"), "99;\r\n"}, {QStringLiteral("AOC.CSV"), "99;\r\n"}});
    // No entries at all: decree 1052's missing law, logged for entity 1 in March, is not reported
    // when LAO is written with the no-data record.
    EXPECT_TRUE(LogLines(f).isEmpty());
  }
}

// A change that none of the kinds names (a line without appropriation
// figure, an ordinary kind of change) is written as kind "00" with the
// origin "98"; LAO lists no law for it.
TEST(MonthlyBudgetChanges, UnnamedKindAndOrigin) {
  RunFixture f(QStringLiteral(R"(
    INSERT INTO TABCATEC (CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO) VALUES ('3', '3', '90', '30', '00');
    INSERT INTO DESDIS (FICHA, EMPRESA, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, FONGRUPO, FONCODIGO, DOTAC, CREDITO)
      VALUES (7, 1, '02', '09', '12', '361', '0012', '2012', '3', '3', '90', '30', '00', '1', '01', NULL, 'OR');
    INSERT INTO CADDECRETO (DECRETO, LEI, DTLEI, DTLAN, HISTORICO) VALUES (1054, '1900', '2016-03-01', '2016-03-05', 'OUTRO');
    INSERT INTO DESALD (DECRETO, FICHA, DTLAN, VALOR, IE) VALUES (1054, 7, '2016-03-05', 70, 5);
  )"));
  ASSERT_FALSE(RunMonthlyFiles(f, {QStringLiteral("LAO"), QStringLiteral("AOC")}).invalid);
  // Traced: ORGAO '02' with UNIDADE '09' gives 02009, FONGRUPO '1' with FONCODIGO '01' gives 101,
  // and the law date '2016-03-01' prints as 01032016. LAO stays at "99;" even though decree 1054
  // has law 1900.
  ExpectMonthlyFiles(
      f, {{QStringLiteral("LAO.CSV"), "99;\r\n"},
          {QStringLiteral("AOC.CSV"), "10;01;1054;05032016;\r\n"
                                      "11;1054;1054;00;70,00;\r\n"
                                      "12;1054;1900;01032016; ;0;0,00;\r\n"
                                      "13;1054;98;70,00;\r\n"
                                      "14;1054;00;1;01;02009;12;361;0012;2012; ;339030;101;70,00;\r\n"}});
}
