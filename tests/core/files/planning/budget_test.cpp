/*
 * Checks the planning files DSP and REC end to end: the CSV bytes, the run's log, and the codes
 * the run writes to RELACIONAMENTO_TCE_I and stamps on DESORC and RECORC. Each test loads a
 * fixture into a RunFixture, runs the chosen files with RunPlanningFiles, and reads the database
 * back through codeTable and stampedCodes. REC also needs RevenueTable, the court's revenue table
 * written as MG_Receita.xml into a temporary folder that is handed to the run. The later tests
 * replay the suite's row-by-row statements and joined totals on the run's result and require them
 * to agree with it.
 */
#include "support/FilesRun.h"

#include "data/DataPacket.h"
#include "data/Errors.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace girn;
using namespace girn::test;

namespace {

// Two budget lines share a key (fichas 10 and 11); the chamber's line (12)
// sorts first; ficha 13 has no economic classification. The code table holds
// stale expenditure codes and a revenue code that DSP must keep.
const char *const kExpenditureBudget = R"(
  INSERT INTO TABCATEC (CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, CATEC)
    VALUES ('3', '3', '90', '30', '01', '3.3.90.30.01');
  INSERT INTO TABCATEC (CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, CATEC)
    VALUES ('4', '4', '90', '52', '00', '4.4.90.52.00');
  INSERT INTO DESORC (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO,
                      MODALIDADE, ELEMENTO, DESDOBRO, FONGRUPO, FONCODIGO, DOTAC, COD_RELACIONAMENTO_TCE)
    VALUES (10, 1, '02', '01', '01', '04', '122', '0001', '2001', '3', '3', '90', '30', '01', '1', '00', 1000.50, 7);
  INSERT INTO DESORC (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO,
                      MODALIDADE, ELEMENTO, DESDOBRO, FONGRUPO, FONCODIGO, DOTAC, COD_RELACIONAMENTO_TCE)
    VALUES (11, 1, '02', '01', '01', '04', '122', '0001', '2001', '3', '3', '90', '30', '01', '1', '02', 499.50, 8);
  INSERT INTO DESORC (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO,
                      MODALIDADE, ELEMENTO, DESDOBRO, FONGRUPO, FONCODIGO, DOTAC)
    VALUES (12, 2, '01', '01', '01', '01', '031', '0002', '2002', '4', '4', '90', '52', '00', '1', '0', 300);
  INSERT INTO DESORC (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO,
                      MODALIDADE, ELEMENTO, DESDOBRO, FONGRUPO, FONCODIGO, DOTAC, COD_RELACIONAMENTO_TCE)
    VALUES (13, 1, '02', '01', '01', '04', '122', '0001', '2001', '3', '3', '90', '39', '99', '1', '00', 80, 1);
  INSERT INTO RELACIONAMENTO_TCE_I (COD, DESPESA) VALUES (1, 'CHAVE ANTIGA');
  INSERT INTO RELACIONAMENTO_TCE_I (COD, DESPESA) VALUES (7, '0201010412200012001339030');
  INSERT INTO RELACIONAMENTO_TCE_I (COD, RECEITA) VALUES (4, '11120200');
)";

// Revenue codes in the shapes the file meets: digits only (11120200,
// 17220101), a deduction whose internal code starts with 95, one without the
// court's code, and one kept with dots (1990.99.00).
const char *const kRevenueBudget = R"(
  INSERT INTO RECTAB (CODRE, CODRE_ORIGEM, NOMRE) VALUES ('1112020000', '11120200', 'IPTU');
  INSERT INTO RECTAB (CODRE, CODRE_ORIGEM, NOMRE) VALUES ('9511120200', '9511120200', 'DEDUCAO IPTU');
  INSERT INTO RECTAB (CODRE, CODRE_ORIGEM, NOMRE) VALUES ('1722010100', '17220101', 'FPM');
  INSERT INTO RECTAB (CODRE, CODRE_ORIGEM, NOMRE) VALUES ('1325000000', NULL, 'RENDIMENTOS');
  INSERT INTO RECTAB (CODRE, CODRE_ORIGEM, NOMRE) VALUES ('1990990000', '1990.99.00', 'OUTRAS');
  INSERT INTO RECORC (FICHA, CODRE, EMPRESA, FONGRUPO, FONCODIGO, TOTOR) VALUES (1, '1112020000', 1, '1', '00', 150000);
  INSERT INTO RECORC (FICHA, CODRE, EMPRESA, FONGRUPO, FONCODIGO, TOTOR) VALUES (3, '1112020000', 1, '1', '02', 20000);
  INSERT INTO RECORC (FICHA, CODRE, EMPRESA, FONGRUPO, FONCODIGO, TOTOR) VALUES (4, '9511120200', 1, '1', '00', -30000);
  INSERT INTO RECORC (FICHA, CODRE, EMPRESA, FONGRUPO, FONCODIGO, TOTOR) VALUES (5, '1722010100', 1, '1', '0', 1000);
  INSERT INTO RECORC (FICHA, CODRE, EMPRESA, FONGRUPO, FONCODIGO, TOTOR) VALUES (6, '1722010100', 1, '1', '001', 500);
  INSERT INTO RECORC (FICHA, CODRE, EMPRESA, FONGRUPO, FONCODIGO, TOTOR) VALUES (7, '1325000000', 1, '1', '00', 10);
  INSERT INTO RECORC (FICHA, CODRE, EMPRESA, FONGRUPO, FONCODIGO, TOTOR) VALUES (8, '1990990000', 1, '1', '00', 70);
  INSERT INTO RECORC (FICHA, CODRE, EMPRESA, FONGRUPO, FONCODIGO, TOTOR) VALUES (9, '1990990000', 1, '1', '00', 30);
  INSERT INTO RECDIS (FICHA, CODRE, COD_TCE, EMPRESA) VALUES (1, '1112020000', '11120200', 1);
  INSERT INTO RECDIS (FICHA, CODRE, COD_TCE, EMPRESA) VALUES (4, '9511120200', '9511120200', 1);
  INSERT INTO RECDIS (FICHA, CODRE, COD_TCE, EMPRESA) VALUES (5, '1722010100', '17220101', 1);
  INSERT INTO RELACIONAMENTO_TCE_I (COD, RECEITA) VALUES (9, 'VELHA');
  INSERT INTO RELACIONAMENTO_TCE_I (COD, DESPESA) VALUES (3, 'DESPESA');
)";

