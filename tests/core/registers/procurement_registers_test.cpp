/*
 * Tests the procurement registers. It covers the table of people responsible for each phase, with
 * its ordered validation and overlap check, and the lookups of persons, entities, procurements,
 * processes and allocation elements. It also covers saving a forecast together with its items'
 * allocation lines, and writing product descriptions. Each test builds its database from the
 * standard fixture plus kRows, loads RegisterTable objects from it, and saves them with WriteBack
 * or the register's own save.
 */
#include "registers/ProcurementRegisters.h"
#include "support/RunFixture.h"

#include <gtest/gtest.h>

using namespace girn;

namespace {

// Persons 10 and 11 have CODTIP 02 and person 12 has 01. Person 10 holds phase 5 of entity 1 from
// 2016-01-01 to 2016-06-30. Procurement 40, process 000012/16, has items on fichas 3 and 8 and one
// forecast, while procurement 41's item is on ficha 8. Ficha 5 has element 30 and breakdown 01.
const char *const kRows = R"(
  INSERT INTO DESFOR (CODIF, NOME, CODTIP) VALUES (10, 'ANA PREGOEIRA', '02');
  INSERT INTO DESFOR (CODIF, NOME, CODTIP) VALUES (11, 'BETO', '02');
  INSERT INTO DESFOR (CODIF, NOME, CODTIP) VALUES (12, 'EMPRESA LTDA', '01');
  INSERT INTO TCEMG_RESPFASELIC (EMPRESA, DTINI, DTFIM, FASE, CODIF) VALUES (1, '2016-01-01', '2016-06-30', 5, 10);
  INSERT INTO CADLIC (NUMLIC, PROCLIC, EMPRESA) VALUES (40, '000012/16', 1);
  INSERT INTO CADPROLIC (NUMLIC, ITEM, FICHA) VALUES (40, 1, 3);
  INSERT INTO CADPROLIC (NUMLIC, ITEM, FICHA) VALUES (40, 2, 8);
  INSERT INTO CADPROLIC (NUMLIC, ITEM, FICHA) VALUES (41, 1, 8);
  INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, ELEMENTO, DESDOBRO) VALUES (5, 1, 'N', '30', '01');
  INSERT INTO CADPRO_FICHA_PREVISTA (NUMLIC, FICHA, ELEMENTO, DESDOBRO, VALOR) VALUES (40, 3, '39', '00', 10);
  INSERT INTO CADEST (CADPRO, DISC1) VALUES ('001.001', 'CANETA');
)";

struct Fixture {
  test::TestDb db{QString::fromUtf8(test::kStandardFixture) + QString::fromUtf8(kRows)};
  db::Connection &c() { return db.connection(); }
};

} // namespace

