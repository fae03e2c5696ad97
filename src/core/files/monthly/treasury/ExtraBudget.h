#pragma once

namespace girn {

class GenerationRun;
class OutputFile;

// EXT.CSV: the extra-budget codes used for the first time in the year, the
// month's balance of every code and source of funds, and the payment orders
// that paid extra-budget items with their payment documents.
void AcompMens_EXT(GenerationRun &run, OutputFile &file);
// AEX.CSV: the month's annulments of extra-budget receipts and payments.
void AcompMens_AEX(GenerationRun &run, OutputFile &file);

} // namespace girn