// The court's revenue table: a code is looked up as characters 1-4, ".",
// characters 6-7 of the heading and ".00".
struct RevenueTable {
  // Writes the two-row table as the data packet MG_Receita.xml at construction. The first
  // description holds a ';' and a CR LF; the second is 122 characters, longer than REC writes.
  RevenueTable() {
    Dataset table(QStringLiteral("MG_Receita"));
    table.setColumns({{QStringLiteral("codigo"), Value::Type::Text, 10},
                      {QStringLiteral("descricao"), Value::Type::Text, 255}});
    table.appendRow(
        {Value::text(QStringLiteral("1112.20.00")),
         Value::text(QStringLiteral("Imposto sobre a Propriedade Predial;Territorial\r\nUrbana"))});
    table.appendRow({Value::text(QStringLiteral("1990.99.00")),
                     Value::text(QStringLiteral("Outras Transferências ") + QString(100, u'X'))});
    WriteDataPacketFile(folder.filePath(QStringLiteral("MG_Receita.xml")), table);
  }
  QString path() const { return folder.path(); }
  // Deleted together with the object, so a RevenueTable must outlive the run that reads it; each
  // test declares it before the run.
  QTemporaryDir folder;
};

// Lists the code table as "COD DESPESA RECEITA", with '-' for a null key, ordered by expenditure
// key, revenue key and code. '-' sorts before digits and letters, so revenue-only rows come first,
// as "4 - 11120200" does below.
QStringList codeTable(RunFixture &f) {
  Dataset rows =
      f.db.connection().query(QStringLiteral("SELECT COD, COALESCE(DESPESA, '-'), COALESCE(RECEITA, '-') "
                                             "FROM RELACIONAMENTO_TCE_I ORDER BY 2, 3, 1"));
  QStringList out;
  for (rows.first(); !rows.eof(); rows.next())
    out.append(rows.field(0).asString() + u' ' + rows.field(1).asString() + u' ' + rows.field(2).asString());
  return out;
}

// Lists FICHA=code in ficha order; a line without a code shows nothing after '=', as in "13=". The
// table name goes into the statement text and is only ever given as DESORC or RECORC.
QStringList stampedCodes(RunFixture &f, const QString &table) {
  Dataset rows = f.db.connection().query(QStringLiteral("SELECT FICHA, COD_RELACIONAMENTO_TCE FROM ") +
                                         table + QStringLiteral(" ORDER BY FICHA"));
  QStringList out;
  for (rows.first(); !rows.eof(); rows.next())
    out.append(rows.field(0).asString() + u'=' + rows.field(1).asString());
  return out;
}

} // namespace

