/*
 * Writes the three CSV records that describe the multi-year plan: budget units, programs with
 * their resources per plan year, and actions, each followed by its budget lines. Each writer opens
 * its query through the run and sets both the file's record count and the run's partial total from
 * the row count. It then formats one line per row with a RecordFormatter built from a FieldSpec
 * layout and the dataset, passing only the values it computes or renames. Rows advance through
 * run.NextRecord. In AMP, a second dataset of budget lines is filtered by action key inside the
 * action loop.
 */
#include "files/planning/UnitsPrograms.h"

#include "engine/FieldFormat.h"
#include "engine/GenerationRun.h"
#include "engine/Helpers.h"
#include "engine/RecordLayout.h"
#include "files/planning/PlanningCommon.h"

#include <array>

namespace girn {

namespace {

// UOC layout, where each entry is a field name, a type code and a width; codUnidadeSub takes the
// text from BudgetUnitCodeFromCodlo, and esubUnidade is written as "2" for every unit.
constexpr std::array<FieldSpec, 5> kUoc = {{
    {u"codOrgao", u"TF", 2},
    {u"codUnidadeSub", u"TF", 5},
    {u"idFundo", u"ST", 2},
    {u"descUnidadeSub", u"ST", 50},
    {u"esubUnidade", u"TF", 1},
}};

// codPrograma and the four totRecursos fields have matching column aliases in the PRO query, and
// InstrPlan_PRO passes only the name and the objective.
constexpr std::array<FieldSpec, 7> kPro = {{
    {u"codPrograma", u"TF", 4},
    {u"nomePrograma", u"ST", 200},
    {u"objetivo", u"ST", 500},
    {u"totRecursos1Ano", u"VL2", 14},
    {u"totRecursos2Ano", u"VL2", 14},
    {u"totRecursos3Ano", u"VL2", 14},
    {u"totRecursos4Ano", u"VL2", 14},
}};

// Type-10 record of AMP, one per action; possuiSubAcao comes from the constant '2' that the action
// query selects.
constexpr std::array<FieldSpec, 7> kAmp10 = {{
    {u"tipoRegistro", u"TF", 2},
    {u"possuiSubAcao", u"IN", 1},
    {u"idAcao", u"TF", 4},
    {u"descAcao", u"ST", 200},
    {u"finalidadeAcao", u"ST", 500},
    {u"produto", u"ST", 50},
    {u"unidadeMedida", u"ST", 15},
}};

// Type-12 record, one per budget line of an action; the aliases codfuncao, codsubfuncao,
// codprograma, idSubAcao and recursos1ano to recursos4ano in the lines query match the remaining
// field names apart from case.
constexpr std::array<FieldSpec, 16> kAmp12 = {{
    {u"tipoRegistro", u"TF", 2},
    {u"codOrgao", u"TF", 2},
    {u"codUnidadeSub", u"TF", 5},
    {u"codFuncao", u"TF", 2},
    {u"codSubFuncao", u"TF", 3},
    {u"codPrograma", u"TF", 4},
    {u"idAcao", u"TF", 4},
    {u"idSubAcao", u"ST", 4},
    {u"metas1Ano", u"VL", 11},
    {u"metas2Ano", u"VL", 11},
    {u"metas3Ano", u"VL", 11},
    {u"metas4Ano", u"VL", 11},
    {u"recursos1Ano", u"VL", 14},
    {u"recursos2Ano", u"VL", 14},
    {u"recursos3Ano", u"VL", 14},
    {u"recursos4Ano", u"VL", 14},
}};

// The fund of a budget unit: 1 to 4 as two digits, anything else "99".
QString fundIdentifier(const Value &idFundo) {
  const QString text = idFundo.asString();
  // The test compares the exact text, so "1" becomes "01", while "01", "0", "5" or an empty value
  // all become "99".
  if (text == u"1" || text == u"2" || text == u"3" || text == u"4")
    return u'0' + text;
  return QStringLiteral("99");
}

} // namespace

void InstrPlan_UOC(GenerationRun &run, OutputFile &file) {
  const RunValues &v = run.values();
  // The units with a budget line, once per entity. The conditions on the
  // line and the entity make the outer joins inner ones; starting from the
  // lines' distinct units keeps the engine from scanning every allocation
  // line once per unit, and the unit and the entity are then found by key.
  Dataset units = run.OpenQuery(QStringLiteral(
      "select distinct   t.poder,   t.orgao,   t.unidade,   t.nome,   t.codlo,   "
      "t.codaudesp as IdFundo,   te.empresa,   te.codaudesp from   (select distinct dd.poder, "
      "dd.orgao, dd.unidade, dd.empresa from desdis dd where dd.extra = 'N') dd   inner join "
      "tabunidade t on (dd.poder = t.poder and t.orgao = dd.orgao and t.unidade = dd.unidade)   "
      "inner join tabempresa te on (te.empresa=dd.empresa) order by 1,2,3 "));
  // Both counts come from the row count before the loop, and the loop writes one line per row.
  run.setPartialTotal(units.rowCount());
  file.setRecordCount(units.rowCount());
  const RecordFormatter record(kUoc, units);
  while (!units.eof()) {
    // The unit code comes from the CODLO column rather than from orgao and unidade, and the name
    // is normalised before it is checked and written.
    const QString unitCode = BudgetUnitCodeFromCodlo(units.text(u"CODLO"));
    const QString name = BudgetUnitName(units.text(u"nome"));
    // The check runs on the same normalised name that is written to descUnidadeSub, with the unit
    // code alongside it.
    CheckBudgetUnitName(run, name, unitCode);
    // codOrgao is the run's organ code on every row, not a column of the query.
    file.WriteLine(record.format({{u"codOrgao", v.organCode},
                                  {u"codUnidadeSub", unitCode},
                                  {u"idFundo", fundIdentifier(units.field(u"IdFundo"))},
                                  {u"descUnidadeSub", name},
                                  {u"esubUnidade", u"2"}}));
    // NextRecord is the only call that moves units forward, so the loop depends on it to reach
    // eof.
    run.NextRecord(units);
  }
}

// Sums the four final yearly amounts that ppa_lista_acoes returns per program, alongside name and
// objective, binding "01.01." followed by the exercise year as the function's second argument; for
// a year Y the bound text is "01.01.Y".
void InstrPlan_PRO(GenerationRun &run, OutputFile &file) {
  // The exercise year is bound: it is read from the database, not typed.
  Dataset programs = run.OpenQuery(
      QStringLiteral("select  A.PROGRAMA AS CODPROGRAMA,   CAST(SUBSTRING(A.nomeprograma FROM 1 FOR 50) AS "
                     "VARCHAR(50)) AS NOMEPROGRAMA,   (SELECT CAST(SUBSTRING(H.OBJETIVO FROM 1 FOR 230) AS "
                     "VARCHAR(230)) FROM TABPROGRAMA H WHERE H.PROGRAMA = A.PROGRAMA) AS OBJETIVO,   "
                     "Sum(Coalesce(a.ano1_final, 0)) AS TOTRECURSOS1ANO,   Sum(Coalesce(a.ano2_final, 0)) AS "
                     "TOTRECURSOS2ANO,   Sum(Coalesce(a.ano3_final, 0)) AS TOTRECURSOS3ANO,   "
                     "Sum(Coalesce(a.ano4_final, 0)) AS TOTRECURSOS4ANO from   ppa_lista_acoes('A', ?) A   "
                     "INNER JOIN TABEMPRESA D ON D.EMPRESA = A.EMPRESA   INNER JOIN TABPROJATIV "
                     "E ON E.PROJATIV = A.PROJATIV   LEFT JOIN CADUNIMEDIDA F ON F.SIGLA = E.UNIDADE "
                     "GROUP BY 1,2,3 ORDER BY 1,2,3 "),
      {Value::text(QStringLiteral("01.01.") + run.values().exerciseYear)});
  run.setPartialTotal(programs.rowCount());
  file.setRecordCount(programs.rowCount());
  // One remedy text serves both problems and points to the PPA programs screen.
  const QString remedy = QStringLiteral("INFORMAR EM: MÓDULO PPA - PPA - PROGRAMAS. ");
  const RecordFormatter record(kPro, programs);
  while (!programs.eof()) {
    // The query already cuts the name to 50 characters and the objective to 230; left() caps them
    // again, and line breaks are removed after the cut, so the written text may be shorter.
    const QString name = RemoveLineBreaks(programs.text(u"nomePROGRAMA").left(100));
    const QString objective = RemoveLineBreaks(programs.text(u"objetivo").left(230));
    // A blank name or objective is logged, but the program's line is still written.
    if (IsBlank(name))
      run.LogProblem(QStringLiteral("NOME DO PROGRAMA"), NaoInformado(), remedy);
    if (IsBlank(objective))
      run.LogProblem(QStringLiteral("OBJETIVO DO PROGRAMA"), NaoInformado(), remedy);
    // Only these two values are given; codPrograma and the totRecursos amounts have column aliases
    // of the same names in the query.
    file.WriteLine(record.format({{u"nomePrograma", name}, {u"objetivo", objective}}));
    run.NextRecord(programs);
  }
}

// Every action in tabprojativ is listed, with or without budget lines; an action without lines
// gets its type-10 record and nothing under it.
void InstrPlan_AMP(GenerationRun &run, OutputFile &file) {
  const RunValues &v = run.values();
  Dataset actions = run.OpenQuery(
      QStringLiteral("SELECT   '2' AS possuiSubAcao,   tpa.projativ as idAcao,   substring(tpa.nome from 1 "
                     "for 100) as descAcao,   substring(tpa.nome from 1 for 230) as finalidadeAcao,   "
                     "substring(tpa.INDICADOR from 1 for 50) as produto,   substring(tpa.UNIDADE from 1 for "
                     "15) as unidademedida FROM   tabprojativ tpa group by 1,2,3,4,5,6 "));
  run.setPartialTotal(actions.rowCount());
  // The record count is the number of actions, that is, of type-10 records; the type-12 lines
  // written under them are not included.
  file.setRecordCount(actions.rowCount());

  // The budget lines of every action at once, grouped per action as the
  // query of one action groups them; each action takes its own by key.
  Dataset lines = run.OpenQuery(
      QStringLiteral("SELECT   te.CODAUDESP  AS CodigoORGAO,   pa.PODER || '0' ||pa.UNIDADE as codunidade, "
                     "  pa.FUNCAO as codfuncao,   pa.SUBFUNCAO as codsubfuncao,   tp.programa as "
                     "codprograma,   ' ' as idSubAcao,   coalesce(sum(pa.meta1),0) as meta1ano,   "
                     "coalesce(sum(pa.META2),0) as meta2ano,   coalesce(sum(pa.meta3),0) as meta3ano,   "
                     "coalesce(sum(pa.META4),0) as meta4ano,    coalesce(sum(pa.ano1),0) as recursos1ano,   "
                     "coalesce(sum(pa.ano2),0) as recursos2ano,   coalesce(sum(pa.ano3),0) as recursos3ano, "
                     "  coalesce(sum(pa.ano4),0) as recursos4ano,   pa.PROJATIV as projativ FROM   "
                     "PPA_ACOES pa   left join TABEMPRESA te on (te.empresa = pa.empresa)   left join "
                     "ppa_programa tp on (TP.CODPROG = pa.CODPROG) group by 1,2,3,4,5,6,15 order by "
                     "1,2,3,4,5,6 "));

  const RecordFormatter action10(kAmp10, actions);
  const RecordFormatter line12(kAmp12, lines);
  while (!actions.eof()) {
    // descAcao and finalidadeAcao both come from tpa.nome, cut to 100 and 230 characters, so the
    // purpose differs from the description only in length and in removed line breaks.
    const QString action = actions.text(u"idacao");
    const QString description = actions.text(u"descacao");
    QString purpose = RemoveLineBreaks(actions.text(u"finalidadeacao"));
    if (IsBlank(description))
      run.LogProblem(
          QStringLiteral("NOME DA AÇÃO"), NaoInformado(),
          QStringLiteral("INFORMAR EM: MÓDULO ORÇAMENTO - DESPESA - TABELA - FUNCIONAL PROGRAMÁTICA - "
                         "AÇÃO. Nº Ação (Projeto Ativ.) : ") +
              action);
    // Fallbacks chain: a blank purpose takes the description, a blank product takes that purpose,
    // and a blank unit becomes "UNIDADE". With nome and INDICADOR both blank, description, purpose
    // and product all stay blank, and only the description problem is logged.
    if (IsBlank(purpose))
      purpose = description;
    QString product = actions.text(u"produto");
    if (IsBlank(product))
      product = purpose;
    QString unitOfMeasure = actions.text(u"unidademedida");
    if (IsBlank(unitOfMeasure))
      unitOfMeasure = QStringLiteral("UNIDADE");
    // The record type and the three fallback values are given here; possuiSubAcao, idAcao and
    // descAcao are left to the action row, whose aliases match them.
    file.WriteLine(action10.format({{u"tipoRegistro", u"10"},
                                    {u"finalidadeAcao", purpose},
                                    {u"produto", product},
                                    {u"unidadeMedida", unitOfMeasure}}));

    // The key filter keeps only the lines whose projativ equals the action, and each kept row
    // becomes one type-12 record right after the action's type-10 record.
    for (lines.setKeyFilter({QStringLiteral("projativ")}, {action}); !lines.eof(); lines.next())
      file.WriteLine(line12.format({{u"tipoRegistro", u"12"},
                                    {u"codOrgao", v.organCode},
                                    {u"codUnidadeSub", lines.field(u"codunidade")},
                                    {u"idAcao", action},
                                    {u"metas1Ano", lines.field(u"meta1ano")},
                                    {u"metas2Ano", lines.field(u"meta2ano")},
                                    {u"metas3Ano", lines.field(u"meta3ano")},
                                    {u"metas4Ano", lines.field(u"meta4ano")}}));
    // Only the actions dataset is advanced through the run; lines is moved by next() inside its
    // filter.
    run.NextRecord(actions);
  }
}

} // namespace girn
