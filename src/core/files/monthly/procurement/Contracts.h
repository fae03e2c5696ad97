#pragma once

namespace girn {

class GenerationRun;
class OutputFile;

// CONTRATOS: the contracts signed in the month with their items,
// allocations, signatories and the addenda signed in the month.
void AcompMens_CONTRATOS(GenerationRun &run, OutputFile &file);
// CONV: agreements and transfer contracts; none are reported.
void AcompMens_CONV(GenerationRun &run, OutputFile &file);

} // namespace girn
