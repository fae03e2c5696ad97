/*
 * Writes the ORGAO, LPP, LOA and LDO files of the planning-instruments remittance. Each entry
 * point opens one query through the run and sets the run's partial total and the file's record
 * count from its row count. It then formats records by a fixed field layout and writes them line
 * by line. A blank required value is logged as a problem, but its record is still written. LPP and
 * LDO share writeLaws and the same amending-law sub-selects, and differ only in their query,
 * column names, labels and remedy text.
 */
#include "files/planning/OrgansLaws.h"

#include "engine/FieldFormat.h"
#include "engine/GenerationRun.h"
#include "engine/Helpers.h"
#include "engine/OrganType.h"
#include "engine/RecordLayout.h"
#include "files/planning/PlanningCommon.h"

#include <array>

namespace girn {

namespace {

// ORGAO: the court organ code, the manager's CPF and the organ type, one record per row of the
// organ query.
constexpr std::array<FieldSpec, 3> kOrgao = {{
    {u"codOrgao", u"TF", 2},
    {u"cpfGestor", u"SP", 11},
    {u"tipoOrgao", u"TF", 2},
}};

// LPP and LDO: the law, then the amending law.
constexpr std::array<FieldSpec, 6> kLaw = {{
    {u"nroLei", u"ST", 6},
    {u"dataLei", u"DS", 8},
    {u"dataPubLei", u"DS", 8},
    {u"nroLeiAlteracao", u"ST", 6},
    {u"dataLeiAlteracao", u"DS", 8},
    {u"dataPubLeiAlt", u"DS", 8},
}};

// LOA record 10: the law's number and dates, and discriDespLOA, which the query sets to '1' when
// PARAMORC.dotacao is 'E' and to '2' otherwise (including null).
constexpr std::array<FieldSpec, 5> kLoa10 = {{
    {u"tipoRegistro", u"ST", 2},
    {u"nroLOA", u"IN", 6},
    {u"dataLOA", u"DS", 8},
    {u"dataPubLOA", u"DS", 8},
    {u"discriDespLOA", u"IN", 1},
}};

// LOA record 11: the kind of authorization, which the query always gives as '1', and the
// authorized percentage from PERCE.
constexpr std::array<FieldSpec, 3> kLoa11 = {{
    {u"tipoRegistro", u"ST", 2},
    {u"tipoAutorizacao", u"IN", 1},
    {u"percAutorizado", u"VL2", 6},
}};

// The amending law attached to every row of LPP and LDO. The sub-selects
// order by the outer row, so with several amending laws the database picks
// one; every row then carries the same.
const QString kAmendingLawColumns = QStringLiteral(
    "(select first 1      b.LEI    from      ppa_cadastro b    where      b.modulo = 'ALT'      and "
    "b.tipo_lanc "
    "= 'AL'    order by a.lei desc   ) as nroLeiAlteracao,   (select first 1      b.DTLEI    from      "
    "ppa_cadastro b    where      b.modulo = 'ALT'      and b.tipo_lanc = 'AL'    order by a.lei desc   ) as "
    "dataLeiAlteracao,   (select first 1      b.DTPUBL    from      ppa_cadastro b    where      b.modulo = "
    "'ALT'      and b.tipo_lanc = 'AL'    order by a.lei desc   ) as dataPubLeiAlt ");

// Only reports the blank value; the caller goes on and writes its record anyway.
void checkFilled(GenerationRun &run, const QString &value, const QString &label, const QString &remedy) {
  if (IsBlank(value))
    run.LogProblem(label, NaoInformado(), remedy);
}

// The rows of LPP and LDO: three checks and one record per law. The law's
// columns are named by the query; the amending law's columns carry the
// layout's names.
void writeLaws(GenerationRun &run, OutputFile &file, Dataset &laws, const char16_t *number,
               const char16_t *date, const char16_t *published, const QString (&labels)[3],
               const QString &remedy) {
  run.setPartialTotal(laws.rowCount());
  file.setRecordCount(laws.rowCount());
  const RecordFormatter record(kLaw, laws);
  while (!laws.eof()) {
    // The three law columns are read once, so the checked text and the written text are the same.
    const QString values[3] = {laws.text(number), laws.text(date), laws.text(published)};
    for (int i = 0; i < 3; ++i)
      checkFilled(run, values[i], labels[i], remedy);
    file.WriteLine(
        record.format({{u"nroLei", values[0]}, {u"dataLei", values[1]}, {u"dataPubLei", values[2]}}));
    run.NextRecord(laws);
  }
}

} // namespace

void InstrPlan_ORGAO(GenerationRun &run, OutputFile &file) {
  const RunValues &v = run.values();
  Dataset organs = run.OpenQuery(
      QStringLiteral("SELECT   R.CPF as CPFRESP,   T.*  FROM   TABEMPRESA T   LEFT JOIN Responsaveis R on "
                     "R.Empresa = T.Empresa AND R.TIPO_RELAT = 'GESTOR' "));
  run.setPartialTotal(organs.rowCount());
  file.setRecordCount(organs.rowCount());
  while (!organs.eof()) {
    // The LEFT JOIN keeps entities without a GESTOR responsible; their CPF comes back empty and is
    // logged below, but their record is still written.
    const QString cpf = DigitsOnly(organs.text(u"CPFRESP"));
    const QString name = organs.text(u"NOME");
    const QString organType = OrganTypeCode(run, organs.text(u"TIPO"), name);
    if (IsBlank(cpf))
      run.LogProblem(QStringLiteral("CPF DO GESTOR"), NaoInformado(),
                     QStringLiteral("INFORMAR EM CONFIGURAÇÕES > RESPONSÁVEIS. ENTIDADE:  ") +
                         organs.text(u"EMPRESA") + QStringLiteral(" - ") + name);
    // The CPF check above has already run for this first row. If the organ query returns no rows,
    // the loop never starts and not even the test organs are written.
    if (v.testEnvironment) {
      // The court's test environment knows two fixed organs, whatever the
      // database holds.
      const TestEnvironmentValues &t = v.test;
      file.WriteLine(FormatRecord(
          kOrgao, {{u"codOrgao", t.organ1Code}, {u"cpfGestor", t.cpf}, {u"tipoOrgao", t.organ1Type}}));
      file.WriteLine(FormatRecord(
          kOrgao, {{u"codOrgao", t.organ2Code}, {u"cpfGestor", t.cpf}, {u"tipoOrgao", t.organ2Type}}));
      // Leaves after the first row, so the test environment always writes exactly two records,
      // whatever the row count.
      break;
    }
    // Every row gets the run's own organ code, not a code read from the row.
    file.WriteLine(
        FormatRecord(kOrgao, {{u"codOrgao", v.organCode}, {u"cpfGestor", cpf}, {u"tipoOrgao", organType}}));
    run.NextRecord(organs);
  }
}

void InstrPlan_LPP(GenerationRun &run, OutputFile &file) {
  Dataset laws = run.OpenQuery(
      QStringLiteral("SELECT   A.*,   ") + kAmendingLawColumns +
      QStringLiteral("FROM   PPA_CADASTRO A WHERE   A.TIPO_LANC = 'NV'   AND A.MODULO = 'PPA' order by "
                     "1,3 "));
  const QString labels[3] = {QStringLiteral("LEI DO PPA"), QStringLiteral("DATA DA LEI DO PPA "),
                             QStringLiteral("DATA DA LEI DA PUBLICAÇÃO DO PPA")};
  // The law's columns come from A.*, so they carry PPA_CADASTRO's own names.
  writeLaws(run, file, laws, u"LEI", u"dtlei", u"DTPUBL", labels,
            QStringLiteral("INFORMAR EM: MÓDULO PPA - PPA - LEI DO PPA."));
}

void InstrPlan_LOA(GenerationRun &run, OutputFile &file) {
  Dataset params = run.OpenQuery(
      QStringLiteral("SELECT   PO.*,   case     when PO.dotacao = 'E' then '1'     else '2'  end as "
                     "discriDespLOA,   '1' as tipoAutorizacao FROM   PARAMORC PO "));
  run.setPartialTotal(params.rowCount());
  file.setRecordCount(params.rowCount());

  // Only the first row counts; without one the records are written blank.
  const QString remedy = QStringLiteral("INFORMAR EM: MÓDULO ORÇAMENTO - PARAMETROS - ORÇAMENTÁRIO. ");
  // Read before any positioning: with several PARAMORC rows, the first one fills both records.
  const QString law = params.text(u"LEI");
  const QString date = params.text(u"dtlei");
  const QString published = params.text(u"DTPUBLICACAO");
  checkFilled(run, law, QStringLiteral("LEI DA LOA"), remedy);
  checkFilled(run, date, QStringLiteral("DATA DA LOA"), remedy);
  checkFilled(run, published, QStringLiteral("DATA DA LEI DE PUBLICAÇÃO DA LOA"), remedy);

  file.WriteLine(FormatRecord(kLoa10, {{u"tipoRegistro", u"10"},
                                       {u"nroLOA", law},
                                       {u"dataLOA", date},
                                       {u"dataPubLOA", published},
                                       {u"discriDespLOA", params.text(u"discriDespLOA")}}));
  // Record 11 is written even when PERCE is empty; the VL2 field of width 6 then formats whatever
  // asMoney gives.
  file.WriteLine(FormatRecord(kLoa11, {{u"tipoRegistro", u"11"},
                                       {u"tipoAutorizacao", params.text(u"tipoAutorizacao")},
                                       {u"percAutorizado", params.field(u"PERCE").asMoney()}}));
}

void InstrPlan_LDO(GenerationRun &run, OutputFile &file) {
  // The number is cut to 6 characters to fit nroLei's width. Rows of module 'ALT' are also taken,
  // as long as their TIPO_LANC is 'NV'.
  Dataset laws = run.OpenQuery(
      QStringLiteral("SELECT   CAST(SUBSTRING(A.LEI FROM 1 FOR 6) AS VARCHAR(6)) as nroLDO,   A.DTLEI AS "
                     "dataLDO,   A.DTPUBL AS dataPubLDO,   ") +
      kAmendingLawColumns +
      QStringLiteral("FROM   ppa_cadastro A WHERE   A.MODULO in('LDO','ALT')   AND A.TIPO_LANC = 'NV' "));
  const QString labels[3] = {QStringLiteral("LEI DA LDO"), QStringLiteral("DATA DA LEI DA LDO"),
                             QStringLiteral("DATA DA LEI DE PUBLICAÇÃO DA LDO")};
  // The aliases named in the query stand in for the law's column names.
  writeLaws(run, file, laws, u"nroLDO", u"dataLDO", u"dataPubLDO", labels,
            QStringLiteral("INFORMAR EM: MÓDULO PPA - LDO - LEI DA LDO."));
}

} // namespace girn
