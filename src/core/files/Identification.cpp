/*
 * Writes the identification (IDE) file that opens each remittance. Each generator opens its query
 * through the run and sets the run's partial total and the file's record count from that query's
 * row count. It logs any missing identification value as a problem, then writes one fixed-layout
 * line per row, stepping with run.NextRecord. The field tables give each column's name, format
 * code and width in the order written; FormatRecord or RecordFormatter fills them from name-value
 * pairs. The monthly follow-up and the trial balance share one routine, while the planning,
 * inclusion and statements variants differ in their fields and in where they find the entity and
 * its CNPJ.
 */
#include "files/Identification.h"

#include "engine/FieldFormat.h"
#include "engine/GenerationRun.h"
#include "engine/Helpers.h"
#include "engine/OrganType.h"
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

// The generation date comes from the run's clock, not the system's, so every line of a run carries
// the same clock's day in FormatShortDate's form.
QString today(GenerationRun &run) {
  return FormatShortDate(run.clock().today());
}

void checkMunicipalityCode(GenerationRun &run, const QString &suffix) {
  const QString &code = run.values().municipalityCode;
  // Both an empty code and one that IsBlank accepts are reported. The suffix is appended to the
  // remedy text so that the message names the entity.
  if (code.isEmpty() || IsBlank(code))
    run.LogProblem(QStringLiteral("CÓDIGO TRIBUNAL DO MUNICIPIO"), QStringLiteral("NÃO ENCONTRADO"),
                   QStringLiteral("VERIFICAR NA TELA DE GERAÇÃO DOS ARQUIVOS.") + suffix);
}

// The three checks of the monthly, trial-balance and statements IDE.
void checkIdentification(GenerationRun &run, const QString &cnpj, const QString &entityName) {
  // The two spaces after "ENTIDADE:" are part of the text, giving for example " ENTIDADE:
  // PREFEITURA" at the end of the remedy.
  const QString suffix = QStringLiteral(" ENTIDADE:  ") + entityName;
  checkMunicipalityCode(run, suffix);
  // Unlike the municipality code, the CNPJ is tested only with isEmpty, so a value made of spaces
  // is not reported.
  if (cnpj.isEmpty())
    run.LogProblem(
        QStringLiteral("CNPJ DA ENTIDADE"), QStringLiteral("NÃO ENCONTRADO"),
        QStringLiteral("INFORMAR EM: MÓDULO CONTAS - PARÂMETROS GERAIS - ENTIDADES CONTABEIS - ABA DADOS "
                       "DA ENTIDADE.") +
            suffix);
  // The generation date is reported when it is missing from the run values, although the lines
  // themselves take their date from today(run).
  if (run.values().generationDate.isEmpty())
    run.LogProblem(QStringLiteral("DATA"), QStringLiteral("NÃO ENCONTRADO NO COMPUTADOR LOCAL"),
                   QStringLiteral("VERIFICAR NA TELA DE GERAÇÃO DOS ARQUIVOS.") + suffix);
}

// The entity's row among all entities, as the identification files find it.
struct EntityRow {
  QString cnpj;
  QString name;
  QString tipo;
};

// Leaves the dataset unfiltered on return, so later lookups in entities see every row again.
EntityRow entityRow(Dataset &entities, const QString &entityText) {
  entities.setKeyFilter({QStringLiteral("empresa")}, {entityText});
  EntityRow row{DigitsOnly(entities.text(u"cgc")), entities.text(u"NOME"), entities.text(u"TIPO")};
  entities.clearFilter();
  return row;
}

