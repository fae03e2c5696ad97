#pragma once

namespace girn {

class GenerationRun;
class OutputFile;

// The month's revenue in the monthly follow-up, each revenue split by source
// of funds.
void AcompMens_PAREC(GenerationRun &run, OutputFile &file); // PAREC.CSV: changes to the forecast
void AcompMens_REC(GenerationRun &run, OutputFile &file);   // REC.CSV: revenue collected
void AcompMens_ARC(GenerationRun &run, OutputFile &file);   // ARC.CSV: reversals of revenue

} // namespace girn
