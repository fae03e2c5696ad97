#include "files/balance/BalanceCarryOver.h"

#include "BalanceTestSupport.h"
#include "data/Errors.h"

#include <gtest/gtest.h>

using namespace girn;
using namespace girn::test;

namespace {

// One reference database for the tests that do not change it.
ReferenceDb &sharedReference() {
  static ReferenceDb reference;
  return reference;
}

const char *const kMonths[] = {"01 - JANEIRO", "02 - FEVEREIRO", "03 - MARÇO", "12 - DEZEMBRO", "13"};

QString monthEntry(const QString &month) {
  for (const char *entry : kMonths)
    if (QString::fromUtf8(entry).startsWith(month))
      return QString::fromUtf8(entry);
  return month;
}

// Runs the trial-balance remittance with only the named files ticked.
RunOutcome RunBalance(RunFixture &f, const QString &month, const QString &entity = QStringLiteral("1"),
                      const QStringList &files = {QStringLiteral("BALANCETE")}) {
  RunChoices c = f.choices(RemittanceType::Balancete, entity);
  c.monthEntry = monthEntry(month);
  c.zip = false;
  QStringList ticked;
  for (const QString &entry : SicomCatalogue(RemittanceType::Balancete).texts())
    if (files.contains(FileNameOfCaption(entry)))
      ticked.append(entry);
  c.ticked = ticked;
  return f.run(c);
}

QByteArray BalanceFile(const RunFixture &f, const QString &name = QStringLiteral("BALANCETE.CSV")) {
  return RunFixture::readFile(f.typeFolder(RemittanceType::Balancete) + name);
}

QByteArray Lines(std::initializer_list<const char *> lines) {
  QByteArray bytes;
  for (const char *line : lines)
    bytes += QByteArray(line) + "\r\n";
  return bytes;
}

// The stored rows of an entity and month as "type|detail|opening|debit|credit|closing".
QStringList StoredRows(RunFixture &f, int entity, int month) {
  const Dataset rows = f.db.connection().query(
      QStringLiteral(
          "SELECT CONTACORRENTE, DETALHE, SALDOINICIAL, DEBIT, CREDIT, SALDOFINAL FROM SICOM_MG_SALDOS "
          "WHERE EMPRESA = ? AND MES = ? AND EXERCICIO = 2016 ORDER BY CONTACONTABIL, CONTACORRENTE, "
          "DETALHE"),
      {Value::integer(entity), Value::integer(month)});
  QStringList out;
  for (qsizetype r = 0; r < rows.totalRowCount(); ++r) {
    QStringList cells;
    for (int c = 0; c < rows.columnCount(); ++c)
      cells.append(rows.valueAt(r, c).isNull() ? QStringLiteral("null") : rows.valueAt(r, c).asString());
    out.append(cells.join(u'|'));
  }
  return out;
}

QString Accounts(std::initializer_list<std::pair<const char *, const char *>> accounts) {
  QString sql;
  for (const auto &[balco, especific] : accounts)
    sql += QStringLiteral(
               "INSERT INTO CONPLA_TCE (BALCO, NOME, ESPECIFIC, TIPO, IDENTIFICADOR_SUP_FINAN) VALUES "
               "('%1', 'CONTA %1', %2, 'A', 'F');\n")
               .arg(QString::fromLatin1(balco),
                    especific ? u'\'' + QString::fromUtf8(especific) + u'\'' : QStringLiteral("NULL"));
  return sql;
}

// conpla_tce_mes rows: account, entity, month, opening, debits, credits.
struct MonthBalance {
  const char *balco;
  int ug;
  const char *month;
  const char *opening, *debit, *credit;
};

QString Balances(std::initializer_list<MonthBalance> balances) {
  QString sql;
  for (const MonthBalance &b : balances)
    sql += QStringLiteral(
               "INSERT INTO CONPLA_TCE_MES (BALCO, UG, MES, SALDO_INICIAL, DEBIT, CREDI, SALDO_FINAL) "
               "VALUES ('%1', %2, '%3', %4, %5, %6, %4 + %5 - %6);\n")
               .arg(QString::fromLatin1(b.balco))
               .arg(b.ug)
               .arg(QString::fromLatin1(b.month), QString::fromLatin1(b.opening),
                    QString::fromLatin1(b.debit), QString::fromLatin1(b.credit));
  return sql;
}

void UseReference(RunFixture &f, const ReferenceDb &reference = sharedReference()) {
  f.dm.setReferenceSettings(reference.settings());
}

} // namespace

// Record 10: the natures of the two balances, and the accounts with nothing
// to show in two decimals, which stay stored but are not written.
TEST(TrialBalance, AccountRecordsNaturesAndZeroRows) {
  RunFixture f(Accounts({{"111110100", nullptr},
                         {"211110100", nullptr},
                         {"218810101", nullptr},
                         {"311110100", nullptr},
                         {"411210000", nullptr},
                         {"721110000", nullptr},
                         {"821110100", nullptr},
                         {"111100000", nullptr}}) +
               QStringLiteral("UPDATE CONPLA_TCE SET TIPO = 'S' WHERE BALCO = '111100000';\n") +
               Balances({
                   {"111110100", 1, "03", "100", "50.5", "30.25"}, // debit balances
                   {"211110100", 1, "03", "-200", "0", "0"},       // credit balances
                   {"218810101", 1, "03", "0", "10", "10"},        // zero on a liability: C, then C
                   {"721110000", 1, "03", "0", "5", "0"},          // zero on class 7: D
                   {"411210000", 1, "03", "0", "0", "7"},          // zero on class 4: C
                   {"311110100", 1, "03", "0.004", "0", "0"},      // nothing in two decimals
                   {"821110100", 1, "03", "0", "0", "0"},          // nothing at all
                   {"111100000", 1, "03", "9", "9", "9"},          // synthetic: not listed
                   {"111110100", 2, "03", "1000", "1000", "1000"}, // another entity
                   {"111110100", 1, "02", "1000", "1000", "1000"}, // another month
               }));
  UseReference(f);
  RunBalance(f, QStringLiteral("03"));
  EXPECT_EQ(BalanceFile(f), Lines({
                                "10;111110100;100,00;D;50,50;30,25;120,25;D;",
                                "10;211110100;200,00;C;0,00;0,00;200,00;C;",
                                "10;218810101;0,00;C;10,00;10,00;0,00;C;",
                                "10;411210000;0,00;C;0,00;7,00;7,00;C;",
                                "10;721110000;0,00;D;5,00;0,00;5,00;D;",
                            }));
  EXPECT_EQ(StoredRows(f, 1, 3), (QStringList{
                                     "00|111110100;|100|50,5|30,25|120,25",
                                     "00|211110100;|-200|0|0|-200",
                                     "00|218810101;|0|10|10|0",
                                     "00|311110100;|0,004|0|0|0,004",
                                     "00|411210000;|0|0|7|-7",
                                     "00|721110000;|0|5|0|5",
                                     "00|821110100;|0|0|0|0",
                                 }));
  EXPECT_TRUE(f.lastRun->log().entries().isEmpty());
  ASSERT_EQ(f.observer.rows.size(), 1);
  EXPECT_EQ(f.observer.rows[0].records, 7);
}
