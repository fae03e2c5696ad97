/*
 * Tests the responsible-persons register: importing the people named in the entity table into
 * RESPONSAVEIS, numbering codes, searching the list, checking a person before saving, saving,
 * altering and deleting, and looking up entity names. Each test builds a database from the
 * standard fixture plus optional extra SQL, calls the register functions on its connection, and
 * reads RESPONSAVEIS back to check the result.
 */
#include "registers/ResponsiblePersons.h"
#include "support/RunFixture.h"

#include <gtest/gtest.h>

using namespace girn;

namespace {

// One entity naming an accountant and a manager, with a street and flat
// number in the address, a telephone with blanks and a dash, and parents'
// names wider than the column they go to.
const char *const kImportFixture = R"(
  UPDATE TABEMPRESA SET NOME_CONT = 'ANA CONTADORA', CPF_CONT = '529.982.247-25',
    CARGO_CONTADOR = 'CONTADORA GERAL', CRC_CONT = 'MG-12345', UF_CRC_CONT = 'MG',
    END_CONT = 'RUA DAS FLORES, 1234 APTO 56', FONE_CONT = '31 3333-4444',
    FILIACAO_CONT = 'MARIA DA SILVA SOUZA E JOSE DA SILVA SOUZA FILHO DE ALGUEM',
    CEP_CONT = '35500-000', INIMANDATO_CONTADOR = '2013-01-01', FIMMANDATO_CONTADOR = '2016-12-31',
    NOME_GESTOR = 'JOAO PREFEITO', CARGO_GESTOR = 'PREFEITO', UF_GESTOR = 'MG'
  WHERE EMPRESA = 1;
)";

// Database built from the standard fixture followed by the test's own SQL.
struct Fixture {
  // The extra SQL runs after the standard rows, so it can update them. For example, kImportFixture
  // fills in entity 1, which has to exist already.
  explicit Fixture(const QString &extra = {}) : db(QString::fromUtf8(test::kStandardFixture) + extra) {}
  test::TestDb db;
  Dataset stored(const QString &sql) { return db.connection().query(sql); }
};

} // namespace

TEST(ResponsiblePersons, TheFirstOpeningImportsTheNamedRolesOnce) {
  Fixture f(QString::fromUtf8(kImportFixture));
  // Two people are created, the accountant and the manager, and the returned count says so.
  EXPECT_EQ(ImportResponsaveisFromEntities(f.db.connection()), 2);
  Dataset rows = f.stored(QStringLiteral("SELECT * FROM RESPONSAVEIS ORDER BY CODIGO"));
  ASSERT_EQ(rows.rowCount(), 2);
  // Codes start at 1, and the accountant comes first.
  EXPECT_EQ(rows.text(u"CODIGO"), QStringLiteral("1"));
  EXPECT_EQ(rows.text(u"TIPO_RELAT"), QStringLiteral("CONTADOR"));
  EXPECT_EQ(rows.text(u"CARGO"), QStringLiteral("CONTADORA GERAL"));
  // The house number is taken from the digits in the address.
  EXPECT_EQ(rows.text(u"NUMERO"), QStringLiteral("3456"));
  EXPECT_EQ(rows.text(u"DDDFONE"), QStringLiteral("31"));
  // The phone '31 3333-4444' is split into area code 31 and the digits 33334444, without the blank
  // and dash.
  EXPECT_EQ(rows.text(u"FONE"), QStringLiteral("33334444"));
  EXPECT_EQ(rows.text(u"CRC"), QStringLiteral("MG-12345"));
  EXPECT_EQ(rows.text(u"UF_CRC"), QStringLiteral("MG"));
  // Cut to the column widths (CEP 8, FILIACAO 40) instead of refused.
  EXPECT_EQ(rows.text(u"CEP"), QStringLiteral("35500-00"));
  EXPECT_EQ(rows.text(u"FILIACAO"), QStringLiteral("MARIA DA SILVA SOUZA E JOSE DA SILVA SOU"));
  // The start of the mandate comes from INIMANDATO_CONTADOR.
  EXPECT_EQ(rows.field(u"DATA_INICIO").asDate(), QDate(2013, 1, 1));
  rows.next();
  EXPECT_EQ(rows.text(u"CODIGO"), QStringLiteral("2"));
  EXPECT_EQ(rows.text(u"TIPO_RELAT"), QStringLiteral("GESTOR"));
  // The manager has no CRC, so the field is empty.
  EXPECT_EQ(rows.text(u"CRC"), QString());

  // A second import adds nothing, and the table still holds 2 rows.
  EXPECT_EQ(ImportResponsaveisFromEntities(f.db.connection()), 0);
  EXPECT_EQ(f.stored(QStringLiteral("SELECT COUNT(*) FROM RESPONSAVEIS")).field(0).asInteger(), 2);
}

