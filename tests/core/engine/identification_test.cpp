/*
 * Checks the identification (IDE) records and two helpers they rest on: OrganTypeCode, which maps
 * the suite's entity type to a two-digit organ code, and PlanYearsFor, which gives a four-year
 * planning span. The IDE tests run only a type's first catalogue entry through runIde and read
 * IDE.CSV back with ideOf. They then compare the run's log, through the reduced Entry view, with
 * what each data change should report. Fixture data are changed by SQL passed to RunFixture.
 */
#include "engine/OrganType.h"
#include "files/Identification.h"
#include "support/RunFixture.h"

#include <gtest/gtest.h>

using namespace girn;
using namespace girn::test;

namespace {

// Shared start of the remedy for a missing entity type. The entity's name is appended after the
// two trailing spaces.
const QString kTypeRemedy = QStringLiteral("INFORMAR NO MÓDULO CONTAS - PARÂMETROS GERAIS - ENTIDADES "
                                           "CONTABEIS - ABA DADOS DA ENTIDADE. ENTIDADE:  ");

// The five LogEntry fields these tests compare, taken from status, tipoArquivo, descricao,
// resolver and registro in that order.
struct Entry {
  QString status;
  QString label;
  QString problem;
  QString remedy;
  int line;
};

QList<Entry> entriesOf(GenerationRun &run) {
  QList<Entry> out;
  for (const LogEntry &e : run.log().entries())
    out.append({e.status, e.tipoArquivo, e.descricao, e.resolver, e.registro});
  return out;
}

void expectEntries(GenerationRun &run, const QList<Entry> &expected) {
  const QList<Entry> actual = entriesOf(run);
  // The sizes must match before the fields are compared pairwise, so a missing or extra entry
  // stops the check here.
  ASSERT_EQ(actual.size(), expected.size());
  for (qsizetype i = 0; i < actual.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(actual[i].status, expected[i].status);
    EXPECT_EQ(actual[i].label, expected[i].label);
    EXPECT_EQ(actual[i].problem, expected[i].problem);
    EXPECT_EQ(actual[i].remedy, expected[i].remedy);
    EXPECT_EQ(actual[i].line, expected[i].line);
  }
}

// Runs only the identification file of the type.
RunOutcome runIde(RunFixture &f, RemittanceType type, const QString &entity) {
  // Zip off keeps IDE.CSV in the folder for ideOf to read. Ticking the first catalogue entry
  // limits the run to that file.
  RunChoices c = f.choices(type, entity);
  c.zip = false;
  c.ticked = QStringList{SicomCatalogue(type).entries.first().text};
  return f.run(c);
}

QByteArray ideOf(RunFixture &f, RemittanceType type) {
  return RunFixture::readFile(f.typeFolder(type) + QStringLiteral("IDE.CSV"));
}

} // namespace

TEST(OrganTypeCode, MapsTheSuitesEntityTypeAndLogsTheOnesItCannot) {
  struct Case {
    QString tipo;
    QString code;
  };
  // Type codes and the organ codes expected for them, taken as they stand. Each case expecting
  // "00" (types 11, 0 and empty) must add exactly one log entry.
  const Case cases[] = {
      {QStringLiteral("1"), QStringLiteral("02")},
      {QStringLiteral("2"), QStringLiteral("01")},
      {QStringLiteral("3"), QStringLiteral("02")},
      {QStringLiteral("4"), QStringLiteral("04")},
      {QStringLiteral("5"), QStringLiteral("03")},
      {QStringLiteral("6"), QStringLiteral("04")},
      {QStringLiteral("7"), QStringLiteral("08")},
      {QStringLiteral("8"), QStringLiteral("05")},
      {QStringLiteral("9"), QStringLiteral("09")},
      {QStringLiteral("10"), QStringLiteral("07")},
      {QStringLiteral("11"), QStringLiteral("00")},
      {QStringLiteral("0"), QStringLiteral("00")},
      {QString(), QStringLiteral("00")},
  };
  RunFixture f;
  // One run is shared by all cases, so its log grows, and the count is checked cumulatively after
  // each call.
  auto run = f.makeRun();
  int expectedEntries = 0;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.tipo.toStdString());
    EXPECT_EQ(OrganTypeCode(*run, c.tipo, QStringLiteral("FUNDO X")), c.code);
    if (c.code == u"00")
      ++expectedEntries;
    ASSERT_EQ(run->log().entries().size(), expectedEntries);
  }
  // The last entry comes from the empty type and names the entity passed in.
  const LogEntry &e = run->log().entries().last();
  EXPECT_EQ(e.status, QStringLiteral("ERRO"));
  EXPECT_EQ(e.tipoArquivo, QStringLiteral("TIPO DO ORGÃO"));
  EXPECT_EQ(e.descricao, QStringLiteral("NÃO INFORMADO."));
  EXPECT_EQ(e.resolver, kTypeRemedy + QStringLiteral("FUNDO X"));
}

TEST(PlanYears, StartTwoYearsAfterTheLastLeapYear) {
  const struct {
    int exercise, first, last;
  } cases[] = {{2014, 2014, 2017}, {2016, 2014, 2017}, {2017, 2014, 2017}, {2018, 2018, 2021},
               {2019, 2018, 2021}, {2020, 2018, 2021}, {2021, 2018, 2021}, {2022, 2022, 2025}};
  for (const auto &c : cases) {
    SCOPED_TRACE(c.exercise);
    // The first year is two after the last leap year before the exercise, and the last is three
    // years later. For 2020 this gives 2016+2 = 2018 and 2021; for 2016 it gives 2012+2 = 2014 and
    // 2017.
    const PlanYears years = PlanYearsFor(c.exercise);
    EXPECT_EQ(years.first, c.first);
    EXPECT_EQ(years.last, c.last);
  }
}

