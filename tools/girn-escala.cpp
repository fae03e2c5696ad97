// girn-escala: grows a demonstration database into a larger, synthetic
// municipality for measuring the run: every table the planning instruments,
// the monthly follow-up and the trial balance read gets N times the
// demonstration's rows. Copy k of a row keeps its shape, dates and text and
// gets its own keys (budget lines, units, programs, actions, revenue codes,
// commitments, orders, procurements, contracts, bank accounts, products,
// vehicles), so the codes the files carry stay valid and distinct and the
// joins of copy k meet copy k's rows. Suppliers are copied too, but the
// movements of several copies share one supplier copy, so each supplier has
// several times the demonstration's commitments, bids and contracts.
// Planning amounts vary by a factor drawn from the seed, so two runs with
// the same seed build the same database; movement amounts stay as they are,
// so commitments, settlements, payments and their splits keep adding up.
#include "data/Errors.h"
#include "db/Firebird.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QTextStream>

#include <optional>
#include <random>

using namespace girn;

namespace {

int usage() {
  QTextStream(stderr) << "uso: girn-escala ARQUIVO.FDB --escala N [--semente S]\n"
                         "     acrescenta ao banco (criado com db/accounting e db/demo) N-1 cópias\n"
                         "     das tabelas dos instrumentos de planejamento, do acompanhamento mensal\n"
                         "     e do balancete.\n";
  return 2;
}

// The planning tables copied, parents first; their amounts vary per row.
const QStringList kPlanningTables = {
    QStringLiteral("TABUNIDADE"), QStringLiteral("TABPROGRAMA"),  QStringLiteral("TABPROJATIV"),
    QStringLiteral("TABACAO"),    QStringLiteral("PPA_PROGRAMA"), QStringLiteral("PPA_ACOES"),
    QStringLiteral("DESORC"),     QStringLiteral("DESDIS"),       QStringLiteral("RECTAB"),
    QStringLiteral("RECORC"),     QStringLiteral("RECDIS"),
};

// The tables of the monthly follow-up and the trial balance, parents first.
// The entity's own registers (responsibles, commissions, account plan,
// units of measure, kinds of extra-budget item) stay as they are: a larger
// municipality does not have more of them.
const QStringList kMovementTables = {
    QStringLiteral("DESFOR"),
    QStringLiteral("DESFOR_SOCIOS"),
    QStringLiteral("DESFORCRC"),
    QStringLiteral("CADEST"),
    QStringLiteral("VEICULO"),
    QStringLiteral("CENTROCUSTO"),
    QStringLiteral("PREREC"),
    QStringLiteral("RECALP"),
    QStringLiteral("CADDECRETO"),
    QStringLiteral("DESALD"),
    QStringLiteral("EXTRA"),
    QStringLiteral("DESCON"),
    QStringLiteral("TRANSFENTIDADE"),
    QStringLiteral("ORDCRE"),
    QStringLiteral("RECEIT"),
    QStringLiteral("TRANSFERENCIA"),
    QStringLiteral("CADLIC"),
    QStringLiteral("CADLICITACAO"),
    QStringLiteral("CADLIC_SESSAO"),
    QStringLiteral("CADLOTELIC"),
    QStringLiteral("CADPROLIC"),
    QStringLiteral("CADPRO"),
    QStringLiteral("CADPRO_FINAL"),
    QStringLiteral("CADPRO_PROPOSTA"),
    QStringLiteral("CADPRO_FICHA_PREVISTA"),
    QStringLiteral("CADORC"),
    QStringLiteral("ICADORC"),
    QStringLiteral("VCADORC"),
    QStringLiteral("ICADORC_FIC"),
    QStringLiteral("PUBLICLIC"),
    QStringLiteral("PROLIC"),
    QStringLiteral("PROLICS"),
    QStringLiteral("REGPRECODOC"),
    QStringLiteral("LICITCOMISS"),
    QStringLiteral("PARECERLIC"),
    QStringLiteral("CONTRATOS"),
    QStringLiteral("CONTRATOS_DOTACAO"),
    QStringLiteral("CONTRATOSADITAMENTO"),
    QStringLiteral("CPFCONTRATOS"),
    QStringLiteral("DESPES"),
    QStringLiteral("DESSUB"),
    QStringLiteral("NOTA"),
    QStringLiteral("ORDPAG"),
    QStringLiteral("SUBORD"),
    QStringLiteral("DESCSUB"),
    QStringLiteral("RATEIO_PAGAMENTO"),
    QStringLiteral("ORDCAI"),
    QStringLiteral("REQUI"),
    QStringLiteral("ICADREQ"),
    QStringLiteral("PORTARIA"),
    QStringLiteral("CONDIA_TCE"),
};

// Allocation, plan and movement keys move by this much per copy.
constexpr qint64 kKeyStep = 100000;

// Integer keys that move by kKeyStep per copy, wherever they appear. An
// order's number (ORDPGSEQ) moves with the order, since the cash book
// refers to it.
const QSet<QString> kIntegerKeys = {
    QStringLiteral("FICHA"),          QStringLiteral("FICHADEDUZ"), QStringLiteral("FICHA_EXTRA"),
    QStringLiteral("CODPROG"),        QStringLiteral("PKEMP"),      QStringLiteral("PKEMPA"),
    QStringLiteral("PKEMP_REQUI"),    QStringLiteral("ORDPG"),      QStringLiteral("ORDPGSEQ"),
    QStringLiteral("NLANC"),          QStringLiteral("ORDCRE"),     QStringLiteral("NTRANSF"),
    QStringLiteral("TRANSFENTIDADE"), QStringLiteral("NUMLIC"),     QStringLiteral("NLICITACAO"),
    QStringLiteral("REQUI"),          QStringLiteral("DECRETO"),    QStringLiteral("CODCCUSTO"),
};

// Text keys holding a number (commitments, invoices, bank accounts, the
// document of a trial-balance movement): the number moves by kKeyStep.
const QSet<QString> kNumberedTexts = {
    QStringLiteral("NEMPG"),        QStringLiteral("NEMPG_REQUI"), QStringLiteral("NDOC"),
    QStringLiteral("NOTA"),         QStringLiteral("CONTA"),       QStringLiteral("CONTAC"),
    QStringLiteral("CODIGO_TCE"),   QStringLiteral("CONTA_XML"),   QStringLiteral("CONTAORIGEM"),
    QStringLiteral("CONTADESTINO"),
};

// Numbered texts with a short number: procurement processes ('000008/16'),
// their number in the modality, contracts ('0003/2015') and quotations
// ('O0005'). The files cut processes, contracts and quotations to their
// digits' width, so those keep it (the demonstration's contract and
// quotation numbers stay below 100).
struct ShortNumber {
  qint64 step;
  bool keepWidth;
};
const QHash<QString, ShortNumber> kShortNumbers = {
    {QStringLiteral("PROCLIC"), {1000, true}},      {QStringLiteral("NUMPRO"), {1000, false}},
    {QStringLiteral("CONTRATONUM"), {1000, false}}, {QStringLiteral("CONTRATO"), {100, true}},
    {QStringLiteral("NUMORC"), {100, true}},
};

struct Failure {
  QString message;
};

QString digits(qint64 value, int width, const QString &what) {
  const QString text = QString::number(value).rightJustified(width, u'0');
  if (text.size() > width)
    throw Failure{QStringLiteral("escala grande demais para os códigos de %1").arg(what)};
  return text;
}

// Hands the copies of a family of codes the codes the demonstration does
// not use, in order: copy k of the i-th code gets free code (k-1)*count + i.
class CodeFamily {
public:
  void see(const QString &code) { m_codes.insert(code, 0); }
  // `candidates` lists the codes of the family's shape in order.
  void seal(const QStringList &candidates) {
    qint64 i = 0;
    for (auto it = m_codes.begin(); it != m_codes.end(); ++it)
      it.value() = i++;
    for (const QString &c : candidates)
      if (!m_codes.contains(c))
        m_free.append(c);
  }
  std::optional<QString> code(const QString &original, int copy, const QString &what) const {
    const auto it = m_codes.constFind(original);
    if (it == m_codes.cend())
      return std::nullopt;
    const qint64 n = qint64(copy - 1) * m_codes.size() + it.value();
    if (n >= m_free.size())
      throw Failure{QStringLiteral("escala grande demais para os códigos de %1").arg(what)};
    return m_free[n];
  }

private:
  QMap<QString, qint64> m_codes;
  QStringList m_free;
};

// Codes `first` followed by three digits 001-999, for each first digit.
QStringList fourDigitCodes(const QString &firsts) {
  QStringList out;
  for (QChar d : firsts)
    for (int n = 1; n <= 999; ++n)
      out.append(d + QString::number(n).rightJustified(3, u'0'));
  return out;
}

// The first run of digits of `text` plus `by`, keeping its width when the
// sum fits; a text without digits stays as it is.
QString shiftNumber(const QString &text, qint64 by) {
  qsizetype start = 0;
  while (start < text.size() && !text[start].isDigit())
    ++start;
  if (start == text.size())
    return text;
  qsizetype end = start;
  while (end < text.size() && text[end].isDigit())
    ++end;
  const qsizetype width = end - start;
  const QString number =
      QString::number(text.mid(start, width).toLongLong() + by).rightJustified(width, u'0');
  return text.left(start) + number + text.mid(end);
}

QString onlyDigits(const QString &text) {
  QString out;
  for (QChar c : text)
    if (c.isDigit())
      out.append(c);
  return out;
}

// The check digits of a CPF (9 digits) or a CNPJ (12 digits).
QString withCheckDigits(QString base) {
  const bool cnpj = base.size() == 12;
  for (int round = 0; round < 2; ++round) {
    int sum = 0;
    for (qsizetype i = 0; i < base.size(); ++i) {
      const int weight = cnpj ? int((base.size() - 1 - i) % 8) + 2 : int(base.size() + 1 - i);
      sum += base[i].digitValue() * weight;
    }
    const int rest = sum % 11;
    base.append(QChar(u'0' + (rest < 2 ? 0 : 11 - rest)));
  }
  return base;
}

// `digits` written over the digits of `pattern`, so a copy keeps the
// punctuation of the original document.
QString inPattern(const QString &pattern, const QString &digits) {
  QString out = pattern;
  qsizetype d = 0;
  for (qsizetype i = 0; i < out.size() && d < digits.size(); ++i)
    if (out[i].isDigit())
      out[i] = digits[d++];
  return out;
}

QString base36(qint64 n) {
  return QString::number(n, 36).toUpper();
}

class Municipality {
public:
  Municipality(db::Connection &c, int scale, quint32 seed) : m_c(c), m_scale(scale), m_seed(seed) {}

