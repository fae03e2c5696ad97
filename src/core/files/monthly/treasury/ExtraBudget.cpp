/*
 * Produces two monthly files on extra-budget items: EXT (records 10, 20, 30 and 31) and AEX
 * (annulments, record 10). The SQL is assembled from shared fragments for receipts, payments and
 * transfers, plus month filters that name the entity and month as :ENT and :MES. bind turns these
 * names into positional parameters in the order they appear, so fragments can be combined in any
 * order. EXT first lists the codes new in the month. It then walks the balances per code and
 * source, and under each one its payment days, that day's payment orders and each order's
 * documents, linked by a running order number. AEX lists the month's negative receipts and
 * payments.
 */
#include "files/monthly/treasury/ExtraBudget.h"

#include "engine/FieldFormat.h"
#include "engine/GenerationRun.h"
#include "engine/Helpers.h"
#include "engine/RecordLayout.h"

#include <QHash>
#include <QRegularExpression>

#include <array>
#include <optional>

namespace girn {

namespace {

constexpr std::array<FieldSpec, 7> kExt10 = {{
    {u"tipoRegistro", u"TF", 2},
    {u"CodExt", u"ST", 15},
    {u"codOrgao", u"TF", 2},
    {u"TipoLancamento", u"TF", 2},
    {u"SubTipo", u"TF", 4},
    {u"DesdobraSubTipo", u"ST", 4},
    {u"DescExtraOrc", u"ST", 50},
}};

// Record 20 holds one line per code and source. Balances are written unsigned, with their sign
// carried by the two natureza fields.
constexpr std::array<FieldSpec, 10> kExt20 = {{
    {u"tipoRegistro", u"TF", 2},
    {u"codOrgao", u"TF", 2},
    {u"CodExt", u"ST", 15},
    {u"CodFonteRecurso", u"ST", 3},
    {u"vlSaldoAnteriorFonte", u"VL", 14},
    {u"naturezaSaldoAnteriorFonte", u"ST", 1},
    {u"vlDebitoFonte", u"VL", 14},
    {u"vlCreditoFonte", u"VL", 14},
    {u"vlSaldoAtualFonte", u"VL", 14},
    {u"naturezaSaldoAtualFonte", u"ST", 1},
}};

// Record 30 holds one line per payment order; codReduzidoOP ties it to the records 31 written
// right after it.
constexpr std::array<FieldSpec, 12> kExt30 = {{
    {u"tipoRegistro", u"TF", 2},
    {u"CodExt", u"ST", 15},
    {u"CodFonteRecurso", u"ST", 3},
    {u"codReduzidoOP", u"ST", 15},
    {u"NroOp", u"ST", 22},
    {u"CodUnidade", u"ST", 5},
    {u"dtPagamento", u"ST", 8},
    {u"tipoDocumentoCredor", u"TF", 1},
    {u"nroDocumentoCredor", u"ST", 14},
    {u"vlOp", u"VL", 14},
    {u"especificacaoop", u"ST", 200},
    {u"CpfRespPgto", u"ST", 11},
}};

constexpr std::array<FieldSpec, 9> kExt31 = {{
    {u"tipoRegistro", u"TF", 2},
    {u"codReduzidoOP", u"ST", 15},
    {u"TipoDocumentoOP", u"TF", 2},
    {u"NroDocumento", u"ST", 15},
    {u"Conta", u"ST", 20},
    {u"codFonteCTB", u"ST", 3},
    {u"descTipoDocumento", u"ST", 50},
    {u"dtPagamento", u"ST", 8},
    {u"vlDocumento", u"VL", 14},
}};

// AEX record 10; Justificativa's 500 matches the cut applied to the text before it is written.
constexpr std::array<FieldSpec, 10> kAex10 = {{
    {u"tipoRegistro", u"TF", 2},
    {u"codReduzido", u"ST", 15},
    {u"codOrgao", u"TF", 2},
    {u"CodExt", u"ST", 15},
    {u"CodFonteRecurso", u"ST", 3},
    {u"Categoria", u"TF", 1},
    {u"dtAnulacao", u"ST", 8},
    {u"dtLancamento", u"ST", 8},
    {u"Justificativa", u"ST", 500},
    {u"vlAnulacao", u"VL", 14},
}};

// A statement whose values are written as :ENT (the entity) and :MES (the
// reference month) where the suite spliced them; they become bound
// parameters in the order they appear.
struct Statement {
  QString sql;
  QList<Value> params;
};

// Example: "a = :ENT AND m <= :MES OR n = :MES" becomes "a = ? AND m <= ? OR n = ?" with params
// entity, month, month.
Statement bind(const QString &sql, const RunValues &v) {
  // The word boundary keeps longer names such as :MESES from matching.
  static const QRegularExpression kName(QStringLiteral(":(ENT|MES)\\b"));
  Statement s;
  qsizetype from = 0;
  for (auto it = kName.globalMatch(sql); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    // Copies the text between the previous match and this one.
    s.sql += QStringView(sql).mid(from, m.capturedStart() - from);
    s.sql += u'?';
    s.params.append(m.captured(1) == u"ENT" ? Value::integer(v.entityCode)
                                            : Value::integer(v.referenceMonth.toInt()));
    from = m.capturedEnd();
  }
  // Appends the tail; with no match the statement comes back unchanged with no params.
  s.sql += QStringView(sql).mid(from);
  return s;
}

// The extra-budget items of the entity in the exercise year, as each kind
// of movement reaches them; `s` suffixes the aliases of a subquery. The
// prior-year payables (ledger 3211...) are left out of receipts and
// payments, and withholdings ('DESCONTO') are no payments.
QString receipts(const QString &s = {}) {
  // A suffix "2" gives REC2, RD2, EX2 and TE2, so the fragment can sit in a subquery beside an
  // unsuffixed copy. Each fragment ends in a space so month() can follow it.
  return QStringLiteral(
             "FROM receit REC%1 INNER JOIN recdis RD%1 ON RD%1.FICHA = REC%1.FICHA INNER JOIN extra EX%1 ON "
             "EX%1.EXTRA = RD%1.FICHA_EXTRA AND EX%1.EMPRESA = RD%1.EMPRESA INNER JOIN TIPO_EXTRA TE%1 ON "
             "TE%1.CODIGO = EX%1.COD_TIPOEXTRA WHERE RD%1.EXTRA = 'S' AND RD%1.EMPRESA = :ENT AND "
             "EXTRACT(YEAR "
             "FROM REC%1.DTREC) = (SELECT MEXER FROM CADCLI) AND EX%1.BALCO NOT LIKE '3211%' ")
      .arg(s);
}

// Joins and filter are kept apart so a statement can add joins between them, as the order and
// document queries do.
QString paymentJoins(const QString &s = {}) {
  return QStringLiteral("FROM RATEIO_PAGAMENTO RP%1 INNER JOIN DESPES DP%1 ON DP%1.PKEMP = RP%1.PKEMP INNER "
                        "JOIN DESDIS DD%1 "
                        "ON DD%1.FICHA = DP%1.FICHA INNER JOIN EXTRA EX%1 ON EX%1.EXTRA = DD%1.FICHA_EXTRA "
                        "AND EX%1.EMPRESA "
                        "= DD%1.EMPRESA INNER JOIN TIPO_EXTRA TE%1 ON TE%1.CODIGO = EX%1.COD_TIPOEXTRA ")
      .arg(s);
}

QString paymentFilter(const QString &s = {}) {
  return QStringLiteral("WHERE DD%1.EXTRA = 'S' AND DD%1.EMPRESA = :ENT AND EXTRACT(YEAR FROM RP%1.DTLAN) = "
                        "(SELECT MEXER "
                        "FROM CADCLI) AND EX%1.BALCO NOT LIKE '3211%' AND (RP%1.CHEQN <> 'DESCONTO' OR "
                        "RP%1.CHEQN IS NULL) ")
      .arg(s);
}

QString payments(const QString &s = {}) {
  return paymentJoins(s) + paymentFilter(s);
}

// Unlike receipts and payments, transfers have neither the 3211 ledger filter nor the withholding
// filter.
QString transfers(const QString &s = {}) {
  return QStringLiteral("FROM TransfEntidade TF%1 INNER JOIN DESPES DP%1 ON DP%1.TransfEntidade = "
                        "TF%1.transfentidade INNER "
                        "JOIN DESDIS DD%1 ON DD%1.FICHA = DP%1.FICHA INNER JOIN EXTRA EX%1 ON EX%1.EXTRA = "
                        "DD%1.FICHA_EXTRA "
                        "AND EX%1.EMPRESA = DD%1.EMPRESA INNER JOIN TIPO_EXTRA TE%1 ON TE%1.CODIGO = "
                        "EX%1.COD_TIPOEXTRA WHERE "
                        "DD%1.EXTRA = 'S' AND DD%1.EMPRESA = :ENT AND EXTRACT(YEAR FROM TF%1.DTLAN) = "
                        "(SELECT MEXER FROM "
                        "CADCLI) ")
      .arg(s);
}

QString month(const QString &column, const char *comparison) {
  // Begins with AND, so it must follow a fragment that already has its WHERE. For example,
  // ("RP.DTLAN", "<=") gives "AND EXTRACT(MONTH FROM RP.DTLAN) <= :MES ".
  return QStringLiteral("AND EXTRACT(MONTH FROM %1) %2 :MES ").arg(column, QLatin1String(comparison));
}

// The digits of a date as ddmmyyyy.
QString dateDigits(const Value &date) {
  return DigitsOnly(date.asString());
}

// Binds only :ENT and :MES; a statement with extra placeholders of its own calls bind directly, as
// the orders query does.
Dataset openBound(GenerationRun &run, const QString &sql) {
  const Statement s = bind(sql, run.values());
  return run.OpenQuery(s.sql, s.params);
}

// Record 10: the codes used in the month and in no earlier month of the
// year.
void writeNewCodes(GenerationRun &run, OutputFile &file) {
  // Runs before anything else of EXT, so these lines lead the file even when no balances follow.
  Dataset codes = openBound(run, ExtNewCodesSql());
  // Only the fields computed here are passed to format; the formatter is built over the codes
  // dataset.
  const RecordFormatter record(kExt10, codes);
  for (; !codes.eof(); codes.next()) {
    // Only the court's withholding and transfer subtypes are broken down.
    const QString type = codes.text(u"TipoLancamento");
    const QString subtype = codes.text(u"SubTipo");
    // Example: type "1" with subtype "3" keeps its breakdown, zero-filled to 4, while type "1"
    // with subtype "5" gets an empty one.
    const bool brokenDown =
        (type == u"1" && QStringList{u"1"_qs, u"2"_qs, u"3"_qs, u"4"_qs}.contains(subtype)) ||
        (type == u"4" && (subtype == u"1" || subtype == u"2"));
    file.WriteLine(record.format(
        {{u"tipoRegistro", u"10"},
         {u"codOrgao", run.values().organCode},
         {u"DesdobraSubTipo", brokenDown ? ZeroFillDigits(codes.text(u"DesdobraSubTipo"), 4) : QString()},
         {u"DescExtraOrc", RemoveLineBreaks(codes.text(u"DescExtraOrc"))}}));
  }
}

// The CPF of whoever paid on a day: the first payer ('3') of the entity
// whose period holds the day. The periods are read once.
class Payers {
public:
  // The ordenper rows are read once here and scanned again on each cpfOn call that misses the
  // cache.
  explicit Payers(GenerationRun &run)
      : m_rows(run.OpenQuery(QStringLiteral("select * from ordenper where empresa = ? and ( "
                                            "ordenper.Tipo_Operacao = '3' ) "),
                             {Value::integer(run.values().entityCode)})) {}

