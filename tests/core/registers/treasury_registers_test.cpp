/*
 * Tests the treasury registers: bank accounts and suppliers are built by their Make functions,
 * filled by their Load functions and stored with WriteBack. FilterSearchRows narrows an already
 * loaded dataset in memory by one column. The fixture holds two accounts and three suppliers,
 * including a supplier with code 0.
 */
#include "registers/TreasuryRegisters.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

using namespace girn;

namespace {

// Two DESCON accounts and three DESFOR suppliers, one with CODIF 0.
struct Fixture {
  test::TestDb db{QStringLiteral(R"(
    INSERT INTO DESCON (CONTA, BANCO, AGENCIA, BALCO, NOME_COMPLETO) VALUES ('1001', '001', '1234', '111111', 'MOVIMENTO');
    INSERT INTO DESCON (CONTA, BANCO, AGENCIA, BALCO, NOME_COMPLETO, CODIGO_TCE) VALUES ('1002', '104', '55', '111112', 'FUNDEB', '77');
    INSERT INTO DESFOR (CODIF, NOME, CODTIP, INSMF, DTCAD) VALUES (0, 'DIVERSOS', '01', '', '2015-01-01');
    INSERT INTO DESFOR (CODIF, NOME, CODTIP, INSMF, DTCAD) VALUES (5, 'ZULEICA', '02', '529.982.247-25', '2015-02-01');
    INSERT INTO DESFOR (CODIF, NOME, CODTIP, INSMF, DTCAD) VALUES (3, 'ANTONIO', '02', '', '2015-03-01');
  )")};
  // Shorthand for the fixture's connection.
  db::Connection &c() { return db.connection(); }
};

} // namespace

TEST(TreasuryRegisters, BankAccountsWriteOnlyTheCourtsCode) {
  Fixture f;
  RegisterTable accounts = MakeBankAccountTable();
  LoadBankAccounts(f.c(), accounts);
  ASSERT_EQ(accounts.rowCount(), 2);
  // find returns the row index of account 1001.
  const int row = accounts.find(u"CONTA", Value::text(QStringLiteral("1001")));
  accounts.setValue(row, u"CODIGO_TCE", Value::text(QStringLiteral("123")));
  // Edited in memory only: the check below expects the stored name to stay MOVIMENTO, so the write
  // stores CODIGO_TCE alone.
  accounts.setValue(row, u"NOME_COMPLETO", Value::text(QStringLiteral("SHOWN ONLY")));
  EXPECT_EQ(WriteBack(f.c(), {&accounts}), std::nullopt);
  const Dataset stored =
      f.c().query(QStringLiteral("SELECT CODIGO_TCE, NOME_COMPLETO FROM DESCON WHERE CONTA = '1001'"));
  EXPECT_EQ(stored.text(u"CODIGO_TCE"), QStringLiteral("123"));
  EXPECT_EQ(stored.text(u"NOME_COMPLETO"), QStringLiteral("MOVIMENTO"));
  // Saving without a change succeeds too.
  EXPECT_EQ(WriteBack(f.c(), {&accounts}), std::nullopt);
}

TEST(TreasuryRegisters, ARefusedCodeLeavesEveryAccountOfThatSaveUnchanged) {
  Fixture f;
  RegisterTable accounts = MakeBankAccountTable();
  LoadBankAccounts(f.c(), accounts);
  accounts.setValue(accounts.find(u"CONTA", Value::text(QStringLiteral("1001"))), u"CODIGO_TCE",
                    Value::text(QStringLiteral("9")));
  // A code of 21 characters, which the write refuses.
  accounts.setValue(accounts.find(u"CONTA", Value::text(QStringLiteral("1002"))), u"CODIGO_TCE",
                    Value::text(QStringLiteral("123456789012345678901")));
  EXPECT_TRUE(WriteBack(f.c(), {&accounts}).has_value());
  // Account 1001's valid code is not stored either, because both accounts are saved in one write.
  EXPECT_TRUE(f.c().query(QStringLiteral("SELECT * FROM DESCON WHERE CODIGO_TCE = '9'")).isEmpty());
  // The edits stay pending after the refusal.
  EXPECT_TRUE(accounts.hasChanges());
}

TEST(TreasuryRegisters, SuppliersLeaveOutCodeZeroAndWriteTheirDates) {
  Fixture f;
  RegisterTable suppliers = MakeSupplierTable();
  LoadSuppliers(f.c(), suppliers);
  // Code 0 is left out, so only 2 of the 3 suppliers load.
  ASSERT_EQ(suppliers.rowCount(), 2);
  // Rows are ordered by name: ANTONIO, then ZULEICA.
  EXPECT_EQ(suppliers.text(0, u"NOME"), QStringLiteral("ANTONIO"));
  EXPECT_EQ(suppliers.text(1, u"NOME"), QStringLiteral("ZULEICA"));
  // Row 1 is ZULEICA, CODIF 5.
  suppliers.setValue(1, u"DT_ALTERAR", Value::date(QDate(2016, 3, 10)));
  EXPECT_EQ(WriteBack(f.c(), {&suppliers}), std::nullopt);
  EXPECT_EQ(f.c().query(QStringLiteral("SELECT DT_ALTERAR FROM DESFOR WHERE CODIF = 5")).field(0).asDate(),
            QDate(2016, 3, 10));
}

TEST(TreasuryRegisters, TheGenericSearchFiltersByTheChosenColumn) {
  Fixture f;
  // Ordered by CODIF: row 0 is 0 DIVERSOS, row 1 is 3 ANTONIO and row 2 is 5 ZULEICA.
  const Dataset rows = f.c().query(QStringLiteral("SELECT CODIF, NOME FROM DESFOR ORDER BY CODIF"));
  struct Case {
    QString column, text;
    std::vector<int> rows;
    bool message;
  };
  // Text search matches a part of the name and ignores case: "e" finds DIVERSOS and ZULEICA. CODIF
  // compares numbers, so "05" finds 5. Non-numeric text for CODIF keeps every row and sets a
  // message, and empty text keeps every row without one.
  const QList<Case> cases = {
      {QStringLiteral("NOME"), QStringLiteral("ON"), {1}, false},
      {QStringLiteral("NOME"), QStringLiteral("e"), {0, 2}, false},
      {QStringLiteral("NOME"), QStringLiteral("O'X"), {}, false},
      {QStringLiteral("CODIF"), QStringLiteral("5"), {2}, false},
      {QStringLiteral("CODIF"), QStringLiteral("05"), {2}, false},
      {QStringLiteral("CODIF"), QStringLiteral("5a"), {0, 1, 2}, true},
      {QStringLiteral("CODIF"), QStringLiteral(""), {0, 1, 2}, false},
  };
  for (const Case &c : cases) {
    // rows holds indices into the given dataset.
    const SearchFilterResult r = FilterSearchRows(rows, c.column, c.text);
    EXPECT_EQ(r.rows, c.rows) << c.column.toStdString() << " " << c.text.toStdString();
    EXPECT_EQ(r.message.has_value(), c.message);
  }
  // The message names the column searched.
  EXPECT_EQ(
      FilterSearchRows(rows, QStringLiteral("CODIF"), QStringLiteral("1x")).message,
      QStringLiteral("A Pesquisa por CODIF aceita somente números! Clique na coluna que deseja pesquisar !"));
}
