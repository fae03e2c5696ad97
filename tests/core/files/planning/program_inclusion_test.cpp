/*
 * Checks the program-inclusion remittance against a plan that has a standard installation plus
 * later additions. The suite builds one RunFixture from kInclusions and runs IncluProg once, with
 * zip off, in SetUpTestSuite. Both TEST_F cases then read the same static fixture and outcome: one
 * compares INCPRO, INCAMP and IUOC byte for byte with lines built by Lines, and the other checks
 * the single log entry and the per-file states. Two standalone tests each build their own fixture,
 * one for a plan with nothing included and one for a unit named only with blanks.
 */
#include "data/Win1252.h"
#include "support/RunFixture.h"

#include <gtest/gtest.h>

using namespace girn;
using namespace girn::test;

namespace {

// The plan of the standard installation with what was added after it:
// programs 0100 to 0102 included, 0101 and 0104 also changed by an amending
// law, 0103 neither; actions of the included program 0100 in the prefecture
// and in the chamber; budget units created after the budget.
const char *const kInclusions = R"(
  UPDATE TABEMPRESA SET COD_UNID = 7 WHERE EMPRESA = 2;
  INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (4, 'CONSÓRCIO INTERMUNICIPAL', 8, 7);
  INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (5, 'FUNDO DE PREVIDÊNCIA', 9, 9);

  INSERT INTO PPA_CADASTRO (CODLEI, LEI, DTLEI, DTPUBL, ANOINI, ANOFIM, MODULO, TIPO_LANC)
    VALUES (1, '1.234', '2013-12-10', '2013-12-12', 2014, 2017, 'PPA', 'NV');
  INSERT INTO PPA_CADASTRO (CODLEI, LEI, DTLEI, DTPUBL, ANOINI, ANOFIM, MODULO, TIPO_LANC)
    VALUES (2, '1300', '2015-06-01', '2015-06-03', 2014, 2017, 'ALT', 'AL');

  INSERT INTO TABPROGRAMA (PROGRAMA, NOME, OBJETIVO) VALUES ('0100', '  SAÚDE EM CASA  ', ' LEVAR;ATENDIMENTO ');
  INSERT INTO TABPROGRAMA (PROGRAMA, NOME, OBJETIVO) VALUES ('0101', 'ESCOLA VIVA', 'EDUCAR');
  INSERT INTO TABPROGRAMA (PROGRAMA, NOME, OBJETIVO) VALUES ('0103', 'PROGRAMA ORIGINAL', 'MANTER');
  INSERT INTO TABPROGRAMA (PROGRAMA, NOME, OBJETIVO) VALUES ('0104', 'ESTRADAS', 'CONSERVAR');
  INSERT INTO PPA_PROGRAMA (CODPROG, PROGRAMA, CODLEI, TIPO_LANC) VALUES (100, '0100', 1, 'IN');
  INSERT INTO PPA_PROGRAMA (CODPROG, PROGRAMA, CODLEI, TIPO_LANC) VALUES (101, '0101', 1, 'IN');
  INSERT INTO PPA_PROGRAMA (CODPROG, PROGRAMA, CODLEI, TIPO_LANC) VALUES (102, '0102', 1, 'IN');
  INSERT INTO PPA_PROGRAMA (CODPROG, PROGRAMA, CODLEI, TIPO_LANC) VALUES (103, '0103', 1, 'NV');
  INSERT INTO PPA_PROGRAMA (CODPROG, PROGRAMA, CODLEI, TIPO_LANC) VALUES (104, '0104', 1, 'NV');
  INSERT INTO PPA_PROGALT (CODPROG, CODLEI) VALUES (101, 2);
  INSERT INTO PPA_PROGALT (CODPROG, CODLEI) VALUES (104, 2);
  INSERT INTO PPA_METAS (CODPROG, CODLEI, ANO1, ANO2, ANO3, ANO4) VALUES (100, 1, 1000.125, 0.005, -2.5, NULL);
  INSERT INTO PPA_METAS (CODPROG, CODLEI, ANO1, ANO2, ANO3, ANO4) VALUES (100, 1, 0.0001, 0, 0, 0);
  INSERT INTO PPA_METAS (CODPROG, CODLEI, ANO1, ANO2, ANO3, ANO4) VALUES (101, 1, 10, 20, 30, 40);
  INSERT INTO PPA_METAS (CODPROG, CODLEI, ANO1, ANO2, ANO3, ANO4) VALUES (103, 1, 5, 5, 5, 5);
  INSERT INTO PPA_METAS (CODPROG, CODLEI, ANO1, ANO2, ANO3, ANO4) VALUES (104, 1, 100, 100, 100, 100);
  INSERT INTO PPA_METAS (CODPROG, CODLEI, ANO1, ANO2, ANO3, ANO4) VALUES (104, 2, 50, 0, 0, 0);

