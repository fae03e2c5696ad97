#include "files/planning/ProgramInclusion.h"

#include "engine/FieldFormat.h"
#include "engine/GenerationRun.h"
#include "engine/Helpers.h"
#include "engine/RecordLayout.h"
#include "files/planning/PlanningCommon.h"

#include <array>

namespace girn {

namespace {

// INCPRO: one program included in the plan or changed by an amending law.
constexpr std::array<FieldSpec, 10> kIncpro = {{
    {u"codPrograma", u"TF", 4},
    {u"nomePrograma", u"ST", 200},
    {u"objetivo", u"ST", 500},
    {u"totRecursos1Ano", u"VL", 14},
    {u"totRecursos2Ano", u"VL", 14},
    {u"totRecursos3Ano", u"VL", 14},
    {u"totRecursos4Ano", u"VL", 14},
    {u"nroLei", u"ST", 6},
    {u"dataLei", u"DS", 8},
    {u"dataPublicacaoLei", u"DS", 8},
}};

// INCAMP record 10: the action.
constexpr std::array<FieldSpec, 7> kIncamp10 = {{
    {u"tipoRegistro", u"TF", 2},
    {u"possuiSubAcao", u"TF", 1},
    {u"idAcao", u"TF", 4},
    {u"descAcao", u"ST", 200},
    {u"finalidadeAcao", u"ST", 500},
    {u"produto", u"ST", 50},
    {u"unidadeMedida", u"ST", 15},
}};

// INCAMP record 12: the action's targets and resources in one budget unit.
constexpr std::array<FieldSpec, 16> kIncamp12 = {{
    {u"tipoRegistro", u"TF", 2},
    {u"codOrgao", u"TF", 2},
    {u"codUnidadeSub", u"TF", 5},
    {u"codFuncao", u"TF", 2},
    {u"codSubFuncao", u"TF", 3},
    {u"codPrograma", u"TF", 4},
    {u"idAcao", u"TF", 4},
    {u"idSubAcao", u"TF", 1},
    {u"metas1Ano", u"VL", 11},
    {u"metas2Ano", u"VL", 11},
    {u"metas3Ano", u"VL", 11},
    {u"metas4Ano", u"VL", 11},
    {u"recursos1Ano", u"VL", 14},
    {u"recursos2Ano", u"VL", 14},
    {u"recursos3Ano", u"VL", 14},
    {u"recursos4Ano", u"VL", 14},
}};

// IUOC: one budget unit created after the budget, per entity using it.
constexpr std::array<FieldSpec, 5> kIuoc = {{
    {u"codOrgao", u"TF", 2},
    {u"codUnidadeSub", u"TF", 5},
    {u"idFundo", u"TF", 2},
    {u"descUnidadeSub", u"ST", 50},
    {u"esubUnidade", u"TF", 1},
}};

// The plan's actions with their final targets and resources, amending laws
// dated up to the first day of the exercise included.
// The date goes in as a bound parameter: the exercise year is read from the
// database.
QString PlanActionsSource() {
  return QStringLiteral("ppa_lista_acoes('A', ?) A ");
}

// Trim as the suite's programs do: every character up to the blank goes
// from both ends, control characters included.
QString TrimText(const QString &text) {
  qsizetype begin = 0;
  qsizetype end = text.size();
  while (begin < end && text[begin].unicode() <= u' ')
    ++begin;
  while (end > begin && text[end - 1].unicode() <= u' ')
    --end;
  return text.mid(begin, end - begin);
}

// Both selects of INCPRO share their columns, joins and grouping; the
// first keeps the included programs, the second the changed ones.
QString IncproSelect(const QString &filterJoin, const QString &where) {
  return QStringLiteral(
             "select   pp.PROGRAMA AS CODPROGRAMA,   substring(t.nome from 1 for 100) as nomePROGRAMA,  "
             " cast(substring(t.objetivo from 1 FOR 230) as varchar(230)) as objetivo,   c.anoini,  "
             " c.anofim,   c.lei,   c.dtlei,   c.dtpubl,  "
             " cast(coalesce(sum(p.ano1),0) as numeric(14,2)) as ano1,  "
             " cast(coalesce(sum(p.ano2),0) as numeric(14,2)) as ano2,  "
             " cast(coalesce(sum(p.ano3),0) as numeric(14,2)) as ano3,  "
             " cast(coalesce(sum(p.ano4),0) as numeric(14,2)) as ano4 "
             "from   PPA_PROGRAMA pp ") +
         filterJoin +
         QStringLiteral("  left join TABPROGRAMA t on (pp.PROGRAMA = t.programa)  "
                        " left join ppa_metas p on (pp.CODPROG = p.CODPROG)  "
                        " left join ppa_cadastro c on (p.codlei = c.codlei) and c.modulo = 'PPA' ") +
         where + QStringLiteral("group by 1,2,3,4,5,6,7,8 ");
}

QString IncproSql() {
  return IncproSelect(QString(), QStringLiteral("where   pp.tipo_lanc = 'IN' ")) +
         QStringLiteral("union all ") +
         IncproSelect(QStringLiteral("  inner join ppa_progalt pa on pp.codprog = pa.codprog "), QString());
}

QString IncampSql() {
  return QStringLiteral(
             " select  A.PROGRAMA AS CODPROGRAMA,   D.CODAUDESP AS CODORGAO,   D.COD_UNID as CODUNIDADE,  "
             " A.FUNCAO AS CODFUNCAO,   A.SUBFUNCAO AS CODSUBFUNCAO,  "
             " CAST(SUBSTRING(A.PROJATIV FROM 1 FOR 1) AS VARCHAR(1)) AS NATUREZAACAO,  "
             " CAST(SUBSTRING(A.PROJATIV FROM 2 FOR 4) AS VARCHAR(3)) AS NROPROJATIV,  "
             " CASE     WHEN A.FUNCAO IN ('08','09','10','77') THEN '2'     ELSE '1'  "
             " END AS ESFERAORCAMENTARIA,  "
             " A.NOMEPROJATIV AS DESCACAODETALHADA,  "
             " CAST(SUBSTRING(E.INDICADOR FROM 1 FOR 30) AS VARCHAR(30)) AS DESCACAOREDUZIDA,  "
             " CAST(SUBSTRING(E.UNIDADE   FROM 1 FOR 15) AS VARCHAR(15)) AS UNIDADEMEDIDA,  "
             " Sum(Coalesce(a.meta1_final, 0)) AS METAS1ANO,  "
             " Sum(Coalesce(a.meta2_final, 0)) AS METAS2ANO,  "
             " Sum(Coalesce(a.meta3_final, 0)) AS METAS3ANO,  "
             " Sum(Coalesce(a.meta4_final, 0)) AS METAS4ANO,  "
             " Sum(Coalesce(a.ano1_final, 0)) AS RECURSOS1ANO,  "
             " Sum(Coalesce(a.ano2_final, 0)) AS RECURSOS2ANO,  "
             " Sum(Coalesce(a.ano3_final, 0)) AS RECURSOS3ANO,  "
             " Sum(Coalesce(a.ano4_final, 0)) AS RECURSOS4ANO from   ") +
         PlanActionsSource() +
         QStringLiteral("  INNER JOIN TABEMPRESA D ON D.EMPRESA = A.EMPRESA "
                        "  INNER JOIN TABPROJATIV E ON E.PROJATIV = A.PROJATIV "
                        "  WHERE A.PROGRAMA IN ( SELECT pp.PROGRAMA FROM PPA_PROGRAMA pp "
                        "                         WHERE pp.tipo_lanc = 'IN' ) "
                        "GROUP BY 1,2,3,4,5,6,7,8,9,10,11 "
                        "ORDER BY 1,2,3,4,5,6,7 ");
}

// The units in use (budget lines of any entity) that no line of the initial
// budget has. NOT EXISTS rather than NOT IN: one budget line with an empty
// power, organ or unit would otherwise hide every new unit.
QString IuocSql() {
  return QStringLiteral(
      "with recursive TabNovaUnidade as (  "
      " select distinct     a.Poder,     a.Orgao,     a.Unidade   from desdis a  "
      " where a.Extra = 'N'     and not exists (select 1 from DesOrc b  "
      "                     where b.Poder || b.orgao || b.Unidade = a.Poder || a.Orgao || a.Unidade) "
      ") "
      "select distinct   t.poder,   t.orgao,   t.unidade,   t.nome,   t.codlo,   te.empresa,  "
      " te.codaudesp from   tabunidade t  "
      " inner join desdis dd on (dd.poder = t.poder and dd.orgao = t.orgao and dd.unidade = t.unidade) "
      "  inner join tabempresa te on (te.empresa = dd.empresa)  "
      " inner join TabNovaUnidade nu on (nu.Poder = t.poder and nu.Orgao = t.orgao and nu.Unidade = "
      "t.unidade) "
      "where   te.empresa is not null order by 1,2,3 ");
}

// At least two digits, as the "00" pattern writes a whole number.
QString AtLeastTwoDigits(qint64 number) {
  const QString digits = QString::number(number < 0 ? -number : number).rightJustified(2, u'0');
  return number < 0 ? u'-' + digits : digits;
}

// The fund follows the entity's organ code at the court; a code outside
// the table has no fund.
QString IuocFundIdentifier(const Value &codaudesp) {
  if (codaudesp.isNull())
    return {};
  switch (codaudesp.asInteger()) {
  case 1:
    return QStringLiteral("01");
  case 2:
    return QStringLiteral("02");
  case 3:
    return QStringLiteral("03");
  case 4:
    return QStringLiteral("04");
  case 9:
    return QStringLiteral("99");
  default:
    return {};
  }
}

} // namespace

void IncluProg_INCPRO(GenerationRun &run, OutputFile &file) {
  Dataset programs = run.OpenQuery(IncproSql());
  run.setPartialTotal(programs.rowCount());
  file.setRecordCount(programs.rowCount());
  const RecordFormatter record(kIncpro, programs);
  // Four decimals here; the field format brings them to two. The sums are
  // coalesced, so a program without resources writes zeros.
  const auto resources = [&programs](const char16_t *year) {
    return FormatFixed(4, programs.field(year).asMoney());
  };
  while (!programs.eof()) {
    file.WriteLine(record.format({{u"nomePrograma", TrimText(programs.text(u"nomePROGRAMA")).left(100)},
                                  {u"objetivo", TrimText(programs.text(u"objetivo")).left(230)},
                                  {u"totRecursos1Ano", resources(u"ano1")},
                                  {u"totRecursos2Ano", resources(u"ano2")},
                                  {u"totRecursos3Ano", resources(u"ano3")},
                                  {u"totRecursos4Ano", resources(u"ano4")},
                                  {u"nroLei", programs.field(u"lei")},
                                  {u"dataLei", programs.field(u"dtlei")},
                                  {u"dataPublicacaoLei", programs.field(u"dtpubl")}}));
    run.NextRecord(programs);
  }
}

void IncluProg_INCAMP(GenerationRun &run, OutputFile &file) {
  const RunValues &v = run.values();
  Dataset actions = run.OpenQuery(IncampSql(), {Value::text(QStringLiteral("01.01.") + v.exerciseYear)});
  run.setPartialTotal(actions.rowCount());
  file.setRecordCount(actions.rowCount());
  const RecordFormatter record10(kIncamp10);
  const RecordFormatter record12(kIncamp12, actions);
  while (!actions.eof()) {
    const QString action = actions.text(u"NATUREZAACAO") + actions.text(u"NROPROJATIV");
    file.WriteLine(record10.format({{u"tipoRegistro", u"10"},
                                    {u"possuiSubAcao", u"2"},
                                    {u"idAcao", action},
                                    {u"descAcao", actions.text(u"DESCACAODETALHADA").left(200)},
                                    {u"finalidadeAcao", actions.text(u"DESCACAOREDUZIDA").left(500)},
                                    {u"produto", QString()},
                                    {u"unidadeMedida", actions.text(u"UNIDADEMEDIDA").left(15)}}));
    file.WriteLine(record12.format({{u"tipoRegistro", u"12"},
                                    {u"codOrgao", v.organCode},
                                    {u"codUnidadeSub", actions.field(u"CODUNIDADE")},
                                    {u"codPrograma", DigitsOnly(actions.text(u"CODPROGRAMA"))},
                                    {u"idAcao", action},
                                    {u"idSubAcao", u" "}}));
    run.NextRecord(actions);
  }
}

void IncluProg_IUOC(GenerationRun &run, OutputFile &file) {
  Dataset units = run.OpenQuery(IuocSql());
  run.setPartialTotal(units.rowCount());
  file.setRecordCount(units.rowCount());
  while (!units.eof()) {
    const Value &entityOrgan = units.field(u"codaudesp");
    const QString unitCode = BudgetUnitCodeFromCodlo(units.text(u"CODLO"));
    const QString name = BudgetUnitName(units.text(u"nome"));
    CheckBudgetUnitName(run, name, unitCode);
    file.WriteLine(FormatRecord(
        kIuoc, {{u"codOrgao", AtLeastTwoDigits(entityOrgan.isNull() ? 0 : entityOrgan.asInteger())},
                {u"codUnidadeSub", unitCode},
                {u"idFundo", IuocFundIdentifier(entityOrgan)},
                {u"descUnidadeSub", name},
                {u"esubUnidade", u"2"}}));
    run.NextRecord(units);
  }
}

} // namespace girn
