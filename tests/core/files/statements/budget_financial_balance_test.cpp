/*
 * Tests how the statement run turns stored packets into BO.CSV and BF.CSV. It covers section order
 * and layout, an empty file when none of their packets is stored, numeric sorting of the two key
 * columns, exact decimal rounding and the logging of an invalid packet. Each test stores packets
 * built with MakePacket or WriteDataPacket and calls RunStatements. It then reads the written file
 * with StatementFile and the log through lastRun. fileRow finds a file's summary row in the
 * RunOutcome so its counts, status and state can be checked.
 */
#include "StatementTestSupport.h"

using namespace girn;
using namespace girn::test;

namespace {

// Advice text that every logged packet problem is expected to carry in its resolver field.
const QString kRegenerate = QStringLiteral("GERAR NOVAMENTE O DEMONSTRATIVO NO SISTEMA CONTÁBIL.");

// Prior-year balance section layout: record type, the FASE key, then three amounts. Three tests
// build packets on it.
const QStringList kSaldoAntColumns = {
    QStringLiteral("TIPO_REGISTRO"), QStringLiteral("FASE"), QStringLiteral("VL_SALDO_EX_ANT_SUPER_FINAN"),
    QStringLiteral("VL_SALDO_EX_ANT_REAB_CRED_ADIC"), QStringLiteral("VL_TOTAL_SALDO_EXERC_ANT")};

// Linear search of the outcome's file rows by exact name. It returns nullptr when none matches, so
// callers ASSERT_NE before dereferencing. The pointer refers into outcome.files and is valid only
// while that outcome lives.
const FileRow *fileRow(const RunOutcome &outcome, const QString &name) {
  for (const FileRow &row : outcome.files)
    if (row.name == name)
      return &row;
  return nullptr;
}

} // namespace

