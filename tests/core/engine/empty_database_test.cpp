#include "support/RunFixture.h"

#include <gtest/gtest.h>

using namespace girn;
using namespace girn::test;

// Every generator's SQL must run on the bare schema: a database with the
// installation's client row and one entity, nothing else. Each type runs
// with every file of its catalogue ticked.
TEST(EmptyDatabase, EveryRemittanceTypeCompletesWithoutDatabaseError) {
  for (int index = 0; index < 5; ++index) {
    const auto type = *TypeByIndex(index);
    SCOPED_TRACE(TypeInfo(type).caption.toStdString());
    RunFixture f(RunFixture::Bare{}, QStringLiteral(R"(
      INSERT INTO CADCLI (MEXER, CLNT1, HABITANTES) VALUES ('2016', 'MUNICIPIO', 10000);
      INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (1, 'PREFEITURA', '1');
    )"));
    RunChoices c = f.choices(type);
    c.zip = false;
    RunOutcome outcome;
    ASSERT_NO_THROW(outcome = f.run(c));
    ASSERT_FALSE(outcome.invalid) << outcome.invalid->message.toStdString();
    EXPECT_EQ(outcome.files.size(), RunSteps(type).size());
  }
}
