// The budget units, programs and actions of the planning-instruments
// remittance: UOC, PRO and AMP, byte for byte, with their log entries.
#include "files/planning/PlanningCommon.h"
#include "support/RunFixture.h"

#include <gtest/gtest.h>

#include <map>

using namespace girn;
using namespace girn::test;

namespace {

// Labels put in RunChoices::ticked to limit the InstrPlan run to UOC, PRO and AMP.
const QString kUoc = QStringLiteral("4.06 UOC - Unidades e Subunidades Orçamentárias");
const QString kPro = QStringLiteral("4.07 PRO - Programas");
const QString kAmp = QStringLiteral("4.08 AMP - Ações e Metas");

// One scenario: the rows to insert, the exact bytes of each file, and the log it must produce.
struct Case {
  const char *name;
  // True selects the RunFixture::Bare constructor, which starts without the standard installation
  // rows.
  bool bare; // only the client row and what `sql` inserts
  QString sql;
  // Files missing from the map are not compared by this case.
  std::map<QString, QByteArray> files; // file name -> exact content
  QList<ExpectedEntry> log;            // every entry an error "NÃO INFORMADO."
};

// Budget units: one used by the lines of two entities, one with a long
// local code, a line feed in its name and fund 7, one without name or fund,
// one of fund 4; one used only by an extra-budget line and one unused.
const QString kUnits = QStringLiteral(R"(
  INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME, CODLO, CODAUDESP) VALUES ('02', '01', '01', 'GABINETE DO PREFEITO', '0201010', 1);
  INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME, CODLO, CODAUDESP) VALUES ('02', '02', '01', 'SECRETARIA DE EDUCAÇÃO ' || ASCII_CHAR(10) || 'E CULTURA', '02020199', 7);
  INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME, CODLO, CODAUDESP) VALUES ('02', '03', '01', NULL, '020301', NULL);
  INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME, CODLO, CODAUDESP) VALUES ('02', '05', '01', 'FUNDO MUNICIPAL DE SAUDE', '020501', 4);
  INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME, CODLO, CODAUDESP) VALUES ('02', '06', '01', 'SO EXTRAORCAMENTARIA', '020601', 2);
  INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME, CODLO, CODAUDESP) VALUES ('02', '07', '01', 'SEM FICHAS', '020701', 3);
  INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, ORGAO, UNIDADE) VALUES (1, 1, 'N', '02', '01', '01');
  INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, ORGAO, UNIDADE) VALUES (2, 2, 'N', '02', '01', '01');
  INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, ORGAO, UNIDADE) VALUES (3, 1, 'N', '02', '02', '01');
  INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, ORGAO, UNIDADE) VALUES (4, 1, 'N', '02', '02', '01');
  INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, ORGAO, UNIDADE) VALUES (5, 1, 'N', '02', '03', '01');
  INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, ORGAO, UNIDADE) VALUES (6, 1, 'N', '02', '05', '01');
  INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, ORGAO, UNIDADE) VALUES (7, 1, 'S', '02', '06', '01');
)");

