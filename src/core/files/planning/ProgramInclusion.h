#pragma once

namespace girn {

class GenerationRun;

// The program-inclusion remittance: what was added to the multi-year plan
// after its approval. INCPRO lists the included and the amended programs,
// INCAMP the actions and targets of the included programs, IUOC the budget
// units in use that the initial budget does not have.
void IncluProg_INCPRO(GenerationRun &run);
void IncluProg_INCAMP(GenerationRun &run);
void IncluProg_IUOC(GenerationRun &run);

} // namespace girn