TEST(Dsp, OneRecordPerKeyWithItsSourcesAndCodesInKeyOrder) {
  RunFixture f(QString::fromUtf8(kExpenditureBudget));
  // Only DSP is ticked, so no revenue table folder is needed.
  RunPlanningFiles(f, {QStringLiteral("DSP")});

  // The chamber's key sorts first and gets code 1; the stale codes are gone.
  EXPECT_EQ(PlanningFile(f, QStringLiteral("DSP.CSV")),
            QByteArray("10;1;01;01001;01;031;0002;2002; ;449052;300,00;\r\n"
                       "11;1;010;300,00;\r\n"
                       "10;2;01;02001;04;122;0001;2001; ;339030;1500,00;\r\n"
                       "11;2;100;1000,50;\r\n"
                       "11;2;102;499,50;\r\n"));
  EXPECT_EQ(
      LogLines(f),
      (QStringList{QStringLiteral("ERRO|DSP|1|NATUREZA DA DESPESA DA FICHA: 13|NÃO ENCONTRADA NA TABELA DE "
                                  "CATEGORIAS ECONÔMICAS.|VERIFICAR A CLASSIFICAÇÃO ECONÔMICA DA FICHA NO "
                                  "MÓDULO ORÇAMENTO."),
                   QStringLiteral("ERRO|DSP|2|FONTE DE RECURSO|O CODIGO INFORMADO É INVÁLIDO.|INFORMAR EM: "
                                  "CONFIGURAÇÕES - FONTE DE RECURSOS.")}));
  // A key joins PODER through PROJATIV with characters 1, 3, 5-6 and 8-9 of CATEC, so ficha 12
  // gives 01 01 01 01 031 0002 2002 followed by 449052 from 4.4.90.52.00. Codes are renumbered
  // from 1 in key order: the entity's key, formerly code 7, becomes 2, 'CHAVE ANTIGA' is gone, and
  // revenue code 4 is left as it was.
  EXPECT_EQ(codeTable(f),
            (QStringList{QStringLiteral("4 - 11120200"), QStringLiteral("1 0101010103100022002449052 -"),
                         QStringLiteral("2 0201010412200012001339030 -")}));
  // Fichas 10 and 11 take the renumbered 2; ficha 13, which built no key, loses its old code 1.
  EXPECT_EQ(stampedCodes(f, QStringLiteral("DESORC")),
            (QStringList{QStringLiteral("10=2"), QStringLiteral("11=2"), QStringLiteral("12=1"),
                         QStringLiteral("13=")}));
}

