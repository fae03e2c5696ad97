#pragma once

namespace girn {

class GenerationRun;
class OutputFile;

// BP, the balance sheet (annex 14), DVP, the statement of changes in net
// assets (annex 15), and DFC, the cash-flow statement (annex 18), copied from
// the statement packets the accounting module stores.
void DemoContabeis_BP(GenerationRun &run, OutputFile &file);
void DemoContabeis_DVP(GenerationRun &run, OutputFile &file);
void DemoContabeis_DFC(GenerationRun &run, OutputFile &file);

} // namespace girn