  INSERT INTO TABPROJATIV (PROJATIV, NOME, INDICADOR, UNIDADE) VALUES ('2100', 'VISITAS DOMICILIARES', 'FAMÍLIA ATENDIDA', 'UN');
  INSERT INTO TABPROJATIV (PROJATIV, NOME, INDICADOR, UNIDADE) VALUES ('1101', 'CONSTRUÇÃO DE POSTO', NULL, 'METROS QUADRADOS CONSTRUÍDOS');
  INSERT INTO TABPROJATIV (PROJATIV, NOME, INDICADOR, UNIDADE) VALUES ('2102', 'MANUTENÇÃO', 'SERVIÇO', 'UN');
  INSERT INTO PPA_ACOES (CODPROG, CODLEI, EMPRESA, PODER, UNIDADE, FUNCAO, SUBFUNCAO, PROJATIV, META1, META2, META3, META4, ANO1, ANO2, ANO3, ANO4)
    VALUES (100, 1, 1, '02', '01', '10', '301', '2100', 12.25, 13, 0, 0, 1500000.5, 1000, 0, 0);
  INSERT INTO PPA_ACOES (CODPROG, CODLEI, EMPRESA, PODER, UNIDADE, FUNCAO, SUBFUNCAO, PROJATIV, META1, META2, META3, META4, ANO1, ANO2, ANO3, ANO4)
    VALUES (100, 2, 1, '02', '02', '10', '301', '2100', 2.5, 0, 0, 0, 100, 0, 0, 0);
  INSERT INTO PPA_ACOES (CODPROG, CODLEI, EMPRESA, PODER, UNIDADE, FUNCAO, SUBFUNCAO, PROJATIV, META1, META2, META3, META4, ANO1, ANO2, ANO3, ANO4)
    VALUES (100, 1, 2, '01', '01', '01', '031', '1101', 123456789.125, 1, 2, 3, 0.01, 0.02, 0.03, 0.04);
  INSERT INTO PPA_ACOES (CODPROG, CODLEI, EMPRESA, PODER, UNIDADE, FUNCAO, SUBFUNCAO, PROJATIV, META1, META2, META3, META4, ANO1, ANO2, ANO3, ANO4)
    VALUES (103, 1, 1, '02', '01', '04', '122', '2102', 1, 1, 1, 1, 1, 1, 1, 1);

  INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME, CODLO, CODAUDESP) VALUES ('02', '01', '01', 'GABINETE', '0201010000', 1);
  INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME, CODLO, CODAUDESP) VALUES ('02', '02', '01', 'SECRETARIA DE SAÚDE', '0202010000', 1);
  INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME, CODLO, CODAUDESP)
    VALUES ('02', '03', '01', ASCII_CHAR(13) || ASCII_CHAR(10), '0203010000', 1);
  INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME, CODLO, CODAUDESP) VALUES ('02', '04', '01', 'FUNDO PREVIDENCIARIO', '02040', 1);
  INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME, CODLO, CODAUDESP) VALUES ('02', '05', '01', 'RETENÇÕES', '0205010000', 1);
  INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, ORGAO, UNIDADE) VALUES (1, 1, 'N', '02', '01', '01');
  INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, ORGAO, UNIDADE) VALUES (2, 1, 'N', '02', '02', '01');
  INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, ORGAO, UNIDADE) VALUES (3, 2, 'N', '02', '02', '01');
  INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, ORGAO, UNIDADE) VALUES (4, 4, 'N', '02', '03', '01');
  INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, ORGAO, UNIDADE) VALUES (5, 5, 'N', '02', '04', '01');
  INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, ORGAO, UNIDADE) VALUES (6, 1, 'S', '02', '05', '01');
  INSERT INTO DESORC (FICHA, EMPRESA, PODER, ORGAO, UNIDADE) VALUES (1, 1, '02', '01', '01');
  -- A budget line without power must not hide the new units.
  INSERT INTO DESORC (FICHA, EMPRESA, PODER, ORGAO, UNIDADE) VALUES (9, 1, NULL, '01', '01');
)";

// Builds an expected file body. Every line, the last one included, gets CR LF, and the whole text
// is then converted with ToWin1252, so the UTF-8 literals in this source compare against the bytes
// the run writes; {"a", "b"} becomes "a\r\nb\r\n".
QByteArray Lines(std::initializer_list<const char *> lines) {
  QString text;
  for (const char *line : lines)
    text += QString::fromUtf8(line) + QStringLiteral("\r\n");
  return ToWin1252(text);
}

// One run is shared by the whole suite, because both tests only read its files, its log and its
// outcome.
class ProgramInclusion : public ::testing::Test {
protected:
  // Runs once before the first test of the suite; the objects are created here on the heap rather
  // than at static initialisation, so the run happens only when the suite starts.
  static void SetUpTestSuite() {
    fixture = new RunFixture(QString::fromUtf8(kInclusions));
    RunChoices choices = fixture->choices(RemittanceType::IncluProg);
    // With zip off the CSV files stay loose in the type folder, where file() reads them.
    choices.zip = false;
    outcome = new RunOutcome(fixture->run(choices));
  }
  // Frees what SetUpTestSuite created, once, after the suite's last test.
  static void TearDownTestSuite() {
    delete outcome;
    delete fixture;
  }
  // Returns the raw bytes rather than decoded text, so a comparison also covers the encoding and
  // the line ends.
  static QByteArray file(const QString &name) {
    return RunFixture::readFile(fixture->typeFolder(RemittanceType::IncluProg) + name);
  }
  static RunFixture *fixture;
  static RunOutcome *outcome;
};

// Null until SetUpTestSuite runs; static data members need this definition outside the class.
RunFixture *ProgramInclusion::fixture = nullptr;
RunOutcome *ProgramInclusion::outcome = nullptr;

} // namespace

