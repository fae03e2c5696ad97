#pragma once

#include <QString>

namespace girn {

class GenerationRun;
class OutputFile;

// EXT.CSV: the extra-budget codes used for the first time in the year, the
// month's balance of every code and source of funds, and the payment orders
// that paid extra-budget items with their payment documents.
void AcompMens_EXT(GenerationRun &run, OutputFile &file);
// AEX.CSV: the month's annulments of extra-budget receipts and payments.
void AcompMens_AEX(GenerationRun &run, OutputFile &file);

// EXT's statements, with :ENT (the entity) and :MES (the month) where
// their values go.
enum class ExtMovements { Receipts, Payments, Transfers };
// FROM ... WHERE of the year's movements of a kind that reach extra-budget
// items; `suffix` follows each alias.
QString ExtMovementsSql(ExtMovements kind, const QString &suffix = {});
// "AND EXTRACT(MONTH FROM column) comparison :MES".
QString ExtMonthSql(const QString &column, const char *comparison);
QString ExtNewCodesSql(); // record 10: the codes new in the month
QString ExtBalancesSql(); // record 20: balances per code and source of funds

} // namespace girn
