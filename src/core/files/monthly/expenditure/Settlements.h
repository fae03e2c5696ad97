#pragma once

namespace girn {

class GenerationRun;
class OutputFile;

// The settlements of the month and their annulments.
void AcompMens_LQD(GenerationRun &run, OutputFile &file); // LQD.CSV: settlements, sources, earlier competence
void AcompMens_ALQ(GenerationRun &run, OutputFile &file); // ALQ.CSV: annulments of settlements

} // namespace girn
