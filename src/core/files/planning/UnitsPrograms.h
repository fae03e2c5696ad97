#pragma once

namespace girn {

class GenerationRun;
class OutputFile;

// The structure of the multi-year plan in the planning-instruments remittance.
void InstrPlan_UOC(GenerationRun &run, OutputFile &file); // UOC.CSV: budget units in use
void InstrPlan_PRO(GenerationRun &run,
                   OutputFile &file); // PRO.CSV: programs with their resources per plan year
void InstrPlan_AMP(GenerationRun &run,
                   OutputFile &file); // AMP.CSV: actions with their targets per budget line

} // namespace girn