TEST(ResponsiblePersons, NextCodeIsSharedByAllEntities) {
  Fixture f;
  // With no persons stored, the first code is 1.
  EXPECT_EQ(NextResponsibleCode(f.db.connection()), 1);
  f.db.run(QStringLiteral("INSERT INTO RESPONSAVEIS (EMPRESA, CODIGO, NOME) VALUES (2, 7, 'X')"));
  // The code after 7 is 8 even though 7 belongs to entity 2, so numbering is not kept per entity.
  EXPECT_EQ(NextResponsibleCode(f.db.connection()), 8);
}

TEST(ResponsiblePersons, TheListSearchesBoundValues) {
  Fixture f(QStringLiteral(R"(
    INSERT INTO RESPONSAVEIS (EMPRESA, CODIGO, NOME, TIPO_RELAT) VALUES (1, 1, 'ANA D''ARC', 'GESTOR');
    INSERT INTO RESPONSAVEIS (EMPRESA, CODIGO, NOME, TIPO_RELAT) VALUES (2, 12, 'MARIANA', 'CONTADOR');
  )"));
  struct Case {
    ResponsibleSearch search;
    QString text;
    QStringList codes;
  };
  // ByName matches a part of the name: ANA finds both ANA D'ARC and MARIANA. The quoted name is
  // found, and SQL-like text matches nothing. ByCode is exact: "1" does not find 12, and "1 OR
  // 1=1" finds nothing.
  const QList<Case> cases = {
      {ResponsibleSearch::All, {}, {QStringLiteral("1"), QStringLiteral("12")}},
      {ResponsibleSearch::ByName, QStringLiteral("ANA"), {QStringLiteral("1"), QStringLiteral("12")}},
      {ResponsibleSearch::ByName, QStringLiteral("D'ARC"), {QStringLiteral("1")}},
      {ResponsibleSearch::ByName, QStringLiteral("' OR 1=1 --"), {}},
      {ResponsibleSearch::ByCode, QStringLiteral("12"), {QStringLiteral("12")}},
      {ResponsibleSearch::ByCode, QStringLiteral("1"), {QStringLiteral("1")}},
      {ResponsibleSearch::ByCode, QStringLiteral("1 OR 1=1"), {}},
  };
  for (const Case &c : cases) {
    Dataset list = ResponsibleList(f.db.connection(), c.search, c.text);
    QStringList codes;
    for (list.first(); !list.eof(); list.next())
      codes.append(list.text(u"CODIGO"));
    EXPECT_EQ(codes, c.codes) << c.text.toStdString();
  }
  // The count line shown under the list.
  EXPECT_EQ(ResponsibleCountLine(2), QStringLiteral(".: 2 Registros encontrados."));
}

TEST(ResponsiblePersons, ConfirmChecksEntityThenCpfThenPostKind) {
  Fixture f;
  RegisterTable person = MakeResponsibleTable();
  // Loaded with entity 0 and code 0 before appending a new person.
  LoadResponsible(f.db.connection(), person, Value::integer(0), Value::integer(0));
  const int row = person.appendRow();
  struct Case {
    QString empresa, cpf, kind;
    std::optional<QString> field;
  };
  // The first case has no entity and no kind, and EMPRESA is reported, so the entity is checked
  // first. A CPF that fails the check is reported before the missing kind. A CPF of blanks is
  // accepted.
  const QList<Case> cases = {
      {{}, QStringLiteral("1"), {}, QStringLiteral("EMPRESA")},
      {QStringLiteral("1"), QStringLiteral("123.456.789-00"), QStringLiteral("GESTOR"),
       QStringLiteral("CPF")},
      {QStringLiteral("1"), QStringLiteral("529.982.247-25"), {}, QStringLiteral("TIPO_RELAT")},
      {QStringLiteral("1"), QStringLiteral("529.982.247-25"), QStringLiteral("GESTOR"), std::nullopt},
      {QStringLiteral("1"), QStringLiteral("   "), QStringLiteral("GESTOR"), std::nullopt},
  };
  for (const Case &c : cases) {
    // An empty entity string becomes a null value.
    person.setValue(row, u"EMPRESA", c.empresa.isEmpty() ? Value() : Value::integer(c.empresa.toInt()));
    person.setValue(row, u"CPF", Value::text(c.cpf));
    person.setValue(row, u"TIPO_RELAT", Value::text(c.kind));
    const auto problem = CheckResponsible(person, row);
    EXPECT_EQ(problem ? std::optional<QString>(problem->field) : std::nullopt, c.field)
        << c.cpf.toStdString();
  }
  person.setValue(row, u"EMPRESA", Value());
  // The message shown for a missing entity.
  EXPECT_EQ(CheckResponsible(person, row)->message,
            QStringLiteral("Código da Empresa do Responsável precisa ser Informado!"));
}

TEST(ResponsiblePersons, SavesAltersAndDeletesAPerson) {
  Fixture f;
  RegisterTable person = MakeResponsibleTable();
  LoadResponsible(f.db.connection(), person, Value::integer(0), Value::integer(0));
  const int row = person.appendRow();
  person.setValue(row, u"EMPRESA", Value::integer(1));
  // The code comes from the shared counter, 1 on the standard fixture.
  person.setValue(row, u"CODIGO", Value::integer(NextResponsibleCode(f.db.connection())));
  person.setValue(row, u"NOME", Value::text(QStringLiteral("ANA")));
  person.setValue(row, u"TIPO_RELAT", Value::text(QStringLiteral("GESTOR")));
  EXPECT_EQ(SaveResponsible(f.db.connection(), person), std::nullopt);

  // Reload the saved person by entity 1 and code 1.
  LoadResponsible(f.db.connection(), person, Value::integer(1), Value::integer(1));
  ASSERT_EQ(person.rowCount(), 1);
  // Wider than the column: refused, and the edit stays for a correction.
  person.setValue(0, u"ESTADO", Value::text(QStringLiteral("MGX")));
  // The refused save returns error text.
  EXPECT_TRUE(SaveResponsible(f.db.connection(), person).has_value());
  EXPECT_EQ(person.text(0, u"ESTADO"), QStringLiteral("MGX"));
  person.setValue(0, u"ESTADO", Value::text(QStringLiteral("MG")));
  // After the correction the same row saves.
  EXPECT_EQ(SaveResponsible(f.db.connection(), person), std::nullopt);
  EXPECT_EQ(f.stored(QStringLiteral("SELECT ESTADO FROM RESPONSAVEIS")).text(u"ESTADO"),
            QStringLiteral("MG"));

  // Deletes the loaded row, and the table ends empty.
  EXPECT_EQ(DeleteResponsible(f.db.connection(), person, 0), std::nullopt);
  EXPECT_TRUE(f.stored(QStringLiteral("SELECT * FROM RESPONSAVEIS")).isEmpty());
}

TEST(ResponsiblePersons, EntityNamesAreLookedUpByNumber) {
  Fixture f;
  // Entity numbers are given as text and resolved to the stored name.
  EXPECT_EQ(EntityName(f.db.connection(), QStringLiteral("2")), QStringLiteral("CÂMARA MUNICIPAL"));
  // An unknown number gives nullopt.
  EXPECT_EQ(EntityName(f.db.connection(), QStringLiteral("9")), std::nullopt);
  // Text with a quote also gives nullopt and raises no error.
  EXPECT_EQ(EntityName(f.db.connection(), QStringLiteral("1'")), std::nullopt);
}
