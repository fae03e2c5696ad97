#pragma once

namespace girn {

class GenerationRun;
class OutputFile;

// The payments of the month and their annulments.
void AcompMens_OPS(GenerationRun &run,
                   OutputFile &file); // OPS.CSV: orders, settlements paid, documents, withholdings
void AcompMens_AOP(GenerationRun &run, OutputFile &file); // AOP.CSV: annulments of orders of payment

} // namespace girn
