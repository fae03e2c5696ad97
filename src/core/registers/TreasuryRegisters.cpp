/*
 * Builds and loads the register tables of two windows: bank accounts from DESCON and supplier
 * dates from DESFOR, each writing back only the columns listed for it. It also filters the rows of
 * the generic search by the clicked column, choosing the match by that column's kind.
 */
#include "registers/TreasuryRegisters.h"

#include "engine/FieldFormat.h"
#include "engine/Helpers.h"

namespace girn {

RegisterTable MakeBankAccountTable() {
  RegisterTable t(QStringLiteral("DESCON"), {QStringLiteral("CONTA")});
  // The window asks only for the court's code; the account's own data
  // belongs to the suite.
  t.setWrittenColumns({QStringLiteral("CODIGO_TCE")});
  return t;
}

void LoadBankAccounts(db::Connection &connection, RegisterTable &accounts) {
  accounts.load(connection, QStringLiteral("select * from descon"));
}

RegisterTable MakeSupplierTable() {
  RegisterTable t(QStringLiteral("DESFOR"), {QStringLiteral("CODIF")});
  t.setWrittenColumns({QStringLiteral("DTCAD"), QStringLiteral("DT_ALTERAR")});
  return t;
}

void LoadSuppliers(db::Connection &connection, RegisterTable &suppliers) {
  suppliers.load(connection, QStringLiteral("select Nome,Codif,CodTip,InsMf,Dt_Inserir,DtCad,Dt_Alterar from "
                                            "desFor where Codif <> '0' Order By 1"));
}

QString ColumnKind(const Column &column) {
  return column.type == Value::Type::Integer ? QStringLiteral("I") : QStringLiteral("S");
}

SearchFilterResult FilterSearchRows(const Dataset &rows, const QString &column, const QString &text) {
  SearchFilterResult result;
  const auto all = [&result, &rows] {
    for (qsizetype r = 0; r < rows.totalRowCount(); ++r)
      result.rows.push_back(static_cast<int>(r));
  };
  const int c = rows.indexOf(column);
  // A blank text, or a column not present in the rows, shows every row.
  if (IsBlank(text) || c < 0) {
    all();
    return result;
  }
  // Text columns match case-insensitively anywhere in the value, so "sil" finds "SILVA".
  if (ColumnKind(rows.columns()[c]) == u"S") {
    for (qsizetype r = 0; r < rows.totalRowCount(); ++r)
      if (rows.valueAt(r, c).asString().contains(text, Qt::CaseInsensitive))
        result.rows.push_back(static_cast<int>(r));
    return result;
  }
  // Any non-digit, including a minus sign or a space, sets the message and shows every row rather
  // than none.
  if (DigitsOnly(text) != text) {
    result.message = QStringLiteral("A Pesquisa por ") + column +
                     QStringLiteral(" aceita somente números! Clique na coluna que deseja pesquisar !");
    all();
    return result;
  }
  // The text and each value are compared as canonical numbers, so "007" matches 7. Null values
  // never match.
  const QString wanted = QString::number(text.toLongLong());
  for (qsizetype r = 0; r < rows.totalRowCount(); ++r)
    if (!rows.valueAt(r, c).isNull() && QString::number(rows.valueAt(r, c).asInteger()) == wanted)
      result.rows.push_back(static_cast<int>(r));
  return result;
}

} // namespace girn