  QString cpfOn(const QDate &day) {
    const auto known = m_byDay.constFind(day);
    if (known != m_byDay.cend())
      return *known;
    QString cpf;
    // Scans from the first row each time; the first period holding the day wins, bounds inclusive,
    // and rows with an invalid date are skipped.
    for (m_rows.first(); !m_rows.eof(); m_rows.next()) {
      const QDate from = m_rows.field(u"PerInici").asDate();
      const QDate to = m_rows.field(u"PerFinal").asDate();
      if (from.isValid() && to.isValid() && from <= day && day <= to) {
        cpf = DigitsOnly(m_rows.text(u"CPF"));
        break;
      }
    }
    // An empty result is cached too, so a day with no payer is scanned only once.
    m_byDay.insert(day, cpf);
    return cpf;
  }

private:
  Dataset m_rows;
  QHash<QDate, QString> m_byDay;
};

} // namespace

// The suffix passes through to the fragment; an enumerator outside the three gives an empty
// string.
QString ExtMovementsSql(ExtMovements kind, const QString &suffix) {
  switch (kind) {
  case ExtMovements::Receipts:
    return receipts(suffix);
  case ExtMovements::Payments:
    return payments(suffix);
  case ExtMovements::Transfers:
    return transfers(suffix);
  }
  return {};
}

QString ExtMonthSql(const QString &column, const char *comparison) {
  return month(column, comparison);
}

QString ExtNewCodesSql() {
  const QString columns = QStringLiteral(
      "SELECT COALESCE(TE.CODIGO_TCE,TE.Codigo) AS CodExt, TE.CodTipo AS TipoLancamento, TE.CodSubTipo AS "
      "SubTipo, TE.CodDesdSubTipo AS DesdobraSubTipo, TE.Descr_SubTipo AS DescExtraOrc ");
  // A code is new when the earliest month it was used in, up to this one,
  // is this one: read once and joined, rather than every movement of the
  // month looking through all the earlier ones.
  const auto onlyNew = [](const QString &from) {
    QString joined = from;
    // Inserts the join before the fragment's first "WHERE ", which each of the three fragments
    // has. The join refers to TE, so it only fits unsuffixed fragments.
    return joined.replace(joined.indexOf(QStringLiteral("WHERE ")), 6,
                          QStringLiteral("INNER JOIN TabTipoExtraNovo NV ON NV.Codigo = TE.Codigo WHERE "));
  };
  // For example, a code used in March and May has MIN(Mes) = 3: it is new in the March run but not
  // in the May run. UNION drops duplicate rows for a code reached by several kinds, and ORDER BY
  // 2,3,4 sorts by type, subtype and breakdown.
  return QStringLiteral(
             "WITH RECURSIVE TabTipoExtraUsado AS (SELECT TE.Codigo, EXTRACT(MONTH FROM REC.DTREC) "
             "AS Mes ") +
         receipts() + month(QStringLiteral("REC.DTREC"), "<=") +
         QStringLiteral("UNION ALL SELECT TE.Codigo, EXTRACT(MONTH FROM RP.DTLAN) AS Mes ") + payments() +
         month(QStringLiteral("RP.DTLAN"), "<=") +
         QStringLiteral("UNION ALL SELECT TE.Codigo, EXTRACT(MONTH FROM TF.DTLAN) AS Mes ") + transfers() +
         month(QStringLiteral("TF.DTLAN"), "<=") +
         QStringLiteral("), TabTipoExtraNovo AS (SELECT Codigo FROM TabTipoExtraUsado GROUP BY Codigo "
                        "HAVING MIN(Mes) = :MES) ") +
         columns + onlyNew(receipts()) + month(QStringLiteral("REC.DTREC"), "=") + QStringLiteral("UNION ") +
         columns + onlyNew(payments()) + month(QStringLiteral("RP.DTLAN"), "=") + QStringLiteral("UNION ") +
         columns + onlyNew(transfers()) + month(QStringLiteral("TF.DTLAN"), "=") +
         QStringLiteral("ORDER BY 2,3,4");
}

QString ExtBalancesSql() {
  // Balances: each kind's amounts are sums over the whole code, so every
  // source of funds of a code carries the code's totals. The code's rows of
  // the earlier months and of the month are those its groups already hold,
  // so the totals are the groups' sums added up over the code, in one pass,
  // rather than a sum over all the year's movements for every group.
  const auto codeTotal = [](const QString &amount, const QString &date, const char *comparison) {
    // The inner SUM is per group. CASE yields NULL outside the comparison, so such rows add
    // nothing. The outer SUM OVER puts the code's total of that branch on every group of the code.
    return QStringLiteral("SUM(SUM(CASE WHEN EXTRACT(MONTH FROM %1) %2 :MES THEN %3 END)) OVER (PARTITION BY "
                          "TE.Codigo)")
        .arg(date, QLatin1String(comparison), amount);
  };
  const QString receiptsBefore = codeTotal(QStringLiteral("REC.VAREC"), QStringLiteral("REC.DTREC"), "<");
  const QString receiptsIn = codeTotal(QStringLiteral("REC.VAREC"), QStringLiteral("REC.DTREC"), "=");
  const QString paymentsBefore =
      codeTotal(QStringLiteral("RP.VALOR + RP.DESCO"), QStringLiteral("RP.DTLAN"), "<");
  const QString paymentsIn =
      codeTotal(QStringLiteral("RP.VALOR + RP.DESCO"), QStringLiteral("RP.DTLAN"), "=");
  const QString transfersBefore = codeTotal(QStringLiteral("TF.VALOR"), QStringLiteral("TF.DTLAN"), "<");
  const QString transfersIn = codeTotal(QStringLiteral("TF.VALOR"), QStringLiteral("TF.DTLAN"), "=");
  // Earlier receipts are negated, while earlier payments and transfers stay positive. In the
  // month, payments are debits and receipts and transfers are credits. Each branch keeps only rows
  // up to the month, so a code unused by then has no balance. The final SELECT adds the three
  // kinds per shown code and source, with NULL taken as 0.
  return QStringLiteral("WITH RECURSIVE TabExtra AS (SELECT 'RECEITAS' AS Tipo, TE.Codigo AS CodExt, "
                        "RD.FONGRUPO||RD.FONCODIGO AS CodFonteRecurso, -") +
         receiptsBefore + QStringLiteral(" AS VlAnterior, 0 AS VlDebito, ") + receiptsIn +
         QStringLiteral(" AS VlCredito ") + receipts() + month(QStringLiteral("REC.DTREC"), "<=") +
         QStringLiteral("GROUP BY 1,2,3 UNION ALL SELECT 'DESPESAS' AS Tipo, TE.Codigo AS CodExt, "
                        "DD.FONGRUPO||DD.FONCODIGO AS CodFonteRecurso, ") +
         paymentsBefore + QStringLiteral(" AS VlAnterior, ") + paymentsIn +
         QStringLiteral(" AS VlDebito, 0 AS VlCredito ") + payments() +
         month(QStringLiteral("RP.DTLAN"), "<=") +
         QStringLiteral("GROUP BY 1,2,3 UNION ALL SELECT 'TRANSFERENCIAS' AS Tipo, TE.Codigo AS CodExt, "
                        "DD.FONGRUPO||DD.FONCODIGO AS CodFonteRecurso, ") +
         transfersBefore + QStringLiteral(" AS VlAnterior, 0 AS VlDebito, ") + transfersIn +
         QStringLiteral(" AS VlCredito ") + transfers() + month(QStringLiteral("TF.DTLAN"), "<=") +
         QStringLiteral(
             "GROUP BY 1,2,3) SELECT COALESCE(TE.CODIGO_TCE,CodExt) AS CODEXT, CodFonteRecurso, "
             "COALESCE(SUM(VlAnterior),0) AS VlSaldoAnteriorFonte, COALESCE(SUM(VlDebito),0) AS "
             "VlDebitoFonte, COALESCE(SUM(VlCredito),0) AS VlCreditoFonte FROM TabExtra INNER JOIN "
             "TIPO_EXTRA TE ON TE.CODIGO = TABEXTRA.CODEXT GROUP BY 1,2");
}

void AcompMens_EXT(GenerationRun &run, OutputFile &file) {
  const RunValues &v = run.values();
  writeNewCodes(run, file);

  Dataset balances = openBound(run, ExtBalancesSql());

  // Receipts and payments of the month per code, source and day.
  Dataset entries = openBound(
      run, QStringLiteral(
               "WITH RECURSIVE TabLancamento AS (SELECT COALESCE(TE.CODIGO_TCE,TE.codigo) AS CodExt, "
               "RD.FONGRUPO||RD.FONCODIGO AS CodFonteRecurso, '1' AS Categoria, CAST(REC.DTREC AS DATE) AS "
               "DtLancamento, sum(REC.VAREC) AS VLLANCAMENTO ") +
               receipts() + month(QStringLiteral("REC.DTREC"), "=") +
               QStringLiteral(
                   "AND REC.VAREC > 0 GROUP BY 1,2,3,4 UNION SELECT COALESCE(TE.CODIGO_TCE,TE.codigo) AS "
                   "CodExt, DD.FONGRUPO||DD.FONCODIGO AS CodFonteRecurso, '2' AS Categoria, CAST(RP.dtlan AS "
                   "DATE) AS DtLancamento, sum(RP.VALOR + RP.DESCO) AS VLLANCAMENTO ") +
               payments() + month(QStringLiteral("RP.DTLAN"), "=") +
               QStringLiteral(
                   "AND RP.VALOR + RP.DESCO > 0 GROUP BY 1,2,3,4) SELECT distinct * FROM TabLancamento "));

  // Payment orders of the month. The unit is the entity's organ and unit as
  // the court's five-character code.
  const Statement orderSql = bind(
      QStringLiteral(
          "SELECT DISTINCT COALESCE(TE.CODIGO_TCE,TE.codigo) AS CodExt, DD.FONGRUPO||DD.FONCODIGO AS "
          "CodFonteRecurso, CAST(RP.dtlan AS DATE) AS dtPagamento, op.OrdPgSeq AS NroOp, CAST(? AS "
          "VARCHAR(2))||0||"
          "CAST(? AS VARCHAR(2)) AS CodUnidade, case when df.CODTIP = '01' then '2' when df.codtip = '02' "
          "then '1' "
          "else '' end AS tipodocumentocredor, df.INSMF AS nroDocumentoCredor, SUBSTRING(COALESCE(op.PRODU, "
          "dp.PRODU) FROM 1 FOR 200) AS especificacaoop, G.cpf AS CpfRespPgto, sum(rp.VALOR) AS vlop ") +
          paymentJoins() +
          QStringLiteral(
              "INNER JOIN ordpag OP ON OP.ORDPG = RP.ORDPG INNER JOIN desfor DF ON DF.codif = DP.codif "
              "LEFT JOIN RESPONSAVEIS G ON G.EMPRESA = DD.EMPRESA AND G.TIPO_RELAT = 'TESOUREIRO' ") +
          paymentFilter() + month(QStringLiteral("RP.DTLAN"), "=") +
          QStringLiteral("GROUP BY 1,2,3,4,5,6,7,8,9"),
      v);
  // The organ and unit are the statement's first two placeholders, ahead of every :ENT and :MES,
  // so they go before the bound params. Organ "02" and unit "01" give "02001".
  Dataset orders = run.OpenQuery(
      orderSql.sql, QList<Value>{Value::text(v.entityOrgan), Value::text(v.entityUnit)} + orderSql.params);

  // Their payment documents.
  Dataset documents = openBound(
      run,
      QStringLiteral(
          "SELECT COALESCE(TE.CODIGO_TCE,TE.codigo) AS CodExt, DD.FONGRUPO||DD.FONCODIGO AS CodFonteRecurso, "
          "CAST(RP.dtlan AS DATE) AS dtPagamento, rp.OrdPgSeq AS NroOp, CASE RP.TIPODOCFINAN WHEN '1' THEN "
          "'99' WHEN '2' THEN '01' WHEN '3' THEN '04' WHEN '4' THEN '99' WHEN '5' THEN '03' WHEN '6' THEN "
          "'02' ELSE '99' END AS TipoDocumentoOP, RP.cheqn AS NroDocumento, H.CODIGO_TCE AS Conta, "
          "H.fongrupo || H.foncodigo AS codFonteCTB, sum(rp.VALOR) AS vlDocumento ") +
          paymentJoins() + QStringLiteral("INNER JOIN DESCON H ON H.CONTA = RP.CONTA ") + paymentFilter() +
          month(QStringLiteral("RP.DTLAN"), "=") + QStringLiteral("GROUP BY 1,2,3,4,5,6,7,8"));

  file.setRecordCount(balances.rowCount());
  // Record 10 lines from writeNewCodes are already written when the no-data record follows them.
  if (balances.isEmpty()) {
    file.WriteNoDataRecord();
    return;
  }
  run.setPartialTotal(balances.rowCount());
  Payers payers(run);
  const RecordFormatter order30(kExt30, orders);
  const RecordFormatter document31(kExt31, documents);
  // The counter runs across the whole file, so each record 30 and its records 31 share a number no
  // other order uses.
  int orderCounter = 0;
  for (; !balances.eof(); run.NextRecord(balances)) {
    const QString code = balances.text(u"CODEXT");
    const QString source = balances.text(u"CodFonteRecurso");
    const Money previous = balances.field(u"VlSaldoAnteriorFonte").asMoney();
    const Money debits = balances.field(u"VlDebitoFonte").asMoney();
    const Money credits = balances.field(u"VlCreditoFonte").asMoney();
    // For example, earlier receipts of 1000 and earlier payments of 400 give previous = -600,
    // written as 600 C. A month with payments of 300 and receipts of 200 then gives current = -600
    // + 300 - 200 = -500, written as 500 C.
    const Money current = previous + debits - credits;
    // Zero counts as C.
    const auto nature = [](Money m) { return m > Money() ? QStringLiteral("D") : QStringLiteral("C"); };
    file.WriteLine(FormatRecord(kExt20, {{u"tipoRegistro", u"20"},
                                         {u"codOrgao", v.organCode},
                                         {u"CodExt", code},
                                         {u"CodFonteRecurso", source},
                                         {u"vlSaldoAnteriorFonte", previous.abs()},
                                         {u"naturezaSaldoAnteriorFonte", nature(previous)},
                                         {u"vlDebitoFonte", debits},
                                         {u"vlCreditoFonte", credits},
                                         {u"vlSaldoAtualFonte", current.abs()},
                                         {u"naturezaSaldoAtualFonte", nature(current)}}));

    // The codes and sources are matched as text: a code of the court such
    // as "1.2" is as good a key as a number.
    entries.setKeyFilter({QStringLiteral("CodExt"), QStringLiteral("CodFonteRecurso")}, {code, source});
    for (; !entries.eof(); entries.next()) {
      // Receipt days are skipped; only payment days lead to orders.
      if (entries.text(u"Categoria") != u"2")
        continue;
      const QString day = entries.text(u"DtLancamento");
      // Days are compared as text; both queries cast the date to DATE.
      orders.setKeyFilter(
          {QStringLiteral("CodExt"), QStringLiteral("CodFonteRecurso"), QStringLiteral("dtPagamento")},
          {code, source, day});
      for (; !orders.eof(); orders.next()) {
        const QString reducedCode = QString::number(++orderCounter);
        // Looked up per order, cached per day. With no payer the problem is logged and record 30
        // is still written with an empty CPF.
        const QString cpf = payers.cpfOn(entries.field(u"DtLancamento").asDate());
        if (cpf.isEmpty())
          run.LogProblem(
              QStringLiteral("CPF do Pagador da Despesa"),
              QStringLiteral("Não informado para o extra: ") + entries.text(u"CodExt"),
              QStringLiteral("Informar em: Contas > Cadastros Auxiliares > Autorizador da Despesa > Por "
                             "Período ( Resp.Pagamento ) "));
        file.WriteLine(
            order30.format({{u"tipoRegistro", u"30"},
                            {u"CodExt", entries.text(u"CodExt")},
                            {u"codReduzidoOP", reducedCode},
                            {u"dtPagamento", dateDigits(orders.field(u"dtPagamento"))},
                            {u"nroDocumentoCredor", DigitsOnly(orders.text(u"nroDocumentoCredor"))},
                            {u"especificacaoop", RemoveLineBreaks(orders.text(u"especificacaoop"))},
                            {u"CpfRespPgto", cpf}}));

        // Adds the current order's NroOp to the key, so only that order's documents follow its
        // record 30.
        documents.setKeyFilter({QStringLiteral("CodExt"), QStringLiteral("CodFonteRecurso"),
                                QStringLiteral("dtPagamento"), QStringLiteral("NroOp")},
                               {code, source, day, orders.text(u"NroOp")});
        for (; !documents.eof(); documents.next()) {
          const QString kind = documents.text(u"TipoDocumentoOP");
          // Documents of kind "99" get the description OUTROS; every other kind gets an empty one.
          file.WriteLine(
              document31.format({{u"tipoRegistro", u"31"},
                                 {u"codReduzidoOP", reducedCode},
                                 {u"descTipoDocumento", kind == u"99" ? QStringLiteral("OUTROS") : QString()},
                                 {u"dtPagamento", dateDigits(documents.field(u"dtPagamento"))}}));
        }
      }
    }
  }
}

void AcompMens_AEX(GenerationRun &run, OutputFile &file) {
  // These are the mirror of EXT's entries: negative receipts and payments of the month. Receipts
  // take their justification from histo, while payments get a fixed text.
  Dataset annulments = openBound(
      run,
      QStringLiteral(
          "WITH RECURSIVE TabLancamento AS (SELECT COALESCE(TE.CODIGO_TCE,TE.codigo) AS CodExt, "
          "RD.FONGRUPO||RD.FONCODIGO AS CodFonteRecurso, '1' AS Categoria, CAST(REC.DTREC AS DATE) AS "
          "DtLancamento, REC.histo AS Justificativa, sum(REC.VAREC) AS VlLancamento ") +
          receipts() + month(QStringLiteral("REC.DTREC"), "=") +
          QStringLiteral(
              "AND rec.varec < 0 GROUP BY 1,2,3,4,5 UNION SELECT COALESCE(TE.CODIGO_TCE,TE.codigo) AS "
              "CodExt, DD.FONGRUPO||DD.FONCODIGO AS CodFonteRecurso, '2' AS Categoria, CAST(RP.dtlan AS "
              "DATE) AS DtLancamento, 'ANULACAO DE DESPESA EXTRA' AS Justificativa, sum(RP.VALOR + "
              "RP.DESCO) AS VlLancamento ") +
          payments() + month(QStringLiteral("RP.DTLAN"), "=") +
          QStringLiteral("AND RP.VALOR + RP.DESCO < 0 GROUP BY 1,2,3,4,5) SELECT * FROM TabLancamento "));
  run.setPartialTotal(annulments.rowCount());
  // Both counts are set before the empty check, so an empty month sets zero before its no-data
  // record.
  file.setRecordCount(annulments.rowCount());
  if (annulments.isEmpty()) {
    file.WriteNoDataRecord();
    return;
  }
  const RecordFormatter record(kAex10, annulments);
  // codReduzido numbers the rows from 1 in dataset order.
  for (int counter = 1; !annulments.eof(); run.NextRecord(annulments), ++counter) {
    const QString day = dateDigits(annulments.field(u"DtLancamento"));
    // Both dates get the entry's day. The justification has its line breaks removed, is cut to 500
    // and has each ';' replaced by a space. The value is written positive, so -150.00 becomes
    // 150.00.
    file.WriteLine(record.format(
        {{u"tipoRegistro", u"10"},
         {u"codReduzido", QString::number(counter)},
         {u"codOrgao", run.values().organCode},
         {u"dtAnulacao", day},
         {u"dtLancamento", day},
         {u"Justificativa",
          ReplaceChar(RemoveLineBreaks(annulments.text(u"Justificativa")).left(500), u';', u' ')},
         {u"vlAnulacao", annulments.field(u"VlLancamento").asMoney().abs()}}));
  }
}

} // namespace girn