  void build() {
    for (const QString &table : kPlanningTables + kMovementTables)
      m_rows.insert(table, m_c.query(QStringLiteral("select * from ") + table));
    learnCodes();
    learnSuppliers();
    for (const QString &table : kPlanningTables + kMovementTables) {
      QElapsedTimer timer;
      timer.start();
      const qint64 rows = copy(table);
      QTextStream(stdout) << table << ": " << rows << " linhas em " << timer.elapsed() << " ms\n";
    }
    scaleAccountBalances();
  }

private:
  // Units, programs and actions met anywhere in the copied tables.
  void learnCodes() {
    for (const Dataset &rows : std::as_const(m_rows)) {
      const int poder = rows.indexOf(u"PODER"), orgao = rows.indexOf(u"ORGAO"),
                unidade = rows.indexOf(u"UNIDADE");
      const int programa = rows.indexOf(u"PROGRAMA"), projativ = rows.indexOf(u"PROJATIV");
      for (qsizetype r = 0; r < rows.totalRowCount(); ++r) {
        if (poder >= 0 && orgao >= 0 && unidade >= 0 && !rows.valueAt(r, orgao).isNull() &&
            !rows.valueAt(r, unidade).isNull())
          m_units.see(rows.valueAt(r, orgao).asString() + rows.valueAt(r, unidade).asString());
        if (programa >= 0 && !rows.valueAt(r, programa).isNull())
          m_programs.see(rows.valueAt(r, programa).asString());
        if (projativ >= 0 && rows.valueAt(r, projativ).asString().size() == 4) {
          const QString a = rows.valueAt(r, projativ).asString();
          m_actions[a[0]].see(a);
        }
      }
    }
    // Organ and unit from 01 to 99 each; programs 0001-9999.
    QStringList units, programs;
    for (int o = 1; o <= 99; ++o)
      for (int u = 1; u <= 99; ++u)
        units.append(QString::number(o).rightJustified(2, u'0') + QString::number(u).rightJustified(2, u'0'));
    for (int p = 1; p <= 9999; ++p)
      programs.append(QString::number(p).rightJustified(4, u'0'));
    m_units.seal(units);
    m_programs.seal(programs);
    // The first digit of an action tells a project (odd) from an activity
    // (even); 0 is a special operation.
    for (auto it = m_actions.begin(); it != m_actions.end(); ++it) {
      const QChar d = it.key();
      const QString firsts = d == u'0'                           ? QStringLiteral("0")
                             : d.isDigit() && d.digitValue() % 2 ? QStringLiteral("1357")
                             : d.isDigit()                       ? QStringLiteral("2468")
                                                                 : QString(d);
      it->seal(fourDigitCodes(firsts));
    }
  }

