#pragma once

namespace girn {

class GenerationRun;
class OutputFile;

// Files of the monthly follow-up for which the suite keeps no data: they
// say there is nothing to report ("99"); and the monthly disbursement
// schedule, a twelfth of the year's budget.
void AcompMens_OBELAC(GenerationRun &run, OutputFile &file); // OBELAC.CSV: other write-offs of commitments
void AcompMens_AOB(GenerationRun &run, OutputFile &file);    // AOB.CSV: their annulments
void AcompMens_DDC(GenerationRun &run, OutputFile &file);    // DDC.CSV: consolidated debt
void AcompMens_PARPPS(GenerationRun &run, OutputFile &file); // PARPPS.CSV: actuarial projection
void AcompMens_DCLRF(GenerationRun &run, OutputFile &file);  // DCLRF.CSV: complementary LRF data
void AcompMens_SUPDEF(GenerationRun &run, OutputFile &file); // SUPDEF.CSV: previous year's surplus or deficit
void AcompMens_CRONEM(GenerationRun &run, OutputFile &file); // CRONEM.CSV: monthly disbursement schedule
void AcompMens_METAREAL(GenerationRun &run, OutputFile &file); // METAREAL.CSV: physical targets achieved
void AcompMens_CONSID(GenerationRun &run, OutputFile &file);   // CONSID.CSV: considerations

} // namespace girn
