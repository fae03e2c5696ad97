#include "files/planning/OrgansLaws.h"

#include "engine/FieldFormat.h"
#include "engine/GenerationRun.h"
#include "engine/Helpers.h"
#include "engine/Identification.h"
#include "engine/RecordLayout.h"
#include "files/planning/PlanningCommon.h"

#include <array>

namespace girn {

namespace {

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

constexpr std::array<FieldSpec, 5> kLoa10 = {{
    {u"tipoRegistro", u"ST", 2},
    {u"nroLOA", u"IN", 6},
    {u"dataLOA", u"DS", 8},
    {u"dataPubLOA", u"DS", 8},
    {u"discriDespLOA", u"IN", 1},
}};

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

void checkFilled(GenerationRun &run, const QString &value, const QString &label, const QString &remedy) {
  if (IsBlank(value))
    run.LogProblem(label, NaoInformado(), remedy);
}

// The rows of LPP and LDO: three checks and one record per law.
void writeLaws(GenerationRun &run, const char16_t *number, const char16_t *date, const char16_t *published,
               const QString (&labels)[3], const QString &remedy) {
  Dataset &laws = run.dm().CdsAux;
  while (!laws.eof()) {
    const QString values[3] = {laws.text(number), laws.text(date), laws.text(published)};
    for (int i = 0; i < 3; ++i)
      checkFilled(run, values[i], labels[i], remedy);
    run.WriteLine(FormatRecord(kLaw, {values[0], values[1], values[2], laws.text(u"nroLeiAlteracao"),
                                      laws.text(u"dataLeiAlteracao"), laws.text(u"dataPubLeiAlt")}),
                  true);
    run.NextRecord();
  }
}

} // namespace

void InstrPlan_ORGAO(GenerationRun &run) {
  if (!run.BeginFile(QStringLiteral("4.02 ORGAO - Órgãos")))
    return;
  Dataset &organs = run.dm().CdsAux;
  run.OpenQuery(
      QStringLiteral("SELECT   R.CPF as CPFRESP,   T.*  FROM   TABEMPRESA T   LEFT JOIN Responsaveis R on "
                     "R.Empresa = T.Empresa AND R.TIPO_RELAT = 'GESTOR' "),
      organs);
  run.setPartialTotal(organs.rowCount());
  while (!organs.eof()) {
    const QString cpf = DigitsOnly(organs.text(u"CPFRESP"));
    const QString name = organs.text(u"NOME");
    const QString organType = OrganTypeCode(run, organs.text(u"TIPO"), name);
    if (IsBlank(cpf))
      run.LogProblem(QStringLiteral("CPF DO GESTOR"), NaoInformado(),
                     QStringLiteral("INFORMAR EM CONFIGURAÇÕES > RESPONSÁVEIS. ENTIDADE:  ") +
                         organs.text(u"EMPRESA") + QStringLiteral(" - ") + name);
    if (run.VbGerarEmAmbienteTeste) {
      // The court's test environment knows two fixed organs, whatever the
      // database holds.
      const TestEnvironmentValues &t = run.test;
      run.WriteLine(FormatRecord(kOrgao, {t.VsCodOrgao1ParaTeste, t.VsCpfParaTeste, t.VsTipoOrgao1ParaTeste}),
                    true);
      run.WriteLine(FormatRecord(kOrgao, {t.VsCodOrgao2ParaTeste, t.VsCpfParaTeste, t.VsTipoOrgao2ParaTeste}),
                    true);
      break;
    }
    run.WriteLine(FormatRecord(kOrgao, {run.OrganCode, cpf, organType}), true);
    run.NextRecord();
  }
  run.EndFile();
}

void InstrPlan_LPP(GenerationRun &run) {
  if (!run.BeginFile(QStringLiteral("4.03 LPP - Leis do PPA")))
    return;
  Dataset &laws = run.dm().CdsAux;
  run.OpenQuery(
      QStringLiteral("SELECT   A.*,   ") + kAmendingLawColumns +
          QStringLiteral("FROM   PPA_CADASTRO A WHERE   A.TIPO_LANC = 'NV'   AND A.MODULO = 'PPA' order by "
                         "1,3 "),
      laws);
  run.setPartialTotal(laws.rowCount());
  const QString labels[3] = {QStringLiteral("LEI DO PPA"), QStringLiteral("DATA DA LEI DO PPA "),
                             QStringLiteral("DATA DA LEI DA PUBLICAÇÃO DO PPA")};
  writeLaws(run, u"LEI", u"dtlei", u"DTPUBL", labels,
            QStringLiteral("INFORMAR EM: MÓDULO PPA - PPA - LEI DO PPA."));
  run.EndFile();
}

void InstrPlan_LOA(GenerationRun &run) {
  if (!run.BeginFile(QStringLiteral("4.04 LOA - Lei Orçamentária")))
    return;
  Dataset &params = run.dm().CdsAux;
  run.OpenQuery(
      QStringLiteral("SELECT   PO.*,   case     when PO.dotacao = 'E' then '1'     else '2'  end as "
                     "discriDespLOA,   '1' as tipoAutorizacao FROM   PARAMORC PO "),
      params);
  run.setPartialTotal(params.rowCount());

  // Only the first row counts; without one the records are written blank.
  const QString remedy = QStringLiteral("INFORMAR EM: MÓDULO ORÇAMENTO - PARAMETROS - ORÇAMENTÁRIO. ");
  const QString law = params.text(u"LEI");
  const QString date = params.text(u"dtlei");
  const QString published = params.text(u"DTPUBLICACAO");
  checkFilled(run, law, QStringLiteral("LEI DA LOA"), remedy);
  checkFilled(run, date, QStringLiteral("DATA DA LOA"), remedy);
  checkFilled(run, published, QStringLiteral("DATA DA LEI DE PUBLICAÇÃO DA LOA"), remedy);

  run.WriteLine(
      FormatRecord(kLoa10, {QStringLiteral("10"), law, date, published, params.text(u"discriDespLOA")}),
      true);
  run.WriteLine(FormatRecord(kLoa11, {QStringLiteral("11"), params.text(u"tipoAutorizacao"),
                                      FormatFixed(2, params.field(u"PERCE").asMoney())}),
                true);
  run.EndFile();
}

void InstrPlan_LDO(GenerationRun &run) {
  if (!run.BeginFile(QStringLiteral("4.05 LDO - Lei de Diretrizes Orçamentárias")))
    return;
  Dataset &laws = run.dm().CdsAux;
  run.OpenQuery(
      QStringLiteral("SELECT   CAST(SUBSTRING(A.LEI FROM 1 FOR 6) AS VARCHAR(6)) as nroLDO,   A.DTLEI AS "
                     "dataLDO,   A.DTPUBL AS dataPubLDO,   ") +
          kAmendingLawColumns +
          QStringLiteral("FROM   ppa_cadastro A WHERE   A.MODULO in('LDO','ALT')   AND A.TIPO_LANC = 'NV' "),
      laws);
  run.setPartialTotal(laws.rowCount());
  const QString labels[3] = {QStringLiteral("LEI DA LDO"), QStringLiteral("DATA DA LEI DA LDO"),
                             QStringLiteral("DATA DA LEI DE PUBLICAÇÃO DA LDO")};
  writeLaws(run, u"nroLDO", u"dataLDO", u"dataPubLDO", labels,
            QStringLiteral("INFORMAR EM: MÓDULO PPA - LDO - LEI DA LDO."));
  run.EndFile();
}

} // namespace girn
