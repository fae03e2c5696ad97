#pragma once

namespace girn {

class GenerationRun;

// BP, the balance sheet (annex 14), DVP, the statement of changes in net
// assets (annex 15), and DFC, the cash-flow statement (annex 18), copied from
// the statement packets the accounting module stores.
void DemoContabeis_BP(GenerationRun &run);
void DemoContabeis_DVP(GenerationRun &run);
void DemoContabeis_DFC(GenerationRun &run);

} // namespace girn
