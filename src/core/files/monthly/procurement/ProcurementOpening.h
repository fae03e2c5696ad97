#pragma once

namespace girn {

class GenerationRun;
class OutputFile;

// ITEM: the products created or changed in the reference month.
void AcompMens_ITEM(GenerationRun &run, OutputFile &file);
// REGLIC: the municipal decrees regulating procurement, of the month.
void AcompMens_REGLIC(GenerationRun &run, OutputFile &file);
// ABERLIC: the opening of each procurement homologated in the month, with
// its lots, items, quotations and allocations.
void AcompMens_ABERLIC(GenerationRun &run, OutputFile &file);

} // namespace girn
