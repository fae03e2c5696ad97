// The organs and the planning laws of the planning-instruments remittance:
// ORGAO, LPP, LOA and LDO, byte for byte, with their log entries.
#include "support/RunFixture.h"

#include <gtest/gtest.h>

#include <map>

using namespace girn;
using namespace girn::test;

namespace {

// These labels are the names ticked in RunChoices to select each file. They must match the run's
// own labels exactly.
const QString kOrgao = QStringLiteral("4.02 ORGAO - Órgãos");
const QString kLpp = QStringLiteral("4.03 LPP - Leis do PPA");
const QString kLoa = QStringLiteral("4.04 LOA - Lei Orçamentária");
const QString kLdo = QStringLiteral("4.05 LDO - Lei de Diretrizes Orçamentárias");

struct Case {
  const char *name;
  bool bare; // only the client row and what `sql` inserts
  QString sql;
  // When true, the run uses the court's test organs instead of the database entities.
  bool testEnvironment;
  // The file labels to generate; files not listed are not written.
  QStringList ticked;
  std::map<QString, QByteArray> files; // file name -> exact content
  QList<ExpectedEntry> log;            // every entry an error "NÃO INFORMADO."
};

// The minimal client row that bare cases need, with 2016 as the exercise year.
const QString kClient = QStringLiteral("INSERT INTO CADCLI (MEXER, CLNT1, HABITANTES, CGC) VALUES ('2016', "
                                       "'MUNICIPIO', 12000, '18.000.000/0001-00');");

// Entities 1 (TIPO 1), 2 (TIPO 2) and 3 (no TIPO) come from the standard
// fixture; entity 2 has two managers and a bookkeeper, entity 3 none.
const QString kManagers = QStringLiteral(R"(
  INSERT INTO RESPONSAVEIS (EMPRESA, CODIGO, NOME, CPF, TIPO_RELAT) VALUES (1, 1, 'PREFEITO', '123.456.789-09', 'GESTOR');
  INSERT INTO RESPONSAVEIS (EMPRESA, CODIGO, NOME, CPF, TIPO_RELAT) VALUES (2, 2, 'PRESIDENTE', '98765432100', 'GESTOR');
  INSERT INTO RESPONSAVEIS (EMPRESA, CODIGO, NOME, CPF, TIPO_RELAT) VALUES (2, 3, 'VICE', '111.444.777-35', 'GESTOR');
  INSERT INTO RESPONSAVEIS (EMPRESA, CODIGO, NOME, CPF, TIPO_RELAT) VALUES (2, 4, 'CONTADOR', '222.333.444-05', 'CONTADOR');
)");

// Two multi-year-plan laws (one without number and dates), a guidelines law
// without publication date, a new law of the amending module with a long
// number, one amending law; and two rows of budget parameters.
const QString kLaws = QStringLiteral(R"(
  INSERT INTO PPA_CADASTRO (CODLEI, LEI, DTLEI, DTPUBL, MODULO, TIPO_LANC) VALUES (1, '1850/2013', '2013-12-10', '2013-12-20', 'PPA', 'NV');
  INSERT INTO PPA_CADASTRO (CODLEI, LEI, DTLEI, DTPUBL, MODULO, TIPO_LANC) VALUES (2, NULL, NULL, NULL, 'PPA', 'NV');
  INSERT INTO PPA_CADASTRO (CODLEI, LEI, DTLEI, DTPUBL, MODULO, TIPO_LANC) VALUES (3, '1901', '2015-06-30', NULL, 'LDO', 'NV');
  INSERT INTO PPA_CADASTRO (CODLEI, LEI, DTLEI, DTPUBL, MODULO, TIPO_LANC) VALUES (4, '1902/2015', '2015-09-01', '2015-09-05', 'ALT', 'NV');
  INSERT INTO PPA_CADASTRO (CODLEI, LEI, DTLEI, DTPUBL, MODULO, TIPO_LANC) VALUES (5, '1950', '2015-05-04', '2015-05-06', 'ALT', 'AL');
  INSERT INTO PPA_CADASTRO (CODLEI, LEI, DTLEI, DTPUBL, MODULO, TIPO_LANC) VALUES (6, '1999', '2015-07-01', '2015-07-02', 'LDO', 'AL');
  INSERT INTO PARAMORC (LEI, DTLEI, DTPUBLICACAO, DOTACAO, PERCE) VALUES ('1.900', '2015-12-15', '2015-12-28', 'E', 25.5);
  INSERT INTO PARAMORC (LEI, DTLEI, DTPUBLICACAO, DOTACAO, PERCE) VALUES ('1777', '2014-12-15', '2014-12-28', 'X', 10);
)");

// Remedy texts are compared exactly, including kLoaRemedy's trailing space.
const QString kPpaRemedy = QStringLiteral("INFORMAR EM: MÓDULO PPA - PPA - LEI DO PPA.");
const QString kLoaRemedy = QStringLiteral("INFORMAR EM: MÓDULO ORÇAMENTO - PARAMETROS - ORÇAMENTÁRIO. ");
const QString kLdoRemedy = QStringLiteral("INFORMAR EM: MÓDULO PPA - LDO - LEI DA LDO.");

const QList<ExpectedEntry> kBlankLoa = {
    {QStringLiteral("LOA"), 1, QStringLiteral("LEI DA LOA"), kLoaRemedy},
    {QStringLiteral("LOA"), 1, QStringLiteral("DATA DA LOA"), kLoaRemedy},
    {QStringLiteral("LOA"), 1, QStringLiteral("DATA DA LEI DE PUBLICAÇÃO DA LOA"), kLoaRemedy},
};

// Builds the cases fresh on each call, so the loop in the test owns its copies.
std::vector<Case> cases() {
  std::vector<Case> all;
  // ORGAO strips CPF punctuation. It writes one line per manager, skipping the bookkeeper, and a
  // zero CPF with type 00 for entity 3. A TIPO 1 entity gives 02 and TIPO 2 gives 01. Law numbers
  // are cut to six characters (1850/2013 becomes 1850/2), dates become DDMMYYYY, and a missing
  // value becomes one space. The amending law 1950 is appended to every LPP and LDO line. LOA pads
  // 1.900 to 001900, writes only the first PARAMORC row, and maps DOTACAO E to 1.
  all.push_back(
      {"organs, laws and budget parameters",
       false,
       kManagers + kLaws,
       false,
       {kOrgao, kLpp, kLoa, kLdo},
       {{QStringLiteral("ORGAO.CSV"), "01;12345678909;02;\r\n"
                                      "01;98765432100;01;\r\n"
                                      "01;11144477735;01;\r\n"
                                      "01;00000000000;00;\r\n"},
        {QStringLiteral("LPP.CSV"), "1850/2;10122013;20122013;1950;04052015;06052015;\r\n"
                                    " ; ; ;1950;04052015;06052015;\r\n"},
        {QStringLiteral("LOA.CSV"), "10;001900;15122015;28122015;1;\r\n"
                                    "11;1;25,50;\r\n"},
        {QStringLiteral("LDO.CSV"), "1901;30062015; ;1950;04052015;06052015;\r\n"
                                    "1902/2;01092015;05092015;1950;04052015;06052015;\r\n"}},
       {{QStringLiteral("ORGAO"), 4, QStringLiteral("TIPO DO ORGÃO"),
         QStringLiteral("INFORMAR NO MÓDULO CONTAS - PARÂMETROS GERAIS - ENTIDADES CONTABEIS - ABA DADOS DA "
                        "ENTIDADE. ENTIDADE:  ENTIDADE SEM TIPO")},
        {QStringLiteral("ORGAO"), 4, QStringLiteral("CPF DO GESTOR"),
         QStringLiteral("INFORMAR EM CONFIGURAÇÕES > RESPONSÁVEIS. ENTIDADE:  3 - ENTIDADE SEM TIPO")},
        {QStringLiteral("LPP"), 2, QStringLiteral("LEI DO PPA"), kPpaRemedy},
        {QStringLiteral("LPP"), 2, QStringLiteral("DATA DA LEI DO PPA "), kPpaRemedy},
        {QStringLiteral("LPP"), 2, QStringLiteral("DATA DA LEI DA PUBLICAÇÃO DO PPA"), kPpaRemedy},
        {QStringLiteral("LDO"), 1, QStringLiteral("DATA DA LEI DE PUBLICAÇÃO DA LDO"), kLdoRemedy}}});

  // The court's test organs replace the entities; only the first entity is
  // checked.
  all.push_back(
      {"test environment",
       false,
       {},
       true,
       {kOrgao},
       {{QStringLiteral("ORGAO.CSV"), "01;11144477735;02;\r\n"
                                      "02;11144477735;01;\r\n"}},
       {{QStringLiteral("ORGAO"), 1, QStringLiteral("CPF DO GESTOR"),
         QStringLiteral("INFORMAR EM CONFIGURAÇÕES > RESPONSÁVEIS. ENTIDADE:  1 - PREFEITURA MUNICIPAL")}}});

  // No entity, no budget parameters, no amending law: ORGAO, LPP and LDO
  // stay empty (no "99" record) while LOA writes its two records blank.
  const QString lawsWithoutAmendment = kClient + QStringLiteral(R"(
    INSERT INTO PPA_CADASTRO (CODLEI, LEI, DTLEI, DTPUBL, MODULO, TIPO_LANC) VALUES (1, '1850', '2013-12-10', '2013-12-20', 'PPA', 'NV');
    INSERT INTO PPA_CADASTRO (CODLEI, LEI, DTLEI, DTPUBL, MODULO, TIPO_LANC) VALUES (2, '1901', '2015-06-30', '2015-07-02', 'LDO', 'NV');
    INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (1, 'PREFEITURA', '1', '1');
    INSERT INTO RESPONSAVEIS (EMPRESA, CODIGO, NOME, CPF, TIPO_RELAT) VALUES (1, 1, 'PREFEITO', '123.456.789-09', 'GESTOR');
  )");
  // The two nearly-empty cases differ only in the environment flag. In the test environment, ORGAO
  // writes the two court lines instead of the prefecture's manager, while the other files and the
  // log stay the same.
  for (bool testEnvironment : {false, true}) {
    all.push_back(
        {testEnvironment ? "nearly empty database, test environment" : "nearly empty database",
         true,
         lawsWithoutAmendment,
         testEnvironment,
         {kOrgao, kLpp, kLoa, kLdo},
         {{QStringLiteral("ORGAO.CSV"),
           testEnvironment ? "01;11144477735;02;\r\n02;11144477735;01;\r\n" : "01;12345678909;02;\r\n"},
          {QStringLiteral("LPP.CSV"), "1850;10122013;20122013; ; ; ;\r\n"},
          {QStringLiteral("LOA.CSV"), "10;000000; ; ;0;\r\n"
                                      "11;0;0,00;\r\n"},
          {QStringLiteral("LDO.CSV"), "1901;30062015;02072015; ; ; ;\r\n"}},
         kBlankLoa});
  }
  // The vector holds four cases: the full database, the test environment, and the nearly-empty
  // database with and without the test environment.
  return all;
}

} // namespace

