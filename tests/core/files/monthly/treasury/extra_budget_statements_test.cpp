// EXT's new codes and balances, computed in one pass over the year's
// movements, are the rows of the statements that looked through every
// earlier movement (NOT IN) and summed the whole code for every group
// (correlated subselects).
#include "files/monthly/treasury/ExtraBudget.h"
#include "support/DatasetText.h"
#include "support/TestDb.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace girn;
using namespace girn::test;

namespace {

// Code 1 (court code 0101) moves in January and March; 5 shares its court
// code and is new in March; 2 only in March, under two sources; 3 paid in
// January and transferred in March; 4 received and reversed in March; 6
// received in February only; 9 is a prior-year payable (ledger 3211) and a
// withholding ('DESCONTO') is no payment. Entity 2 and last year stay out.
const QString kFixture = QStringLiteral(R"(
  INSERT INTO CADCLI (MEXER) VALUES ('2016');
  INSERT INTO TIPO_EXTRA (CODIGO, CODTIPO, CODSUBTIPO, CODDESDSUBTIPO, DESCR_SUBTIPO, CODIGO_TCE) VALUES (1, 1, 1, NULL, 'INSS', '0101');
  INSERT INTO TIPO_EXTRA (CODIGO, CODTIPO, CODSUBTIPO, CODDESDSUBTIPO, DESCR_SUBTIPO, CODIGO_TCE) VALUES (2, 1, 3, 2, 'IRRF', NULL);
  INSERT INTO TIPO_EXTRA (CODIGO, CODTIPO, CODSUBTIPO, CODDESDSUBTIPO, DESCR_SUBTIPO, CODIGO_TCE) VALUES (3, 4, 1, 7, 'TRANSF', '1.2');
  INSERT INTO TIPO_EXTRA (CODIGO, CODTIPO, CODSUBTIPO, CODDESDSUBTIPO, DESCR_SUBTIPO, CODIGO_TCE) VALUES (4, 2, 1, 5, 'DEPOSITOS', NULL);
  INSERT INTO TIPO_EXTRA (CODIGO, CODTIPO, CODSUBTIPO, CODDESDSUBTIPO, DESCR_SUBTIPO, CODIGO_TCE) VALUES (5, 1, 1, NULL, 'INSS PATRONAL', '0101');
  INSERT INTO TIPO_EXTRA (CODIGO, CODTIPO, CODSUBTIPO, CODDESDSUBTIPO, DESCR_SUBTIPO, CODIGO_TCE) VALUES (6, 1, 2, NULL, 'ISS', NULL);
  INSERT INTO EXTRA (EMPRESA, EXTRA, BALCO, COD_TIPOEXTRA) VALUES (1, 1, '211210', 1);
  INSERT INTO EXTRA (EMPRESA, EXTRA, BALCO, COD_TIPOEXTRA) VALUES (1, 2, '211220', 2);
  INSERT INTO EXTRA (EMPRESA, EXTRA, BALCO, COD_TIPOEXTRA) VALUES (1, 3, '351200', 3);
  INSERT INTO EXTRA (EMPRESA, EXTRA, BALCO, COD_TIPOEXTRA) VALUES (1, 4, '218810', 4);
  INSERT INTO EXTRA (EMPRESA, EXTRA, BALCO, COD_TIPOEXTRA) VALUES (1, 5, '211211', 5);
  INSERT INTO EXTRA (EMPRESA, EXTRA, BALCO, COD_TIPOEXTRA) VALUES (1, 6, '211230', 6);
  INSERT INTO EXTRA (EMPRESA, EXTRA, BALCO, COD_TIPOEXTRA) VALUES (1, 9, '321100', 4);
  INSERT INTO EXTRA (EMPRESA, EXTRA, BALCO, COD_TIPOEXTRA) VALUES (2, 1, '211210', 1);
  INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, FICHA_EXTRA, FONGRUPO, FONCODIGO) VALUES (181, 1, 'S', 1, '1', '00');
  INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, FICHA_EXTRA, FONGRUPO, FONCODIGO) VALUES (182, 1, 'S', 2, '1', '00');
  INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, FICHA_EXTRA, FONGRUPO, FONCODIGO) VALUES (183, 1, 'S', 2, '1', '02');
  INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, FICHA_EXTRA, FONGRUPO, FONCODIGO) VALUES (184, 1, 'S', 4, '1', '00');
  INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, FICHA_EXTRA, FONGRUPO, FONCODIGO) VALUES (185, 1, 'S', 5, '1', '00');
  INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, FICHA_EXTRA, FONGRUPO, FONCODIGO) VALUES (186, 1, 'S', 6, '1', '00');
  INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, FICHA_EXTRA, FONGRUPO, FONCODIGO) VALUES (189, 1, 'S', 9, '1', '00');
  INSERT INTO RECDIS (FICHA, EMPRESA, EXTRA, FICHA_EXTRA, FONGRUPO, FONCODIGO) VALUES (281, 2, 'S', 1, '1', '00');
  INSERT INTO RECEIT (FICHA, CONTA, DTLAN, DTREC, VAREC) VALUES (181, '1001', '2016-01-10', '2016-01-10 10:00:00', 100);
  INSERT INTO RECEIT (FICHA, CONTA, DTLAN, DTREC, VAREC) VALUES (181, '1001', '2016-03-10', '2016-03-10 10:00:00', 50);
  INSERT INTO RECEIT (FICHA, CONTA, DTLAN, DTREC, VAREC) VALUES (181, '1001', '2015-03-10', '2015-03-10 10:00:00', 999);
  INSERT INTO RECEIT (FICHA, CONTA, DTLAN, DTREC, VAREC) VALUES (182, '1001', '2016-03-12', '2016-03-12 10:00:00', 20);
  INSERT INTO RECEIT (FICHA, CONTA, DTLAN, DTREC, VAREC) VALUES (183, '1001', '2016-03-12', '2016-03-12 11:00:00', 30.25);
  INSERT INTO RECEIT (FICHA, CONTA, DTLAN, DTREC, VAREC) VALUES (184, '1001', '2016-03-13', '2016-03-13 10:00:00', 7);
  INSERT INTO RECEIT (FICHA, CONTA, DTLAN, DTREC, VAREC) VALUES (184, '1001', '2016-03-14', '2016-03-14 10:00:00', -7);
  INSERT INTO RECEIT (FICHA, CONTA, DTLAN, DTREC, VAREC) VALUES (185, '1001', '2016-03-15', '2016-03-15 10:00:00', 40);
  INSERT INTO RECEIT (FICHA, CONTA, DTLAN, DTREC, VAREC) VALUES (186, '1001', '2016-02-15', '2016-02-15 10:00:00', 12);
  INSERT INTO RECEIT (FICHA, CONTA, DTLAN, DTREC, VAREC) VALUES (189, '1001', '2016-03-13', '2016-03-13 10:00:00', 40);
  INSERT INTO RECEIT (FICHA, CONTA, DTLAN, DTREC, VAREC) VALUES (281, '1001', '2016-03-13', '2016-03-13 10:00:00', 40);
  INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, FICHA_EXTRA, FONGRUPO, FONCODIGO) VALUES (81, 1, 'S', 1, '1', '00');
  INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, FICHA_EXTRA, FONGRUPO, FONCODIGO) VALUES (82, 1, 'S', 2, '1', '00');
  INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, FICHA_EXTRA, FONGRUPO, FONCODIGO) VALUES (83, 1, 'S', 3, '1', '00');
  INSERT INTO DESPES (PKEMP, TPEM, FICHA, CODIF) VALUES (1, 'EX', 81, 1001);
  INSERT INTO DESPES (PKEMP, TPEM, FICHA, CODIF) VALUES (2, 'EX', 82, 1001);
  INSERT INTO DESPES (PKEMP, TPEM, FICHA, CODIF) VALUES (4, 'EX', 83, 1001);
  INSERT INTO DESPES (PKEMP, TPEM, FICHA, CODIF, TRANSFENTIDADE) VALUES (3, 'EX', 83, 1001, 31);
  INSERT INTO RATEIO_PAGAMENTO (ORDPG, ORDPGSEQ, DTLAN, PKEMP, EMPRESA, CONTA, VALOR, DESCO, CHEQN) VALUES (501, 1, '2016-03-18', 1, 1, '1001', 60, 1.5, 'GPS');
  INSERT INTO RATEIO_PAGAMENTO (ORDPG, ORDPGSEQ, DTLAN, PKEMP, EMPRESA, CONTA, VALOR, DESCO, CHEQN) VALUES (501, 1, '2016-03-18', 1, 1, '1001', 8, 0, 'DESCONTO');
  INSERT INTO RATEIO_PAGAMENTO (ORDPG, ORDPGSEQ, DTLAN, PKEMP, EMPRESA, CONTA, VALOR, DESCO, CHEQN) VALUES (502, 2, '2016-01-18', 1, 1, '1001', 25, 0, NULL);
  INSERT INTO RATEIO_PAGAMENTO (ORDPG, ORDPGSEQ, DTLAN, PKEMP, EMPRESA, CONTA, VALOR, DESCO, CHEQN) VALUES (503, 3, '2016-03-25', 2, 1, '1001', 20, 0, 'DARF');
  INSERT INTO RATEIO_PAGAMENTO (ORDPG, ORDPGSEQ, DTLAN, PKEMP, EMPRESA, CONTA, VALOR, DESCO, CHEQN) VALUES (504, 4, '2016-01-05', 4, 1, '1001', 9, 0, 'X');
  INSERT INTO TRANSFENTIDADE (TRANSFENTIDADE, EMPRESA, DTLAN, VALOR) VALUES (31, 1, '2016-03-18', 500);
)");