// As in the balance sheet test, rows are stored with the second key 2 first and expected with 1
// first. BO sorts on FASE and BF on EXERCICIO, the second field of each FileCase.
TEST(BudgetFinancialBalance, EverySectionIsCopiedInItsOrderAndLayout) {
  const FileCase files[] = {
      {"BO.CSV",
       "FASE",
       {
           {"BO_ANEXO12_REC.XML",
            {"VL_REC_TRIBUTARIA",
             "VL_REC_CONTRIBUICOES",
             "VL_REC_PATRIMONIAL",
             "VL_REC_AGROPECUARIA",
             "VL_REC_INDUSTRIAL",
             "VL_REC_SERVICOS",
             "VL_TRANSF_CORRENTES",
             "VL_OUTRAS_REC_CORRENTES",
             "VL_OPERACOES_CREDITO",
             "VL_ALIENACAO_BENS",
             "VL_AMORTIZA_EMPRESTIMO",
             "VL_TRANSF_CAPITAL",
             "VL_OUTRAS_REC_CAPITAL",
             "VL_RECUR_ARRECA_EXERC_ANT",
             "VL_OPC_REFINA_INTER_MOBIL",
             "VL_OPC_REFINA_INTER_CONTR",
             "VL_OPC_REFINA_EXTER_MOBIL",
             "VL_OPC_REFINA_EXTER_CONTR",
             "VL_DEFICIT",
             "VL_TOTAL_QUADRO_RECEITA"},
            {{10, 2, 2000}, {10, 1, 1000}},
            {"10;1;1000,25;1001,25;1002,25;1003,25;1004,25;1005,25;1006,25;1007,25;1008,25;1009,25;1010,25;"
             "1011,25;1012,25;1013,25;1014,25;1015,25;1016,25;1017,25;1018,25;1019,25;",
             "10;2;2000,25;2001,25;2002,25;2003,25;2004,25;2005,25;2006,25;2007,25;2008,25;2009,25;2010,25;"
             "2011,25;2012,25;2013,25;2014,25;2015,25;2016,25;2017,25;2018,25;2019,25;"}},
           {"BO_ANEXO12_SALDOANT.XML",
            {"VL_SALDO_EX_ANT_SUPER_FINAN", "VL_SALDO_EX_ANT_REAB_CRED_ADIC", "VL_TOTAL_SALDO_EXERC_ANT"},
            {{20, 2, 2100}, {20, 1, 1100}},
            {"20;1;1100,25;1101,25;1102,25;", "20;2;2100,25;2101,25;2102,25;"}},
           {"BO_ANEXO12_DES.XML",
            {"VL_PESSOAL_ENCAR_SOCIAIS", "VL_JUROS_ENCAR_DIVIDAS", "VL_OUTRAS_DESP_CORRENTES",
             "VL_INVESTIMENTOS", "VL_INVER_FINANCEIRA", "VL_AMORTIZA_DIVIDA", "VL_RESERVA_CONTINGENCIA",
             "VL_RESERVA_RPPS", "VL_AMORT_DIVIDA_INTER_MOBIL", "VL_AMORT_OUTRAS_DIV_INTER",
             "VL_AMORT_DIVIDA_EXTER_MOBIL", "VL_AMORT_OUTRAS_DIV_EXTER", "VL_SUPERAVIT",
             "VL_TOTAL_QUADRO_DESPESA"},
            {{30, 2, 2200}, {30, 1, 1200}},
            {"30;1;1200,25;1201,25;1202,25;1203,25;1204,25;1205,25;1206,25;1207,25;1208,25;1209,25;1210,25;"
             "1211,25;1212,25;1213,25;",
             "30;2;2200,25;2201,25;2202,25;2203,25;2204,25;2205,25;2206,25;2207,25;2208,25;2209,25;2210,25;"
             "2211,25;2212,25;2213,25;"}},
           {"BO_ANEXO12_RPNP.XML",
            {"VL_RPNP_PESSOAL_ENCAR_SOCIAIS", "VL_RPNP_JUROS_ENCAR_DIVIDAS", "VL_RPNP_OUTRAS_DESP_CORRENTES",
             "VL_RPNP_INVESTIMENTOS", "VL_RPNP_INVER_FINANCEIRA", "VL_RPNP_AMORTIZA_DIVIDA",
             "VL_TOTAL_EXECU_RPNP"},
            {{40, 2, 2300}, {40, 1, 1300}},
            {"40;1;1300,25;1301,25;1302,25;1303,25;1304,25;1305,25;1306,25;",
             "40;2;2300,25;2301,25;2302,25;2303,25;2304,25;2305,25;2306,25;"}},
           {"BO_ANEXO12_RPP.XML",
            {"VL_RPP_PESSOAL_ENCAR_SOCIAIS", "VL_RPP_JUROS_ENCAR_DIVIDAS", "VL_RPP_OUTRAS_DESP_CORRENTES",
             "VL_RPP_INVESTIMENTOS", "VL_RPP_INVER_FINANCEIRA", "VL_RPP_AMORTIZA_DIVIDA",
             "VL_TOTAL_EXECU_RPP"},
            {{50, 2, 2400}, {50, 1, 1400}},
            {"50;1;1400,25;1401,25;1402,25;1403,25;1404,25;1405,25;1406,25;",
             "50;2;2400,25;2401,25;2402,25;2403,25;2404,25;2405,25;2406,25;"}},

       }},
      {"BF.CSV",
       "EXERCICIO",
       {
           {"BF_ANEXO13_INGR.XML",
            {"VL_RECORC_RECUR_ORDIN", "VL_RECORC_RECUR_VINC_EDU", "VL_RECORC_RECUR_VINC_SAU",
             "VL_RECORC_RECUR_VINC_RPPS", "VL_RECORC_RECUR_VINC_ASS_SOC", "VL_RECORC_OUTRAS_DEST_RECUR",
             "VL_TRANSF_FINAN_EXEC_ORC", "VL_TRANSF_FINAN_IND_EXEC_ORC", "VL_TRANSF_FINAN_APORTES_RPPS",
             "VL_INSCRICAO_RPNP", "VL_INSCRICAO_RPP", "VL_DEPO_RESTIT_VINC", "VL_OUTROS_RECEB_EXTRAORC",
             "VL_SALDO_EX_ANT_CX_EQUI_CX", "VL_SALDO_EX_ANT_DP_REST_VINC", "VL_TOTAL_INGRESSOS"},
            {{10, 2, 2000}, {10, 1, 1000}},
            {"10;1;1000,25;1001,25;1002,25;1003,25;1004,25;1005,25;1006,25;1007,25;1008,25;1009,25;1010,25;"
             "1011,25;1012,25;1013,25;1014,25;1015,25;",
             "10;2;2000,25;2001,25;2002,25;2003,25;2004,25;2005,25;2006,25;2007,25;2008,25;2009,25;2010,25;"
             "2011,25;2012,25;2013,25;2014,25;2015,25;"}},
           {"BF_ANEXO13_DISP.XML",
            {"VL_DESORC_RECUR_ORDIN", "VL_DESORC_RECUR_VINC_EDU", "VL_DESORC_RECUR_VINC_SAU",
             "VL_DESORC_RECUR_VINC_RPPS", "VL_DESORC_RECUR_VINC_ASS_SOC", "VL_DESORC_OUTRAS_DEST_RECUR",
             "VL_TRANSF_FINAN_EXEC_ORC", "VL_TRANSF_FINAN_IND_EXEC_ORC", "VL_TRANSF_FINAN_APORTES_RPPS",
             "VL_PAGTO_RPNP", "VL_PAGTO_RPP", "VL_PAGTO_DEPO_RESTIT_VINC", "VL_OUTROS_PAGTO_EXTRAORC",
             "VL_SALDO_EX_ATU_CX_EQ_CX", "VL_SALDO_EX_ATU_DP_REST_VINC", "VL_TOTAL_DISPENDIOS"},
            {{20, 2, 2100}, {20, 1, 1100}},
            {"20;1;1100,25;1101,25;1102,25;1103,25;1104,25;1105,25;1106,25;1107,25;1108,25;1109,25;1110,25;"
             "1111,25;1112,25;1113,25;1114,25;1115,25;",
             "20;2;2100,25;2101,25;2102,25;2103,25;2104,25;2105,25;2106,25;2107,25;2108,25;2109,25;2110,25;"
             "2111,25;2112,25;2113,25;2114,25;2115,25;"}},

       }},
  };
  // Shared fixture; SCOPED_TRACE names the file when one of its section checks fails.
  RunFixture f;
  for (const FileCase &file : files) {
    SCOPED_TRACE(file.file);
    CheckFileSections(f, file);
  }
}

