/*
 * Tests the MG trial-balance remittance from end to end. The fixture's SQL supplies the accounting
 * rows; the run writes BALANCETE.CSV and stores balances per account and per detail in
 * SICOM_MG_SALDOS, and the tests compare both. An account record takes its opening from the
 * account balances table, while a detail takes its opening from the previous month's stored rows.
 * So the tests chain months, run month 13, and drive the run both through RunFixture and through
 * the command line. Other tests cover warnings for detail types without columns, a refused insert,
 * the considerations file and BalanceCarryOver on its own.
 */
#include "files/balance/BalanceCarryOver.h"

#include "BalanceTestSupport.h"
#include "data/Errors.h"
#include "shell/CommandLine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <gtest/gtest.h>

using namespace girn;
using namespace girn::test;

namespace {

// One reference database for the tests that do not change it.
ReferenceDb &sharedReference() {
  // Built on first use and kept for the rest of the test program. Tests that change the reference
  // database build their own instead.
  static ReferenceDb reference;
  return reference;
}

// Month entries as the run's choices expect them; month 13 has a number only.
const char *const kMonths[] = {"01 - JANEIRO", "02 - FEVEREIRO", "03 - MARÇO", "12 - DEZEMBRO", "13"};

// Maps a two-digit month to its full entry; a month not in the table is passed on unchanged.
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
  // The run is chosen by the full month text, not by the bare number.
  c.monthEntry = monthEntry(month);
  // Zipping is off, so the CSV stays readable in the type folder.
  c.zip = false;
  QStringList ticked;
  // Ticks each catalogue caption whose file name is in files, so only those files are generated.
  for (const QString &entry : SicomCatalogue(RemittanceType::Balancete).texts())
    if (files.contains(FileNameOfCaption(entry)))
      ticked.append(entry);
  c.ticked = ticked;
  return f.run(c);
}

QByteArray BalanceFile(const RunFixture &f, const QString &name = QStringLiteral("BALANCETE.CSV")) {
  // An absent file reads as "<missing>", which the refused-insert test relies on.
  return RunFixture::readFile(f.typeFolder(RemittanceType::Balancete) + name);
}

QByteArray Lines(std::initializer_list<const char *> lines) {
  QByteArray bytes;
  // Every line ends with CR LF, the last one included.
  for (const char *line : lines)
    bytes += QByteArray(line) + "\r\n";
  return bytes;
}

// The stored rows of an entity and month as "type|detail|opening|debit|credit|closing".
QStringList StoredRows(RunFixture &f, int entity, int month) {
  // Ordered by account, detail type and key, so the comparisons do not depend on insert order.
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
  // Each account is analytic (TIPO 'A') with superávit indicator F. A null especific becomes SQL
  // NULL; any other value is quoted.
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
  // An account code as text.
  const char *balco;
  int ug;
  // Two-digit month text, as stored in CONPLA_TCE_MES.
  const char *month;
  const char *opening, *debit, *credit;
};

QString Balances(std::initializer_list<MonthBalance> balances) {
  QString sql;
  // The database computes SALDO_FINAL as opening + debit - credit, e.g. 100 + 50.5 - 30.25 =
  // 120.25.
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
  // Changes only the reference database; the accounting database stays the fixture's.
  f.dm.setReferenceSettings(reference.settings());
}

} // namespace

// Record 10: the natures of the two balances, and the accounts with nothing
// to show in two decimals, which stay stored but are not written.
TEST(TrialBalance, AccountRecordsNaturesAndZeroRows) {
  // 111100000 is made synthetic (TIPO 'S') below, so it is neither written nor stored.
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
  // Negative balances are written as absolute values with nature C, so -200 becomes 200,00;C. For
  // 111110100: 100,00 + 50,50 - 30,25 = 120,25 D.
  EXPECT_EQ(BalanceFile(f), Lines({
                                "10;111110100;100,00;D;50,50;30,25;120,25;D;",
                                "10;211110100;200,00;C;0,00;0,00;200,00;C;",
                                "10;218810101;0,00;C;10,00;10,00;0,00;C;",
                                "10;411210000;0,00;C;0,00;7,00;7,00;C;",
                                "10;721110000;0,00;D;5,00;0,00;5,00;D;",
                            }));
  // Stored rows keep their signs and full precision: 211110100 closes at -200 and 411210000 at -7.
  // The two rows not written (0,004 and all zero) are stored too; the synthetic account is not.
  EXPECT_EQ(StoredRows(f, 1, 3), (QStringList{
                                     "00|111110100;|100|50,5|30,25|120,25",
                                     "00|211110100;|-200|0|0|-200",
                                     "00|218810101;|0|10|10|0",
                                     "00|311110100;|0,004|0|0|0,004",
                                     "00|411210000;|0|0|7|-7",
                                     "00|721110000;|0|5|0|5",
                                     "00|821110100;|0|0|0|0",
                                 }));
  // No account in this fixture causes a log entry.
  EXPECT_TRUE(f.lastRun->log().entries().isEmpty());
  ASSERT_EQ(f.observer.rows.size(), 1);
  // The observer counts the seven stored rows, not the five written lines.
  EXPECT_EQ(f.observer.rows[0].records, 7);
}

