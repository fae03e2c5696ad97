#pragma once

namespace girn {

class GenerationRun;
class OutputFile;

// The month's changes to the expenditure budget; only the prefecture
// reports them.
void AcompMens_LAO(GenerationRun &run, OutputFile &file); // LAO.CSV: the laws that authorised them
void AcompMens_AOC(GenerationRun &run, OutputFile &file); // AOC.CSV: the decrees that made them

} // namespace girn
