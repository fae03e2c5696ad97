// The files the suite keeps no data for (OBELAC, AOB, DDC, PARPPS, DCLRF,
// SUPDEF, METAREAL, CONSID) and the monthly disbursement schedule CRONEM.
#include "support/FilesRun.h"

#include <gtest/gtest.h>

#include <map>

using namespace girn;
using namespace girn::test;

namespace {

const QStringList kNothingToReport = {
    QStringLiteral("OBELAC"), QStringLiteral("AOB"),    QStringLiteral("DDC"),      QStringLiteral("PARPPS"),
    QStringLiteral("DCLRF"),  QStringLiteral("SUPDEF"), QStringLiteral("METAREAL"), QStringLiteral("CONSID")};

// Budget lines: one unit and group split over two lines of the prefecture
// and one of the chamber; a twelfth that rounds down, one exactly at half a
// cent, and a line without local code.
const QString kBudget = QStringLiteral(R"(
  INSERT INTO DESORC (FICHA, EMPRESA, CODLO, GRUPO, DOTAC) VALUES (1, 1, '02010100', '3', 1000.00);
  INSERT INTO DESORC (FICHA, EMPRESA, CODLO, GRUPO, DOTAC) VALUES (2, 1, '02010100', '3', 200.10);
  INSERT INTO DESORC (FICHA, EMPRESA, CODLO, GRUPO, DOTAC) VALUES (51, 2, '02010100', '3', 1199.90);
  INSERT INTO DESORC (FICHA, EMPRESA, CODLO, GRUPO, DOTAC) VALUES (3, 1, '02010200', '4', 1000.00);
  INSERT INTO DESORC (FICHA, EMPRESA, CODLO, GRUPO, DOTAC) VALUES (4, 1, '03020100', '3', 0.06);
  INSERT INTO DESORC (FICHA, EMPRESA, CODLO, GRUPO, DOTAC) VALUES (5, 1, NULL, '3', 60.00);
)");

struct Case {
  const char *name;
  QString sql;
  QByteArray nothingToReport; // each of the eight files
  QByteArray cronem;
  int records; // of each of the eight files
};

} // namespace

TEST(FiscalComplements, FilesMatchTheLayouts) {
  const Case cases[] = {
      {"budget lines", kBudget, "99;\r\n",
       "10;01;00000;3;5,00;\r\n"
       "10;01;02001;3;200,00;\r\n"
       "10;01;02002;4;83,33;\r\n"
       "10;01;03001;3;0,01;\r\n",
       0},
      {"no budget", {}, "99;\r\n", "99;\r\n", 0},
      // An entity with the code 0 makes the stand-in query find a row: the
      // files are then left without any record.
      {"an entity with code 0",
       QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (0, 'ZERO', 2, '9');"),
       "", "99;\r\n", 1},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    RunFixture f(c.sql);
    const RunOutcome outcome = RunMonthlyFiles(f, kNothingToReport + QStringList{QStringLiteral("CRONEM")});
    ASSERT_FALSE(outcome.invalid);
    std::map<QString, QByteArray> files = {{QStringLiteral("CRONEM.CSV"), c.cronem}};
    for (const QString &name : kNothingToReport)
      files[name + QStringLiteral(".CSV")] = c.nothingToReport;
    ExpectMonthlyFiles(f, files);
    EXPECT_TRUE(LogLines(f).isEmpty());

    // In the remittance's order: OBELAC and AOB after the payments, the
    // others at its end.
    QStringList order;
    for (const FileRow &row : outcome.files) {
      order.append(row.name);
      if (row.name != u"CRONEM.CSV") {
        EXPECT_EQ(row.records, c.records) << row.name.toStdString();
      }
    }
    EXPECT_EQ(order,
              QStringList({QStringLiteral("OBELAC.CSV"), QStringLiteral("AOB.CSV"), QStringLiteral("DDC.CSV"),
                           QStringLiteral("PARPPS.CSV"), QStringLiteral("DCLRF.CSV"),
                           QStringLiteral("SUPDEF.CSV"), QStringLiteral("CRONEM.CSV"),
                           QStringLiteral("METAREAL.CSV"), QStringLiteral("CONSID.CSV")}));
  }
}