// Three programs (the second without objective, the third without any
// register row) and four actions (the second without product and unit, the
// fourth without name and plan rows). One plan row belongs to an amending
// law dated after the first day of the exercise: the programs leave it out,
// the actions' targets count it.
const QString kPlan = QStringLiteral(R"(
  INSERT INTO TABPROGRAMA (PROGRAMA, NOME, OBJETIVO) VALUES ('0001', 'GESTÃO ADMINISTRATIVA', 'MANTER OS SERVIÇOS MUNICIPAIS');
  INSERT INTO TABPROGRAMA (PROGRAMA, NOME, OBJETIVO) VALUES ('0002', 'SAUDE PARA TODOS', NULL);
  INSERT INTO TABPROJATIV (PROJATIV, NOME, INDICADOR, UNIDADE) VALUES ('2001', 'MANUTENCAO DO GABINETE', 'GABINETE MANTIDO', 'UN');
  INSERT INTO TABPROJATIV (PROJATIV, NOME, INDICADOR, UNIDADE) VALUES ('2002', 'APOIO ADMINISTRATIVO', NULL, NULL);
  INSERT INTO TABPROJATIV (PROJATIV, NOME, INDICADOR, UNIDADE) VALUES ('2003', 'ATENÇÃO BÁSICA', 'PACIENTE ATENDIDO', 'PESSOA');
  INSERT INTO TABPROJATIV (PROJATIV, NOME, INDICADOR, UNIDADE) VALUES ('2004', NULL, NULL, NULL);
  INSERT INTO PPA_CADASTRO (CODLEI, LEI, DTLEI, DTPUBL, MODULO, TIPO_LANC) VALUES (1, '1850', '2013-12-10', '2013-12-20', 'PPA', 'NV');
  INSERT INTO PPA_CADASTRO (CODLEI, LEI, DTLEI, DTPUBL, MODULO, TIPO_LANC) VALUES (2, '1960', '2016-06-01', '2016-06-03', 'ALT', 'AL');
  INSERT INTO PPA_PROGRAMA (CODPROG, PROGRAMA, CODLEI, TIPO_LANC) VALUES (1, '0001', 1, 'NV');
  INSERT INTO PPA_PROGRAMA (CODPROG, PROGRAMA, CODLEI, TIPO_LANC) VALUES (2, '0002', 1, 'NV');
  INSERT INTO PPA_PROGRAMA (CODPROG, PROGRAMA, CODLEI, TIPO_LANC) VALUES (3, '0003', 1, 'NV');
  INSERT INTO PPA_ACOES (CODPROG, CODLEI, EMPRESA, PODER, UNIDADE, FUNCAO, SUBFUNCAO, PROJATIV, META1, META2, META3, META4, ANO1, ANO2, ANO3, ANO4)
    VALUES (1, 1, 1, '02', '01', '04', '122', '2001', 10, 10, 10, 10, 1000, 1100, 1200, 1300);
  INSERT INTO PPA_ACOES (CODPROG, CODLEI, EMPRESA, PODER, UNIDADE, FUNCAO, SUBFUNCAO, PROJATIV, META1, META2, META3, META4, ANO1, ANO2, ANO3, ANO4)
    VALUES (1, 1, 1, '02', '01', '04', '122', '2002', 5, 5, 5, 5.5, 500.5, 0, NULL, 250.25);
  INSERT INTO PPA_ACOES (CODPROG, CODLEI, EMPRESA, PODER, UNIDADE, FUNCAO, SUBFUNCAO, PROJATIV, META1, META2, META3, META4, ANO1, ANO2, ANO3, ANO4)
    VALUES (1, 1, 2, '01', '01', '01', '031', '2001', 1, 1, 1, 1, 200, 200, 200, 200);
  INSERT INTO PPA_ACOES (CODPROG, CODLEI, EMPRESA, PODER, UNIDADE, FUNCAO, SUBFUNCAO, PROJATIV, META1, META2, META3, META4, ANO1, ANO2, ANO3, ANO4)
    VALUES (1, 2, 1, '02', '01', '04', '122', '2001', 2, 0, 0, 0, 9999, 0, 0, 0);
  INSERT INTO PPA_ACOES (CODPROG, CODLEI, EMPRESA, PODER, UNIDADE, FUNCAO, SUBFUNCAO, PROJATIV, META1, META2, META3, META4, ANO1, ANO2, ANO3, ANO4)
    VALUES (2, 1, 1, '02', '02', '10', '301', '2003', 100, 0, 0, 0, 300, 0, 0, 0);
  INSERT INTO PPA_ACOES (CODPROG, CODLEI, EMPRESA, PODER, UNIDADE, FUNCAO, SUBFUNCAO, PROJATIV, META1, META2, META3, META4, ANO1, ANO2, ANO3, ANO4)
    VALUES (3, 1, 1, '02', '02', '10', '301', '2003', NULL, NULL, NULL, NULL, 50, 0, 0, 0);
)");

// Remedy shared by the PRO entries; its trailing blank is part of the expected text.
const QString kProgramRemedy = QStringLiteral("INFORMAR EM: MÓDULO PPA - PPA - PROGRAMAS. ");

