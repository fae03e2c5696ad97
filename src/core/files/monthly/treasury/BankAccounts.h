#pragma once

#include <QString>

#include <vector>

namespace girn {

class GenerationRun;
class OutputFile;

// CTB.CSV: the bank accounts opened in the month, every bank account's
// balance per source of funds, and its movements of the month by kind.
void AcompMens_CTB(GenerationRun &run, OutputFile &file);

// The statements that read and classify the bank accounts' statement
// lines: each as written for one account's statement (EXTRATO, bound to the
// account and the period) and as the file runs it, once for the period,
// every account's rows led by the account (column ContaExtrato, bound to
// the period). The statement lines first, then each classification's
// grouping and marking.
struct StatementClassSql {
  QString perAccount;
  QString wholePeriod;
};
std::vector<StatementClassSql> CtbStatementSql();

} // namespace girn
