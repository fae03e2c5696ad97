#pragma once

namespace girn {

class GenerationRun;
class OutputFile;

// The commitments of the month and their annulments.
void AcompMens_EMP(GenerationRun &run,
                   OutputFile &file); // EMP.CSV: commitments, sources, creditors, reinforcements
void AcompMens_ANL(GenerationRun &run, OutputFile &file); // ANL.CSV: annulments of commitments

} // namespace girn
