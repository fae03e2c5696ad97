#include "support/RunFixture.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace girn;
using namespace girn::test;

// Every generator's SQL must run on the bare schema: a database with the
// installation's client row and one entity, nothing else. Each type runs
// with every file of its catalogue ticked, and every entry with a generator
// writes the file of its name.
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
    QStringList expected;
    for (const CatalogueEntry &entry : SicomCatalogue(type).entries)
      if (entry.generator)
        expected.append(entry.fileName() + QStringLiteral(".CSV"));
    QStringList written;
    for (const FileRow &row : outcome.files) {
      written.append(row.name);
      EXPECT_TRUE(QFile::exists(f.typeFolder(type) + row.name)) << row.name.toStdString();
    }
    EXPECT_EQ(written, expected);
    EXPECT_TRUE(f.observer.notices.isEmpty());
  }
}
