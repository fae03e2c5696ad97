#pragma once

namespace girn {

class GenerationRun;
class OutputFile;

// The first data files of the monthly follow-up: who the month's files name,
// the organ with its responsible persons, and the consortia.
void AcompMens_PESSOA(GenerationRun &run, OutputFile &file); // PESSOA.CSV: suppliers registered or changed
void AcompMens_ORGAO(GenerationRun &run,
                     OutputFile &file); // ORGAO.CSV: the entity and its responsible persons
void AcompMens_CONSOR(GenerationRun &run, OutputFile &file); // CONSOR.CSV: always "99"

} // namespace girn