void monthlyIde(GenerationRun &run, OutputFile &file) {
  const RunValues &v = run.values();
  // cadcli drives the lines, with one identification line per row; every line carries the same
  // entity data.
  Dataset client = run.OpenQuery(QStringLiteral("select * from cadcli"));
  Dataset entities = run.OpenQuery(QStringLiteral("SELECT * FROM TABEMPRESA "));
  run.setPartialTotal(client.rowCount());
  file.setRecordCount(client.rowCount());

  // The municipality's CNPJ is the prefecture's, whichever entity sends.
  entities.setKeyFilter({QStringLiteral("tipo")}, {QStringLiteral("1")});
  const QString cnpj = DigitsOnly(entities.text(u"cgc"));
  // The filter is cleared here so that entityRow starts from all entities when it applies its own
  // filter.
  entities.clearFilter();
  const EntityRow entity = entityRow(entities, v.entityText());
  // The organ type comes from the sending entity's own row, not from the prefecture's.
  const QString organType = OrganTypeCode(run, entity.tipo, entity.name);

  // Problems are logged once per file, before any line is written, so they are logged even when
  // cadcli has no rows.
  checkIdentification(run, cnpj, entity.name);
  while (!client.eof()) {
    file.WriteLine(FormatRecord(kMonthlyIde, {{u"codMunicipio", v.municipalityCode},
                                              {u"cnpjMunicipio", cnpj},
                                              {u"codOrgao", v.organCode},
                                              {u"tipoOrgao", organType},
                                              {u"exercicioReferencia", v.exerciseYear},
                                              {u"mesReferencia", v.referenceMonth},
                                              {u"dataGeracao", today(run)},
                                              {u"codControleRemessa", QString()}}));
    run.NextRecord(client);
  }
}

} // namespace

// PlanYearsFor turns the exercise year into the plan's first and last years, which are written as
// exercicioInicialPPA and exercicioFinalPPA.
void InstrPlan_IDE(GenerationRun &run, OutputFile &file) {
  const RunValues &v = run.values();
  const PlanYears plan = PlanYearsFor(v.exerciseYear.toInt());
  // Here the entity's own TABEMPRESA row, found by entityCode, drives the lines; in monthlyIde
  // cadcli does.
  Dataset entity = run.OpenQuery(QStringLiteral("select * from tabempresa where empresa = ?"),
                                 {Value::integer(v.entityCode)});
  run.setPartialTotal(entity.rowCount());
  file.setRecordCount(entity.rowCount());
  const QString organType = OrganTypeCode(run, entity.text(u"TIPO"), entity.text(u"NOME"));

  // These checks use IsBlank alone and add no entity suffix. The CNPJ checked is v.entityCnpj from
  // the run values, not one read from TABEMPRESA.
  if (IsBlank(v.municipalityCode))
    run.LogProblem(QStringLiteral("CÓDIGO TRIBUNAL DO MUNICIPIO"), QStringLiteral("NÃO ENCONTRADO"),
                   QStringLiteral("VERIFICAR NA TELA DE GERAÇÃO DOS ARQUIVOS."));
  if (IsBlank(v.entityCnpj))
    run.LogProblem(
        QStringLiteral("CNPJ DA ENTIDADE"), QStringLiteral("NÃO ENCONTRADO"),
        QStringLiteral("INFORMAR EM: MÓDULO ORÇAMENTO - CADASTROS AUXILIARES - ENTIDADES CONTABEIS - ABA "
                       "DADOS DA ENTIDADE"));

  const RecordFormatter record(kInstrPlanIde);
  while (!entity.eof()) {
    // The court's test environment knows its own municipality and organ.
    const bool test = v.testEnvironment;
    file.WriteLine(record.format({{u"codMunicipio", test ? v.test.municipalityCode : v.municipalityCode},
                                  {u"cnpjMunicipio", test ? v.test.municipalityCnpj : v.entityCnpj},
                                  {u"codOrgao", test ? v.test.organ1Code : v.organCode},
                                  {u"tipoOrgao", test ? v.test.organ1Type : organType},
                                  {u"exercicioReferencia", v.exerciseYear},
                                  {u"exercicioInicialPPA", QString::number(plan.first)},
                                  {u"exercicioFinalPPA", QString::number(plan.last)},
                                  {u"opcaoSemestralidade", QString::number(v.lrfPeriod)},
                                  {u"dataGeracao", today(run)},
                                  {u"codControleRemessa", QString()}}));
    run.NextRecord(entity);
    // In the test environment the loop stops after one line, so the file holds a single
    // identification line whatever the row count.
    if (test)
      break;
  }
}

