/*
 * Builds the monthly cash file: one organ record (10), then for each source of funds a balance
 * record (11) followed by that source's movement records (12). Balances sum credit minus debit
 * over entries of accounts whose balco starts with 3111. The opening balance covers entries dated
 * before the period start, and the closing balance covers entries up to and including its end. The
 * organ's sums are ungrouped, while the sources' sums are grouped by source. Movements come from
 * four fixed statements run once by readMovements and are merged per source, direction, kind and
 * other account. All queries are read before any line is written.
 */
#include "files/monthly/treasury/Cash.h"

#include "engine/FieldFormat.h"
#include "engine/GenerationRun.h"
#include "engine/RecordLayout.h"
#include "files/monthly/treasury/TreasuryPeriod.h"

#include <QHash>

#include <array>
#include <vector>

namespace girn {

namespace {

// Record 10 layout: each entry gives a field name, a format code and a length, and the names are
// the keys passed to FormatRecord below.
constexpr std::array<FieldSpec, 4> kCaixa10 = {{
    {u"tipoRegistro", u"TF", 2},
    {u"codOrgao", u"TF", 2},
    {u"VlSaldoInicial", u"VL", 14},
    {u"vlSaldoFinal", u"VL", 14},
}};

// Record 11 layout, one per source of funds; codFonteCaixa is three long, the same three
// characters fixedText keeps of each source.
constexpr std::array<FieldSpec, 4> kCaixa11 = {{
    {u"tipoRegistro", u"TF", 2},
    {u"codFonteCaixa", u"TF", 3},
    {u"vlSaldoInicialFonte", u"VL", 14},
    {u"vlSaldoFinalFonte", u"VL", 14},
}};

// Record 12 layout; CodCTBTransf and CodFonteCTBTransf match the 20 and 3 characters kept of a
// transfer's other account and its source.
constexpr std::array<FieldSpec, 9> kCaixa12 = {{
    {u"tipoRegistro", u"TF", 2},
    {u"CodReduzido", u"ST", 15},
    {u"codFonteCaixa", u"TF", 3},
    {u"TipoMovimentacao", u"TF", 1},
    {u"TipoEntrSaida", u"TF", 2},
    {u"DescrMovimentacao", u"ST", 50},
    {u"ValorEntrSaida", u"VL", 14},
    {u"CodCTBTransf", u"ST", 20},
    {u"CodFonteCTBTransf", u"ST", 3},
}};

// The working sets keep their codes in fixed-length fields.
QString fixedText(const QString &text, int size) {
  // QString::left returns the whole string when it is shorter, so only longer text is cut: "1234"
  // with size 3 gives "123", and "12" stays "12".
  return text.left(size);
}

// The closing stays a default Money when the closing query has no row for the source; the opening
// does when only the closing query has one.
struct SourceBalance {
  QString source;
  Money opening;
  Money closing;
};

// Every movement of one run gets the same code. Direction is "1" for the incoming statements and
// "2" for the outgoing ones, and kind is the statement's two-character code. The transfer fields
// stay empty except for transfers.
struct Movement {
  int code = 0;
  QString source;
  QString direction;
  QString kind;
  QString transferAccount;
  QString transferSource;
  Money value;
};

// One statement of the movement pass and where its columns go.
struct MovementQuery {
  const char16_t *kind;
  const char16_t *direction;
  QString sql;
  const char16_t *sourceColumn;
  const char16_t *valueColumn;
  const char16_t *transferAccountColumn; // nullptr: no other account
  // Set or nullptr together with transferAccountColumn in each entry.
  const char16_t *transferSourceColumn;
};

// Built on the first call and reused afterwards. Each statement has exactly three placeholders,
// for entity, year and month in that order, which is how readMovements binds them.
const std::vector<MovementQuery> &movementQueries() {
  static const std::vector<MovementQuery> kQueries = {
      {u"01", u"1",
       QStringLiteral(
           "SELECT RD.FONGRUPO||RD.FONCODIGO AS FonteRecurso, CAST(SUM(R.Varec) AS NUMERIC(14,2)) AS "
           "ValorEntrada FROM RECEIT r INNER JOIN DESCON D ON (D.CONTA=R.CONTA) INNER JOIN RECDIS RD ON "
           "(RD.FICHA = R.FICHA) WHERE D.EMPRESA = ? AND D.balco like '3111%' AND EXTRACT(YEAR FROM "
           "R.DTLAN) = ? AND EXTRACT(MONTH FROM R.DTLAN) = ? AND RD.EXTRA = 'N' GROUP BY 1 "),
       u"FonteRecurso", u"ValorEntrada", nullptr, nullptr},
      {u"03", u"1",
       QStringLiteral(
           "SELECT COALESCE(D.CODIGO_TCE,D.Conta) AS ContaDestino, D.FonGrupo||D.FonCodigo as "
           "FRDestino, COALESCE(O.CODIGO_TCE,O.Conta) AS ContaOrigem, O.FonGrupo||O.FonCodigo as "
           "FROrigem, COALESCE(SUM(T.VALOR), 0) AS vlTransfer FROM TRANSFERENCIA T INNER JOIN DESCON O "
           "ON O.CONTA = T.CONTAORIGEM INNER JOIN DESCON D ON D.CONTA = T.CONTADESTINO WHERE D.EMPRESA "
           "= ? AND D.balco like '3111%' AND EXTRACT(YEAR FROM T.DTLAN) = ? AND EXTRACT(MONTH FROM "
           "T.DTLAN) = ? GROUP BY 1,2,3,4 "),
       u"FRDestino", u"vlTransfer", u"ContaOrigem", u"FROrigem"},
      // The origin's plain number only groups; the other account of a
      // transfer out is the destination.
      {u"04", u"2",
       QStringLiteral(
           "SELECT COALESCE(D.CODIGO_TCE,D.Conta) AS ContaDestino, D.FonGrupo||D.FonCodigo as "
           "FRDestino, O.Conta AS ContaOrigem, O.FonGrupo||O.FonCodigo as FROrigem, "
           "COALESCE(SUM(T.VALOR), 0) AS vlTransfer FROM TRANSFERENCIA T INNER JOIN DESCON O ON O.CONTA "
           "= T.CONTAORIGEM INNER JOIN DESCON D ON D.CONTA = T.CONTADESTINO WHERE D.EMPRESA = ? AND "
           "O.balco like '3111%' AND EXTRACT(YEAR FROM T.DTLAN) = ? AND EXTRACT(MONTH FROM T.dtlan) = ? "
           "GROUP BY 1,2,3,4 "),
       u"FROrigem", u"vlTransfer", u"ContaDestino", u"FRDestino"},
      // A payment split without a cheque number is a payment too.
      {u"06", u"2",
       QStringLiteral(
           "SELECT COALESCE(H.CODIGO_TCE,H.CONTA),H.FONGRUPO||H.FONCODIGO AS FonteRecurso, "
           "CAST(SUM(A.VALOR) AS NUMERIC(14,2)) AS ValorOP FROM RATEIO_PAGAMENTO A INNER JOIN ORDPAG O "
           "ON O.ORDPG = A.ORDPG INNER JOIN DESPES E ON E.PKEMP = A.PKEMP INNER JOIN DESDIS B ON "
           "B.FICHA = E.FICHA INNER JOIN DESCON H ON H.CONTA = A.CONTA WHERE B.EMPRESA = ? AND H.balco "
           "like '3111%' AND EXTRACT(YEAR FROM A.DTLAN) = ? AND EXTRACT(MONTH FROM A.DTLAN) = ? AND "
           "B.EXTRA = 'N' AND (A.CHEQN <> 'DESCONTO' OR A.CHEQN IS NULL) GROUP BY 1,2 "),
       u"FonteRecurso", u"ValorOP", nullptr, nullptr},
  };
  return kQueries;
}

// Every movement row of the file takes the same code, the source counter's
// value when the pass runs; rows with the same source, kind and other
// account add up.
void readMovements(GenerationRun &run, std::vector<Movement> &movements, int code) {
  const RunValues &v = run.values();
  const QList<Value> params = {Value::integer(v.entityCode), Value::integer(v.exerciseYear.toInt()),
                               Value::integer(v.referenceMonth.toInt())};
  QHash<QString, std::size_t> index; // by source, direction, kind and other account
  for (const MovementQuery &q : movementQueries()) {
    Dataset rows = run.OpenQuery(q.sql, params);
    for (; !rows.eof(); rows.next()) {
      // Source and transfer source are cut to 3 characters and the other account to 20, matching
      // record 12's widths; a nullptr column gives empty text.
      Movement m{code,
                 fixedText(rows.text(q.sourceColumn), 3),
                 QString::fromUtf16(q.direction),
                 QString::fromUtf16(q.kind),
                 q.transferAccountColumn ? fixedText(rows.text(q.transferAccountColumn), 20) : QString(),
                 q.transferSourceColumn ? fixedText(rows.text(q.transferSourceColumn), 3) : QString(),
                 rows.field(q.valueColumn).asMoney()};
      // The unit separator keeps different field splits from producing the same key. Query 03 also
      // groups by destination account, so two destination accounts with source "100" fed from the
      // same origin give two rows that merge here, e.g. 100.00 + 50.00 = 150.00.
      const QString key =
          QStringList{m.source, m.direction, m.kind, m.transferAccount, m.transferSource}.join(u'\x1f');
      const auto same = index.constFind(key);
      if (same != index.cend()) {
        movements[*same].value += m.value;
      } else {
        // Positions refer to movements, which only grows during the pass, so stored indexes stay
        // valid.
        index.insert(key, movements.size());
        movements.push_back(std::move(m));
      }
    }
  }
}

} // namespace

// Reads the organ balances, then the source balances, then the movements. It then writes record
// 10, followed by each source's record 11 and its records 12, in the order the sources were first
// seen.
void AcompMens_CAIXA(GenerationRun &run, OutputFile &file) {
  const RunValues &v = run.values();
  const TreasuryPeriod period = TreasuryPeriodOf(v);
  const Value entity = Value::integer(v.entityCode);

  // The organ's balance: the sums always give one row, so the file always
  // has its record 10.
  const QString organSql =
      QStringLiteral("select sum ( b.credi - b.debit ) as %1 from ordcai b inner join descon a on a.conta = "
                     "b.conta where a.balco like '3111%' and a.empresa = ? and (b.dtlan %2 ?) ");
  // %1 names the result column and %2 picks the comparison. A movement dated on the period's first
  // day therefore counts only toward the closing balance.
  Dataset organOpening = run.OpenQuery(organSql.arg(QStringLiteral("SaldoInicial"), QStringLiteral("<")),
                                       {entity, Value::date(period.start)});
  bool hasOrgan = false;
  Money organOpeningBalance;
  Money organClosingBalance;
  for (; !organOpening.eof(); organOpening.next()) {
    hasOrgan = true;
    organOpeningBalance = organOpening.field(u"SaldoInicial").asMoney();
  }
  Dataset organClosing = run.OpenQuery(organSql.arg(QStringLiteral("SaldoFinal"), QStringLiteral("<=")),
                                       {entity, Value::date(period.end)});
  // The count given to the file is the organ closing query's row count.
  file.setRecordCount(organClosing.rowCount());
  for (; !organClosing.eof(); organClosing.next()) {
    hasOrgan = true;
    organClosingBalance = organClosing.field(u"SaldoFinal").asMoney();
  }

  // The balance per source of funds; the movements are read once, right
  // after the first closing balance has been stored.
  const QString sourceSql = QStringLiteral("select A.FONGRUPO||A.FONCODIGO AS FonteRecurso, sum ( b.credi - "
                                           "b.debit ) as %1 from ordcai b inner join "
                                           "descon a on a.conta = b.conta where a.balco like '3111%' and "
                                           "a.empresa = ? and (b.dtlan %2 ?) group by 1 ");
  // The vector's order is the order of the records 11. sourceIndex maps each truncated source to
  // its position.
  std::vector<SourceBalance> sources;
  QHash<QString, std::size_t> sourceIndex;
  const auto addSource = [&](const QString &source, Money openingBalance) {
    sourceIndex.insert(source, sources.size());
    sources.push_back({source, openingBalance, Money()});
    return sources.size() - 1;
  };
  // Opening rows create the entries; a closing row whose source had no opening row is appended
  // with a default opening.
  Dataset opening = run.OpenQuery(sourceSql.arg(QStringLiteral("SaldoInicial"), QStringLiteral("<")),
                                  {entity, Value::date(period.start)});
  for (; !opening.eof(); opening.next())
    addSource(fixedText(opening.text(u"FonteRecurso"), 3), opening.field(u"SaldoInicial").asMoney());
  Dataset closing = run.OpenQuery(sourceSql.arg(QStringLiteral("SaldoFinal"), QStringLiteral("<=")),
                                  {entity, Value::date(period.end)});
  run.setPartialTotal(closing.rowCount());
  std::vector<Movement> movements;
  bool movementsRead = false;
  for (; !closing.eof(); run.NextRecord(closing)) {
    const QString source = fixedText(closing.text(u"FonteRecurso"), 3);
    const auto found = sourceIndex.constFind(source);
    const std::size_t balance = found != sourceIndex.cend() ? *found : addSource(source, Money());
    sources[balance].closing = closing.field(u"SaldoFinal").asMoney();
    // The movements' code is sources.size() at the first closing row. With 3 sources from the
    // opening query, a new source in that row gives code 4 and a known one gives 3. If closing has
    // no rows, movements are never read and no record 12 is written.
    if (!movementsRead) {
      readMovements(run, movements, static_cast<int>(sources.size()));
      movementsRead = true;
    }
  }

  // With no organ row no line is written at all, not even the source records.
  if (!hasOrgan)
    return;
  file.WriteLine(FormatRecord(kCaixa10, {{u"tipoRegistro", u"10"},
                                         {u"codOrgao", v.organCode},
                                         {u"VlSaldoInicial", organOpeningBalance},
                                         {u"vlSaldoFinal", organClosingBalance}}));
  // Pointers into movements stay valid because the vector is not changed after this point.
  // Movements whose source has no balance entry are never written.
  QHash<QString, std::vector<const Movement *>> bySource;
  for (const Movement &m : movements)
    bySource[m.source].push_back(&m);
  for (const SourceBalance &s : sources) {
    file.WriteLine(FormatRecord(kCaixa11, {{u"tipoRegistro", u"11"},
                                           {u"codFonteCaixa", s.source},
                                           {u"vlSaldoInicialFonte", s.opening},
                                           {u"vlSaldoFinalFonte", s.closing}}));
    for (const Movement *movement : bySource.value(s.source)) {
      const Movement &m = *movement;
      // A movement whose merged total is zero gets no record.
      if (m.value.isZero())
        continue;
      // DescrMovimentacao is written empty, and CodReduzido is the run's shared movement code as a
      // number.
      file.WriteLine(FormatRecord(kCaixa12, {{u"tipoRegistro", u"12"},
                                             {u"CodReduzido", QString::number(m.code)},
                                             {u"codFonteCaixa", m.source},
                                             {u"TipoMovimentacao", m.direction},
                                             {u"TipoEntrSaida", m.kind},
                                             {u"DescrMovimentacao", QString()},
                                             {u"ValorEntrSaida", m.value},
                                             {u"CodCTBTransf", m.transferAccount},
                                             {u"CodFonteCTBTransf", m.transferSource}}));
    }
  }
}

} // namespace girn