// Returns a fresh list on each call. The main case combines kUnits and kPlan, and its expected
// bytes are already in Win1252, so they are compared without conversion.
std::vector<Case> cases() {
  // UOC traces: unit 02.01.01, used by entities 1 and 2, gives two lines. Unit 02.02.01, used by
  // two lines of entity 1, gives one. The line feed leaves the name as "...E CULTURA" with a
  // single space. The fund column shows 01 for fund 1, 04 for fund 4, and 99 for fund 7 and for
  // NULL. The extra-budget unit and the unused unit are absent.
  std::vector<Case> all;
  // PRO for 0001 sums the law-1 actions: 1000 + 500.5 + 200 = 1700,50, 1100 + 0 + 200 = 1300,00,
  // 1200 + NULL + 200 = 1400,00 and 1300 + 250.25 + 200 = 1750,25. The 9999 of law 2 is left out.
  // AMP does count it: 10 + 2 = 12,00 and 1000 + 9999 = 10999,00. Action 2002 repeats its name for
  // the missing indicator and writes UNIDADE for the missing unit. NULL targets become 0,00. AMP
  // record 9 is the 2004 line.
  all.push_back(
      {"units, programs and actions",
       false,
       kUnits + kPlan,
       {{QStringLiteral("UOC.CSV"), "01;01001;01;GABINETE DO PREFEITO;2;\r\n"
                                    "01;01001;01;GABINETE DO PREFEITO;2;\r\n"
                                    "01;02001;99;SECRETARIA DE EDUCA\xC7\xC3O E CULTURA;2;\r\n"
                                    "01;03001;99; ;2;\r\n"
                                    "01;05001;04;FUNDO MUNICIPAL DE SAUDE;2;\r\n"},
        {QStringLiteral("PRO.CSV"),
         "0001;GEST\xC3O ADMINISTRATIVA;MANTER OS SERVI\xC7OS MUNICIPAIS;1700,50;1300,00;1400,00;1750,25;\r\n"
         "0002;SAUDE PARA TODOS; ;300,00;0,00;0,00;0,00;\r\n"
         "0003; ; ;50,00;0,00;0,00;0,00;\r\n"},
        {QStringLiteral("AMP.CSV"),
         "10;2;2001;MANUTENCAO DO GABINETE;MANUTENCAO DO GABINETE;GABINETE MANTIDO;UN;\r\n"
         "12;01;02001;04;122;0001;2001; ;12,00;10,00;10,00;10,00;10999,00;1100,00;1200,00;1300,00;\r\n"
         "12;01;01001;01;031;0001;2001; ;1,00;1,00;1,00;1,00;200,00;200,00;200,00;200,00;\r\n"
         "10;2;2002;APOIO ADMINISTRATIVO;APOIO ADMINISTRATIVO;APOIO ADMINISTRATIVO;UNIDADE;\r\n"
         "12;01;02001;04;122;0001;2002; ;5,00;5,00;5,00;5,50;500,50;0,00;0,00;250,25;\r\n"
         "10;2;2003;ATEN\xC7\xC3O B\xC1SICA;ATEN\xC7\xC3O B\xC1SICA;PACIENTE ATENDIDO;PESSOA;\r\n"
         "12;01;02002;10;301;0002;2003; ;100,00;0,00;0,00;0,00;300,00;0,00;0,00;0,00;\r\n"
         "12;01;02002;10;301;0003;2003; ;0,00;0,00;0,00;0,00;50,00;0,00;0,00;0,00;\r\n"
         "10;2;2004; ; ; ;UNIDADE;\r\n"}},
       {{QStringLiteral("UOC"), 4, QStringLiteral("DESCRIÇÃO DA UNIDADE ORÇAMENTÁRIA"),
         QStringLiteral(
             "INFORMAR PARA 01.03001 EM: MÓDULO ORÇAMENTO - DESPESA - TABELA - CÓDIGO LOCAL - UNIDADE OU "
             "SUBUNIDADE.")},
        {QStringLiteral("PRO"), 2, QStringLiteral("OBJETIVO DO PROGRAMA"), kProgramRemedy},
        {QStringLiteral("PRO"), 3, QStringLiteral("NOME DO PROGRAMA"), kProgramRemedy},
        {QStringLiteral("PRO"), 3, QStringLiteral("OBJETIVO DO PROGRAMA"), kProgramRemedy},
        {QStringLiteral("AMP"), 9, QStringLiteral("NOME DA AÇÃO"),
         QStringLiteral(
             "INFORMAR EM: MÓDULO ORÇAMENTO - DESPESA - TABELA - FUNCIONAL PROGRAMÁTICA - AÇÃO. Nº Ação "
             "(Projeto Ativ.) : 2004")}}});

  // Nothing to report: empty files, no "99" record.
  all.push_back(
      {"empty plan",
       true,
       QStringLiteral("INSERT INTO CADCLI (MEXER, CLNT1, HABITANTES) VALUES ('2016', 'MUNICIPIO', 12000);"
                      "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (1, 'PREFEITURA', '1');"),
       {{QStringLiteral("UOC.CSV"), ""}, {QStringLiteral("PRO.CSV"), ""}, {QStringLiteral("AMP.CSV"), ""}},
       {}});
  // The second case uses a bare fixture with only a client and one entity, and expects three empty
  // files and no log entries.
  return all;
}

} // namespace