// A code the database refuses is never silently lost: the run goes on, the
// refusal is a warning naming the code and the database's words, and the
// budget lines that needed it are left out of the file, visibly.
TEST(Dsp, CodesTheDatabaseRefusesAreWarnings) {
  // The trigger refuses inserting any expenditure key that starts with 0101 into the code table,
  // and of the fixture's keys only the chamber's does.
  RunFixture f(QString::fromUtf8(kExpenditureBudget) + QStringLiteral(R"(
    CREATE EXCEPTION E_RECUSA 'codigo recusado';
    SET TERM ^ ;
    CREATE TRIGGER T_RECUSA FOR RELACIONAMENTO_TCE_I BEFORE INSERT AS
    BEGIN
      IF (NEW.DESPESA STARTING WITH '0101') THEN EXCEPTION E_RECUSA;
    END^
    SET TERM ; ^
  )"));
  const RunOutcome o = RunPlanningFiles(f, {QStringLiteral("DSP")});

  // Only entity 1's key is written; the chamber's records go with its refused code.
  EXPECT_EQ(PlanningFile(f, QStringLiteral("DSP.CSV")),
            QByteArray("10;2;01;02001;04;122;0001;2001; ;339030;1500,00;\r\n"
                       "11;2;100;1000,50;\r\n"
                       "11;2;102;499,50;\r\n"));
  const QStringList log = LogLines(f);
  // Two entries: the ficha 13 error, then the refusal. The 010 source error no longer appears,
  // since the chamber's record 11 is not written.
  ASSERT_EQ(log.size(), 2) << log.join(u"\n").toStdString();
  // The warning names the refused key and, after the fixed text, carries the database's own
  // message, here the exception text.
  EXPECT_TRUE(log[1].startsWith(QStringLiteral(
      "ADVERTENCIA|DSP|1|TABELA RELACIONAMENTO_TCE_I - CÓDIGO 0101010103100022002449052|O BANCO DE DADOS "
      "RECUSOU A ATUALIZAÇÃO: ")))
      << log[1].toStdString();
  EXPECT_TRUE(log[1].contains(QStringLiteral("codigo recusado"))) << log[1].toStdString();
  EXPECT_EQ(codeTable(f),
            (QStringList{QStringLiteral("4 - 11120200"), QStringLiteral("2 0201010412200012001339030 -")}));
  // Ficha 12 ends without a code, because the code it would take was refused.
  EXPECT_EQ(stampedCodes(f, QStringLiteral("DESORC")),
            (QStringList{QStringLiteral("10=2"), QStringLiteral("11=2"), QStringLiteral("12="),
                         QStringLiteral("13=")}));
  // The error is the ficha 13 entry and the warning is the refusal.
  EXPECT_EQ(o.errors, 1);
  EXPECT_EQ(o.warnings, 1);
}

TEST(Rec, RecordsWithDescriptionsDeductionsAndSources) {
  const RevenueTable revenueTable;
  RunFixture f(QString::fromUtf8(kRevenueBudget));
  // The run looks each court code up by the characters given in RevenueTable's comment. So
  // 11120200 is found as 1112.20.00, while 17220101, looked up as 1722.10.00, is not.
  RunPlanningFiles(f, {QStringLiteral("REC")}, {.tableDefinitionFolder = revenueTable.path()});

  // The 122 characters are cut to 100: the 22 of "Outras Transferências " plus 78 X. The ê is the
  // single byte 0xEA, so the expected file is Latin-1.
  const QByteArray longDescription = "Outras Transfer\xEAncias " + QByteArray(100 - 22, 'X');
  // Amounts sum a key's lines: 170000,00 = 150000 + 20000 and 1500,00 = 1000 + 500. The 15-digit
  // first field is the court code padded with zeros, or all zeros without one. The table's ';' and
  // CR LF come out as ',' and nothing.
  EXPECT_EQ(
      PlanningFile(f, QStringLiteral("REC.CSV")),
      // No court code: nothing to look up, no sources.
      QByteArray("10;000000000000000;01;2; ;00000000; ;10,00;\r\n"
                 "10;000000011120200;01;2; ;11120200;Imposto sobre a Propriedade Predial,TerritorialUrbana;"
                 "170000,00;\r\n"
                 "11;000000011120200;100;150000,00;\r\n"
                 "11;000000011120200;102;20000,00;\r\n"
                 // No row in the court's table; two- and four-character sources.
                 "10;000000017220101;01;2; ;17220101; ;1500,00;\r\n"
                 "11;000000017220101;010;1000,00;\r\n"
                 "11;000000017220101;1001;500,00;\r\n"
                 // Kept with dots: described, but its sources are looked up by digits and not found.
                 "10;000000019909900;01;2; ;19909900;") +
          longDescription +
          QByteArray(
              ";100,00;\r\n"
              // A deduction: flag 1, identifier 95, heading without the leading 95, amount positive.
              "10;000009511120200;01;1;95;11120200;Imposto sobre a Propriedade Predial,TerritorialUrbana;"
              "30000,00;\r\n"
              "11;000009511120200;100;30000,00;\r\n"));
  // The line numbers are file lines: 1 is the record without a court code, 5 is the 17220101
  // record without a description, and 6 and 7 are its sources 010 and 1001.
  EXPECT_EQ(LogLines(f),
            (QStringList{
                QStringLiteral("ERRO|REC|1|CÓDIGO DA RECEITA|NÃO RELACIONADA COM O CÓDIGO DA RECEITA DO "
                               "TCE-MG. FICHA:  |INFORMAR EM CONFIGURAÇÕES - CÓDIGO DAS RECEITAS. "),
                QStringLiteral("ERRO|REC|1|NOME DA RECEITA |NÃO INFORMADO.|INFORMAR EM: MÓDULO ORÇAMENTO - "
                               "RECEITA - TABELA."),
                QStringLiteral("ERRO|REC|5|NOME DA RECEITA |NÃO INFORMADO.|INFORMAR EM: MÓDULO ORÇAMENTO - "
                               "RECEITA - TABELA."),
                QStringLiteral("ERRO|REC|6|FONTE DE RECURSO|INFORMADO É INVALIDO.|INFORMAR EM "
                               "CONFIGURAÇÕES - FONTE DE RECURSOS "),
                QStringLiteral("ERRO|REC|7|FONTE DE RECURSO|INFORMADO É INVALIDO.|INFORMAR EM "
                               "CONFIGURAÇÕES - FONTE DE RECURSOS ")}));

  // The revenue codes are renumbered by key; the dotted key is not found by
  // its digits, so each of its two lines gets a code of its own.
  EXPECT_EQ(codeTable(f), (QStringList{QStringLiteral("1 - 11120200"), QStringLiteral("2 - 17220101"),
                                       QStringLiteral("3 - 1990.99.00"), QStringLiteral("4 - 1990.99.00"),
                                       QStringLiteral("5 - 9511120200"), QStringLiteral("3 DESPESA -")}));
  // A line is stamped only through RECDIS, as kRevenueStamp has it. Ficha 3 shares CODRE
  // 1112020000 with the RECDIS row of court code 11120200 and so gets 1, while fichas 7, 8 and 9
  // have no RECDIS row for their CODRE.
  EXPECT_EQ(
      stampedCodes(f, QStringLiteral("RECORC")),
      (QStringList{QStringLiteral("1=1"), QStringLiteral("3=1"), QStringLiteral("4=5"), QStringLiteral("5=2"),
                   QStringLiteral("6=2"), QStringLiteral("7="), QStringLiteral("8="), QStringLiteral("9=")}));
}

// The same one-line budget of entity 2 is run with and without the test environment; only the
// organ code in record 10 differs, 02 against 01.
TEST(Rec, TestEnvironmentChangesOnlyTheOrganCode) {
  const RevenueTable revenueTable;
  const QString budget = QStringLiteral(R"(
    INSERT INTO RECTAB (CODRE, CODRE_ORIGEM) VALUES ('1112020000', '11120200');
    INSERT INTO RECORC (FICHA, CODRE, EMPRESA, FONGRUPO, FONCODIGO, TOTOR) VALUES (1, '1112020000', 2, '1', '00', 5);
  )");
  struct Case {
    bool testEnvironment;
    const char *organ;
  };
  for (const Case c : {Case{false, "02"}, Case{true, "01"}}) {
    SCOPED_TRACE(c.testEnvironment);
    RunFixture f(budget);
    RunPlanningFiles(f, {QStringLiteral("REC")},
                     {.entity = QStringLiteral("2"),
                      .testEnvironment = c.testEnvironment,
                      .tableDefinitionFolder = revenueTable.path()});
    EXPECT_EQ(PlanningFile(f, QStringLiteral("REC.CSV")),
              QByteArray("10;000000011120200;") + c.organ +
                  ";2; ;11120200;Imposto sobre a Propriedade Predial,TerritorialUrbana;5,00;\r\n"
                  "11;000000011120200;100;5,00;\r\n");
  }
}

// The empty folder holds no MG_Receita.xml, and REC then throws FileError out of the run instead
// of logging an error and going on.
TEST(Rec, WithoutTheCourtsRevenueTableTheRunStops) {
  RunFixture f(QString::fromUtf8(kRevenueBudget));
  const QTemporaryDir empty;
  EXPECT_THROW(RunPlanningFiles(f, {QStringLiteral("REC")}, {.tableDefinitionFolder = empty.path()}),
               FileError);
}

// With no budget, both files are written with zero bytes and each FileRow reports NoData.
TEST(BudgetFiles, EmptyBudgetsWriteEmptyFiles) {
  RunFixture f;
  const RunOutcome outcome = RunPlanningFiles(f, {QStringLiteral("DSP"), QStringLiteral("REC")});
  EXPECT_EQ(PlanningFile(f, QStringLiteral("DSP.CSV")), QByteArray());
  EXPECT_EQ(PlanningFile(f, QStringLiteral("REC.CSV")), QByteArray());
  EXPECT_TRUE(LogLines(f).isEmpty());
  ASSERT_EQ(outcome.files.size(), 2);
  EXPECT_EQ(outcome.files[0].state, FileState::NoData);
  EXPECT_EQ(outcome.files[1].state, FileState::NoData);
}

// The code table and the stamped codes change only when the file is ticked.
TEST(BudgetFiles, UntickedFilesLeaveTheDatabaseAlone) {
  // MTFIS is ticked alone. The database is read before and after the run, and DSP.CSV, which was
  // not written, reads as "<missing>".
  RunFixture f(QString::fromUtf8(kExpenditureBudget) + QString::fromUtf8(kRevenueBudget));
  const QStringList table = codeTable(f);
  const QStringList expenditure = stampedCodes(f, QStringLiteral("DESORC"));
  const QStringList revenue = stampedCodes(f, QStringLiteral("RECORC"));
  RunPlanningFiles(f, {QStringLiteral("MTFIS")});
  EXPECT_EQ(codeTable(f), table);
  EXPECT_EQ(stampedCodes(f, QStringLiteral("DESORC")), expenditure);
  EXPECT_EQ(stampedCodes(f, QStringLiteral("RECORC")), revenue);
  EXPECT_EQ(PlanningFile(f, QStringLiteral("DSP.CSV")), QByteArray("<missing>"));
}

namespace {

// The statements that stamped the codes row by row against the whole code
// table; the run must leave the budget as they would.
const char *const kExpenditureStamp =
    "update desorc ds set ds.cod_relacionamento_tce = (select first 1 r.cod from relacionamento_tce_i r "
    "where ds.PODER||ds.ORGAO||ds.UNIDADE||ds.FUNCAO||ds.SUBFUNCAO||ds.PROGRAMA||ds.PROJATIV|| "
    "(select substring(tc.catec from 1 for 1)|| substring(tc.catec from 3 for 1)|| "
    "substring(tc.catec from 5 for 2)|| substring(tc.catec from 8 for 2) from tabcatec tc "
    "where ds.CATEGORIA=tc.CATEGORIA and ds.GRUPO=tc.GRUPO and ds.MODALIDADE=tc.MODALIDADE "
    "and ds.ELEMENTO=tc.ELEMENTO and ds.desdobro=tc.desdobro ) = r.despesa )";
// Each RECORC line takes the code whose revenue key is the court code of a RECDIS row with the
// same CODRE, or NULL when there is none. With no FIRST 1, a line matching two codes makes the
// statement fail as a whole, which the last test relies on.
const char *const kRevenueStamp =
    "update recorc rc set rc.cod_relacionamento_tce = (select r.cod from relacionamento_tce_i r where "
    "rc.codre in (select rr.codre from recdis rr where rr.cod_tce= r.receita))";
// Distinct key and ficha pairs of budget lines that have a RECTAB row, ordered by key then ficha.
// The RECDIS join adds no column, and DISTINCT drops any repeats it brings. The test numbers keys
// by their first appearance here.
const char *const kRevenueKeys = "select distinct rt.CODRE_ORIGEM as receita, rc.ficha from recorc rc "
                                 "INNER JOIN RECTAB RT ON RT.CODRE = RC.CODRE "
                                 "left join recdis rd on (rd.codre=rc.codre) order by 1, 2";

// Keys that differ only in trailing blanks, blanks inside a key, a short
// classification, a classification held twice that no line uses, null
// parts, and revenue lines with several court codes of which one is coded.
const char *const kAwkwardBudget = R"(
  INSERT INTO TABCATEC (CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, CATEC)
    VALUES ('3', '3', '9 ', '30', '01', '3.3.90.30.01');
  INSERT INTO TABCATEC (CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, CATEC)
    VALUES ('3', '1', '90', '11', '00', '3.1.90');
  INSERT INTO TABCATEC (CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, CATEC)
    VALUES ('4', '4', '90', '52', '00', '4.4.90.52.00');
  INSERT INTO TABCATEC (CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, CATEC)
    VALUES ('4', '4', '90', '52', '00', '4.4.90.52.99');
  INSERT INTO TABCATEC (CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, CATEC)
    VALUES ('3', '3', '90', '39', '00', NULL);
  INSERT INTO DESORC (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO,
                      MODALIDADE, ELEMENTO, DESDOBRO, FONGRUPO, FONCODIGO, DOTAC, COD_RELACIONAMENTO_TCE)
    VALUES (20, 1, '02', '01', '01', '04', '122', '0001', '2001', '3', '3', '9', '30', '01', '1', '00', 10, 5);
  INSERT INTO DESORC (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO,
                      MODALIDADE, ELEMENTO, DESDOBRO, FONGRUPO, FONCODIGO, DOTAC)
    VALUES (21, 1, '2 ', '01', '01', '04', '122', '0001', '2001', '3', '3', '9', '30', '01', '1', '00', 20);
  INSERT INTO DESORC (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO,
                      MODALIDADE, ELEMENTO, DESDOBRO, FONGRUPO, FONCODIGO, DOTAC)
    VALUES (22, 1, '02', '01', '01', '04', '122', '0001', '2001', '3', '1', '90', '11', '00', '1', '00', 30);
  INSERT INTO DESORC (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO,
                      MODALIDADE, ELEMENTO, DESDOBRO, FONGRUPO, FONCODIGO, DOTAC, COD_RELACIONAMENTO_TCE)
    VALUES (23, 1, '02', '01', '01', '04', '122', '0001', NULL, '3', '3', '90', '30', '01', '1', '00', 40, 6);
  INSERT INTO DESORC (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO,
                      MODALIDADE, ELEMENTO, DESDOBRO, FONGRUPO, FONCODIGO, DOTAC, COD_RELACIONAMENTO_TCE)
    VALUES (24, 1, '02', '01', '01', '04', '122', '0001', '2001', '3', '3', '90', '39', '00', '1', '00', 50, 6);
  INSERT INTO DESORC (FICHA, EMPRESA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, CATEGORIA, GRUPO,
                      MODALIDADE, ELEMENTO, DESDOBRO, FONGRUPO, FONCODIGO, DOTAC)
    VALUES (25, 1, '02', '01', '01', '04', '122', '0001', '2001', NULL, '3', '90', '30', '01', '1', '00', 60);
  INSERT INTO RELACIONAMENTO_TCE_I (COD, DESPESA) VALUES (9, '0201010412200012001339030');
  INSERT INTO RECTAB (CODRE, CODRE_ORIGEM, NOMRE) VALUES ('1112020000', '11120200', 'IPTU');
  INSERT INTO RECTAB (CODRE, CODRE_ORIGEM, NOMRE) VALUES ('1722010100', '17220101', 'FPM');
  INSERT INTO RECTAB (CODRE, CODRE_ORIGEM, NOMRE) VALUES ('1325000000', '13250000', 'RENDIMENTOS');
  INSERT INTO RECORC (FICHA, CODRE, EMPRESA, FONGRUPO, FONCODIGO, TOTOR) VALUES (1, '1112020000', 1, '1', '00', 10);
  INSERT INTO RECORC (FICHA, CODRE, EMPRESA, FONGRUPO, FONCODIGO, TOTOR) VALUES (2, '1112020000 ', 1, '1', '00', 10);
  INSERT INTO RECORC (FICHA, CODRE, EMPRESA, FONGRUPO, FONCODIGO, TOTOR) VALUES (3, '1722010100', 1, '1', '00', 10);
  INSERT INTO RECORC (FICHA, CODRE, EMPRESA, FONGRUPO, FONCODIGO, TOTOR, COD_RELACIONAMENTO_TCE)
    VALUES (4, NULL, 1, '1', '00', 10, 8);
  INSERT INTO RECORC (FICHA, CODRE, EMPRESA, FONGRUPO, FONCODIGO, TOTOR, COD_RELACIONAMENTO_TCE)
    VALUES (5, '1325000000', 1, '1', '00', 10, 8);
  INSERT INTO RECDIS (FICHA, CODRE, COD_TCE, EMPRESA) VALUES (1, '1112020000  ', '11120200 ', 1);
  INSERT INTO RECDIS (FICHA, CODRE, COD_TCE, EMPRESA) VALUES (2, '1112020000', '99999999', 1);
  INSERT INTO RECDIS (FICHA, CODRE, COD_TCE, EMPRESA) VALUES (3, '1722010100', '17220101', 1);
  INSERT INTO RECDIS (FICHA, CODRE, COD_TCE, EMPRESA) VALUES (6, '1722010100', '17220101', 1);
  INSERT INTO RECDIS (FICHA, CODRE, COD_TCE, EMPRESA) VALUES (7, '1325000000', NULL, 1);
  INSERT INTO RECDIS (FICHA, CODRE, COD_TCE, EMPRESA) VALUES (3, '1722010100', '17220101', 1);
)";

// The totals as the statements joining every code-table row and allocation
// line to the budget rows give them: code and amount.
const char *const kExpenditureTotals =
    "SELECT ds.cod_relacionamento_tce, cast(COALESCE(SUM(DS.DOTAC),0) as numeric(14,2)) FROM DESORC DS "
    "left join tabcatec tc on (ds.CATEGORIA=tc.CATEGORIA and ds.GRUPO=tc.GRUPO and "
    "ds.MODALIDADE=tc.MODALIDADE and ds.ELEMENTO=tc.ELEMENTO and ds.desdobro=tc.desdobro ) "
    "left join TABEMPRESA te on (te.empresa=DS.empresa) left join relacionamento_tce_i rt on "
    "(rt.cod=ds.cod_relacionamento_tce and rt.despesa is not null) where ds.cod_relacionamento_tce is not "
    "null "
    "GROUP BY ds.cod_relacionamento_tce, te.CODAUDESP, DS.PODER, DS.ORGAO, DS.FUNCAO, DS.SUBFUNCAO, "
    "DS.PROGRAMA, DS.PROJATIV, tc.catec order by 1";
// Grouped by court code alone. Ficha 4 has a null CODRE, finds no RECTAB row and forms a null
// group, which totalsOf drops as code 0.
const char *const kRevenueTotals =
    "SELECT RT.CODRE_ORIGEM, COALESCE(SUM(RC.TOTOR),0) FROM RECORC RC left join TABEMPRESA te on "
    "(te.empresa=RC.empresa) LEFT JOIN RECTAB RT ON (RC.CODRE=RT.CODRE) LEFT JOIN RECDIS RD "
    "ON(RD.FICHA=RC.FICHA) left join relacionamento_tce_i r on (r.receita=rc.codre and r.receita is not "
    "null) "
    "GROUP BY 1 order by 1";

// "code;amount" of the files' coded records 10, by code.
QStringList totalsOf(const QByteArray &file, int amountField) {
  // Takes the code and amount of each record 10. Field 1 is read as a number, so 000009511120200
  // gives 9511120200; the amount field is taken as written, 10 for DSP and 7 for REC. Records with
  // code 0 are skipped.
  QStringList out;
  for (const QByteArray &line : file.split('\n'))
    if (line.startsWith("10;")) {
      const QList<QByteArray> f = line.split(';');
      if (f[1].toLongLong() != 0)
        out.append(QString::number(f[1].toLongLong()) + u';' + QString::fromLatin1(f[amountField]));
    }
  // Sorting makes the record order irrelevant to the comparison with the statement's list.
  out.sort();
  return out;
}

// Same list from a statement. Dots are removed before the number is read, and the amount is taken
// as its absolute value with two decimals, since the file writes a deduction of −30000 as
// 30000,00.
QStringList totalsOf(RunFixture &f, const char *sql) {
  Dataset found = f.db.connection().query(QString::fromLatin1(sql));
  QStringList out;
  for (found.first(); !found.eof(); found.next()) {
    const QString code = found.field(0).asString();
    const qint64 number = QString(code).remove(u'.').toLongLong();
    if (number != 0)
      out.append(QString::number(number) + u';' + found.field(1).asMoney().abs().toFixed(2));
  }
  out.sort();
  return out;
}

// Each row is its columns joined by '|', with a null shown as <null>.
QStringList rows(RunFixture &f, const QString &sql) {
  Dataset found = f.db.connection().query(sql);
  QStringList out;
  for (found.first(); !found.eof(); found.next()) {
    QStringList fields;
    for (int c = 0; c < found.columnCount(); ++c)
      fields.append(found.field(c).isNull() ? QStringLiteral("<null>") : found.field(c).asString());
    out.append(fields.join(u'|'));
  }
  return out;
}

} // namespace

