/*
 * Maps each remittance type to its catalogue: an ordered list of files, each a display label
 * paired with the generator that writes it, plus the PrepareRunData step that all five types
 * share. Each catalogue is a function-local static, built on its first call and kept until the
 * program ends, so the references SicomCatalogue hands out stay valid. C++ runs each such
 * initialisation once, even when several threads reach it first together. The labels are the only
 * text that describes the files, and the order of the rows is the order in which the catalogue
 * lists them.
 */
#include "files/Catalogue.h"

#include "files/Identification.h"
#include "files/balance/TrialBalance.h"
#include "files/monthly/budget/BudgetChanges.h"
#include "files/monthly/budget/MonthlyRevenue.h"
#include "files/monthly/budget/PersonsOrgan.h"
#include "files/monthly/expenditure/Commitments.h"
#include "files/monthly/expenditure/Payables.h"
#include "files/monthly/expenditure/Payments.h"
#include "files/monthly/expenditure/Settlements.h"
#include "files/monthly/procurement/Contracts.h"
#include "files/monthly/procurement/DirectContracting.h"
#include "files/monthly/procurement/InvoicesVehicles.h"
#include "files/monthly/procurement/PrepareRunData.h"
#include "files/monthly/procurement/ProcurementOpening.h"
#include "files/monthly/procurement/ProcurementStages.h"
#include "files/monthly/treasury/BankAccounts.h"
#include "files/monthly/treasury/Cash.h"
#include "files/monthly/treasury/ExtraBudget.h"
#include "files/monthly/treasury/FiscalComplements.h"
#include "files/planning/Budget.h"
#include "files/planning/FiscalTargets.h"
#include "files/planning/OrgansLaws.h"
#include "files/planning/ProgramInclusion.h"
#include "files/planning/UnitsPrograms.h"
#include "files/statements/BalanceSheetFlows.h"
#include "files/statements/BudgetFinancialBalance.h"

