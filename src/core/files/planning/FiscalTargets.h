#pragma once

namespace girn {

class GenerationRun;
class OutputFile;

// The annexes of the budget-guidelines law and the purchase percentage of the
// planning instruments: MTFIS, the fiscal targets of the next three years;
// RFIS, the fiscal risks and the measures against them; MTBIARREC, the
// revenue collection targets per bimester; PERC, the percentage of purchases
// the prefecture reserves.
void InstrPlan_MTFIS(GenerationRun &run, OutputFile &file);
void InstrPlan_RFIS(GenerationRun &run, OutputFile &file);
void InstrPlan_MTBIARREC(GenerationRun &run, OutputFile &file);
void InstrPlan_PERC(GenerationRun &run, OutputFile &file);

} // namespace girn
