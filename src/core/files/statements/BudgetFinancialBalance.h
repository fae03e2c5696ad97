#pragma once

namespace girn {

class GenerationRun;
class OutputFile;

// BO, the budget balance (annex 12), and BF, the financial balance
// (annex 13), copied from the statement packets the accounting module stores.
void DemoContabeis_BO(GenerationRun &run, OutputFile &file);
void DemoContabeis_BF(GenerationRun &run, OutputFile &file);

} // namespace girn