// Each case runs its ticked files unzipped, then checks the bytes of every file listed in the case
// and the errors it expects in the log.
TEST(OrgansAndLaws, FilesAndLogMatchTheLayouts) {
  for (const Case &c : cases()) {
    SCOPED_TRACE(c.name);
    // A bare fixture holds only the case's SQL, while the standard one adds entities 1 to 3 under
    // the SQL.
    std::unique_ptr<RunFixture> f = c.bare ? std::make_unique<RunFixture>(RunFixture::Bare{}, c.sql)
                                           : std::make_unique<RunFixture>(c.sql);
    // The choices start from the fixture's defaults for the planning-instruments remittance, and
    // the case then overrides three of them.
    RunChoices choices = f->choices(RemittanceType::InstrPlan);
    // Without a zip, the CSV files stay in the type folder where ExpectFilesAndLog reads them.
    choices.zip = false;
    choices.testEnvironment = c.testEnvironment;
    choices.ticked = c.ticked;
    const RunOutcome outcome = f->run(choices);
    // ASSERT returns from the whole test, so an invalid run stops the remaining cases too.
    ASSERT_FALSE(outcome.invalid);

    ExpectFilesAndLog(*f, RemittanceType::InstrPlan, c.files, c.log);
  }
}

// The organ code on every ORGAO line is the chosen entity's, whichever
// entity the line describes.
TEST(OrgansAndLaws, OrganLinesCarryTheChosenEntitysOrganCode) {
  RunFixture f(kManagers);
  // Entity 2 is chosen instead of the default, so the first field should read 02 on all four
  // lines.
  RunChoices choices = f.choices(RemittanceType::InstrPlan, QStringLiteral("2"));
  choices.zip = false;
  choices.ticked = QStringList{kOrgao};
  f.run(choices);
  // The file is read straight from the remittance type's folder, which works because zipping is
  // turned off.
  EXPECT_EQ(RunFixture::readFile(f.typeFolder(RemittanceType::InstrPlan) + QStringLiteral("ORGAO.CSV")),
            QByteArray("02;12345678909;02;\r\n"
                       "02;98765432100;01;\r\n"
                       "02;11144477735;01;\r\n"
                       "02;00000000000;00;\r\n"));
}