// For each case a new fixture is built and the three files are run. Then ExpectFilesAndLog
// compares every listed file and the whole log.
TEST(UnitsProgramsActions, FilesAndLogMatchTheLayouts) {
  for (const Case &c : cases()) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<RunFixture> f = c.bare ? std::make_unique<RunFixture>(RunFixture::Bare{}, c.sql)
                                           : std::make_unique<RunFixture>(c.sql);
    RunChoices choices = f->choices(RemittanceType::InstrPlan);
    choices.zip = false;
    choices.ticked = QStringList{kUoc, kPro, kAmp};
    const RunOutcome outcome = f->run(choices);
    // ASSERT ends the whole test, so a failing case stops the cases that follow it.
    ASSERT_FALSE(outcome.invalid);

    ExpectFilesAndLog(*f, RemittanceType::InstrPlan, c.files, c.log);
  }
}

// The court's unit code drops the first two characters of the local code and
// anything after the sixth, with a zero between the organ and the unit.
TEST(UnitsProgramsActions, BudgetUnitCodeFromTheLocalCode) {
  // Trace: in "0201010" the leading "02" is dropped, leaving "01010". The organ "01", a zero and
  // the unit "01" give "01001". "0203" gives "03" and the zero, "030". An empty code gives just
  // the zero.
  const std::pair<QString, QString> cases[] = {
      {QStringLiteral("0201010"), QStringLiteral("01001")},
      {QStringLiteral("02020199"), QStringLiteral("02001")},
      {QStringLiteral("020305"), QStringLiteral("03005")},
      {QStringLiteral("0203"), QStringLiteral("030")},
      {QString(), QStringLiteral("0")},
  };
  for (const auto &[codlo, unit] : cases)
    EXPECT_EQ(BudgetUnitCodeFromCodlo(codlo), unit) << codlo.toStdString();
}

// The units are the rows of the statement that joined every unit to every
// allocation line, in its order.
TEST(UnitsProgramsActions, UnitsAreTheRowsOfTheJoinedStatement) {
  // Adds a line for an entity with no TABEMPRESA row and a line whose EXTRA is NULL. Neither
  // passes the join's filters, so unit 02.07.01 still gives no row.
  RunFixture f(kUnits + QStringLiteral(R"(
    INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, ORGAO, UNIDADE) VALUES (8, 1, 'N', '02', '05', '01 ');
    INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, ORGAO, UNIDADE) VALUES (9, 9, 'N', '02', '07', '01');
    INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, PODER, ORGAO, UNIDADE) VALUES (10, 1, NULL, '02', '07', '01');
  )"));
  RunChoices choices = f.choices(RemittanceType::InstrPlan);
  choices.zip = false;
  choices.ticked = QStringList{kUoc};
  f.run(choices);

  // The distinct covers the unit's columns and the entity, so two lines of one entity collapse
  // into one row while two entities give two. "te.empresa is not null" drops lines whose entity is
  // unknown, and "dd.extra = 'N'" drops both extra-budget and NULL lines.
  Dataset joined = f.db.connection().query(QStringLiteral(
      "select distinct t.poder, t.orgao, t.unidade, t.nome, t.codlo, t.codaudesp as IdFundo, te.empresa, "
      "te.codaudesp from tabunidade t left join desdis dd on (dd.poder = t.poder and t.orgao = dd.orgao and "
      "t.unidade = dd.unidade) left join tabempresa te on (te.empresa=dd.empresa) where te.empresa is not "
      "null "
      "and dd.extra = 'N' order by 1,2,3"));
  QStringList expected;
  // The expected codes go through the same BudgetUnitCodeFromCodlo, so this test checks the row
  // set and its order, not the code format.
  for (joined.first(); !joined.eof(); joined.next())
    expected.append(BudgetUnitCodeFromCodlo(joined.text(u"codlo")));
  QStringList written;
  const QByteArray file =
      RunFixture::readFile(f.typeFolder(RemittanceType::InstrPlan) + QStringLiteral("UOC.CSV"));
  // Splitting on '\n' leaves the CR on the last field only; field 1 holds digits, so Latin-1 reads
  // it unchanged.
  for (const QByteArray &line : file.split('\n'))
    if (!line.isEmpty())
      written.append(QString::fromLatin1(line.split(';').value(1)));
  EXPECT_EQ(written, expected);
  // Guards against an empty match: 02.01.01 twice, then 02.02.01, 02.03.01 and 02.05.01.
  EXPECT_EQ(expected.size(), 5);
}