namespace {

// One account of every detail type, with March movements of entity 1 (and
// a few of entity 2, which the details must leave out), February movements
// and what the February trial balance stored.
const char *const kDetailFixture = R"(
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME, CODLO, CODTCE) VALUES ('1', '02', '01', 'SECRETARIA', '0202020', '02002');
INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME, CODLO, CODTCE) VALUES ('1', '03', '01', 'SAUDE', '0303030', '03003');
INSERT INTO DESCON (CONTA, CODIGO_TCE, EMPRESA, BANCO, BALCO) VALUES ('10', '123', 1, '001', '311101');
INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI, CODLO, CDCATEC, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, FONCODIGO, VINGRUPO)
  VALUES (1, '522110000', '2016-03-10', '2', 1000, 0, '0202020', '3.3.90.30.07', '12', '361', '0001', '2001', '1', '01', '101');
INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI, CODLO, CDCATEC, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, FONCODIGO, VINGRUPO)
  VALUES (2, '522110000', '2016-03-10', '2', 777, 0, '0202020', '3.3.90.30.07', '12', '361', '0001', '2001', '1', '01', '101');
INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI, CODRE, FONGRUPO, FONCODIGO, VINGRUPO)
  VALUES (1, '621100000', '2016-03-11', '2', 0, 500, '1112020000', '1', '00', '100');
INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI, CODLO, CDPROGRAMA, CDPROJATIV)
  VALUES (1, '522190101', '2016-03-12', '2', 300, 0, '0202020', '0002', '1001');
INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI, CODLO, CDPROGRAMA, CDPROJATIV)
  VALUES (1, '522190101', '2016-03-12', '2', 200, 0, '0303030', '0002', '1001');
INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI, CODLO, CDCATEC, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, FONCODIGO, VINGRUPO, NDOC, ANO_DOC)
  VALUES (1, '631100000', '2016-01-01', '0', 0, 800, '0202020', '3.3.90.30.07', '12', '361', '0001', '2001', '1', '01', '101', '15', '2015');
INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI, CODLO, CDCATEC, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, FONCODIGO, VINGRUPO, NDOC, ANO_DOC)
  VALUES (1, '631100000', '2016-03-05', '2', 300, 0, '0202020', '3.3.90.30.07', '12', '361', '0001', '2001', '1', '01', '101', '15', '2015');
INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI, CODLO, CDCATEC, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, FONGRUPO, FONCODIGO, VINGRUPO, NDOC, ANO_DOC)
  VALUES (1, '631100000', '2016-03-05', '2', 50, 0, '0202020', '3.3.90.30.07', '12', '361', '0001', NULL, '1', '01', '101', '16', '2015');
INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI, ISF) VALUES (1, '218810199', '2016-03-15', '2', 0, 120, 'F');
INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI, ISF) VALUES (1, '218810199', '2016-03-15', '2', 0, 30, NULL);
INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI, ISF, FONGRUPO, FONCODIGO, VINGRUPO) VALUES (1, '111110100', '2016-03-16', '2', 70, 0, 'F', '1', '02', '102');
INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI, ISF, FONGRUPO, FONCODIGO, VINGRUPO, CONTA) VALUES (1, '111110600', '2016-03-16', '2', 400, 0, 'F', '1', '00', '100', '10');
INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI, FONGRUPO, FONCODIGO, VINGRUPO) VALUES (1, '721110000', '2016-03-17', '2', 250, 0, '1', '00', '100');
INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI, FONGRUPO, FONCODIGO, VINGRUPO) VALUES (1, '721110000', '2016-02-17', '2', 90, 0, '1', '01', '101');
INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI, FORN_IDENT) VALUES (1, '211110100', '2016-03-18', '2', 0, 600, '123.456.789-09');
INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI, CDCATEC, CDFUNCAO, CDSUBFUNCAO, FONGRUPO, FONCODIGO, VINGRUPO, FORN_IDENT, ANO_RESTO)
  VALUES (1, '213110100', '2016-03-19', '2', 0, 700, '3.3.90.30.07', '12', '361', '1', '01', '101', '12.345.678/0001-95', '2016');
INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI, CDCATEC, CDFUNCAO, CDSUBFUNCAO, FONGRUPO, FONCODIGO, VINGRUPO, FORN_IDENT, ANO_RESTO)
  VALUES (1, '213110100', '2016-03-19', '2', 0, 100, '3.3.90.30.07', '12', '361', '1', '01', '101', '12.345.678/0001-95', '2015');
INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI, FONGRUPO, FONCODIGO, VINGRUPO, FORN_IDENT) VALUES (1, '218810101', '2016-03-20', '2', 0, 55, '1', '00', '100', '123.456.789-09');
INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI, ISF, CONTA) VALUES (1, '111130100', '2016-03-21', '2', 10, 0, 'F', '10');
INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI, CODLO) VALUES (1, '311110100', '2016-03-22', '2', 900, 0, '0202020');
INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI) VALUES (1, '123110300', '2016-03-22', '2', 35, 0);
INSERT INTO SICOM_MG_SALDOS (CODIGO, EMPRESA, MES, EXERCICIO, CONTACONTABIL, CONTACORRENTE, DETALHE, SALDOINICIAL, DEBIT, CREDIT, SALDOFINAL)
  VALUES (0, 1, 2, 2016, '721110000', '18', '721110000;100;', 0, 40, 0, 40);
INSERT INTO SICOM_MG_SALDOS (CODIGO, EMPRESA, MES, EXERCICIO, CONTACONTABIL, CONTACORRENTE, DETALHE, SALDOINICIAL, DEBIT, CREDIT, SALDOFINAL)
  VALUES (0, 1, 2, 2016, '721110000', '18', '721110000;101;', 0, 90, 0, 90);
INSERT INTO SICOM_MG_SALDOS (CODIGO, EMPRESA, MES, EXERCICIO, CONTACONTABIL, CONTACORRENTE, DETALHE, SALDOINICIAL, DEBIT, CREDIT, SALDOFINAL)
  VALUES (0, 2, 2, 2016, '721110000', '18', '721110000;100;', 0, 999, 0, 999);
INSERT INTO SICOM_MG_SALDOS (CODIGO, EMPRESA, MES, EXERCICIO, CONTACONTABIL, CONTACORRENTE, DETALHE, SALDOINICIAL, DEBIT, CREDIT, SALDOFINAL)
  VALUES (0, 1, 2, 2016, '631100000', '14', '631100000;01;02002;02002;12;361;0001;2001; ;339030;07;101;15;2015;', -800, 0, 0, -800);
INSERT INTO SICOM_MG_SALDOS (CODIGO, EMPRESA, MES, EXERCICIO, CONTACONTABIL, CONTACORRENTE, DETALHE, SALDOINICIAL, DEBIT, CREDIT, SALDOFINAL)
  VALUES (0, 1, 3, 2016, '999999999', '00', '999999999;', 0, 1, 0, 1);
INSERT INTO SICOM_MG_SALDOS (CODIGO, EMPRESA, MES, EXERCICIO, CONTACONTABIL, CONTACORRENTE, DETALHE, SALDOINICIAL, DEBIT, CREDIT, SALDOFINAL)
  VALUES (0, 2, 3, 2016, '999999999', '00', '999999999;', 0, 2, 0, 2);
)";

// Each account's ESPECIFIC starts with its detail type in parentheses. The March balances of
// entity 1 match the fixture's March movements. 631100000 and 721110000 also carry openings, -800
// and 130, which equal their stored February closings (-800, and 40 + 90).
QString DetailAccounts() {
  return Accounts({{"522110000", "(11) DOTAÇÃO"},
                   {"621100000", "(12) RECEITA E FONTE DE RECURSOS"},
                   {"522190101", "(13) PROGRAMA E AÇÃO"},
                   {"631100000", "(14) RESTOS A PAGAR POR EMPENHO"},
                   {"218810199", "(15) INDICADOR DE SUPERÁVIT FINANCEIRO"},
                   {"111110100", "(16) INDICADOR DE SUPERÁVIT FINANCEIRO E FONTE DE RECURSOS"},
                   {"111110600", "(17) CONTA BANCÁRIA"},
                   {"721110000", "(18) FONTE DE RECURSOS"},
                   {"211110100", "(19) CREDOR"},
                   {"213110100", "(20) CREDOR POR DOTAÇÃO"},
                   {"218810101", "(21) CREDOR E FONTE DE RECURSOS"},
                   {"111130100", "(22) INDICADOR E CONTA"},
                   {"123110300", "(23) OUTRO"},
                   {"311110100", "(24) ÓRGÃO"}}) +
         Balances({{"522110000", 1, "03", "0", "1000", "0"},
                   {"621100000", 1, "03", "0", "0", "500"},
                   {"522190101", 1, "03", "0", "500", "0"},
                   {"631100000", 1, "03", "-800", "350", "0"},
                   {"218810199", 1, "03", "0", "0", "150"},
                   {"111110100", 1, "03", "0", "70", "0"},
                   {"111110600", 1, "03", "0", "400", "0"},
                   {"721110000", 1, "03", "130", "250", "0"},
                   {"211110100", 1, "03", "0", "0", "600"},
                   {"213110100", 1, "03", "0", "0", "800"},
                   {"218810101", 1, "03", "0", "0", "55"},
                   {"111130100", 1, "03", "0", "10", "0"},
                   {"123110300", 1, "03", "0", "35", "0"},
                   {"311110100", 1, "03", "0", "900", "0"}}) +
         QString::fromUtf8(kDetailFixture);
}

} // namespace