// The codes are computed in one pass over the budget; the row-by-row
// statements, run again on the result, find nothing to change.
TEST(BudgetFiles, CodesAreWhatTheRowByRowStatementsStamp) {
  const RevenueTable revenueTable;
  RunFixture f(QString::fromUtf8(kAwkwardBudget));
  RunPlanningFiles(f, {QStringLiteral("DSP"), QStringLiteral("REC")},
                   {.tableDefinitionFolder = revenueTable.path()});

  const QStringList expenditure = stampedCodes(f, QStringLiteral("DESORC"));
  const QStringList revenue = stampedCodes(f, QStringLiteral("RECORC"));
  // Ficha 20's modality '9' matches the '9 ' classification under blank-padded comparison, giving
  // the key …2001339030. Ficha 22's short 3.1.90 builds …20013190, which sorts first, so 22 gets 1
  // and 20 gets 2; ficha 21's PODER '2 ' sorts after both and gets 3. A null PROJATIV (23), a null
  // CATEC (24) or a null CATEGORIA (25) builds no key, which clears their old codes.
  EXPECT_EQ(expenditure, (QStringList{QStringLiteral("20=2"), QStringLiteral("21=3"), QStringLiteral("22=1"),
                                      QStringLiteral("23="), QStringLiteral("24="), QStringLiteral("25=")}));
  // Fichas 1 and 2 reach key 11120200 through RECDIS rows whose CODRE or COD_TCE carry trailing
  // blanks, and ficha 3 reaches 17220101. Ficha 4 has no CODRE and ficha 5's RECDIS row has no
  // court code, so neither keeps its old 8.
  EXPECT_EQ(revenue, (QStringList{QStringLiteral("1=1"), QStringLiteral("2=1"), QStringLiteral("3=3"),
                                  QStringLiteral("4="), QStringLiteral("5=")}));
  // Replaying the row-by-row statements on the result must change nothing.
  f.db.connection().execute(QString::fromLatin1(kExpenditureStamp));
  f.db.connection().execute(QString::fromLatin1(kRevenueStamp));
  EXPECT_EQ(stampedCodes(f, QStringLiteral("DESORC")), expenditure);
  EXPECT_EQ(stampedCodes(f, QStringLiteral("RECORC")), revenue);

  // Leaving out the joins that cannot repeat a row keeps the totals.
  const QStringList expenditureTotals = totalsOf(f, kExpenditureTotals);
  const QStringList revenueTotals = totalsOf(f, kRevenueTotals);
  EXPECT_EQ(totalsOf(PlanningFile(f, QStringLiteral("DSP.CSV")), 10), expenditureTotals);
  EXPECT_EQ(totalsOf(PlanningFile(f, QStringLiteral("REC.CSV")), 7), revenueTotals);
  // Three codes each: expenditure 1 to 3, and revenue 11120200, 13250000 and 17220101 once the
  // null group is dropped.
  EXPECT_EQ(expenditureTotals.size(), 3);
  EXPECT_EQ(revenueTotals.size(), 3);

  // The revenue keys are numbered in the order the joined select gives them.
  QStringList keys;
  // The keys come as 11120200 (fichas 1 and 2, with ficha 2's trailing blank ignored in the join),
  // 13250000 (ficha 5) and 17220101 (ficha 3). Numbered by first appearance they are 1, 2 and 3,
  // which is why ficha 3 carries 3.
  for (const QString &row : rows(f, QString::fromLatin1(kRevenueKeys))) {
    const QString key = row.section(u'|', 0, 0);
    if (!keys.contains(key))
      keys.append(key);
  }
  QStringList numbered;
  for (qsizetype i = 0; i < keys.size(); ++i)
    numbered.append(QString::number(i + 1) + u'|' + keys[i]);
  EXPECT_EQ(rows(f, QStringLiteral("select cod, receita from relacionamento_tce_i where receita is not null "
                                   "order by cod")),
            numbered);
}

