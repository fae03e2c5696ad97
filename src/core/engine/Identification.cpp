/*
 * Writes the IDE identification record of each remittance type from the run's settings, the
 * entity's row in TABEMPRESA and a CNPJ that, depending on the type, comes from the run, from
 * cadcli or from TABEMPRESA. Each public generator opens its file through run.BeginFile and
 * returns at once when that fails. It then opens its queries, sets the run's partial total from
 * the main query's rows and logs missing identification data through LogProblem without stopping.
 * Next it writes records with WriteLine, advancing with NextRecord until eof, and closes with
 * EndFile. FormatRecord gives each value the format code and width of the same position in a field
 * table, so a values list must follow its table's order.
 */
#include "engine/Identification.h"

#include "engine/FieldFormat.h"
#include "engine/GenerationRun.h"
#include "engine/Helpers.h"
#include "engine/RecordLayout.h"

#include <array>

namespace girn {

namespace {

// IDE of the planning instruments.
constexpr std::array<FieldSpec, 10> kInstrPlanIde = {{
    {u"codMunicipio", u"TF", 5},
    {u"cnpjMunicipio", u"SP", 14},
    {u"codOrgao", u"TF", 2},
    {u"tipoOrgao", u"TF", 2},
    {u"exercicioReferencia", u"IN", 4},
    {u"exercicioInicialPPA", u"IN", 4},
    {u"exercicioFinalPPA", u"IN", 4},
    {u"opcaoSemestralidade", u"IN", 1},
    {u"dataGeracao", u"DS", 8},
    {u"codControleRemessa", u"ST", 20},
}};

// IDE of the program inclusion.
constexpr std::array<FieldSpec, 8> kIncluProgIde = {{
    {u"codMunicipio", u"TF", 5},
    {u"cnpjMunicipio", u"TF", 14},
    {u"codOrgao", u"TF", 2},
    {u"tipoOrgao", u"TF", 2},
    {u"exercicioReferencia", u"TF", 4},
    {u"mesReferencia", u"TF", 2},
    {u"dataGeracao", u"DS", 8},
    {u"codControleRemessa", u"ST", 20},
}};

// IDE of the monthly follow-up and of the trial balance.
constexpr std::array<FieldSpec, 8> kMonthlyIde = {{
    {u"codMunicipio", u"TF", 5},
    {u"cnpjMunicipio", u"SP", 14},
    {u"codOrgao", u"TF", 2},
    {u"tipoOrgao", u"TF", 2},
    {u"exercicioReferencia", u"IN", 4},
    {u"mesReferencia", u"IN", 2},
    {u"dataGeracao", u"DS", 8},
    {u"codControleRemessa", u"ST", 20},
}};

// IDE of the accounting statements.
constexpr std::array<FieldSpec, 8> kStatementsIde = {{
    {u"codMunicipio", u"TF", 5},
    {u"cnpjMunicipio", u"SP", 14},
    {u"codOrgao", u"TF", 2},
    {u"tipoOrgao", u"TF", 2},
    {u"tipoBalanco", u"IN", 1},
    {u"exercicioReferencia", u"IN", 4},
    {u"dataGeracao", u"DS", 8},
    {u"codControleRemessa", u"ST", 20},
}};

// Caption given to BeginFile by the inclusion, monthly, trial-balance and statements files; the
// planning-instruments file passes its own caption, which has an extra dash.
const QString kCaption = QStringLiteral("4.01 IDE - Identificação da Remessa");

// The generation date as FormatShortDate renders the run clock's current day; it is asked again
// for every record written.
QString today(GenerationRun &run) {
  return FormatShortDate(run.clock().today());
}

// Logs a municipality code that is empty or blank per IsBlank, with the suffix naming the entity.
// It only logs: the records are still written with whatever code the run holds.
void checkMunicipalityCode(GenerationRun &run, const QString &suffix) {
  if (run.MunicipalityCode.isEmpty() || IsBlank(run.MunicipalityCode))
    run.LogProblem(QStringLiteral("CÓDIGO TRIBUNAL DO MUNICIPIO"), QStringLiteral("NÃO ENCONTRADO"),
                   QStringLiteral("VERIFICAR NA TELA DE GERAÇÃO DOS ARQUIVOS.") + suffix);
}

// The three checks of the monthly, trial-balance and statements IDE.
void checkIdentification(GenerationRun &run, const QString &cnpj, const QString &entityName) {
  const QString suffix = QStringLiteral(" ENTIDADE:  ") + entityName;
  checkMunicipalityCode(run, suffix);
  // Only emptiness is tested for the CNPJ, while the municipality code is also checked with
  // IsBlank.
  if (cnpj.isEmpty())
    run.LogProblem(
        QStringLiteral("CNPJ DA ENTIDADE"), QStringLiteral("NÃO ENCONTRADO"),
        QStringLiteral("INFORMAR EM: MÓDULO CONTAS - PARÂMETROS GERAIS - ENTIDADES CONTABEIS - ABA DADOS "
                       "DA ENTIDADE.") +
            suffix);
  // Only the run's GenerationDate is checked here; the records themselves take their date from the
  // run clock through today().
  if (run.GenerationDate.isEmpty())
    run.LogProblem(QStringLiteral("DATA"), QStringLiteral("NÃO ENCONTRADO NO COMPUTADOR LOCAL"),
                   QStringLiteral("VERIFICAR NA TELA DE GERAÇÃO DOS ARQUIVOS.") + suffix);
}

// Shared body of the monthly follow-up and trial-balance IDE: one kMonthlyIde record per cadcli
// row, each ending with CR LF.
void monthlyIde(GenerationRun &run) {
  if (!run.BeginFile(kCaption))
    return;
  TDM &dm = run.dm();
  // CdsAux drives the record loop, while CdsAux2 holds every TABEMPRESA row and is narrowed by the
  // key filters below.
  run.OpenQuery(QStringLiteral("select * from cadcli"), dm.CdsAux);
  run.OpenQuery2(QStringLiteral("SELECT * FROM TABEMPRESA "), dm.CdsAux2);
  run.setPartialTotal(dm.CdsAux.rowCount());

  // The CNPJ comes from the row whose tipo is 1, not from the run's entity; that filter is cleared
  // before the entity lookup.
  dm.CdsAux2.setKeyFilter({QStringLiteral("tipo")}, {QStringLiteral("1")});
  const QString cnpj = DigitsOnly(dm.CdsAux2.text(u"cgc"));
  dm.CdsAux2.clearFilter();
  dm.CdsAux2.setKeyFilter({QStringLiteral("empresa")}, {run.EntityText()});
  const QString name = dm.CdsAux2.text(u"NOME");
  // Name and organ type come from the run's entity row, so the CNPJ and the organ type can come
  // from different TABEMPRESA rows.
  const QString organType = OrganTypeCode(run, dm.CdsAux2.text(u"TIPO"), name);

  // The checks only log; the loop below writes the records even when a value is missing.
  checkIdentification(run, cnpj, name);
  while (!dm.CdsAux.eof()) {
    // The last field, codControleRemessa, is left empty.
    run.WriteLine(FormatRecord(kMonthlyIde, {run.MunicipalityCode, cnpj, run.OrganCode, organType,
                                             run.ExerciseYear, run.ReferenceMonth, today(run), QString()}),
                  true);
    // The loop depends on NextRecord to bring CdsAux to its end.
    run.NextRecord();
  }
  run.EndFile();
}

} // namespace

// Maps TIPO, after trimming, by its position in kTypes: " 3 " gives 3, then kTypes[2], then "02";
// "10" gives "07". Text that is not a number, or a number outside 1..10, logs the problem naming
// the entity and yields "00".
QString OrganTypeCode(GenerationRun &run, const QString &tipo, const QString &entityName) {
  bool ok = false;
  const int type = tipo.trimmed().toInt(&ok);
  static const char16_t *const kTypes[] = {u"02", u"01", u"02", u"04", u"03",
                                           u"04", u"08", u"05", u"09", u"07"};
  if (ok && type >= 1 && type <= 10)
    return QString::fromUtf16(kTypes[type - 1]);
  run.LogProblem(
      QStringLiteral("TIPO DO ORGÃO"), QStringLiteral("NÃO INFORMADO."),
      QStringLiteral("INFORMAR NO MÓDULO CONTAS - PARÂMETROS GERAIS - ENTIDADES CONTABEIS - ABA DADOS DA "
                     "ENTIDADE. ENTIDADE:  ") +
          entityName);
  return QStringLiteral("00");
}

// Steps back to the nearest leap year L at or before the exercise. The plan starts at L+2 once the
// exercise has reached it, else at L-2, and lasts four years. Example: 2025 gives L=2024 and 2025
// < 2026, so the plan is 2022..2025; 2026 gives 2026..2029.
PlanYears PlanYearsFor(int exerciseYear) {
  int leap = exerciseYear;
  while (!IsLeapYear(leap))
    --leap;
  const int first = exerciseYear >= leap + 2 ? leap + 2 : leap - 2;
  return {first, first + 3};
}

// Planning-instruments IDE: one kInstrPlanIde record per row of the run's entity in TABEMPRESA,
// carrying the plan years of the exercise and the run's LrfPeriod as opcaoSemestralidade. The CNPJ
// is run.EntityCnpj, not a table column.
void InstrPlan_IDE(GenerationRun &run) {
  if (!run.BeginFile(QStringLiteral("4.01 - IDE - Identificação da Remessa")))
    return;
  TDM &dm = run.dm();
  const PlanYears plan = PlanYearsFor(run.ExerciseYear.toInt());
  run.OpenQuery(QStringLiteral("select * from tabempresa where empresa = ") + run.EntityText(), dm.CdsAux);
  run.setPartialTotal(dm.CdsAux.rowCount());
  const QString organType = OrganTypeCode(run, dm.CdsAux.text(u"TIPO"), dm.CdsAux.text(u"NOME"));

  // These checks use IsBlank only, and their messages carry no entity suffix, unlike
  // checkIdentification.
  if (IsBlank(run.MunicipalityCode))
    run.LogProblem(QStringLiteral("CÓDIGO TRIBUNAL DO MUNICIPIO"), QStringLiteral("NÃO ENCONTRADO"),
                   QStringLiteral("VERIFICAR NA TELA DE GERAÇÃO DOS ARQUIVOS."));
  if (IsBlank(run.EntityCnpj))
    run.LogProblem(
        QStringLiteral("CNPJ DA ENTIDADE"), QStringLiteral("NÃO ENCONTRADO"),
        QStringLiteral("INFORMAR EM: MÓDULO ORÇAMENTO - CADASTROS AUXILIARES - ENTIDADES CONTABEIS - ABA "
                       "DADOS DA ENTIDADE"));

  while (!dm.CdsAux.eof()) {
    QStringList values = {run.MunicipalityCode,
                          run.EntityCnpj,
                          run.OrganCode,
                          organType,
                          run.ExerciseYear,
                          QString::number(plan.first),
                          QString::number(plan.last),
                          QString::number(run.LrfPeriod),
                          today(run),
                          QString()};
    // In the test environment the first four fields are replaced by the run's test values, and
    // only the first row is written whatever the query returns.
    if (run.VbGerarEmAmbienteTeste) {
      values[0] = run.test.VsCodigoMunicioParaTeste;
      values[1] = run.test.VsCnpjMunicipioParaTeste;
      values[2] = run.test.VsCodOrgao1ParaTeste;
      values[3] = run.test.VsTipoOrgao1ParaTeste;
      run.WriteLine(FormatRecord(kInstrPlanIde, values), true);
      run.NextRecord();
      break;
    }
    run.WriteLine(FormatRecord(kInstrPlanIde, values), true);
    run.NextRecord();
  }
  run.EndFile();
}

// Program-inclusion IDE: records are written only for a prefecture; otherwise the file is begun
// and ended with no lines. There is one record per cadcli row, with that row's cgc as CNPJ and the
// organ type of the run's entity.
void IncluProg_IDE(GenerationRun &run) {
  if (!run.BeginFile(kCaption))
    return;
  TDM &dm = run.dm();
  if (run.IsPrefecture) {
    run.OpenQuery(QStringLiteral(" select * from cadcli "), dm.CdsAux);
    run.setPartialTotal(dm.CdsAux.rowCount());
    run.OpenQuery2(QStringLiteral("SELECT * FROM TABEMPRESA WHERE EMPRESA = ") + run.EntityText(),
                   dm.CdsAux2);
    while (!dm.CdsAux.eof()) {
      const QString cnpj = DigitsOnly(dm.CdsAux.text(u"cgc"));
      // The organ type and the municipality check are redone for every row, so a missing value is
      // logged once per cadcli row.
      const QString organType = OrganTypeCode(run, dm.CdsAux2.text(u"TIPO"), dm.CdsAux2.text(u"NOME"));
      if (IsBlank(run.MunicipalityCode))
        run.LogProblem(QStringLiteral("CÓDIGO TRIBUNAL DO MUNICIPIO"), QStringLiteral("NÃO ENCONTRADO"),
                       QStringLiteral("VERIFICAR NA TELA DE GERAÇÃO DOS ARQUIVOS."));
      run.WriteLine(
          FormatRecord(kIncluProgIde, {run.MunicipalityCode, cnpj, run.OrganCode, organType, run.ExerciseYear,
                                       run.ReferenceMonth, today(run), QString()}),
          true);
      run.NextRecord();
    }
  }
  run.EndFile();
}

void AcompMens_IDE(GenerationRun &run) {
  // Same record layout and sources as the trial balance; see monthlyIde.
  monthlyIde(run);
}

void Balancete_IDE(GenerationRun &run) {
  monthlyIde(run);
}

// Statements IDE: like monthlyIde, but the CNPJ comes from the run's own entity row and a
// tipoBalanco field is added.
void DemoContabeis_IDE(GenerationRun &run) {
  if (!run.BeginFile(kCaption))
    return;
  TDM &dm = run.dm();
  run.OpenQuery(QStringLiteral("select * from cadcli"), dm.CdsAux);
  run.OpenQuery2(QStringLiteral("SELECT * FROM TABEMPRESA "), dm.CdsAux2);
  run.setPartialTotal(dm.CdsAux.rowCount());
  dm.CdsAux2.setKeyFilter({QStringLiteral("empresa")}, {run.EntityText()});
  const QString cnpj = DigitsOnly(dm.CdsAux2.text(u"cgc"));
  const QString name = dm.CdsAux2.text(u"NOME");
  const QString organType = OrganTypeCode(run, dm.CdsAux2.text(u"TIPO"), name);
  checkIdentification(run, cnpj, name);
  // tipoBalanco is "2" for organ type "02" and "1" for any other, including the "00" of a missing
  // type.
  const QString balanceType = organType == u"02" ? QStringLiteral("2") : QStringLiteral("1");

  const qsizetype rows = dm.CdsAux.rowCount();
  for (qsizetype row = 0; !dm.CdsAux.eof(); ++row) {
    // Every record but the last ends with CR LF: with 3 rows PulaLinha is true for rows 0 and 1
    // and false for row 2, so the file ends without a line end. PulaLinha keeps its last value on
    // the run.
    run.PulaLinha = row + 1 < rows;
    run.WriteLine(FormatRecord(kStatementsIde, {run.MunicipalityCode, cnpj, run.OrganCode, organType,
                                                balanceType, run.ExerciseYear, today(run), QString()}),
                  run.PulaLinha);
    run.NextRecord();
  }
  run.EndFile();
}

} // namespace girn
