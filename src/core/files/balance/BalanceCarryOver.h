#pragma once

#include "data/Money.h"
#include "db/Firebird.h"

#include <QHash>
#include <QString>

#include <optional>
#include <vector>

namespace girn {

// The trial balance's rows of one entity, month and year, built during a
// run and stored in SICOM_MG_SALDOS, whose rows of the previous month give
// the details their opening balances. Month 13 (closing) follows month 12.
class BalanceCarryOver {
public:
  // How a contribution treats the row's opening balance.
  enum class Opening {
    Keep,    // left as it is (unset on a new row)
    Replace, // the account's balance, or the previous month's closing
    Add,     // opening entries of the month: they add up
  };

  BalanceCarryOver(qint64 entity, int month, int year);

  // Reads the closing balances the entity's previous month stored, once;
  // looked up by detail type and key afterwards. January has none.
  void loadPreviousMonth(db::Transaction &transaction);
  // Removes what an earlier run stored for the entity and month; the other
  // entities' rows stay.
  void deleteStoredMonth(db::Transaction &transaction) const;
  // Inserts every row built; a refused insert raises DatabaseError.
  void store(db::Transaction &transaction) const;

  // Adds one contribution to the row of the key (type, account, detail).
  void Gravar_SICOM_MG_SALDOS(const QString &type, const QString &detail, const QString &account,
                              Opening mode, Money opening, Money debit, Money credit);
  // The previous month's closing balance of the detail, or `fallback`.
  Money SALDO_ANTERIOR_SICOM_MG_SALDOS(const QString &type, const QString &detail, Money fallback) const;
  // One grouped movement row of a detail query: `origin` "ATU" for the
  // month's movements, "ANT" for details that moved in earlier months.
  void GERAR_SICOM_MG_SALDOS(const QString &type, const QString &account, const QString &detail,
                             const QString &entryKind, const QString &origin, Money debit, Money credit);

  struct Row {
    QString type;
    QString account;
    QString detail;
    std::optional<Money> opening; // unset: NULL in the table, zero in sums
    Money debit;
    Money credit;
    Money closing() const { return opening.value_or(Money()) + debit - credit; }
  };
  const std::vector<Row> &rows() const { return m_rows; }

private:
  static QString keyOf(const QString &type, const QString &account, const QString &detail);

  qint64 m_entity;
  int m_month;
  int m_year;
  std::vector<Row> m_rows;
  QHash<QString, std::size_t> m_index;
  QHash<QString, Money> m_previous; // by type and detail key
};

} // namespace girn