// Every detail type's key, the previous month's closing balances as
// openings, and the details limited to the chosen entity.
TEST(TrialBalance, DetailRecordsOfEveryType) {
  // Entity 2's rows (777 on 522110000, and 999 in February's stored rows) must stay out of entity
  // 1's lines.
  RunFixture f(DetailAccounts());
  UseReference(f);
  // The debits of two units on 522190101, 300 and 200, merge into one type 13 detail of 500,
  // because its key carries the program and action but no unit.
  RunBalance(f, QStringLiteral("03"));
  // For 721110000, the account opens at 130 from the balances table. Its details open at
  // February's stored closings, 40 for source 100 and 90 for source 101; March's 250 goes to 100,
  // giving 290. For 631100000, the row with action 2001 opens at -800 and closes at -800 + 300 =
  // -500, written 500,00 C. The row without an action shows 0000, has no stored opening and closes
  // at 50 D.
  EXPECT_EQ(
      BalanceFile(f),
      Lines({
          "10;111110100;0,00;D;70,00;0,00;70,00;D;",
          "16;111110100;F;102;0,00;D;70,00;0,00;70,00;D;",
          "10;111110600;0,00;D;400,00;0,00;400,00;D;",
          "17;111110600;F;123;100;0,00;D;400,00;0,00;400,00;D;",
          "10;111130100;0,00;D;10,00;0,00;10,00;D;",
          "10;123110300;0,00;D;35,00;0,00;35,00;D;",
          "10;211110100;0,00;C;0,00;600,00;600,00;C;",
          "19;211110100;12345678909;0,00;C;0,00;600,00;600,00;C;",
          "10;213110100;0,00;C;0,00;800,00;800,00;C;",
          "20;213110100;12345678000195;10000;12;361;339030;07;101;0,00;C;0,00;700,00;700,00;C;",
          "20;213110100;12345678000195;22015;12;361;339030;07;101;0,00;C;0,00;100,00;100,00;C;",
          "10;218810101;0,00;C;0,00;55,00;55,00;C;",
          "21;218810101;12345678909;100;0,00;C;0,00;55,00;55,00;C;",
          "10;218810199;0,00;C;0,00;150,00;150,00;C;",
          "15;218810199;F;0,00;C;0,00;150,00;150,00;C;",
          "10;311110100;0,00;D;900,00;0,00;900,00;D;",
          "24;311110100;01;0,00;D;900,00;0,00;900,00;D;",
          "10;522110000;0,00;D;1000,00;0,00;1000,00;D;",
          "11;522110000;01;02002;12;361;0001;2001; ;339030;07;101;0,00;D;1000,00;0,00;1000,00;D;",
          "10;522190101;0,00;D;500,00;0,00;500,00;D;",
          "13;522190101;0002;1001; ;0,00;D;500,00;0,00;500,00;D;",
          "10;621100000;0,00;C;0,00;500,00;500,00;C;",
          "12;621100000; ;100;0,00;C;0,00;500,00;500,00;C;",
          "10;631100000;800,00;C;350,00;0,00;450,00;C;",
          "14;631100000;01;02002;02002;12;361;0001;0000; ;339030;07;101;16;2015;0,00;C;50,00;0,00;50,00;D;",
          "14;631100000;01;02002;02002;12;361;0001;2001; "
          ";339030;07;101;15;2015;800,00;C;300,00;0,00;500,00;C;",
          "10;721110000;130,00;D;250,00;0,00;380,00;D;",
          "18;721110000;100;40,00;D;250,00;0,00;290,00;D;",
          "18;721110000;101;90,00;D;0,00;0,00;90,00;D;",
      }));
  // Type 22 has no columns in the plan of Minas Gerais: a warning, and the
  // account's own record only.
  const QList<LogEntry> &log = f.lastRun->log().entries();
  // Only type 22 is warned about. 123110300, of type 23, gets its account record and no log entry.
  ASSERT_EQ(log.size(), 1);
  EXPECT_EQ(log[0].status, QStringLiteral("ADVERTENCIA"));
  EXPECT_EQ(log[0].tipoArquivo, QStringLiteral("CONTA CONTÁBIL 111130100 - CONTA CORRENTE 22"));
  // The other entity's rows of the month stay; the entity's own were replaced.
  EXPECT_EQ(StoredRows(f, 2, 3), QStringList{QStringLiteral("00|999999999;|0|2|0|2")});
  EXPECT_FALSE(StoredRows(f, 1, 3).join(u'\n').contains(u"999999999"));
  // Every stored row has a number of its own.
  const Dataset codes = f.db.connection().query(
      QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT CODIGO), MIN(CODIGO) FROM SICOM_MG_SALDOS"));
  // The codes must be distinct and none zero across the whole table, although the fixture inserted
  // every row with CODIGO 0.
  EXPECT_EQ(codes.valueAt(0, 0).asInteger(), codes.valueAt(0, 1).asInteger());
  EXPECT_GT(codes.valueAt(0, 2).asInteger(), 0);
}