// Receipts' shared FROM and WHERE text from ExtMovementsSql. An empty suffix gives the outer
// query's aliases (REC, TE), while "5" or "6" give the copies a correlated subselect uses, whose
// TE5 or TE6 the sub lambda below looks for.
QString R(const char *s = "") {
  return ExtMovementsSql(ExtMovements::Receipts, QString::fromLatin1(s));
}
// Payments counterpart of R, filtered on RP.DTLAN in the statements below, with the same suffix
// rule.
QString P(const char *s = "") {
  return ExtMovementsSql(ExtMovements::Payments, QString::fromLatin1(s));
}
// Transfers counterpart, dated by TF.DTLAN.
QString T(const char *s = "") {
  return ExtMovementsSql(ExtMovements::Transfers, QString::fromLatin1(s));
}
// Month condition on a date column from ExtMonthSql. The statements use '<' for months before the
// one reported, '=' for that month and '<=' for both; the month itself comes in through the
// placeholders rowsOf binds.
QString M(const char *column, const char *comparison) {
  return ExtMonthSql(QString::fromLatin1(column), comparison);
}

// The statements as the suite wrote them.
QString perMovementNewCodes() {
  // CodExt falls back to the internal code when the type has no court code. So code 2 (CODIGO_TCE
  // NULL) reports as 2, and codes 1 and 5 both report as 0101.
  const QString columns = QStringLiteral(
      "SELECT COALESCE(TE.CODIGO_TCE,TE.Codigo) AS CodExt, TE.CodTipo AS TipoLancamento, TE.CodSubTipo AS "
      "SubTipo, TE.CodDesdSubTipo AS DesdobraSubTipo, TE.Descr_SubTipo AS DescExtraOrc ");
  // The test is on the internal code, not on CodExt. Code 5 therefore counts as new in March,
  // though its court code 0101 moved in January under code 1.
  const QString notBefore = QStringLiteral("AND TE.Codigo NOT IN (SELECT Codigo FROM TabTipoExtraJaCriado) ");
  // The CTE collects every internal code with a receipt, payment or transfer in an earlier month;
  // the three selects of the month then keep only codes outside it. UNION, not UNION ALL, turns a
  // code with both a receipt and a payment in the month into one row. ORDER BY 2,3,4 sorts by
  // type, subtype and breakdown.
  return QStringLiteral("WITH RECURSIVE TabTipoExtraJaCriado AS (SELECT DISTINCT TE.Codigo ") + R() +
         M("REC.DTREC", "<") + QStringLiteral("UNION SELECT DISTINCT TE.Codigo ") + P() + M("RP.DTLAN", "<") +
         QStringLiteral("UNION SELECT DISTINCT TE.Codigo ") + T() + M("TF.DTLAN", "<") +
         QStringLiteral(") ") + columns + R() + M("REC.DTREC", "=") + notBefore + QStringLiteral("UNION ") +
         columns + P() + M("RP.DTLAN", "=") + notBefore + QStringLiteral("UNION ") + columns + T() +
         M("TF.DTLAN", "=") + notBefore + QStringLiteral("ORDER BY 2,3,4");
}

