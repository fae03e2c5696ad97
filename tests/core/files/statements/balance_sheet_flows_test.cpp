/*
 * Checks how the statement run copies stored packets into BP.CSV, DVP.CSV and DFC.CSV. The first
 * test describes each file as an ordered list of sections. Each section is a packet name, its
 * amount columns, the rows stored and the lines expected, and the whole file goes to
 * CheckFileSections on one shared fixture. The second test drives the balance sheet's surplus or
 * deficit section case by case. Every case stores the preceding section's packet and clears
 * packets left by the case before. It then checks the BP.CSV bytes, the last run's log and the
 * error count.
 */
#include "StatementTestSupport.h"

#include <optional>

using namespace girn;
using namespace girn::test;

// Each section's rows are stored with exercise 2 first and expected with exercise 1 first, so the
// check covers sorting on the second key as well as section order. Going by the expected lines, a
// row {10, 1, 1000} yields record type 10, exercise 1 and amounts 1000,25, 1001,25 and so on, one
// more per column in the order the columns are listed.
TEST(BalanceSheetFlows, EverySectionIsCopiedInItsOrderAndLayout) {
  // Sections are listed in ascending record type (10, 20, 30 and on), the order each file is
  // expected to hold them in. The second field, EXERCICIO here and FASE for BO, names the column
  // that follows record type in every expected line.
  const FileCase files[] = {
      // Without the surplus or deficit section, which has a test of its own.
      {"BP.CSV",
       "EXERCICIO",
       {
           {"BP_ANEXO14_ATIVO.XML",
            {"VL_ATV_CIRC_CAIXA", "VL_ATV_CIRC_CRED", "VL_ATV_CIRC_INVEST_APLIC", "VL_ATV_CIRC_ESTOQUES",
             "VL_ATV_CIRC_VPD_ANTECIP", "VL_ATV_NCIRC_CRED", "VL_ATV_NCIRC_INVEST_TEMP",
             "VL_ATV_NCIRC_ESTOQUES", "VL_ATV_NCIRC_VPD_ANTECIP", "VL_ATV_NCIRC_INVESTIM",
             "VL_ATV_NCIRC_IMOBILIZADO", "VL_ATV_NCIRC_INTANGIVEL", "VL_TOTAL_ATIVO"},
            {{10, 2, 2000}, {10, 1, 1000}},
            {"10;1;1000,25;1001,25;1002,25;1003,25;1004,25;1005,25;1006,25;1007,25;1008,25;1009,25;1010,25;"
             "1011,25;1012,25;",
             "10;2;2000,25;2001,25;2002,25;2003,25;2004,25;2005,25;2006,25;2007,25;2008,25;2009,25;2010,25;"
             "2011,25;2012,25;"}},
           {"BP_ANEXO14_PASS_PATLIQ.XML",
            {"VL_PASS_CIRC_OBRIG_TRAB_PREV", "VL_PASS_CIRC_EMPREST_FINANC",   "VL_PASS_CIRC_FORNEC",
             "VL_PASS_CIRC_OBRIG_FISCAIS",   "VL_PASS_CIRC_OBRIG_REPARTIC",   "VL_PASS_CIRC_PROVISOES",
             "VL_PASS_CIRC_DEMAIS_OBRIG",    "VL_PASS_NCIRC_OBRIG_TRAB_PREV", "VL_PASS_NCIRC_EMPREST_FINANC",
             "VL_PASS_NCIRC_FORNEC",         "VL_PASS_NCIRC_OBRIG_FISCAIS",   "VL_PASS_NCIRC_PROVISOES",
             "VL_PASS_NCIRC_DEMAIS_OBRIG",   "VL_PASS_NCIRC_RESULT_DIF",      "VL_PATLIQ_PATSOC_CAPSOC",
             "VL_PATLIQ_ADIANTAMENTO",       "VL_PATLIQ_RESERV_CAP",          "VL_PATLIQ_AJUSTES",
             "VL_PATLIQ_RESERV_LUC",         "VL_PATLIQ_DEMAIS_RESERV",       "VL_PATLIQ_RESULT_EXER",
             "VL_PATLIQ_RESULT_EXER_ANT",    "VL_PATLIQ_ACOES_COTAS",         "VL_TOTAL_PASS_PATLIQ"},
            {{20, 2, 2100}, {20, 1, 1100}},
            {"20;1;1100,25;1101,25;1102,25;1103,25;1104,25;1105,25;1106,25;1107,25;1108,25;1109,25;1110,25;"
             "1111,25;1112,25;1113,25;1114,25;1115,25;1116,25;1117,25;1118,25;1119,25;1120,25;1121,25;1122,"
             "25;1123,25;",
             "20;2;2100,25;2101,25;2102,25;2103,25;2104,25;2105,25;2106,25;2107,25;2108,25;2109,25;2110,25;"
             "2111,25;2112,25;2113,25;2114,25;2115,25;2116,25;2117,25;2118,25;2119,25;2120,25;2121,25;2122,"
             "25;2123,25;"}},
           {"BP_ANEXO14_DET_ATV.XML",
            {"VL_ATIVO_FINANC", "VL_ATIVO_PERM", "VL_TOT_ATV_FINAN_PERM"},
            {{30, 2, 2200}, {30, 1, 1200}},
            {"30;1;1200,25;1201,25;1202,25;", "30;2;2200,25;2201,25;2202,25;"}},
           {"BP_ANEXO14_DET_PASS.XML",
            {"VL_PASS_FINANC", "VL_PASS_PERM", "VL_TOT_PASS_FINAN_PERM"},
            {{40, 2, 2300}, {40, 1, 1300}},
            {"40;1;1300,25;1301,25;1302,25;", "40;2;2300,25;2301,25;2302,25;"}},
           {"BP_ANEXO14_SALDOPATR.XML",
            {"VL_SALDO_PATRIM"},
            {{50, 2, 2400}, {50, 1, 1400}},
            {"50;1;1400,25;", "50;2;2400,25;"}},
           {"BP_ANEXO14_COMPENS.XML",
            {"VL_ATOS_ATV_GAR_CONTRGAR", "VL_ATOS_ATV_DIREIT_CONV", "VL_ATOS_ATV_DIREIT_CONTR",
             "VL_ATOS_ATV_OUTROS", "VL_ATOS_PASS_GAR_CONTRGAR", "VL_ATOS_PASS_OBRIG_CONV",
             "VL_ATOS_PASS_OBRIG_CONTR", "VL_ATOS_PASS_OUTROS"},
            {{60, 2, 2500}, {60, 1, 1500}},
            {"60;1;1500,25;1501,25;1502,25;1503,25;1504,25;1505,25;1506,25;1507,25;",
             "60;2;2500,25;2501,25;2502,25;2503,25;2504,25;2505,25;2506,25;2507,25;"}},

       },
       false},
      {"DVP.CSV",
       "EXERCICIO",
       {
           {"DVP_ANEXO15_AUMENT.XML",
            {"VL_IMPOSTOS", "VL_CONTRIBUICOES", "VL_EXPLORACAO_VENDA", "VL_AUMENT_FINANCEIRAS",
             "VL_TRANSF_DELEG_RECEBIDAS", "VL_VALORIZ_ATV_DESINC_PASS", "VL_OUTRAS_AUMENT",
             "VL_TOTAL_AUMENT"},
            {{10, 2, 2000}, {10, 1, 1000}},
            {"10;1;1000,25;1001,25;1002,25;1003,25;1004,25;1005,25;1006,25;1007,25;",
             "10;2;2000,25;2001,25;2002,25;2003,25;2004,25;2005,25;2006,25;2007,25;"}},
           {"DVP_ANEXO15_DIMINUT.XML",
            {"VL_DIMINUT_PESSO_ENCARG", "VL_BENEF_PREVI_ASSIST", "VL_SERVI_CAPIT_FIXO",
             "VL_DIMINUT_FINANCEIRAS", "VL_TRANSF_DELEG_CONCED", "VL_DESVAL_ATV_INCORP_PASS",
             "VL_DIMINUT_TRIBUT", "VL_MERCAD_VEND_SERV_PREST", "VL_OUTRAS_DIMINUT", "VL_TOTAL_DIMINUT"},
            {{20, 2, 2100}, {20, 1, 1100}},
            {"20;1;1100,25;1101,25;1102,25;1103,25;1104,25;1105,25;1106,25;1107,25;1108,25;1109,25;",
             "20;2;2100,25;2101,25;2102,25;2103,25;2104,25;2105,25;2106,25;2107,25;2108,25;2109,25;"}},
           {"DVP_ANEXO15_RESULT.XML",
            {"VL_RESULT_PATRIM"},
            {{30, 2, 2200}, {30, 1, 1200}},
            {"30;1;1200,25;", "30;2;2200,25;"}},

       }},
      {"DFC.CSV",
       "EXERCICIO",
       {
           {"DFC_ANEXO18_INGR_OPER.XML",
            {"VL_REC_DERIV_ORIG", "VL_TRANSF_CORR_RECEB", "VL_OUTROS_INGR_OPER", "VL_TOTAL_INGR_OPER"},
            {{10, 2, 2000}, {10, 1, 1000}},
            {"10;1;1000,25;1001,25;1002,25;1003,25;", "10;2;2000,25;2001,25;2002,25;2003,25;"}},
           {"DFC_ANEXO18_DESEM_OPER.XML",
            {"VL_DESEM_PESS_DESP", "VL_DESEM_JUROS_ENC_DIV", "VL_DESEM_TRANSF_CONCED", "VL_OUTROS_DESEM_OPER",
             "VL_TOTAL_DESEM_OPER"},
            {{20, 2, 2100}, {20, 1, 1100}},
            {"20;1;1100,25;1101,25;1102,25;1103,25;1104,25;",
             "20;2;2100,25;2101,25;2102,25;2103,25;2104,25;"}},
           {"DFC_ANEXO18_FLUXO_OPER.XML",
            {"VL_FLUXO_LIQUIDO_OPER"},
            {{30, 2, 2200}, {30, 1, 1200}},
            {"30;1;1200,25;", "30;2;2200,25;"}},
           {"DFC_ANEXO18_INGR_INVEST.XML",
            {"VL_ALIENACAO_BENS", "VL_AMORT_EMPREST_FIN_CONC", "VL_OUTROS_INGR_INVEST",
             "VL_TOTAL_INGR_INVEST"},
            {{40, 2, 2300}, {40, 1, 1300}},
            {"40;1;1300,25;1301,25;1302,25;1303,25;", "40;2;2300,25;2301,25;2302,25;2303,25;"}},
           {"DFC_ANEXO18_DESEM_INVEST.XML",
            {"VL_AQUI_ATV_NAO_CIRC", "VL_CONCESS_EMPREST_FINAN", "VL_OUTROS_DESEM_INVEST",
             "VL_TOTAL_DESEM_INVEST"},
            {{50, 2, 2400}, {50, 1, 1400}},
            {"50;1;1400,25;1401,25;1402,25;1403,25;", "50;2;2400,25;2401,25;2402,25;2403,25;"}},
           {"DFC_ANEXO18_FLUXO_INVEST.XML",
            {"VL_FLUXO_LIQUIDO_INVEST"},
            {{60, 2, 2500}, {60, 1, 1500}},
            {"60;1;1500,25;", "60;2;2500,25;"}},
           {"DFC_ANEXO18_INGR_FINAN.XML",
            {"VL_OPERA_CRED", "VL_INTEGRA_DEPEND", "VL_TRANSF_CAP_RECEB", "VL_OUTROS_INGR_FINAN",
             "VL_TOTAL_INGR_FINAN"},
            {{70, 2, 2600}, {70, 1, 1600}},
            {"70;1;1600,25;1601,25;1602,25;1603,25;1604,25;",
             "70;2;2600,25;2601,25;2602,25;2603,25;2604,25;"}},
           {"DFC_ANEXO18_DESEM_FINAN.XML",
            {"VL_AMORT_REFINAN_DIV", "VL_OUTROS_DESEM_FINAN", "VL_TOTAL_DESEM_FINAN"},
            {{80, 2, 2700}, {80, 1, 1700}},
            {"80;1;1700,25;1701,25;1702,25;", "80;2;2700,25;2701,25;2702,25;"}},
           {"DFC_ANEXO18_FLUXO_FINAN.XML",
            {"VL_FLUXO_LIQUIDO_FINAN"},
            {{90, 2, 2800}, {90, 1, 1800}},
            {"90;1;1800,25;", "90;2;2800,25;"}},
           {"DFC_ANEXO18_GER_CAIXA.XML",
            {"VL_GER_LIQUIDA_CAIXA"},
            {{100, 2, 2900}, {100, 1, 1900}},
            {"100;1;1900,25;", "100;2;2900,25;"}},
           {"DFC_ANEXO18_SALDO_CAIXA.XML",
            {"VL_CAIXA_INICIAL", "VL_CAIXA_FINAL"},
            {{110, 2, 3000}, {110, 1, 2000}},
            {"110;1;2000,25;2001,25;", "110;2;3000,25;3001,25;"}},

       }},
  };
  // One fixture serves all three files, and each FileCase is checked as a whole. SCOPED_TRACE tags
  // any failure with the file name, so a mismatch in DFC.CSV is not taken for one in BP.CSV.
  RunFixture f;
  for (const FileCase &file : files) {
    SCOPED_TRACE(file.file);
    CheckFileSections(f, file);
  }
}