namespace {

// A local installation for the command line: GIRN.INI without server, the
// year's database under ARQ2016 and the reference database under TABDEF.
struct Installation {
  // The year's database lives under dados/ARQ2016, so base is the dados folder, and TABDEF sits
  // beside ARQ2016.
  explicit Installation(const QString &sql)
      : db(QString::fromUtf8(kStandardFixture) + sql, QStringLiteral("dados/ARQ2016/GIRN2016.FDB")) {
    // chopped removes "ARQ2016" from the absolute folder path, leaving the dados folder with its
    // trailing slash.
    base = QFileInfo(db.path()).absolutePath().chopped(QStringLiteral("ARQ2016").size());
    QDir().mkpath(base + QStringLiteral("TABDEF"));
    // Built in the constructor body because its folder depends on base.
    reference = std::make_unique<ReferenceDb>(QString(), base + QStringLiteral("TABDEF"));
    QFile ini(program.filePath(QStringLiteral("GIRN.INI")));
    ini.open(QIODevice::WriteOnly);
    ini.write(QStringLiteral(
                  "[GIRN]\r\nAno=2016\r\nServidor=\r\nCaminho_Base_Dados=%1\r\nDiretorio_Servidor=%1\r\n")
                  .arg(base)
                  .toUtf8());
  }

  // Generates the trial balance of a month and entity; gives BALANCETE.CSV.
  QByteArray generate(const QString &month, const QString &entity) {
    // The run sees 15 March 2016, 09:00 as the current time.
    FixedClock clock(QDateTime(QDate(2016, 3, 15), QTime(9, 0)));
    QString out, err;
    QTextStream o(&out), e(&err);
    // Generates only BALANCETE, for municipality 3106, into the temporary output folder, with the
    // CSV kept.
    const int code =
        RunCommandLine({QStringLiteral("--tipo"), QStringLiteral("BALANCETE"), QStringLiteral("--mes"), month,
                        QStringLiteral("--municipio"), QStringLiteral("3106"), QStringLiteral("--entidade"),
                        entity, QStringLiteral("--pasta"), output.path(), QStringLiteral("--arquivos"),
                        QStringLiteral("BALANCETE"), QStringLiteral("--manter-csv")},
                       program.path(), clock, o, e);
    o.flush();
    e.flush();
    // On failure, the message shows both output streams.
    EXPECT_EQ(code, kExitOk) << err.toStdString() << out.toStdString();
    return RunFixture::readFile(output.path() + QStringLiteral("/BALANCETE/BALANCETE.CSV"));
  }

  // Like StoredRows, but without the year condition.
  QStringList stored(int entity, int month) {
    const Dataset rows = db.connection().query(
        QStringLiteral("SELECT CONTACORRENTE, DETALHE, SALDOINICIAL, DEBIT, CREDIT, SALDOFINAL FROM "
                       "SICOM_MG_SALDOS WHERE EMPRESA = ? AND MES = ? ORDER BY CONTACONTABIL, CONTACORRENTE, "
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

  TestDb db;
  // A pointer, so it can be built in the constructor body once base is known.
  std::unique_ptr<ReferenceDb> reference;
  // Holds GIRN.INI; its path is the program folder given to the command line.
  QTemporaryDir program;
  QTemporaryDir output;
  QString base;
};

// January of a bank account with two opening entries (of kinds 0 and 1)
// and a payment, and a source of funds that moves in January only; the
// chamber (entity 2) has an opening entry of its own on the same account.
const char *const kTwoMonths = R"(
INSERT INTO DESCON (CONTA, CODIGO_TCE, EMPRESA, BANCO, BALCO) VALUES ('10', '123', 1, '001', '311101');
INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI, ISF, FONGRUPO, FONCODIGO, VINGRUPO, CONTA) VALUES (1, '111110600', '2016-01-01', '0', 1000, 0, 'F', '1', '00', '100', '10');
INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI, ISF, FONGRUPO, FONCODIGO, VINGRUPO, CONTA) VALUES (1, '111110600', '2016-01-01', '1', 500, 0, 'F', '1', '00', '100', '10');
INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI, ISF, FONGRUPO, FONCODIGO, VINGRUPO, CONTA) VALUES (1, '111110600', '2016-01-15', '2', 0, 200, 'F', '1', '00', '100', '10');
INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI, ISF, FONGRUPO, FONCODIGO, VINGRUPO, CONTA) VALUES (1, '111110600', '2016-02-10', '2', 50, 0, 'F', '1', '00', '100', '10');
INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI, ISF, FONGRUPO, FONCODIGO, VINGRUPO, CONTA) VALUES (2, '111110600', '2016-01-01', '0', 300, 0, 'F', '1', '00', '100', '10');
INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI, FONGRUPO, FONCODIGO, VINGRUPO) VALUES (1, '721110000', '2016-01-10', '2', 80, 0, '1', '00', '100');
)";

} // namespace