void IncluProg_IDE(GenerationRun &run, OutputFile &file) {
  const RunValues &v = run.values();
  // Only the prefecture sends program inclusions; another entity's file
  // stays empty, and the file list counts the entity's own row, as the run
  // found it.
  if (!v.isPrefecture) {
    file.setRecordCount(1);
    return;
  }
  Dataset client = run.OpenQuery(QStringLiteral(" select * from cadcli "));
  run.setPartialTotal(client.rowCount());
  file.setRecordCount(client.rowCount());
  const Dataset entity = run.OpenQuery(QStringLiteral("SELECT * FROM TABEMPRESA WHERE EMPRESA = ?"),
                                       {Value::integer(v.entityCode)});
  while (!client.eof()) {
    // The CNPJ is read from each cadcli row, not from TABEMPRESA as in the other IDE files.
    const QString cnpj = DigitsOnly(client.text(u"cgc"));
    // The organ type and the blank-code check run inside the loop, so a blank municipality code is
    // logged once per cadcli row; three rows give three identical entries.
    const QString organType = OrganTypeCode(run, entity.text(u"TIPO"), entity.text(u"NOME"));
    if (IsBlank(v.municipalityCode))
      run.LogProblem(QStringLiteral("CÓDIGO TRIBUNAL DO MUNICIPIO"), QStringLiteral("NÃO ENCONTRADO"),
                     QStringLiteral("VERIFICAR NA TELA DE GERAÇÃO DOS ARQUIVOS."));
    file.WriteLine(FormatRecord(kIncluProgIde, {{u"codMunicipio", v.municipalityCode},
                                                {u"cnpjMunicipio", cnpj},
                                                {u"codOrgao", v.organCode},
                                                {u"tipoOrgao", organType},
                                                {u"exercicioReferencia", v.exerciseYear},
                                                {u"mesReferencia", v.referenceMonth},
                                                {u"dataGeracao", today(run)},
                                                {u"codControleRemessa", QString()}}));
    run.NextRecord(client);
  }
}

// Writes the same layout, from the same queries, as Balancete_IDE.
void AcompMens_IDE(GenerationRun &run, OutputFile &file) {
  monthlyIde(run, file);
}

// Writes the same layout as AcompMens_IDE through monthlyIde.
void Balancete_IDE(GenerationRun &run, OutputFile &file) {
  monthlyIde(run, file);
}

void DemoContabeis_IDE(GenerationRun &run, OutputFile &file) {
  const RunValues &v = run.values();
  Dataset client = run.OpenQuery(QStringLiteral("select * from cadcli"));
  Dataset entities = run.OpenQuery(QStringLiteral("SELECT * FROM TABEMPRESA "));
  run.setPartialTotal(client.rowCount());
  file.setRecordCount(client.rowCount());
  const EntityRow entity = entityRow(entities, v.entityText());
  const QString organType = OrganTypeCode(run, entity.tipo, entity.name);
  // Unlike monthlyIde, the CNPJ that is checked and written here is the sending entity's own, not
  // the prefecture's.
  checkIdentification(run, entity.cnpj, entity.name);
  // tipoBalanco is "2" only when the organ type code is "02"; any other code, such as "01", gives
  // "1".
  const QString balanceType = organType == u"02" ? QStringLiteral("2") : QStringLiteral("1");

  // Like every statement file, the last line ends without CR LF.
  const qsizetype rows = client.rowCount();
  // The flag row + 1 < rows is false only on the last row. With 3 rows, rows 0 and 1 end with CR
  // LF and row 2 does not.
  for (qsizetype row = 0; !client.eof(); ++row) {
    file.WriteLine(FormatRecord(kStatementsIde, {{u"codMunicipio", v.municipalityCode},
                                                 {u"cnpjMunicipio", entity.cnpj},
                                                 {u"codOrgao", v.organCode},
                                                 {u"tipoOrgao", organType},
                                                 {u"tipoBalanco", balanceType},
                                                 {u"exercicioReferencia", v.exerciseYear},
                                                 {u"dataGeracao", today(run)},
                                                 {u"codControleRemessa", QString()}}),
                   row + 1 < rows);
    run.NextRecord(client);
  }
}

} // namespace girn