// The balance sheet's last section: each exercise column's total line, then
// that column's lines per source of funds, sorted by source as a number.
TEST(BalanceSheetFlows, SurplusDeficitPairsTotalsWithTheirSources) {
  // Total packet layout: the two key columns, then one amount per exercise.
  const QStringList totalColumns = {QStringLiteral("TIPO_REGISTRO"), QStringLiteral("EXERCICIO"),
                                    QStringLiteral("VL_TOTAL_SUPDEF_FINANC")};
  // The detail layout puts the source code between the key and the amount. Within each exercise
  // the lines are sorted on that source.
  const QStringList detailColumns = {QStringLiteral("TIPO_REGISTRO"), QStringLiteral("EXERCICIO"),
                                     QStringLiteral("COD_FONTE_RECURSOS"),
                                     QStringLiteral("VL_SUPDEF_POR_FONTE")};
  // The source goes in as Text. The output order 099, 100, 101 therefore cannot come from a text
  // comparison, which would put 100 and 101 before 99.
  const QList<Value::Type> textSource = {Value::Type::Integer, Value::Type::Integer, Value::Type::Text,
                                         Value::Type::Money};
  // Totals are given with exercise 2 first, and the output puts exercise 1 first. They also show
  // the amount formatting: 1500,5 becomes 1500,50 and -500 becomes -500,00.
  const QList<QStringList> twoColumns = {{"70", "2", "-500"}, {"70", "1", "1500,5"}};
  // Six details in mixed order, three sources per exercise. The first case expects them grouped
  // under their own exercise's total, ordered 099, 100, 101, with the source padded to three
  // digits.
  const QList<QStringList> threeSourcesEach = {{"71", "2", "101", "-600"},  {"71", "1", "100", "1000"},
                                               {"71", "1", "99", "400"},    {"71", "2", "99", "50"},
                                               {"71", "1", "101", "100,5"}, {"71", "2", "100", "50"}};
  // The section before, whose line end stays when this one writes nothing.
  const QByteArray saldoPatr = "50;1;10,00;\r\n";

  // One scenario: which of the two surplus or deficit packets are stored and with what rows, plus
  // the BP.CSV bytes and the logged problem expected.
  struct Case {
    const char *what;
    std::optional<QList<QStringList>> totals; // nullopt: packet not stored
    std::optional<QList<QStringList>> details;
    // When true, the detail packet is stored with only its first three columns, leaving out
    // VL_SUPDEF_POR_FONTE.
    bool detailWithoutAmount;
    // Expected BP.CSV bytes. Every case begins with the saldoPatr line.
    QByteArray bp;
    QString problem; // the logged problem, empty when none
  };
  // When detail lines close the file, the last line has no line end. Totals-only output keeps a
  // line end after each total. In the fourth case only exercise 1 has sources, so exercise 2's
  // total stands alone with its line end. The two cases without usable totals write nothing for
  // the section even though details exist. An invalid detail packet drops the totals as well,
  // leaving saldoPatr.
  const Case cases[] = {
      {"two columns, three sources each",
       twoColumns,
       threeSourcesEach,
       false,
       saldoPatr + "70;1;1500,50;\r\n"
                   "71;1;099;400,00;\r\n"
                   "71;1;100;1000,00;\r\n"
                   "71;1;101;100,50;\r\n"
                   "70;2;-500,00;\r\n"
                   "71;2;099;50,00;\r\n"
                   "71;2;100;50,00;\r\n"
                   "71;2;101;-600,00;",
       {}},
      {"no detail packet: totals only, each with its line end",
       twoColumns,
       std::nullopt,
       false,
       saldoPatr + "70;1;1500,50;\r\n70;2;-500,00;\r\n",
       {}},
      {"a detail packet without rows",
       twoColumns,
       QList<QStringList>{},
       false,
       saldoPatr + "70;1;1500,50;\r\n70;2;-500,00;\r\n",
       {}},
      {"the last source belongs to another column",
       twoColumns,
       QList<QStringList>{{"71", "1", "100", "7"}, {"71", "1", "99", "8"}},
       false,
       saldoPatr + "70;1;1500,50;\r\n71;1;099;8,00;\r\n71;1;100;7,00;\r\n70;2;-500,00;\r\n",
       {}},
      {"no total packet", std::nullopt, threeSourcesEach, false, saldoPatr, {}},
      {"a total packet without rows", QList<QStringList>{}, threeSourcesEach, false, saldoPatr, {}},
      {"a detail packet without its amount", twoColumns, threeSourcesEach, true, saldoPatr,
       QStringLiteral("ESTRUTURA INVÁLIDA: VL_SUPDEF_POR_FONTE")},
  };
  // The fixture is shared, so ClearPackets at the start of each case keeps one case's packets out
  // of the next run.
  RunFixture f;
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    ClearPackets(f);
    // The preceding section is stored in every case with amount 10. This gives the 50;1;10,00 line
    // that each expected file starts with.
    StorePacket(f, QStringLiteral("BP_ANEXO14_SALDOPATR.XML"),
                MakePacket({QStringLiteral("TIPO_REGISTRO"), QStringLiteral("EXERCICIO"),
                            QStringLiteral("VL_SALDO_PATRIM")},
                           {{"50", "1", "10"}}));
    // nullopt leaves the packet out entirely. An empty list instead stores a packet with no rows.
    // The expected bytes show that neither writes anything for the section.
    if (c.totals)
      StorePacket(f, QStringLiteral("BP_ANEXO14_SUPDEF_FINAN.XML"), MakePacket(totalColumns, *c.totals));
    // Without the amount column, the detail packet fails the structure check, which the last case
    // expects to see logged.
    if (c.details)
      StorePacket(f, QStringLiteral("BP_ANEXO14_DET_SUPDEF_FINAN.XML"),
                  MakePacket(c.detailWithoutAmount ? detailColumns.mid(0, 3) : detailColumns, *c.details,
                             textSource));
    // The outcome is kept for the error count checked in the failing case.
    const RunOutcome outcome = RunStatements(f);

    EXPECT_EQ(StatementFile(f, "BP.CSV"), c.bp);
    // The log of the run just made, reached through lastRun. A case with no problem expects it
    // empty and skips the remaining checks.
    const QList<LogEntry> &log = f.lastRun->log().entries();
    if (c.problem.isEmpty()) {
      EXPECT_TRUE(log.isEmpty());
      continue;
    }
    // Exactly one entry, naming the BP file, the detail packet as ARQUIVO plus its name, the
    // missing column and the advice to regenerate. The outcome also counts exactly one error.
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0].arquivo, QStringLiteral("BP"));
    EXPECT_EQ(log[0].tipoArquivo, QStringLiteral("ARQUIVO BP_ANEXO14_DET_SUPDEF_FINAN.XML"));
    EXPECT_EQ(log[0].descricao, c.problem);
    EXPECT_EQ(log[0].resolver, QStringLiteral("GERAR NOVAMENTE O DEMONSTRATIVO NO SISTEMA CONTÁBIL."));
    EXPECT_EQ(outcome.errors, 1);
  }
}