// Balances per kind of movement, internal code and source of funds over the year up to the month,
// then regrouped by court code and source.
QString perGroupBalances() {
  // Builds one correlated subselect: the SUM of a column over a suffixed copy of the movements,
  // tied to the outer row only by TE<n>.codigo = TE.Codigo, so the outer group's source plays no
  // part. The suffix is read back from the FROM text: TE5 for earlier months, otherwise TE6 for
  // the month itself.
  const auto sub = [](const char *sum, const QString &from, const char *date, const char *comparison) {
    return QStringLiteral("(SELECT SUM(%1) ").arg(QLatin1String(sum)) + from +
           QStringLiteral("AND TE%1.codigo = TE.Codigo ")
               .arg(from.contains(u"TE5") ? QStringLiteral("5") : QStringLiteral("6")) +
           M(date, comparison) + u')';
  };
  // Each group's earlier and current sums are the whole code's. In March, code 2's receipt groups
  // under sources 100 and 102 both get VlCredito 50.25 (20 + 30.25). The leading minus negates
  // earlier receipts, and payments count VALOR plus DESCO. A subselect with no rows yields NULL,
  // which the outer COALESCE(SUM(...),0) turns into 0. UNION ALL keeps equal rows of different
  // kinds, and the final join to TIPO_EXTRA merges internal codes that share a court code, as 1
  // and 5 do under 0101.
  return QStringLiteral("WITH RECURSIVE TabExtra AS (SELECT 'RECEITAS' AS Tipo, TE.Codigo AS CodExt, "
                        "RD.FONGRUPO||RD.FONCODIGO AS CodFonteRecurso, -") +
         sub("REC5.VAREC", R("5"), "REC5.DTREC", "<") + QStringLiteral(" AS VlAnterior, 0 AS VlDebito, ") +
         sub("REC6.VAREC", R("6"), "REC6.DTREC", "=") + QStringLiteral(" AS VlCredito ") + R() +
         M("REC.DTREC", "<=") +
         QStringLiteral("GROUP BY 1,2,3 UNION ALL SELECT 'DESPESAS' AS Tipo, TE.Codigo AS CodExt, "
                        "DD.FONGRUPO||DD.FONCODIGO AS CodFonteRecurso, ") +
         sub("RP5.VALOR + RP5.DESCO", P("5"), "RP5.DTLAN", "<") + QStringLiteral(" AS VlAnterior, ") +
         sub("RP6.VALOR + RP6.DESCO", P("6"), "RP6.DTLAN", "=") +
         QStringLiteral(" AS VlDebito, 0 AS VlCredito ") + P() + M("RP.DTLAN", "<=") +
         QStringLiteral("GROUP BY 1,2,3 UNION ALL SELECT 'TRANSFERENCIAS' AS Tipo, TE.Codigo AS CodExt, "
                        "DD.FONGRUPO||DD.FONCODIGO AS CodFonteRecurso, ") +
         sub("TF5.VALOR", T("5"), "TF5.DTLAN", "<") + QStringLiteral(" AS VlAnterior, 0 AS VlDebito, ") +
         sub("TF6.VALOR", T("6"), "TF6.DTLAN", "=") + QStringLiteral(" AS VlCredito ") + T() +
         M("TF.DTLAN", "<=") +
         QStringLiteral(
             "GROUP BY 1,2,3) SELECT COALESCE(TE.CODIGO_TCE,CodExt) AS CODEXT, CodFonteRecurso, "
             "COALESCE(SUM(VlAnterior),0) AS VlSaldoAnteriorFonte, COALESCE(SUM(VlDebito),0) AS "
             "VlDebitoFonte, COALESCE(SUM(VlCredito),0) AS VlCreditoFonte FROM TabExtra INNER JOIN "
             "TIPO_EXTRA TE ON TE.CODIGO = TABEXTRA.CODEXT GROUP BY 1,2");
}

