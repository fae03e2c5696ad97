#pragma once

#include <QString>

namespace girn {

class GenerationRun;
class OutputFile;

// The month's revenue in the monthly follow-up, each revenue split by source
// of funds.
void AcompMens_PAREC(GenerationRun &run, OutputFile &file); // PAREC.CSV: changes to the forecast
void AcompMens_REC(GenerationRun &run, OutputFile &file);   // REC.CSV: revenue collected
void AcompMens_ARC(GenerationRun &run, OutputFile &file);   // ARC.CSV: reversals of revenue

// The names of REC's revenue headings: for each heading (RecDis.Cod_Tce),
// the first name, upper-cased, of the revenue codes sharing the first 10
// characters of the code of one of its lines (13 for deductions, headings
// starting with 9), one row per distinct heading and name, by heading.
QString RevenueHeadingNamesSql();

} // namespace girn