// January, then February on January's stored rows, through the command
// line; generating an entity's month leaves the other entity's rows alone.
TEST(TrialBalance, CarryOverAcrossMonthsThroughTheCommandLine) {
  // Entity 1 stores month balances for 00, 01 and 02, and entity 2 for 00 and 01.
  Installation inst(
      Accounts({{"111110600", "(17) CONTA BANCÁRIA"}, {"721110000", "(18) FONTE DE RECURSOS"}}) +
      Balances({{"111110600", 1, "00", "1500", "0", "0"},
                {"111110600", 1, "01", "1500", "0", "200"},
                {"111110600", 1, "02", "1300", "50", "0"},
                {"721110000", 1, "00", "0", "0", "0"},
                {"721110000", 1, "01", "0", "80", "0"},
                {"721110000", 1, "02", "80", "0", "0"},
                {"111110600", 2, "00", "300", "0", "0"},
                {"111110600", 2, "01", "300", "0", "0"}}) +
      QString::fromUtf8(kTwoMonths));
  const QByteArray january = Lines({
      "10;111110600;1500,00;D;0,00;200,00;1300,00;D;",
      "17;111110600;F;123;100;1500,00;D;0,00;200,00;1300,00;D;",
      "10;721110000;0,00;D;80,00;0,00;80,00;D;",
      "18;721110000;100;0,00;D;80,00;0,00;80,00;D;",
  });
  // In January, account 111110600 opens at 1500, the sum of the two opening entries (1000 + 500),
  // and closes at 1500 - 200 = 1300. The February debit of 50 stays out.
  EXPECT_EQ(inst.generate(QStringLiteral("01"), QStringLiteral("1")), january);
  // January's details without opening entries keep their opening unset.
  EXPECT_EQ(inst.stored(1, 1), (QStringList{
                                   "00|111110600;|1500|0|200|1300",
                                   "17|111110600;F;123;100;|1500|0|200|1300",
                                   "00|721110000;|0|80|0|80",
                                   "18|721110000;100;|null|80|0|80",
                               }));
  // The chamber's month has only its own opening entry of 300 and no movements.
  EXPECT_EQ(inst.generate(QStringLiteral("01"), QStringLiteral("2")),
            Lines({"10;111110600;300,00;D;0,00;0,00;300,00;D;",
                   "17;111110600;F;123;100;300,00;D;0,00;0,00;300,00;D;"}));
  // Kept so the test can check later that entity 1's runs leave these rows unchanged.
  const QStringList chamberJanuary = inst.stored(2, 1);
  EXPECT_EQ(chamberJanuary.size(), 2);

  // January again, then February.
  EXPECT_EQ(inst.generate(QStringLiteral("01"), QStringLiteral("1")), january);
  // February opens at January's stored closings, 1300 and 80, and adds the debit of 50: 1300 + 50
  // = 1350.
  EXPECT_EQ(inst.generate(QStringLiteral("02"), QStringLiteral("1")),
            Lines({
                "10;111110600;1300,00;D;50,00;0,00;1350,00;D;",
                "17;111110600;F;123;100;1300,00;D;50,00;0,00;1350,00;D;",
                "10;721110000;80,00;D;0,00;0,00;80,00;D;",
                "18;721110000;100;80,00;D;0,00;0,00;80,00;D;",
            }));
  EXPECT_EQ(inst.stored(2, 1), chamberJanuary);
}

