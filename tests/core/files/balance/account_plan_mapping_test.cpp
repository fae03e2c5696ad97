/*
 * Tests AccountPlanMapping, which answers questions about the account plan that depend on state
 * and year. It reads two databases: the client row in the accounting database, and the reference
 * database of state flags, plans and groups. Each mapping is built by MappingFixture, whose data
 * module points at both databases, so a test can change either database between mappings. The
 * cases cover the source-of-funds expression, the choice of state tables, detail column lists,
 * classification keys, expenditure and revenue mappings, paired accounts, the plan-in-use switch,
 * account levels and masks, and SQL fragments.
 */
#include "files/balance/AccountPlanMapping.h"

#include "BalanceTestSupport.h"

#include <gtest/gtest.h>

using namespace girn;
using namespace girn::test;

namespace {

// An accounting database with the client row and a reference database;
// mappings are made over the data module's two channels.
struct MappingFixture {
  // The default client has a fixed CGC and PCASP 'S'. A test can change the CGC, the PCASP flag
  // and the extra reference SQL. The two placeholders of the CADCLI insert are filled in order.
  explicit MappingFixture(const QString &cgc = QStringLiteral("18.000.000/0001-00"),
                          const QString &pcasp = "S", const QString &referenceSql = {})
      : accounting(
            QStringLiteral("INSERT INTO CADCLI (MEXER, CLNT1, CGC, PCASP) VALUES ('2016', 'MUNICIPIO', "
                           "'%1', '%2');")
                .arg(cgc, pcasp)),
        reference(referenceSql) {
    // The data module reaches both databases only through these settings, so it must be set up
    // before make is called.
    dm.setAccountingSettings(accounting.settings());
    dm.setReferenceSettings(reference.settings());
  }

  // Each call builds a new mapping with its own access object over the fixture's data module.
  AccountPlanMapping make(const QString &state, const QString &year) {
    return AccountPlanMapping(state, year, std::make_shared<DataModuleAccountPlanAccess>(dm));
  }

  // Declared before dm, so both databases exist before the constructor body hands their settings
  // to dm.
  TestDb accounting;
  ReferenceDb reference;
  DataModule dm;
};

// The two expressions sourceFilter can return, with their exact spacing.
const QString kGroupSource = QStringLiteral(" CONDIA_TCE.fongrupo || CONDIA_TCE.foncodigo ");
const QString kSubstringSource = QStringLiteral(
    " SUBSTRING(CONDIA_TCE.foncodigo from 2 for 1) ||  SUBSTRING(CONDIA_TCE.vingrupo from 2 for 2) ");

} // namespace

TEST(AccountPlanMapping, SourceOfFundsExpressionByClientAndYear) {
  struct Case {
    const char16_t *cgc;
    const char *state;
    const char *year;
    QString expected;
  };
  // Only the named client in MG before 2018 gets the group-and-code expression. Other MG clients,
  // and that same client from 2018 on, get the substring expression, and SP gets none.
  const Case cases[] = {
      {kFonteGrupoCodigoClient, "MG", "2016", kGroupSource},
      {kFonteGrupoCodigoClient, "MG", "2017", kGroupSource},
      {kFonteGrupoCodigoClient, "MG", "2018", kSubstringSource},
      {u"18.000.000/0001-00", "MG", "2016", kSubstringSource},
      {kFonteGrupoCodigoClient, "SP", "2016", QString()},
  };
  MappingFixture f;
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.state) + " " + c.year);
    // Each case rewrites the client's CGC before making a new mapping, so one fixture serves every
    // case.
    f.accounting.run(QStringLiteral("UPDATE CADCLI SET CGC = '%1';").arg(QString::fromUtf16(c.cgc)));
    EXPECT_EQ(f.make(QString::fromLatin1(c.state), QString::fromLatin1(c.year)).sourceFilter(), c.expected);
  }
}

