#pragma once

namespace girn {

class GenerationRun;
class OutputFile;

// CTB.CSV: the bank accounts opened in the month, every bank account's
// balance per source of funds, and its movements of the month by kind.
void AcompMens_CTB(GenerationRun &run, OutputFile &file);

} // namespace girn
