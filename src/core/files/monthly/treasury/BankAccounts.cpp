/*
 * Writes the monthly CTB file of bank accounts: record 10 for each account opened in the month,
 * record 20 for each account code and source of funds with its opening and closing balance, and
 * record 21 for the classified movements under each account code. PeriodStatements reads every
 * account's statement lines, and every classification's groupings and markings for the period, up
 * front with one query each. forThePeriod turns the per-account statements into whole-period ones
 * keyed by account. AcompMens_CTB then walks the closing balances, and for each bank account
 * classifyAccount turns those results into rows of one shared Movements, whose codes run across
 * the whole file. Results are matched by position, so the classifications must be visited in the
 * same order, in then out, everywhere they are used.
 */
#include "files/monthly/treasury/BankAccounts.h"

#include "engine/FieldFormat.h"
#include "engine/GenerationRun.h"
#include "engine/Helpers.h"
#include "engine/RecordLayout.h"
#include "files/monthly/treasury/TreasuryPeriod.h"

#include <QHash>

#include <array>
#include <vector>

namespace girn {

namespace {

// Record 10's fields, each with its name, format code and width.
constexpr std::array<FieldSpec, 15> kCtb10 = {{
    {u"tipoRegistro", u"TF", 2},
    {u"CodCtb", u"ST", 20},
    {u"codOrgao", u"TF", 2},
    {u"Banco", u"TF", 3},
    {u"Agencia", u"ST", 6},
    {u"AgenciaDV", u"ST", 2},
    {u"ContaBancaria", u"ST", 12},
    {u"ContaBancariaDV", u"ST", 2},
    {u"TipoConta", u"TF", 2},
    {u"TipoAplicacao", u"ST", 2},
    {u"nroSeqAplicacao", u"ST", 2},
    {u"DescContaBancaria", u"ST", 50},
    {u"ContaConvenio", u"TF", 1},
    {u"NroConvenio", u"ST", 30},
    {u"DtAssinaturaConvenio", u"ST", 8},
}};

// Record 20's fields: one record per account code and source of funds, carrying both balances.
constexpr std::array<FieldSpec, 6> kCtb20 = {{
    {u"tipoRegistro", u"TF", 2},
    {u"codOrgao", u"TF", 2},
    {u"CodCtb", u"ST", 20},
    {u"CodFontRecursos", u"TF", 3},
    {u"VlSaldoInicialFonte", u"VL", 14},
    {u"vlSaldoFinalFonte", u"VL", 14},
}};

// Record 21's fields: one record per movement. The two transfer fields stay empty unless the
// classification names another account.
constexpr std::array<FieldSpec, 9> kCtb21 = {{
    {u"tipoRegistro", u"TF", 2},
    {u"CodCtb", u"ST", 20},
    {u"CodFontRecursos", u"TF", 3},
    {u"codReduzidoMov", u"ST", 15},
    {u"TipoMovimentacao", u"TF", 1},
    {u"TipoEntrSaida", u"TF", 2},
    {u"valorEntrSaida", u"VL", 14},
    {u"CodCtbTransf", u"ST", 20},
    {u"CodFonteCTBTransf", u"ST", 3},
}};

// The working sets keep their values in fixed-length fields; a longer value
// loses its end there, before it is compared or written.
QString fixedText(const QString &text, int size) {
  // Example: fixedText("ABCDEF", 3) gives "ABC"; a text no longer than the size comes back
  // unchanged.
  return text.left(size);
}

// One record 20: the opening and closing balance of an account code and source of funds, both keys
// held already cut to their widths.
struct Balance {
  QString codCtb;
  QString source;
  Money opening;
  Money closing;
};

// One record 21 in the making. Every text field is held cut to its record width, so merging
// compares exactly what will be written.
struct Movement {
  QString codCtb;
  QString source;
  int code = 0; // codReduzidoMov, also its order
  QString direction;
  QString kind;
  Money value;
  QString transferAccount;
  QString transferSource;
};

// One line of a single account's statement while it is being classified; value holds the positive
// amount, with its sign moved into inOut.
struct StatementLine {
  QString inOut; // "E" money in, "S" money out
  QString kind;  // empty until a classification claims the line
  QString source;
  Money value;
};

// One classification of the statement lines: its grouping query gives the
// record-21 contributions, its marking query the lines it claims.
struct Classification {
  // The type code written as TipoEntrSaida; direction is the TipoMovimentacao value, "1" for the
  // in classifications and "2" for the out ones.
  const char16_t *kind;
  const char16_t *direction;
  // grouping yields one row per source (and per other account) with a total; marking yields the
  // NLANC numbers of the lines it claims.
  QString grouping;
  QString marking;
  const char16_t *sourceColumn; // nullptr: the account's own source
  // Column names read from the grouping query's rows; valueColumn is set for every classification.
  const char16_t *valueColumn;
  const char16_t *transferAccountColumn; // nullptr: no other account
  const char16_t *transferSourceColumn;
  bool skipNegative = false; // a negative total neither contributes nor marks
};

// Every per-account statement reads from this exact text. forThePeriod finds it by plain text
// replacement, so a query that spells it any other way stays per-account.
const QString kStatement = QStringLiteral("FROM EXTRATO(?,'%',?,?,'A','','') E ");

// Joins a statement line to its revenue order, that revenue's distribution D (with CODRE and
// EXTRA) and the line's own account O, which supplies the source of funds.
const QString kRevenueJoins = QStringLiteral(
    "INNER JOIN RECEIT R ON R.ordcre = E.ordcre INNER JOIN RECDIS D ON D.ficha = R.ficha INNER JOIN DESCON O "
    "ON O.CONTA = E.conta ");
// The four CODRE prefixes that split kind 04 from kind 01: the revenue conditions with NOT go to
// 01, and without it to 04.
const QString kTransferCodes = QStringLiteral(
    "( D.CODRE LIKE '1325%' OR D.CODRE LIKE '1326%' OR D.CODRE LIKE '1327%' OR D.CODRE LIKE '1328%') ");
// Positive credits that are not transfers, fall outside those prefixes and carry EXTRA 'N'.
const QString kBudgetRevenue = QStringLiteral("WHERE E.CREDIT > 0 AND E.NTRANSF IS NULL AND NOT ") +
                               kTransferCodes + QStringLiteral("AND D.EXTRA = 'N' ");
const QString kTransferRevenue = QStringLiteral("WHERE E.CREDIT > 0 AND E.NTRANSF IS NULL AND ") +
                                 kTransferCodes + QStringLiteral("AND D.EXTRA = 'N' ");
// Transfer lines without a revenue order; kind 05 reads them as money arriving from the transfer's
// origin account.
const QString kTransferIn = QStringLiteral("WHERE e.Ntransf IS NOT NULL AND e.OrdCre IS NULL ");
// Lines whose revenue order names a transferring entity (kind 12).
const QString kEntityTransfer = QStringLiteral(
    "INNER JOIN ORDCRE C ON C.ordcre = E.ordcre INNER JOIN DESCON O ON O.CONTA = E.conta WHERE "
    "C.transfentidade IS NOT NULL ");
// Transfer lines joined to both ends: O is the origin account and D the destination. Kind 06
// therefore takes its source from O, and its other account and source from D.
const QString kTransferOut = QStringLiteral(
    "INNER JOIN TRANSFERENCIA T ON T.NTRANSF = E.NTRANSF INNER JOIN DESCON O ON O.CONTA = T.CONTAORIGEM "
    "INNER JOIN DESCON D ON D.CONTA = T.CONTADESTINO ");
// The last OR stands beside the three conditions joined by AND, so every
// line of an extra-budget commitment that is not a payable counts, whatever
// its cheque.
const QString kPayment = QStringLiteral(
    "INNER JOIN DESCON O ON O.CONTA = E.CONTA INNER JOIN ORDPAG P ON P.ORDPGSEQ = E.ORDPG INNER JOIN SUBORD "
    "S ON S.ordpg = P.ordpg INNER JOIN DESPES D ON D.PKEMP = S.pkemp WHERE ((E.Cheqn IS NULL) OR (E.Cheqn <> "
    "'DESCONTO')) AND E.ntransf is null AND D.TPEM <> 'EX' OR ( D.TPEM = 'EX' AND D.ano_resto is NULL ) ");

// Opens each single-source grouping with the account's source, built as group followed by code,
// which GROUP BY 1 gathers by.
const QString kSource = QStringLiteral("SELECT O.FonGrupo||O.FonCodigo AS FonteRecurso, ");
// Opens each marking query; DISTINCT keeps a line listed once even when the joins repeat it.
const QString kMarkLines = QStringLiteral("SELECT DISTINCT E.NLANC ");

// The classifications in the order they run; a later marking overwrites an
// earlier one. Lines no classification claims become kind "99" (in and out
// run in between, as the table places them).
const std::vector<Classification> &classificationsIn() {
  // Kinds 01, 04, 05 and 12 as "1" movements. Kind 12 alone skips negative totals: a group summing
  // below zero writes nothing, and if none is written its lines stay unclaimed and fall to 99.
  static const std::vector<Classification> kIn = {
      {u"01", u"1",
       kSource + QStringLiteral("SUM(E.CREDIT) AS ValorEntrada ") + kStatement + kRevenueJoins +
           kBudgetRevenue + QStringLiteral("GROUP BY 1"),
       kMarkLines + kStatement + kRevenueJoins + kBudgetRevenue, u"FonteRecurso", u"ValorEntrada", nullptr,
       nullptr},
      {u"04", u"1",
       kSource + QStringLiteral("SUM(E.CREDIT) AS ValorEntrada ") + kStatement + kRevenueJoins +
           kTransferRevenue + QStringLiteral("GROUP BY 1"),
       kMarkLines + kStatement + kRevenueJoins + kTransferRevenue, u"FonteRecurso", u"ValorEntrada", nullptr,
       nullptr},
      {u"05", u"1",
       QStringLiteral("SELECT COALESCE(O.CODIGO_TCE,O.Conta) AS ContaOrigem, O.FonGrupo||O.FonCodigo AS "
                      "FROrigem, SUM(E.CREDIT) AS ValorEntrada ") +
           kStatement +
           QStringLiteral(
               "INNER JOIN transferencia T ON T.NTransf = E.NTransf INNER JOIN DESCON O ON O.CONTA = "
               "T.contaorigem ") +
           kTransferIn + QStringLiteral("GROUP BY 1,2"),
       kMarkLines + kStatement + QStringLiteral("INNER JOIN transferencia T ON T.NTransf = E.NTransf ") +
           kTransferIn,
       nullptr, u"ValorEntrada", u"ContaOrigem", u"FROrigem"},
      {u"12", u"1",
       kSource + QStringLiteral("SUM(E.CREDIT) AS ValorEntrada ") + kStatement + kEntityTransfer +
           QStringLiteral("GROUP BY 1"),
       QStringLiteral("SELECT DISTINCT NLANC ") + kStatement +
           QStringLiteral("INNER JOIN ORDCRE C ON C.ordcre = E.ordcre WHERE C.transfentidade IS NOT NULL "),
       u"FonteRecurso", u"ValorEntrada", nullptr, nullptr, true},
  };
  return kIn;
}

// Kinds 02, 06 and 08 as "2" movements, each total positive: 02 negates its negative credits,
// while 06 and 08 sum debits.
const std::vector<Classification> &classificationsOut() {
  static const std::vector<Classification> kOut = {
      {u"02", u"2",
       kSource + QStringLiteral("SUM(E.CREDIT)*-1 AS ValorSaida ") + kStatement + kRevenueJoins +
           QStringLiteral("WHERE E.CREDIT < 0 AND E.NTRANSF IS NULL AND D.CODRE LIKE '9%' AND D.extra = 'N' "
                          "GROUP BY 1"),
       kMarkLines + kStatement + kRevenueJoins +
           QStringLiteral("WHERE E.CREDIT < 0 AND E.NTRANSF IS NULL AND D.CODRE LIKE '9%' "),
       u"FonteRecurso", u"ValorSaida", nullptr, nullptr},
      {u"06", u"2",
       QStringLiteral("SELECT O.FonGrupo||O.FonCodigo as FROrigem, COALESCE(D.CODIGO_TCE,D.Conta) AS "
                      "ContaDestino, D.FonGrupo||D.FonCodigo as FRDestino, SUM(E.DEBIT) AS vlTransfer ") +
           kStatement + kTransferOut + QStringLiteral("GROUP BY 1,2,3"),
       QStringLiteral("SELECT DISTINCT NLANC ") + kStatement + kTransferOut, u"FROrigem", u"vlTransfer",
       u"ContaDestino", u"FRDestino"},
      {u"08", u"2",
       kSource + QStringLiteral("SUM(E.DEBIT) AS ValorOP ") + kStatement + kPayment +
           QStringLiteral("GROUP BY 1"),
       kMarkLines + kStatement + kPayment, u"FonteRecurso", u"ValorOP", nullptr, nullptr},
  };
  return kOut;
}

// EXTRATO with every filter open is the account's lines of the period: the
// same lines for all accounts at once, each with its account.
const QString kPeriodStatement = QStringLiteral(
    "FROM (SELECT M.NLANC, M.CONTA, M.DTLAN, M.HISTO, COALESCE(M.DEBIT, 0) AS DEBIT, COALESCE(M.CREDI, 0) AS "
    "CREDIT, M.NTRANSF, M.ORDCRE, M.ORDPG, M.CHEQN FROM ORDCAI M WHERE M.DTLAN BETWEEN ? AND ?) E ");

// Turns each line's debit or credit into a direction and a positive amount, and the first true
// case wins. Example: DEBIT -30 gives 'E' and 30, CREDIT 45 gives 'E' and 45, and DEBIT 20 gives
// 'S' and 20.
const QString kLinesSelect =
    QStringLiteral("SELECT E.NLANC, O.FonGrupo||O.FonCodigo AS FonteRecurso, CASE WHEN E.DEBIT < 0 THEN 'E' "
                   "WHEN E.CREDIT < 0 THEN 'S' WHEN E.DEBIT > 0 THEN 'S' WHEN E.CREDIT > 0 THEN 'E' END AS "
                   "ENTRADASAIDA, CASE WHEN E.DEBIT < 0 THEN E.DEBIT * -1 WHEN E.CREDIT < 0 THEN E.CREDIT * "
                   "-1 WHEN E.DEBIT > 0 THEN E.DEBIT WHEN E.CREDIT > 0 THEN E.CREDIT END AS VALOR ");
// Drops lines with neither debit nor credit, which no CASE branch would place.
const QString kLinesJoin =
    QStringLiteral("INNER JOIN DESCON O ON O.CONTA = E.conta WHERE E.DEBIT <> 0 OR E.CREDIT <> 0");

// A statement over one account's statement made one over the period's
// lines of every account: the account leads the columns and the grouping.
QString forThePeriod(const QString &perAccount) {
  // Example: "SELECT X, SUM(V) ... GROUP BY 1,2" becomes "SELECT E.CONTA AS ContaExtrato, X,
  // SUM(V) ... GROUP BY 1, 2, 3". Each ordinal moves up by one, and the new first column leads the
  // grouping.
  QString sql = perAccount;
  sql.replace(kStatement, kPeriodStatement);
  const QString distinct = QStringLiteral("SELECT DISTINCT ");
  // The account column goes right after SELECT or SELECT DISTINCT, so DISTINCT still applies to
  // the whole row.
  const qsizetype selectEnd = sql.startsWith(distinct) ? distinct.size() : QStringLiteral("SELECT ").size();
  sql.insert(selectEnd, QStringLiteral("E.CONTA AS ContaExtrato, "));
  // The grouping is rebuilt from the numbers after the last GROUP BY alone, so it must end the
  // statement and list only ordinals.
  const qsizetype groupBy = sql.lastIndexOf(QStringLiteral("GROUP BY "));
  if (groupBy >= 0) {
    QStringList keys = {QStringLiteral("1")};
    for (const QString &k : sql.mid(groupBy + 9).split(u',', Qt::SkipEmptyParts))
      keys.append(QString::number(k.trimmed().toInt() + 1));
    sql = sql.left(groupBy) + QStringLiteral("GROUP BY ") + keys.join(QStringLiteral(", "));
  }
  return sql;
}

// The text an account is matched by: the engine's equality ignores
// trailing blanks.
QString accountKey(const QString &account) {
  // Example: "0042  " and "0042" give the same key, so lines, groups, marks and the lookup in
  // classifyAccount meet whatever trailing blanks the account carries.
  return WithoutTrailingBlanks(account).toString();
}

// One grouped row of a classification for an account: its total and, where the classification has
// those columns, its source and other account and source, still uncut.
struct Contribution {
  Money value;
  QString source, transferAccount, transferSource;
};

// Every account's statement lines and classifications of the period, each
// read in one statement: per account, the statements scanned the whole
// cash book once for each of a dozen queries (the account has no index
// to go by), which grew with the square of the municipality.
struct PeriodStatements {
  // number is NLANC cut to 20, as the marks are, so marked numbers find their lines; source is cut
  // to 3.
  struct Line {
    QString number, inOut, source;
    Money value;
  };
  QHash<QString, std::vector<Line>> lines; // by account, in statement order
  // Per classification (in then out), by account.
  std::vector<QHash<QString, std::vector<Contribution>>> groups;
  // groups[i] and marks[i] belong to the i-th classification, taken in then out; classifyAccount
  // walks them with its own counter in that order.
  std::vector<QHash<QString, std::vector<QString>>> marks;

