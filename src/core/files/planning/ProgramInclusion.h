#pragma once

namespace girn {

class GenerationRun;
class OutputFile;

// The program-inclusion remittance: what was added to the multi-year plan
// after its approval. INCPRO lists the included and the amended programs,
// INCAMP the actions and targets of the included programs, IUOC the budget
// units in use that the initial budget does not have.
void IncluProg_INCPRO(GenerationRun &run, OutputFile &file);
void IncluProg_INCAMP(GenerationRun &run, OutputFile &file);
void IncluProg_IUOC(GenerationRun &run, OutputFile &file);

} // namespace girn
