/*
 * Exercises EntitySettings, which loads the entity table and the single installation row through
 * one connection and saves both. Also covers the CPF check of each entity role and the list of
 * state abbreviations. The fixture loads on construction, and stored() reads the first column of a
 * query straight from the database, so each test sees what a save really wrote.
 */
#include "registers/EntitySettings.h"
#include "support/RunFixture.h"

#include <gtest/gtest.h>

using namespace girn;

namespace {

struct Fixture {
  test::TestDb db{QString::fromUtf8(test::kStandardFixture)};
  EntitySettings settings{db.connection()};
  Fixture() { settings.load(); }
  QString stored(const QString &sql) { return db.connection().query(sql).field(0).asString(); }
};

} // namespace

TEST(EntitySettings, LoadsTheEntitiesByCodeAndTheInstallationRow) {
  Fixture f;
  ASSERT_EQ(f.settings.entities.rowCount(), 3);
  EXPECT_EQ(f.settings.entities.text(0, u"NOME"), QStringLiteral("PREFEITURA MUNICIPAL"));
  EXPECT_EQ(f.settings.cliente.text(0, u"HABITANTES"), QStringLiteral("12000"));
}

TEST(EntitySettings, SavesTheEntityAndThePopulationTogether) {
  Fixture f;
  // Row 1 is entity 2, as the later reads by EMPRESA show. The address carries an apostrophe,
  // which must be stored as typed.
  f.settings.entities.setValue(1, u"CODAUDESP", Value::integer(7));
  f.settings.entities.setValue(1, u"ENDERECO", Value::text(QStringLiteral("RUA D'ÁGUA, 10")));
  // Zero is a real population, and the test expects 0 back, not the old value.
  f.settings.cliente.setValue(0, u"HABITANTES", Value::integer(0));
  // A successful save returns no message and clears the pending changes.
  EXPECT_EQ(f.settings.save(), std::nullopt);
  EXPECT_FALSE(f.settings.hasChanges());
  EXPECT_EQ(f.stored(QStringLiteral("SELECT CODAUDESP FROM TABEMPRESA WHERE EMPRESA = 2")),
            QStringLiteral("7"));
  EXPECT_EQ(f.stored(QStringLiteral("SELECT ENDERECO FROM TABEMPRESA WHERE EMPRESA = 2")),
            QStringLiteral("RUA D'ÁGUA, 10"));
  EXPECT_EQ(f.stored(QStringLiteral("SELECT HABITANTES FROM CADCLI")), QStringLiteral("0"));
}

TEST(EntitySettings, ARefusedInstallationRowLeavesTheEntityUnsavedAndBothEdited) {
  Fixture f;
  f.settings.entities.setValue(0, u"CODAUDESP", Value::integer(9));
  // Wider than CADCLI.CEP: the database refuses the second row.
  f.settings.cliente.setValue(0, u"CEP", Value::text(QStringLiteral("35.500-000-00")));
  // The failed save returns a message, leaves entity 1's stored code at 1 and keeps the edit to 9
  // in memory. So the two rows are written together or not at all.
  const auto error = f.settings.save();
  ASSERT_TRUE(error.has_value());
  EXPECT_EQ(f.stored(QStringLiteral("SELECT CODAUDESP FROM TABEMPRESA WHERE EMPRESA = 1")),
            QStringLiteral("1"));
  EXPECT_EQ(f.settings.entities.text(0, u"CODAUDESP"), QStringLiteral("9"));

  // Once the postal code fits, the same pending entity edit is saved along with it.
  f.settings.cliente.setValue(0, u"CEP", Value::text(QStringLiteral("35500-000")));
  EXPECT_EQ(f.settings.save(), std::nullopt);
  EXPECT_EQ(f.stored(QStringLiteral("SELECT CODAUDESP FROM TABEMPRESA WHERE EMPRESA = 1")),
            QStringLiteral("9"));
}

TEST(EntitySettings, CancellingLeavesTheStoredPopulation) {
  Fixture f;
  f.settings.cliente.setValue(0, u"HABITANTES", Value::integer(5));
  // Cancelling drops the pending edit and restores the loaded 12000, so the later save has nothing
  // to change.
  f.settings.cancel();
  EXPECT_FALSE(f.settings.hasChanges());
  EXPECT_EQ(f.settings.cliente.text(0, u"HABITANTES"), QStringLiteral("12000"));
  EXPECT_EQ(f.settings.save(), std::nullopt);
  EXPECT_EQ(f.stored(QStringLiteral("SELECT HABITANTES FROM CADCLI")), QStringLiteral("12000"));
}

TEST(EntitySettings, CpfBoxesOfEveryRoleButTheManagerAreChecked) {
  struct Case {
    int role;
    QString cpf;
    std::optional<QString> warning;
  };
  // Role 0 is never checked, even with an invalid number. Blanks pass for any role, every other
  // role names itself in its warning, and a number of one repeated digit such as 11111111111 is
  // refused.
  const QList<Case> cases = {
      {0, QStringLiteral("111.111.111-12"), std::nullopt},
      {1, QStringLiteral("111.111.111-12"), QStringLiteral("Campo CPF DA AUTORIDADE Inválido!")},
      {2, QStringLiteral("123.456.789-00"), QStringLiteral("Campo CPF DO CONTADOR Inválido!")},
      {2, QStringLiteral("529.982.247-25"), std::nullopt},
      {2, QStringLiteral("   "), std::nullopt},
      {3, QStringLiteral("1"), QStringLiteral("Campo CPF DO TESOUREIRO Inválido!")},
      {4, QStringLiteral("abc"), QStringLiteral("Campo CPF DO AUTORIZADOR DE DESPESA Inválido!")},
      {5, QStringLiteral("11111111111"), QStringLiteral("Campo CPF DO SECRETÁRIO DE FINANÇAS Inválido!")},
  };
  for (const Case &c : cases)
    EXPECT_EQ(RoleCpfWarning(EntityRoles()[c.role], c.cpf), c.warning)
        << c.role << " " << c.cpf.toStdString();
  EXPECT_EQ(StateAbbreviations().size(), 27);
}