TEST(AccountPlanMapping, StateTablesFollowTheReferenceFlags) {
  // RR's flags are revenue N, expenditure S and plan N, from 2013. So in 2014 each flag acts on
  // its own: RR's own revenue and plan tables, but the standard expenditure tables.
  MappingFixture f(
      {}, "S",
      QStringLiteral("INSERT INTO ESTADOS_PCASP (UF, UTILIZA_RECEITA_PADRAO, UTILIZA_DESPESA_PADRAO, "
                     "UTILIZA_PLANO_PADRAO, EXERC_INICIAL) VALUES ('RR', 'N', 'S', 'N', '2013');"));
  struct Case {
    const char *state;
    const char *year;
    const char *revenue, *expenditure, *plan;
    bool standardPlan;
  };
  // Standard tables are reported as SP, and SP's own mapping reports the standard plan. GO keeps
  // its own plan table but uses SP for revenue and expenditure.
  const Case cases[] = {
      {"MG", "2016", "MG", "MG", "MG", false},
      {"SP", "2016", "SP", "SP", "SP", true},
      {"GO", "2016", "SP", "SP", "GO", false},
      // Before 2014 these states used the standard tables whatever the flags say.
      {"RR", "2013", "SP", "SP", "SP", true},
      {"RR", "2014", "RR", "SP", "RR", false},
      {"PE", "2013", "PE", "PE", "SP", true},
      // No row: the state's own tables.
      {"AC", "2016", "AC", "AC", "AC", false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.state) + " " + c.year);
    const AccountPlanMapping m = f.make(QString::fromLatin1(c.state), QString::fromLatin1(c.year));
    EXPECT_EQ(m.UF_RECEITA(), QString::fromLatin1(c.revenue));
    EXPECT_EQ(m.UF_DESPESA(), QString::fromLatin1(c.expenditure));
    EXPECT_EQ(m.UF_PLANO(), QString::fromLatin1(c.plan));
    EXPECT_EQ(m.UtilizaPlanoPadrao(), c.standardPlan);
  }
}

TEST(AccountPlanMapping, DetailColumnsOfMinasGeraisAndOfOtherPlans) {
  MappingFixture f;
  AccountPlanMapping mg = f.make(QStringLiteral("MG"), QStringLiteral("2016"));
  // The trial balance's lists carry the source of funds expression.
  EXPECT_EQ(mg.CamposContaCorrente(18, QStringLiteral("TCES")).toString(),
            QStringLiteral("CONDIA_TCE.UG,CONDIA_TCE.BALCO, ") + kSubstringSource +
                QStringLiteral(" AS FONTERECURSO "));
  // The general list (TCEG) has the same fields as the TCES list, without the FONTERECURSO alias.
  EXPECT_EQ(mg.CamposContaCorrente(18, QStringLiteral("TCEG")).toString(),
            QStringLiteral("CONDIA_TCE.UG,CONDIA_TCE.BALCO, ") + kSubstringSource);
  // For type 14, kind A gives a list of fourteen columns rather than one string.
  EXPECT_EQ(mg.CamposContaCorrente(14, QStringLiteral("A")).toStringList().size(), 14);
  EXPECT_EQ(mg.CamposContaCorrente(24, QStringLiteral("S")).toString(),
            QStringLiteral("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CODLO "));
  // What the plan has no entry for stays unanswered.
  for (const auto &[type, kind] : {std::pair{22, "TCES"}, {23, "A"}, {0, "G"}, {0, "TCES"}, {11, "X"}})
    EXPECT_FALSE(mg.CamposContaCorrente(type, QString::fromLatin1(kind)).isValid()) << type << kind;

  // A state on the standard plan answers no trial-balance lists.
  f.reference.run(QStringLiteral("UPDATE ESTADOS_PCASP SET UTILIZA_PLANO_PADRAO = 'S' WHERE UF = 'MG';"));
  // The flag was changed in the reference database, so only a mapping made after the change sees
  // MG on the standard plan.
  AccountPlanMapping standard = f.make(QStringLiteral("MG"), QStringLiteral("2016"));
  EXPECT_EQ(standard.UF_PLANO(), QStringLiteral("SP"));
  EXPECT_FALSE(standard.CamposContaCorrente(18, QStringLiteral("TCES")).isValid());
  EXPECT_FALSE(standard.CamposContaCorrente(18, QStringLiteral("TCEG")).isValid());

  // A plan state without tables of its own: every type by the indicator.
  AccountPlanMapping es = f.make(QStringLiteral("ES"), QStringLiteral("2016"));
  // For ES, kind A gives bare column names, kind G gives one concatenated expression, and TCES
  // gives nothing.
  EXPECT_EQ(es.CamposContaCorrente(31, QStringLiteral("A")).toStringList(),
            (QStringList{QStringLiteral("UG"), QStringLiteral("BALCO"), QStringLiteral("ISF")}));
  EXPECT_EQ(
      es.CamposContaCorrente(5, QStringLiteral("G")).toString(),
      QStringLiteral(
          "CONDIA_TCE.UG||CONDIA_TCE.BALCO||COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)"));
  EXPECT_FALSE(es.CamposContaCorrente(5, QStringLiteral("TCES")).isValid());
}

