/*
 * Loads the demonstration SQL script from the source tree into a fixture and runs the statements.
 * It checks that no error or warning is counted. Each of the five statement files must have the
 * expected number of lines, start and end with the given prefixes, and report Success with one
 * record per stored packet.
 */
#include "StatementTestSupport.h"

#include <QFile>

using namespace girn;
using namespace girn::test;

// The demonstration packets load on the schema and give every file of the
// remittance its rows, without a problem in the log.
TEST(StatementsDemo, TheDemoPacketsWriteEveryStatementFile) {
  QFile script(SourcePath(QStringLiteral("db/demo/090_statements.sql")));
  ASSERT_TRUE(script.open(QIODevice::ReadOnly));
  // The script text goes to the fixture, so the packets come from the demo data, not from
  // MakePacket.
  RunFixture f(QString::fromUtf8(script.readAll()));
  const RunOutcome outcome = RunStatements(f);
  EXPECT_EQ(outcome.errors, 0);
  EXPECT_EQ(outcome.warnings, 0);

  struct Expected {
    const char *file;
    int lines;
    int packets;
    QByteArray first;
    QByteArray last;
  };
  const Expected expected[] = {
      {"BO.CSV", 23, 5,
       "10;1;2750000,00;430000,00;250000,00;0,00;0,00;110000,00;32690000,00;220000,00;0,00;50000,00;0,00;"
       "1500000,00;0,00;0,00;0,00;0,00;0,00;0,00;0,00;38000000,00;",
       "40;5;0,00;0,00;22535,19;0,00;0,00;0,00;22535,19;"},
      {"BF.CSV", 4, 2, "10;1;", "20;2;"},
      {"BP.CSV", 26, 8, "10;1;3982149,34;", "71;2;155;"},
      {"DVP.CSV", 6, 3, "10;1;", "30;2;2521755,81;"},
      {"DFC.CSV", 22, 11, "10;1;", "50;2;"},
  };
  for (const Expected &e : expected) {
    SCOPED_TRACE(e.file);
    const QByteArray bytes = StatementFile(f, e.file);
    // Checked first because split on '\n' then yields exactly the line count with no empty
    // trailing piece. Each piece keeps its '\r', which the prefix checks ignore.
    EXPECT_FALSE(bytes.endsWith("\r\n"));
    const QList<QByteArray> lines = bytes.split('\n');
    ASSERT_EQ(lines.size(), e.lines);
    EXPECT_TRUE(lines.first().startsWith(e.first)) << lines.first().toStdString();
    EXPECT_TRUE(lines.last().startsWith(e.last)) << lines.last().toStdString();
    for (const FileRow &row : outcome.files)
      if (row.name == QString::fromLatin1(e.file)) {
        EXPECT_EQ(row.state, FileState::Success);
        EXPECT_EQ(row.records, e.packets);
      }
  }
}