// The monthly and trial-balance IDE take the CNPJ of the municipality's own
// entity (TIPO 1); without one the field is fourteen zeros and the problem
// names the chosen entity.
TEST(IdentificationFile, WithoutTheMunicipalitysOwnEntityTheCnpjIsZerosAndLogged) {
  for (const RemittanceType type : {RemittanceType::AcompMens, RemittanceType::Balancete}) {
    SCOPED_TRACE(TypeInfo(type).caption.toStdString());
    // Moving entity 1 to type 5 leaves the municipality without its own entity.
    RunFixture f(QStringLiteral("UPDATE TABEMPRESA SET TIPO = 5 WHERE EMPRESA = 1;"));
    const RunOutcome o = runIde(f, type, QStringLiteral("2"));
    // Only the CNPJ field turns to zeros; organ 02, unit 01 and the rest stay as for entity 2.
    EXPECT_EQ(ideOf(f, type), QByteArray("03106;00000000000000;02;01;2016;03;15032016; ;\r\n"));
    expectEntries(
        *f.lastRun,
        {{QStringLiteral("ERRO"), QStringLiteral("CNPJ DA ENTIDADE"), QStringLiteral("NÃO ENCONTRADO"),
          QStringLiteral("INFORMAR EM: MÓDULO CONTAS - PARÂMETROS GERAIS - ENTIDADES CONTABEIS - ABA "
                         "DADOS DA ENTIDADE. ENTIDADE:  CÂMARA MUNICIPAL"),
          1}});
    ASSERT_EQ(o.files.size(), 1);
    EXPECT_EQ(o.files[0].status, QStringLiteral("1 REGISTROS COM ERROS!"));
  }
}

// An entity without type: organ type "00" in every IDE, the record still
// written, the problem naming the entity.
TEST(IdentificationFile, EntityWithoutTypeWritesZeroZeroInEveryType) {
  struct Case {
    RemittanceType type;
    QByteArray ide;
  };
  // For the planning and statements types the CNPJ is zeros as well, while the monthly and
  // trial-balance types keep the municipality's CNPJ.
  const Case cases[] = {
      {RemittanceType::InstrPlan, "03106;00000000000000;03;00;2016;2014;2017;1;15032016; ;\r\n"},
      {RemittanceType::AcompMens, "03106;18715383000140;03;00;2016;03;15032016; ;\r\n"},
      {RemittanceType::Balancete, "03106;18715383000140;03;00;2016;03;15032016; ;\r\n"},
      {RemittanceType::DemoContabeis, "03106;00000000000000;03;00;1;2016;15032016; ;"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(TypeInfo(c.type).caption.toStdString());
    RunFixture f;
    runIde(f, c.type, QStringLiteral("3"));
    EXPECT_EQ(ideOf(f, c.type), c.ide);
    const QList<Entry> entries = entriesOf(*f.lastRun);
    // Only the first entry is checked, so further entries do not affect the test.
    ASSERT_FALSE(entries.isEmpty());
    EXPECT_EQ(entries[0].label, QStringLiteral("TIPO DO ORGÃO"));
    EXPECT_EQ(entries[0].remedy, kTypeRemedy + QStringLiteral("ENTIDADE SEM TIPO"));
  }
}

// The statements' IDE of an entity that is not the municipality's own organ:
// its own CNPJ, balance type "1", no line end.
TEST(IdentificationFile, StatementsOfTheChamber) {
  RunFixture f;
  runIde(f, RemittanceType::DemoContabeis, QStringLiteral("2"));
  // For this entity the run is expected to log nothing.
  EXPECT_EQ(ideOf(f, RemittanceType::DemoContabeis),
            QByteArray("03106;01234567000189;02;01;1;2016;15032016; ;"));
  EXPECT_TRUE(f.lastRun->log().entries().isEmpty());
}

// Planning instruments for an entity code without a row: refused before
// any file is written (its identification would have no organ).
TEST(IdentificationFile, PlanningWithoutTheEntityRowIsRefused) {
  RunFixture f;
  // Entity 9 has no row, so the run is refused during validation. IDE.CSV never comes into being
  // and no file row is listed.
  const RunOutcome o = runIde(f, RemittanceType::InstrPlan, QStringLiteral("9"));
  ASSERT_TRUE(o.invalid);
  EXPECT_EQ(o.invalid->message, QStringLiteral("Entidade Contábil não encontrada: 9"));
  EXPECT_EQ(ideOf(f, RemittanceType::InstrPlan), QByteArray("<missing>"));
  EXPECT_TRUE(o.files.isEmpty());
}

// Program inclusion writes the client row's CNPJ with "TF" and the month.
TEST(IdentificationFile, ProgramInclusionOfTheChamberTypeEntityOnlyWhenPrefecture) {
  // Entity 2 is moved to type 3 before the run.
  RunFixture f(QStringLiteral("UPDATE TABEMPRESA SET TIPO = 3 WHERE EMPRESA = 2;"));
  runIde(f, RemittanceType::IncluProg, QStringLiteral("2"));
  // TIPO 3 is not the prefecture: the file is left empty.
  EXPECT_EQ(ideOf(f, RemittanceType::IncluProg), QByteArray());
  EXPECT_TRUE(f.lastRun->log().entries().isEmpty());
}