TEST(ProcurementRegisters, PhaseRulesInTheirOrderAndTheOverlapWithAnotherPerson) {
  Fixture f;
  RegisterTable phases = MakePhaseTable();
  LoadPhases(f.c(), phases);
  ASSERT_EQ(phases.rowCount(), 1);
  EXPECT_EQ(phases.text(0, u"NOME"), QStringLiteral("ANA PREGOEIRA"));
  // One appended row is reused by every case, so each case sets all five fields; the loaded row of
  // person 10 stays in the table beside it.
  const int row = phases.appendRow();
  struct Case {
    Value empresa, start, end, phase, codif;
    std::optional<QString> message;
  };
  const Value one = Value::integer(1), five = Value::integer(5);
  const auto d = [](int y, int m, int day) { return Value::date(QDate(y, m, day)); };
  // The overlap message names person 10, who holds the existing period.
  const QString taken = QStringLiteral("Responsável  10  já registrado para esse intervalo! ");
  // Required fields are checked in the order entity, start, end, phase, person, then the order of
  // the dates. Touching either end of person 10's period counts as overlap, so both ends are
  // inclusive. A period that encloses it is accepted, as are another phase, another entity and
  // person 10 himself.
  const QList<Case> cases = {
      {{},
       d(2016, 1, 1),
       d(2016, 2, 1),
       five,
       Value::integer(11),
       QStringLiteral("Campo Entidade Obrigatório!")},
      {one, {}, d(2016, 2, 1), five, Value::integer(11), QStringLiteral("Campo Data Inicial Obrigatório!")},
      {one, d(2016, 1, 1), {}, five, Value::integer(11), QStringLiteral("Campo Data Final Obrigatório!")},
      {one, d(2016, 1, 1), d(2016, 2, 1), {}, Value::integer(11), QStringLiteral("Campo Fase Obrigatório!")},
      {one,
       d(2016, 1, 1),
       d(2016, 2, 1),
       five,
       {},
       QStringLiteral("Campo Responsável pela Fase Obrigatório!")},
      {one, d(2016, 2, 1), d(2016, 1, 1), five, Value::integer(11),
       QStringLiteral("Data Inicial não pode ser menor que a Data Final!")},
      // Touching the other person's period at either end.
      {one, d(2016, 6, 30), d(2016, 8, 1), five, Value::integer(11), taken},
      {one, d(2015, 12, 1), d(2016, 1, 1), five, Value::integer(11), taken},
      // Enclosing it entirely, another phase, another entity, the same person.
      {one, d(2015, 12, 1), d(2016, 8, 1), five, Value::integer(11), std::nullopt},
      {one, d(2016, 2, 1), d(2016, 3, 1), Value::integer(4), Value::integer(11), std::nullopt},
      {Value::integer(2), d(2016, 2, 1), d(2016, 3, 1), five, Value::integer(11), std::nullopt},
      {one, d(2016, 2, 1), d(2016, 3, 1), five, Value::integer(10), std::nullopt},
  };
  for (const Case &c : cases) {
    phases.setValue(row, u"EMPRESA", c.empresa);
    phases.setValue(row, u"DTINI", c.start);
    phases.setValue(row, u"DTFIM", c.end);
    phases.setValue(row, u"FASE", c.phase);
    phases.setValue(row, u"CODIF", c.codif);
    const auto problem = CheckPhase(f.c(), phases, row);
    EXPECT_EQ(problem ? std::optional<QString>(problem->message) : std::nullopt, c.message)
        << c.start.asString().toStdString() << " " << c.codif.asString().toStdString();
  }
  EXPECT_EQ(ProcurementPhases().size(), 10);
}

TEST(ProcurementRegisters, AlteringAPhaseRowToAnotherPersonIsNotBlockedByItself) {
  Fixture f;
  RegisterTable phases = MakePhaseTable();
  LoadPhases(f.c(), phases);
  // Row 0 is still stored as person 10 over the same period, yet moving it to person 11 is not
  // reported, and the save then updates that row.
  phases.setValue(0, u"CODIF", Value::integer(11));
  EXPECT_EQ(CheckPhase(f.c(), phases, 0), std::nullopt);
  EXPECT_EQ(WriteBack(f.c(), {&phases}), std::nullopt);
  EXPECT_EQ(f.c().query(QStringLiteral("SELECT CODIF FROM TCEMG_RESPFASELIC")).text(u"CODIF"),
            QStringLiteral("11"));
}

TEST(ProcurementRegisters, PersonAndEntityLookups) {
  Fixture f;
  // Only persons with CODTIP 02 count, so 12 gives no name, and a stray quote gives no name rather
  // than an error.
  EXPECT_EQ(NaturalPersonName(f.c(), QStringLiteral("11")), QStringLiteral("BETO"));
  EXPECT_EQ(NaturalPersonName(f.c(), QStringLiteral("12")), std::nullopt);
  EXPECT_EQ(NaturalPersonName(f.c(), QStringLiteral("11'")), std::nullopt);
  EXPECT_TRUE(EntityExists(f.c(), QStringLiteral("2")));
  EXPECT_FALSE(EntityExists(f.c(), QStringLiteral("9")));
}

TEST(ProcurementRegisters, ForecastLookups) {
  Fixture f;
  EXPECT_EQ(ProcurementOfProcess(f.c(), QStringLiteral("000012/16")), 40);
  EXPECT_EQ(ProcurementOfProcess(f.c(), QStringLiteral("000099/16")), std::nullopt);
  // Process text built from quotes finds nothing, and an empty procurement value gives an empty
  // process.
  EXPECT_EQ(ProcurementOfProcess(f.c(), QStringLiteral("' OR ''='")), std::nullopt);
  EXPECT_EQ(ProcessOfProcurement(f.c(), Value::integer(40)), QStringLiteral("000012/16"));
  EXPECT_EQ(ProcessOfProcurement(f.c(), Value()), QString());
  // The allocation's element and breakdown come back as a pair, element first.
  const auto element = AllocationElement(f.c(), QStringLiteral("5"));
  ASSERT_TRUE(element.has_value());
  EXPECT_EQ(element->first.asString(), QStringLiteral("30"));
  EXPECT_EQ(element->second.asString(), QStringLiteral("01"));
  EXPECT_EQ(AllocationElement(f.c(), QStringLiteral("6")), std::nullopt);
}