// Where a line matches two codes the statement itself decides: it refuses
// the whole stamping, which stays as it was, and the run says so.
TEST(BudgetFiles, ALineMatchingTwoCodesLeavesTheStampingAsItWas) {
  // Two additions. A classification '9' equals the existing '9 ' row under blank-padded
  // comparison, so kExpenditureStamp's inner select finds two rows for fichas 20 and 21. A RECDIS
  // row also gives CODRE 1112020000 the court code 17220101, so fichas 1 and 2 match two codes.
  const RevenueTable revenueTable;
  RunFixture f(QString::fromUtf8(kAwkwardBudget) + QStringLiteral(R"(
    INSERT INTO TABCATEC (CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, CATEC)
      VALUES ('3', '3', '9', '30', '01', '3.3.90.30.01');
    INSERT INTO RECDIS (FICHA, CODRE, COD_TCE, EMPRESA) VALUES (8, '1112020000', '17220101', 1);
  )"));
  // Snapshot of the codes the fixture itself holds, which must come through the run untouched.
  const QStringList expenditure = stampedCodes(f, QStringLiteral("DESORC"));
  const QStringList revenue = stampedCodes(f, QStringLiteral("RECORC"));
  RunPlanningFiles(f, {QStringLiteral("DSP"), QStringLiteral("REC")},
                   {.tableDefinitionFolder = revenueTable.path()});
  EXPECT_EQ(stampedCodes(f, QStringLiteral("DESORC")), expenditure);
  EXPECT_EQ(stampedCodes(f, QStringLiteral("RECORC")), revenue);
  // One warning per refused stamping, naming the code table: one for DSP and one for REC.
  int refusals = 0;
  for (const QString &line : LogLines(f))
    if (line.startsWith(QStringLiteral("ADVERTENCIA|")) &&
        line.contains(QStringLiteral("RELACIONAMENTO_TCE_I")))
      ++refusals;
  EXPECT_EQ(refusals, 2) << LogLines(f).join(u"\n").toStdString();
}