// Stops at once if the run was flagged invalid, since the file comparisons would then only add
// noise.
TEST_F(ProgramInclusion, FilesMatchTheLayout) {
  ASSERT_FALSE(outcome->invalid);
  struct Case {
    const char *file;
    QByteArray expected;
  };
  // Worked values for INCPRO: the 0100 name '  SAÚDE EM CASA  ' is trimmed, and '
  // LEVAR;ATENDIMENTO ' loses its blanks and its semicolon, so the field separator cannot split
  // the field. 1000.125 becomes 1000,13, 0.005 becomes 0,01, and NULL becomes 0,00. 0102 has no
  // TABPROGRAMA row and no targets, so its texts are blanks and its amounts zero. Date 2013-12-10
  // is written as 10122013. In INCAMP, 12.25 + 2.5 = 14,75 and 1500000.5 + 100 = 1500100,50. A
  // NULL indicator is written as a blank.
  const Case cases[] = {
      // Included programs, then the changed ones: 0101 is both and comes
      // twice; resources by law, so the amending law's resources of 0104
      // make a line of their own without law. Amounts are rounded to cents
      // by the query, exactly.
      {"INCPRO.CSV",
       Lines({
           "0100;SAÚDE EM CASA;LEVARATENDIMENTO;1000,13;0,01;-2,50;0,00;1.234;10122013;12122013;",
           "0101;ESCOLA VIVA;EDUCAR;10,00;20,00;30,00;40,00;1.234;10122013;12122013;",
           "0102; ; ;0,00;0,00;0,00;0,00; ; ; ;",
           "0101;ESCOLA VIVA;EDUCAR;10,00;20,00;30,00;40,00;1.234;10122013;12122013;",
           "0104;ESTRADAS;CONSERVAR;50,00;0,00;0,00;0,00; ; ; ;",
           "0104;ESTRADAS;CONSERVAR;100,00;100,00;100,00;100,00;1.234;10122013;12122013;",
       })},
      // Only the actions of the included program 0100; record 12 carries the
      // run's organ code and the budget unit of the action's entity. The
      // prefecture's two budget lines add up; the chamber's first target is
      // longer than the field and is cut before it is read; the unit of
      // measure keeps 15 characters.
      {"INCAMP.CSV",
       Lines({
           "10;2;2100;VISITAS DOMICILIARES;FAMÍLIA ATENDIDA; ;UN;",
           "12;01;00001;10;301;0100;2100;0 ;14,75;13,00;0,00;0,00;1500100,50;1000,00;0,00;0,00;",
           "10;2;1101;CONSTRUÇÃO DE POSTO; ; ;METROS QUADRADO;",
           "12;01;00007;01;031;0100;1101;0 ;123456789,10;1,00;2,00;3,00;0,01;0,02;0,03;0,04;",
       })},
      // Units in use without a line in the initial budget, once per entity
      // using them; the organ and the fund follow the entity.
      {"IUOC.CSV", Lines({
                       "01;02001;01;SECRETARIA DE SAÚDE;2;",
                       "02;02001;02;SECRETARIA DE SAÚDE;2;",
                       "07;03001;00; ;2;",
                       "09;00400;99;FUNDO PREVIDENCIARIO;2;",
                   })},
  };
  // SCOPED_TRACE names the file in any failure, because the three cases share one loop.
  for (const Case &c : cases) {
    SCOPED_TRACE(c.file);
    const QByteArray actual = file(QString::fromUtf8(c.file));
    // On a mismatch the actual file is also printed as decoded text, so accented characters stay
    // readable.
    EXPECT_EQ(actual, c.expected) << FromWin1252(actual).toStdString();
  }
}

// The unit 02.03.01, whose name is only CR LF, is the third IUOC line and the only entry logged.
// Its code 03001 comes from CODLO '0203010000'.
TEST_F(ProgramInclusion, OnlyTheUnitWithoutNameIsLogged) {
  ASSERT_EQ(fixture->lastRun->log().entries().size(), 1);
  const LogEntry &e = fixture->lastRun->log().entries()[0];
  EXPECT_EQ(e.status, QStringLiteral("ERRO"));
  EXPECT_EQ(e.arquivo, QStringLiteral("IUOC"));
  EXPECT_EQ(e.registro, 3);
  EXPECT_EQ(e.tipoArquivo, QStringLiteral("DESCRIÇÃO DA UNIDADE ORÇAMENTÁRIA"));
  EXPECT_EQ(e.descricao, QStringLiteral("NÃO INFORMADO."));
  EXPECT_EQ(e.resolver,
            QStringLiteral("INFORMAR PARA 01.03001 EM: MÓDULO ORÇAMENTO - DESPESA - TABELA - CÓDIGO "
                           "LOCAL - UNIDADE OU SUBUNIDADE."));

  // Each file row is rendered as "name state status". IDE.CSV comes first; IUOC alone carries
  // state 0 and an error status, while its lines are still written.
  QStringList states;
  for (const FileRow &row : outcome->files)
    states << row.name + u' ' + QString::number(static_cast<int>(row.state)) + u' ' + row.status;
  EXPECT_EQ(states, (QStringList{QStringLiteral("IDE.CSV 1 "), QStringLiteral("INCPRO.CSV 1 "),
                                 QStringLiteral("INCAMP.CSV 1 "),
                                 QStringLiteral("IUOC.CSV 0 1 REGISTROS COM ERROS!")}));
}

