/*
 * Writes the month's LAO and AOC budget-change files from the expenditure movements whose year is
 * CADCLI.MEXER and whose month is the run's. Each function first opens every query it needs, and
 * each of those queries takes only the month as its parameters. It then records the master query's
 * row count, and writes a no-data record when that query is empty. Otherwise it walks the master
 * rows with run.NextRecord, narrows each detail dataset with setKeyFilter on the master's key, and
 * writes the record types in a fixed nesting. The field tables give each record's columns, kind
 * tags and widths to a RecordFormatter built over the dataset that feeds it.
 */
#include "files/monthly/budget/BudgetChanges.h"

#include "engine/FieldFormat.h"
#include "engine/GenerationRun.h"
#include "engine/Helpers.h"
#include "engine/RecordLayout.h"

#include <array>

namespace girn {

namespace {

// The LAO law header, record type 10: fields in output order, each with its kind tag and width.
constexpr std::array<FieldSpec, 4> kLao10 = {{
    {u"tipoRegistro", u"TF", 2},
    {u"codOrgao", u"TF", 2},
    {u"nroLeiAlteracao", u"ST", 6},
    {u"dataLeiAlteracao", u"DS", 8},
}};

// The LAO article record, type 11, written under each law; the description is cut to the same 512
// characters before it is formatted.
constexpr std::array<FieldSpec, 6> kLao11 = {{
    {u"tipoRegistro", u"TF", 2},
    {u"nroLeiAlteracao", u"ST", 6},
    {u"tipoLeiAlteracao", u"TF", 1},
    {u"artigoLeiAlteracao", u"ST", 6},
    {u"descricaoArtigo", u"SE", 512},
    {u"vlAutorizadoAlteracao", u"VL", 14},
}};

// The AOC decree header, record type 10.
constexpr std::array<FieldSpec, 4> kAoc10 = {{
    {u"tipoRegistro", u"TF", 2},
    {u"codOrgao", u"TF", 2},
    {u"nroDecreto", u"ST", 8},
    {u"dataDecreto", u"DS", 8},
}};

// One record per kind of change of a decree; tipoAlteracao is the two-character code from the
// kinds query's CASE.
constexpr std::array<FieldSpec, 5> kAoc11 = {{
    {u"tipoRegistro", u"TF", 2},
    {u"codReduzidoDecreto", u"ST", 15},
    {u"nroDecreto", u"ST", 8},
    {u"tipoAlteracao", u"TF", 2},
    {u"vlAlteracao", u"VL", 14},
}};

// The law record written under each kind of a decree; AcompMens_AOC always passes the last three
// fields empty.
constexpr std::array<FieldSpec, 7> kAoc12 = {{
    {u"tipoRegistro", u"TF", 2},
    {u"codReduzidoDecreto", u"ST", 15},
    {u"nroLeiAlteracao", u"ST", 6},
    {u"dataLeiAlteracao", u"DS", 8},
    {u"tpLeiOrigDecreto", u"ST", 4},
    {u"tipoLeiAlteracao", u"TF", 1},
    {u"valorAbertoLei", u"VL", 14},
}};

// The origin-of-resources record, fed by the origins query.
constexpr std::array<FieldSpec, 4> kAoc13 = {{
    {u"tipoRegistro", u"TF", 2},
    {u"codReduzidoDecreto", u"ST", 15},
    {u"origemRecAlteracao", u"TF", 2},
    {u"valorAbertoOrigem", u"VL", 14},
}};

// One record per summed budget line of a decree; codOrigem is passed empty and idSubAcao as a
// single space.
constexpr std::array<FieldSpec, 14> kAoc14 = {{
    {u"tipoRegistro", u"TF", 2},
    {u"codReduzidoDecreto", u"ST", 15},
    {u"codOrigem", u"TF", 2},
    {u"tipoAlteracao", u"TF", 1},
    {u"codOrgao", u"TF", 2},
    {u"codUnidade", u"ST", 5},
    {u"codFuncao", u"TF", 2},
    {u"codSubfuncao", u"TF", 3},
    {u"codPrograma", u"ST", 4},
    {u"idAcao", u"ST", 4},
    {u"idSubAcao", u"ST", 4},
    {u"naturezaDespesa", u"ST", 6},
    {u"codFonteRecursos", u"ST", 3},
    {u"vlAcrescimoReducao", u"VL", 14},
}};

// LAO's three kinds of authorisation: supplements of existing lines, new
// lines, and the court's own kinds (IE above 5). A law behind several kinds
// is listed once per kind.
constexpr std::array<const char16_t *, 3> kLawKinds = {
    u"dd.DOTAC <> 0 and ds.IE <=5 and ds.valor>0",
    u"dd.DOTAC = 0 and ds.IE <=5 and ds.valor>0",
    u"Ds.IE > 5 and ds.valor > 0",
};

// Both joins are left joins, so a movement with no matching decree or DESDIS row is kept with NULL
// columns; a NULL DOTAC matches neither of the first two kinds, because NULL compared with 0 is
// never true.
const QString kLawFrom = QStringLiteral("from desald ds left join caddecreto c on (c.decreto=ds.decreto) "
                                        "left join DESDIS dd on (dd.ficha = ds.ficha) ");
// Ends in "and " so that a kind's condition can follow it; its one ? is the month, while the year
// comes from CADCLI.MEXER and not from the run.
const QString kLawMonth = QStringLiteral("where extract(year from ds.dtlan) = (select mexer from cadcli) and "
                                         "extract(month from ds.dtlan) = ? and ");

// The month of the run as the number the queries compare with; a month
// that is no number matches no change.
Value monthValue(const RunValues &v) {
  bool ok = false;
  const int month = v.referenceMonth.toInt(&ok);
  // For example, "03" parses to 3, while "" or "mar" gives -1, which no EXTRACT(MONTH ...) equals.
  return Value::integer(ok ? month : -1);
}

} // namespace

void AcompMens_LAO(GenerationRun &run, OutputFile &file) {
  const RunValues &v = run.values();
  // Only a prefecture reports; any other entity gets a single no-data record.
  if (!v.isPrefecture) {
    file.WriteNoDataRecord();
    return;
  }
  const Value month = monthValue(v);

  QStringList laws, articles;
  // Builds one SELECT per kind for each dataset; each part has one ?, so the union of three needs
  // the month three times.
  for (std::size_t k = 0; k < kLawKinds.size(); ++k) {
    const QString condition = QString::fromUtf16(kLawKinds[k]) + u' ';
    laws.append(QStringLiteral("select DISTINCT c.Lei as nroleialteracao, c.DtLei as dataleialteracao ") +
                kLawFrom + kLawMonth + condition);
    // tipoleialteracao is the kind's 1-based index: supplements give '1', new lines '2' and the
    // court's kinds '3'; TABEMPRESA is joined only for the third.
    articles.append(
        QStringLiteral("select '%1' as tipoleialteracao, c.Lei as nroleialteracao, c.DtLei as "
                       "dataleialteracao, '0' as artigoleialteracao, C.HISTORICO as descricaoartigo, "
                       "coalesce(sum(ds.valor),0)  as vlautorizadoalteracao ")
            .arg(k + 1) +
        kLawFrom +
        (k == 2 ? QStringLiteral("left join TABEMPRESA TE  on (dd.empresa=te.empresa) ") : QString()) +
        kLawMonth + condition + QStringLiteral("GROUP BY 1,2,3,4,5 "));
  }
  // join puts "UNION ALL " only between the parts; each part ends in a space so that the keywords
  // stay apart.
  Dataset lawRows = run.OpenQuery(laws.join(QStringLiteral("UNION ALL ")), {month, month, month});
  // "order by 2" sorts the whole union by law number, which is the column the key filter below
  // selects on.
  Dataset articleRows = run.OpenQuery(
      articles.join(QStringLiteral("UNION ALL ")) + QStringLiteral("order by 2"), {month, month, month});
  // Both counts are set before the empty check, so an empty month reports zero and then writes one
  // no-data record.
  run.setPartialTotal(lawRows.rowCount());
  file.setRecordCount(lawRows.rowCount());
  if (lawRows.isEmpty()) {
    file.WriteNoDataRecord();
    return;
  }

  // format receives only the fields the code sets itself; the rest are left to the formatter built
  // over its dataset.
  const RecordFormatter record10(kLao10, lawRows);
  const RecordFormatter record11(kLao11, articleRows);
  for (; !lawRows.eof(); run.NextRecord(lawRows)) {
    const QString law = lawRows.text(u"nroleialteracao");
    // A blank law number is logged, but its record is still written, and its articles are then
    // filtered on that blank number.
    if (law.trimmed().isEmpty())
      run.LogProblem(QStringLiteral("NÚMERO DA LEI"),
                     QStringLiteral("INVÁLIDO OU ") + QStringLiteral("NÃO INFORMADO."),
                     QStringLiteral("VERIFICAR EM: MÓDULO CONTAS - DESPESA - MANUTENÇÃO DE DOTAÇÃO"));
    file.WriteLine(record10.format({{u"tipoRegistro", u"10"}, {u"codOrgao", v.organCode}}));
    // The filter is by law number only, so every article of the law, whatever its kind, follows
    // each of the law's 10 records; a law listed under two kinds gets its articles twice.
    for (articleRows.setKeyFilter({QStringLiteral("nroleialteracao")}, {law}); !articleRows.eof();
         articleRows.next()) {
      // The description is a fixed-width field; a ";" inside it would split
      // the record.
      const QString description =
          RemoveLineBreaks(articleRows.text(u"descricaoartigo")).left(512).replace(u';', u',');
      file.WriteLine(record11.format({{u"tipoRegistro", u"11"}, {u"descricaoArtigo", description}}));
    }
  }
}

void AcompMens_AOC(GenerationRun &run, OutputFile &file) {
  const RunValues &v = run.values();
  // As in LAO, any entity that is not a prefecture gets only a no-data record.
  if (!v.isPrefecture) {
    file.WriteNoDataRecord();
    return;
  }
  // One shared list, because every AOC query has exactly one ?, the month.
  const QList<Value> month = {monthValue(v)};

  // Decrees with a positive movement in the month drive the file, so a decree whose movements are
  // all negative writes nothing, not even its lines.
  Dataset decrees = run.OpenQuery(
      QStringLiteral(
          "SELECT DISTINCT        DS.DECRETO AS NRODECRETO,        C.DTLAN    AS DATADECRETO   FROM "
          "DESALD DS                  INNER JOIN CADDECRETO C ON (C.DECRETO = DS.DECRETO) WHERE        "
          "                                          EXTRACT(YEAR FROM DS.DTLAN) = (SELECT              "
          "                                       MEXER                                              "
          "FROM                                                   CADCLI)         AND EXTRACT(MONTH "
          "FROM DS.DTLAN) = ?  AND DS.VALOR > 0 ORDER BY 1,2 "),
      month);
  // Sums the positive movements per decree, date and kind code; a movement that matches no WHEN
  // gets a NULL kind and is still summed under it.
  Dataset kinds = run.OpenQuery(
      QStringLiteral(
          "SELECT   ds.decreto as nrodecreto,    c.dtlan    as datadecreto,   case WHEN (ds.VALOR>0 "
          "and DD.DOTAC<>0 and ie not in('8','9'))  then '01'      when (ds.VALOR>0 and dd.dotac=0  and "
          "ie not in('8','9')) or (ds.VALOR>0 and dd.credito='ES' and ie not in('8','9'))  then '02'    "
          "  WHEN ds.VALOR>0 and dd.credito='EX' then '04'      WHEN ds.VALOR>0 and ds.ie='9' then '08' "
          "     when ds.VALOR>0 and ds.ie='8' then '09'      end as tipoalteracao,   SUM( ds.VALOR ) as "
          "vlalteracao  from desald ds   inner join caddecreto c  on (c.decreto=ds.decreto)   inner "
          "join desdis     dd on (dd.ficha=ds.ficha)    WHERE                                           "
          "       EXTRACT (YEAR FROM DS.dtlan)=(SELECT MEXER FROM CADCLI)   AND EXTRACT (MONTH FROM "
          "DS.dtlan)= ?    AND DS.VALOR > 0 Group By 1,2,3       order by 1,2,3       "),
      month);
  // The laws behind each decree, with one row per distinct decree, law number and law date.
  Dataset laws = run.OpenQuery(
      QStringLiteral(
          "SELECT DISTINCT                                              DS.DECRETO AS NroDecreto,     "
          "                        c.Lei      AS NroLeiAlteracao,                        c.DtLei    AS "
          "DataLeiAlteracao                   FROM DESALD DS                                        "
          "INNER JOIN CADDECRETO C ON (C.DECRETO = DS.DECRETO) WHERE                                    "
          "        EXTRACT(YEAR FROM DS.DTLAN) = (SELECT                                               "
          "MEXER                                        FROM                                            "
          " CADCLI)   AND EXTRACT(MONTH FROM DS.DTLAN) = ?  AND DS.VALOR > 0 ORDER BY 1,2 "),
      month);
  // The origin of the resources: the kind of change on a line that had an
  // appropriation, or on a new line that is not an extraordinary credit.
  Dataset origins = run.OpenQuery(
      QStringLiteral(
          "SELECT   ds.decreto as nrodecreto,   c.dtlan    as datadecreto,   case "
          "when dd.DOTAC > 0 and ds.IE = 3 then '01' "
          "when dd.DOTAC > 0 and ds.IE = 2 then '02' "
          "when dd.DOTAC > 0 and (ds.IE = 1 or ds.IE >= 8) then '03' "
          "when dd.DOTAC > 0 and ds.IE = 4 then '04' "
          "when dd.DOTAC = 0 and (dd.CREDITO is null or dd.CREDITO <> 'EX') and ds.IE = 3 then '01' "
          "when dd.DOTAC = 0 and (dd.CREDITO is null or dd.CREDITO <> 'EX') and ds.IE = 2 then '02' "
          "when dd.DOTAC = 0 and (dd.CREDITO is null or dd.CREDITO <> 'EX') and (ds.IE = 1 or ds.IE >= "
          "8) then '03' "
          "when dd.DOTAC = 0 and (dd.CREDITO is null or dd.CREDITO <> 'EX') and ds.IE = 4 then '04' "
          "else '98' end as OrigemRecAlteracao,   "
          "SUM(ds.VALOR)  as ValorAbertoOrigem  from desald ds   inner join caddecreto c  on "
          "(c.decreto=ds.decreto)   inner join desdis     dd on (dd.ficha=ds.ficha)    WHERE   "
          "EXTRACT (YEAR FROM DS.dtlan)=(SELECT MEXER FROM CADCLI)   AND EXTRACT (MONTH FROM DS.dtlan)= "
          "?    AND DS.VALOR > 0 Group By 1,2,3       order by 1,2,3 "),
      month);
  // Unlike the other queries, this one keeps negative movements. The CTE tags each movement '1'
  // when positive, '2' when negative, or NULL when zero, and the outer query sums per decree, tag
  // and budget-line columns. CODUNIDADE joins organ, '0' and unit, so '02' and '01' give '02001'.
  // NaturezaDespesa is the first matching TABCATEC row, or NULL when there is none.
  Dataset lines = run.OpenQuery(
      QStringLiteral(
          "WITH RECURSIVE TabAlteracoes AS (   SELECT   DS.DECRETO AS NRODECRETO,   "
          "CASE WHEN DS.VALOR > 0 THEN '1' WHEN DS.VALOR < 0 THEN '2' END AS tipoalteracao,   "
          "DD.ORGAO||'0'||DD.UNIDADE AS CODUNIDADE,   "
          "DD.FUNCAO AS codfuncao,   "
          "DD.SUBFUNCAO AS codsubfuncao,   "
          "DD.PROGRAMA AS codprograma,   "
          "DD.PROJATIV AS idacao,   "
          "(SELECT FIRST 1 TC.CATEGORIA||TC.GRUPO||TC.MODALIDADE||TC.ELEMENTO FROM TABCATEC TC "
          "WHERE TC.CATEGORIA = DD.CATEGORIA AND TC.GRUPO = DD.GRUPO AND TC.MODALIDADE = DD.MODALIDADE "
          "AND TC.ELEMENTO = DD.ELEMENTO AND TC.DESDOBRO = DD.DESDOBRO) AS NaturezaDespesa,   "
          "dd.fongrupo || dd.foncodigo as codfonterecursos,   "
          "DS.VALOR AS VlAlteracao   "
          "FROM DESALD DS   INNER JOIN CADDECRETO C ON (C.DECRETO = DS.DECRETO)   "
          "INNER JOIN DESDIS DD ON (DD.FICHA = DS.FICHA)   "
          "WHERE EXTRACT(YEAR FROM DS.DTLAN) = (SELECT MEXER FROM CADCLI)   "
          "AND EXTRACT(MONTH FROM DS.DTLAN) = ? ) "
          "SELECT NRODECRETO, tipoalteracao, CODUNIDADE, codfuncao, codsubfuncao, codprograma, idacao, "
          "NaturezaDespesa, codfonterecursos, SUM(VlAlteracao) AS vlAcrescimoReducao "
          "FROM TabAlteracoes "
          "GROUP BY 1,2,3,4,5,6,7,8,9 "
          "ORDER BY 1,2,3,4,5,6,7,8,9"),
      month);
  // The count is the number of decree rows, not the number of records written.
  run.setPartialTotal(decrees.rowCount());
  file.setRecordCount(decrees.rowCount());
  if (decrees.isEmpty()) {
    file.WriteNoDataRecord();
    return;
  }

  const RecordFormatter record10(kAoc10, decrees);
  const RecordFormatter record11(kAoc11, kinds);
  const RecordFormatter record12(kAoc12, laws);
  const RecordFormatter record13(kAoc13, origins);
  const RecordFormatter record14(kAoc14, lines);
  // One key list is reused to filter all four detail datasets.
  const QStringList decreeKey = {QStringLiteral("NRODECRETO")};
  for (; !decrees.eof(); run.NextRecord(decrees)) {
    const QString decree = decrees.text(u"NRODECRETO");
    file.WriteLine(record10.format({{u"tipoRegistro", u"10"}, {u"codOrgao", v.organCode}}));
    // Each kind of change repeats the decree's laws and origins under it.
    for (kinds.setKeyFilter(decreeKey, {decree}); !kinds.eof(); kinds.next()) {
      // codReduzidoDecreto is the decree number itself.
      file.WriteLine(record11.format({{u"tipoRegistro", u"11"}, {u"codReduzidoDecreto", decree}}));
      // tpLeiOrigDecreto, tipoLeiAlteracao and valorAbertoLei are passed empty; the other fields
      // are left to the formatter over laws.
      for (laws.setKeyFilter(decreeKey, {decree}); !laws.eof(); laws.next())
        file.WriteLine(record12.format({{u"tipoRegistro", u"12"},
                                        {u"codReduzidoDecreto", decree},
                                        {u"tpLeiOrigDecreto", QString()},
                                        {u"tipoLeiAlteracao", QString()},
                                        {u"valorAbertoLei", QString()}}));
      for (origins.setKeyFilter(decreeKey, {decree}); !origins.eof(); origins.next())
        file.WriteLine(record13.format({{u"tipoRegistro", u"13"}, {u"codReduzidoDecreto", decree}}));
    }
    // Decreases are written positive, told apart by their kind.
    for (lines.setKeyFilter(decreeKey, {decree}); !lines.eof(); lines.next()) {
      // A line tagged '2' sums negative, so negating turns -1500.00 into 1500.00, while a line
      // tagged '1' is written as summed.
      const Money amount = lines.field(u"vlAcrescimoReducao").asMoney();
      file.WriteLine(record14.format(
          {{u"tipoRegistro", u"14"},
           {u"codReduzidoDecreto", decree},
           {u"codOrigem", QString()},
           {u"codOrgao", v.organCode},
           {u"idSubAcao", u" "},
           {u"vlAcrescimoReducao", lines.text(u"tipoalteracao") == u"2" ? -amount : amount}}));
    }
  }
}

} // namespace girn
