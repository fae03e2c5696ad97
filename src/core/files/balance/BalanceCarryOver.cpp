/*
 * Collects the trial balance's rows for one entity, month and year in memory, and moves them to
 * and from SICOM_MG_SALDOS inside the caller's transaction. Each contribution is merged into the
 * row of its (type, account, detail) key. m_index holds each row's position in m_rows, so rows
 * stay in the order of their first contribution. The previous month's closing balances are read
 * into m_previous, keyed by type and detail only, and GERAR_SICOM_MG_SALDOS uses them as openings.
 * loadPreviousMonth must therefore run before those contributions, and deleteStoredMonth before
 * store, or an earlier run's rows for the month stay next to the new ones.
 */
#include "files/balance/BalanceCarryOver.h"

namespace girn {

namespace {

// Leaves out the account. The 0x1f separator keeps ("a", "bc") apart from ("ab", "c") as long as
// no part contains it.
QString previousKey(const QString &type, const QString &detail) {
  return type + QChar(0x1f) + detail;
}

} // namespace

BalanceCarryOver::BalanceCarryOver(qint64 entity, int month, int year)
    : m_entity(entity), m_month(month), m_year(year) {}

QString BalanceCarryOver::keyOf(const QString &type, const QString &account, const QString &detail) {
  return type + QChar(0x1f) + account + QChar(0x1f) + detail;
}

void BalanceCarryOver::loadPreviousMonth(db::Transaction &transaction) {
  m_previous.clear();
  // Month 1 has no stored previous month, so m_previous stays empty and every lookup returns its
  // fallback. Month 13 reads month 12.
  if (m_month <= 1)
    return;
  const Dataset stored = transaction.query(
      QStringLiteral("SELECT CONTACORRENTE, DETALHE, SALDOFINAL FROM SICOM_MG_SALDOS  WHERE EXERCICIO = ?    "
                     "AND MES = ?    AND EMPRESA = ? "),
      {Value::integer(m_year), Value::integer(m_month - 1), Value::integer(m_entity)});
  const int type = stored.requireIndex(u"CONTACORRENTE");
  const int detail = stored.requireIndex(u"DETALHE");
  const int closing = stored.requireIndex(u"SALDOFINAL");
  // The query has no ORDER BY, so which of two rows with the same type and detail counts as first
  // depends on the order the database returns them in.
  for (qsizetype r = 0; r < stored.totalRowCount(); ++r) {
    const QString key = previousKey(stored.valueAt(r, type).asString(), stored.valueAt(r, detail).asString());
    // The lookup took the first row it found.
    if (!m_previous.contains(key))
      m_previous.insert(key, stored.valueAt(r, closing).asMoney());
  }
}

void BalanceCarryOver::deleteStoredMonth(db::Transaction &transaction) const {
  transaction.execute(
      QStringLiteral("DELETE FROM SICOM_MG_SALDOS WHERE EXERCICIO = ? AND MES = ? AND EMPRESA = ? "),
      {Value::integer(m_year), Value::integer(m_month), Value::integer(m_entity)});
}

void BalanceCarryOver::store(db::Transaction &transaction) const {
  // With nothing built, no statement is even prepared.
  if (m_rows.empty())
    return;
  // CODIGO 0: the table's trigger gives every row its own number.
  db::PreparedStatement insert = transaction.prepare(QStringLiteral(
      "INSERT INTO SICOM_MG_SALDOS (CODIGO, EMPRESA, MES, EXERCICIO, CONTACONTABIL, CONTACORRENTE, DETALHE, "
      "SALDOINICIAL, DEBIT, CREDIT, SALDOFINAL) VALUES (0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
  // The opening is written as NULL when unset, but closing() counts it as zero. For example, unset
  // opening, debit 50 and credit 20 store SALDOINICIAL NULL and SALDOFINAL 30.
  for (const Row &row : m_rows)
    insert.execute({Value::integer(m_entity), Value::integer(m_month), Value::integer(m_year),
                    Value::text(row.account), Value::text(row.type), Value::text(row.detail),
                    row.opening ? Value::money(*row.opening) : Value(), Value::money(row.debit),
                    Value::money(row.credit), Value::money(row.closing())});
}

// The parameter order (type, detail, account) differs from keyOf's (type, account, detail). Debit
// and credit always accumulate, whatever the mode.
void BalanceCarryOver::Gravar_SICOM_MG_SALDOS(const QString &type, const QString &detail,
                                              const QString &account, Opening mode, Money opening,
                                              Money debit, Money credit) {
  const QString key = keyOf(type, account, detail);
  auto found = m_index.constFind(key);
  if (found == m_index.cend()) {
    // The index is the size before push_back, so it points at the row about to be appended.
    found = m_index.insert(key, m_rows.size());
    m_rows.push_back({type, account, detail, std::nullopt, Money(), Money()});
  }
  Row &row = m_rows[*found];
  switch (mode) {
  case Opening::Keep:
    break;
  case Opening::Replace:
    // Overwrites any earlier opening of the row, including one built up by Add.
    row.opening = opening;
    break;
  case Opening::Add:
    // An unset opening counts as zero. Unset, then Add 100, then Add -30 gives 70.
    row.opening = row.opening.value_or(Money()) + opening;
    break;
  }
  row.debit += debit;
  row.credit += credit;
}

Money BalanceCarryOver::SALDO_ANTERIOR_SICOM_MG_SALDOS(const QString &type, const QString &detail,
                                                       Money fallback) const {
  return m_previous.value(previousKey(type, detail), fallback);
}

void BalanceCarryOver::GERAR_SICOM_MG_SALDOS(const QString &type, const QString &account,
                                             const QString &detail, const QString &entryKind,
                                             const QString &origin, Money debit, Money credit) {
  const QString kind = entryKind.trimmed();
  // Opening entries of the month only move the opening, by debit minus credit. Debit 100 and
  // credit 40 add 60 to the opening and leave the row's debit and credit unchanged.
  if (origin.trimmed() == u"ATU" && (kind == u"0" || kind == u"1")) {
    Gravar_SICOM_MG_SALDOS(type, detail, account, Opening::Add, debit - credit, Money(), Money());
    return;
  }
  // In January the opening stays as the account row or the opening entries set it.
  if (m_month == 1) {
    Gravar_SICOM_MG_SALDOS(type, detail, account, Opening::Keep, Money(), debit, credit);
    return;
  }
  // In later months every other movement replaces the opening with the previous month's closing,
  // or zero. This overwrites anything earlier opening entries added to the same row.
  Gravar_SICOM_MG_SALDOS(type, detail, account, Opening::Replace,
                         SALDO_ANTERIOR_SICOM_MG_SALDOS(type, detail, Money()), debit, credit);
}

} // namespace girn