// Turns the statement's :ENT and :MES placeholders into positional '?' parameters bound in text
// order: entity 1 for each :ENT and the given month for each :MES, one value per occurrence. The
// \b keeps longer names that start with ENT or MES from matching.
QStringList rowsOf(db::Transaction &tx, const QString &sql, int month) {
  static const QRegularExpression names(QStringLiteral(":(ENT|MES)\\b"));
  QList<Value> params;
  for (auto it = names.globalMatch(sql); it.hasNext();)
    params.append(Value::integer(it.next().captured(1) == u"ENT" ? 1 : month));
  // The matches and the replacement come from the same pattern, so the number of values always
  // equals the number of '?' marks.
  return RowsAsText(tx.query(QString(sql).replace(names, QStringLiteral("?")), params));
}

} // namespace

// For each statement pair and each month from January to March, the computed statement's rows must
// equal the suite's statement's rows on the same fixture, all within one transaction.
TEST(ExtraBudgetStatements, GiveTheRowsOfThePerMovementStatements) {
  TestDb db(kFixture);
  db::Transaction tx = db.connection().begin();
  const struct {
    const char *name;
    QString original;
    QString computed;
  } statements[] = {
      {"new codes", perMovementNewCodes(), ExtNewCodesSql()},
      {"balances", perGroupBalances(), ExtBalancesSql()},
  };
  int rows = 0;
  for (const auto &s : statements) {
    for (int month = 1; month <= 3; ++month) {
      SCOPED_TRACE(std::string(s.name) + " month " + std::to_string(month));
      const QStringList expected = rowsOf(tx, s.original, month);
      EXPECT_EQ(rowsOf(tx, s.computed, month), expected);
      rows += int(expected.size());
    }
  }
  // Guards against both statements agreeing on nothing: the six runs together must give more than
  // 12 expected rows.
  EXPECT_GT(rows, 12);
}
