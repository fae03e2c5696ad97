#pragma once

namespace girn {

class GenerationRun;

// The structure of the multi-year plan in the planning-instruments remittance.
void InstrPlan_UOC(GenerationRun &run); // UOC.CSV: budget units in use
void InstrPlan_PRO(GenerationRun &run); // PRO.CSV: programs with their resources per plan year
void InstrPlan_AMP(GenerationRun &run); // AMP.CSV: actions with their targets per budget line

} // namespace girn
