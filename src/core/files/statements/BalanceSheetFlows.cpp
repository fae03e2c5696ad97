/*
 * Declares the field layouts of the balance sheet, the changes in net assets and the cash-flow
 * statement, each paired with the name of the statement packet it formats, and writes the three
 * files from them. DVP and DFC hand their prefix and section list to WriteStatementFile. BP opens
 * the packets itself and stops if there are none. It then writes its six plain sections in list
 * order through WriteStatementSection and ends with the surplus-and-deficit section. That section
 * is assembled here because its total lines and its per-source detail lines come from two packets
 * and must be interleaved by exercise column.
 */
#include "files/statements/BalanceSheetFlows.h"

#include "data/Errors.h"
#include "engine/GenerationRun.h"
#include "files/statements/StatementFile.h"

#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace girn {

namespace {

// Balance sheet (BP). Every line: record type, exercise column, amounts.

// Assets.
constexpr std::array<FieldSpec, 15> kBpAtivo = {{
    {u"TIPO_REGISTRO", u"IN", 2},
    {u"EXERCICIO", u"IN", 1},
    {u"VL_ATV_CIRC_CAIXA", u"VL", 14},
    {u"VL_ATV_CIRC_CRED", u"VL", 14},
    {u"VL_ATV_CIRC_INVEST_APLIC", u"VL", 14},
    {u"VL_ATV_CIRC_ESTOQUES", u"VL", 14},
    {u"VL_ATV_CIRC_VPD_ANTECIP", u"VL", 14},
    {u"VL_ATV_NCIRC_CRED", u"VL", 14},
    {u"VL_ATV_NCIRC_INVEST_TEMP", u"VL", 14},
    {u"VL_ATV_NCIRC_ESTOQUES", u"VL", 14},
    {u"VL_ATV_NCIRC_VPD_ANTECIP", u"VL", 14},
    {u"VL_ATV_NCIRC_INVESTIM", u"VL", 14},
    {u"VL_ATV_NCIRC_IMOBILIZADO", u"VL", 14},
    {u"VL_ATV_NCIRC_INTANGIVEL", u"VL", 14},
    {u"VL_TOTAL_ATIVO", u"VL", 14},
}};

// Liabilities and net assets.
constexpr std::array<FieldSpec, 26> kBpPassPatLiq = {{
    {u"TIPO_REGISTRO", u"IN", 2},
    {u"EXERCICIO", u"IN", 1},
    {u"VL_PASS_CIRC_OBRIG_TRAB_PREV", u"VL", 14},
    {u"VL_PASS_CIRC_EMPREST_FINANC", u"VL", 14},
    {u"VL_PASS_CIRC_FORNEC", u"VL", 14},
    {u"VL_PASS_CIRC_OBRIG_FISCAIS", u"VL", 14},
    {u"VL_PASS_CIRC_OBRIG_REPARTIC", u"VL", 14},
    {u"VL_PASS_CIRC_PROVISOES", u"VL", 14},
    {u"VL_PASS_CIRC_DEMAIS_OBRIG", u"VL", 14},
    {u"VL_PASS_NCIRC_OBRIG_TRAB_PREV", u"VL", 14},
    {u"VL_PASS_NCIRC_EMPREST_FINANC", u"VL", 14},
    {u"VL_PASS_NCIRC_FORNEC", u"VL", 14},
    {u"VL_PASS_NCIRC_OBRIG_FISCAIS", u"VL", 14},
    {u"VL_PASS_NCIRC_PROVISOES", u"VL", 14},
    {u"VL_PASS_NCIRC_DEMAIS_OBRIG", u"VL", 14},
    {u"VL_PASS_NCIRC_RESULT_DIF", u"VL", 14},
    {u"VL_PATLIQ_PATSOC_CAPSOC", u"VL", 14},
    {u"VL_PATLIQ_ADIANTAMENTO", u"VL", 14},
    {u"VL_PATLIQ_RESERV_CAP", u"VL", 14},
    {u"VL_PATLIQ_AJUSTES", u"VL", 14},
    {u"VL_PATLIQ_RESERV_LUC", u"VL", 14},
    {u"VL_PATLIQ_DEMAIS_RESERV", u"VL", 14},
    {u"VL_PATLIQ_RESULT_EXER", u"VL", 14},
    {u"VL_PATLIQ_RESULT_EXER_ANT", u"VL", 14},
    {u"VL_PATLIQ_ACOES_COTAS", u"VL", 14},
    {u"VL_TOTAL_PASS_PATLIQ", u"VL", 14},
}};

// Financial and permanent assets.
constexpr std::array<FieldSpec, 5> kBpDetAtv = {{
    {u"TIPO_REGISTRO", u"IN", 2},
    {u"EXERCICIO", u"IN", 1},
    {u"VL_ATIVO_FINANC", u"VL", 14},
    {u"VL_ATIVO_PERM", u"VL", 14},
    {u"VL_TOT_ATV_FINAN_PERM", u"VL", 14},
}};

// Financial and permanent liabilities.
constexpr std::array<FieldSpec, 5> kBpDetPass = {{
    {u"TIPO_REGISTRO", u"IN", 2},
    {u"EXERCICIO", u"IN", 1},
    {u"VL_PASS_FINANC", u"VL", 14},
    {u"VL_PASS_PERM", u"VL", 14},
    {u"VL_TOT_PASS_FINAN_PERM", u"VL", 14},
}};

// Equity balance.
constexpr std::array<FieldSpec, 3> kBpSaldoPatr = {{
    {u"TIPO_REGISTRO", u"IN", 2},
    {u"EXERCICIO", u"IN", 1},
    {u"VL_SALDO_PATRIM", u"VL", 14},
}};

// Memorandum accounts (atos potenciais).
constexpr std::array<FieldSpec, 10> kBpCompens = {{
    {u"TIPO_REGISTRO", u"IN", 2},
    {u"EXERCICIO", u"IN", 1},
    {u"VL_ATOS_ATV_GAR_CONTRGAR", u"VL", 14},
    {u"VL_ATOS_ATV_DIREIT_CONV", u"VL", 14},
    {u"VL_ATOS_ATV_DIREIT_CONTR", u"VL", 14},
    {u"VL_ATOS_ATV_OUTROS", u"VL", 14},
    {u"VL_ATOS_PASS_GAR_CONTRGAR", u"VL", 14},
    {u"VL_ATOS_PASS_OBRIG_CONV", u"VL", 14},
    {u"VL_ATOS_PASS_OBRIG_CONTR", u"VL", 14},
    {u"VL_ATOS_PASS_OUTROS", u"VL", 14},
}};

// Financial surplus or deficit: one total line per exercise column...
constexpr std::array<FieldSpec, 3> kBpSupDefTotal = {{
    {u"TIPO_REGISTRO", u"IN", 2},
    {u"EXERCICIO", u"IN", 1},
    {u"VL_TOTAL_SUPDEF_FINANC", u"VL", 14},
}};

// ...followed by its lines per source of funds.
constexpr std::array<FieldSpec, 4> kBpSupDefDetail = {{
    {u"TIPO_REGISTRO", u"IN", 2},
    {u"EXERCICIO", u"IN", 1},
    {u"COD_FONTE_RECURSOS", u"IN", 3},
    {u"VL_SUPDEF_POR_FONTE", u"VL", 14},
}};

// Changes in net assets (DVP). Every line: record type, exercise column, amounts.

// Increases in net assets.
constexpr std::array<FieldSpec, 10> kDvpAument = {{
    {u"TIPO_REGISTRO", u"IN", 2},
    {u"EXERCICIO", u"IN", 1},
    {u"VL_IMPOSTOS", u"VL", 14},
    {u"VL_CONTRIBUICOES", u"VL", 14},
    {u"VL_EXPLORACAO_VENDA", u"VL", 14},
    {u"VL_AUMENT_FINANCEIRAS", u"VL", 14},
    {u"VL_TRANSF_DELEG_RECEBIDAS", u"VL", 14},
    {u"VL_VALORIZ_ATV_DESINC_PASS", u"VL", 14},
    {u"VL_OUTRAS_AUMENT", u"VL", 14},
    {u"VL_TOTAL_AUMENT", u"VL", 14},
}};

// Decreases in net assets.
constexpr std::array<FieldSpec, 12> kDvpDiminut = {{
    {u"TIPO_REGISTRO", u"IN", 2},
    {u"EXERCICIO", u"IN", 1},
    {u"VL_DIMINUT_PESSO_ENCARG", u"VL", 14},
    {u"VL_BENEF_PREVI_ASSIST", u"VL", 14},
    {u"VL_SERVI_CAPIT_FIXO", u"VL", 14},
    {u"VL_DIMINUT_FINANCEIRAS", u"VL", 14},
    {u"VL_TRANSF_DELEG_CONCED", u"VL", 14},
    {u"VL_DESVAL_ATV_INCORP_PASS", u"VL", 14},
    {u"VL_DIMINUT_TRIBUT", u"VL", 14},
    {u"VL_MERCAD_VEND_SERV_PREST", u"VL", 14},
    {u"VL_OUTRAS_DIMINUT", u"VL", 14},
    {u"VL_TOTAL_DIMINUT", u"VL", 14},
}};

// Result for the year.
constexpr std::array<FieldSpec, 3> kDvpResult = {{
    {u"TIPO_REGISTRO", u"IN", 2},
    {u"EXERCICIO", u"IN", 1},
    {u"VL_RESULT_PATRIM", u"VL", 14},
}};

// Cash flows (DFC). Every line: record type, exercise column, amounts.

// Operating receipts.
constexpr std::array<FieldSpec, 6> kDfcIngrOper = {{
    {u"TIPO_REGISTRO", u"IN", 2},
    {u"EXERCICIO", u"IN", 1},
    {u"VL_REC_DERIV_ORIG", u"VL", 14},
    {u"VL_TRANSF_CORR_RECEB", u"VL", 14},
    {u"VL_OUTROS_INGR_OPER", u"VL", 14},
    {u"VL_TOTAL_INGR_OPER", u"VL", 14},
}};

// Operating payments.
constexpr std::array<FieldSpec, 7> kDfcDesemOper = {{
    {u"TIPO_REGISTRO", u"IN", 2},
    {u"EXERCICIO", u"IN", 1},
    {u"VL_DESEM_PESS_DESP", u"VL", 14},
    {u"VL_DESEM_JUROS_ENC_DIV", u"VL", 14},
    {u"VL_DESEM_TRANSF_CONCED", u"VL", 14},
    {u"VL_OUTROS_DESEM_OPER", u"VL", 14},
    {u"VL_TOTAL_DESEM_OPER", u"VL", 14},
}};

// Net operating flow.
constexpr std::array<FieldSpec, 3> kDfcFluxoOper = {{
    {u"TIPO_REGISTRO", u"IN", 2},
    {u"EXERCICIO", u"IN", 1},
    {u"VL_FLUXO_LIQUIDO_OPER", u"VL", 14},
}};

// Investing receipts.
constexpr std::array<FieldSpec, 6> kDfcIngrInvest = {{
    {u"TIPO_REGISTRO", u"IN", 2},
    {u"EXERCICIO", u"IN", 1},
    {u"VL_ALIENACAO_BENS", u"VL", 14},
    {u"VL_AMORT_EMPREST_FIN_CONC", u"VL", 14},
    {u"VL_OUTROS_INGR_INVEST", u"VL", 14},
    {u"VL_TOTAL_INGR_INVEST", u"VL", 14},
}};

// Investing payments.
constexpr std::array<FieldSpec, 6> kDfcDesemInvest = {{
    {u"TIPO_REGISTRO", u"IN", 2},
    {u"EXERCICIO", u"IN", 1},
    {u"VL_AQUI_ATV_NAO_CIRC", u"VL", 14},
    {u"VL_CONCESS_EMPREST_FINAN", u"VL", 14},
    {u"VL_OUTROS_DESEM_INVEST", u"VL", 14},
    {u"VL_TOTAL_DESEM_INVEST", u"VL", 14},
}};

// Net investing flow.
constexpr std::array<FieldSpec, 3> kDfcFluxoInvest = {{
    {u"TIPO_REGISTRO", u"IN", 2},
    {u"EXERCICIO", u"IN", 1},
    {u"VL_FLUXO_LIQUIDO_INVEST", u"VL", 14},
}};

// Financing receipts.
constexpr std::array<FieldSpec, 7> kDfcIngrFinan = {{
    {u"TIPO_REGISTRO", u"IN", 2},
    {u"EXERCICIO", u"IN", 1},
    {u"VL_OPERA_CRED", u"VL", 14},
    {u"VL_INTEGRA_DEPEND", u"VL", 14},
    {u"VL_TRANSF_CAP_RECEB", u"VL", 14},
    {u"VL_OUTROS_INGR_FINAN", u"VL", 14},
    {u"VL_TOTAL_INGR_FINAN", u"VL", 14},
}};

// Financing payments.
constexpr std::array<FieldSpec, 5> kDfcDesemFinan = {{
    {u"TIPO_REGISTRO", u"IN", 2},
    {u"EXERCICIO", u"IN", 1},
    {u"VL_AMORT_REFINAN_DIV", u"VL", 14},
    {u"VL_OUTROS_DESEM_FINAN", u"VL", 14},
    {u"VL_TOTAL_DESEM_FINAN", u"VL", 14},
}};

// Net financing flow.
constexpr std::array<FieldSpec, 3> kDfcFluxoFinan = {{
    {u"TIPO_REGISTRO", u"IN", 2},
    {u"EXERCICIO", u"IN", 1},
    {u"VL_FLUXO_LIQUIDO_FINAN", u"VL", 14},
}};

// Net cash generated.
constexpr std::array<FieldSpec, 3> kDfcGerCaixa = {{
    {u"TIPO_REGISTRO", u"IN", 2},
    {u"EXERCICIO", u"IN", 1},
    {u"VL_GER_LIQUIDA_CAIXA", u"VL", 14},
}};

// Opening and closing cash.
constexpr std::array<FieldSpec, 4> kDfcSaldoCaixa = {{
    {u"TIPO_REGISTRO", u"IN", 2},
    {u"EXERCICIO", u"IN", 1},
    {u"VL_CAIXA_INICIAL", u"VL", 14},
    {u"VL_CAIXA_FINAL", u"VL", 14},
}};

// Every BP section but the last, which pairs totals with details.
constexpr std::array<StatementSection, 6> kBpSections = {{
    {u"BP_ANEXO14_ATIVO.XML", kBpAtivo},
    {u"BP_ANEXO14_PASS_PATLIQ.XML", kBpPassPatLiq},
    {u"BP_ANEXO14_DET_ATV.XML", kBpDetAtv},
    {u"BP_ANEXO14_DET_PASS.XML", kBpDetPass},
    {u"BP_ANEXO14_SALDOPATR.XML", kBpSaldoPatr},
    {u"BP_ANEXO14_COMPENS.XML", kBpCompens},
}};

// DVP sections: each pairs a packet name, beginning with the DVP_ANEXO15 prefix passed to
// WriteStatementFile, with the layout its lines use.
constexpr std::array<StatementSection, 3> kDvpSections = {{
    {u"DVP_ANEXO15_AUMENT.XML", kDvpAument},
    {u"DVP_ANEXO15_DIMINUT.XML", kDvpDiminut},
    {u"DVP_ANEXO15_RESULT.XML", kDvpResult},
}};

// Eleven DFC sections, all with packet names beginning with DFC_ANEXO18; the three net-flow
// sections and the net-cash section each carry a single amount after the two key fields.
constexpr std::array<StatementSection, 11> kDfcSections = {{
    {u"DFC_ANEXO18_INGR_OPER.XML", kDfcIngrOper},
    {u"DFC_ANEXO18_DESEM_OPER.XML", kDfcDesemOper},
    {u"DFC_ANEXO18_FLUXO_OPER.XML", kDfcFluxoOper},
    {u"DFC_ANEXO18_INGR_INVEST.XML", kDfcIngrInvest},
    {u"DFC_ANEXO18_DESEM_INVEST.XML", kDfcDesemInvest},
    {u"DFC_ANEXO18_FLUXO_INVEST.XML", kDfcFluxoInvest},
    {u"DFC_ANEXO18_INGR_FINAN.XML", kDfcIngrFinan},
    {u"DFC_ANEXO18_DESEM_FINAN.XML", kDfcDesemFinan},
    {u"DFC_ANEXO18_FLUXO_FINAN.XML", kDfcFluxoFinan},
    {u"DFC_ANEXO18_GER_CAIXA.XML", kDfcGerCaixa},
    {u"DFC_ANEXO18_SALDO_CAIXA.XML", kDfcSaldoCaixa},
}};

// BP's last section joins two packets: each exercise column's total line
// is followed by that column's lines per source of funds. Only the last
// detail line, when it falls under the last total, ends without CR LF; with
// no details every total line keeps its line end. A detail packet that
// cannot be read leaves the whole section out, as any invalid packet does.
void writeSurplusDeficitSection(GenerationRun &run, OutputFile &file, Dataset &packets) {
  // Both are filled by LoadSectionPacket and are only read when its result allows it.
  Dataset totals;
  Dataset details;
  const QString totalPacket = QStringLiteral("BP_ANEXO14_SUPDEF_FINAN.XML");
  const QString detailPacket = QStringLiteral("BP_ANEXO14_DET_SUPDEF_FINAN.XML");

  // Lines are formatted into this buffer and written only after all formatting ends, so a
  // conversion failure midway discards everything formatted so far and no part of the section
  // reaches the file.
  std::vector<std::pair<QString, bool>> lines; // text, line end
  // Without a loaded total packet, the detail packet is not loaded at all and the section writes
  // nothing.
  if (LoadSectionPacket(run, packets, totalPacket, kBpSupDefTotal, SectionSortKeys(kBpSupDefTotal), totals) ==
      SectionPacket::Loaded) {
    // The detail packet's sort keys come from SectionSortKeys with a second argument of 3, unlike
    // the totals.
    const SectionPacket detail = LoadSectionPacket(run, packets, detailPacket, kBpSupDefDetail,
                                                   SectionSortKeys(kBpSupDefDetail, 3), details);
    // Tracks the packet whose line is being formatted, so a failure is logged under that packet's
    // name.
    const QString *formatting = &totalPacket;
    try {
      // An Invalid detail packet skips the whole loop and leaves lines empty, so the totals are
      // not written either.
      if (detail != SectionPacket::Invalid) {
        // Indices of the last total row and the last detail row over the whole datasets, compared
        // against currentRow; with no details, lastDetail is -1 and no line matches.
        const qsizetype lastTotal = totals.totalRowCount() - 1;
        const qsizetype lastDetail = details.totalRowCount() - 1;
        for (totals.first(); !totals.eof(); totals.next()) {
          formatting = &totalPacket;
          lines.emplace_back(FormatSectionLine(totals, kBpSupDefTotal), true);
          // A detail state other than Loaded or Invalid writes the total lines alone, each with
          // its line end.
          if (detail != SectionPacket::Loaded)
            continue;
          formatting = &detailPacket;
          // Selects the details of this total's exercise column by the key text of its EXERCICIO
          // value.
          details.setKeyFilter({QStringLiteral("EXERCICIO")}, {Dataset::keyText(totals.field(u"EXERCICIO"))});
          for (; !details.eof(); details.next()) {
            // Example: totals at rows 0 and 1, and details at rows 0 to 2, with rows 0 and 1 under
            // total 0 and row 2 under total 1. The output is T0, D0, D1, T1, D2, and D2 is the
            // only line written without CR LF.
            const bool fileEnd = totals.currentRow() == lastTotal && details.currentRow() == lastDetail;
            lines.emplace_back(FormatSectionLine(details, kBpSupDefDetail), !fileEnd);
          }
        }
      }
    } catch (const ConversionError &e) {
      // The log names the packet being formatted when the error arose, and clearing lines drops
      // every total and detail line already produced.
      LogInvalidPacket(run, *formatting, e.message());
      lines.clear();
    }
  }
  // Each line keeps the line-end flag it was given above.
  for (const auto &[text, lineEnd] : lines)
    file.WriteLine(text, lineEnd);
  // One progress step covers the whole section and is taken even when no line was written.
  run.NextRecord();
}
} // namespace

void DemoContabeis_BP(GenerationRun &run, OutputFile &file) {
  // With no packets the function returns before any section, so neither the surplus section nor
  // its progress step happens.
  Dataset packets = OpenStatementPackets(run, file, QStringLiteral("BP_ANEXO14"));
  if (packets.isEmpty())
    return;
  // The six plain sections are written in array order, each with false as the last argument, and
  // the surplus section follows them.
  for (const StatementSection &section : kBpSections)
    WriteStatementSection(run, file, packets, section, false);
  writeSurplusDeficitSection(run, file, packets);
}

void DemoContabeis_DVP(GenerationRun &run, OutputFile &file) {
  // Every DVP section goes through the shared writer under the DVP_ANEXO15 prefix.
  WriteStatementFile(run, file, QStringLiteral("DVP_ANEXO15"), kDvpSections);
}

void DemoContabeis_DFC(GenerationRun &run, OutputFile &file) {
  // Every DFC section goes through the shared writer under the DFC_ANEXO18 prefix.
  WriteStatementFile(run, file, QStringLiteral("DFC_ANEXO18"), kDfcSections);
}

} // namespace girn
