#include "files/planning/Budget.h"

#include "data/DataPacket.h"
#include "data/Errors.h"
#include "engine/FieldFormat.h"
#include "engine/GenerationRun.h"
#include "engine/Helpers.h"
#include "engine/RecordLayout.h"

#include <QHash>
#include <QSet>

#include <array>
#include <functional>
#include <optional>

namespace girn {

namespace {

// DSP record 10: one expenditure code with its total appropriation.
constexpr std::array<FieldSpec, 11> kDsp10 = {{
    {u"tipoRegistro", u"IN", 2},
    {u"codDespesa", u"ST", 15},
    {u"codOrgao", u"TF", 2},
    {u"codUnidade", u"TF", 5},
    {u"codFuncao", u"TF", 2},
    {u"codSubFuncao", u"TF", 3},
    {u"codPrograma", u"TF", 4},
    {u"idAcao", u"TF", 4},
    {u"idSubAcao", u"ST", 4},
    {u"naturezaDespesa", u"TF", 6},
    {u"vlTotalRecurso", u"VL", 14},
}};

// DSP record 11: the appropriation of the code from one source of funds.
constexpr std::array<FieldSpec, 4> kDsp11 = {{
    {u"tipoRegistro", u"IN", 2},
    {u"codDespesa", u"ST", 15},
    {u"codFontRecursos", u"IN", 3},
    {u"valorFonte", u"VL", 14},
}};

// REC record 10: one revenue code with its forecast.
constexpr std::array<FieldSpec, 8> kRec10 = {{
    {u"tipoRegistro", u"IN", 2},
    {u"codReceita", u"IN", 15},
    {u"codOrgao", u"TF", 2},
    {u"deducaoReceita", u"ST", 1},
    {u"identificadorDeducao", u"ST", 2},
    {u"naturezaReceita", u"TF", 8},
    {u"especificacao", u"ST", 100},
    {u"vlPrevisto", u"VL2", 14},
}};

// REC record 11: the forecast of the code from one source of funds.
constexpr std::array<FieldSpec, 4> kRec11 = {{
    {u"tipoRegistro", u"IN", 2},
    {u"codReceita", u"IN", 15},
    {u"codFontRecursos", u"TF", 3},
    {u"valorFonte", u"VL2", 14},
}};

const QString kRevenueTableFile = QStringLiteral("MG_Receita.xml");

// A budget row by its RDB$DB_KEY, with the code it holds and the code it gets.
struct StampedRow {
  Value dbKey;
  Value held;
  Value stamped;
};

// A column's text as an equality in the database compares it: trailing
// blanks do not count. Null stays null.
std::optional<QString> comparable(const Value &value) {
  if (value.isNull())
    return std::nullopt;
  const QString text = value.asString();
  return WithoutTrailingBlanks(text).toString();
}

// The text of the statements' key expressions: null when a part is null.
std::optional<QString> concatenated(const Dataset &rows, qsizetype row, const QList<int> &columns) {
  QString out;
  for (int c : columns) {
    const Value &v = rows.valueAt(row, c);
    if (v.isNull())
      return std::nullopt;
    out += v.asString();
  }
  return out;
}

// DSP: the first code of the table whose key equals the row's budget key
// followed by the digits of its economic classification.
std::optional<QList<StampedRow>> expenditureStamps(GenerationRun &run, db::Transaction &transaction) {
  const QChar sep(0x1f);
  // The digits of each classification; a classification held twice makes
  // the statement's singleton lookup fail for the rows that carry it.
  Dataset categories = run.OpenQuery(
      transaction,
      QStringLiteral("select categoria, grupo, modalidade, elemento, desdobro, catec from tabcatec"));
  QHash<QString, Value> digitsOf;
  QSet<QString> twice;
  for (qsizetype row = 0; row < categories.totalRowCount(); ++row) {
    QString key;
    bool complete = true;
    for (int c = 0; c < 5 && complete; ++c) {
      const std::optional<QString> part = comparable(categories.valueAt(row, c));
      complete = part.has_value();
      if (complete)
        key += *part + sep;
    }
    if (!complete)
      continue;
    const Value &catec = categories.valueAt(row, 5);
    const Value digits = catec.isNull()
                             ? Value()
                             : Value::text(catec.asString().mid(0, 1) + catec.asString().mid(2, 1) +
                                           catec.asString().mid(4, 2) + catec.asString().mid(7, 2));
    if (digitsOf.contains(key))
      twice.insert(key);
    else
      digitsOf.insert(key, digits);
  }

  Dataset codes = run.OpenQuery(
      transaction, QStringLiteral("select cod, despesa from relacionamento_tce_i where despesa is not null"));
  QHash<QString, Value> codeOf;
  // "first 1" takes the first row the table gives: insert from the last so
  // that the first stays.
  for (qsizetype row = codes.totalRowCount() - 1; row >= 0; --row)
    codeOf.insert(*comparable(codes.valueAt(row, 1)), codes.valueAt(row, 0));

  Dataset budget = run.OpenQuery(
      transaction,
      QStringLiteral("select rdb$db_key, poder, orgao, unidade, funcao, subfuncao, programa, projativ, "
                     "categoria, grupo, modalidade, elemento, desdobro, cod_relacionamento_tce "
                     "from desorc"));
  QList<StampedRow> out;
  out.reserve(budget.totalRowCount());
  for (qsizetype row = 0; row < budget.totalRowCount(); ++row) {
    QString classification;
    bool complete = true;
    for (int c = 8; c < 13 && complete; ++c) {
      const std::optional<QString> part = comparable(budget.valueAt(row, c));
      complete = part.has_value();
      if (complete)
        classification += *part + sep;
    }
    if (complete && twice.contains(classification))
      return std::nullopt;
    Value stamped;
    const std::optional<QString> head = concatenated(budget, row, {1, 2, 3, 4, 5, 6, 7});
    const Value digits = complete ? digitsOf.value(classification) : Value();
    if (head && !digits.isNull()) {
      const auto found = codeOf.constFind(*comparable(Value::text(*head + digits.asString())));
      if (found != codeOf.cend())
        stamped = *found;
    }
    out.append({budget.valueAt(row, 0), budget.valueAt(row, 13), stamped});
  }
  return out;
}

// REC: the one code of the table whose key is the court's code of one of the
// revenue's allocation lines.
std::optional<QList<StampedRow>> revenueStamps(GenerationRun &run, db::Transaction &transaction) {
  Dataset lines = run.OpenQuery(transaction, QStringLiteral("select codre, cod_tce from recdis"));
  QHash<QString, QSet<QString>> courtCodesOf;
  for (qsizetype row = 0; row < lines.totalRowCount(); ++row) {
    const std::optional<QString> revenue = comparable(lines.valueAt(row, 0));
    const std::optional<QString> court = comparable(lines.valueAt(row, 1));
    if (revenue && court)
      courtCodesOf[*revenue].insert(*court);
  }
  Dataset codes = run.OpenQuery(
      transaction, QStringLiteral("select cod, receita from relacionamento_tce_i where receita is not null"));
  QHash<QString, QList<Value>> codesOf;
  for (qsizetype row = 0; row < codes.totalRowCount(); ++row)
    codesOf[*comparable(codes.valueAt(row, 1))].append(codes.valueAt(row, 0));

  Dataset budget = run.OpenQuery(
      transaction, QStringLiteral("select rdb$db_key, codre, cod_relacionamento_tce from recorc"));
  QList<StampedRow> out;
  out.reserve(budget.totalRowCount());
  for (qsizetype row = 0; row < budget.totalRowCount(); ++row) {
    Value stamped;
    qsizetype matches = 0;
    if (const std::optional<QString> revenue = comparable(budget.valueAt(row, 1))) {
      const auto court = courtCodesOf.constFind(*revenue);
      if (court != courtCodesOf.cend()) {
        for (const QString &key : *court) {
          const auto found = codesOf.constFind(key);
          if (found == codesOf.cend())
            continue;
          matches += found->size();
          stamped = found->first();
        }
      }
    }
    // Two codes for one revenue: the statement refuses the whole stamping.
    if (matches > 1)
      return std::nullopt;
    out.append({budget.valueAt(row, 0), budget.valueAt(row, 2), stamped});
  }
  return out;
}

// Writes the codes that change, all or none, as the single statement would.
void writeStamps(db::Transaction &transaction, const QString &table, const QList<StampedRow> &rows) {
  const auto same = [](const Value &a, const Value &b) {
    return a.isNull() ? b.isNull() : !b.isNull() && a.asInteger() == b.asInteger();
  };
  std::optional<db::PreparedStatement> update;
  transaction.execute(QStringLiteral("savepoint girn_carimbo"));
  try {
    for (const StampedRow &row : rows) {
      if (same(row.held, row.stamped))
        continue;
      if (!update)
        update = transaction.prepare(QStringLiteral("update ") + table +
                                     QStringLiteral(" set cod_relacionamento_tce = ? where rdb$db_key = ?"));
      update->execute({row.stamped, row.dbKey});
    }
  } catch (...) {
    transaction.execute(QStringLiteral("rollback to savepoint girn_carimbo"));
    throw;
  }
  transaction.execute(QStringLiteral("release savepoint girn_carimbo only"));
}

// One half of the code table RELACIONAMENTO_TCE_I and how it is rebuilt.
struct CodeTable {
  const char16_t *keyColumn; // "despesa" or "receita"
  QString deleteSql;
  QString keysSql; // the keys found in the budget, in ascending order, with their ficha
  QString tableSql;
  QString insertSql;
  // The statement that stamps the codes on the budget rows. It looks every
  // budget row up in the code table, and with no index on either side that
  // grows with the square of the budget; `stamp` computes the same codes in
  // one pass and runs it only where the outcome hangs on the statement's own
  // refusal (a row matching two codes).
  QString stampSql;
  // REC looks the key up by its digits; the row it appends keeps the key as read.
  bool lookUpDigits;
  // The code each budget row gets, as the statement would set it, by its
  // RDB$DB_KEY, with the code it holds now; empty when the statement's own
  // outcome is needed.
  std::function<std::optional<QList<StampedRow>>(GenerationRun &, db::Transaction &)> stamp;
};

const CodeTable &expenditureCodes() {
  static const CodeTable kTable = {
      u"despesa",
      QStringLiteral("delete from relacionamento_tce_i where despesa is not null"),
      QStringLiteral(
          "SELECT DISTINCT    "
          "ds.PODER||ds.ORGAO||ds.UNIDADE||ds.FUNCAO||ds.SUBFUNCAO||ds.PROGRAMA||ds.PROJATIV||              "
          "substring(tc.catec from 1 for 1)||                                                     "
          "substring(tc.catec from 3 for 1)||                                                     "
          "substring(tc.catec from 5 for 2)||                                                     "
          "substring(tc.catec from 8 for 2) AS despesa,                                 "
          "ds.ficha                                                                             "
          "FROM                                                                                     "
          "DESORC ds                                                                              "
          "LEFT JOIN tabcatec tc on (ds.CATEGORIA=tc.CATEGORIA and ds.GRUPO=tc.GRUPO and "
          "ds.MODALIDADE=tc.MODALIDADE and ds.ELEMENTO=tc.ELEMENTO and ds.desdobro=tc.desdobro )   "
          "LEFT JOIN TABEMPRESA te on (te.empresa=DS.empresa) ORDER BY 1 "),
      QStringLiteral("select cod, despesa from relacionamento_tce_i "),
      QStringLiteral("insert into relacionamento_tce_i (cod, despesa) values (?, ?)"),
      QStringLiteral(
          "update desorc ds set ds.cod_relacionamento_tce =  (select first 1 r.cod from relacionamento_tce_i "
          "r  "
          "         "
          "where ds.PODER||ds.ORGAO||ds.UNIDADE||ds.FUNCAO||ds.SUBFUNCAO||ds.PROGRAMA||ds.PROJATIV||         "
          "(select substring(tc.catec from 1 for 1)||                                                        "
          "  "
          "substring(tc.catec from 3 for 1)||                                                          "
          "substring(tc.catec from 5 for 2)||                                                          "
          "substring(tc.catec from 8 for 2) from tabcatec tc                                     "
          "where ds.CATEGORIA=tc.CATEGORIA                                                               "
          "and ds.GRUPO=tc.GRUPO                                                                       "
          "and ds.MODALIDADE=tc.MODALIDADE                                                             "
          "and ds.ELEMENTO=tc.ELEMENTO                                                                 "
          "and ds.desdobro=tc.desdobro )  = r.despesa )                                    "),
      false,
      expenditureStamps,
  };
  return kTable;
}

const CodeTable &revenueCodes() {
  static const CodeTable kTable = {
      u"receita",
      QStringLiteral("delete from relacionamento_tce_i where receita is not null"),
      // The allocation lines of the revenue only repeated its rows, which
      // "distinct" drops again; without an index on their revenue code the
      // join grew with the square of the budget.
      QStringLiteral("select distinct   "
                     "rt.CODRE_ORIGEM as receita,   "
                     "rc.ficha from   "
                     "recorc rc   "
                     "INNER JOIN RECTAB RT ON RT.CODRE = RC.CODRE   "
                     "order by 1 "),
      QStringLiteral("select cod, receita from relacionamento_tce_i "),
      QStringLiteral("insert into relacionamento_tce_i (cod, receita) values (?, ?)"),
      QStringLiteral("update   "
                     "recorc rc set   "
                     "rc.cod_relacionamento_tce = (select r.cod from relacionamento_tce_i r where   "
                     "rc.codre in (select rr.codre from recdis rr where rr.cod_tce= r.receita)) "),
      true,
      revenueStamps,
  };
  return kTable;
}

// Renumbers one half of the code table from 1 in ascending key order and
// stamps the codes on the budget rows. A key without text cannot be coded:
// it is handed to `onEmptyKey` on its row. The delete, the new codes and the
// stamping are one transaction, so a run stopped half-way leaves the table
// as it was. None of the statements stops the run: what the database
// refuses is logged as a warning, and the file is written with the codes
// the budget rows then hold.
void rebuildCodes(GenerationRun &run, const CodeTable &codes,
                  const std::function<void(const Dataset &keys)> &onEmptyKey) {
  const QString what = QStringLiteral("TABELA RELACIONAMENTO_TCE_I");
  DataModule &dm = run.dm();
  dm.openConexao();
  db::Transaction transaction = dm.Conexao.begin();
  run.ExecStatement(what, [&] { transaction.execute(codes.deleteSql); });
  Dataset keys = run.OpenQuery(codes.keysSql);
  Dataset table = run.OpenQuery(transaction, codes.tableSql);

  // The keys the table holds, as a key filter on it would compare them.
  QSet<QString> held;
  const int keyColumn = table.requireIndex(codes.keyColumn);
  for (qsizetype row = 0; row < table.totalRowCount(); ++row)
    if (!table.valueAt(row, keyColumn).isNull())
      held.insert(Dataset::keyText(table.valueAt(row, keyColumn)));

  QList<QList<Value>> appended;
  int counter = 1;
  for (keys.first(); !keys.eof(); keys.next()) {
    const QString key = keys.text(codes.keyColumn);
    if (key.isEmpty()) {
      onEmptyKey(keys);
      continue;
    }
    const QString lookup = codes.lookUpDigits ? DigitsOnly(key) : key;
    if (held.contains(Dataset::keyText(Value::text(lookup))))
      continue;
    held.insert(Dataset::keyText(Value::text(key)));
    appended.append({Value::integer(counter), Value::text(key)});
    ++counter;
  }

  if (!appended.isEmpty()) {
    std::optional<db::PreparedStatement> insert;
    if (run.ExecStatement(what, [&] { insert = transaction.prepare(codes.insertSql); })) {
      for (const QList<Value> &row : appended)
        run.ExecStatement(what + QStringLiteral(" - CÓDIGO ") + row[1].asString(),
                          [&] { insert->execute(row); });
    }
  }
  const QString stamped = codes.lookUpDigits ? QStringLiteral("recorc") : QStringLiteral("desorc");
  run.ExecStatement(what, [&] {
    if (const std::optional<QList<StampedRow>> rows = codes.stamp(run, transaction))
      writeStamps(transaction, stamped, *rows);
    else
      transaction.execute(codes.stampSql);
  });
  transaction.commit();
}

// The totals join tables that add no column: a joined row only repeats the
// budget row, and so its amount, when the key is held twice. With no index
// on that key the join costs a scan of the table per budget row; where no
// key is held twice (the query listing those is empty) it changes nothing
// and is left out.
bool Unique(GenerationRun &run, const QString &repeatedKeysSql) {
  return run.OpenQuery(repeatedKeysSql).isEmpty();
}

} // namespace

void InstrPlan_DSP(GenerationRun &run, OutputFile &file) {
  const RunValues &v = run.values();

  // A budget line without an economic classification has no key and thus no
  // code: it is reported here and left out of the file.
  rebuildCodes(run, expenditureCodes(), [&run](const Dataset &keys) {
    run.LogProblem(QStringLiteral("NATUREZA DA DESPESA DA FICHA: ") + keys.text(u"ficha"),
                   QStringLiteral("NÃO ENCONTRADA NA TABELA DE CATEGORIAS ECONÔMICAS."),
                   QStringLiteral("VERIFICAR A CLASSIFICAÇÃO ECONÔMICA DA FICHA NO MÓDULO ORÇAMENTO."));
  });

  Dataset budget = run.OpenQuery(
      QStringLiteral("SELECT   "
                     "ds.cod_relacionamento_tce AS CODDESPESA,   "
                     "te.CODAUDESP  AS CodigoORGAO,   "
                     "DS.PODER || '0' ||DS.ORGAO as codunidade,   "
                     "DS.FUNCAO AS CODFUNCAO,   "
                     "DS.SUBFUNCAO AS CODSUBFUNCAO,   "
                     "DS.PROGRAMA AS CODPROGRAMA,   "
                     "DS.PROJATIV AS IDACAO,   "
                     "substring(tc.catec from 1 for 1)||                     "
                     "substring(tc.catec from 3 for 1)||                     "
                     "substring(tc.catec from 5 for 2)||                     "
                     "substring(tc.catec from 8 for 2) as naturezaDespesa,   "
                     "cast(COALESCE(SUM(DS.DOTAC),0) as numeric(14,2)) AS VLTOTALRECURSO   "
                     "FROM   "
                     "DESORC DS   "
                     "left join tabcatec tc on (ds.CATEGORIA=tc.CATEGORIA and ds.GRUPO=tc.GRUPO and "
                     "ds.MODALIDADE=tc.MODALIDADE and ds.ELEMENTO=tc.ELEMENTO and ds.desdobro=tc.desdobro ) "
                     "  "
                     "left join TABEMPRESA te on (te.empresa=DS.empresa)   ") +
      (Unique(run,
              QStringLiteral("select cod from relacionamento_tce_i where despesa is not null group by cod "
                             "having count(*) > 1"))
           ? QString()
           : QStringLiteral("left join relacionamento_tce_i rt on (rt.cod=ds.cod_relacionamento_tce and "
                            "rt.despesa is not null) ")) +
      QStringLiteral("GROUP BY 1,2,3,4,5,6,7,8 "));
  Dataset sources = run.OpenQuery(QStringLiteral("select   "
                                                 "ds.cod_relacionamento_tce as coddespesa1,   "
                                                 "ds.fongrupo || ds.fonCodigo as codfonterecursos,   "
                                                 "coalesce(sum(ds.dotac),0) as valorfonte from   "
                                                 "DESORC ds group by 1,2 "));
  run.setPartialTotal(budget.rowCount());
  file.setRecordCount(budget.rowCount());

  const RecordFormatter record10(kDsp10, budget);
  const RecordFormatter record11(kDsp11, sources);
  while (!budget.eof()) {
    const QString code = budget.text(u"CODDESPESA");
    if (!code.isEmpty()) {
      file.WriteLine(
          record10.format({{u"tipoRegistro", u"10"}, {u"codOrgao", v.organCode}, {u"idSubAcao", u" "}}));
      for (sources.setKeyFilter({QStringLiteral("coddespesa1")}, {code}); !sources.eof(); sources.next()) {
        const QString source = sources.text(u"codfonterecursos");
        if (source.size() < 3)
          run.LogProblem(QStringLiteral("FONTE DE RECURSO"), QStringLiteral("O CODIGO INFORMADO É INVÁLIDO."),
                         QStringLiteral("INFORMAR EM: CONFIGURAÇÕES - FONTE DE RECURSOS."));
        file.WriteLine(record11.format({{u"tipoRegistro", u"11"},
                                        {u"codDespesa", sources.field(u"coddespesa1")},
                                        {u"codFontRecursos", source}}));
      }
    }
    run.NextRecord(budget);
  }
}

void InstrPlan_REC(GenerationRun &run, OutputFile &file) {
  const RunValues &v = run.values();

  // A revenue without the court's code has nothing to number; the file
  // reports it on its own record.
  rebuildCodes(run, revenueCodes(), [](const Dataset &) {});

  Dataset revenues = run.OpenQuery(
      QStringLiteral("SELECT   "
                     "TE.CODAUDESP AS CodigoORGAO,   "
                     "RT.CODRE_ORIGEM AS CODRECEITA,   "
                     "case     "
                     "when RT.CODRE_ORIGEM like '9%' then substring(RT.CODRE_ORIGEM from 3 for 8)    "
                     "else RT.CODRE_ORIGEM   "
                     "end as rubrica,   "
                     "case     "
                     "when rc.codre like '91%' then '91'     "
                     "when rc.codre like '92%' then '92'     "
                     "when rc.codre like '93%' then '93'     "
                     "when rc.codre like '95%' then '95'     "
                     "when rc.codre like '96%' then '96'     "
                     "when rc.codre like '97%' then '95'     "
                     "when rc.codre like '98%' then '98'     "
                     "when rc.codre like '99%' then '99'     "
                     "else '00'   "
                     "end as identificadordeducao,   "
                     "COALESCE(SUM(RC.TOTOR),0) AS VLPREVISTO FROM   "
                     "RECORC RC   "
                     "left join TABEMPRESA te on (te.empresa=RC.empresa)   "
                     "LEFT JOIN RECTAB RT ON (RC.CODRE=RT.CODRE)   ") +
      (Unique(run, QStringLiteral("select ficha from recdis group by ficha having count(*) > 1"))
           ? QString()
           : QStringLiteral("LEFT JOIN RECDIS RD ON(RD.FICHA=RC.FICHA)   ")) +
      (Unique(run,
              QStringLiteral("select receita from relacionamento_tce_i where receita is not null group by "
                             "receita having count(*) > 1"))
           ? QString()
           : QStringLiteral("left join relacionamento_tce_i r on (r.receita=rc.codre and r.receita is not "
                            "null) ")) +
      QStringLiteral("GROUP BY 1,2,3,4 "));
  Dataset sources =
      run.OpenQuery(QStringLiteral("SELECT   "
                                   "RT.CODRE_ORIGEM as codreceita,   "
                                   "RC.fongrupo || RC.fonCodigo as codfonte,   "
                                   "coalesce(sum(rc.totor),0) as valorfonte from   "
                                   "recorc rc  INNER JOIN RECTAB RT ON (RC.CODRE=RT.CODRE)  group by 1,2 "));
  run.setPartialTotal(revenues.rowCount());
  file.setRecordCount(revenues.rowCount());

  // The court's revenue table, supplied with the suite's installation; only
  // needed when there is a revenue to describe.
  Dataset revenueTable;
  if (!revenues.isEmpty()) {
    QString folder = run.tableDefinitionFolder();
    if (!folder.isEmpty() && !folder.endsWith(u'/') && !folder.endsWith(u'\\'))
      folder += u'/';
    revenueTable = ReadDataPacketFile(folder + kRevenueTableFile, QStringLiteral("MG_Receita"));
  }

  while (!revenues.eof()) {
    const QString revenueCode = revenues.text(u"CODRECEITA");
    const QString heading = revenues.text(u"rubrica");

    revenueTable.setKeyFilter({QStringLiteral("codigo")},
                              {heading.mid(0, 4) + u'.' + heading.mid(5, 2) + QStringLiteral(".00")});
    QString description;
    if (!revenueTable.eof()) {
      description = RemoveLineBreaks(revenueTable.text(u"descricao").left(100));
      description.replace(u';', u',');
    }

    QString deductionFlag = QStringLiteral("2");
    QString deduction = revenues.text(u"identificadordeducao");
    if (deduction != u"00")
      deductionFlag = QStringLiteral("1");
    else
      deduction.clear();

    if (heading.isEmpty())
      run.LogProblem(QStringLiteral("CÓDIGO DA RECEITA"),
                     QStringLiteral("NÃO RELACIONADA COM O CÓDIGO DA RECEITA DO TCE-MG. FICHA:  ") +
                         revenueCode,
                     QStringLiteral("INFORMAR EM CONFIGURAÇÕES - CÓDIGO DAS RECEITAS. "));
    if (description.isEmpty())
      run.LogProblem(QStringLiteral("NOME DA RECEITA "), QStringLiteral("NÃO INFORMADO."),
                     QStringLiteral("INFORMAR EM: MÓDULO ORÇAMENTO - RECEITA - TABELA."));

    file.WriteLine(FormatRecord(kRec10, {{u"tipoRegistro", u"10"},
                                         {u"codReceita", revenueCode},
                                         {u"codOrgao", v.testEnvironment ? v.test.organ1Code : v.organCode},
                                         {u"deducaoReceita", deductionFlag},
                                         {u"identificadorDeducao", deduction},
                                         {u"naturezaReceita", heading},
                                         {u"especificacao", description},
                                         {u"vlPrevisto", revenues.field(u"VLPREVISTO").asMoney().abs()}}));

    // The sources are matched by the digits of the revenue code: a code kept
    // with punctuation finds none.
    const QString digits = DigitsOnly(revenueCode);
    if (!digits.isEmpty()) {
      for (sources.setKeyFilter({QStringLiteral("codreceita")}, {digits}); !sources.eof(); sources.next()) {
        if (DigitsOnly(sources.text(u"codreceita")) != digits)
          continue;
        const QString source = sources.text(u"codfonte");
        if (source.size() != 3)
          run.LogProblem(QStringLiteral("FONTE DE RECURSO"), QStringLiteral("INFORMADO É INVALIDO."),
                         QStringLiteral("INFORMAR EM CONFIGURAÇÕES - FONTE DE RECURSOS "));
        file.WriteLine(FormatRecord(kRec11, {{u"tipoRegistro", u"11"},
                                             {u"codReceita", digits},
                                             {u"codFontRecursos", source},
                                             {u"valorFonte", sources.field(u"valorfonte").asMoney().abs()}}));
      }
    }
    run.NextRecord(revenues);
  }
}

} // namespace girn