  // Runs 1 + 2 × 7 = 15 statements in all, each bound to the period's start and end, whatever the
  // number of accounts.
  PeriodStatements(GenerationRun &run, const TreasuryPeriod &period) {
    const QList<Value> params = {Value::date(period.start), Value::date(period.end)};
    // The ORDER BY is added after the conversion, so each account's vector receives its lines by
    // date and then by number.
    Dataset rows = run.OpenQuery(forThePeriod(kLinesSelect + kStatement + kLinesJoin) +
                                     QStringLiteral(" ORDER BY E.DTLAN, E.NLANC"),
                                 params);
    for (; !rows.eof(); rows.next())
      lines[accountKey(rows.text(u"ContaExtrato"))].push_back(
          {fixedText(rows.text(u"NLANC"), 20), rows.text(u"ENTRADASAIDA"),
           fixedText(rows.text(u"FonteRecurso"), 3), rows.field(u"VALOR").asMoney()});
    // In then out: the same order classifyAccount and CtbStatementSql use.
    std::vector<const Classification *> all;
    for (const Classification &c : classificationsIn())
      all.push_back(&c);
    for (const Classification &c : classificationsOut())
      all.push_back(&c);
    for (const Classification *c : all) {
      QHash<QString, std::vector<Contribution>> byAccount;
      Dataset grouped = run.OpenQuery(forThePeriod(c->grouping), params);
      for (; !grouped.eof(); grouped.next())
        byAccount[accountKey(grouped.text(u"ContaExtrato"))].push_back(
            {grouped.field(c->valueColumn).asMoney(),
             c->sourceColumn ? grouped.text(c->sourceColumn) : QString(),
             c->transferAccountColumn ? grouped.text(c->transferAccountColumn) : QString(),
             c->transferSourceColumn ? grouped.text(c->transferSourceColumn) : QString()});
      // Pushed even when empty, so positions stay aligned with the classifications.
      groups.push_back(std::move(byAccount));
      QHash<QString, std::vector<QString>> marked;
      Dataset marking = run.OpenQuery(forThePeriod(c->marking), params);
      for (; !marking.eof(); marking.next())
        marked[accountKey(marking.text(u"ContaExtrato"))].push_back(fixedText(marking.text(u"NLANC"), 20));
      marks.push_back(std::move(marked));
    }
  }
};

// The movements of the whole file. Only the row added last can take a
// contribution (its movement code is the current one); any other
// contribution opens a row with the next code.
class Movements {
public:
  // Merges into the last row only when every field but the value matches; otherwise it starts a
  // row with the next code. Example: (A,"100","1","01",5), (A,"100","1","01",7) and
  // (A,"100","1","04",3) give code 1 worth 12 and code 2 worth 3, and adding the first again opens
  // code 3.
  void add(const QString &codCtb, const QString &source, const QString &direction, const QString &kind,
           Money value, const QString &transferAccount = {}, const QString &transferSource = {}) {
    // m_counter is the last row's code, so the code comparison always holds and only the other
    // fields decide a merge.
    Movement m{fixedText(codCtb, 20),          fixedText(source, 3),        m_counter, direction, kind, value,
               fixedText(transferAccount, 20), fixedText(transferSource, 3)};
    if (!m_rows.empty()) {
      Movement &last = m_rows.back();
      if (last.code == m.code && last.codCtb == m.codCtb && last.source == m.source &&
          last.direction == m.direction && last.kind == m.kind && last.transferAccount == m.transferAccount &&
          last.transferSource == m.transferSource) {
        last.value += value;
        return;
      }
    }
    // Codes start at 1 and rise by one per row across all accounts of the file.
    m.code = ++m_counter;
    // The index is taken before the push, so it points at the new row.
    m_byAccount[Dataset::keyText(Value::text(m.codCtb))].push_back(m_rows.size());
    m_rows.push_back(std::move(m));
  }

