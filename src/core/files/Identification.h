#pragma once

namespace girn {

class GenerationRun;
class OutputFile;

// The identification file IDE of each remittance type.
void InstrPlan_IDE(GenerationRun &run, OutputFile &file);
void IncluProg_IDE(GenerationRun &run, OutputFile &file);
void AcompMens_IDE(GenerationRun &run, OutputFile &file);
void Balancete_IDE(GenerationRun &run, OutputFile &file);
void DemoContabeis_IDE(GenerationRun &run, OutputFile &file);

} // namespace girn
