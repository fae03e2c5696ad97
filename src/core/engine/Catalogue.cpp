#include "engine/Catalogue.h"

#include "engine/Identification.h"
#include "files/planning/Budget.h"
#include "files/planning/FiscalTargets.h"
#include "files/planning/OrgansLaws.h"
#include "files/planning/ProgramInclusion.h"
#include "files/planning/UnitsPrograms.h"
#include "files/statements/BalanceSheetFlows.h"
#include "files/statements/BudgetFinancialBalance.h"

namespace girn {

namespace {

const QList<RemittanceTypeInfo> &types() {
  static const QList<RemittanceTypeInfo> kTypes = {
      {RemittanceType::InstrPlan,
       QStringLiteral("INSTRUMENTOS DE PLANEJAMENTO"),
       QStringLiteral("CheckPlanejamento"),
       QStringLiteral("INSTR_PLAN"),
       QStringLiteral("IP_"),
       false,
       false,
       {QStringLiteral("4.01 IDE - Identificação da Remessa"), QStringLiteral("4.02 ORGAO - Órgãos"),
        QStringLiteral("4.03 LPP - Leis do PPA"), QStringLiteral("4.04 LOA - Lei Orçamentária"),
        QStringLiteral("4.05 LDO - Lei de Diretrizes Orçamentárias"),
        QStringLiteral("4.06 UOC - Unidades e Subunidades Orçamentárias"),
        QStringLiteral("4.07 PRO - Programas"), QStringLiteral("4.08 AMP - Ações e Metas"),
        QStringLiteral("4.09 DSP - Despesas do Orçamento"),
        QStringLiteral("4.10 REC - Receita Orçamentária dos Órgãos"),
        QStringLiteral("4.11 MTFIS - Detalhamento das Metas Fiscais"),
        QStringLiteral("4.12 RFIS - Detalhamento dos Riscos Fiscais"),
        QStringLiteral("4.13 MTBIARREC - Metas de Arrecadação de Receita"),
        QStringLiteral("4.14 PERC – Percentual para aquisição de bens e serviços licitáveis (Novo)")},
       false},
      {RemittanceType::IncluProg,
       QStringLiteral("INCLUSÃO DE PROGRAMAS"),
       QStringLiteral("CheckProgramas"),
       QStringLiteral("INCL_PROG"),
       QStringLiteral("AIP_"),
       false,
       false,
       {QStringLiteral("4.01 IDE - Identificação da Remessa"),
        QStringLiteral("4.02 INCPRO - Inclusão de Programas"),
        QStringLiteral("4.03 INCAMP - Inclusão de Ações e Metas"),
        QStringLiteral("4.04 IUOC - Inclusão de Unidades Orçamentárias")},
       false},
      {RemittanceType::AcompMens,
       QStringLiteral("ACOMPANHAMENTO MENSAL"),
       QStringLiteral("CheckMensal"),
       QStringLiteral("ACOMP_MENS"),
       QStringLiteral("AM_"),
       true,
       true,
       {QStringLiteral("4.01 IDE - Identificação da Remessa"),
        QStringLiteral("4.02 PESSOA – Pessoas Físicas e Jurídicas (Novo)"),
        QStringLiteral("4.03 ORGAO - Órgão"),
        QStringLiteral("4.04 CONSOR – Consórcios (Novo)"),
        QStringLiteral("4.05 PAREC - Previsão Atualizada da Receita"),
        QStringLiteral("4.06 REC - Detalhamento das Receitas do Mês"),
        QStringLiteral("4.07 ARC - Detalhamento das Correções de Receitas"),
        QStringLiteral("4.08 LAO - Lei de Alteração Orçamentária"),
        QStringLiteral("4.09 AOC - Alterações Orçamentárias"),
        QStringLiteral(
            "4.10 ITEM – Itens das Licitações, Adesões, Dispensas, Inexigibilidades, Contratos e Notas "
            "Fiscais (Novo)"),
        QStringLiteral("4.11 REGLIC - Legislação Municipal para Licitação"),
        QStringLiteral("4.12 ABERLIC - Abertura da Licitação"),
        QStringLiteral("4.13 RESPLIC - Responsáveis pela Licitação"),
        QStringLiteral("4.14 HABLIC - Habilitação da Licitação"),
        QStringLiteral("4.15 JULGLIC - Julgamento da Licitação"),
        QStringLiteral("4.16 HOMOLIC - Homologação da Licitação"),
        QStringLiteral("4.17 PARELIC - Parecer da Licitação"),
        QStringLiteral("4.18 REGADESAO - Adesão a Registro de Preços"),
        QStringLiteral("4.19 DISPENSA - Dispensa ou Inexigibilidade"),
        QStringLiteral("4.20 CONTRATOS - Contratos"),
        QStringLiteral("4.21 CONV – Convênios e Contratos de Repasse (Novo)"),
        QStringLiteral("4.22 CTB - Contas Bancárias"),
        QStringLiteral("4.23 CAIXA - Caixa"),
        QStringLiteral("4.24 EMP - Detalhamento dos Empenhos do Mês"),
        QStringLiteral("4.25 ANL - Empenhos Anulados no mês"),
        QStringLiteral("4.26 RSP - Restos a Pagar de Exercícios Anteriores"),
        QStringLiteral("4.27 LQD - Detalhamento da liquidação da despesa"),
        QStringLiteral("4.28 ALQ - Detalhamento da Anulação da liquidação da despesa"),
        QStringLiteral(
            "4.29 EXT – Receitas e Despesas Extra Orçamentárias (exceto Restos a Pagar) e Transferências "
            "Financeiras"),
        QStringLiteral("4.30 AEX - Anulação das Extra Orçamentárias (exceto Restos a Pagar) e Transferências "
                       "Financeiras"),
        QStringLiteral("4.31 OPS - Pagamentos das Despesas (exceto Extra Orçamentária)"),
        QStringLiteral("4.32 AOP - Anulações das Ordens de Pagamento (exceto Extra Orçamentária)"),
        QStringLiteral("4.33 OBELAC - Outras Baixas de Empenhos por Lançamento Contábil"),
        QStringLiteral("4.34 AOB - Anulações de Outras Baixas de Empenhos por Lançamento Contábil"),
        QStringLiteral("4.35 NTF - Notas Fiscais"),
        QStringLiteral("4.36 CVC - Cadastro de Veículos ou Equipamentos"),
        QStringLiteral("4.37 DDC - Dívida Consolidada"),
        QStringLiteral("4.38 PARPPS - Projeção Atuarial do RPPS"),
        QStringLiteral("4.39 DCLRF - Dados Complementares à LRF"),
        QStringLiteral("4.40 SUPDEF - Superavit ou Deficit Financeiro do Exercicio Anterior"),
        QStringLiteral("4.41 CRONEM – Cronograma de Execução Mensal de Desembolso"),
        QStringLiteral("4.42 METAREAL – Metas Físicas Realizadas"),
        QStringLiteral("4.43 CONSID – Considerações (Novo)")},
       true},
      {RemittanceType::Balancete,
       QStringLiteral("BALANCETE CONTÁBIL"),
       QStringLiteral("CheckBalancete"),
       QStringLiteral("BALANCETE"),
       QStringLiteral("BALANCETE_"),
       true,
       true,
       {QStringLiteral("4.01 IDE - Identificação da Remessa"),
        QStringLiteral("4.02 BALANCETE – Balancete Contábil"), QStringLiteral("4.03 CONSID – Considerações")},
       true},
      {RemittanceType::DemoContabeis,
       QStringLiteral("DEMONSTRAÇÕES CONTÁBEIS"),
       QStringLiteral("CheckDemoContabeis"),
       QStringLiteral("DEMO_CONTABEIS"),
       QStringLiteral("DCASP_ISOLADO_"),
       true,
       false,
       {QStringLiteral("4.01 IDE - Identificação da Remessa"),
        QStringLiteral("4.02 BO – Balanço Orçamentário"), QStringLiteral("4.03 BF – Balanço Financeiro"),
        QStringLiteral("4.04 BP - Balanço Patrimonial"),
        QStringLiteral("4.05 DVP - Demonstração das Variações Patrimoniais"),
        QStringLiteral("4.06 DFC - Demonstração dos Fluxos de Caixa")},
       false},
  };
  return kTypes;
}

} // namespace

const RemittanceTypeInfo &TypeInfo(RemittanceType type) {
  return types()[static_cast<int>(type)];
}

std::optional<RemittanceType> TypeByIndex(int index) {
  if (index < 0 || index >= types().size())
    return std::nullopt;
  return static_cast<RemittanceType>(index);
}

std::optional<RemittanceType> TypeByShortName(const QString &name) {
  const QString n = name.trimmed().toUpper();
  if (n == u"IP")
    return RemittanceType::InstrPlan;
  if (n == u"AIP")
    return RemittanceType::IncluProg;
  if (n == u"AM")
    return RemittanceType::AcompMens;
  if (n == u"BALANCETE")
    return RemittanceType::Balancete;
  if (n == u"DCASP")
    return RemittanceType::DemoContabeis;
  return std::nullopt;
}

// The generators of every type in the order the run calls them. A file
// whose generator is not written yet has no step: its ticked entry
// produces nothing.
QList<RunStep> RunSteps(RemittanceType type) {
  switch (type) {
  case RemittanceType::InstrPlan:
    return {{QStringLiteral("4.01"), &InstrPlan_IDE},       {QStringLiteral("4.02"), &InstrPlan_ORGAO},
            {QStringLiteral("4.03"), &InstrPlan_LPP},       {QStringLiteral("4.04"), &InstrPlan_LOA},
            {QStringLiteral("4.05"), &InstrPlan_LDO},       {QStringLiteral("4.06"), &InstrPlan_UOC},
            {QStringLiteral("4.07"), &InstrPlan_PRO},       {QStringLiteral("4.08"), &InstrPlan_AMP},
            {QStringLiteral("4.09"), &InstrPlan_DSP},       {QStringLiteral("4.10"), &InstrPlan_REC},
            {QStringLiteral("4.11"), &InstrPlan_MTFIS},     {QStringLiteral("4.12"), &InstrPlan_RFIS},
            {QStringLiteral("4.13"), &InstrPlan_MTBIARREC}, {QStringLiteral("4.14"), &InstrPlan_PERC}};
  case RemittanceType::IncluProg:
    return {{QStringLiteral("4.01"), &IncluProg_IDE},
            {QStringLiteral("4.02"), &IncluProg_INCPRO},
            {QStringLiteral("4.03"), &IncluProg_INCAMP},
            {QStringLiteral("4.04"), &IncluProg_IUOC}};
  case RemittanceType::AcompMens:
    return {{QStringLiteral("4.01"), &AcompMens_IDE}};
  case RemittanceType::Balancete:
    return {{QStringLiteral("4.01"), &Balancete_IDE}};
  case RemittanceType::DemoContabeis:
    return {{QStringLiteral("4.01"), &DemoContabeis_IDE}, {QStringLiteral("4.02"), &DemoContabeis_BO},
            {QStringLiteral("4.03"), &DemoContabeis_BF},  {QStringLiteral("4.04"), &DemoContabeis_BP},
            {QStringLiteral("4.05"), &DemoContabeis_DVP}, {QStringLiteral("4.06"), &DemoContabeis_DFC}};
  }
  return {};
}

QStringList CaptionTokens(const QString &caption) {
  QStringList tokens;
  QString current;
  for (const QChar c : caption) {
    if (c == u'-' || c.unicode() <= 32) {
      if (!current.isEmpty())
        tokens.append(current);
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.isEmpty())
    tokens.append(current);
  return tokens;
}

QString FileNameOfCaption(const QString &caption) {
  const QStringList tokens = CaptionTokens(caption);
  if (tokens.size() < 2)
    return {};
  QString name = tokens[1];
  name.remove(u' ');
  return name;
}

bool IsVetoed(const QString &entry) {
  QString tail = entry.right(8);
  for (QChar &c : tail)
    if (c >= u'a' && c <= u'z')
      c = QChar(c.unicode() - 32);
  return tail == u"(VETADO)";
}

QStringList MonthEntries() {
  return {QStringLiteral("01 - JANEIRO"),
          QStringLiteral("02 - FEVEREIRO"),
          QStringLiteral("03 - MARÇO"),
          QStringLiteral("04 - ABRIL"),
          QStringLiteral("05 - MAIO"),
          QStringLiteral("06 - JUNHO"),
          QStringLiteral("07 - JULHO"),
          QStringLiteral("08 - AGOSTO"),
          QStringLiteral("09 - SETEMBRO"),
          QStringLiteral("10 - OUTUBRO"),
          QStringLiteral("11 - NOVEMBRO"),
          QStringLiteral("12 - DEZEMBRO"),
          QStringLiteral("13")};
}

} // namespace girn
