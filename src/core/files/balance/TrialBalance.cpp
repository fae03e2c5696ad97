/*
 * Builds the trial balance of one entity and month and writes it as BALANCETE records.
 * Balancete_BALANCETE first runs TrialBalanceBuilder in its own transaction. The builder deletes
 * the month's stored rows and loads the previous month's closings. It then adds a type "00" row
 * for each account from the account query. For accounts whose Especific names a detail type, it
 * also runs a detail pass whose grouped movements go through BalanceCarryOver into per-detail
 * rows, and then it stores everything. Only after the commit are the rows read back, ordered by
 * account, type and detail, and written as record 10 or as the detail type's record.
 * Balancete_CONSID writes a no-data record only when TabEmpresa has no entity '0'.
 */
#include "files/balance/TrialBalance.h"

#include "engine/FieldFormat.h"
#include "engine/GenerationRun.h"
#include "engine/Helpers.h"
#include "engine/RecordLayout.h"
#include "files/balance/AccountPlanMapping.h"
#include "files/balance/BalanceCarryOver.h"
#include "files/balance/UnitDetailRows.h"

#include <array>
#include <memory>

namespace girn {

namespace {

// The account record's eight fields, each with its format code and width.
constexpr std::array<FieldSpec, 8> kBalancete10 = {{
    {u"tipoRegistro", u"TF", 2},
    {u"contaContabil", u"TF", 9},
    {u"saldoInicial", u"VL", 14},
    {u"naturezaSaldoInicial", u"TF", 1},
    {u"totalDebitos", u"VL", 14},
    {u"totalCreditos", u"VL", 14},
    {u"saldoFinal", u"VL", 14},
    {u"naturezaSaldoFinal", u"TF", 1},
}};

// The detail records 11 to 24: the record type, the detail key as stored
// (it brings its own separators), then these amounts.
constexpr std::array<FieldSpec, 6> kDetailAmounts = {{
    {u"saldoInicial", u"VL", 14},
    {u"naturezaSaldoInicial", u"TF", 1},
    {u"totalDebitos", u"VL", 14},
    {u"totalCreditos", u"VL", 14},
    {u"saldoFinal", u"VL", 14},
    {u"naturezaSaldoFinal", u"TF", 1},
}};

// Every select built on this clause binds one UG placeholder, which is why accountParams passes
// one entity value per select.
const QString kAccountFrom = QStringLiteral(
    "from conpla_tce_mes m inner join conpla_tce t on t.balco = m.balco where m.UG = ? and t.TIPO = 'A' ");

// The accounts of the month with their balances. January adds the opening
// balances of month 00; month 13 starts from December's closing balances
// and adds the closing movements of months 13 and 14.
QString accountQuery(const QString &month) {
  const QString keys = QStringLiteral("select m.balco as ContaContabil, t.Especific as Especific, ");
  const QString group = QStringLiteral("group by m.balco, t.Especific ");
  // January combines month 00, whose Saldo_Inicial counts only toward SaldoFinal, with month 01.
  // The outer query sums both by account. For example, month 00 with 100, and month 01 with
  // opening 0, debits 30, credits 10 and closing 20, give 0, 30, 10 and 120. The months are
  // literals, so only the two UG placeholders remain.
  if (month == u"01")
    return QStringLiteral("with recursive                                   tabInicial as (") + keys +
           QStringLiteral("0 as SaldoInicial, 0 as TotalDebitos, 0 as TotalCreditos, sum(m.Saldo_Inicial) as "
                          "SaldoFinal ") +
           kAccountFrom + QStringLiteral("and m.Mes = '00' ") + group + QStringLiteral("union ") + keys +
           QStringLiteral(
               "sum(m.Saldo_Inicial) as SaldoInicial, sum(m.Debit) as TotalDebitos, sum(m.Credi) as "
               "TotalCreditos, sum(m.Saldo_Final) as SaldoFinal ") +
           kAccountFrom + QStringLiteral("and m.Mes = '01' ") + group +
           QStringLiteral(") select ContaContabil, Especific, sum(SaldoInicial) as SaldoInicial, "
                          "sum(TotalDebitos) as TotalDebitos, sum(TotalCreditos) as TotalCreditos, "
                          "sum(SaldoFinal) as SaldoFinal ") +
           QStringLiteral("  from tabInicial ") + QStringLiteral("group by 1,2         ") +
           QStringLiteral("order by 1,2         ");
  // SaldoFinal is computed here, not summed. December's closing of 500, a month 13 debit of 20 and
  // a month 14 credit of 70 give 450.
  if (month == u"13") {
    // UNION ALL: equal movements of months 13 and 14 are two movements.
    const QString closing = QStringLiteral("0 as SaldoInicial, sum(m.Debit) as TotalDebitos, sum(m.Credi) as "
                                           "TotalCreditos, 0 as SaldoFinal ");
    return QStringLiteral("with recursive   tabFinal as (") + keys +
           QStringLiteral("sum(m.Saldo_Final) as SaldoInicial, 0 as TotalDebitos, 0 as TotalCreditos, 0 as "
                          "SaldoFinal ") +
           kAccountFrom + QStringLiteral("and m.Mes = '12' ") + group + QStringLiteral("union all ") + keys +
           closing + kAccountFrom + QStringLiteral("and m.Mes = '13' ") + group +
           QStringLiteral("union all ") + keys + closing + kAccountFrom +
           QStringLiteral("and m.Mes = '14' ") + group +
           QStringLiteral(") select ContaContabil, Especific, sum(SaldoInicial) as SaldoInicial, "
                          "sum(TotalDebitos) as TotalDebitos, sum(TotalCreditos) as TotalCreditos, ") +
           QStringLiteral("sum(SaldoInicial)+sum(TotalDebitos)-sum(TotalCreditos) as SaldoFinal ") +
           QStringLiteral("from tabFinal group by 1,2 order by 1,2 ");
  }
  // Any other month uses one select, with the month bound as text after UG, for example "05".
  return keys +
         QStringLiteral("sum(m.Saldo_Inicial) as SaldoInicial, sum(m.Debit) as TotalDebitos, sum(m.Credi) as "
                        "TotalCreditos, sum(m.Saldo_Final) as SaldoFinal ") +
         kAccountFrom + QStringLiteral("and m.Mes = ? ") + group + QStringLiteral("order by 1,2 ");
}

// The count must match the placeholders of accountQuery: two for "01", three for "13", and UG plus
// month otherwise.
QList<Value> accountParams(const RunValues &v) {
  const Value entity = Value::integer(v.entityCode);
  if (v.referenceMonth == u"01")
    return {entity, entity};
  if (v.referenceMonth == u"13")
    return {entity, entity, entity};
  return {entity, Value::text(v.referenceMonth)};
}

// How the detail query of a type is put together around the mapping's
// column lists.
struct DetailPieces {
  const char16_t *extra; // columns after the mapping's select list ('ATU' form)
  const char16_t *joins; // after FROM CONDIA_TCE
  const char16_t *group; // after the mapping's group-by list
  const char16_t *order;
  bool closingFallback; // month 13 without closing entries: every detail the account had
  bool ownEntryKind;    // the row's IE decides what an opening entry is
};

// UnitDetailRows recognises this join by its text and removes it, so the spelling must keep
// matching its pattern.
const char16_t *const kJu = u"left join tabunidade on tabunidade.codlo = condia_tce.codlo "
                            u"LEFT JOIN CONPLA_TCE ON CONPLA_TCE.BALCO = CONDIA_TCE.BALCO ";
const char16_t *const kJp = u"LEFT JOIN CONPLA_TCE ON CONPLA_TCE.BALCO = CONDIA_TCE.BALCO ";
// DESCON brings CODIGO_TCE for the bank-style types.
const char16_t *const kJd = u"LEFT JOIN CONPLA_TCE ON CONPLA_TCE.BALCO = CONDIA_TCE.BALCO "
                            u"LEFT JOIN DESCON ON DESCON.CONTA = CONDIA_TCE.CONTA ";

// earlierForm finds this text by plain string replacement, so each extra list must contain it
// verbatim.
const char16_t *const kSums = u"sum(condia_tce.debit) as debit, sum(condia_tce.credi) as credi";

// Types without a form, such as 23, which build does send here, return nullopt. detailPass logs
// that as a warning.
std::optional<DetailPieces> piecesOf(int type) {
  const char16_t *unitExtra =
      u",TabUnidade.CodLo, 'ATU' as TipoLcto, sum(condia_tce.debit) as debit, sum(condia_tce.credi) as credi "
      u"FROM CONDIA_TCE ";
  const char16_t *plainExtra =
      u", 'ATU' as TipoLcto, sum(condia_tce.debit) as debit, sum(condia_tce.credi) as credi FROM CONDIA_TCE ";
  const char16_t *bankExtra = u", DESCON.CODIGO_TCE, CONDIA_TCE.ie, 'ATU' as TipoLcto, sum(condia_tce.debit) "
                              u"as debit, sum(condia_tce.credi) as credi FROM CONDIA_TCE ";
  const char16_t *kindExtra = u", CONDIA_TCE.ie, 'ATU' as TipoLcto, sum(condia_tce.debit) as debit, "
                              u"sum(condia_tce.credi) as credi FROM CONDIA_TCE ";
  const char16_t *seven = u" order by 1,2,3,4,5,6,7 ";
  const char16_t *three = u" order by 1,2,3 ";
  switch (type) {
  case 11:
  case 12:
  case 13:
    // Of types 11 to 13, only 11 lists earlier details at closing, and all three use the fixed
    // entry kind.
    return DetailPieces{unitExtra, kJu, u",TabUnidade.CodLo", seven, type == 11, false};
  case 14:
    // Type 14 also selects and groups by IE, so its opening entries are recognised per row.
    return DetailPieces{
        u",TabUnidade.CodLo, 'ATU' as TipoLcto, CONDIA_TCE.ie, sum(condia_tce.debit) as debit, "
        u"sum(condia_tce.credi) as credi FROM CONDIA_TCE ",
        kJu,
        u",TabUnidade.CodLo,CONDIA_TCE.ie ",
        seven,
        true,
        true};
  case 15:
    // Types 15 and 16 share a form and differ only in the closing fallback and in who decides the
    // entry kind.
    return DetailPieces{plainExtra, kJp, u"", three, true, true};
  case 16:
    return DetailPieces{plainExtra, kJp, u"", three, false, false};
  case 17:
  case 22:
  case 24:
    // Types 17, 22 and 24 share a form. All except 22 fall back at closing.
    return DetailPieces{bankExtra, kJd, u", DESCON.CODIGO_TCE, CONDIA_TCE.ie ", three, type != 22, true};
  case 18:
  case 19:
  case 20:
  case 21:
    // Among types 18 to 21, only 18 falls back at closing.
    return DetailPieces{kindExtra, kJp, u", CONDIA_TCE.ie ", three, type == 18, true};
  default:
    return std::nullopt;
  }
}

// The detail types whose key ends with the source of funds: the detail
// query brings FONGRUPO and FONCODIGO, as the rest of the remittance writes
// sources of funds.
bool keyHasSource(int type) {
  // These must be exactly the types whose detailKey calls source(), so that FONGRUPO and FONCODIGO
  // are selected wherever the key reads them.
  switch (type) {
  case 11:
  case 12:
  case 14:
  case 16:
  case 17:
  case 18:
  case 20:
  case 21:
    return true;
  default:
    return false;
  }
}

// Marks the rows 'ANT' and zeroes their sums, so earlier months only list the details.
// GERAR_SICOM_MG_SALDOS then gives each detail the previous closing as its opening. The
// replacement works on a copy of the text.
QString earlierForm(QString extra) {
  return extra.replace(QStringLiteral("'ATU' as TipoLcto"), QStringLiteral("'ANT' as TipoLcto"))
      .replace(QString::fromUtf16(kSums), QStringLiteral("0 as debit, 0 as credi"));
}

// Characters 1-2 of the unit code, "0", characters 5-6.
QString unitOf(const QString &c) {
  // "020301" gives "02" + "0" + "01" = "02001". Parts beyond a short code come out empty, so "02"
  // gives "020".
  return c.left(2) + u'0' + c.mid(4, 2);
}
// Characters 1, 3, 5-6 and 8-9 of a dotted classification: 3.3.90.39.01 -> 339039.
QString natureOf(const QString &c) {
  return c.mid(0, 1) + c.mid(2, 1) + c.mid(4, 2) + c.mid(7, 2);
}
// Characters 11 and 12: "3.3.90.39.01" gives "01".
QString subelementOf(const QString &c) {
  return c.mid(10, 2);
}

// Starts with the account and joins the parts with ';', so an 'ATU' row and an 'ANT' row of the
// same detail build the same key and merge into one stored row. For type 15, account 111110100
// with ISF "1" gives "111110100;1;". Type 12 keeps an empty part (";;"), the blank parts stay as
// one space, and type 14 writes an empty action as "0000".
QString detailKey(int type, const QString &account, const Dataset &row, const QString &organ) {
  const auto text = [&row](const char16_t *field) { return row.text(field); };
  const auto source = [&text] { return text(u"FONGRUPO") + text(u"FONCODIGO"); };
  const QString blank = QStringLiteral(" ");
  QStringList parts{account};
  switch (type) {
  case 11:
    parts << organ << unitOf(text(u"CODLO")) << text(u"CDFUNCAO") << text(u"CDSUBFUNCAO")
          << text(u"CDPROGRAMA") << text(u"CDPROJATIV") << blank << natureOf(text(u"CDCATEC"))
          << subelementOf(text(u"CDCATEC")) << source();
    break;
  case 12:
    parts << QString() << source();
    break;
  case 13:
    parts << text(u"CDPROGRAMA") << text(u"CDPROJATIV") << blank;
    break;
  case 14: {
    const QString unit = unitOf(text(u"CODLO"));
    const QString action = text(u"CDPROJATIV");
    parts << organ << unit << unit << text(u"CDFUNCAO") << text(u"CDSUBFUNCAO") << text(u"CDPROGRAMA")
          << (action.isEmpty() ? QStringLiteral("0000") : action) << blank << natureOf(text(u"CDCATEC"))
          << subelementOf(text(u"CDCATEC")) << source() << text(u"NDOC") << text(u"ANO_DOC");
    break;
  }
  case 15:
    parts << text(u"ISF");
    break;
  case 16:
    parts << text(u"ISF") << source();
    break;
  case 17:
    parts << text(u"ISF") << text(u"CODIGO_TCE") << source();
    break;
  case 18:
    parts << source();
    break;
  case 19:
    parts << DigitsOnly(text(u"FORN_IDENT"));
    break;
  case 20:
    parts << DigitsOnly(text(u"FORN_IDENT")) << text(u"TIPORECURSO") << text(u"CDFUNCAO")
          << text(u"CDSUBFUNCAO") << natureOf(text(u"CDCATEC")) << subelementOf(text(u"CDCATEC")) << source();
    break;
  case 21:
    parts << DigitsOnly(text(u"FORN_IDENT")) << source();
    break;
  case 22:
    parts << text(u"ISF") << text(u"CODIGO_TCE");
    break;
  case 24:
    parts << organ;
    break;
  default:
    break;
  }
  // The trailing ';' gives detail keys the same shape as the account rows' account + ';'.
  return parts.join(u';') + u';';
}

// One trial balance: the account pass, the detail passes and the stored
// rows, in the generator's own transaction.
class TrialBalanceBuilder {
public:
  // m_carryOver is built from m_v, which works only because m_v is declared before it. Reordering
  // these members would read an unbound reference.
  TrialBalanceBuilder(GenerationRun &run, db::Transaction &transaction)
      : m_run(run), m_tx(transaction), m_v(run.values()),
        m_carryOver(m_v.entityCode, m_v.referenceMonth.toInt(), m_v.exerciseYear.toInt()) {
    // A text comparison: "13" and "14" count as closing. At closing, movements dated in month 12
    // are read with IE >= '30'. Otherwise the reference month's movements are read with IE < '30'.
    m_closing = m_v.referenceMonth > u"12";
    m_periodMonth = m_closing ? 12 : m_v.referenceMonth.toInt();
    m_entryFilter = m_closing ? QStringLiteral("AND CONDIA_TCE.IE >= '30' ")
                              : QStringLiteral("AND CONDIA_TCE.IE < '30' ");
  }

