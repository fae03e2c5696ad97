// The persons, the organ and the consortia of the monthly follow-up: PESSOA,
// ORGAO and CONSOR, byte for byte, with their log entries.
#include "support/FilesRun.h"

#include <gtest/gtest.h>

#include <map>

using namespace girn;
using namespace girn::test;

namespace {

// Suppliers around March 2016: registered on the month's last day, changed
// on its first, registered and changed in it, one with wrong check digits,
// one without document, one of April, one of the leap day.
const QString kSuppliers = QStringLiteral(R"(
  INSERT INTO DESFOR (CODIF, NOME, CODTIP, INSMF, DTCAD, DT_ALTERAR) VALUES (10, 'Construção & Cia Ltda', '01', '18.715.383/0001-40', '2016-03-31', NULL);
  INSERT INTO DESFOR (CODIF, NOME, CODTIP, INSMF, DTCAD, DT_ALTERAR) VALUES (11, 'Maria
da Silva', '02', '111.444.777-35', '2016-02-10', '2016-03-01');
  INSERT INTO DESFOR (CODIF, NOME, CODTIP, INSMF, DTCAD, DT_ALTERAR) VALUES (12, 'CPF ERRADO', '02', '111.444.777-00', '2016-03-05', NULL);
  INSERT INTO DESFOR (CODIF, NOME, CODTIP, INSMF, DTCAD, DT_ALTERAR) VALUES (13, 'Banco Consignações', '03', NULL, '2016-03-10', NULL);
  INSERT INTO DESFOR (CODIF, NOME, CODTIP, INSMF, DTCAD, DT_ALTERAR) VALUES (14, 'DE ABRIL', '01', '11.222.333/0001-81', '2016-04-01', NULL);
  INSERT INTO DESFOR (CODIF, NOME, CODTIP, INSMF, DTCAD, DT_ALTERAR) VALUES (15, 'João', '02', '987.654.321-00', '2016-03-02', '2016-03-20');
  INSERT INTO DESFOR (CODIF, NOME, CODTIP, INSMF, DTCAD, DT_ALTERAR) VALUES (17, 'ANA', '02', '222.333.444-05', '2016-02-29', NULL);
)");

// The prefecture (1) has a postcode, blanks for an address and an e-mail,
// but no telephone and no district. Its persons: a complete manager, a
// second manager with almost nothing and a quote in the CPF, an authoriser
// without post whose CPF is a creditor's only without punctuation, a
// complete internal controller, and a treasurer (not reported). The
// chamber (2) has only an accountant without CRC state.
const QString kPersons = QStringLiteral(R"(
  UPDATE TABEMPRESA SET CEP = '37590-000', FONE = '', ENDERECO = '   ', BAIRRO = NULL, EMAIL_EMPRESA = 'pm@pm.mg.gov.br' WHERE EMPRESA = 1;
  INSERT INTO RESPONSAVEIS (EMPRESA, CODIGO, NOME, RG, ORGAO_EXP, CPF, ENDERECO, BAIRRO, CEP, DDDFONE, FONE, EMAIL, TIPO_RELAT, CARGO, CRC)
    VALUES (1, 1, 'PREFEITO', 'MG-12.345.678', 'SSP/MG', '111.444.777-35', 'RUA A', 'CENTRO', '37590000', '35', '34611200', 'gab@pm.mg.gov.br', 'GESTOR', 'PREFEITO', NULL);
  INSERT INTO RESPONSAVEIS (EMPRESA, CODIGO, NOME, RG, ORGAO_EXP, CPF, ENDERECO, BAIRRO, CEP, DDDFONE, FONE, EMAIL, TIPO_RELAT, CARGO, CRC)
    VALUES (1, 2, NULL, NULL, NULL, '123''456', NULL, NULL, NULL, NULL, NULL, NULL, 'GESTOR', NULL, NULL);
  INSERT INTO RESPONSAVEIS (EMPRESA, CODIGO, NOME, RG, ORGAO_EXP, CPF, ENDERECO, BAIRRO, CEP, DDDFONE, FONE, EMAIL, TIPO_RELAT, CARGO, CRC)
    VALUES (1, 3, 'SECRETARIA', '1234567', 'PC/MG', '98765432100', 'RUA B', 'CENTRO', '37590000', '35', '3461', 'fin@pm', 'ORDENADOR', NULL, NULL);
  INSERT INTO RESPONSAVEIS (EMPRESA, CODIGO, NOME, RG, ORGAO_EXP, CPF, ENDERECO, BAIRRO, CEP, DDDFONE, FONE, EMAIL, TIPO_RELAT, CARGO, CRC)
    VALUES (1, 4, 'CONTROLADOR', '7654321', 'SSP/MG', '222.333.444-05', 'RUA C', 'CENTRO', '37590000', '35', '34611201', 'ci@pm', 'CONTROLE INTERNO', 'CONTROLADOR', 'XYZ');
  INSERT INTO RESPONSAVEIS (EMPRESA, CODIGO, NOME, RG, ORGAO_EXP, CPF, ENDERECO, BAIRRO, CEP, DDDFONE, FONE, EMAIL, TIPO_RELAT, CARGO, CRC)
    VALUES (1, 5, 'TESOUREIRO', '1', 'SSP/MG', '111.444.777-35', 'RUA D', 'CENTRO', '37590000', '35', '34611202', 't@pm', 'TESOUREIRO', NULL, NULL);
  INSERT INTO RESPONSAVEIS (EMPRESA, CODIGO, NOME, RG, ORGAO_EXP, CPF, ENDERECO, BAIRRO, CEP, DDDFONE, FONE, EMAIL, TIPO_RELAT, CARGO, CRC, UF_CRC)
    VALUES (2, 6, 'CONTADOR', 'M-9.876', 'SSP/MG', '111.444.777-35', 'R', 'B', '1', '3', '1', 'c@c', 'CONTADOR', NULL, 'MG-123456/O-1', NULL);
)");

// Each remedy ends in "ENTIDADE:" and two spaces. The cases append the entity's name: PREFEITURA
// MUNICIPAL, CÂMARA MUNICIPAL or ENTIDADE SEM TIPO.
const QString kEntityRemedy =
    QStringLiteral("INFORMAR EM CONFIGURAÇÕES - ENTIDADES - ABA DADOS DA ENTIDADE. ENTIDADE:  ");
// This is used for gaps in a responsible person's record, with the same entity-name suffix as
// kEntityRemedy.
const QString kPersonRemedy = QStringLiteral("INFORMAR EM CONFIGURAÇÕES - RESPONSÁVEIS. ENTIDADE:  ");
// This is used for a responsible person's CPF that the creditor register does not hold in the same
// form. Nothing is appended, so the trailing space stays part of the expected text.
const QString kCreditorRemedy =
    QStringLiteral("INFORMAR EM: MÓDULO CONTAS - CADASTROS AUXILIARES - CAD. FORNECEDOR ");

// Builds one expected log line in the "STATUS|FILE|line|label|problem|remedy" shape, always ERRO
// and ORGAO, so entry(3, "A", "B", "C") gives "ERRO|ORGAO|3|A|B|C". The three strings go through a
// single multi-argument arg call, so a '%' inside them is not substituted again.
QString entry(int line, const QString &label, const QString &problem, const QString &remedy) {
  return QStringLiteral("ERRO|ORGAO|%1|%2|%3|%4").arg(line).arg(label, problem, remedy);
}

// This is the most common ORGAO error: an empty field, reported with the fixed text NÃO INFORMADO.
QString notInformed(int line, const QString &label, const QString &remedy) {
  return entry(line, label, QStringLiteral("NÃO INFORMADO."), remedy);
}

// One run per case. sql seeds the fixture, ticked names the files to write, files maps each CSV
// name to its exact bytes, and log lists the expected entries in the order they must appear.
struct Case {
  const char *name;
  QString sql;
  QString month;
  QString entity;
  QStringList ticked;
  std::map<QString, QByteArray> files;
  QStringList log;
};

// Builds a fresh list on every call, and each case seeds its fixture with its own sql.
std::vector<Case> cases() {
  const QString gestor = QStringLiteral("RESPONSÁVEL GESTOR");
  const QString prefecture = QStringLiteral("PREFEITURA MUNICIPAL");
  const QString chamber = QStringLiteral("CÂMARA MUNICIPAL");
  const QString registers = QStringLiteral("SICOM > Configurações > Responsáveis");
  // In PESSOA.CSV the records run in text order of the document field, so March gives
  // "11144477735" < "13" < "18715383000140" < "98765432100". CODTIP '02' prints person kind 1,
  // '01' kind 2 and '03' kind 3. Names are upper-cased with accents dropped, '&' turned into 'E',
  // and the line break in Maria's name removed without a space.
  std::vector<Case> all;

  // Bounds inclusive; an invalid CPF dropped silently; a creditor of kind
  // '03' under its code; a supplier registered and changed in the month
  // twice, the change with its reason "A".
  all.push_back({"suppliers of March",
                 kSuppliers,
                 QStringLiteral("03 - MARÇO"),
                 QStringLiteral("1"),
                 {QStringLiteral("PESSOA"), QStringLiteral("CONSOR")},
                 {{QStringLiteral("PESSOA.CSV"), "10;1;11144477735;MARIADA SILVA;2;A;\r\n"
                                                 "10;3;13;BANCO CONSIGNACOES;1; ;\r\n"
                                                 "10;2;18715383000140;CONSTRUCAO E CIA LTDA;1; ;\r\n"
                                                 "10;1;98765432100;JOAO;1; ;\r\n"
                                                 "10;1;98765432100;JOAO;2;A;\r\n"},
                  {QStringLiteral("CONSOR.CSV"), "99;\r\n"}},
                 {}});
  // February 2016 ends on the 29th, so ANA, registered that day, is listed. Maria appears as a
  // registration (1), because her change falls in March.
  all.push_back({"suppliers of a leap February",
                 kSuppliers,
                 QStringLiteral("02 - FEVEREIRO"),
                 QStringLiteral("1"),
                 {QStringLiteral("PESSOA")},
                 {{QStringLiteral("PESSOA.CSV"), "10;1;11144477735;MARIADA SILVA;1; ;\r\n"
                                                 "10;1;22233344405;ANA;1; ;\r\n"}},
                 {}});
  // No supplier is registered or changed in May, so PESSOA.CSV holds only the no-data record.
  all.push_back({"a month without suppliers",
                 kSuppliers,
                 QStringLiteral("05 - MAIO"),
                 QStringLiteral("1"),
                 {QStringLiteral("PESSOA")},
                 {{QStringLiteral("PESSOA.CSV"), "99;\r\n"}},
                 {}});

  // Persons 1 to 4 appear in code order as GESTOR 01, ORDENADOR 04 and CONTROLE INTERNO 03; the
  // treasurer gets no record and no entry. Period dates are the month's first and last days.
  // Entries carry their record number: 1 for the entity, 3 and 4 for the second manager and the
  // authoriser, and 6, one past the five records written, for the missing accountant. The blank
  // address passes while the empty telephone does not, and "123'456" loses its quote in the record
  // but keeps it in the label.
  all.push_back(
      {"the prefecture and its responsible persons",
       kSuppliers + kPersons,
       QStringLiteral("03 - MARÇO"),
       QStringLiteral("1"),
       {QStringLiteral("ORGAO")},
       {{QStringLiteral("ORGAO.CSV"),
         "10;01;02;18715383000140;2;12345678000195;8.21.16.50;\r\n"
         "11;01;12345;SSP/MG;11144477735; ; ; ;01032016;31032016;gab@pm.mg.gov.br;\r\n"
         "11;01; ; ;123456; ; ; ;01032016;31032016; ;\r\n"
         "11;04;1234567;PC/MG;98765432100; ; ; ;01032016;31032016;fin@pm;\r\n"
         "11;03;7654321;SSP/MG;22233344405; ; ; ;01032016;31032016;ci@pm;\r\n"}},
       {notInformed(1, QStringLiteral("TELEFONE"), kEntityRemedy + prefecture),
        notInformed(1, QStringLiteral("BAIRRO"), kEntityRemedy + prefecture),
        notInformed(3, QStringLiteral("NOME DO RESPONSÁVEL GESTOR DO ORGÃO"), kPersonRemedy + prefecture),
        notInformed(3, QStringLiteral("RG DO ") + gestor, kPersonRemedy + prefecture),
        notInformed(3, QStringLiteral("ORGÃO EMISSOR DO RG DO ") + gestor, kPersonRemedy + prefecture),
        notInformed(3, QStringLiteral("ENDEREÇO DO ") + gestor, kPersonRemedy + prefecture),
        notInformed(3, QStringLiteral("BAIRRO DO ") + gestor, kPersonRemedy + prefecture),
        notInformed(3, QStringLiteral("EMAIL DO ") + gestor, kPersonRemedy + prefecture),
        notInformed(3, QStringLiteral("CEP DO ") + gestor, kPersonRemedy + prefecture),
        entry(3, QStringLiteral("CPF do Responsável: 123'456"), QStringLiteral("CADASTRAR NO SISTEMA"),
              kCreditorRemedy),
        notInformed(4, QStringLiteral("CARGO DO RESPONSÁVEL ORDENADOR"), kPersonRemedy + prefecture),
        entry(4, QStringLiteral("CPF do Responsável: 98765432100"), QStringLiteral("CADASTRAR NO SISTEMA"),
              kCreditorRemedy),
        entry(6, QStringLiteral("RESPONSÁVEL CONTADOR"), QStringLiteral("NÃO FOI CADASTRADO. Empresa: 1"),
              registers)}});

  all.push_back(
      {"the chamber with only its accountant",
       kSuppliers + kPersons,
       QStringLiteral("03 - MARÇO"),
       QStringLiteral("2"),
       {QStringLiteral("ORGAO")},
       {{QStringLiteral("ORGAO.CSV"),
         "10;02;01;01234567000189;2;12345678000195;8.21.16.50;\r\n"
         "11;02;9876;SSP/MG;11144477735;MG-123456/O; ; ;01032016;31032016;c@c;\r\n"}},
       {notInformed(1, QStringLiteral("CEP"), kEntityRemedy + chamber),
        notInformed(1, QStringLiteral("TELEFONE"), kEntityRemedy + chamber),
        notInformed(1, QStringLiteral("ENDEREÇO"), kEntityRemedy + chamber),
        notInformed(1, QStringLiteral("BAIRRO"), kEntityRemedy + chamber),
        notInformed(1, QStringLiteral("EMAIL"), kEntityRemedy + chamber),
        notInformed(2, QStringLiteral("UF DO CRC DO RESPONSÁVEL CONTADOR"), kPersonRemedy + chamber),
        entry(3, QStringLiteral("RESPONSÁVEL ORDENADOR"), QStringLiteral("NÃO FOI CADASTRADO. Empresa: 2"),
              registers),
        entry(3, QStringLiteral("RESPONSÁVEL CONTROLE INTERNO"),
              QStringLiteral("NÃO FOI CADASTRADO. Empresa: 2"), registers),
        entry(3, gestor, QStringLiteral("NÃO FOI CADASTRADO. Empresa: 2"), registers)}});

  all.push_back(
      {"an entity without type nor persons",
       kSuppliers + kPersons,
       QStringLiteral("03 - MARÇO"),
       QStringLiteral("3"),
       {QStringLiteral("ORGAO")},
       {{QStringLiteral("ORGAO.CSV"), "10;03;00; ;2;12345678000195;8.21.16.50;\r\n"}},
       {notInformed(
            1, QStringLiteral("TIPO DO ORGÃO"),
            QStringLiteral("INFORMAR NO MÓDULO CONTAS - PARÂMETROS GERAIS - ENTIDADES CONTABEIS - ABA "
                           "DADOS DA ENTIDADE. ENTIDADE:  ENTIDADE SEM TIPO")),
        notInformed(1, QStringLiteral("CEP"), kEntityRemedy + QStringLiteral("ENTIDADE SEM TIPO")),
        notInformed(1, QStringLiteral("TELEFONE"), kEntityRemedy + QStringLiteral("ENTIDADE SEM TIPO")),
        notInformed(1, QStringLiteral("ENDEREÇO"), kEntityRemedy + QStringLiteral("ENTIDADE SEM TIPO")),
        notInformed(1, QStringLiteral("BAIRRO"), kEntityRemedy + QStringLiteral("ENTIDADE SEM TIPO")),
        notInformed(1, QStringLiteral("EMAIL"), kEntityRemedy + QStringLiteral("ENTIDADE SEM TIPO")),
        entry(2, QStringLiteral("Responsaveis"),
              QStringLiteral("Nenhum Responsavel foi cadastrado. Empresa: 3"), registers)}});

  // A client whose CNPJ is '1' stands for a consortium: the file stays empty.
  all.push_back({"a consortium client",
                 QStringLiteral("UPDATE CADCLI SET CGC = '1';"),
                 QStringLiteral("03 - MARÇO"),
                 QStringLiteral("1"),
                 {QStringLiteral("CONSOR")},
                 {{QStringLiteral("CONSOR.CSV"), ""}},
                 {}});
  // The consortium case expects an empty CONSOR.CSV, not the "99;" record the March case expects
  // with clients left as loaded.
  return all;
}

} // namespace

TEST(MonthlyPersonsOrgan, FilesAndLogMatchTheLayouts) {
  for (const Case &c : cases()) {
    SCOPED_TRACE(c.name);
    // Every case starts from a new fixture seeded with its own sql.
    RunFixture f(c.sql);
    const RunOutcome outcome = RunMonthlyFiles(f, c.ticked, {.month = c.month, .entity = c.entity});
    // ASSERT_FALSE returns from the whole test, so an invalid run also skips every case after it.
    ASSERT_FALSE(outcome.invalid);
    ExpectMonthlyFiles(f, c.files);
    // The log is compared as a whole ordered list, so an entry out of place fails as surely as a
    // missing one.
    EXPECT_EQ(LogLines(f), c.log);
  }
}

// The file list counts the rows the query found, a dropped supplier
// included; "99" alone counts none.
TEST(MonthlyPersonsOrgan, RecordCountsAreTheQueriesRows) {
  RunFixture f(kSuppliers);
  const RunOutcome march = RunMonthlyFiles(f, {QStringLiteral("PESSOA"), QStringLiteral("CONSOR")});
  ASSERT_EQ(march.files.size(), 2);
  // There are six rows for five written lines. The March query finds suppliers 10, 11, 12 and 13,
  // plus 15 twice, and supplier 12, dropped for its check digits, is still counted.
  EXPECT_EQ(march.files[0].records, 6);
  EXPECT_EQ(march.files[0].state, FileState::Success);
  // CONSOR writes only "99;" and so reports zero records with NoData rather than Success.
  EXPECT_EQ(march.files[1].records, 0);
  EXPECT_EQ(march.files[1].state, FileState::NoData);
}