TEST(ProcurementRegisters, AForecastAndItsItemsAllocationLineAreSavedTogether) {
  Fixture f;
  RegisterTable forecasts = MakeForecastTable();
  LoadForecasts(f.c(), forecasts);
  ASSERT_EQ(forecasts.rowCount(), 1);
  EXPECT_EQ(forecasts.text(0, u"PROCLIC"), QStringLiteral("000012/16"));
  const int row = forecasts.appendRow();
  forecasts.setValue(row, u"FICHA", Value::integer(5));
  forecasts.setValue(row, u"DESDOBRO", Value::text(QStringLiteral("01")));
  forecasts.setValue(row, u"VALOR", Value::floating(1500.75));
  // No procurement found for the typed process: refused by the required rule.
  EXPECT_EQ(SaveForecast(f.c(), forecasts, row), QStringLiteral("Field 'NUMLIC' must have a value"));

  forecasts.setValue(row, u"NUMLIC", Value::integer(40));
  forecasts.setValue(row, u"PROCLIC", Value::text(QStringLiteral("000012/16")));
  // Wider than the column: the forecast is refused and the items keep their lines.
  forecasts.setValue(row, u"SUBDESDOBRO", Value::text(QStringLiteral("123456789012")));
  EXPECT_TRUE(SaveForecast(f.c(), forecasts, row).has_value());
  // Procurement 40's items still listing fichas 3 and 8 shows that their update was undone along
  // with the refused forecast.
  EXPECT_EQ(
      f.c().query(QStringLiteral("SELECT LIST(FICHA) FROM CADPROLIC WHERE NUMLIC = 40")).field(0).asString(),
      QStringLiteral("3,8"));

  forecasts.setValue(row, u"SUBDESDOBRO", Value());
  // Once saved, both items of procurement 40 move to the forecast's ficha 5, procurement 41's item
  // keeps ficha 8, and the forecast table holds two rows.
  EXPECT_EQ(SaveForecast(f.c(), forecasts, row), std::nullopt);
  Dataset items = f.c().query(QStringLiteral("SELECT NUMLIC, FICHA FROM CADPROLIC ORDER BY NUMLIC, ITEM"));
  QStringList lines;
  for (; !items.eof(); items.next())
    lines.append(items.text(u"NUMLIC") + u':' + items.text(u"FICHA"));
  EXPECT_EQ(lines, (QStringList{QStringLiteral("40:5"), QStringLiteral("40:5"), QStringLiteral("41:8")}));
  EXPECT_EQ(f.c().query(QStringLiteral("SELECT COUNT(*) FROM CADPRO_FICHA_PREVISTA")).field(0).asInteger(),
            2);
}

TEST(ProcurementRegisters, ItemDescriptionsAreWrittenByProductCode) {
  Fixture f;
  RegisterTable items = MakeItemTable();
  LoadItems(f.c(), items);
  ASSERT_EQ(items.rowCount(), 1);
  // Only the description and the alteration time change, and both are read back from CADEST after
  // WriteBack.
  items.setValue(0, u"DISC1", Value::text(QStringLiteral("CANETA AZUL")));
  items.setValue(0, u"DTAALT", Value::dateTime(QDateTime(QDate(2016, 3, 2), QTime(8, 0))));
  EXPECT_EQ(WriteBack(f.c(), {&items}), std::nullopt);
  const Dataset stored = f.c().query(QStringLiteral("SELECT DISC1, DTAALT FROM CADEST"));
  EXPECT_EQ(stored.text(u"DISC1"), QStringLiteral("CANETA AZUL"));
  EXPECT_EQ(stored.field(u"DTAALT").asDateTime(), QDateTime(QDate(2016, 3, 2), QTime(8, 0)));
}