  // Copy j of a supplier gets a valid CPF or CNPJ of its own, in the
  // original's punctuation; a document of another length stays.
  void learnSuppliers() {
    const Dataset &rows = m_rows[QStringLiteral("DESFOR")];
    const int document = rows.indexOf(u"INSMF");
    if (document < 0)
      return;
    for (qsizetype r = 0; r < rows.totalRowCount(); ++r) {
      const QString original = rows.valueAt(r, document).asString();
      const QString digits = onlyDigits(original);
      if (digits.size() != 11 && digits.size() != 14)
        continue;
      QStringList copies;
      for (int j = 1; j < m_scale; ++j) {
        const qint64 serial = qint64(j) * 1000 + r;
        const QString base = digits.size() == 14 ? QString::number(90000000 + serial) + QStringLiteral("0001")
                                                 : QString::number(900000000 + serial);
        if (base.size() != (digits.size() == 14 ? 12 : 9))
          throw Failure{QStringLiteral("escala grande demais para os documentos dos credores")};
        copies.append(withCheckDigits(base));
      }
      m_documents.insert(digits, copies);
    }
  }

  // The movements of copy k belong to the suppliers of copy
  // k mod ceil(N/4) (0 is the demonstration's own).
  int supplierCopy(int copy) const { return copy % std::max(1, (m_scale + 3) / 4); }