TEST(AccountPlanMapping, ClassificationKeys) {
  const int mg = IndiceUF(QStringLiteral("MG"));
  const int al = IndiceUF(QStringLiteral("AL"));
  const int ba = IndiceUF(QStringLiteral("BA"));
  // AC gives 0 and TO gives 26. Lowercase "mg" gives -1, so the lookup is case-sensitive.
  EXPECT_EQ(IndiceUF(QStringLiteral("AC")), 0);
  EXPECT_EQ(IndiceUF(QStringLiteral("TO")), 26);
  EXPECT_EQ(IndiceUF(QStringLiteral("mg")), -1);

  // In a seven-group code, the last two groups form the four-digit Subdesdobro. toString keeps the
  // dots but joins those two groups.
  const ExpenditureClassification full(QStringLiteral("3.3.90.39.99.01.02"));
  EXPECT_EQ(full.Desdobro, QStringLiteral("99"));
  EXPECT_EQ(full.Subdesdobro, QStringLiteral("0102"));
  EXPECT_EQ(full.toString(), QStringLiteral("3.3.90.39.99.0102"));
  // With a state and a year, the key is digits only: 3.3.90.39.99.0102 becomes 339039990102.
  EXPECT_EQ(full.toString(mg, QStringLiteral("2016")), QStringLiteral("339039990102"));
  const ExpenditureClassification element(QStringLiteral("3.3.90.39.99"));
  // Without a sub-element, zeros fill it to the state's length. That is two zeros for MG
  // (3390399900) and eight for AL (3390399900000000), matching TamanhoSubdesdobro below.
  EXPECT_EQ(element.toString(mg, QStringLiteral("2016")), QStringLiteral("3390399900"));
  EXPECT_EQ(element.toString(al, QStringLiteral("2016")), QStringLiteral("3390399900000000"));
  // An empty classification prints as "...".
  EXPECT_EQ(ExpenditureClassification(QString()).toString(), QStringLiteral("..."));

  const RevenueClassification revenue(QStringLiteral("1.1.1.2.04.31.01"));
  // The revenue key keeps eight digits for MG in both years and for BA in 2016. For BA in 2018 it
  // keeps ten digits, including the last group 01.
  EXPECT_EQ(revenue.toString(mg, QStringLiteral("2016")), QStringLiteral("11120431"));
  EXPECT_EQ(revenue.toString(mg, QStringLiteral("2019")), QStringLiteral("11120431"));
  EXPECT_EQ(revenue.toString(ba, QStringLiteral("2016")), QStringLiteral("11120431"));
  EXPECT_EQ(revenue.toString(ba, QStringLiteral("2018")), QStringLiteral("1112043101"));

  struct Suffix {
    const char *state;
    int length;
  };
  for (const Suffix &s : {Suffix{"MG", 2}, {"PR", 4}, {"RS", 6}, {"TO", 8}, {"AL", 8}})
    EXPECT_EQ(AccountPlanMapping::TamanhoSubdesdobro(QString::fromLatin1(s.state)), s.length) << s.state;
}

TEST(AccountPlanMapping, ClassificationsMapToTheirAccounts) {
  MappingFixture f;
  f.accounting.run(QStringLiteral(
      "INSERT INTO TABCATEC_SUB (CATECSUB, VALIDO, IMPORTADO, EMPENHO_DEBITO, EMPENHO_CREDITO, "
      "CONTA_VARIACAO, "
      "CONTA_COMPETEN) VALUES ('3.3.90.39.99.01', 'S', 'N', '/*CONTA*/ = ''1''', '/*CONTA*/ = ''2''', "
      "'332399', '213199');"));
  AccountPlanMapping mg = f.make(QStringLiteral("MG"), QStringLiteral("2016"));
  // For MG an element is mapped from the reference database's rows, with filters on BALCO and
  // nine-digit accounts.
  const ExpenditureMapping services = mg.MapeiaDespesa(QStringLiteral("3.3.90.39.99"));
  EXPECT_EQ(services.FiltroDebito, QStringLiteral("BALCO LIKE '6221%'"));
  EXPECT_EQ(services.FiltroCredito, QStringLiteral("BALCO LIKE '62213%'"));
  EXPECT_EQ(services.ContaDebito, QStringLiteral("332310100"));
  EXPECT_EQ(services.ContaCredito, QStringLiteral("213110100"));
  // The sub-element code has no MG mapping, so its accounts stay empty.
  EXPECT_TRUE(mg.MapeiaDespesa(QStringLiteral("3.3.90.39.99.01")).ContaDebito.isEmpty());

  const RevenueMapping iptu = mg.MapeiaReceita(QStringLiteral("1.1.1.2.02.00"));
  EXPECT_EQ(iptu.CONTA_BALCO_PATRIM_V, QStringLiteral("411210000"));
  EXPECT_EQ(iptu.FILTRO_BALCO_PATRIM_V, QStringLiteral("BALCO LIKE '4%'"));
  EXPECT_EQ(iptu.CONTA_BALCO_PATRIM_C, QStringLiteral("112110100"));
  EXPECT_EQ(iptu.FILTRO_BALCO_PATRIM_C, QStringLiteral("BALCO LIKE '11%'"));

  // Rio Grande do Sul falls back on the suite's own sub-elements.
  AccountPlanMapping rs = f.make(QStringLiteral("RS"), QStringLiteral("2016"));
  // For RS the placeholder becomes BALCO, and the credit account is the row's CONTA_COMPETEN.
  const ExpenditureMapping sub = rs.MapeiaDespesa(QStringLiteral("3.3.90.39.99.01"));
  EXPECT_EQ(sub.FiltroDebito, QStringLiteral("BALCO = '1'"));
  EXPECT_EQ(sub.ContaCredito, QStringLiteral("213199"));
  // A code without a sub-element row gets no filter.
  EXPECT_TRUE(rs.MapeiaDespesa(QStringLiteral("3.3.90.30.01")).FiltroCredito.isEmpty());
}

