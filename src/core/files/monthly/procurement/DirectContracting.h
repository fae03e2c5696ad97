#pragma once

namespace girn {

class GenerationRun;
class OutputFile;

// REGADESAO: the adhesions to another body's price registration
// homologated in the month.
void AcompMens_REGADESAO(GenerationRun &run, OutputFile &file);
// DISPENSA: the dispensations and inexigibilities homologated in the month.
void AcompMens_DISPENSA(GenerationRun &run, OutputFile &file);

} // namespace girn