  QString document(const QString &original, int supplierCopy) const {
    if (supplierCopy == 0)
      return original;
    const auto it = m_documents.constFind(onlyDigits(original));
    return it == m_documents.cend() ? original : inPattern(original, (*it)[supplierCopy - 1]);
  }

  // The monthly account balances add up the trial-balance movements, which
  // are N times the demonstration's now.
  void scaleAccountBalances() {
    if (m_scale < 2)
      return;
    db::Transaction t = m_c.begin();
    db::PreparedStatement update = t.prepare(QStringLiteral(
        "update CONPLA_TCE_MES set SALDO_INICIAL = SALDO_INICIAL * ?, DEBIT = DEBIT * ?, CREDI = CREDI * ?, "
        "SALDO_FINAL = SALDO_FINAL * ?"));
    const Value n = Value::integer(m_scale);
    update.execute({n, n, n, n});
    t.commit();
  }

  QString unitOf(const QString &codlo, int copy) const {
    if (codlo.size() < 6)
      return codlo;
    const std::optional<QString> code = m_units.code(codlo.mid(2, 4), copy, QStringLiteral("unidade"));
    return code ? codlo.left(2) + *code + codlo.mid(6) : codlo;
  }

  // 'FF.SSS.PPPP.AAAA...': the program and the action of copy k.
  QString functionalCode(const QString &cfpro, int copy) {
    if (cfpro.size() < 16 || cfpro[2] != u'.' || cfpro[6] != u'.' || cfpro[11] != u'.')
      return cfpro;
    QString out = cfpro;
    if (const auto p = m_programs.code(cfpro.mid(7, 4), copy, QStringLiteral("programa")))
      out.replace(7, 4, *p);
    const QString a = cfpro.mid(12, 4);
    if (const auto n = m_actions[a[0]].code(a, copy, QStringLiteral("ação")))
      out.replace(12, 4, *n);
    return out;
  }

