#pragma once

namespace girn {

class GenerationRun;

// The organs and the planning laws of the planning-instruments remittance.
void InstrPlan_ORGAO(GenerationRun &run); // ORGAO.CSV: every entity with its manager
void InstrPlan_LPP(GenerationRun &run);   // LPP.CSV: laws of the multi-year plan
void InstrPlan_LOA(GenerationRun &run);   // LOA.CSV: the annual budget law
void InstrPlan_LDO(GenerationRun &run);   // LDO.CSV: the budget-guidelines laws

} // namespace girn
