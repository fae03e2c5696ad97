/*
 * Writes two monthly procurement files as fixed-width records. NTF runs one query for the month's
 * invoices, grouped per invoice with their values summed, and one for the commitments and
 * settlements behind them. For each invoice flagged 2 it writes a record 10, then the matching
 * records 20, found by filtering the detail set on number, series and creditor. CVC runs four
 * independent queries (acquisitions, expenses, trips, write-offs) and writes their records 10, 20,
 * 30 and 40 in that order. Where a unit is empty it comes from a plate-to-cost-centre map or from
 * the run's organ and unit; each layout table gives a field's name, format code and width, and
 * each RecordFormatter pairs one table with one dataset.
 */
#include "files/monthly/procurement/InvoicesVehicles.h"

#include "engine/FieldFormat.h"
#include "engine/GenerationRun.h"
#include "engine/Helpers.h"
#include "engine/RecordLayout.h"
#include "files/monthly/procurement/ProcurementCommon.h"

#include <QHash>

#include <array>

namespace girn {

namespace {

// NTF record 10: an invoice.
constexpr std::array<FieldSpec, 21> kNtf10 = {{
    {u"tipoRegistro", u"TF", 2},
    {u"codNotaFiscal", u"ST", 15},
    {u"codOrgao", u"ST", 2},
    {u"nfNumero", u"ST", 20},
    {u"nfSerie", u"ST", 8},
    {u"tipoDocumento", u"ST", 1},
    {u"nroDocumento", u"ST", 14},
    {u"nroInscEstadual", u"ST", 30},
    {u"nroInscMunicipal", u"ST", 30},
    {u"nomeMunicipio", u"ST", 120},
    {u"cepMunicipio", u"ST", 8},
    {u"ufCredor", u"ST", 2},
    {u"notaFiscalEletronica", u"ST", 1},
    {u"chaveAcesso", u"ST", 44},
    {u"chaveAcessoMunicipal", u"ST", 60},
    {u"nfAidf", u"ST", 15},
    {u"dtEmissaoNF", u"DS", 8},
    {u"dtVencimentoNF", u"DS", 8},
    {u"nfValorTotal", u"VL", 14},
    {u"nfValorDesconto", u"VL", 14},
    {u"nfValorLiquido", u"VL", 14},
}};

// NTF record 20: a commitment and settlement the invoice supports.
constexpr std::array<FieldSpec, 12> kNtf20 = {{
    {u"tipoRegistro", u"IN", 2},
    {u"nfNumero", u"ST", 20},
    {u"nfSerie", u"ST", 8},
    {u"tipoDocumento", u"ST", 1},
    {u"nroDocumento", u"ST", 14},
    {u"chaveAcesso", u"ST", 44},
    {u"dtEmissaoNF", u"DS", 8},
    {u"codUnidadeSub", u"ST", 5},
    {u"dtEmpenho", u"DS", 8},
    {u"nroEmpenho", u"ST", 22},
    {u"dtLiquidacao", u"DS", 8},
    {u"nroLiquidacao", u"ST", 22},
}};

// CVC record 10: a vehicle or piece of equipment acquired.
constexpr std::array<FieldSpec, 18> kCvc10 = {{
    {u"tipoRegistro", u"TF", 2},
    {u"codOrgao", u"ST", 2},
    {u"codUnidadeSub", u"ST", 5},
    {u"codVeiculo", u"ST", 10},
    {u"tpVeiculo", u"ST", 2},
    {u"subTipoVeiculo", u"ST", 2},
    {u"descVeiculo", u"ST", 100},
    {u"marca", u"ST", 50},
    {u"modelo", u"ST", 50},
    {u"ano", u"ST", 4},
    {u"placa", u"ST", 8},
    {u"chassi", u"ST", 30},
    {u"nroRenavam", u"ST", 14},
    {u"nroSerie", u"ST", 20},
    {u"situacao", u"ST", 2},
    {u"tipoDocumento", u"ST", 1},
    {u"nroDocumento", u"ST", 14},
    {u"tpDeslocamento", u"ST", 2},
}};

// CVC record 20: an expense of a vehicle.
constexpr std::array<FieldSpec, 15> kCvc20 = {{
    {u"tipoRegistro", u"TF", 2},
    {u"codOrgao", u"ST", 2},
    {u"codUnidadeSub", u"ST", 5},
    {u"codVeiculo", u"ST", 10},
    {u"origemGasto", u"ST", 1},
    {u"codUnidadeSubEmpenho", u"ST", 5},
    {u"nroEmpenho", u"ST", 22},
    {u"dtEmpenho", u"ST", 8},
    {u"marcacaoInicial", u"ST", 6},
    {u"marcacaoFinal", u"ST", 6},
    {u"tipoGasto", u"ST", 2},
    {u"qtdeUtilizada", u"VL4", 14},
    {u"vlGasto", u"VL", 14},
    {u"dscPecasServicos", u"ST", 50},
    {u"atestadoControle", u"ST", 1},
}};

// CVC record 30: a trip.
constexpr std::array<FieldSpec, 10> kCvc30 = {{
    {u"tipoRegistro", u"TF", 2},
    {u"codOrgao", u"ST", 2},
    {u"codUnidadeSub", u"ST", 5},
    {u"codVeiculo", u"ST", 10},
    {u"nomeEstabelecimento", u"SE", 250},
    {u"localidade", u"SE", 250},
    {u"qtdeDiasRodados", u"ST", 2},
    {u"distanciaEstabelecimento", u"ST", 11},
    {u"numeroPassageiros", u"ST", 5},
    {u"turnos", u"ST", 2},
}};

// CVC record 40: a write-off.
constexpr std::array<FieldSpec, 7> kCvc40 = {{
    {u"tipoRegistro", u"TF", 2},
    {u"codOrgao", u"ST", 2},
    {u"codUnidadeSub", u"ST", 5},
    {u"codVeiculo", u"ST", 10},
    {u"tipoBaixa", u"ST", 2},
    {u"descBaixa", u"ST", 50},
    {u"dtBaixa", u"ST", 8},
}};

// Remedy logged with every missing city, postcode or state of an NTF supplier.
const QString kSupplierRemedy =
    QStringLiteral("INFORMAR EM: MÓDULO CONTAS - CADASTRO AUXILIARES - FORNECEDORES.");

// The invoices and their commitments: the settlement of the month, the
// commitment, its allocation of the chosen entity and its creditor.
const QString kInvoiceJoins =
    QStringLiteral("FROM nota n "
                   "LEFT JOIN despes d ON d.pkemp = n.pkemp "
                   "LEFT JOIN viewliq l ON l.pkemp = n.pkemp AND l.numsub = n.numsub "
                   "LEFT JOIN desdis dd ON dd.ficha = d.ficha "
                   "LEFT JOIN desfor df ON df.codif = d.codif "
                   "WHERE dd.empresa = ? AND EXTRACT(MONTH FROM l.datae) = ? "
                   "AND EXTRACT(YEAR FROM l.datae) = ? ");

// An invoice is flagged 1 only when both its access key and its authorization are present and
// non-empty; anything else is 2. NTF writes records only for the 2s, and record 20 copies the
// access key only for 1s.
const QString kElectronicSql = QStringLiteral(
    "CASE WHEN COALESCE(n.nfe_chave_acesso, '') <> '' AND COALESCE(n.nfe_autorizacao, '') <> '' "
    "THEN 1 ELSE 2 END AS notafiscaleletronica, ");

// A text of the vehicle register as CVC takes it: on one line, with commas
// for semicolons, cut to the field.
QString cleaned(const QString &text, int width) {
  // Line breaks go first, then semicolons become commas, then the cut, so the width counts the
  // cleaned text: "FIAT;UNO" with width 50 becomes "FIAT,UNO", and a 120-character model cut to 50
  // keeps its first 50 characters.
  return ReplaceChar(RemoveLineBreaks(text), u';', u',').left(width);
}

} // namespace

// Records 20 of an invoice follow its record 10 directly, so the detail set is filtered afresh for
// each invoice rather than walked alongside it.
void AcompMens_NTF(GenerationRun &run, OutputFile &file) {
  const RunValues &v = run.values();
  // The three values fill the placeholders of kInvoiceJoins in order: entity for dd.empresa, then
  // the settlement month, then the year.
  const QList<Value> params = {Value::integer(v.entityCode), ReferenceMonthValue(run),
                               Value::integer(v.exerciseYear.toInt())};
  // Grouping by the first 16 columns gives one row per invoice and supplier data, summing n.valor
  // over the notes that share them; ordering by number, series and creditor fixes the order in
  // which codNotaFiscal is counted.
  Dataset invoices = run.OpenQuery(
      QStringLiteral("SELECT n.nota AS nfnumero, n.serie AS nfserie, "
                     "CASE df.CODTIP WHEN '01' THEN 2 WHEN '02' THEN 1 END AS tipodocumento, "
                     "df.INSMF AS nrodocumento, df.INEST AS nroinscestadual, df.INSCIM AS nroinscmunicipal, "
                     "df.CEPCI AS nomemunicipio, df.cep AS cepmunicipio, df.UF AS ufcredor, ") +
          kElectronicSql +
          QStringLiteral(
              "COALESCE(n.nfe_chave_acesso, '12345678901234567890123456789012345678901234') "
              "AS chaveacesso, "
              "COALESCE(n.nfe_chave_acesso, "
              "'123456789012345678901234567890123456789012345678901234567890') AS chaveAcessoMunicipal, "
              "n.nfe_autorizacao AS nfaidf, n.dtlan AS dtemissaonf, n.dtvenc AS dtvencimentonf, "
              "df.codif AS codcredor, SUM(n.valor) AS nfValorTotal ") +
          kInvoiceJoins +
          QStringLiteral("GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16 ORDER BY 1, 2, 16"),
      params);
  // The commitments behind every invoice, matched to it by number, series
  // and creditor: two creditors may issue invoices of the same number.
  const QString detailColumns =
      QStringLiteral("SELECT n.nota AS nfnumero, n.serie AS nfserie, "
                     "CASE df.CODTIP WHEN '01' THEN 2 WHEN '02' THEN 1 END AS tipodocumento, "
                     "df.INSMF AS nrodocumento, ") +
      kElectronicSql +
      QStringLiteral(
          "COALESCE(n.nfe_chave_acesso, '12345678901234567890123456789012345678901234') AS chaveacesso, "
          "n.dtlan AS dtemissaonf, ");
  // Closes each half of the detail query; the unit expression placed between detailColumns and
  // this text becomes the codUnidade column.
  const QString detailRest = QStringLiteral(" AS codUnidade, d.datae AS dtempenho, d.nempg AS nroempenho, "
                                            "l.datae AS dtliquidacao, l.numsub AS nroliquidacao, "
                                            "df.codif AS codcredor ") +
                             kInvoiceJoins;
  // Non-extra commitments take their unit from the allocation (poder '01' and unidade '02' give
  // '01002'); extra ones rebuild it from characters 1-2 and 5-6 of codlo_ant, so '01020304' gives
  // '01003'. Rows whose EXTRA is neither 'N' nor 'S' match neither half. Each half contains
  // kInvoiceJoins, hence the parameters bound twice.
  Dataset details = run.OpenQuery(
      detailColumns + QStringLiteral("dd.poder||'0'||dd.unidade") + detailRest +
          QStringLiteral("AND dd.EXTRA = 'N' ") + QStringLiteral("UNION ALL ") + detailColumns +
          QStringLiteral(
              "SUBSTRING(d.codlo_ant FROM 1 FOR 2) || '0' || SUBSTRING(d.codlo_ant FROM 5 FOR 2)") +
          detailRest + QStringLiteral("AND dd.EXTRA = 'S'"),
      params + params);

  // Progress is measured in invoice rows, which run.NextRecord advances below; an empty month
  // writes only the no-data record.
  run.setPartialTotal(invoices.rowCount());
  file.setRecordCount(invoices.rowCount());
  if (invoices.isEmpty()) {
    file.WriteNoDataRecord();
    return;
  }
  // Each formatter is bound to its dataset; the fields listed in each format call are given
  // explicitly and the rest are left to the formatter.
  const RecordFormatter invoice(kNtf10, invoices);
  const RecordFormatter detail(kNtf20, details);
  // The three columns that tie a detail row to its invoice, in the same order as the values passed
  // to setKeyFilter.
  const QStringList key = {QStringLiteral("nfnumero"), QStringLiteral("nfserie"),
                           QStringLiteral("codcredor")};
  // counter rises for every invoice row, skipped electronic ones included, so codNotaFiscal is the
  // row's position in the query: if the first invoice is electronic, the first record written has
  // code 2.
  int counter = 0;
  for (; !invoices.eof(); run.NextRecord(invoices)) {
    ++counter;
    // Electronic invoices are known to the court already.
    if (invoices.text(u"notafiscaleletronica") != u"2")
      continue;
    // A blank city, postcode or state is only logged; the record is still written with whatever
    // the row holds.
    const QString document = invoices.text(u"nrodocumento");
    if (IsBlank(invoices.text(u"nomemunicipio")))
      run.LogProblem(QStringLiteral("NOME DA CIDADE DO FORNEC: ") + document + QStringLiteral(" - "),
                     NaoInformado(), kSupplierRemedy);
    if (IsBlank(invoices.text(u"cepmunicipio")))
      run.LogProblem(QStringLiteral("CEP FORNEC: ") + document + QStringLiteral(" - "), NaoInformado(),
                     kSupplierRemedy);
    if (IsBlank(invoices.text(u"ufcredor")))
      run.LogProblem(QStringLiteral("UF FORNEC: ") + document + QStringLiteral(" - "), NaoInformado(),
                     kSupplierRemedy);
    // The total is the grouped sum; with a zero discount written, the net value repeats it.
    const QString total = FormatFixed(2, invoices.field(u"nfValorTotal").asMoney());
    file.WriteLine(invoice.format({{u"tipoRegistro", u"10"},
                                   {u"codNotaFiscal", QString::number(counter)},
                                   {u"codOrgao", v.organCode},
                                   {u"nroDocumento", DigitsOnly(document)},
                                   {u"nroInscEstadual", DigitsOnly(invoices.text(u"nroinscestadual"))},
                                   {u"nroInscMunicipal", DigitsOnly(invoices.text(u"nroinscmunicipal"))},
                                   {u"cepMunicipio", DigitsOnly(invoices.text(u"cepmunicipio"))},
                                   {u"chaveAcesso", QString()},
                                   {u"nfValorTotal", total},
                                   {u"nfValorDesconto", QStringLiteral("0,00")},
                                   {u"nfValorLiquido", total}}));
    // Read from the invoice row, so a blank key is logged once for each detail row of that
    // invoice, not once per invoice.
    const bool municipalKeyMissing = IsBlank(invoices.text(u"chaveAcessoMunicipal"));
    // Narrows details to this invoice's rows; the loop below then walks only those.
    details.setKeyFilter(
        key, {invoices.text(u"nfnumero"), invoices.text(u"nfserie"), invoices.text(u"codcredor")});
    for (; !details.eof(); details.next()) {
      // The remedy names the commitment, so each problem points at the settlement to correct.
      const QString remedy =
          QStringLiteral("INFORMAR EM: MÓDULO CONTAS - LIQUIDAÇÃO DO EMPENHO ") + details.text(u"nroempenho");
      if (municipalKeyMissing)
        run.LogProblem(QStringLiteral("CHAVE DE ACESSO MUNICIPAL"), NaoInformado(), remedy);
      if (IsBlank(details.text(u"nfserie")))
        run.LogProblem(QStringLiteral("SERIE DA NOTA FISCAL"), NaoInformado(), remedy);
      // The access key goes into record 20 only when that detail row is flagged 1; otherwise the
      // field is written empty.
      file.WriteLine(detail.format(
          {{u"tipoRegistro", u"20"},
           {u"nroDocumento", DigitsOnly(details.text(u"nrodocumento"))},
           {u"chaveAcesso",
            details.text(u"notafiscaleletronica") == u"1" ? details.text(u"chaveacesso") : QString()},
           {u"codUnidadeSub", details.field(u"codUnidade")}}));
    }
  }
}

// No section depends on another's rows; records counts the lines of all four sections.
void AcompMens_CVC(GenerationRun &run, OutputFile &file) {
  const RunValues &v = run.values();
  // The month is bound to every query, while the year comes from cadcli's mexer column inside the
  // SQL, not from the run's exercise.
  const Value month = ReferenceMonthValue(run);
  // codigo_tipo_vei 1, 2, 4, 5 or 6 map to '03', the only type whose plate, chassis and RENAVAM
  // are written; 3 gives '02', 7 gives '04', 8 gives '05', and anything else, null included, gives
  // '99'. DISTINCT merges rows the cost-centre join repeats only when every column matches.
  Dataset vehicles = run.OpenQuery(
      QStringLiteral(
          "SELECT DISTINCT c.poder || '0' || c.unidade AS codunidade, v.placa AS codVeiculo, "
          "CASE WHEN v.codigo_tipo_vei IN (1, 2, 4, 5, 6) THEN '03' WHEN v.codigo_tipo_vei = 3 THEN '02' "
          "WHEN v.codigo_tipo_vei = 7 THEN '04' WHEN v.codigo_tipo_vei = 8 THEN '05' ELSE '99' END "
          "AS tpVeiculo, "
          "CASE v.codigo_tipo_vei WHEN 4 THEN '07' WHEN 2 THEN '06' WHEN 5 THEN '05' WHEN 3 THEN '02' "
          "WHEN 7 THEN '10' WHEN 8 THEN '24' ELSE '99' END AS subtipoVeiculo, "
          "v.modelo AS descVeiculo, vm.descricao_mar AS marca, v.modelo AS modelo, v.ano AS ano, "
          "v.placa AS placa, v.chassi AS chassi, v.renavam AS nroRenavam, v.chassi AS nroSerie, "
          "'01' AS situacao "
          "FROM veiculo v "
          "LEFT JOIN veiculo_marca vm ON vm.codigo_mar = v.codigo_marca_vei "
          "LEFT JOIN destino de ON de.cod = v.destino "
          "LEFT JOIN tabempresa te ON te.empresa = de.empresa "
          "LEFT JOIN centrocusto c ON c.placa = v.placa "
          "WHERE EXTRACT(YEAR FROM v.aquisicao) = (SELECT mexer FROM cadcli) "
          "AND EXTRACT(MONTH FROM v.aquisicao) = ?"),
      {month});
  // Grouping by the first 10 columns sums quantity and value and takes the lowest and highest km
  // among the items. Rows without a vehicle plate are dropped. tipoGasto example: a product of
  // type 'C' with fuel 'G' gives '02', and type 'P' or 'E' gives '08'.
  Dataset expenses = run.OpenQuery(
      QStringLiteral(
          "SELECT v.placa AS placa, dd.poder || '0' || dd.unidade AS codUnidadeEmpenho, "
          "r.nempg_requi AS nroEmpenho, d.datae AS dtEmpenho, "
          "CASE WHEN v.horimetro = 'S' THEN '02' ELSE '01' END AS tpDeslocamento, "
          "CASE WHEN ce.tipopro IN ('P', 'E') THEN '08' "
          "WHEN ce.tipopro = 'C' AND ce.tipocomb = 'A' THEN '01' "
          "WHEN ce.tipopro = 'C' AND ce.tipocomb = 'G' THEN '02' "
          "WHEN ce.tipopro = 'C' AND ce.tipocomb = 'D' THEN '04' "
          "WHEN ce.tipopro = 'L' THEN '06' WHEN ce.tipopro = 'S' THEN '09' ELSE '99' END AS tipoGasto, "
          "ce.disc1 AS dscPecasServicos, '1' AS atestadoControle, v.kminicial AS kminicial_ano, "
          "cc.poder || '0' || cc.unidade AS codunidade, "
          "SUM(i.quan2) AS qtdeUtilizada, SUM(i.vato2) AS vlGasto, MIN(i.km) AS KMAnt, "
          "MAX(i.km) AS KMAtual "
          "FROM requi r "
          "INNER JOIN icadreq i ON i.requi = r.requi "
          "INNER JOIN cadest ce ON ce.cadpro = i.cadpro "
          "LEFT JOIN veiculo v ON v.placa = i.placa "
          "LEFT JOIN despes d ON d.pkemp = r.pkemp_requi "
          "LEFT JOIN desdis dd ON dd.ficha = d.ficha "
          "LEFT JOIN centrocusto cc ON cc.codccusto = i.codccusto "
          "WHERE EXTRACT(YEAR FROM r.dtpag) = (SELECT mexer FROM cadcli) AND cc.empresa = ? "
          "AND EXTRACT(MONTH FROM r.dtpag) = ? AND v.placa is not null "
          "GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 ORDER BY 1, 3, 6, 7"),
      {Value::integer(v.entityCode), month});
  // The same month fills both placeholders, one for departure and one for return, so a trip that
  // leaves in one month and returns in the next is selected in both.
  Dataset trips = run.OpenQuery(
      QStringLiteral(
          " select p.*,m.credtpa    from PORTARIA p   inner join MOTOR m ON m.cod = p.codmotor   where   "
          "( extract( month from p.saida )= ?  and extract(year from p.saida )= (select mexer from cadcli)) "
          "  or ( extract( month from p.entrada )= ?  and extract( year from p.entrada )= (select mexer "
          "from cadcli))   and p.placa is not null   and m.credtpa is not null  order by p.saida, p.placa"),
      {month, month});
  // tpBaixa 1 to 3 keep their number, 4 gives '07', 5 to 7 give '04', 8 or 9 give '05', and
  // anything else gives '99'.
  Dataset writeOffs = run.OpenQuery(
      QStringLiteral(
          "SELECT V.Placa AS CodVeiculo, "
          "CASE WHEN V.tpBaixa = 1 THEN '01' WHEN V.tpBaixa = 2 THEN '02' WHEN V.tpBaixa = 3 THEN '03' "
          "WHEN V.tpBaixa = 4 THEN '07' WHEN V.tpBaixa IN (5, 6, 7) THEN '04' "
          "WHEN V.tpBaixa IN (8, 9) THEN '05' ELSE '99' END AS TipoBaixa, "
          "V.NOTAEXPBAIXA AS DescBaixa "
          "FROM veiculo V WHERE V.BAIXADO = 'S' AND V.Placa IS NOT NULL "
          "AND EXTRACT(MONTH FROM V.DTBAIXA) = ? "
          "AND EXTRACT(YEAR FROM V.DTBAIXA) = (SELECT mexer FROM cadcli) ORDER BY 1"),
      {month});
  // Trips and write-offs carry no unit: a vehicle's is its own cost
  // centre's, as for its acquisition.
  const Dataset centres = run.OpenQuery(QStringLiteral(
      "SELECT placa, poder || '0' || unidade AS codunidade FROM centrocusto WHERE placa IS NOT NULL "
      "ORDER BY codccusto"));
  // The first cost centre of each plate wins: centres come in codccusto order and a plate already
  // present is not overwritten, so a plate on centres 10 and 3 takes centre 3's unit.
  QHash<QString, QString> unitOfPlate;
  for (qsizetype r = 0; r < centres.totalRowCount(); ++r) {
    const QString plate = Dataset::keyText(centres.valueAt(r, 0));
    if (!unitOfPlate.contains(plate))
      unitOfPlate.insert(plate, centres.valueAt(r, 1).asString());
  }
  // Fallback unit built like the SQL units, as organ, '0', unit: organ '02' and unit '01' give
  // '02001'.
  const QString windowUnit = v.entityOrgan + u'0' + v.entityUnit;
  const auto unitOf = [&](const QString &rowUnit) { return rowUnit.isEmpty() ? windowUnit : rowUnit; };
  // The plate passes through Value::text and keyText, so it is looked up in the same form the map
  // was filled with; a plate with no centre gets an empty value and so the fallback unit.
  const auto vehicleUnit = [&](const QString &plate) {
    return unitOf(unitOfPlate.value(Dataset::keyText(Value::text(plate))));
  };

  // Progress and the declared record count follow acquisitions only; the no-data decision at the
  // end uses records instead.
  run.setPartialTotal(vehicles.rowCount());
  file.setRecordCount(vehicles.rowCount());
  int records = 0;

  const RecordFormatter acquired(kCvc10, vehicles);
  for (; !vehicles.eof(); run.NextRecord(vehicles)) {
    ++records;
    const QString code = vehicles.text(u"codVeiculo");
    // The check runs on the cleaned make; an empty make is logged but the record is still written.
    const QString make = cleaned(vehicles.text(u"marca"), 50);
    if (make.isEmpty())
      run.LogProblem(QStringLiteral("Marca sem informação!"), NaoInformado(),
                     QStringLiteral("Informar para veiculo ") + code +
                         QStringLiteral(" EM: Compras > Frotas > Cad.Veiculo. "));
    // Any other type leaves plate, chassis and RENAVAM empty and writes the chassis as the serial
    // number, cut to 20: a type 3 entry, mapped to '02', gets an empty plate and its chassis in
    // nroSerie.
    const bool vehicle = vehicles.text(u"tpVeiculo") == u"03";
    const QString chassis = vehicles.text(u"chassi");
    file.WriteLine(acquired.format({{u"tipoRegistro", u"10"},
                                    {u"codOrgao", v.organCode},
                                    {u"codUnidadeSub", unitOf(vehicles.text(u"codunidade"))},
                                    {u"descVeiculo", cleaned(vehicles.text(u"descVeiculo"), 100)},
                                    {u"marca", make},
                                    {u"modelo", cleaned(vehicles.text(u"modelo"), 50)},
                                    {u"placa", vehicle ? vehicles.text(u"placa") : QString()},
                                    {u"chassi", vehicle ? cleaned(chassis, 30) : QString()},
                                    {u"nroRenavam", vehicle ? vehicles.text(u"nroRenavam") : QString()},
                                    {u"nroSerie", vehicle ? QString() : cleaned(chassis, 20)},
                                    {u"tipoDocumento", QString()},
                                    {u"nroDocumento", QString()},
                                    {u"tpDeslocamento", u"01"}}));
  }

  const RecordFormatter expense(kCvc20, expenses);
  // In January the starting reading is the vehicle's kminicial; in later months it is the lowest
  // km among the month's items. DigitsOnly then keeps only digits, so a reading of "12.345" is
  // written as "12345".
  const bool january = v.referenceMonth == u"01";
  for (; !expenses.eof(); expenses.next()) {
    ++records;
    const QString start = january ? expenses.text(u"kminicial_ano") : expenses.text(u"KMAnt");
    file.WriteLine(expense.format({{u"tipoRegistro", u"20"},
                                   {u"codOrgao", v.organCode},
                                   {u"codUnidadeSub", unitOf(expenses.text(u"codunidade"))},
                                   {u"codVeiculo", expenses.field(u"placa")},
                                   {u"origemGasto", u"2"},
                                   {u"codUnidadeSubEmpenho", expenses.field(u"codUnidadeEmpenho")},
                                   {u"dtEmpenho", DigitsOnly(expenses.text(u"dtEmpenho"))},
                                   {u"marcacaoInicial", DigitsOnly(start)},
                                   {u"marcacaoFinal", DigitsOnly(expenses.text(u"KMAtual"))},
                                   {u"vlGasto", FormatFixed(2, expenses.field(u"vlGasto").asMoney())},
                                   {u"dscPecasServicos", cleaned(expenses.text(u"dscPecasServicos"), 50)}}));
  }

  const RecordFormatter trip(kCvc30, trips);
  for (; !trips.eof(); trips.next()) {
    // Trips whose driver has a blank credtpa are neither written nor counted.
    if (trips.text(u"credtpa").trimmed().isEmpty())
      continue;
    ++records;
    const QString plate = trips.text(u"placa");
    // Name and locality both take the trip's local column; days, distance, passengers and shift
    // are fixed values.
    file.WriteLine(trip.format({{u"tipoRegistro", u"30"},
                                {u"codOrgao", v.organCode},
                                {u"codUnidadeSub", vehicleUnit(plate)},
                                {u"codVeiculo", plate},
                                {u"nomeEstabelecimento", trips.field(u"local")},
                                {u"localidade", trips.field(u"local")},
                                {u"qtdeDiasRodados", u"1"},
                                {u"distanciaEstabelecimento", u"1"},
                                {u"numeroPassageiros", u"1"},
                                {u"turnos", u"07"}}));
  }

  // The unit comes from the plate's cost centre, as for trips; the description is cleaned and cut
  // to 50, and the date field is given empty.
  const RecordFormatter writeOff(kCvc40, writeOffs);
  for (; !writeOffs.eof(); writeOffs.next()) {
    ++records;
    file.WriteLine(writeOff.format({{u"tipoRegistro", u"40"},
                                    {u"codOrgao", v.organCode},
                                    {u"codUnidadeSub", vehicleUnit(writeOffs.text(u"CodVeiculo"))},
                                    {u"descBaixa", cleaned(writeOffs.text(u"DescBaixa"), 50)},
                                    {u"dtBaixa", QString()}}));
  }
  // Checked after all four sections, so a month with only expenses, trips or write-offs writes no
  // no-data record.
  if (records == 0)
    file.WriteNoDataRecord();
}

} // namespace girn
