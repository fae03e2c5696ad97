/*
 * Declares the layouts of the budget balance (BO, annex 12) and the financial balance (BF, annex
 * 13), and writes each file by passing its packet prefix and section list to WriteStatementFile.
 * Each layout starts with a two-wide record type and a one-wide key column, followed by amounts 14
 * wide; BO lines are keyed by FASE and BF lines by EXERCICIO. Every packet name in a list begins
 * with the prefix its writer passes. Unlike the BP surplus section, no section here pairs two
 * packets, so the shared writer handles all of them.
 */
#include "files/statements/BudgetFinancialBalance.h"

#include "files/statements/StatementFile.h"

#include <array>

namespace girn {

namespace {

// Budget balance (BO). Every line: record type, phase, amounts.

// Revenue by phase.
constexpr std::array<FieldSpec, 22> kBoRec = {{
    {u"TIPO_REGISTRO", u"IN", 2},
    {u"FASE", u"IN", 1},
    {u"VL_REC_TRIBUTARIA", u"VL", 14},
    {u"VL_REC_CONTRIBUICOES", u"VL", 14},
    {u"VL_REC_PATRIMONIAL", u"VL", 14},
    {u"VL_REC_AGROPECUARIA", u"VL", 14},
    {u"VL_REC_INDUSTRIAL", u"VL", 14},
    {u"VL_REC_SERVICOS", u"VL", 14},
    {u"VL_TRANSF_CORRENTES", u"VL", 14},
    {u"VL_OUTRAS_REC_CORRENTES", u"VL", 14},
    {u"VL_OPERACOES_CREDITO", u"VL", 14},
    {u"VL_ALIENACAO_BENS", u"VL", 14},
    {u"VL_AMORTIZA_EMPRESTIMO", u"VL", 14},
    {u"VL_TRANSF_CAPITAL", u"VL", 14},
    {u"VL_OUTRAS_REC_CAPITAL", u"VL", 14},
    {u"VL_RECUR_ARRECA_EXERC_ANT", u"VL", 14},
    {u"VL_OPC_REFINA_INTER_MOBIL", u"VL", 14},
    {u"VL_OPC_REFINA_INTER_CONTR", u"VL", 14},
    {u"VL_OPC_REFINA_EXTER_MOBIL", u"VL", 14},
    {u"VL_OPC_REFINA_EXTER_CONTR", u"VL", 14},
    {u"VL_DEFICIT", u"VL", 14},
    {u"VL_TOTAL_QUADRO_RECEITA", u"VL", 14},
}};

// Prior-year balances used as funding.
constexpr std::array<FieldSpec, 5> kBoSaldoAnt = {{
    {u"TIPO_REGISTRO", u"IN", 2},
    {u"FASE", u"IN", 1},
    {u"VL_SALDO_EX_ANT_SUPER_FINAN", u"VL", 14},
    {u"VL_SALDO_EX_ANT_REAB_CRED_ADIC", u"VL", 14},
    {u"VL_TOTAL_SALDO_EXERC_ANT", u"VL", 14},
}};

// Expenditure by phase.
constexpr std::array<FieldSpec, 16> kBoDes = {{
    {u"TIPO_REGISTRO", u"IN", 2},
    {u"FASE", u"IN", 1},
    {u"VL_PESSOAL_ENCAR_SOCIAIS", u"VL", 14},
    {u"VL_JUROS_ENCAR_DIVIDAS", u"VL", 14},
    {u"VL_OUTRAS_DESP_CORRENTES", u"VL", 14},
    {u"VL_INVESTIMENTOS", u"VL", 14},
    {u"VL_INVER_FINANCEIRA", u"VL", 14},
    {u"VL_AMORTIZA_DIVIDA", u"VL", 14},
    {u"VL_RESERVA_CONTINGENCIA", u"VL", 14},
    {u"VL_RESERVA_RPPS", u"VL", 14},
    {u"VL_AMORT_DIVIDA_INTER_MOBIL", u"VL", 14},
    {u"VL_AMORT_OUTRAS_DIV_INTER", u"VL", 14},
    {u"VL_AMORT_DIVIDA_EXTER_MOBIL", u"VL", 14},
    {u"VL_AMORT_OUTRAS_DIV_EXTER", u"VL", 14},
    {u"VL_SUPERAVIT", u"VL", 14},
    {u"VL_TOTAL_QUADRO_DESPESA", u"VL", 14},
}};

// Execution of unprocessed payables (restos a pagar não processados).
constexpr std::array<FieldSpec, 9> kBoRpnp = {{
    {u"TIPO_REGISTRO", u"IN", 2},
    {u"FASE", u"IN", 1},
    {u"VL_RPNP_PESSOAL_ENCAR_SOCIAIS", u"VL", 14},
    {u"VL_RPNP_JUROS_ENCAR_DIVIDAS", u"VL", 14},
    {u"VL_RPNP_OUTRAS_DESP_CORRENTES", u"VL", 14},
    {u"VL_RPNP_INVESTIMENTOS", u"VL", 14},
    {u"VL_RPNP_INVER_FINANCEIRA", u"VL", 14},
    {u"VL_RPNP_AMORTIZA_DIVIDA", u"VL", 14},
    {u"VL_TOTAL_EXECU_RPNP", u"VL", 14},
}};

// Execution of processed payables (restos a pagar processados).
constexpr std::array<FieldSpec, 9> kBoRpp = {{
    {u"TIPO_REGISTRO", u"IN", 2},
    {u"FASE", u"IN", 1},
    {u"VL_RPP_PESSOAL_ENCAR_SOCIAIS", u"VL", 14},
    {u"VL_RPP_JUROS_ENCAR_DIVIDAS", u"VL", 14},
    {u"VL_RPP_OUTRAS_DESP_CORRENTES", u"VL", 14},
    {u"VL_RPP_INVESTIMENTOS", u"VL", 14},
    {u"VL_RPP_INVER_FINANCEIRA", u"VL", 14},
    {u"VL_RPP_AMORTIZA_DIVIDA", u"VL", 14},
    {u"VL_TOTAL_EXECU_RPP", u"VL", 14},
}};

// Financial balance (BF). Every line: record type, exercise column, amounts.

// Receipts (ingressos).
constexpr std::array<FieldSpec, 18> kBfIngr = {{
    {u"TIPO_REGISTRO", u"IN", 2},
    {u"EXERCICIO", u"IN", 1},
    {u"VL_RECORC_RECUR_ORDIN", u"VL", 14},
    {u"VL_RECORC_RECUR_VINC_EDU", u"VL", 14},
    {u"VL_RECORC_RECUR_VINC_SAU", u"VL", 14},
    {u"VL_RECORC_RECUR_VINC_RPPS", u"VL", 14},
    {u"VL_RECORC_RECUR_VINC_ASS_SOC", u"VL", 14},
    {u"VL_RECORC_OUTRAS_DEST_RECUR", u"VL", 14},
    {u"VL_TRANSF_FINAN_EXEC_ORC", u"VL", 14},
    {u"VL_TRANSF_FINAN_IND_EXEC_ORC", u"VL", 14},
    {u"VL_TRANSF_FINAN_APORTES_RPPS", u"VL", 14},
    {u"VL_INSCRICAO_RPNP", u"VL", 14},
    {u"VL_INSCRICAO_RPP", u"VL", 14},
    {u"VL_DEPO_RESTIT_VINC", u"VL", 14},
    {u"VL_OUTROS_RECEB_EXTRAORC", u"VL", 14},
    {u"VL_SALDO_EX_ANT_CX_EQUI_CX", u"VL", 14},
    {u"VL_SALDO_EX_ANT_DP_REST_VINC", u"VL", 14},
    {u"VL_TOTAL_INGRESSOS", u"VL", 14},
}};

// Payments (dispêndios).
constexpr std::array<FieldSpec, 18> kBfDisp = {{
    {u"TIPO_REGISTRO", u"IN", 2},
    {u"EXERCICIO", u"IN", 1},
    {u"VL_DESORC_RECUR_ORDIN", u"VL", 14},
    {u"VL_DESORC_RECUR_VINC_EDU", u"VL", 14},
    {u"VL_DESORC_RECUR_VINC_SAU", u"VL", 14},
    {u"VL_DESORC_RECUR_VINC_RPPS", u"VL", 14},
    {u"VL_DESORC_RECUR_VINC_ASS_SOC", u"VL", 14},
    {u"VL_DESORC_OUTRAS_DEST_RECUR", u"VL", 14},
    {u"VL_TRANSF_FINAN_EXEC_ORC", u"VL", 14},
    {u"VL_TRANSF_FINAN_IND_EXEC_ORC", u"VL", 14},
    {u"VL_TRANSF_FINAN_APORTES_RPPS", u"VL", 14},
    {u"VL_PAGTO_RPNP", u"VL", 14},
    {u"VL_PAGTO_RPP", u"VL", 14},
    {u"VL_PAGTO_DEPO_RESTIT_VINC", u"VL", 14},
    {u"VL_OUTROS_PAGTO_EXTRAORC", u"VL", 14},
    {u"VL_SALDO_EX_ATU_CX_EQ_CX", u"VL", 14},
    {u"VL_SALDO_EX_ATU_DP_REST_VINC", u"VL", 14},
    {u"VL_TOTAL_DISPENDIOS", u"VL", 14},
}};

// Five BO sections: revenue, prior-year balances, expenditure and the two kinds of payables, each
// packet name paired with the layout above that formats its lines.
constexpr std::array<StatementSection, 5> kBoSections = {{
    {u"BO_ANEXO12_REC.XML", kBoRec},
    {u"BO_ANEXO12_SALDOANT.XML", kBoSaldoAnt},
    {u"BO_ANEXO12_DES.XML", kBoDes},
    {u"BO_ANEXO12_RPNP.XML", kBoRpnp},
    {u"BO_ANEXO12_RPP.XML", kBoRpp},
}};

// Two BF sections, receipts and payments; both layouts have eighteen fields and share the three
// financial-transfer amounts under identical names.
constexpr std::array<StatementSection, 2> kBfSections = {{
    {u"BF_ANEXO13_INGR.XML", kBfIngr},
    {u"BF_ANEXO13_DISP.XML", kBfDisp},
}};

} // namespace

void DemoContabeis_BO(GenerationRun &run, OutputFile &file) {
  // The shared writer receives the BO_ANEXO12 prefix and the five sections, and does all the
  // reading, formatting and error handling for this file.
  WriteStatementFile(run, file, QStringLiteral("BO_ANEXO12"), kBoSections);
}

void DemoContabeis_BF(GenerationRun &run, OutputFile &file) {
  // Same path as BO, with the BF_ANEXO13 prefix and its two sections.
  WriteStatementFile(run, file, QStringLiteral("BF_ANEXO13"), kBfSections);
}

} // namespace girn
