#pragma once

namespace girn {

class GenerationRun;
class OutputFile;

// The trial-balance remittance (besides its identification file).
void Balancete_BALANCETE(GenerationRun &run, OutputFile &file); // BALANCETE.CSV: accounts and their details
void Balancete_CONSID(GenerationRun &run, OutputFile &file);    // CONSID.CSV: considerations

} // namespace girn
