#include "files/planning/FiscalTargets.h"

#include "data/Errors.h"
#include "engine/FieldFormat.h"
#include "engine/GenerationRun.h"
#include "engine/RecordLayout.h"

#include <array>

namespace girn {

namespace {

// MTFIS: one record per year, the eight targets of the guidelines law at
// current prices, at constant prices and as a percentage of GDP.
constexpr std::array<FieldSpec, 25> kMtfis = {{
    {u"exercicio", u"IN", 4},
    {u"vlCorrenteReceitaTotal", u"VL", 14},
    {u"vlCorrenteReceitasPrimarias", u"VL", 14},
    {u"vlCorrenteDespesaTotal", u"VL", 14},
    {u"vlCorrenteDespesasPrimarias", u"VL", 14},
    {u"vlCorrenteResultadoPrimario", u"VL", 14},
    {u"vlCorrenteResultadoNominal", u"VL", 14},
    {u"vlCorrenteDividaPublicaConsolidada", u"VL", 14},
    {u"vlCorrenteDividaConsolidadaLiquida", u"VL", 14},
    {u"vlConstanteReceitaTotal", u"VL", 14},
    {u"vlConstanteReceitasPrimarias", u"VL", 14},
    {u"vlConstanteDespesaTotal", u"VL", 14},
    {u"vlConstanteDespesasPrimarias", u"VL", 14},
    {u"vlConstanteResultadoPrimario", u"VL", 14},
    {u"vlConstanteResultadoNominal", u"VL", 14},
    {u"vlConstanteDividaPublicaConsolidada", u"VL", 14},
    {u"vlConstanteDividaConsolidadaLiquida", u"VL", 14},
    {u"pcPIBReceitaTotal", u"VL3", 7},
    {u"pcPIBReceitasPrimarias", u"VL3", 7},
    {u"pcPIBDespesaTotal", u"VL3", 7},
    {u"pcPIBDespesasPrimarias", u"VL3", 7},
    {u"pcPIBResultadoPrimario", u"VL3", 7},
    {u"pcPIBResultadoNominal", u"VL3", 7},
    {u"pcPIBDividaPublicaConsolidada", u"VL3", 7},
    {u"pcPIBDividaConsolidadaLiquida", u"VL3", 7},
}};

// RFIS record 10: the risk.
constexpr std::array<FieldSpec, 7> kRfis10 = {{
    {u"tipoRegistro", u"IN", 2},
    {u"codRiscoFiscal", u"IN", 15},
    {u"codOrgao", u"TF", 2},
    {u"exercicio", u"IN", 4},
    {u"codRisco", u"TF", 2},
    {u"dscRiscoFiscal", u"ST", 500},
    {u"vlRiscoFiscal", u"VL", 14},
}};

// RFIS record 11: the measure against it.
constexpr std::array<FieldSpec, 5> kRfis11 = {{
    {u"tipoRegistro", u"IN", 2},
    {u"codRiscoFiscal", u"IN", 15},
    {u"codProvidencia", u"IN", 6},
    {u"dscProvidencia", u"ST", 500},
    {u"vlAssociadoProvidencia", u"VL", 14},
}};

// MTBIARREC: the collection target of each bimester.
constexpr std::array<FieldSpec, 6> kMtbiarrec = {{
    {u"metaArrecadacao1oBim", u"VL", 14},
    {u"metaArrecadacao2oBim", u"VL", 14},
    {u"metaArrecadacao3oBim", u"VL", 14},
    {u"metaArrecadacao4oBim", u"VL", 14},
    {u"metaArrecadacao5oBim", u"VL", 14},
    {u"metaArrecadacao6oBim", u"VL", 14},
}};

// PERC: whether the prefecture reserves a percentage of its purchases.
constexpr std::array<FieldSpec, 2> kPerc = {{
    {u"contemplaPerc", u"IN", 1},
    {u"percentualEstabelecido", u"VL", 6},
}};

constexpr int kTargets = 8;

// The exercise year of CADCLI as a whole number; `rows` gets its query.
int exerciseYear(GenerationRun &run, Dataset &rows) {
  rows = run.OpenQuery(QStringLiteral("SELECT CADCLI.MEXER FROM CADCLI "));
  const QString text = rows.text(u"MEXER");
  bool ok = false;
  const int year = text.trimmed().toInt(&ok);
  if (!ok)
    throw ConversionError(QStringLiteral("'%1' is not a valid integer value").arg(text));
  return year;
}

// The layout counts the targets in hundredths and the percentages in
// thousandths: the value is rounded to that many decimals and its digits are
// shifted into the integer part before the field adds its own decimals.
QString shiftedDecimals(Money value, int decimals) {
  std::int64_t factor = 1;
  for (int i = 0; i < decimals; ++i)
    factor *= 10;
  return (value.rounded(decimals) * factor).toString();
}

} // namespace

void InstrPlan_MTFIS(GenerationRun &run, OutputFile &file) {
  Dataset targets = run.OpenQuery(QStringLiteral(
      "SELECT COD, ANO, ESP, VCRRA, VCSTA, VPIBA, VCRRB, VCSTB, VPIBB, VCRRC, VCSTC, VPIBC, SQL, TOT "
      "FROM LDO_META"));

  // Per year A, B, C: the current values, the constant values and the
  // percentages of GDP of targets 1 to 8. A target without a row stays empty
  // (zero in the file); a later row of the same target wins.
  struct Year {
    std::array<QString, kTargets> current, constant, gdp;
  };
  std::array<Year, 3> years;
  static constexpr std::array<char16_t, 3> kSuffixes = {u'A', u'B', u'C'};
  for (targets.first(); !targets.eof(); targets.next()) {
    const std::int64_t target = targets.field(u"COD").asInteger();
    if (target < 1 || target > kTargets)
      continue;
    for (std::size_t y = 0; y < years.size(); ++y) {
      const QChar suffix(kSuffixes[y]);
      Year &year = years[y];
      year.current[target - 1] = shiftedDecimals(targets.field(QStringLiteral("VCRR") + suffix).asMoney(), 2);
      year.constant[target - 1] =
          shiftedDecimals(targets.field(QStringLiteral("VCST") + suffix).asMoney(), 2);
      year.gdp[target - 1] = shiftedDecimals(targets.field(QStringLiteral("VPIB") + suffix).asMoney(), 3);
    }
  }

  // The file list counts the client row the years come from.
  Dataset client;
  const int first = exerciseYear(run, client);
  file.setRecordCount(client.rowCount());
  run.setPartialTotal(static_cast<qsizetype>(years.size()));
  // The record is a table of years by targets: its fields go in layout
  // order, the year, then the eight targets of each of the three groups.
  for (std::size_t y = 0; y < years.size(); ++y) {
    QStringList values = {QString::number(first + static_cast<int>(y))};
    for (const auto *group : {&years[y].current, &years[y].constant, &years[y].gdp})
      for (const QString &value : *group)
        values.append(value);
    file.WriteLine(FormatRecord(kMtfis, values));
  }
}

void InstrPlan_RFIS(GenerationRun &run, OutputFile &file) {
  const RunValues &v = run.values();
  Dataset risks = run.OpenQuery(
      QStringLiteral("SELECT cod, ano, desc1, vano1, desc2, vano2, sql, tot, tipo from ldo_riscos"));
  if (risks.isEmpty()) {
    file.WriteNoDataRecord();
    return;
  }

  // The year and the prefecture do not change from one risk to the next:
  // read once. The prefecture's rows are what the file list counts.
  Dataset client;
  const QString year = QString::number(exerciseYear(run, client));
  const Dataset prefecture =
      run.OpenQuery(QStringLiteral("SELECT TE.CODAUDESP AS CodigoORGAO FROM TABEMPRESA te WHERE te.tipo =1"));
  file.setRecordCount(prefecture.rowCount());
  run.setPartialTotal(risks.rowCount());

  int counter = 0;
  for (risks.first(); !risks.eof(); risks.next()) {
    const QString code = QString::number(++counter);
    file.WriteLine(FormatRecord(kRfis10, {{u"tipoRegistro", u"10"},
                                          {u"codRiscoFiscal", code},
                                          {u"codOrgao", v.organCode},
                                          {u"exercicio", year},
                                          {u"codRisco", u"10"},
                                          {u"dscRiscoFiscal", risks.text(u"desc1").left(50)},
                                          {u"vlRiscoFiscal", risks.field(u"vano1").asMoney()}}));
    file.WriteLine(FormatRecord(kRfis11, {{u"tipoRegistro", u"11"},
                                          {u"codRiscoFiscal", code},
                                          {u"codProvidencia", code},
                                          {u"dscProvidencia", risks.text(u"desc2").left(50)},
                                          {u"vlAssociadoProvidencia", risks.field(u"vano2").asMoney()}}));
  }
}

void InstrPlan_MTBIARREC(GenerationRun &run, OutputFile &file) {
  // Every forecast line counts once, whatever the budget holds for its
  // revenue code; a month with no value anywhere counts as zero.
  Dataset forecast =
      run.OpenQuery(QStringLiteral("select    "
                                   "coalesce(sum(P.vjaneiro),0)+coalesce(sum(P.vfevereiro),0) as bim1 ,   "
                                   "coalesce(sum(P.vmarco),0)+coalesce(sum(P.vabril),0) as bim2 , "
                                   "coalesce(sum(P.vmaio),0)+coalesce(sum(P.vjunho),0) as bim3 ,   "
                                   "coalesce(sum(P.vjulho),0)+coalesce(sum(P.vagosto),0) as bim4 , "
                                   "coalesce(sum(P.vsetembro),0)+coalesce(sum(P.voutubro),0) as bim5 ,   "
                                   "coalesce(sum(P.vnovembro),0)+coalesce(sum(P.vdezembro),0) as bim6 from   "
                                   "prerec P "));
  run.setPartialTotal(forecast.rowCount());
  file.setRecordCount(forecast.rowCount());
  while (!forecast.eof()) {
    file.WriteLine(FormatRecord(kMtbiarrec, {{u"metaArrecadacao1oBim", forecast.field(u"BIM1").asMoney()},
                                             {u"metaArrecadacao2oBim", forecast.field(u"BIM2").asMoney()},
                                             {u"metaArrecadacao3oBim", forecast.field(u"BIM3").asMoney()},
                                             {u"metaArrecadacao4oBim", forecast.field(u"BIM4").asMoney()},
                                             {u"metaArrecadacao5oBim", forecast.field(u"BIM5").asMoney()},
                                             {u"metaArrecadacao6oBim", forecast.field(u"BIM6").asMoney()}}));
    run.NextRecord(forecast);
  }
}

void InstrPlan_PERC(GenerationRun &run, OutputFile &file) {
  Dataset prefecture =
      run.OpenQuery(QStringLiteral(" select   "
                                   "Substring(contempla_MG from 1 for 1) as contemplaPerc,   "
                                   "perc_mg as percentualEstabelecido from   "
                                   "tabEmpresa where   "
                                   "tipo = 1"));
  run.setPartialTotal(prefecture.rowCount());
  file.setRecordCount(prefecture.rowCount());
  const RecordFormatter record(kPerc, prefecture);
  while (!prefecture.eof()) {
    const QString contempla = prefecture.text(u"contemplaPerc");
    const QString percentage = prefecture.text(u"percentualEstabelecido");
    if (IsBlank(contempla))
      run.LogProblem(QStringLiteral("CONTEMPLA PERCENTUAL"), QStringLiteral("NÃO INFORMADO."),
                     QStringLiteral("INFORMAR EM CONFIGURAÇÕES - ENTIDADES - ABA DADOS DA ENTIDADE > CAMPO "
                                    "\"ENTIDADE CONTEMPLOU...\" . ENTIDADE: PREFEITURA "));
    if (IsBlank(percentage))
      run.LogProblem(QStringLiteral("PERCENTUAL ESTABELECIDO"), QStringLiteral("NÃO INFORMADO."),
                     QStringLiteral("INFORMAR EM CONFIGURAÇÕES - ENTIDADES - ABA DADOS DA ENTIDADE > CAMPO "
                                    "\"PERCENTUAL ESTABELECIDO\" . ENTIDADE: PREFEITURA "));
    file.WriteLine(record.format({{u"percentualEstabelecido", percentage}}));
    run.NextRecord(prefecture);
  }
}

} // namespace girn
