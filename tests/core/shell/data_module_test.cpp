/*
 * Checks DataModule against a test database seeded with one CADCLI row and three CONFIG_GIRN rows.
 * The tests cover parameter lookup, the nullopt-or-message result of ExecSql, and reference
 * queries that leave ConexaoPCASP closed and throw DatabaseError when their database is missing.
 */
#include "data/Errors.h"
#include "shell/DataModule.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

using namespace girn;

namespace {

struct Fixture {
  // The spaces around S feed the trimming check, and the doubled quote stores the key O'X for the
  // binding check.
  test::TestDb db{QStringLiteral(R"(
    INSERT INTO CADCLI (MEXER, CLNT1) VALUES ('2016', 'PREFEITURA');
    INSERT INTO CONFIG_GIRN VALUES ('CONTABIL', 'DATA_LIQ', '  S  ');
    INSERT INTO CONFIG_GIRN VALUES ('CONTABIL', 'O''X', 'aspas');
  )")};
  DataModule dm;
  // Only the accounting connection is set here, so each test that needs reference queries sets its
  // own reference settings.
  Fixture() { dm.setAccountingSettings(db.settings()); }
};

} // namespace

TEST(DataModule, RetornaParametroTrimsAndBindsItsArguments) {
  Fixture f;
  EXPECT_EQ(f.dm.RETORNA_PARAMETRO(QStringLiteral("CONTABIL"), QStringLiteral("DATA_LIQ")),
            QStringLiteral("S"));
  EXPECT_EQ(f.dm.RETORNA_PARAMETRO(QStringLiteral("CONTABIL"), QStringLiteral("NAO_HA")), QString());
  // A quote in the argument is a value, not SQL.
  EXPECT_EQ(f.dm.RETORNA_PARAMETRO(QStringLiteral("CONTABIL"), QStringLiteral("O'X")),
            QStringLiteral("aspas"));
}

TEST(DataModule, ExecSqlReportsErrors) {
  Fixture f;
  EXPECT_EQ(
      f.dm.ExecSql(QStringLiteral("UPDATE CADCLI SET CLNT1 = ?"), {Value::text(QStringLiteral("CÂMARA"))}),
      std::nullopt);
  EXPECT_EQ(f.dm.ExecSql(QStringLiteral("UPDATE NAOEXISTE SET A = 1")),
            QStringLiteral("Erro no processo de gravação do registro.\rTente Novamente!"));
  // Reading back CÂMARA shows that the first, bound UPDATE was applied even though the second
  // statement failed.
  f.dm.loadCliente();
  EXPECT_EQ(f.dm.CdsCliente.text(u"clnt1"), QStringLiteral("CÂMARA"));
}

TEST(DataModule, ReferenceQueriesOpenAndCloseTheirConnection) {
  Fixture f;
  f.dm.setReferenceSettings(f.db.settings());
  const Dataset d = f.dm.queryReference(QStringLiteral("SELECT MEXER FROM CADCLI"));
  EXPECT_EQ(d.rowCount(), 1);
  EXPECT_FALSE(f.dm.ConexaoPCASP.isOpen());
  db::ConnectionSettings missing = f.db.settings();
  // Appending .nao names a database file that does not exist, so the next query must fail to
  // connect.
  missing.database += QStringLiteral(".nao");
  f.dm.setReferenceSettings(missing);
  EXPECT_THROW(f.dm.queryReference(QStringLiteral("SELECT 1 FROM RDB$DATABASE")), DatabaseError);
}
