#pragma once

namespace girn {

class GenerationRun;
class OutputFile;

// The approved budget of the planning instruments: DSP, the expenditure
// budget by budget line and source of funds, and REC, the revenue forecast by
// revenue code and source of funds. Each renumbers its half of the code table
// RELACIONAMENTO_TCE_I and stamps the codes on the budget rows before writing.
void InstrPlan_DSP(GenerationRun &run, OutputFile &file);
void InstrPlan_REC(GenerationRun &run, OutputFile &file);

} // namespace girn