  // The stored rows of the month are deleted before anything is read. The previous month is a
  // different month, so its closings are unaffected.
  void build() {
    m_carryOver.deleteStoredMonth(m_tx);
    m_carryOver.loadPreviousMonth(m_tx);
    Dataset accounts = m_run.OpenQuery(m_tx, accountQuery(m_v.referenceMonth), accountParams(m_v));
    m_run.setPartialTotal(accounts.rowCount());
    for (; !accounts.eof(); m_run.NextRecord(accounts)) {
      const QString account = accounts.text(u"ContaContabil");
      // Characters 2 and 3 of Especific give the detail type, for example "(17)" gives "17". A
      // blank gives "00", which toInt turns into 0, so no detail pass runs.
      QString type = accounts.text(u"Especific").mid(1, 2).trimmed();
      if (type.isEmpty())
        type = QStringLiteral("00");
      // The account's own row uses type "00" and detail account + ';', with the account query's
      // opening replacing any other.
      m_carryOver.Gravar_SICOM_MG_SALDOS(
          QStringLiteral("00"), account + u';', account, BalanceCarryOver::Opening::Replace,
          accounts.field(u"SaldoInicial").asMoney(), accounts.field(u"TotalDebitos").asMoney(),
          accounts.field(u"TotalCreditos").asMoney());
      const int t = type.toInt();
      if ((t >= 11 && t <= 22) || t == 24)
        detailPass(account, t);
    }
    m_carryOver.store(m_tx);
  }

private:
  // Created on first use, so a month whose accounts need no detail pass never builds the mapping
  // or its data access.
  AccountPlanMapping &mapping() {
    // Made for the first account with details: a month without any needs
    // no reference database.
    if (!m_mapping)
      m_mapping = std::make_unique<AccountPlanMapping>(
          QStringLiteral("MG"), m_v.exerciseYear, std::make_shared<DataModuleAccountPlanAccess>(m_run.dm()));
    return *m_mapping;
  }

