#pragma once

namespace girn {

class GenerationRun;
class OutputFile;

// The organs and the planning laws of the planning-instruments remittance.
void InstrPlan_ORGAO(GenerationRun &run, OutputFile &file); // ORGAO.CSV: every entity with its manager
void InstrPlan_LPP(GenerationRun &run, OutputFile &file);   // LPP.CSV: laws of the multi-year plan
void InstrPlan_LOA(GenerationRun &run, OutputFile &file);   // LOA.CSV: the annual budget law
void InstrPlan_LDO(GenerationRun &run, OutputFile &file);   // LDO.CSV: the budget-guidelines laws

} // namespace girn