TEST(BudgetFinancialBalance, WithoutPacketsOfTheAnnexTheFileIsEmpty) {
  RunFixture f;
  // Another annex's packet is not these files'.
  StorePacket(f, QStringLiteral("BP_ANEXO14_SALDOPATR.XML"),
              MakePacket({QStringLiteral("TIPO_REGISTRO"), QStringLiteral("EXERCICIO"),
                          QStringLiteral("VL_SALDO_PATRIM")},
                         {{"50", "1", "10"}}));
  // A packet from another file's section must neither raise an error nor give BO.CSV or BF.CSV any
  // content.
  const RunOutcome outcome = RunStatements(f);
  EXPECT_EQ(outcome.errors, 0);
  EXPECT_TRUE(f.lastRun->log().entries().isEmpty());
  // Each file is still reported: empty bytes, zero records, state NoData, and a line count of 1
  // even though nothing was written.
  for (const char *name : {"BO.CSV", "BF.CSV"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(StatementFile(f, name), QByteArray());
    const FileRow *row = fileRow(outcome, QString::fromLatin1(name));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->records, 0);
    EXPECT_EQ(row->lines, 1);
    EXPECT_EQ(row->state, FileState::NoData);
  }
}

// Record type and phase sort as numbers whatever type the packet gives
// them: 9 before 10.
TEST(BudgetFinancialBalance, RowsAreSortedNumericallyByRecordTypeAndPhase) {
  RunFixture f;
  // Only the two key columns get the type under test, since the types list has two entries.
  for (const Value::Type type : {Value::Type::Text, Value::Type::Integer, Value::Type::Money}) {
    // The type is cast to int so the trace shows which pass failed.
    SCOPED_TRACE(static_cast<int>(type));
    // Packets from the previous pass are cleared so each pass sorts only its own five rows.
    ClearPackets(f);
    StorePacket(f, QStringLiteral("BO_ANEXO12_SALDOANT.XML"),
                MakePacket(kSaldoAntColumns,
                           {{"10", "1", "1", "0", "0"},
                            {"9", "2", "2", "0", "0"},
                            {"9", "10", "3", "0", "0"},
                            {"9", "1", "4", "0", "0"},
                            {"10", "1", "5", "0", "0"}},
                           {type, type}));
    RunStatements(f);
    // Both keys sort as numbers: 9 before 10, where text order would put 10 first. The two (10, 1)
    // rows keep their packet order, amount 1 before 5. Record type is printed two digits wide
    // (09), while phase is not padded.
    EXPECT_EQ(StatementFile(f, "BO.CSV"), QByteArray("09;1;4,00;0,00;0,00;\r\n"
                                                     "09;2;2,00;0,00;0,00;\r\n"
                                                     "09;10;3,00;0,00;0,00;\r\n"
                                                     "10;1;1,00;0,00;0,00;\r\n"
                                                     "10;1;5,00;0,00;0,00;\r\n"));
  }
}

