#pragma once

namespace girn {

class GenerationRun;
class OutputFile;

// NTF: the paper invoices behind the settlements of the month, with the
// commitments and settlements they support.
void AcompMens_NTF(GenerationRun &run, OutputFile &file);
// CVC: vehicles acquired in the month, their expenses, trips and
// write-offs.
void AcompMens_CVC(GenerationRun &run, OutputFile &file);

} // namespace girn
