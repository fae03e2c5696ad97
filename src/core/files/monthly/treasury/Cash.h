#pragma once

namespace girn {

class GenerationRun;
class OutputFile;

// CAIXA.CSV: the organ's cash balance, the cash balance per source of funds
// and the month's cash movements by kind.
void AcompMens_CAIXA(GenerationRun &run, OutputFile &file);

} // namespace girn
