/*
 * Writes monthly follow-up files. Eight of them share writeNothingToReport, whose query matches no
 * entity: the row count and record count are set to zero, and the file holds only the no-data
 * record. CRONEM sums the budget's appropriations per unit and expense group, then writes one
 * record 10 per group with a twelfth of that sum. Each writer sets the partial total and the
 * record count before it writes any line.
 */
#include "files/monthly/treasury/FiscalComplements.h"

#include "engine/GenerationRun.h"
#include "engine/RecordLayout.h"

#include <array>

namespace girn {

namespace {

// CRONEM's record 10 layout; the format call passes tipoRegistro, codOrgao, grupoDespesa and
// vlDotMensal explicitly.
constexpr std::array<FieldSpec, 5> kCronem10 = {{
    {u"tipoRegistro", u"TF", 2},
    {u"codOrgao", u"TF", 2},
    {u"codUnidade", u"TF", 5},
    {u"grupoDespesa", u"ST", 1},
    {u"vlDotMensal", u"VL", 14},
}};

// No entity has the code "0": the query stands for data the suite does not
// keep, so the file holds only the "99" record.
void writeNothingToReport(GenerationRun &run, OutputFile &file) {
  const Dataset rows = run.OpenQuery(QStringLiteral(" select * from TabEmpresa Where Empresa = '0' "));
  // The counts are set before the no-data record is written, so the file reports zero records.
  run.setPartialTotal(rows.rowCount());
  file.setRecordCount(rows.rowCount());
  if (rows.isEmpty())
    file.WriteNoDataRecord();
}

} // namespace

void AcompMens_OBELAC(GenerationRun &run, OutputFile &file) {
  writeNothingToReport(run, file);
}

void AcompMens_AOB(GenerationRun &run, OutputFile &file) {
  writeNothingToReport(run, file);
}

void AcompMens_DDC(GenerationRun &run, OutputFile &file) {
  writeNothingToReport(run, file);
}

void AcompMens_PARPPS(GenerationRun &run, OutputFile &file) {
  writeNothingToReport(run, file);
}

void AcompMens_DCLRF(GenerationRun &run, OutputFile &file) {
  writeNothingToReport(run, file);
}

void AcompMens_SUPDEF(GenerationRun &run, OutputFile &file) {
  writeNothingToReport(run, file);
}

void AcompMens_METAREAL(GenerationRun &run, OutputFile &file) {
  writeNothingToReport(run, file);
}

void AcompMens_CONSID(GenerationRun &run, OutputFile &file) {
  writeNothingToReport(run, file);
}

void AcompMens_CRONEM(GenerationRun &run, OutputFile &file) {
  // Every entity's budget lines are summed: the schedule is the
  // municipality's, the same twelfth in every month of the year.
  Dataset schedule = run.OpenQuery(
      QStringLiteral("select SUBSTRING(A.CODLO FROM 1 FOR 2) || '0' ||  SUBSTRING(A.CODLO FROM 5 FOR 2) as "
                     "CodUnidade,A.GRUPO, sum(a.dotac)/12 as Valor from desorc A group by 1,2 "));
  run.setPartialTotal(schedule.rowCount());
  file.setRecordCount(schedule.rowCount());
  // With no budget lines, only the no-data record is written.
  if (schedule.isEmpty()) {
    file.WriteNoDataRecord();
    return;
  }
  const RecordFormatter record(kCronem10, schedule);
  for (; !schedule.eof(); run.NextRecord(schedule))
    file.WriteLine(record.format({{u"tipoRegistro", u"10"},
                                  {u"codOrgao", run.values().organCode},
                                  {u"grupoDespesa", schedule.field(u"GRUPO")},
                                  {u"vlDotMensal", schedule.field(u"Valor").asMoney().rounded(2)}}));
}

} // namespace girn
