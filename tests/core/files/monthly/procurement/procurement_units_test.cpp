// The budget unit of a procurement, read once and matched in memory, is the
// one the per-row subselect gives, and the rows it is added to keep the
// order and the distinct rows of the selects that led with the subselect.
#include "files/monthly/procurement/ProcurementCommon.h"
#include "support/DatasetText.h"
#include "support/RunFixture.h"

#include <gtest/gtest.h>

using namespace girn;
using namespace girn::test;

namespace {

// Procurement 1: its lowest item (entered last) names a budget line.
// 2: the first item's line is unknown, its cost centre gives power and unit.
// 3: the first item's line has no power (the cost centre's is taken) and no
//    unit (nor has the centre: "00").
// 4: the first item names neither a line nor a centre: no unit, although a
//    later item has one.
// 5: no item at all. 6: a budget line held twice, the first row wins.
// 7 and 8 share a process number with 1; 8 has 1's unit, 7 another.
const QString kProcurements = QStringLiteral(R"(
  INSERT INTO CADLIC (NUMLIC, PROCLIC, EMPRESA, COMP) VALUES (1, '000001/16', 1, '3');
  INSERT INTO CADLIC (NUMLIC, PROCLIC, EMPRESA, COMP) VALUES (2, '000002/16', 1, '3');
  INSERT INTO CADLIC (NUMLIC, PROCLIC, EMPRESA, COMP) VALUES (3, '000003/16', 1, '3');
  INSERT INTO CADLIC (NUMLIC, PROCLIC, EMPRESA, COMP) VALUES (4, '000004/16', 1, '3');
  INSERT INTO CADLIC (NUMLIC, PROCLIC, EMPRESA, COMP) VALUES (5, '000005/16', 1, '3');
  INSERT INTO CADLIC (NUMLIC, PROCLIC, EMPRESA, COMP) VALUES (6, '000006/16', 1, '3');
  INSERT INTO CADLIC (NUMLIC, PROCLIC, EMPRESA, COMP) VALUES (7, '000001/16', 1, '3');
  INSERT INTO CADLIC (NUMLIC, PROCLIC, EMPRESA, COMP) VALUES (8, '000001/16', 1, '3');
  INSERT INTO DESDIS (FICHA, PODER, UNIDADE) VALUES (10, '02', '05');
  INSERT INTO DESDIS (FICHA, PODER, UNIDADE) VALUES (11, '02', '07');
  INSERT INTO DESDIS (FICHA, PODER, UNIDADE) VALUES (12, NULL, NULL);
  INSERT INTO DESDIS (FICHA, PODER, UNIDADE) VALUES (13, '01', '01');
  INSERT INTO CENTROCUSTO (CODCCUSTO, PODER, UNIDADE) VALUES (100, '01', '03');
  INSERT INTO CENTROCUSTO (CODCCUSTO, PODER, UNIDADE) VALUES (101, '03', NULL);
  INSERT INTO CADPROLIC (NUMLIC, ITEM, FICHA, CODCCUSTO) VALUES (1, 2, 11, NULL);
  INSERT INTO CADPROLIC (NUMLIC, ITEM, FICHA, CODCCUSTO) VALUES (1, 1, 10, 100);
  INSERT INTO CADPROLIC (NUMLIC, ITEM, FICHA, CODCCUSTO) VALUES (2, 1, 99, 100);
  INSERT INTO CADPROLIC (NUMLIC, ITEM, FICHA, CODCCUSTO) VALUES (3, 1, 12, 101);
  INSERT INTO CADPROLIC (NUMLIC, ITEM, FICHA, CODCCUSTO) VALUES (4, 1, NULL, NULL);
  INSERT INTO CADPROLIC (NUMLIC, ITEM, FICHA, CODCCUSTO) VALUES (4, 2, 10, NULL);
  INSERT INTO CADPROLIC (NUMLIC, ITEM, FICHA, CODCCUSTO) VALUES (6, 1, 13, NULL);
  INSERT INTO DESDIS (FICHA, PODER, UNIDADE) VALUES (13, '01', '01');
  INSERT INTO CADPROLIC (NUMLIC, ITEM, FICHA, CODCCUSTO) VALUES (7, 1, 11, NULL);
  INSERT INTO CADPROLIC (NUMLIC, ITEM, FICHA, CODCCUSTO) VALUES (8, 1, 10, NULL);
)");

// The rows of a dataset, leaving out the column `skip`.
QStringList rowsOf(const Dataset &rows, const QString &skip = {}) {
  return RowsAsText(rows, [&](int c) { return rows.columns()[c].name.compare(skip, Qt::CaseInsensitive) != 0; });
}

} // namespace