  // The court's revenue code of copy k: the digits the description is
  // looked up by (1-4 and 6-7 of the heading) stay, the 5th and 8th carry k.
  static QString courtRevenueCode(const QString &code, int copy) {
    const int at = code.startsWith(u'9') && code.size() >= 10 ? 2 : 0;
    if (code.size() < at + 8)
      return code + QString::number(copy).rightJustified(2, u'0');
    QString out = code;
    const auto shift = [&](int pos, int by) {
      if (out[pos].isDigit())
        out[pos] = QChar(u'0' + (out[pos].digitValue() + by) % 10);
    };
    shift(at + 4, (copy / 10) % 10);
    shift(at + 7, copy % 10);
    return out;
  }

  Value moved(const QString &table, const QString &column, const Value &v, const Dataset &rows, qsizetype r,
              int copy, std::mt19937 &random) {
    if (v.isNull())
      return v;
    const auto text = [&](int c) { return c < 0 ? QString() : rows.valueAt(r, c).asString(); };
    const bool ownSupplier = table.startsWith(u"DESFOR");
    if (column == u"CODIF" || column == u"CODIF_SOCIO")
      return Value::integer(v.asInteger() + kKeyStep * (ownSupplier ? copy : supplierCopy(copy)));
    if (column == u"INSMF" || column == u"FORN_IDENT")
      return Value::text(document(v.asString(), ownSupplier ? copy : supplierCopy(copy)));
    if (v.type() == Value::Type::Integer &&
        (kIntegerKeys.contains(column) || (table == u"EXTRA" && column == u"EXTRA")))
      return Value::integer(v.asInteger() + kKeyStep * copy);
    if (v.type() == Value::Type::Text && kNumberedTexts.contains(column))
      return Value::text(shiftNumber(v.asString(), kKeyStep * copy));
    if (v.type() == Value::Type::Text &&
        (kShortNumbers.contains(column) || (table == u"CONTRATOS" && column == u"CODIGO"))) {
      const ShortNumber n = kShortNumbers.value(column == u"CODIGO" ? QStringLiteral("CONTRATO") : column);
      const QString shifted = shiftNumber(v.asString(), n.step * copy);
      if (n.keepWidth && shifted.size() != v.asString().size())
        throw Failure{QStringLiteral("escala grande demais para os códigos de %1").arg(column)};
      return Value::text(shifted);
    }
    if (column == u"CADPRO")
      return Value::text(v.asString() + u'.' + base36(copy));
    if (table == u"CADEST" && column == u"DISC1")
      return Value::text(v.asString() + QStringLiteral(" - MODELO ") + QString::number(copy));
    if (column == u"PLACA")
      return Value::text(QStringLiteral("Z") + QChar(u'A' + (copy / 26) % 26) + QChar(u'A' + copy % 26) +
                         v.asString().mid(3));
    if (column == u"CFPRO" || column == u"CFPRO_ANT")
      return Value::text(functionalCode(v.asString(), copy));
    if (column == u"CDPROGRAMA") {
      const std::optional<QString> p = m_programs.code(v.asString(), copy, QStringLiteral("programa"));
      return p ? Value::text(*p) : v;
    }
    if (column == u"CDPROJATIV" && v.asString().size() == 4) {
      const QString a = v.asString();
      const std::optional<QString> n = m_actions[a[0]].code(a, copy, QStringLiteral("ação"));
      return n ? Value::text(*n) : v;
    }
    if (column == u"CODLO_ANT" || (column == u"CODLO" && rows.indexOf(u"ORGAO") < 0))
      return Value::text(unitOf(v.asString(), copy));
    if (column == u"ORGAO" || column == u"UNIDADE" || column == u"CODLO" || column == u"CODTCE") {
      const int poder = rows.indexOf(u"PODER"), orgao = rows.indexOf(u"ORGAO"),
                unidade = rows.indexOf(u"UNIDADE");
      if (poder < 0 || orgao < 0 || unidade < 0 || rows.valueAt(r, orgao).isNull() ||
          rows.valueAt(r, unidade).isNull())
        return v;
      const std::optional<QString> code =
          m_units.code(text(orgao) + text(unidade), copy, QStringLiteral("unidade"));
      if (!code)
        return v;
      if (column == u"ORGAO")
        return Value::text(code->left(2));
      if (column == u"UNIDADE")
        return Value::text(code->mid(2));
      if (column == u"CODTCE")
        return Value::text(text(poder) + u'0' + code->left(2));
      return Value::text(text(poder) + *code + v.asString().mid(6));
    }
    if (column == u"PROGRAMA") {
      const std::optional<QString> p = m_programs.code(v.asString(), copy, QStringLiteral("programa"));
      return p ? Value::text(*p) : v;
    }
    if (column == u"PROJATIV") {
      const QString a = v.asString();
      if (a.size() != 4)
        return v;
      const std::optional<QString> n = m_actions[a[0]].code(a, copy, QStringLiteral("ação"));
      return n ? Value::text(*n) : v;
    }
    if (column == u"CODRE")
      return Value::text(v.asString() + digits(copy, 4, QStringLiteral("receita")));
    if (column == u"CODRE_ORIGEM" || column == u"COD_TCE")
      return Value::text(courtRevenueCode(v.asString(), copy));
    if (v.type() == Value::Type::Money && kPlanningTables.contains(table)) {
      // 50% to 150% of the demonstration's amount, exact.
      const std::int64_t percent = std::uniform_int_distribution<int>(50, 150)(random);
      return Value::money(Money::fromUnits(v.asMoney().units() / 100 * percent));
    }
    return v;
  }