// Amounts go from the packet to the file without binary floating point:
// rounded once, to the layout's two decimals, half away from zero.
TEST(BudgetFinancialBalance, AmountsKeepTheirExactValue) {
  RunFixture f;
  StorePacket(f, QStringLiteral("BO_ANEXO12_SALDOANT.XML"),
              MakePacket(kSaldoAntColumns,
                         {{"20", "1", "0,005", "-0,005", ""},
                          {"20", "2", "1234567,8949", "-2,5", "1234,565"},
                          {"20", "3", "0,0049", "-0,0049", "0,3"},
                          {"20", "4", "99999999999,99", "-9999999999,99", "-1234,565"}},
                         {Value::Type::Integer, Value::Type::Integer, Value::Type::Money, Value::Type::Money,
                          Value::Type::Float}));
  RunStatements(f);
  // 0,005 and -0,005 round away from zero to 0,01 and -0,01, and the empty amount becomes 0,00.
  // 1234567,8949 gives ,89 because it is rounded once at the second decimal, not first to ,895 and
  // then to ,90. -0,0049 rounds to zero and prints as 0,00 with no sign. The Float column's
  // 1234,565 and -1234,565 still round half away to 1234,57 and -1234,57. Eleven integer digits
  // come through intact.
  EXPECT_EQ(StatementFile(f, "BO.CSV"), QByteArray("20;1;0,01;-0,01;0,00;\r\n"
                                                   "20;2;1234567,89;-2,50;1234,57;\r\n"
                                                   "20;3;0,00;0,00;0,30;\r\n"
                                                   "20;4;99999999999,99;-9999999999,99;-1234,57;\r\n"));
}

