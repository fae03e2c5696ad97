/*
 * Checks the run rules against a fixture database. An entity is looked up by the code typed in the
 * entity box, the municipality's inhabitants are read, and a population that is not positive
 * blocks the LRF choice with a message tied to its control.
 */
#include "engine/RunRules.h"
#include "support/RunFixture.h"

#include <gtest/gtest.h>

using namespace girn;
using namespace girn::test;

TEST(RunRules, TheEntityBoxFindsItsEntityByCodeOnly) {
  RunFixture f;
  struct Case {
    QString typed;
    std::optional<EntityInfo> expected;
  };
  const EntityInfo prefecture{QStringLiteral("PREFEITURA MUNICIPAL"), QStringLiteral("01"),
                              QStringLiteral("02"), QStringLiteral("01")};
  const EntityInfo chamber{QStringLiteral("CÂMARA MUNICIPAL"), QStringLiteral("02"), QStringLiteral("01"),
                           QStringLiteral("01")};
  const EntityInfo noCodes{QStringLiteral("ENTIDADE SEM TIPO"), QStringLiteral("03"), QStringLiteral("00"),
                           QStringLiteral("00")};
  // The typed text is trimmed, so " 2 " finds the chamber. Empty, blank, non-numeric and unknown
  // codes find nothing.
  const Case cases[] = {
      {QStringLiteral("1"), prefecture},
      {QStringLiteral(" 2 "), chamber},
      {QStringLiteral("3"), noCodes},
      {QStringLiteral("99"), std::nullopt},
      {QString(), std::nullopt},
      {QStringLiteral("   "), std::nullopt},
      {QStringLiteral("abc"), std::nullopt},
      // Never spliced into the SQL: text around a code finds nothing.
      {QStringLiteral("1 or 1=1"), std::nullopt},
  };
  for (const Case &c : cases) {
    const auto found = LookUpEntity(f.dm, c.typed);
    // Whether something was found must match, and if it does not the test stops, so the field
    // checks below run only for entities that were found.
    ASSERT_EQ(found.has_value(), c.expected.has_value()) << c.typed.toStdString();
    if (!found)
      continue;
    EXPECT_EQ(found->name, c.expected->name) << c.typed.toStdString();
    EXPECT_EQ(found->organCode, c.expected->organCode) << c.typed.toStdString();
    EXPECT_EQ(found->organ, c.expected->organ) << c.typed.toStdString();
    EXPECT_EQ(found->unit, c.expected->unit) << c.typed.toStdString();
  }
}

TEST(RunRules, TheLrfChoiceNeedsAKnownPopulation) {
  RunFixture withPopulation;
  // The full fixture gives 12000 inhabitants, and a bare fixture with an empty client gives 0.
  EXPECT_EQ(MunicipalityInhabitants(withPopulation.dm), 12000);
  RunFixture withoutClient(RunFixture::Bare{}, QString());
  EXPECT_EQ(MunicipalityInhabitants(withoutClient.dm), 0);

  EXPECT_FALSE(InhabitantsProblem(12000));
  EXPECT_FALSE(InhabitantsProblem(1));
  // Zero and negative counts are both unknown, while any positive count passes, even 1. The
  // problem names the Lrf control.
  for (const qint64 unknown : {qint64(0), qint64(-5)}) {
    const auto problem = InhabitantsProblem(unknown);
    ASSERT_TRUE(problem) << unknown;
    EXPECT_EQ(problem->message,
              QStringLiteral("Informe o nº de Habitantes do Município em Configurações / Entidades"));
    EXPECT_EQ(problem->control, ChoiceControl::Lrf);
  }
}