namespace girn {

namespace {

// Each row is the one place a file's item number, name and description are
// written: the check list shows the text, the run names the file after it.
const RemittanceCatalogue &instrPlan() {
  // Planning instruments: fourteen files, with IDE first. Nothing checks that the item number in a
  // label matches the row's position, so adding or moving a row means renumbering the labels by
  // hand. Marks such as "(Novo)" and the en dash in some labels are part of the text and appear
  // exactly as written.
  static const RemittanceCatalogue kCatalogue = {
      {
          {QStringLiteral("4.01 IDE - Identificação da Remessa"), &InstrPlan_IDE},
          {QStringLiteral("4.02 ORGAO - Órgãos"), &InstrPlan_ORGAO},
          {QStringLiteral("4.03 LPP - Leis do PPA"), &InstrPlan_LPP},
          {QStringLiteral("4.04 LOA - Lei Orçamentária"), &InstrPlan_LOA},
          {QStringLiteral("4.05 LDO - Lei de Diretrizes Orçamentárias"), &InstrPlan_LDO},
          {QStringLiteral("4.06 UOC - Unidades e Subunidades Orçamentárias"), &InstrPlan_UOC},
          {QStringLiteral("4.07 PRO - Programas"), &InstrPlan_PRO},
          {QStringLiteral("4.08 AMP - Ações e Metas"), &InstrPlan_AMP},
          {QStringLiteral("4.09 DSP - Despesas do Orçamento"), &InstrPlan_DSP},
          {QStringLiteral("4.10 REC - Receita Orçamentária dos Órgãos"), &InstrPlan_REC},
          {QStringLiteral("4.11 MTFIS - Detalhamento das Metas Fiscais"), &InstrPlan_MTFIS},
          {QStringLiteral("4.12 RFIS - Detalhamento dos Riscos Fiscais"), &InstrPlan_RFIS},
          {QStringLiteral("4.13 MTBIARREC - Metas de Arrecadação de Receita"), &InstrPlan_MTBIARREC},
          {QStringLiteral("4.14 PERC – Percentual para aquisição de bens e serviços licitáveis (Novo)"),
           &InstrPlan_PERC},
      },
      &PrepareRunData,
  };
  return kCatalogue;
}

// Program inclusion: four files. Its IDE generator, IncluProg_IDE, writes lines only when the
// sending entity is the prefecture.
const RemittanceCatalogue &incluProg() {
  static const RemittanceCatalogue kCatalogue = {
      {
          {QStringLiteral("4.01 IDE - Identificação da Remessa"), &IncluProg_IDE},
          {QStringLiteral("4.02 INCPRO - Inclusão de Programas"), &IncluProg_INCPRO},
          {QStringLiteral("4.03 INCAMP - Inclusão de Ações e Metas"), &IncluProg_INCAMP},
          {QStringLiteral("4.04 IUOC - Inclusão de Unidades Orçamentárias"), &IncluProg_IUOC},
      },
      &PrepareRunData,
  };
  return kCatalogue;
}

// Monthly follow-up, the largest catalogue, with 43 files numbered 4.01 to 4.43. Labels too long
// for one source line are split into adjacent string literals, which the compiler joins into a
// single label, so no space may be lost at the split.
const RemittanceCatalogue &acompMens() {
  static const RemittanceCatalogue kCatalogue = {
      {
          {QStringLiteral("4.01 IDE - Identificação da Remessa"), &AcompMens_IDE},
          {QStringLiteral("4.02 PESSOA – Pessoas Físicas e Jurídicas (Novo)"), &AcompMens_PESSOA},
          {QStringLiteral("4.03 ORGAO - Órgão"), &AcompMens_ORGAO},
          {QStringLiteral("4.04 CONSOR – Consórcios (Novo)"), &AcompMens_CONSOR},
          {QStringLiteral("4.05 PAREC - Previsão Atualizada da Receita"), &AcompMens_PAREC},
          {QStringLiteral("4.06 REC - Detalhamento das Receitas do Mês"), &AcompMens_REC},
          {QStringLiteral("4.07 ARC - Detalhamento das Correções de Receitas"), &AcompMens_ARC},
          {QStringLiteral("4.08 LAO - Lei de Alteração Orçamentária"), &AcompMens_LAO},
          {QStringLiteral("4.09 AOC - Alterações Orçamentárias"), &AcompMens_AOC},
          {QStringLiteral("4.10 ITEM – Itens das Licitações, Adesões, Dispensas, Inexigibilidades, Contratos "
                          "e Notas Fiscais (Novo)"),
           &AcompMens_ITEM},
          {QStringLiteral("4.11 REGLIC - Legislação Municipal para Licitação"), &AcompMens_REGLIC},
          {QStringLiteral("4.12 ABERLIC - Abertura da Licitação"), &AcompMens_ABERLIC},
          {QStringLiteral("4.13 RESPLIC - Responsáveis pela Licitação"), &AcompMens_RESPLIC},
          {QStringLiteral("4.14 HABLIC - Habilitação da Licitação"), &AcompMens_HABLIC},
          {QStringLiteral("4.15 JULGLIC - Julgamento da Licitação"), &AcompMens_JULGLIC},
          {QStringLiteral("4.16 HOMOLIC - Homologação da Licitação"), &AcompMens_HOMOLIC},
          {QStringLiteral("4.17 PARELIC - Parecer da Licitação"), &AcompMens_PARELIC},
          {QStringLiteral("4.18 REGADESAO - Adesão a Registro de Preços"), &AcompMens_REGADESAO},
          {QStringLiteral("4.19 DISPENSA - Dispensa ou Inexigibilidade"), &AcompMens_DISPENSA},
          {QStringLiteral("4.20 CONTRATOS - Contratos"), &AcompMens_CONTRATOS},
          {QStringLiteral("4.21 CONV – Convênios e Contratos de Repasse (Novo)"), &AcompMens_CONV},
          {QStringLiteral("4.22 CTB - Contas Bancárias"), &AcompMens_CTB},
          {QStringLiteral("4.23 CAIXA - Caixa"), &AcompMens_CAIXA},
          {QStringLiteral("4.24 EMP - Detalhamento dos Empenhos do Mês"), &AcompMens_EMP},
          {QStringLiteral("4.25 ANL - Empenhos Anulados no mês"), &AcompMens_ANL},
          {QStringLiteral("4.26 RSP - Restos a Pagar de Exercícios Anteriores"), &AcompMens_RSP},
          {QStringLiteral("4.27 LQD - Detalhamento da liquidação da despesa"), &AcompMens_LQD},
          {QStringLiteral("4.28 ALQ - Detalhamento da Anulação da liquidação da despesa"), &AcompMens_ALQ},
          {QStringLiteral("4.29 EXT – Receitas e Despesas Extra Orçamentárias (exceto Restos a Pagar) e "
                          "Transferências Financeiras"),
           &AcompMens_EXT},
          {QStringLiteral("4.30 AEX - Anulação das Extra Orçamentárias (exceto Restos a Pagar) e "
                          "Transferências Financeiras"),
           &AcompMens_AEX},
          {QStringLiteral("4.31 OPS - Pagamentos das Despesas (exceto Extra Orçamentária)"), &AcompMens_OPS},
          {QStringLiteral("4.32 AOP - Anulações das Ordens de Pagamento (exceto Extra Orçamentária)"),
           &AcompMens_AOP},
          {QStringLiteral("4.33 OBELAC - Outras Baixas de Empenhos por Lançamento Contábil"),
           &AcompMens_OBELAC},
          {QStringLiteral("4.34 AOB - Anulações de Outras Baixas de Empenhos por Lançamento Contábil"),
           &AcompMens_AOB},
          {QStringLiteral("4.35 NTF - Notas Fiscais"), &AcompMens_NTF},
          {QStringLiteral("4.36 CVC - Cadastro de Veículos ou Equipamentos"), &AcompMens_CVC},
          {QStringLiteral("4.37 DDC - Dívida Consolidada"), &AcompMens_DDC},
          {QStringLiteral("4.38 PARPPS - Projeção Atuarial do RPPS"), &AcompMens_PARPPS},
          {QStringLiteral("4.39 DCLRF - Dados Complementares à LRF"), &AcompMens_DCLRF},
          {QStringLiteral("4.40 SUPDEF - Superavit ou Deficit Financeiro do Exercicio Anterior"),
           &AcompMens_SUPDEF},
          {QStringLiteral("4.41 CRONEM – Cronograma de Execução Mensal de Desembolso"), &AcompMens_CRONEM},
          {QStringLiteral("4.42 METAREAL – Metas Físicas Realizadas"), &AcompMens_METAREAL},
          {QStringLiteral("4.43 CONSID – Considerações (Novo)"), &AcompMens_CONSID},
      },
      &PrepareRunData,
  };
  return kCatalogue;
}

// Trial balance: three files. Its IDE calls the same routine as the monthly follow-up's, so both
// write the same identification layout.
const RemittanceCatalogue &balancete() {
  static const RemittanceCatalogue kCatalogue = {
      {
          {QStringLiteral("4.01 IDE - Identificação da Remessa"), &Balancete_IDE},
          {QStringLiteral("4.02 BALANCETE – Balancete Contábil"), &Balancete_BALANCETE},
          {QStringLiteral("4.03 CONSID – Considerações"), &Balancete_CONSID},
      },
      &PrepareRunData,
  };
  return kCatalogue;
}

// Accounting statements: six files. Its IDE writes a balance type field and leaves its last line
// without CR LF.
const RemittanceCatalogue &demoContabeis() {
  static const RemittanceCatalogue kCatalogue = {
      {
          {QStringLiteral("4.01 IDE - Identificação da Remessa"), &DemoContabeis_IDE},
          {QStringLiteral("4.02 BO – Balanço Orçamentário"), &DemoContabeis_BO},
          {QStringLiteral("4.03 BF – Balanço Financeiro"), &DemoContabeis_BF},
          {QStringLiteral("4.04 BP - Balanço Patrimonial"), &DemoContabeis_BP},
          {QStringLiteral("4.05 DVP - Demonstração das Variações Patrimoniais"), &DemoContabeis_DVP},
          {QStringLiteral("4.06 DFC - Demonstração dos Fluxos de Caixa"), &DemoContabeis_DFC},
      },
      &PrepareRunData,
  };
  return kCatalogue;
}

} // namespace

// Every enumerator has its own case and there is no default, so a compiler warning about unhandled
// enumerators can point to a type added without a catalogue.
const RemittanceCatalogue &SicomCatalogue(RemittanceType type) {
  switch (type) {
  case RemittanceType::InstrPlan:
    return instrPlan();
  case RemittanceType::IncluProg:
    return incluProg();
  case RemittanceType::AcompMens:
    return acompMens();
  case RemittanceType::Balancete:
    return balancete();
  case RemittanceType::DemoContabeis:
    // DemoContabeis falls through to the return after the switch. That return also catches any
    // value outside the enumerators, such as one made by a cast, so every path returns a
    // catalogue.
    break;
  }
  return demoContabeis();
}

} // namespace girn