  void detailPass(const QString &account, int t) {
    const QString tText = QString::number(t);
    const QString select = mapping().CamposContaCorrente(t, QStringLiteral("TCES")).toString();
    const QString groupBy = mapping().CamposContaCorrente(t, QStringLiteral("TCEG")).toString();
    const std::optional<DetailPieces> pieces = piecesOf(t);
    // Without both column lists or a form for the type, the account keeps its "00" row but gets no
    // details.
    if (select.trimmed().isEmpty() || groupBy.trimmed().isEmpty() || !pieces) {
      m_run.LogWarning(
          QStringLiteral("CONTA CONTÁBIL ") + account + QStringLiteral(" - CONTA CORRENTE ") + tText,
          QStringLiteral(
              "COLUNAS DA CONTA CORRENTE NÃO DEFINIDAS NO PLANO DE CONTAS DO ESTADO. DETALHAMENTO NÃO "
              "GERADO."),
          QStringLiteral("VERIFICAR O BANCO DE REFERÊNCIA TCE_PCASP.FDB (PLANO DE CONTAS DO ESTADO)."));
      return;
    }
    QString sel = select;
    QString grp = groupBy;
    // Appended to both lists so the source columns are grouped and not aggregated.
    if (keyHasSource(t)) {
      sel += QStringLiteral(", CONDIA_TCE.FONGRUPO, CONDIA_TCE.FONCODIGO ");
      grp += QStringLiteral(", CONDIA_TCE.FONGRUPO, CONDIA_TCE.FONCODIGO ");
    }
    // Groups only; the column is not added to the select list.
    if (t == 20) // the year of the payable decides TIPORECURSO
      grp += QStringLiteral(", CONDIA_TCE.ANO_RESTO ");
    const QString extra = QString::fromUtf16(pieces->extra);
    const QString joins = QString::fromUtf16(pieces->joins);
    const QString group = QString::fromUtf16(pieces->group);
    // "%(17)%" matches plan accounts whose ESPECIFIC contains "(17)".
    const Value like = Value::text(QStringLiteral("%(") + tText + QStringLiteral(")%"));
    const Value balco = Value::text(account);
    const Value entity = Value::integer(m_v.entityCode);
    const QString accountConditions =
        QStringLiteral("AND CONPLA_TCE.ESPECIFIC LIKE ? AND CONPLA_TCE.BALCO = ? "
                       "AND CONDIA_TCE.UG = ? ");

    // extra begins with a comma and ends with FROM CONDIA_TCE, so sel + extra + joins forms the
    // head of the select. The params below follow the placeholders in order: month, LIKE pattern,
    // account, UG.
    QString sql = QStringLiteral("SELECT ") + sel + extra + joins +
                  QStringLiteral("where extract(month from condia_tce.datae) = ? ") + accountConditions +
                  m_entryFilter + QStringLiteral("group by ") + grp + group;
    QList<Value> params{Value::integer(m_periodMonth), like, balco, entity};
    // Months other than January and closing add, as 'ANT' rows, every detail the account moved in
    // an earlier month of the date, so unmoved details still carry their balance.
    if (m_v.referenceMonth != u"01" && !m_closing) {
      sql += QStringLiteral(" UNION ") + QStringLiteral("SELECT ") + sel + earlierForm(extra) + joins +
             QStringLiteral("where extract(month from condia_tce.datae) < ? ") + accountConditions +
             m_entryFilter + QStringLiteral("group by ") + grp + group;
      params << Value::integer(m_v.referenceMonth.toInt()) << like << balco << entity;
    }
    // The ORDER BY is appended once and applies to the whole UNION.
    sql += QString::fromUtf16(pieces->order);
    // Statements with the unit join are rewritten by m_units; the others run unchanged.
    Dataset rows = m_units.query(m_tx, sql, params);
    // At closing, with no closing entries, every detail from ordinary entries (IE < '30') of any
    // month is listed as 'ANT'. In month 13 these get December's closing as their opening. This
    // statement binds no month, so it takes three parameters.
    if (m_closing && rows.totalRowCount() == 0 && pieces->closingFallback) {
      rows = m_units.query(
          m_tx,
          QStringLiteral("SELECT ") + sel + earlierForm(extra) + joins +
              QStringLiteral("where CONPLA_TCE.ESPECIFIC LIKE ? AND CONPLA_TCE.BALCO = ? AND "
                             "CONDIA_TCE.UG = ? ") +
              QStringLiteral("AND CONDIA_TCE.IE < '30' ") + QStringLiteral("group by ") + grp +
              (t == 11 ? QStringLiteral(",TabUnidade.CodLo ") : group) + QStringLiteral("order by 1,2,3 "),
          {like, balco, entity});
    }
    // Two digits, for example 11 gives "11".
    const QString typeText = ZeroPadInt(t, 2);
    // "4" is neither "0" nor "1", so rows of these types are never treated as opening entries.
    const QString fixedKind = QStringLiteral("4");
    for (rows.first(); !rows.eof(); rows.next()) {
      m_carryOver.GERAR_SICOM_MG_SALDOS(typeText, account, detailKey(t, account, rows, m_v.organCode),
                                        pieces->ownEntryKind ? rows.text(u"IE") : fixedKind,
                                        rows.text(u"TIPOLCTO"), rows.field(u"DEBIT").asMoney(),
                                        rows.field(u"CREDI").asMoney());
    }
  }

