#pragma once

namespace girn {

class GenerationRun;
class OutputFile;

// RSP.CSV: the payables carried over from earlier years: their balances (in
// January) and their movements in the month.
void AcompMens_RSP(GenerationRun &run, OutputFile &file);

} // namespace girn