// Month 13: December's closing balances plus the closing movements of
// months 13 and 14 (equal movements count twice), details from December's
// closing entries, and an account without them still carried from December.
TEST(TrialBalance, ClosingMonth) {
  // 721110000 has December movements plus closing entries of kinds 30 and 31 with equal values.
  // 311110100 has only a December movement.
  RunFixture f(Accounts({{"721110000", "(18) FONTE DE RECURSOS"}, {"311110100", "(24) ÓRGÃO"}}) +
               Balances({{"721110000", 1, "12", "100", "20", "0"},
                         {"721110000", 1, "13", "0", "30", "0"},
                         {"721110000", 1, "14", "0", "30", "0"},
                         {"311110100", 1, "12", "0", "900", "0"}}) +
               QStringLiteral(R"(
INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI, FONGRUPO, FONCODIGO) VALUES (1, '721110000', '2016-12-10', '2', 20, 0, '1', '00');
INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI, FONGRUPO, FONCODIGO) VALUES (1, '721110000', '2016-12-31', '30', 30, 0, '1', '00');
INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI, FONGRUPO, FONCODIGO) VALUES (1, '721110000', '2016-12-31', '31', 30, 0, '1', '00');
INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI) VALUES (1, '311110100', '2016-12-10', '2', 900, 0);
INSERT INTO SICOM_MG_SALDOS (CODIGO, EMPRESA, MES, EXERCICIO, CONTACONTABIL, CONTACORRENTE, DETALHE, SALDOINICIAL, DEBIT, CREDIT, SALDOFINAL)
  VALUES (0, 1, 12, 2016, '721110000', '18', '721110000;100;', 100, 20, 0, 120);
INSERT INTO SICOM_MG_SALDOS (CODIGO, EMPRESA, MES, EXERCICIO, CONTACONTABIL, CONTACORRENTE, DETALHE, SALDOINICIAL, DEBIT, CREDIT, SALDOFINAL)
  VALUES (0, 1, 12, 2016, '311110100', '24', '311110100;01;', 0, 900, 0, 900);
)"));
  UseReference(f);
  RunBalance(f, QStringLiteral("13"));
  // 721110000 opens at December's closing, 100 + 20 = 120, and adds 30 from month 13 and 30 from
  // month 14: 120 + 60 = 180. 311110100 has no closing movements and carries December's 900.
  EXPECT_EQ(BalanceFile(f), Lines({
                                "10;311110100;900,00;D;0,00;0,00;900,00;D;",
                                "24;311110100;01;900,00;D;0,00;0,00;900,00;D;",
                                "10;721110000;120,00;D;60,00;0,00;180,00;D;",
                                "18;721110000;100;120,00;D;60,00;0,00;180,00;D;",
                            }));
  // Month 13 stores two account rows and two details, and December's two stored rows remain.
  EXPECT_EQ(StoredRows(f, 1, 13).size(), 4);
  EXPECT_EQ(StoredRows(f, 1, 12).size(), 2);
}

// A state set to the standard plan has no detail columns for the trial
// balance: the accounts keep their own record and the log says why.
TEST(TrialBalance, DetailTypesWithoutColumnsAreWarned) {
  // Only MG's plan flag changes, so the test builds its own reference database instead of changing
  // the shared one.
  ReferenceDb standard(
      QStringLiteral("UPDATE ESTADOS_PCASP SET UTILIZA_PLANO_PADRAO = 'S' WHERE UF = 'MG';"));
  RunFixture f(
      Accounts({{"721110000", "(18) FONTE DE RECURSOS"}}) +
      Balances({{"721110000", 1, "03", "0", "250", "0"}}) +
      QStringLiteral("INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI, FONGRUPO, FONCODIGO) "
                     "VALUES (1, '721110000', '2016-03-17', '2', 250, 0, '1', '00');"));
  UseReference(f, standard);
  RunBalance(f, QStringLiteral("03"));
  // The account keeps its record 10 and gets no type 18 line.
  EXPECT_EQ(BalanceFile(f), Lines({"10;721110000;0,00;D;250,00;0,00;250,00;D;"}));
  const QList<LogEntry> &log = f.lastRun->log().entries();
  ASSERT_EQ(log.size(), 1);
  EXPECT_EQ(log[0].status, QStringLiteral("ADVERTENCIA"));
  EXPECT_EQ(log[0].arquivo, QStringLiteral("BALANCETE"));
  // The log entry names the account and its detail type.
  EXPECT_EQ(log[0].tipoArquivo, QStringLiteral("CONTA CONTÁBIL 721110000 - CONTA CORRENTE 18"));
  EXPECT_EQ(
      log[0].descricao,
      QStringLiteral("COLUNAS DA CONTA CORRENTE NÃO DEFINIDAS NO PLANO DE CONTAS DO ESTADO. DETALHAMENTO NÃO "
                     "GERADO."));
}

