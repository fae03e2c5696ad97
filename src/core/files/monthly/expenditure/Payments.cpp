/*
 * Writes the OPS (payment orders) and AOP (annulled payments) files. AcompMens_OPS runs four
 * queries that share the payment-line conditions and one parameter list, and also loads the payer
 * authorisers for operation type "3". For each order row it writes a 10 record, then uses key
 * filters on the other datasets to write that order's 11 (settlements), 12 (financial documents)
 * and 13 (withholdings) records, in that order. AcompMens_AOP runs one union query and writes a 10
 * and an 11 record per row, or a single no-data record when the query is empty.
 */
#include "files/monthly/expenditure/Payments.h"

#include "engine/FieldFormat.h"
#include "engine/GenerationRun.h"
#include "engine/Helpers.h"
#include "engine/RecordLayout.h"
#include "files/monthly/expenditure/ExpenditureCommon.h"

#include <array>

namespace girn {

namespace {

// Each entry gives a field name, a type code and a width. The QStringList built for a record lists
// its values in this same order and count.
constexpr std::array<FieldSpec, 8> kOps10 = {{
    {u"tipoRegistro", u"TF", 2},
    {u"codOrgao", u"ST", 2},
    {u"codUnidadeSub", u"ST", 5},
    {u"nroOP", u"ST", 22},
    {u"dtPagamento", u"ST", 8},
    {u"vlOP", u"VL", 14},
    {u"especificacaoOP", u"ST", 200},
    {u"cpfResppgto", u"ST", 11},
}};

constexpr std::array<FieldSpec, 16> kOps11 = {{
    {u"tipoRegistro", u"TF", 2},
    {u"codReduzidoOP", u"ST", 15},
    {u"codUnidadeSub", u"ST", 5},
    {u"nroOP", u"ST", 22},
    {u"dtPagamento", u"ST", 8},
    {u"tipoPagamento", u"ST", 1},
    {u"nroEmpenho", u"ST", 22},
    {u"dtEmpenho", u"ST", 8},
    {u"nroLiquidacao", u"ST", 22},
    {u"dtLiquidacao", u"ST", 8},
    {u"codFonteRecursos", u"ST", 3},
    {u"valorFonte", u"VL", 14},
    {u"tipoDocumentoCredor", u"ST", 1},
    {u"nroDocumento", u"ST", 14},
    {u"codOrgaoEmpOP", u"ST", 2},
    {u"codUnidadeEmpOP", u"ST", 5},
}};

constexpr std::array<FieldSpec, 9> kOps12 = {{
    {u"tipoRegistro", u"TF", 2},
    {u"codReduzidoOP", u"ST", 15},
    {u"tipoDocumentoOP", u"ST", 2},
    {u"nroDocumento", u"ST", 15},
    {u"codCtb", u"ST", 20},
    {u"codFonteCtb", u"ST", 3},
    {u"desctipoDocumentoOP", u"ST", 50},
    {u"dtEmissao", u"ST", 8},
    {u"vlDocumento", u"ST", 14},
}};

// The AOP layouts share the reduced code between records 10 and 11, so each annulment row yields
// one linked pair.
constexpr std::array<FieldSpec, 10> kAop10 = {{
    {u"tipoRegistro", u"TF", 2},
    {u"codReduzido", u"ST", 15},
    {u"codOrgao", u"ST", 2},
    {u"codUnidadeSub", u"ST", 5},
    {u"nroOP", u"ST", 22},
    {u"dtPagamento", u"ST", 8},
    {u"nroAnulacaoOP", u"ST", 22},
    {u"dtAnulacaoOP", u"ST", 8},
    {u"justificativaAnulacao", u"ST", 500},
    {u"vlAnulacaoOP", u"VL", 14},
}};

constexpr std::array<FieldSpec, 9> kAop11 = {{
    {u"tipoRegistro", u"TF", 2},
    {u"codReduzido", u"ST", 15},
    {u"tipoPagamento", u"ST", 1},
    {u"nroEmpenho", u"ST", 22},
    {u"dtEmpenho", u"ST", 8},
    {u"nroLiquidacao", u"ST", 22},
    {u"dtLiquidacao", u"ST", 8},
    {u"codFonteRecursos", u"ST", 3},
    {u"valorAnulacaoFonte", u"VL", 14},
}};

// The payment lines every OPS query reads: complete orders of the entity
// in the month, paid from accounts other than 3111... The first two
// queries compare the month as a quoted text, the last two as a number;
// bound, both are the same.
const QString kPaymentConditions = QStringLiteral(
    "rp.valor > 0 AND op.comp = 'S' AND rp.empresa = ? AND dc.balco not like '3111%' AND extract(month from "
    "rp.dtlan) = ? AND extract(year from rp.dtlan) = (SELECT MEXER FROM CADCLI) ");

// The order's description, or the commitment's when the order has none.
const QString kOrderSpecification = QStringLiteral(
    "case when coalesce(trim(op.PRODU), '') <> '' then substring(op.PRODU from 1 for 200) else "
    "substring(dp.PRODU from 1 for 200) end as especificacaoop");

// FormatField's cleaning, for the one record built by hand.
QString CleanedField(QString text) {
  // Removes only "\r\n" pairs, not a lone CR or LF, and then every ';'. So "A;B\r\nC" becomes
  // "ABC".
  return text.remove(QStringLiteral("\r\n")).remove(u';');
}

} // namespace

void AcompMens_OPS(GenerationRun &run, OutputFile &file) {
  const RunValues &v = run.values();
  // Only kPaymentConditions holds placeholders in the four OPS queries, entity first and then
  // month. That is why this single list is bound to all of them.
  const QList<Value> params = {Value::integer(v.entityCode), Value::text(v.referenceMonth)};
  // One row per order number, issue date, unit, description and treasurer CPF, with the payment
  // lines summed into vlop. Only lines whose allocation has EXTRA = 'N' count. Sorting by number
  // and date fixes the order of the 10 records.
  Dataset orders = run.OpenQuery(
      QStringLiteral(
          "SELECT DISTINCT '10' as tiporegistro, te.CODAUDESP as CodigoORGAO, dd.PODER||'0'||dd.UNIDADE "
          "as CodUnidadeSub, rp.ORDPGSEQ as nroop, rp.DTLAN as dtemissaoop, ") +
          kOrderSpecification +
          QStringLiteral(", r.cpf as cpfresppgto, sum(rp.VALOR) as vlop "
                         "FROM RATEIO_PAGAMENTO rp "
                         "LEFT JOIN despes dp ON dp.pkemp = rp.pkemp AND dp.nempg = rp.nempg "
                         "LEFT JOIN desdis dd ON dd.ficha = dp.ficha "
                         "LEFT JOIN tabempresa te ON te.empresa = rp.empresa "
                         "LEFT JOIN Responsaveis r ON r.empresa = te.empresa AND r.TIPO_RELAT = 'TESOUREIRO' "
                         "LEFT JOIN ordpag op ON op.ORDPG = rp.ORDPG "
                         "LEFT JOIN descon dc ON dc.conta = rp.conta "
                         "WHERE ") +
          kPaymentConditions + QStringLiteral("  AND dd.EXTRA = 'N' group by 1,2,3,4,5,6,7 order by 4,5  "),
      params);
  // The kind of payment is chosen in order: element '71' gives 2; a non-payable 'EX' commitment
  // gives 3; a payable (3211…) gives 4 when processed and 5 when not; anything else gives 1. Inner
  // joins drop lines that lack a settlement, creditor or account. Lines marked 'DESCONTO' are left
  // to the withholdings query.
  Dataset settlements = run.OpenQuery(
      QStringLiteral(
          "SELECT DISTINCT '11' as tiporegistro, rp.ORDPGSEQ as CODREDUZIDOOP, case when dp.ELEMENTO = '71' "
          "then "
          "'2' when dp.tpem = 'EX' and dd.balco not like '3211%' then '3' when dd.balco like '3211%' and "
          "dd.RPROC = 'S' then '4' when dd.balco like '3211%' and dd.RPROC = 'N' then '5' else '1' end as "
          "tipoop, "
          "rp.ORDPGSEQ as nroop, rp.DTLAN as dtemissaoop, te.CODAUDESP as CodigoORGAO, "
          "dd.PODER||'0'||dd.UNIDADE "
          "as CodUnidadeSub, rp.NEMPG as nroempenho, dp.DATAE as dtempenho, v.numsub as nroliquidacao, "
          "v.datae "
          "as dtliquidacao, dd.FUNCAO as codfuncao, dd.SUBFUNCAO as codsubfuncao, dd.PROGRAMA as "
          "codprograma, "
          "dd.PROJATIV as idacao, dp.CATEGORIA||dp.GRUPO||dp.MODALIDADE||dp.ELEMENTO as elementodespesa, "
          "dp.DESDOBRO as subelemento, dd.FonGrupo||dd.FonCodigo as codfonterecursos, dp.codlo_ant as "
          "codlo_ant, "
          "dp.CFPRO_ANT as dotorig, dp.catec_ant as catec_ant, case when df.CODTIP = '01' then '2' when "
          "df.CODTIP = '02' then '1' else ' ' end as tipodocumentocredor, df.INSMF as nrodocumento, df.nome "
          "as "
          "nomecredor, ") +
          kOrderSpecification +
          QStringLiteral(
              ", r.nome as nomeresppgto, r.cpf as cpfresppgto, df.nome as NDESFOR, "
              "substring(cast(dp.ficha as varchar(10)) from 1 for 1) as ficha, DS.VAPAG as vlop "
              "FROM RATEIO_PAGAMENTO rp "
              "JOIN despes dp ON dp.pkemp = rp.pkemp AND dp.nempg = rp.nempg "
              "JOIN desdis dd ON dd.ficha = dp.ficha "
              "JOIN tabempresa te ON te.empresa = rp.empresa "
              "JOIN viewliq v ON v.pkemp = rp.pkemp "
              "JOIN dessub ds ON ds.pkemp = rp.pkemp AND ds.numliq = v.numsub AND ds.NUMSUB = rp.NUMSUB "
              "JOIN desfor df ON df.codif = dp.codif "
              "JOIN ordpag op ON op.ORDPG = rp.ORDPG "
              "JOIN descon dc ON dc.conta = rp.conta "
              "LEFT JOIN Responsaveis r ON r.empresa = te.empresa AND r.TIPO_RELAT = 'TESOUREIRO' "
              "WHERE ") +
          kPaymentConditions +
          QStringLiteral(" AND dd.EXTRA = 'N'   and rp.Cheqn <> 'DESCONTO' order by 8,9,10,11  "),
      params);
  // One row per order, document kind, document number, account, date and source, with values
  // summed. TIPODOCFINAN '2', '6' and '5' map to '01', '02' and '03'; any other value maps to
  // '99'.
  Dataset documents = run.OpenQuery(
      QStringLiteral(
          "SELECT '12' as tiporegistro, rp.ORDPGSEQ as codreduzidoop2, case when rp.TIPODOCFINAN = '2' "
          "then '01' when rp.TIPODOCFINAN = '6' then '02' when rp.TIPODOCFINAN = '5' then '03' else '99' "
          "end as tipodocumentoop, rp.CHEQN as nrodocumento2, dc.CODIGO_TCE as Conta, rp.DTLAN as "
          "dtemissao, dc.FonGrupo||dc.FonCodigo as CodFonteRecursos, sum(rp.VALOR) as vldocumento "
          "FROM RATEIO_PAGAMENTO rp "
          "LEFT JOIN despes dp ON dp.pkemp = rp.pkemp "
          "LEFT JOIN desdis dd ON dd.ficha = dp.ficha "
          "LEFT JOIN descon dc ON dc.conta = rp.conta "
          "LEFT JOIN ordpag op ON op.ORDPG = rp.ORDPG "
          "WHERE ") +
          kPaymentConditions +
          QStringLiteral(
              " AND rp.CHEQN <> 'DESCONTO' AND dd.EXTRA = 'N' group by 1,2,3,4,5,6,7 ORDER by 2,8 "),
      params);
  // An extra-budget item is named by its entity and number.
  Dataset withholdings = run.OpenQuery(
      QStringLiteral(
          "SELECT tiporegistro, codreduzido3, TipoRetencao, descricaoRetencao, sum(vlretencao) as vlretencao "
          "FROM "
          "(SELECT '13' as tiporegistro, rp.ordpgSEQ as codreduzido3, case when tx.CODIGO is null then "
          "'9999' "
          "when trim(tx.DESCR_SUBTIPO) = 'INSS' then '0001' when trim(tx.DESCR_SUBTIPO) = 'RPPS' then '0002' "
          "when trim(tx.DESCR_SUBTIPO) = 'IRRF' then '0003' when trim(tx.DESCR_SUBTIPO) in ('ISS','ISSQN') "
          "then "
          "'0004' else cast(tx.codSubTipo as varchar(11)) end as TipoRetencao, coalesce(tx.descr_subtipo, "
          "'') as "
          "descricaoRetencao, ds.valor as vlretencao "
          "FROM descsub ds "
          "JOIN subord so ON so.pkemp = ds.pkemp AND so.NUMSUB = ds.NUMSUB "
          "JOIN RATEIO_PAGAMENTO rp ON rp.pkemp = ds.pkemp AND rp.NUMSUB = ds.NUMSUB AND rp.ordpg = so.ordpg "
          "JOIN despes dp ON dp.pkemp = ds.pkemp "
          "JOIN DESDIS dd ON dd.ficha = ds.ficha "
          "JOIN descon dc ON dc.conta = rp.conta "
          "JOIN ordpag op ON op.ORDPG = rp.ORDPG "
          "LEFT JOIN extra e ON e.extra = dd.ficha_extra AND e.empresa = dd.empresa "
          "LEFT JOIN TIPO_EXTRA tx ON tx.CODIGO = e.COD_TIPOEXTRA "
          "WHERE ") +
          kPaymentConditions +
          QStringLiteral(" AND ds.valor > 0 AND ds.comp = 'S' AND rp.CHEQN = 'DESCONTO') group by 1,2,3,4 "),
      params);
  // Loaded once for the whole file. Every order's issue date is then looked up in memory.
  const AuthoriserByDate payers(run, QStringLiteral("3"));

  // Progress and the record count follow the order rows. No no-data record is written, so an empty
  // month produces no lines from this function.
  run.setPartialTotal(orders.rowCount());
  file.setRecordCount(orders.rowCount());
  const QString sourceRemedy =
      QStringLiteral("INFORMAR EM CONFIGURAÇÕES  - FONTE DE RECURSOS OU VERIFIQUE SE A FICHA "
                     "ESTA COM A FONTE DE RECURSO INFORMADA");
  // Orders are visited in the query's number-and-date order. The other datasets are re-filtered
  // for each one.
  for (; !orders.eof(); run.NextRecord(orders)) {
    const QString unit = orders.text(u"CodUnidadeSub");
    const QString order = orders.text(u"nroop");
    const QString issued = orders.text(u"dtemissaoop");
    // The raw text is kept for the key filters, which compare it with the same column as text in
    // the other datasets. The digits go into the file.
    const QString issueDate = DateDigits(orders.field(u"dtemissaoop"));

    // Settlements belong to an order by both its number and its issue date.
    settlements.setKeyFilter({QStringLiteral("codreduzidoop"), QStringLiteral("dtemissaoop")},
                             {order, issued});
    // An order may pay several commitments; the payer's error names the
    // first it pays.
    const QString firstCommitment = settlements.eof() ? QString() : settlements.text(u"nroempenho");
    // A date with no authorising period is logged with the first commitment (empty when the order
    // has no settlements). The 10 record is still written with an empty CPF.
    const std::optional<QString> payer = payers.cpfOn(orders.field(u"dtemissaoop").asDate());
    if (!payer)
      run.LogProblem(
          QStringLiteral("CPF do Pagador da Despesa"),
          QStringLiteral("Não informado para o empenho: ") + firstCommitment,
          QStringLiteral("Informar em: Contas > Cadastros Auxiliares > Autorizador da Despesa > Por "
                         "Período ( Resp.Pagamento ) "));
    // The order's value is the sum of its payment lines, and its description is cleaned and cut to
    // 200 characters.
    file.WriteLine(FormatRecord(kOps10, QStringList{QStringLiteral("10"), v.organCode, unit, order, issueDate,
                                                    FormatFixed(2, orders.field(u"vlop").asMoney()),
                                                    CleanDescription(orders.text(u"especificacaoop"), 200),
                                                    DigitsOnly(payer.value_or(QString()))}));

    // Holds the commitment of the last settlement written, so a document error below can name it.
    // It stays empty when the order has no settlements.
    QString lastCommitment;
    for (; !settlements.eof(); settlements.next()) {
      const QString commitment = settlements.text(u"nroempenho");
      const QString kind = settlements.text(u"tipoop");
      const QString document = DigitsOnly(settlements.text(u"nrodocumento"));
      const QString creditor = settlements.text(u"nomecredor").left(120);
      const QString source = settlements.text(u"codfonterecursos");
      // A missing creditor CPF/CNPJ is reported only for kinds 1 and 2, and not when the expense
      // element starts with "31".
      if ((kind == u"1" || kind == u"2") && document.isEmpty() &&
          !settlements.text(u"elementodespesa").startsWith(QStringLiteral("31")))
        run.LogProblem(QStringLiteral("FORNECEDOR: ") + settlements.text(u"NDESFOR") +
                           QStringLiteral(" DO EMPENHO: ") + commitment + QStringLiteral(" DE ") +
                           settlements.text(u"dtempenho"),
                       QStringLiteral("NÃO ESTÁ DEFINIDO COM CPF OU CNPJ."),
                       QStringLiteral("VERIFICAR EM: MÓDULO CONTAS - DESPESA - EMPENHO."));
      const QString allocation = settlements.text(u"ficha");
      // The allocation text is the first digit of the ficha number. Fichas starting with 7, 8 or 9
      // skip this first source check.
      if (source.isEmpty() && allocation != u"7" && allocation != u"8" && allocation != u"9")
        run.LogProblem(QStringLiteral("FONTE DE RECURSO DO EMPENHO : ") + commitment +
                           QStringLiteral(" DO FORNECEDOR: ") + creditor,
                       QStringLiteral("NÃO INFORMADO."), sourceRemedy);
      // This second check runs regardless of the ficha digit, with its own remedy text.
      if (IsBlank(source))
        run.LogProblem(
            QStringLiteral("FONTE DE RECURSO DO EMPENHO : ") + commitment, QStringLiteral("NÃO INFORMADO."),
            QStringLiteral("INFORMAR EM CONFIGURAÇÕES  - FONTE DE RECURSOS OU VERIFIQUE NO CONTAS SE A "
                           "FICHA UTILIZADA NO EMPENHO ESTA COM A FONTE DE RECURSO INFORMADA."));
      // The settlements query produces only kinds 1 to 5, so of the two tested values only "5"
      // fills the organ and unit fields of the commitment.
      const bool payable = kind == u"5" || kind == u"6";
      file.WriteLine(FormatRecord(
          kOps11,
          QStringList{QStringLiteral("11"), settlements.text(u"CODREDUZIDOOP"),
                      settlements.text(u"CodUnidadeSub"), settlements.text(u"nroop"),
                      DateDigits(settlements.field(u"dtemissaoop")), kind, commitment,
                      DateDigits(settlements.field(u"dtempenho")), settlements.text(u"nroliquidacao"),
                      DateDigits(settlements.field(u"dtliquidacao")), source,
                      FormatFixed(2, settlements.field(u"vlop").asMoney()),
                      settlements.text(u"tipodocumentocredor"), document, payable ? v.organCode : QString(),
                      payable ? settlements.text(u"CodUnidadeSub") : QString()}));
      // Updated after each write, so after the loop it holds the final settlement's commitment.
      lastCommitment = commitment;
    }

    // Documents are matched to the order by number and issue date, like the settlements.
    documents.setKeyFilter({QStringLiteral("codreduzidoop2"), QStringLiteral("dtemissao")}, {order, issued});
    for (; !documents.eof(); documents.next()) {
      const QString kind = documents.text(u"tipodocumentoop");
      const QString number = documents.text(u"nrodocumento2");
      // Documents of kind "99" may have no number. Every other kind with a blank number is logged
      // and still written.
      if (kind != u"99" && IsBlank(number))
        run.LogProblem(QStringLiteral("Nº DE DOCUMENTO DA OP: ") + order + QStringLiteral(" DO EMPENHO: ") +
                           lastCommitment,
                       QStringLiteral("NÃO INFORMADO."),
                       QStringLiteral("INFORMAR EM: MÓDULO CONTAS - ORDEM DE PAGAMENTO"));
      // Only kind "99" gets the description "OUTROS". A kind containing "05" writes a single space
      // in place of the account.
      file.WriteLine(FormatRecord(
          kOps12,
          QStringList{QStringLiteral("12"), documents.text(u"codreduzidoop2"), kind, number,
                      kind.contains(QStringLiteral("05")) ? QStringLiteral(" ") : documents.text(u"Conta"),
                      documents.text(u"CodFonteRecursos"),
                      kind == u"99" ? QStringLiteral("OUTROS") : QString(),
                      DateDigits(documents.field(u"dtemissao")),
                      FormatFixed(2, documents.field(u"vldocumento").asMoney())}));
    }

    // Withholdings are matched by order number alone, not by date.
    withholdings.setKeyFilter({QStringLiteral("codreduzido3")}, {order});
    for (; !withholdings.eof(); withholdings.next()) {
      const QString type = withholdings.text(u"TipoRetencao");
      // The type is read as an integer and zero-padded to four digits. So "1" gives "0001", a
      // subtype of 12 gives "0012", and "9999" stays as it is. Text that does not parse becomes 0
      // and is written as "0000".
      const QString typeCode = QStringLiteral("%1").arg(type.trimmed().toLongLong(), 4, 10, QLatin1Char('0'));
      // The four fixed codes (INSS, RPPS, IRRF, ISS) carry no description. Any other code,
      // including "9999", carries the cleaned description cut to 50 characters.
      const bool fixedType =
          typeCode == u"0001" || typeCode == u"0002" || typeCode == u"0003" || typeCode == u"0004";
      const QString description =
          fixedType ? QString() : CleanedField(withholdings.text(u"descricaoRetencao")).left(50);
      // Built by hand with ';' instead of FormatRecord, which is why CleanedField strips
      // separators and CRLF from the description here.
      file.WriteLine(QStringList{QStringLiteral("13"), withholdings.text(u"codreduzido3"), typeCode,
                                 description, FormatFixed(2, withholdings.field(u"vlretencao").asMoney())}
                         .join(u';'));
    }
  }
}

// The first branch takes negative payment orders of the month and year whose commitment is not
// 'DA', and derives the kind from the extra, payable and processed flags. The second branch takes
// 'DA' annulment commitments with negative amounts and reports them as kind 1. The parameters
// follow the placeholder order: entity and month for the first branch, then month and entity for
// the second. Rows are sorted by original order number and date.
void AcompMens_AOP(GenerationRun &run, OutputFile &file) {
  const RunValues &v = run.values();
  // The order that paid a line is taken as the first by order number, so
  // that a line paid twice cannot stop the run.
  Dataset annulments = run.OpenQuery(
      QStringLiteral(
          "SELECT case when dd.EXTRA = 'S' and dd.balco like '3211%' and dd.RPROC = 'N' and dp.tpem = 'EX' "
          "then "
          "'5' when dd.EXTRA = 'S' and dd.balco like '3211%' and dd.RPROC = 'S' and dp.tpem = 'EX' then '4' "
          "when "
          "dd.EXTRA = 'S' and dp.tpem = 'EX' then '3' when dd.EXTRA = 'N' and dp.tpem <> 'EX' and "
          "dp.ELEMENTO = "
          "'71' then '2' else '1' end as tipoPagamento, te.CODAUDESP as CodigoORGAO, "
          "dd.PODER||'0'||dd.UNIDADE as "
          "CodUnidade, (select first 1 o2.ORDPGSEQ from subord s2 join ordpag o2 on o2.ordpg = s2.ordpg "
          "where "
          "s2.pkemp = ds.pkemp and s2.numsub = ds.NUMSUBA order by o2.ORDPGSEQ) as nroop, (select first 1 "
          "o2.DTPAG from subord s2 join ordpag o2 on o2.ordpg = s2.ordpg where s2.pkemp = ds.pkemp and "
          "s2.numsub "
          "= ds.NUMSUBA order by o2.ORDPGSEQ) as dtemissao, op.ORDPGSEQ as nroanulacaoop, op.DTPAG as "
          "dtanulacao, dp.NEMPG as nroempenho, dp.DATAE as dtempenho, v.numsub as nroliquidacao, v.datae as "
          "dtliquidacao, ds.pkemp as codreduzido, dd.FonGrupo||dd.FonCodigo as codfonterecursos, "
          "substring(op.PRODU from 1 for 500) as justificativaAnulacao, op.VALOR as vlAnulacaoOP "
          "FROM ORDPAG op "
          "LEFT JOIN subord so ON so.ordpg = op.ordpg "
          "LEFT JOIN DESSUB ds ON ds.pkemp = so.pkemp AND ds.NUMSUB = so.NUMSUB "
          "LEFT JOIN viewliq v ON v.pkemp = ds.pkemp AND v.numsub = ds.NUMLIQ "
          "LEFT JOIN despes dp ON dp.pkemp = ds.pkemp "
          "LEFT JOIN desdis dd ON dd.ficha = dp.ficha "
          "LEFT JOIN tabempresa te ON te.empresa = dd.empresa "
          "WHERE op.VALOR < 0 AND dd.empresa = ? AND extract(month from op.datae) = ? AND extract(year from "
          "op.datae) = (SELECT MEXER FROM CADCLI) AND op.comp = 'S' AND dp.tpem <> 'DA' "
          "UNION ALL "
          "SELECT '1' as tipoPagamento, te.CODAUDESP as CodigoORGAO, dd.PODER||'0'||dd.UNIDADE as "
          "CodUnidade, "
          "(select first 1 o2.ORDPGSEQ from subord s2 join ordpag o2 on o2.ordpg = s2.ordpg where s2.pkemp = "
          "dp.PKEMPA and o2.comp = 'S' order by o2.ORDPGSEQ) as nroop, da.DTPAG as dtemissao, v.numsub as "
          "nroanulacaoop, dp.Datae as dtanulacao, da.NEMPG as nroempenho, da.DATAE as dtempenho, v.numsub as "
          "nroliquidacao, v.datae as dtliquidacao, ds.pkemp as codreduzido, dd.FonGrupo||dd.FonCodigo as "
          "codfonterecursos, substring(dp.PRODU from 1 for 500) as justificativaAnulacao, (dp.vadem * -1) as "
          "vlAnulacaoOP "
          "FROM DESPES dp "
          "JOIN DESPES da ON da.pkemp = dp.PKEMPA "
          "JOIN viewliq v ON v.pkemp = da.pkemp "
          "JOIN DESSUB ds ON ds.pkemp = da.pkemp AND ds.NUMLIQ = v.numsub "
          "JOIN subord so ON so.pkemp = ds.pkemp AND so.NUMSUB = ds.NUMSUB "
          "JOIN ordpag op ON op.ordpg = so.ordpg "
          "JOIN desdis dd ON dd.ficha = dp.ficha "
          "JOIN tabempresa te ON te.empresa = dd.empresa "
          "WHERE dp.tpem = 'DA' AND dp.vadem < 0 AND dp.vapag < 0 AND extract(month from dp.dtpag) = ? AND "
          "extract(year from dp.dtpag) = (SELECT MEXER FROM CADCLI) AND dd.empresa = ? "
          "ORDER BY 4, 5 "),
      {Value::integer(v.entityCode), Value::text(v.referenceMonth), Value::text(v.referenceMonth),
       Value::integer(v.entityCode)});

  run.setPartialTotal(annulments.rowCount());
  file.setRecordCount(annulments.rowCount());
  // With no annulments, only the no-data record is written.
  if (annulments.isEmpty()) {
    file.WriteNoDataRecord();
    return;
  }
  for (; !annulments.eof(); run.NextRecord(annulments)) {
    const QString code = annulments.text(u"codreduzido");
    // The sign is removed from the formatted text, so an annulment of -80 is written as 80 with
    // two decimals. Records 10 and 11 share this value.
    const QString value = FormatFixed(2, annulments.field(u"vlAnulacaoOP").asMoney()).remove(u'-');
    file.WriteLine(FormatRecord(
        kAop10, QStringList{QStringLiteral("10"), code, v.organCode, annulments.text(u"CodUnidade"),
                            annulments.text(u"nroop"), DateDigits(annulments.field(u"dtemissao")),
                            annulments.text(u"nroanulacaoop"), DateDigits(annulments.field(u"dtanulacao")),
                            annulments.text(u"justificativaAnulacao"), value}));
    // The 11 record keeps only the digits of the source code and repeats the reduced code, linking
    // it to the 10 record above.
    file.WriteLine(FormatRecord(
        kAop11, QStringList{QStringLiteral("11"), code, annulments.text(u"tipoPagamento"),
                            annulments.text(u"nroempenho"), DateDigits(annulments.field(u"dtempenho")),
                            annulments.text(u"nroliquidacao"), DateDigits(annulments.field(u"dtliquidacao")),
                            DigitsOnly(annulments.text(u"codfonterecursos")), value}));
  }
}

} // namespace girn
