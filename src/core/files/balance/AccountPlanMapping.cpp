/*
 * Reads the state-specific setup of the public-sector account plan for one state and year from two
 * query channels: the reference database and the accounting database. The constructor reads the
 * client flags, then CarregaParametrosEstado decides which state's tables answer revenue,
 * expenditure and plan lookups, and the later lookups query with those states. Classification
 * codes are turned into lookup keys through per-state code lengths and suffixes. Detail-type and
 * complementary-information columns come back as SQL fragments for callers to splice into their
 * own queries. Only UtilizaPcasp changes state after construction, caching its first answer.
 */
#include "files/balance/AccountPlanMapping.h"

#include "shell/DataModule.h"

#include <QHash>

#include <array>

namespace girn {

const char16_t *const kFonteGrupoCodigoClient = u"99999999/0001-99";

// Reference queries go straight to the data module's reference query, passing the parameters
// through unchanged.
Dataset DataModuleAccountPlanAccess::ConsultaPCASP(const QString &sql, const QList<Value> &params) {
  return m_dm.queryReference(sql, params);
}

// Opens the accounting connection before every query so the query runs on an open connection, then
// runs the query with its positional parameters.
Dataset DataModuleAccountPlanAccess::ConsultaContabil(const QString &sql, const QList<Value> &params) {
  m_dm.openConexao();
  return m_dm.Conexao.query(sql, params);
}

namespace {

// The position of each state in this list is its index for IndiceUF and codesOf, so reordering it
// changes every index-based lookup.
constexpr std::array<const char16_t *, 27> kStates = {
    u"AC", u"AL", u"AM", u"AP", u"BA", u"CE", u"DF", u"ES", u"GO", u"MA", u"MG", u"MS", u"MT", u"PA",
    u"PB", u"PE", u"PI", u"PR", u"RJ", u"RN", u"RO", u"RR", u"RS", u"SC", u"SE", u"SP", u"TO"};

// Per state: revenue-code length before 2018 and from 2018, default
// sub-element suffix.
struct StateCodes {
  int revenueBefore2018;
  int revenueFrom2018;
  const char16_t *subelementSuffix;
};

// An index outside 0..26, such as the -1 that IndiceUF gives for unknown text, becomes an empty
// string and falls through to the default {8, 8, "00"}. For example, BA gives 8 digits of revenue
// code before 2018, 12 from 2018, and a sub-element suffix of "00".
StateCodes codesOf(int stateIndex) {
  const QString s = stateIndex >= 0 && stateIndex < int(kStates.size())
                        ? QString::fromUtf16(kStates[stateIndex])
                        : QString();
  if (s == u"AC" || s == u"CE" || s == u"RN")
    return {8, 10, u"00"};
  if (s == u"AL")
    return {16, 14, u"00000000"};
  if (s == u"BA")
    return {8, 12, u"00"};
  if (s == u"MT")
    return {10, 14, u"0000"};
  if (s == u"PA")
    return {10, 10, u"0000"};
  if (s == u"PR")
    return {12, 14, u"0000"};
  if (s == u"RO" || s == u"RS")
    return {14, 14, u"000000"};
  if (s == u"TO")
    return {16, 16, u"00000000"};
  // Every state not named above, and any invalid index, shares this default.
  return {8, 8, u"00"};
}

// Compares exactly and case-sensitively, so "mg" matches nothing.
bool isOneOf(const QString &state, std::initializer_list<const char16_t *> states) {
  for (const char16_t *s : states)
    if (state == QStringView(s))
      return true;
  return false;
}

// Gives an empty string when there are no rows or the column is absent, so comparisons with "S"
// turn out false.
QString firstText(const Dataset &rows, int column = 0) {
  if (rows.totalRowCount() == 0 || rows.columnCount() <= column)
    return {};
  return rows.valueAt(0, column).asString();
}

// Reads the named field of the first row only. With no rows it gives an empty string.
QString textOf(const Dataset &rows, QStringView field) {
  if (rows.totalRowCount() == 0)
    return {};
  return rows.valueAt(0, rows.requireIndex(field)).asString();
}

QString withAccountColumn(QString filter) {
  return filter.replace(QStringLiteral("/*CONTA*/"), QStringLiteral("BALCO"));
}

// The detail types of the plan of Minas Gerais. The TCE lists are the ones
// the trial balance groups by; the plain lists name the key columns.
struct MgDetailType {
  int type;
  QStringList keys;
  QString tces, tceg;
  // Only types 13, 15, 19, 25 and 26 set these. The others leave them empty, and plainColumns is
  // built from the keys instead.
  QString s, g; // empty: as the key columns
  // When false, the TCES and TCEG kinds return an invalid QVariant. Only type 0 clears this and
  // hasGroup.
  bool hasTce = true;
  bool hasGroup = true;
};

// Used as the "S" text both for MG type 0 and for every type of plan states outside MG that lack
// their own detail types.
const QString kIsfSelect = QStringLiteral(
    "CONDIA_TCE.UG,CONDIA_TCE.BALCO, COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF ");

// Rebuilt on each call from the source-of-funds expression f. The TCES text selects f with the
// alias FONTERECURSO, and the TCEG text repeats the same expressions without aliases so that it
// can serve as a GROUP BY list.
QList<MgDetailType> mgDetailTypes(const QString &f) {
  const QString t11 =
      QStringLiteral("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CDCATEC, TABUNIDADE.CODTCE, "
                     "CONDIA_TCE.CDFUNCAO, CONDIA_TCE.CDSUBFUNCAO, CONDIA_TCE.CDPROGRAMA, "
                     "CONDIA_TCE.CDPROJATIV, CONDIA_TCE.CDACAO, ");
  const QString t12 = QStringLiteral("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CODRE, ");
  const QString t13 = QStringLiteral(
      "CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CDPROGRAMA, CONDIA_TCE.CDPROJATIV, CONDIA_TCE.CDACAO ");
  const QString t14 = QStringLiteral("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CDCATEC, CONDIA_TCE.CODLO, "
                                     "CONDIA_TCE.CDFUNCAO, CONDIA_TCE.CDSUBFUNCAO, CONDIA_TCE.CDPROGRAMA, "
                                     "CONDIA_TCE.CDPROJATIV, ");
  const QString t15s = QStringLiteral("CONDIA_TCE.UG,CONDIA_TCE.BALCO, COALESCE(CONDIA_TCE.ISF, "
                                      "CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF, CONDIA_TCE.IE ");
  const QString t15g = QStringLiteral("CONDIA_TCE.UG,CONDIA_TCE.BALCO, COALESCE(CONDIA_TCE.ISF, "
                                      "CONPLA_TCE.IDENTIFICADOR_SUP_FINAN), CONDIA_TCE.IE ");
  const QString t16s = QStringLiteral("CONDIA_TCE.UG,CONDIA_TCE.BALCO, COALESCE(CONDIA_TCE.ISF, "
                                      "CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF, ");
  const QString t16g = QStringLiteral(
      "CONDIA_TCE.UG,CONDIA_TCE.BALCO, COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN), ");
  const QString t18 = QStringLiteral("CONDIA_TCE.UG,CONDIA_TCE.BALCO, ");
  const QString t19 = QStringLiteral("CONDIA_TCE.UG,CONDIA_TCE.BALCO, CONDIA_TCE.FORN_IDENT ");
  const QString t20 = QStringLiteral("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CDCATEC, CONDIA_TCE.CODLO, "
                                     "CONDIA_TCE.CDFUNCAO, CONDIA_TCE.CDSUBFUNCAO, CONDIA_TCE.CDPROGRAMA, "
                                     "CONDIA_TCE.CDPROJATIV, CONDIA_TCE.CDACAO, ");
  // Starts a CASE that type 20 closes: '10000' when ANO_RESTO equals CADCLI.MEXER, otherwise '2'
  // followed by ANO_RESTO.
  const QString resourceCase = QStringLiteral("CASE WHEN CONDIA_TCE.ANO_RESTO = (SELECT CADCLI.MEXER FROM "
                                              "CADCLI) THEN '10000' ");
  const QString t21 =
      QStringLiteral("CONDIA_TCE.UG,CONDIA_TCE.BALCO, CONDIA_TCE.FORN_IDENT, CONDIA_TCE.FORN_TIPO, ");
  const QString t24 = QStringLiteral("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CODLO");
  const QString t25s = QStringLiteral("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CODRE, "
                                      "COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF ");
  const QString t25g = QStringLiteral("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.CODRE, "
                                      "COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) ");
  const QString t26s =
      QStringLiteral("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.FORN_TIPO, CONDIA_TCE.FORN_IDENT, "
                     "COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF ");
  const QString t26g = QStringLiteral("CONDIA_TCE.UG, CONDIA_TCE.BALCO, CONDIA_TCE.FORN_TIPO, "
                                      "CONDIA_TCE.FORN_IDENT, COALESCE(CONDIA_TCE.ISF, "
                                      "CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) ");
  // Splits on commas without trimming, so the key lists must hold no spaces.
  const auto keys = [](const char *list) { return QString::fromLatin1(list).split(u','); };
  const QString source = f + QStringLiteral(" AS FONTERECURSO ");
  return {
      {0, keys("UG,BALCO,ISF"), {}, {}, kIsfSelect, {}, false, false},
      {11,
       keys("UG,BALCO,CDCATEC,CODLO,CDFUNCAO,CDSUBFUNCAO,CDPROGRAMA,CDPROJATIV,CDACAO,FONCODIGO,VINGRUPO,"
            "VINCODIGO"),
       t11 + source,
       t11 + f,
       {},
       {}},
      {12, keys("UG,BALCO,CODRE,FONCODIGO,VINGRUPO,VINCODIGO"), t12 + source, t12 + f, {}, {}},
      {13, keys("UG,BALCO,CDPROGRAMA,CDPROJATIV,CDACAO"), t13, t13, t13, t13},
      {14,
       keys("UG,BALCO,CDCATEC,CODLO,CDFUNCAO,CDSUBFUNCAO,CDPROGRAMA,CDPROJATIV,CDACAO,FONCODIGO,VINGRUPO,"
            "VINCODIGO,NDOC,ANO_DOC"),
       t14 + QStringLiteral("COALESCE(CONDIA_TCE.CDACAO, '0000') AS CDACAO, ") + f +
           QStringLiteral(" AS FONTERECURSO, CONDIA_TCE.NDOC, CONDIA_TCE.ANO_DOC "),
       t14 + QStringLiteral("COALESCE(CONDIA_TCE.CDACAO, '0000'), ") + f +
           QStringLiteral(", CONDIA_TCE.NDOC, CONDIA_TCE.ANO_DOC  "),
       {},
       {}},
      {15, keys("UG,BALCO,ISF"), t15s, t15g, t15s, t15g},
      {16, keys("UG,BALCO,ISF,FONCODIGO,VINGRUPO,VINCODIGO"), t16s + source, t16g + f, {}, {}},
      {17,
       keys("UG,BALCO,ISF,FONCODIGO,VINGRUPO,VINCODIGO,CONTA"),
       t16s + f + QStringLiteral(" AS FONTERECURSO, CONDIA_TCE.CONTA "),
       t16g + f + QStringLiteral(", CONDIA_TCE.CONTA "),
       {},
       {}},
      {18, keys("UG,BALCO,FONCODIGO,VINGRUPO,VINCODIGO"), t18 + source, t18 + f, {}, {}},
      {19, keys("UG,BALCO,FORN_IDENT,FORN_TIPO"), t19, t19, t19, t19},
      {20,
       keys("UG,BALCO,CDCATEC,CODLO,CDFUNCAO,CDSUBFUNCAO,CDPROGRAMA,CDPROJATIV,CDACAO,FONCODIGO,VINGRUPO,"
            "VINCODIGO,FORN_IDENT,FORN_TIPO,NDOC,ANO_DOC"),
       t20 + source + QStringLiteral(", CONDIA_TCE.FORN_IDENT, CONDIA_TCE.FORN_TIPO, ") + resourceCase +
           QStringLiteral("ELSE '2'||CONDIA_TCE.ANO_RESTO END AS  TIPORECURSO "),
       t20 + f + QStringLiteral(", CONDIA_TCE.FORN_IDENT, CONDIA_TCE.FORN_TIPO, ") + resourceCase +
           QStringLiteral("ELSE '2'||CONDIA_TCE.ANO_RESTO END "),
       {},
       {}},
      {21, keys("UG,BALCO,FONCODIGO,VINGRUPO,FORN_IDENT,FORN_TIPO"), t21 + source, t21 + f, {}, {}},
      {24, keys("UG,BALCO,CODLO"), t24, t24, {}, {}},
      {25, keys("UG,BALCO,CODRE,ISF"), t25s, t25g, t25s, t25g},
      {26, keys("UG,BALCO,FORN_TIPO,FORN_IDENT,ISF"), t26s, t26g, t26s, t26g},
  };
}

// The key columns as a plain list of CONDIA_TCE columns.
QString plainColumns(const QStringList &keys) {
  // For example, {UG, BALCO} gives "CONDIA_TCE.UG, CONDIA_TCE.BALCO ". The trailing blank lets
  // callers append the next clause directly.
  QStringList columns;
  for (const QString &k : keys)
    columns.append(QStringLiteral("CONDIA_TCE.") + k);
  return columns.join(QStringLiteral(", ")) + u' ';
}

// Plan states whose tables hold their own detail types; what they list is
// the reference database's business, not this generator's, so they answer
// nothing here.
bool hasOwnDetailTypes(const QString &planState) {
  // For these plan states CamposContaCorrente returns an invalid QVariant for every type and kind.
  return isOneOf(planState,
                 {u"AM", u"SP", u"BA", u"RR", u"PI", u"PA", u"PB", u"AC", u"PE", u"RO", u"PR", u"MT"});
}

} // namespace

// Linear search over the 27 entries. Returns -1 when nothing matches exactly.
int IndiceUF(const QString &state) {
  for (int i = 0; i < int(kStates.size()); ++i)
    if (state == QStringView(kStates[i]))
      return i;
  return -1;
}

// Empty text leaves every part empty. For example, "3.3.90.39.99.01" fills the five named parts
// with 3, 3, 90, 39 and 99, and Subdesdobro with "01". Any parts beyond the sixth are appended to
// Subdesdobro without dots, so "...99.01.02" gives "0102". A shorter code leaves its trailing
// parts empty.
ExpenditureClassification::ExpenditureClassification(const QString &dotted) {
  if (dotted.isEmpty())
    return;
  const QStringList parts = dotted.split(u'.');
  QString *fields[5] = {&Categoria, &Grupo, &Modalidade, &Elemento, &Desdobro};
  for (int i = 0; i < parts.size(); ++i) {
    if (i < 5)
      *fields[i] = parts[i];
    else
      Subdesdobro += parts[i];
  }
}

// The first four parts are always joined with dots, even when empty. Desdobro and Subdesdobro are
// added only when present.
QString ExpenditureClassification::toString() const {
  QString text = QStringList{Categoria, Grupo, Modalidade, Elemento}.join(u'.');
  if (!Desdobro.isEmpty())
    text += u'.' + Desdobro;
  if (!Subdesdobro.isEmpty())
    text += u'.' + Subdesdobro;
  return text;
}

// The exercise argument is ignored. For example, "3.3.90.39.99" in MG (default suffix "00") gives
// "339039" + "99" + "00" = "3390399900". A code that has its own Subdesdobro keeps it.
QString ExpenditureClassification::toString(int stateIndex, const QString &) const {
  return Categoria + Grupo + Modalidade + Elemento + Desdobro +
         (Subdesdobro.isEmpty() ? QString::fromUtf16(codesOf(stateIndex).subelementSuffix) : Subdesdobro);
}

// For example, in BA with exercise "2019" the length is 12, so "1.1.1.2.04.10.00.00.00" becomes
// "11120410000000" and then "111204100000". A non-numeric exercise converts to 0 and takes the
// pre-2018 length.
QString RevenueClassification::toString(int stateIndex, const QString &exercise) const {
  const StateCodes codes = codesOf(stateIndex);
  const int length = exercise.toInt() < 2018 ? codes.revenueBefore2018 : codes.revenueFrom2018;
  return QString(Codre).remove(u'.').left(length);
}

AccountPlanMapping::AccountPlanMapping(QString state, QString exercise,
                                       std::shared_ptr<AccountPlanDataAccess> dataAccess)
    : m_data(std::move(dataAccess)), m_exercise(std::move(exercise)), m_state(std::move(state)) {
  // Only the first row's pcasp column equal to "S" sets the flag.
  m_pcaspActive = firstText(m_data->ConsultaContabil(QStringLiteral("select pcasp from cadcli"))) == u"S";
  // Only MG gets a source-of-funds expression; every other state keeps it empty.
  // CamposContaCorrente builds the MG detail types only when the plan state is MG, which happens
  // only when this state is MG.
  if (m_state == u"MG") {
    const QString cgc = textOf(m_data->ConsultaContabil(QStringLiteral("select cgc from cadcli")), u"CGC");
    // For the named client up to 2017, the source is FONGRUPO||FONCODIGO. Otherwise it is the
    // second character of FONCODIGO followed by the second and third characters of VINGRUPO.
    if (cgc == QStringView(kFonteGrupoCodigoClient) && year() <= 2017)
      m_sourceFilter = QStringLiteral(" CONDIA_TCE.fongrupo || CONDIA_TCE.foncodigo ");
    else
      m_sourceFilter = QStringLiteral(
          " SUBSTRING(CONDIA_TCE.foncodigo from 2 for 1) ||  SUBSTRING(CONDIA_TCE.vingrupo from 2 for 2) ");
  }
  // Runs last because it needs m_data, m_state and m_exercise, which the initializer list sets
  // first.
  CarregaParametrosEstado();
}

// Non-numeric exercise text gives 0, which counts as before every year tested here.
int AccountPlanMapping::year() const {
  return m_exercise.toInt();
}

void AccountPlanMapping::CarregaParametrosEstado() {
  // When the state has no row, every flag reads false and the state's own tables are used, except
  // for the early-table cases below.
  const Dataset flags = m_data->ConsultaPCASP(
      QStringLiteral("select UTILIZA_RECEITA_PADRAO,UTILIZA_DESPESA_PADRAO,UTILIZA_PLANO_PADRAO from "
                     "ESTADOS_PCASP where uf = ?"),
      {Value::text(m_state)});
  const bool standardRevenue = textOf(flags, u"UTILIZA_RECEITA_PADRAO") == u"S";
  const bool standardExpenditure = textOf(flags, u"UTILIZA_DESPESA_PADRAO") == u"S";
  const bool standardPlan = textOf(flags, u"UTILIZA_PLANO_PADRAO") == u"S";
  const bool before2014 = year() < 2014;
  const QString standard = QStringLiteral("SP");

  // For example, PB in 2013 has its revenue, expenditure and plan all answered by SP. PE in 2013
  // moves only its plan to SP; its revenue and expenditure follow the flags.
  const bool earlyTables = before2014 && isOneOf(m_state, {u"RR", u"PI", u"PB"});
  m_revenueState = earlyTables || standardRevenue ? standard : m_state;
  m_expenditureState = earlyTables || standardExpenditure ? standard : m_state;
  m_usesStandardPlan = (before2014 && isOneOf(m_state, {u"RR", u"PI", u"PB", u"PE"})) || standardPlan;
  m_planState = m_usesStandardPlan ? standard : m_state;
}

// Computed on the first call and cached through m_usesPcaspPending. Later calls return the stored
// answer without querying.
bool AccountPlanMapping::UtilizaPcasp() {
  if (!m_usesPcaspPending)
    return m_usesPcasp;
  // PA in 2014 with the client's pcasp flag set counts as using PCASP without consulting
  // ESTADOS_PCASP.
  if (m_exercise == u"2014" && m_state == u"PA" && m_pcaspActive) {
    m_usesPcasp = true;
  } else {
    const Dataset first = m_data->ConsultaPCASP(
        QStringLiteral("select exerc_inicial from ESTADOS_PCASP where uf = ?"), {Value::text(m_state)});
    // Compares the texts, not the numbers, which orders four-digit years correctly. With no row
    // the empty text compares as smaller, so the answer is true.
    m_usesPcasp = firstText(first) <= m_exercise;
  }
  m_usesPcaspPending = false;
  return m_usesPcasp;
}

// May query through UtilizaPcasp on its first use.
bool AccountPlanMapping::UtilizaPcaspDetalhado() {
  return UtilizaPcasp() && isOneOf(m_state, {u"PR", u"TO", u"RO", u"MT", u"AL", u"RS", u"PA"});
}

// The new layout starts in 2018, except for TO, where it starts in 2019.
bool AccountPlanMapping::LayoutNovo() const {
  if (year() < 2018)
    return false;
  return !(m_state == u"TO" && year() == 2018);
}

// For example, BA gives 10 levels in 2019 and 7 in 2017. An unlisted state gives 8 in the new
// layout and 7 before it.
int AccountPlanMapping::NiveisConta() const {
  if (LayoutNovo()) {
    if (isOneOf(m_state, {u"RS", u"MT", u"TO", u"RO", u"PR", u"AL"}))
      return 11;
    if (m_state == u"BA")
      return 10;
    if (isOneOf(m_state, {u"AC", u"CE", u"PA", u"RN"}))
      return 9;
    return 8;
  }
  if (isOneOf(m_state, {u"TO", u"AL"}))
    return 11;
  if (isOneOf(m_state, {u"RO", u"RS"}))
    return 10;
  if (m_state == u"PR")
    return 9;
  if (isOneOf(m_state, {u"MT", u"PA", u"AC"}))
    return 8;
  return 7;
}

// The new-layout masks use single-digit third and fourth segments. Since the new layout never has
// fewer than 8 levels, its default covers only 8; the old layout's default covers 7.
QString AccountPlanMapping::MascaraConta() const {
  const int levels = NiveisConta();
  if (LayoutNovo()) {
    switch (levels) {
    case 11:
      return QStringLiteral("0000\\.00\\.0\\.0\\.00\\.00\\.00\\.00;1;_");
    case 10:
      return QStringLiteral("0000\\.00\\.0\\.0\\.00\\.00\\.00;1;_");
    case 9:
      return QStringLiteral("0000\\.00\\.0\\.0\\.00\\.00;1;_");
    default:
      return QStringLiteral("0000\\.00\\.0\\.0\\.00;1;_");
    }
  }
  switch (levels) {
  case 11:
    return QStringLiteral("0000\\.00\\.00\\.00\\.00\\.00\\.00\\.00;1;_");
  case 10:
    return QStringLiteral("0000\\.00\\.00\\.00\\.00\\.00\\.00;1;_");
  case 9:
    return QStringLiteral("0000\\.00\\.00\\.00\\.00\\.00;1;_");
  case 8:
    return QStringLiteral("0000\\.00\\.00\\.00\\.00;1;_");
  default:
    return QStringLiteral("0000\\.00\\.00\\.00;1;_");
  }
}

// For example, AL gives 8 and an unknown state gives 2, the length of the default suffix.
int AccountPlanMapping::TamanhoSubdesdobro(const QString &state) {
  return int(QStringView(codesOf(IndiceUF(state)).subelementSuffix).size());
}

// Looks up the keyed code in TABCATEC under the expenditure state, which may be SP rather than the
// client's own state. Only RS falls back to the accounting database's tabcatec_sub, using the raw
// code rather than the key. With no row, every field of the result stays empty.
ExpenditureMapping AccountPlanMapping::MapeiaDespesa(const QString &code) {
  const QString key = ExpenditureClassification(code).toString(IndiceUF(m_state), m_exercise);
  Dataset source =
      m_data->ConsultaPCASP(QStringLiteral("select * from TABCATEC where CATEC = ? and uf = ? and ano = ? "),
                            {Value::text(key), Value::text(m_expenditureState), Value::text(m_exercise)});
  if (m_state == u"RS" && source.totalRowCount() == 0)
    source = m_data->ConsultaContabil(
        QStringLiteral("select * from tabcatec_sub where catecsub = ? and valido = 'S' and importado = 'N' "),
        {Value::text(code)});
  ExpenditureMapping result;
  if (source.totalRowCount() == 0)
    return result;
  result.FiltroDebito = withAccountColumn(textOf(source, u"EMPENHO_DEBITO"));
  result.FiltroCredito = withAccountColumn(textOf(source, u"EMPENHO_CREDITO"));
  result.ContaDebito = textOf(source, u"CONTA_VARIACAO");
  result.ContaCredito = textOf(source, u"CONTA_COMPETEN");
  return result;
}

// Uses the revenue state chosen by CarregaParametrosEstado. With no row, every field of the result
// stays empty.
RevenueMapping AccountPlanMapping::MapeiaReceita(const QString &code) {
  const QString key = RevenueClassification(code).toString(IndiceUF(m_state), m_exercise).remove(u'.');
  const Dataset source = m_data->ConsultaPCASP(
      QStringLiteral("select * from tabreceita where codre = ? and uf = ? and ano = ? "),
      {Value::text(key), Value::text(m_revenueState), Value::text(m_exercise)});
  RevenueMapping result;
  if (source.totalRowCount() == 0)
    return result;
  result.FILTRO_BALCO_PATRIM_V = withAccountColumn(textOf(source, u"FILTRO_VARIACAO"));
  result.FILTRO_BALCO_PATRIM_C = withAccountColumn(textOf(source, u"FILTRO_COMPETEN"));
  result.CONTA_BALCO_PATRIM_V = textOf(source, u"CONTA_VARIACAO");
  result.CONTA_BALCO_PATRIM_C = textOf(source, u"CONTA_COMPETEN");
  return result;
}

// Reads the previous year's rows for event 8.13-22, limited to accounts starting with 2, under the
// plan state and ordered by GRUPO. For example, exercise 2020 reads ANO '2019'. The first row
// holding the account decides the answer: a debit row gives empty text, and any other side gives
// the next row's account.
QString AccountPlanMapping::ContaContrapartida(const QString &account) {
  const Dataset pairs = m_data->ConsultaPCASP(
      QStringLiteral("select GRUPO,CONTA,D_C from GRUPO where EVENTO='8.13-22' AND CONTA LIKE '2%' AND ANO=? "
                     "AND UF = ? ORDER BY GRUPO"),
      {Value::text(QString::number(year() - 1)), Value::text(m_planState)});
  const int conta = pairs.requireIndex(u"CONTA");
  const int side = pairs.requireIndex(u"D_C");
  for (qsizetype r = 0; r < pairs.totalRowCount(); ++r) {
    if (pairs.valueAt(r, conta).asString() != account)
      continue;
    if (pairs.valueAt(r, side).asString() == u"D")
      return {};
    // Past the last row the dataset stays on it: the account itself.
    return pairs.valueAt(r + 1 < pairs.totalRowCount() ? r + 1 : r, conta).asString();
  }
  return {};
}

// For the MG plan, the first entry with the given type answers, and an unknown type or a kind the
// entry lacks gives an invalid QVariant. Elsewhere every type shares the UG, BALCO and ISF
// columns, and the kinds TCES and TCEG are always invalid.
QVariant AccountPlanMapping::CamposContaCorrente(int type, const QString &kind) const {
  if (m_planState == u"MG") {
    for (const MgDetailType &t : mgDetailTypes(m_sourceFilter)) {
      if (t.type != type)
        continue;
      if (kind == u"A")
        return t.keys;
      if (kind == u"S")
        return t.s.isEmpty() ? plainColumns(t.keys) : t.s;
      // Type 0 has no group entry, so its "G" is invalid rather than falling back to plainColumns.
      if (kind == u"G" && t.hasGroup)
        return t.g.isEmpty() ? plainColumns(t.keys) : t.g;
      if (kind == u"TCES" && t.hasTce)
        return t.tces;
      if (kind == u"TCEG" && t.hasTce)
        return t.tceg;
      return {};
    }
    return {};
  }
  if (hasOwnDetailTypes(m_planState))
    return {};
  if (kind == u"A")
    return QStringList{QStringLiteral("UG"), QStringLiteral("BALCO"), QStringLiteral("ISF")};
  if (kind == u"S")
    return kIsfSelect;
  if (kind == u"G")
    return QStringLiteral(
        "CONDIA_TCE.UG||CONDIA_TCE.BALCO||COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)");
  return {};
}

// Each type carries three fragments: select columns with aliases, LEFT JOIN text, and a group-by
// continuation that starts with a comma. Type 0 returns empty strings in a valid QVariant, while
// an unknown type or kind returns an invalid QVariant.
QVariant AccountPlanMapping::CamposInformacaoComplementar(int type, const QString &kind) {
  // For accounts starting with 1 or 2 this gives '1' when the ISF (or, when that is null, the
  // plan's identifier) is 'F', and '2' otherwise. Any other account gets NULL.
  const QString fpx =
      QStringLiteral("case when (a.balco like '1%' or a.balco like '2%') then (case coalesce(a.isf, "
                     "b.identificador_sup_finan) when 'F' then '1' else '2' end) else null end");
  const QString j1 = QStringLiteral(" LEFT JOIN TABEMPRESA C ON C.EMPRESA = A.UG ");
  const QString g2 = QStringLiteral(
      " ,C.CONTA_MATRIZ, case when (a.balco like '1%' or a.balco like '2%') then (case coalesce(a.isf, "
      "b.identificador_sup_finan) when 'F' then '1' else '2' end) else null END ");
  // G2 without its last blank: "... else null END, A.FONTE_STN ".
  const QString g4 = g2.chopped(1) + QStringLiteral(", A.FONTE_STN ");
  struct Entry {
    QString s, l, g;
  };
  Entry e;
  switch (type) {
  case 0:
    e = {{}, {}, {}};
    break;
  case 1:
    e = {QStringLiteral(" C.CONTA_MATRIZ AS PO, "), j1, QStringLiteral(" ,C.CONTA_MATRIZ ")};
    break;
  case 2:
    e = {QStringLiteral(" C.CONTA_MATRIZ AS PO, ") + fpx + QStringLiteral(" FP,  "), j1, g2};
    break;
  case 3:
    e = {QStringLiteral(" C.CONTA_MATRIZ AS PO, ") + fpx + QStringLiteral(" FP, '0' DC "), j1, g2};
    break;
  case 4:
    e = {QStringLiteral(" C.CONTA_MATRIZ AS PO, ") + fpx + QStringLiteral(" FP, A.FONTE_STN FR, "), j1, g4};
    break;
  case 5:
    e = {QStringLiteral(" C.CONTA_MATRIZ AS PO, A.FONTE_STN FR, "), j1,
         QStringLiteral(" ,C.CONTA_MATRIZ, A.FONTE_STN ")};
    break;
  case 6:
    e = {QStringLiteral(" C.CONTA_MATRIZ AS PO, A.FONTE_STN FR, D.CONTA_MATRIZ AS NR, "),
         QStringLiteral(
             " LEFT JOIN TABEMPRESA C ON C.EMPRESA = A.UG  LEFT JOIN RECTAB D ON D.CODRE = A.CODRE "),
         QStringLiteral(" ,C.CONTA_MATRIZ, A.FONTE_STN, D.CONTA_MATRIZ ")};
    break;
  case 7:
    e = {QStringLiteral(
             " C.CONTA_MATRIZ AS PO, E.CONTA_MATRIZ AS FS, A.FONTE_STN AS FR, D.CONTA_MATRIZ AS ND, "),
         QStringLiteral(
             " LEFT JOIN TABEMPRESA C ON C.EMPRESA = A.UG  LEFT JOIN TABCATEC D ON D.CATEC = A.CDCATEC "
             " LEFT JOIN TABFUNCAOSUBFUNCAO E ON E.FUNCAO = A.CDFUNCAO AND E.SUBFUNCAO = A.CDSUBFUNCAO "),
         QStringLiteral(" ,C.CONTA_MATRIZ, E.CONTA_MATRIZ, A.FONTE_STN, D.CONTA_MATRIZ ")};
    break;
  case 8:
    e = {QStringLiteral(" C.CONTA_MATRIZ AS PO, ") + fpx +
             QStringLiteral(" FP, '0' AS DC, A.FONTE_STN AS FR,  "),
         j1, g4};
    break;
  default:
    // Returns before the kind is looked at, so any kind of an unknown type is invalid.
    return {};
  }
  if (kind == u"S")
    return e.s;
  if (kind == u"L")
    return e.l;
  if (kind == u"G")
    return e.g;
  return {};
}

// The name is upper-cased before lookup, and only the first matching row's DADOS is returned. With
// no row a default Value is returned.
Value AccountPlanMapping::ArquivoAuxiliar(const QString &name) {
  const Dataset files = m_data->ConsultaPCASP(
      QStringLiteral("select codigo,dados from arq_aux where nomearq = ?"), {Value::text(name.toUpper())});
  if (files.totalRowCount() == 0)
    return {};
  return files.valueAt(0, files.requireIndex(u"DADOS"));
}

// Builds a per-state condition on the alias's fund columns cast to integer. For example, alias "A"
// in CE gives " ( CAST(A.FONCODIGO AS INTEGER) IN (1) ) ". States not listed get an empty string,
// so callers must handle an empty condition.
QString AccountPlanMapping::CondicaoFonte(const QString &alias) const {
  const auto cast = [&alias](const char16_t *tail) {
    return QStringLiteral(" ( CAST(") + alias + QString::fromUtf16(tail);
  };
  if (m_state == u"BA")
    return cast(u".FONCODIGO AS INTEGER) IN (0) ) ");
  if (m_state == u"CE")
    return cast(u".FONCODIGO AS INTEGER) IN (1) ) ");
  if (isOneOf(m_state, {u"MT", u"MS"}))
    return cast(u".FONCODIGO AS INTEGER) IN (0,1) ) ");
  if (m_state == u"PA")
    return cast(u".FONGRUPO AS INTEGER) IN (1,3) ) ");
  if (isOneOf(m_state, {u"PI", u"RR"}))
    return cast(u".FONGRUPO AS INTEGER) IN (1,901) ) ");
  if (m_state == u"SP")
    return cast(u".FONGRUPO AS INTEGER) IN (1,4,91,94) ) ");
  if (m_state == u"RS")
    return cast(u".FONCODIGO AS INTEGER) IN (0001,0020) ) ");
  // GO is the only state with two alternatives: a set of FONCODIGO values, or a second set allowed
  // only with one of the listed VINGRUPO values.
  if (m_state == u"GO")
    return QStringLiteral(" ((CAST(") + alias +
           QStringLiteral(".FONCODIGO AS INTEGER) IN (0,5,16,17,89)) OR ") + QStringLiteral(" (CAST(") +
           alias + QStringLiteral(".FONCODIGO AS INTEGER) IN (90,91,92,93) AND ") + alias +
           QStringLiteral(".VINGRUPO IN ('024','028','032'))) ");
  return {};
}

} // namespace girn