// A packet that cannot be copied is logged against the file, its section is
// left out whole and the run goes on with the other sections and files.
TEST(BudgetFinancialBalance, AnInvalidPacketIsLoggedAndItsSectionLeftOut) {
  // Full RPP layout, so the only fault in that case is the text amount.
  const QStringList rppColumns = {QStringLiteral("TIPO_REGISTRO"),
                                  QStringLiteral("FASE"),
                                  QStringLiteral("VL_RPP_PESSOAL_ENCAR_SOCIAIS"),
                                  QStringLiteral("VL_RPP_JUROS_ENCAR_DIVIDAS"),
                                  QStringLiteral("VL_RPP_OUTRAS_DESP_CORRENTES"),
                                  QStringLiteral("VL_RPP_INVESTIMENTOS"),
                                  QStringLiteral("VL_RPP_INVER_FINANCEIRA"),
                                  QStringLiteral("VL_RPP_AMORTIZA_DIVIDA"),
                                  QStringLiteral("VL_TOTAL_EXECU_RPP")};
  // Types for the first six RPP columns. The sixth, VL_RPP_INVESTIMENTOS, is Text so the packet
  // can hold 'abc'.
  const QList<Value::Type> textInvestments = {Value::Type::Integer, Value::Type::Integer, Value::Type::Money,
                                              Value::Type::Money,   Value::Type::Money,   Value::Type::Text};
  // Key columns plus only three REC amounts. The expected problem lists the absent names starting
  // from VL_REC_AGROPECUARIA.
  QStringList recWithoutTwo = {QStringLiteral("TIPO_REGISTRO"), QStringLiteral("FASE")};
  for (const char *name : {"VL_REC_TRIBUTARIA", "VL_REC_CONTRIBUICOES", "VL_REC_PATRIMONIAL"})
    recWithoutTwo.append(QString::fromLatin1(name));

  struct Case {
    const char *what;
    QString packet;
    QByteArray bytes;
    QByteArray bo;   // the file with the valid prior-year balance section
    int registro;    // the line the problem is reported on
    QString problem; // the start of the problem text
  };
  // The valid section's line. It is all BO.CSV keeps in every case, because the bad section is
  // left out whole; in the RPP case that includes its valid 50;1 row.
  const QByteArray saldoAnt = "20;1;1,00;2,00;3,00;\r\n";
  // In these cases registro is 1 for REC, which precedes the prior-year balance section in BO.CSV,
  // and 2 for the sections after that section's one line. Problem texts are compared as prefixes
  // only.
  const Case cases[] = {
      {"columns missing", QStringLiteral("BO_ANEXO12_REC.XML"),
       WriteDataPacket(MakePacket(recWithoutTwo, {{"10", "1", "1", "2", "3"}})), saldoAnt, 1,
       QStringLiteral("ESTRUTURA INVÁLIDA: VL_REC_AGROPECUARIA, VL_REC_INDUSTRIAL, VL_REC_SERVICOS")},
      {"sort key missing", QStringLiteral("BO_ANEXO12_DES.XML"),
       WriteDataPacket(MakePacket({QStringLiteral("TIPO_REGISTRO")}, {{"30"}})), saldoAnt, 2,
       QStringLiteral("ESTRUTURA INVÁLIDA: FASE, VL_PESSOAL_ENCAR_SOCIAIS")},
      {"malformed", QStringLiteral("BO_ANEXO12_RPNP.XML"), "<DATAPACKET><METADATA>", saldoAnt, 2,
       QStringLiteral("ESTRUTURA INVÁLIDA: Pacote de dados inválido: XML malformado")},
      {"amount that is not a number, in the last section", QStringLiteral("BO_ANEXO12_RPP.XML"),
       WriteDataPacket(MakePacket(
           rppColumns,
           {{"50", "2", "1", "1", "1", "abc", "1", "1", "1"}, {"50", "1", "1", "1", "1", "1", "1", "1", "1"}},
           textInvestments)),
       saldoAnt, 2,
       QStringLiteral("ESTRUTURA INVÁLIDA: VL_RPP_INVESTIMENTOS: 'abc' is not a valid floating point value")},
  };
  // A fresh fixture per case keeps each run's log down to its own problem.
  for (const Case &c : cases) {
    SCOPED_TRACE(c.what);
    RunFixture f;
    StorePacket(f, QStringLiteral("BO_ANEXO12_SALDOANT.XML"),
                MakePacket(kSaldoAntColumns, {{"20", "1", "1", "2", "3"}}));
    StorePacket(f, c.packet, c.bytes);
    // A valid DVP packet shows that the run goes on to other files after BO's error.
    StorePacket(f, QStringLiteral("DVP_ANEXO15_RESULT.XML"),
                MakePacket({QStringLiteral("TIPO_REGISTRO"), QStringLiteral("EXERCICIO"),
                            QStringLiteral("VL_RESULT_PATRIM")},
                           {{"30", "1", "123,45"}}));
    const RunOutcome outcome = RunStatements(f);

    EXPECT_EQ(StatementFile(f, "BO.CSV"), c.bo);
    EXPECT_EQ(outcome.errors, 1);
    // With an error logged, the run ends with this notice.
    EXPECT_EQ(outcome.finalMessage, QStringLiteral("Existem Arquivos Gerados com Erro!"));
    ASSERT_EQ(f.lastRun->log().entries().size(), 1);
    const LogEntry &e = f.lastRun->log().entries().first();
    EXPECT_EQ(e.status, QStringLiteral("ERRO"));
    EXPECT_EQ(e.arquivo, QStringLiteral("BO"));
    EXPECT_EQ(e.tipoArquivo, QStringLiteral("ARQUIVO ") + c.packet);
    // Prefix match, because the text may go on with further missing columns or parser detail.
    EXPECT_TRUE(e.descricao.startsWith(c.problem)) << e.descricao.toStdString();
    // Even the malformed-XML problem must be reported on one line.
    EXPECT_FALSE(e.descricao.contains(u'\n'));
    EXPECT_EQ(e.resolver, kRegenerate);
    EXPECT_EQ(e.registro, c.registro);
    const FileRow *bo = fileRow(outcome, QStringLiteral("BO.CSV"));
    ASSERT_NE(bo, nullptr);
    // The file row counts the one logged problem in its status and its state.
    EXPECT_EQ(bo->status, QStringLiteral("1 REGISTROS COM ERROS!"));
    EXPECT_EQ(bo->state, FileState::Errors);
    // The run went on to the other files.
    EXPECT_EQ(outcome.files.size(), 6);
    // DVP.CSV holds its single line with no line end after it.
    EXPECT_EQ(StatementFile(f, "DVP.CSV"), QByteArray("30;1;123,45;"));
  }
}