TEST(AccountPlanMapping, PairedAccountsOfThePreviousYear) {
  MappingFixture f;
  // A 2017 mapping pairs accounts using the rows of the year before.
  AccountPlanMapping mg = f.make(QStringLiteral("MG"), QStringLiteral("2017"));
  // Only liabilities are read, so a credit row pairs with the next liability.
  EXPECT_EQ(mg.ContaContrapartida(QStringLiteral("213110100")), QStringLiteral("218810101"));
  EXPECT_EQ(mg.ContaContrapartida(QStringLiteral("111110600")), QString()); // not a liability
  EXPECT_EQ(mg.ContaContrapartida(QStringLiteral("299999999")), QString());
  // No pairs for 2015.
  EXPECT_EQ(
      f.make(QStringLiteral("MG"), QStringLiteral("2016")).ContaContrapartida(QStringLiteral("213110100")),
      QString());
  // A credit liability on the last row stays where it is.
  f.reference.run(QStringLiteral("INSERT INTO GRUPO (GRUPO, CONTA, D_C, EVENTO, ANO, UF) VALUES (20, "
                                 "'218810300', 'C', '8.13-22', '2016', "
                                 "'MG'); INSERT INTO GRUPO (GRUPO, CONTA, D_C, EVENTO, ANO, UF) VALUES (17, "
                                 "'218810400', 'D', '8.13-22', "
                                 "'2016', 'MG');"));
  // The mapping was made before this insert and still finds the new rows.
  EXPECT_EQ(mg.ContaContrapartida(QStringLiteral("218810300")), QStringLiteral("218810300"));
  // A debit row gets no paired account.
  EXPECT_EQ(mg.ContaContrapartida(QStringLiteral("218810400")), QString());
}

TEST(AccountPlanMapping, PlanInUseIsAskedOnce) {
  MappingFixture f({}, "S");
  AccountPlanMapping mg = f.make(QStringLiteral("MG"), QStringLiteral("2016"));
  // The first answer is kept. After the reference row moves MG's start year to 2020, this mapping
  // still answers true, while a new mapping answers false.
  EXPECT_TRUE(mg.UtilizaPcasp());
  f.reference.run(QStringLiteral("UPDATE ESTADOS_PCASP SET EXERC_INICIAL = '2020' WHERE UF = 'MG';"));
  EXPECT_TRUE(mg.UtilizaPcasp());
  // MG uses the plan, but not its detailed form.
  EXPECT_FALSE(mg.UtilizaPcaspDetalhado());
  EXPECT_FALSE(f.make(QStringLiteral("MG"), QStringLiteral("2016")).UtilizaPcasp());
  // Pará in 2014 goes by the accounting database's switch.
  EXPECT_TRUE(f.make(QStringLiteral("PA"), QStringLiteral("2014")).UtilizaPcasp());
  EXPECT_TRUE(f.make(QStringLiteral("PA"), QStringLiteral("2014")).UtilizaPcaspDetalhado());
  MappingFixture off({}, "N");
  // With the client's PCASP flag set to N, PA in 2014 does not use the plan, yet PA in 2015 does,
  // whatever the flag.
  EXPECT_FALSE(off.make(QStringLiteral("PA"), QStringLiteral("2014")).UtilizaPcasp());
  EXPECT_TRUE(off.make(QStringLiteral("PA"), QStringLiteral("2015")).UtilizaPcasp());
}