  // The rows of one account code, in the order they were added.
  std::vector<const Movement *> ofAccount(const QString &codCtb) const {
    // The pointers stay valid only until the next add, which may reallocate m_rows.
    std::vector<const Movement *> rows;
    for (std::size_t i : m_byAccount.value(Dataset::keyText(Value::text(codCtb))))
      rows.push_back(&m_rows[i]);
    return rows;
  }

private:
  // Every row in the order it was added; m_byAccount stores positions into this vector.
  std::vector<Movement> m_rows;
  QHash<QString, std::vector<std::size_t>> m_byAccount;
  // Code of the last row added, or 0 while there are none.
  int m_counter = 0;
};

// Classifies one bank account's statement lines of the period and adds its
// movements.
void classifyAccount(const PeriodStatements &period, Movements &movements, const Value &account,
                     const QString &codCtb, const QString &accountSource) {
  // The bank account's own number, not its court code, finds its lines, groups and marks.
  const QString key = accountKey(account.asString());
  std::vector<StatementLine> lines;
  // Maps a statement number to its position in lines; a number that repeats keeps its last
  // position.
  QHash<QString, std::size_t> byNumber;
  for (const PeriodStatements::Line &line : period.lines.value(key)) {
    byNumber.insert(line.number, lines.size());
    lines.push_back({line.inOut, QString(), line.source, line.value});
  }

  std::size_t index = 0;
  // Each call takes the next slot of groups and marks, so calls must come in the order
  // PeriodStatements read them.
  const auto classify = [&](const Classification &c) {
    const std::size_t at = index++;
    bool contributed = false;
    // Each group becomes one movement under codCtb. Classifications without a source column use
    // the bank account's own source instead.
    for (const Contribution &group : period.groups[at].value(key)) {
      if (c.skipNegative && group.value.isNegative())
        continue;
      contributed = true;
      movements.add(codCtb, c.sourceColumn ? group.source : accountSource, QString::fromUtf16(c.direction),
                    QString::fromUtf16(c.kind), group.value, group.transferAccount, group.transferSource);
    }
    // A skipNegative classification that wrote nothing claims no lines.
    if (c.skipNegative && !contributed)
      return;
    // A marked number missing from this account's lines is ignored. A line marked by several
    // classifications keeps the kind of the last one.
    for (const QString &number : period.marks[at].value(key)) {
      const auto line = byNumber.constFind(number);
      if (line != byNumber.cend())
        lines[*line].kind = QString::fromUtf16(c.kind);
    }
  };
  // Each unclaimed line of the given direction becomes a kind-99 movement with the line's own
  // source, and consecutive ones that match merge in Movements.add. Example: unclaimed 'E' lines
  // of 10 and 5, both with source "100", give one movement of 15.
  const auto unclassified = [&](const QString &inOut, const QString &direction) {
    for (const StatementLine &line : lines)
      if (line.kind.isEmpty() && line.inOut == inOut)
        movements.add(codCtb, line.source, direction, QStringLiteral("99"), line.value);
  };

  for (const Classification &c : classificationsIn())
    classify(c);
  // In lines are settled here, before any out classification marks.
  unclassified(QStringLiteral("E"), QStringLiteral("1"));
  for (const Classification &c : classificationsOut())
    classify(c);
  // Out lines are settled last, after every classification has marked.
  unclassified(QStringLiteral("S"), QStringLiteral("2"));
}

} // namespace

// Takes the entity and organ codes and the period from run.values(). Writes every record 10 first,
// then each record 20 followed by the 21s of its account code, or the no-data record when there is
// neither an opened account nor a balance.
void AcompMens_CTB(GenerationRun &run, OutputFile &file) {
  const RunValues &v = run.values();
  // The start and end of this period bound the opened accounts, the balances and every statement.
  const TreasuryPeriod period = TreasuryPeriodOf(v);
  const Value entity = Value::integer(v.entityCode);

  // Accounts opened in the month.
  Dataset opened = run.OpenQuery(
      QStringLiteral(
          "SELECT COALESCE(CODIGO_TCE,CONTA) as CodCtb, banco, agencia_xml as Agencia, dvagencia_xml as "
          "AgenciaDV, conta_xml as ContaBancaria, dv_conta_xml as ContaBancariaDV, CASE WHEN Balco LIKE "
          "'3114%' THEN '02' ELSE '01' END AS TipoConta, CASE WHEN Balco LIKE '3114%' THEN "
          "Coalesce(TipoAplicMG,'') ELSE '' END AS TipoAplicacao, '' AS NroSeqAplicacao, Nome_Completo as "
          "descContaBancaria, '2' AS "
          "ContaConvenio, '' AS NroConvenio, '' AS DtAssConvenio FROM descon WHERE Balco not like '3111%' "
          "AND EMPRESA = ? AND DTLAN BETWEEN ? AND ?"),
      {entity, Value::date(period.start), Value::date(period.end)});

  // Opening balances per account code and source of funds.
  std::vector<Balance> balances;
  // Example: ("ABC","1") and ("AB","C1") become "ABC\x1f1" and "AB\x1fC1", so the separator keeps
  // keys from colliding.
  QHash<QString, std::size_t> balanceIndex; // by account code and source
  const auto balanceKey = [](const QString &codCtb, const QString &source) {
    return codCtb + u'\x1f' + source;
  };
  // Appends a balance with no closing amount yet and returns its position, which balanceIndex now
  // maps to.
  const auto addBalance = [&](const QString &codCtb, const QString &source, Money openingBalance) {
    balanceIndex.insert(balanceKey(codCtb, source), balances.size());
    balances.push_back({codCtb, source, openingBalance, Money()});
    return balances.size() - 1;
  };
  // Shared by both balance queries: %1 adds the bank account column, %2 names the sum, %3 picks
  // the date comparison and %4 the grouping. A balance is credits minus debits.
  const QString balanceSql = QStringLiteral(
      "select COALESCE(a.CODIGO_TCE,a.CONTA) as CodCtb, %1a.fongrupo||a.fonCodigo as FonteRecurso, sum ( "
      "b.credi - b.debit ) as %2 from ordcai b inner join descon a on a.conta = b.conta where a.balco not "
      "like '3111%' and a.empresa = ? and (b.dtlan %3 ?) GROUP BY %4");
  // Opening balance: every line dated before the period start, per court code and source.
  Dataset opening = run.OpenQuery(
      balanceSql.arg(QString(), QStringLiteral("SaldoInicial"), QStringLiteral("<"), QStringLiteral("1,2")),
      {entity, Value::date(period.start)});
  for (; !opening.eof(); opening.next())
    addBalance(fixedText(opening.text(u"CodCtb"), 20), fixedText(opening.text(u"FonteRecurso"), 3),
               opening.field(u"SaldoInicial").asMoney());

  // Closing balances and the statement of every account. Accounts that
  // share a court code and a source make one balance: their closing
  // balances add up, as their opening balances did.
  Dataset closing =
      run.OpenQuery(balanceSql.arg(QStringLiteral("a.CONTA as Conta, "), QStringLiteral("SaldoFinal"),
                                   QStringLiteral("<="), QStringLiteral("1,2,3")),
                    {entity, Value::date(period.end)});
  // Both counts take the closing rows, one per court code, bank account and source.
  run.setPartialTotal(closing.rowCount());
  file.setRecordCount(closing.rowCount());
  Movements movements;
  // Read once before the loop; classifying each account below uses these results and runs no query
  // of its own.
  const PeriodStatements statements(run, period);
  for (; !closing.eof(); run.NextRecord(closing)) {
    const QString codCtb = fixedText(closing.text(u"CodCtb"), 20);
    const QString source = fixedText(closing.text(u"FonteRecurso"), 3);
    const auto found = balanceIndex.constFind(balanceKey(codCtb, source));
    // A key with no opening row gets a zero opening balance and is appended after the existing
    // balances.
    const std::size_t balance = found != balanceIndex.cend() ? *found : addBalance(codCtb, source, Money());
    // Uses += because several bank accounts may share a court code and source.
    balances[balance].closing += closing.field(u"SaldoFinal").asMoney();
    // Passes the full source; Movements.add cuts it to 3 itself.
    classifyAccount(statements, movements, closing.field(u"Conta"), codCtb, closing.text(u"FonteRecurso"));
  }

  const QString remedy = QStringLiteral("INFORMAR EM: MÓDULO CONTAS - CONTA CORRENTES  - MANUTENÇÃO.");
  const QString problem = QStringLiteral("NÃO INFORMADO.");
  // A missing bank, branch, name or number is logged with the same remedy, and the record is still
  // written with the field blank.
  for (opened.first(); !opened.eof(); opened.next()) {
    const QString codCtb = fixedText(opened.text(u"CodCtb"), 20);
    const QString bank = fixedText(opened.text(u"banco"), 3);
    const QString branch = fixedText(opened.text(u"Agencia"), 6);
    const QString number = fixedText(opened.text(u"ContaBancaria"), 12);
    const QString description = fixedText(opened.text(u"descContaBancaria"), 50);
    if (IsBlank(bank))
      run.LogProblem(QStringLiteral("BANCO DA CONTA: ") + codCtb, problem, remedy);
    if (IsBlank(branch))
      run.LogProblem(QStringLiteral("AGENCIA DA CONTA: ") + codCtb, problem, remedy);
    if (IsBlank(description))
      run.LogProblem(QStringLiteral("NOME DA CONTA: ") + codCtb, problem, remedy);
    if (IsBlank(number))
      run.LogProblem(QStringLiteral("NUMERO DA CONTA: ") + codCtb, problem, remedy);
    // ContaConvenio is always "2" and the agreement fields are empty, whatever the query returned
    // for them.
    file.WriteLine(FormatRecord(kCtb10, {{u"tipoRegistro", u"10"},
                                         {u"CodCtb", codCtb},
                                         {u"codOrgao", v.organCode},
                                         {u"Banco", bank},
                                         {u"Agencia", branch},
                                         {u"AgenciaDV", fixedText(opened.text(u"AgenciaDV"), 1)},
                                         {u"ContaBancaria", number},
                                         {u"ContaBancariaDV", fixedText(opened.text(u"ContaBancariaDV"), 1)},
                                         {u"TipoConta", fixedText(opened.text(u"TipoConta"), 2)},
                                         {u"TipoAplicacao", fixedText(opened.text(u"TipoAplicacao"), 2)},
                                         {u"nroSeqAplicacao", QString()},
                                         {u"DescContaBancaria", description},
                                         {u"ContaConvenio", u"2"},
                                         {u"NroConvenio", QString()},
                                         {u"DtAssinaturaConvenio", QString()}}));
  }

  // Balances come in the order they were first seen: opening rows first, then keys found only
  // among the closing rows.
  for (const Balance &b : balances) {
    file.WriteLine(FormatRecord(kCtb20, {{u"tipoRegistro", u"20"},
                                         {u"codOrgao", v.organCode},
                                         {u"CodCtb", b.codCtb},
                                         {u"CodFontRecursos", b.source},
                                         {u"VlSaldoInicialFonte", b.opening},
                                         {u"vlSaldoFinalFonte", b.closing}}));
    // Every movement filed under the balance's account code follows it, in code order.
    for (const Movement *m : movements.ofAccount(b.codCtb)) {
      // Zero totals are dropped only here, after taking a code, so the written codes can skip
      // numbers. Example: codes 1, 2 and 3 with code 2 worth zero are written as 1 and 3.
      if (m->value.isZero())
        continue;
      file.WriteLine(FormatRecord(kCtb21, {{u"tipoRegistro", u"21"},
                                           {u"CodCtb", m->codCtb},
                                           {u"CodFontRecursos", m->source},
                                           {u"codReduzidoMov", QString::number(m->code)},
                                           {u"TipoMovimentacao", m->direction},
                                           {u"TipoEntrSaida", m->kind},
                                           {u"valorEntrSaida", m->value},
                                           {u"CodCtbTransf", m->transferAccount},
                                           {u"CodFonteCTBTransf", m->transferSource}}));
    }
  }

  // opened was only scanned, so whether it is empty still tells whether any record 10 was written.
  if (opened.isEmpty() && balances.empty())
    file.WriteNoDataRecord();
}

// Pairs each per-account text with its period form, for every statement PeriodStatements runs and
// in the same order: the lines query first, then each classification's grouping and marking.
std::vector<StatementClassSql> CtbStatementSql() {
  std::vector<StatementClassSql> out;
  const QString lines = kLinesSelect + kStatement + kLinesJoin;
  out.push_back({lines + QStringLiteral(" ORDER BY E.DTLAN, E.NLANC"),
                 forThePeriod(lines) + QStringLiteral(" ORDER BY E.DTLAN, E.NLANC")});
  // In then out, matching the positions in PeriodStatements.
  for (const auto *list : {&classificationsIn(), &classificationsOut()})
    for (const Classification &c : *list) {
      out.push_back({c.grouping, forThePeriod(c.grouping)});
      out.push_back({c.marking, forThePeriod(c.marking)});
    }
  return out;
}

} // namespace girn