  qint64 copy(const QString &table) {
    const Dataset &rows = m_rows[table];
    if (rows.totalRowCount() == 0 || m_scale < 2)
      return 0;
    QStringList names, marks;
    for (const Column &c : rows.columns()) {
      names.append(c.name);
      marks.append(QStringLiteral("?"));
    }
    std::mt19937 random(m_seed ^ quint32(qHash(table)));
    db::Transaction t = m_c.begin();
    db::PreparedStatement insert = t.prepare(
        QStringLiteral("insert into %1 (%2) values (%3)").arg(table, names.join(u", "), marks.join(u", ")));
    qint64 written = 0;
    for (int k = 1; k < m_scale; ++k) {
      for (qsizetype r = 0; r < rows.totalRowCount(); ++r) {
        QList<Value> values;
        values.reserve(names.size());
        for (int c = 0; c < names.size(); ++c)
          values.append(moved(table, names[c].toUpper(), rows.valueAt(r, c), rows, r, k, random));
        insert.execute(values);
        ++written;
      }
    }
    t.commit();
    return written;
  }

  db::Connection &m_c;
  int m_scale;
  quint32 m_seed;
  QMap<QString, Dataset> m_rows;
  CodeFamily m_units, m_programs;
  QMap<QChar, CodeFamily> m_actions;
  // Supplier document (digits) -> the documents of copies 1 to N-1.
  QHash<QString, QStringList> m_documents;
};

} // namespace

int main(int argc, char **argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments().mid(1);
  QString file;
  int scale = 0;
  quint32 seed = 19;
  for (int i = 0; i < args.size(); ++i) {
    if (args[i] == u"--escala" && i + 1 < args.size())
      scale = args[++i].toInt();
    else if (args[i] == u"--semente" && i + 1 < args.size())
      seed = args[++i].toUInt();
    else if (file.isEmpty() && !args[i].startsWith(u"--"))
      file = args[i];
    else
      return usage();
  }
  if (file.isEmpty() || scale < 1)
    return usage();
  db::ConnectionSettings settings;
  settings.database = QFileInfo(file).absoluteFilePath();
  settings.user = QStringLiteral("SYSDBA");
  try {
    db::Connection c;
    c.open(settings);
    Municipality(c, scale, seed).build();
    c.close();
  } catch (const Failure &f) {
    QTextStream(stderr) << "girn-escala: " << f.message << "\n";
    return 1;
  } catch (const Error &e) {
    QTextStream(stderr) << "girn-escala: " << e.message() << "\n";
    return 1;
  }
  return 0;
}