// Nothing added to the plan: the files are empty, without the no-data
// record, and show "Nenhuma Informação".
TEST(ProgramInclusionEmpty, NothingIncludedWritesEmptyFiles) {
  // Only a 'NV' program, and a unit that already has a DESORC line, so there is nothing to include
  // in any of the three files.
  RunFixture f(QStringLiteral(R"(
    INSERT INTO PPA_PROGRAMA (CODPROG, PROGRAMA, CODLEI, TIPO_LANC) VALUES (103, '0103', 1, 'NV');
    INSERT INTO TABPROJATIV (PROJATIV, NOME) VALUES ('2102', 'MANUTENÇÃO');
    INSERT INTO PPA_ACOES (CODPROG, EMPRESA, PODER, UNIDADE, PROJATIV, ANO1) VALUES (103, 1, '02', '01', '2102', 1);
    INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME, CODLO) VALUES ('02', '01', '01', 'GABINETE', '0201010000');
    INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, ORGAO, UNIDADE) VALUES (1, 1, 'N', '02', '01', '01');
    INSERT INTO DESORC (FICHA, EMPRESA, PODER, ORGAO, UNIDADE) VALUES (1, 1, '02', '01', '01');
  )"));
  RunChoices choices = f.choices(RemittanceType::IncluProg);
  choices.zip = false;
  const RunOutcome outcome = f.run(choices);
  // Four rows: IDE plus the three content files. The loop starts at 1 to skip IDE, which is not
  // one of the content files checked here.
  ASSERT_EQ(outcome.files.size(), 4);
  for (int i = 1; i < 4; ++i) {
    const FileRow &row = outcome.files[i];
    SCOPED_TRACE(row.name.toStdString());
    // Exactly zero bytes: no no-data record is written.
    EXPECT_EQ(RunFixture::readFile(f.typeFolder(RemittanceType::IncluProg) + row.name), QByteArray());
    EXPECT_EQ(row.state, FileState::NoData);
  }
  // Empty files produce no log entries.
  EXPECT_TRUE(f.lastRun->log().entries().isEmpty());
}

// A new unit whose name holds only blanks is reported as missing, as UOC
// reports the units of the budget; the line is still written.
TEST(ProgramInclusionUnits, ANameOfBlanksIsReportedLikeUoc) {
  // The name '   ' holds only blanks, and the unit is used by one budget line of entity 1 with no
  // DESORC row.
  RunFixture f(QStringLiteral(R"(
    INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME, CODLO, CODAUDESP) VALUES ('02', '08', '01', '   ', '0208010000', 1);
    INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, ORGAO, UNIDADE) VALUES (1, 1, 'N', '02', '08', '01');
  )"));
  RunChoices choices = f.choices(RemittanceType::IncluProg);
  choices.zip = false;
  // Ticking only IUOC limits the run to that file.
  choices.ticked = QStringList{QStringLiteral("4.04 IUOC - Inclusão de Unidades Orçamentárias")};
  f.run(choices);
  EXPECT_EQ(RunFixture::readFile(f.typeFolder(RemittanceType::IncluProg) + QStringLiteral("IUOC.CSV")),
            QByteArray("01;08001;01; ;2;\r\n"));
  ASSERT_EQ(f.lastRun->log().entries().size(), 1);
  const LogEntry &e = f.lastRun->log().entries()[0];
  // Record 1, because the unit's line is the only one in the file.
  EXPECT_EQ(e.registro, 1);
  EXPECT_EQ(e.tipoArquivo, QStringLiteral("DESCRIÇÃO DA UNIDADE ORÇAMENTÁRIA"));
  EXPECT_EQ(e.resolver,
            QStringLiteral("INFORMAR PARA 01.08001 EM: MÓDULO ORÇAMENTO - DESPESA - TABELA - CÓDIGO "
                           "LOCAL - UNIDADE OU SUBUNIDADE."));
}