  GenerationRun &m_run;
  db::Transaction &m_tx;
  const RunValues &m_v;
  BalanceCarryOver m_carryOver;
  std::unique_ptr<AccountPlanMapping> m_mapping;
  // Kept for the whole build, so the unit table is read once and only widened by later passes.
  UnitDetailRows m_units;
  bool m_closing = false;
  int m_periodMonth = 0;
  QString m_entryFilter;
};

} // namespace

void Balancete_BALANCETE(GenerationRun &run, OutputFile &file) {
  const RunValues &v = run.values();
  {
    // The month's rows are replaced as a whole or not at all.
    run.dm().openConexao();
    // Commits only after build returns, so the month's stored rows change together.
    db::Transaction transaction = run.dm().Conexao.begin();
    TrialBalanceBuilder(run, transaction).build();
    transaction.commit();
  }

  // Reads back what build just stored, including rows with no amounts, in account, type and detail
  // order.
  Dataset rows = run.OpenQuery(
      QStringLiteral(
          "SELECT CONTACONTABIL,          CONTACORRENTE,          DETALHE,                "
          "SALDOINICIAL,           DEBIT,                  CREDIT,                 SALDOFINAL         "
          "FROM SICOM_MG_SALDOS   WHERE EMPRESA = ?    AND MES = ?    AND EXERCICIO = ? "
          " ORDER BY CONTACONTABIL, CONTACORRENTE, DETALHE "),
      {Value::integer(v.entityCode), Value::integer(v.referenceMonth.toInt()),
       Value::integer(v.exerciseYear.toInt())});
  run.setPartialTotal(rows.rowCount());
  // Counts every stored row, including those the zero test below does not write.
  file.setRecordCount(rows.rowCount());
  for (; !rows.eof(); run.NextRecord(rows)) {
    const QString account = rows.text(u"CONTACONTABIL");
    const QString type = rows.text(u"CONTACORRENTE");
    const Money opening = rows.field(u"SALDOINICIAL").asMoney();
    const Money debit = rows.field(u"DEBIT").asMoney();
    const Money credit = rows.field(u"CREDIT").asMoney();
    const Money closing = rows.field(u"SALDOFINAL").asMoney();
    // Amounts are written without sign, and the nature fields carry the sign. The test below
    // compares against "0,00", so it depends on toFixed writing a decimal comma.
    const QString openingText = AbsValue(opening).toFixed(2);
    const QString closingText = AbsValue(closing).toFixed(2);
    const QString openingNature = BalanceNature(account, opening);
    const QString closingNature = NatureBySign(account, openingNature, closing);
    // Nothing to show in two decimals: the row stays stored but unwritten.
    if (openingText == u"0,00" && debit.isZero() && credit.isZero() && closingText == u"0,00")
      continue;
    const std::initializer_list<FieldValue> amounts = {
        {u"saldoInicial", openingText}, {u"naturezaSaldoInicial", openingNature},
        {u"totalDebitos", debit},       {u"totalCreditos", credit},
        {u"saldoFinal", closingText},   {u"naturezaSaldoFinal", closingNature},
    };
    // Account rows become record 10.
    if (type == u"00") {
      file.WriteLine(FormatRecord(kBalancete10, {{u"tipoRegistro", u"10"},
                                                 {u"contaContabil", account},
                                                 {u"saldoInicial", openingText},
                                                 {u"naturezaSaldoInicial", openingNature},
                                                 {u"totalDebitos", debit},
                                                 {u"totalCreditos", credit},
                                                 {u"saldoFinal", closingText},
                                                 {u"naturezaSaldoFinal", closingNature}}));
    } else {
      // For example, "15" + "111110100;1;" + the amounts. The detail already ends with ';', so the
      // amount fields follow it directly.
      file.WriteLine(FormatField(u"TF", 2, type) + TrimRightBlanks(rows.text(u"DETALHE")) +
                     FormatRecord(kDetailAmounts, amounts));
    }
  }
}

void Balancete_CONSID(GenerationRun &run, OutputFile &file) {
  const Dataset entities = run.OpenQuery(QStringLiteral(" select * from TabEmpresa Where Empresa = '0' "));
  file.setRecordCount(entities.rowCount());
  if (entities.isEmpty())
    file.WriteNoDataRecord();
}

} // namespace girn