TEST(AccountPlanMapping, LevelsAndMasksByStateAndLayout) {
  MappingFixture f;
  struct Case {
    const char *state;
    const char *year;
    bool newLayout;
    int levels;
    const char *mask;
  };
  // The new layout splits one two-digit level into two one-digit levels. MG has ten digits in both
  // layouts, but seven levels in 2016 and eight in 2018. TO switches in 2019, while BA, CE and MG
  // already use the new layout in 2018.
  const Case cases[] = {
      {"MG", "2016", false, 7, "0000\\.00\\.00\\.00;1;_"},
      {"AC", "2016", false, 8, "0000\\.00\\.00\\.00\\.00;1;_"},
      {"PR", "2017", false, 9, "0000\\.00\\.00\\.00\\.00\\.00;1;_"},
      {"RS", "2016", false, 10, "0000\\.00\\.00\\.00\\.00\\.00\\.00;1;_"},
      {"TO", "2018", false, 11, "0000\\.00\\.00\\.00\\.00\\.00\\.00\\.00;1;_"},
      {"TO", "2019", true, 11, "0000\\.00\\.0\\.0\\.00\\.00\\.00\\.00;1;_"},
      {"BA", "2018", true, 10, "0000\\.00\\.0\\.0\\.00\\.00\\.00;1;_"},
      {"CE", "2018", true, 9, "0000\\.00\\.0\\.0\\.00\\.00;1;_"},
      {"MG", "2018", true, 8, "0000\\.00\\.0\\.0\\.00;1;_"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.state) + " " + c.year);
    const AccountPlanMapping m = f.make(QString::fromLatin1(c.state), QString::fromLatin1(c.year));
    EXPECT_EQ(m.LayoutNovo(), c.newLayout);
    EXPECT_EQ(m.NiveisConta(), c.levels);
    EXPECT_EQ(m.MascaraConta(), QString::fromLatin1(c.mask));
  }
}

TEST(AccountPlanMapping, SourceConditionsAuxiliaryFilesAndComplements) {
  MappingFixture f;
  struct Case {
    const char *state;
    const char *condition;
  };
  const Case cases[] = {
      {"MG", ""},
      {"BA", " ( CAST(D.FONCODIGO AS INTEGER) IN (0) ) "},
      {"MS", " ( CAST(D.FONCODIGO AS INTEGER) IN (0,1) ) "},
      {"PI", " ( CAST(D.FONGRUPO AS INTEGER) IN (1,901) ) "},
      {"SP", " ( CAST(D.FONGRUPO AS INTEGER) IN (1,4,91,94) ) "},
      {"GO", " ((CAST(D.FONCODIGO AS INTEGER) IN (0,5,16,17,89)) OR  (CAST(D.FONCODIGO AS INTEGER) IN "
             "(90,91,92,93) AND D.VINGRUPO IN ('024','028','032'))) "},
  };
  // CondicaoFonte builds its condition on the table alias it is given, here D; MG gets an empty
  // condition.
  for (const Case &c : cases)
    EXPECT_EQ(f.make(QString::fromLatin1(c.state), QStringLiteral("2016")).CondicaoFonte(QStringLiteral("D")),
              QString::fromLatin1(c.condition))
        << c.state;

  AccountPlanMapping mg = f.make(QStringLiteral("MG"), QStringLiteral("2016"));
  // A known auxiliary file returns its content; an unknown name gives a null value.
  EXPECT_TRUE(mg.ArquivoAuxiliar(QStringLiteral("contas.xml")).asString().contains(u"111110600"));
  EXPECT_TRUE(mg.ArquivoAuxiliar(QStringLiteral("nada.xml")).isNull());

  // CamposInformacaoComplementar is static, so it answers from the type and kind alone, with no
  // state or year.
  EXPECT_EQ(AccountPlanMapping::CamposInformacaoComplementar(5, QStringLiteral("G")).toString(),
            QStringLiteral(" ,C.CONTA_MATRIZ, A.FONTE_STN "));
  // Type 0 with kind S gives a valid but empty string, unlike type 9, which has no entry at all.
  EXPECT_EQ(AccountPlanMapping::CamposInformacaoComplementar(0, QStringLiteral("S")).toString(), QString());
  EXPECT_TRUE(AccountPlanMapping::CamposInformacaoComplementar(0, QStringLiteral("L")).isValid());
  EXPECT_TRUE(AccountPlanMapping::CamposInformacaoComplementar(4, QStringLiteral("G"))
                  .toString()
                  .endsWith(QStringLiteral("else null END, A.FONTE_STN ")));
  EXPECT_FALSE(AccountPlanMapping::CamposInformacaoComplementar(9, QStringLiteral("S")).isValid());
}