// A refused insert stops the run: no file, and the month's rows stored
// before are still there.
TEST(TrialBalance, RefusedInsertStopsTheRunAndKeepsTheStoredMonth) {
  // The CHECK constraint refuses any stored row for 666666666, so the run's insert for that
  // account fails.
  RunFixture f(Accounts({{"111110100", nullptr}, {"666666666", nullptr}}) +
               Balances({{"111110100", 1, "03", "0", "5", "0"}, {"666666666", 1, "03", "0", "6", "0"}}) +
               QStringLiteral(R"(
INSERT INTO SICOM_MG_SALDOS (CODIGO, EMPRESA, MES, EXERCICIO, CONTACONTABIL, CONTACORRENTE, DETALHE, SALDOINICIAL, DEBIT, CREDIT, SALDOFINAL)
  VALUES (0, 1, 3, 2016, '111110100', '00', '111110100;', 0, 4, 0, 4);
ALTER TABLE SICOM_MG_SALDOS ADD CONSTRAINT CK_TEST_REFUSED CHECK (CONTACONTABIL <> '666666666');
)"));
  UseReference(f);
  // The database error reaches the caller.
  EXPECT_THROW(RunBalance(f, QStringLiteral("03")), DatabaseError);
  // No CSV is left behind.
  EXPECT_EQ(BalanceFile(f), QByteArray("<missing>"));
  // The stored row is still the fixture's, with debit 4, not one with the run's debit of 5.
  EXPECT_EQ(StoredRows(f, 1, 3), QStringList{QStringLiteral("00|111110100;|0|4|0|4")});
}

TEST(TrialBalance, ConsiderationsFile) {
  struct Case {
    const char *name;
    const char *sql;
    QByteArray expected;
  };
  // Without an entity 0 in TABEMPRESA, the file holds a single 99 record. With one, the file is
  // written empty, which differs from a missing file.
  const Case cases[] = {
      {"no entity 0", "", "99;\r\n"},
      {"an entity 0", "INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (0, 'CONSOLIDADO');", ""},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    RunFixture f(QString::fromLatin1(c.sql));
    // Only CONSID is ticked, for entity 1 in March.
    RunBalance(f, QStringLiteral("03"), QStringLiteral("1"), {QStringLiteral("CONSID")});
    EXPECT_EQ(BalanceFile(f, QStringLiteral("CONSID.CSV")), c.expected);
  }
}

// The carry-over rows: contributions to one key add their movements; the
// opening is kept, replaced or added up as the contribution says.
TEST(BalanceCarryOver, ContributionsToOneKey) {
  using Opening = BalanceCarryOver::Opening;
  BalanceCarryOver rows(1, 2, 2016);
  const QString a = QStringLiteral("111110600");
  const QString key = a + QStringLiteral(";F;");
  // Keep leaves the opening unset; a debit of 10 gives a closing of 10.
  rows.Gravar_SICOM_MG_SALDOS(QStringLiteral("15"), key, a, Opening::Keep, Money(), Money::fromInt(10),
                              Money());
  EXPECT_FALSE(rows.rows()[0].opening);
  EXPECT_EQ(rows.rows()[0].closing(), Money::fromInt(10));
  rows.Gravar_SICOM_MG_SALDOS(QStringLiteral("15"), key, a, Opening::Add, Money::fromInt(7), Money(),
                              Money());
  // Add sums the openings, 7 + 3 = 10, and the movements add up too. With debit 10 and credit 4,
  // the closing is 10 + 10 - 4 = 16.
  rows.Gravar_SICOM_MG_SALDOS(QStringLiteral("15"), key, a, Opening::Add, Money::fromInt(3), Money(),
                              Money::fromInt(4));
  EXPECT_EQ(rows.rows()[0].opening, Money::fromInt(10));
  EXPECT_EQ(rows.rows()[0].closing(), Money::fromInt(16));
  // Replace sets the opening to -1 but keeps the movements, so the closing is -1 + 10 - 4 = 5.
  rows.Gravar_SICOM_MG_SALDOS(QStringLiteral("15"), key, a, Opening::Replace, Money::fromInt(-1), Money(),
                              Money());
  EXPECT_EQ(rows.rows()[0].opening, Money::fromInt(-1));
  EXPECT_EQ(rows.rows()[0].closing(), Money::fromInt(5));
  // The same detail under another type is another row; February without a
  // stored January falls back on zero.
  rows.GERAR_SICOM_MG_SALDOS(QStringLiteral("16"), a, key, QStringLiteral("2"), QStringLiteral("ANT"),
                             Money(), Money());
  // GERAR takes the account before the key, the reverse of Gravar. Its row sets the opening to
  // zero rather than leaving it unset.
  ASSERT_EQ(rows.rows().size(), 2u);
  EXPECT_EQ(rows.rows()[1].opening, Money());
}
