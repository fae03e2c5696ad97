#pragma once

#include "registers/RegisterTable.h"

#include <QString>

#include <optional>

namespace girn {

// The bank-account relation: every account of DESCON; only the court's
// code is written back.
RegisterTable MakeBankAccountTable();
void LoadBankAccounts(db::Connection &connection, RegisterTable &accounts);

// The supplier dates: every creditor but code 0, by name; only the two
// dates are written back.
RegisterTable MakeSupplierTable();
void LoadSuppliers(db::Connection &connection, RegisterTable &suppliers);

// "&OK" of both: nullopt and the success message, or the error's text.
inline const QString kSavedMessage = QStringLiteral("Alteração Salva Com Sucesso!");

// The generic search's filter over its rows: which rows show, and the
// message of a non-numeric text on an integer column.
struct SearchFilterResult {
  std::vector<int> rows;
  std::optional<QString> message;
};
// `column` is VarCampoFiltro; the kind is "I" for an integer column, "S"
// otherwise. A text column matches the text anywhere, without regard to
// case; an integer column matches the number exactly.
SearchFilterResult FilterSearchRows(const Dataset &rows, const QString &column, const QString &text);
// "I" or "S".
QString ColumnKind(const Column &column);

} // namespace girn