TEST(ProcurementUnits, AreWhatTheSubselectGives) {
  RunFixture f(kProcurements);
  auto run = f.makeRun();
  const ProcurementUnits units(*run);
  const Dataset bySubselect = run->OpenQuery(QStringLiteral("SELECT CadLic.NumLic, ") + BudgetUnitSql() +
                                             QStringLiteral(" AS CodUnidade FROM CadLic ORDER BY 1"));
  QStringList expected, found;
  for (qsizetype r = 0; r < bySubselect.totalRowCount(); ++r) {
    const Value &numLic = bySubselect.valueAt(r, 0);
    expected.append(numLic.asString() + u'=' + ShownValue(bySubselect.valueAt(r, 1)));
    found.append(numLic.asString() + u'=' + ShownValue(units.unitOf(numLic)));
  }
  EXPECT_EQ(found, expected);
  EXPECT_EQ(found,
            (QStringList{QStringLiteral("1=02005"), QStringLiteral("2=01003"), QStringLiteral("3=03000"),
                         QStringLiteral("4=<null>"), QStringLiteral("5=<null>"), QStringLiteral("6=01001"),
                         QStringLiteral("7=02007"), QStringLiteral("8=02005")}));
  EXPECT_TRUE(units.unitOf(Value()).isNull());
}

// Each case: the select as it led with the subselect, and the same select
// without it (carrying the procurement number where it did not), whose rows
// get the unit in memory.
TEST(ProcurementUnits, RowsKeepTheOrderAndTheDistinctRowsOfTheSubselect) {
  struct Case {
    const char *name;
    QString withSubselect;
    QString without;
    ProcurementUnits::Place place;
    bool numLicAdded;
  };
  const QString unit = BudgetUnitSql();
  const QList<Case> cases = {
      {"distinct, number added",
       QStringLiteral("SELECT DISTINCT ") + unit +
           QStringLiteral(" AS CodUnidade, CadLic.ProcLic FROM CadLic"),
       QStringLiteral("SELECT DISTINCT CadLic.ProcLic, CadLic.NumLic AS N FROM CadLic"),
       ProcurementUnits::Place::LeadingDistinct, true},
      {"distinct with the number",
       QStringLiteral("SELECT DISTINCT ") + unit +
           QStringLiteral(" AS CodUnidade, CadLic.ProcLic, CadLic.NumLic AS N FROM CadLic ORDER BY 1, 2"),
       QStringLiteral("SELECT DISTINCT CadLic.ProcLic, CadLic.NumLic AS N FROM CadLic ORDER BY 1"),
       ProcurementUnits::Place::LeadingDistinct, false},
      {"ordered, repeated rows stay",
       QStringLiteral("SELECT ") + unit +
           QStringLiteral(" AS CodUnidade, CadLic.ProcLic, CadLic.Comp FROM CadLic "
                          "INNER JOIN CadProLic ON CadProLic.NumLic = CadLic.NumLic ORDER BY 1, 2"),
       QStringLiteral("SELECT CadLic.ProcLic, CadLic.Comp, CadLic.NumLic AS N FROM CadLic "
                      "INNER JOIN CadProLic ON CadProLic.NumLic = CadLic.NumLic ORDER BY 1"),
       ProcurementUnits::Place::LeadingSort, true},
      {"order of the number",
       QStringLiteral("SELECT ") + unit +
           QStringLiteral(" AS CodUnidade, CadLic.NumLic AS N FROM CadLic ORDER BY 2"),
       QStringLiteral("SELECT CadLic.NumLic AS N FROM CadLic ORDER BY 1"), ProcurementUnits::Place::Anywhere,
       false},
  };
  RunFixture f(kProcurements);
  auto run = f.makeRun();
  const ProcurementUnits units(*run);
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const QStringList expected =
        rowsOf(run->OpenQuery(c.withSubselect), c.numLicAdded ? QStringLiteral("N") : QString());
    const Dataset found = units.withUnits(run->OpenQuery(c.without), u"N", QStringLiteral("CodUnidade"),
                                          c.place, c.numLicAdded);
    EXPECT_EQ(rowsOf(found, c.numLicAdded ? QStringLiteral("N") : QString()), expected);
    EXPECT_GT(expected.size(), 3);
  }
}
