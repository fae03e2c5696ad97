// girn-escala: grows a demonstration database into a larger, synthetic
// municipality for measuring the run: every table the planning instruments
// read gets N times the demonstration's rows. Copy k of a row keeps its
// shape and text and gets its own keys (budget lines, units, programs,
// actions, revenue codes), so the codes the files carry stay valid and
// distinct; amounts vary by a factor drawn from the seed, so two runs with
// the same seed build the same database.
#include "data/Errors.h"
#include "db/Firebird.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QTextStream>

#include <optional>
#include <random>

using namespace girn;

namespace {

int usage() {
  QTextStream(stderr) << "uso: girn-escala ARQUIVO.FDB --escala N [--semente S]\n"
                         "     acrescenta ao banco (criado com db/accounting e db/demo) N-1 cópias\n"
                         "     das tabelas dos instrumentos de planejamento.\n";
  return 2;
}

// The tables copied, parents first.
const QStringList kTables = {
    QStringLiteral("TABUNIDADE"), QStringLiteral("TABPROGRAMA"),  QStringLiteral("TABPROJATIV"),
    QStringLiteral("TABACAO"),    QStringLiteral("PPA_PROGRAMA"), QStringLiteral("PPA_ACOES"),
    QStringLiteral("DESORC"),     QStringLiteral("DESDIS"),       QStringLiteral("RECTAB"),
    QStringLiteral("RECORC"),     QStringLiteral("RECDIS"),
};

// Allocation and plan keys move by this much per copy.
constexpr qint64 kKeyStep = 100000;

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

class Municipality {
public:
  Municipality(db::Connection &c, int scale, quint32 seed) : m_c(c), m_scale(scale), m_seed(seed) {}

  void build() {
    for (const QString &table : kTables)
      m_rows.insert(table, m_c.query(QStringLiteral("select * from ") + table));
    learnCodes();
    for (const QString &table : kTables) {
      QElapsedTimer timer;
      timer.start();
      const qint64 rows = copy(table);
      QTextStream(stdout) << table << ": " << rows << " linhas em " << timer.elapsed() << " ms\n";
    }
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

  Value moved(const QString &column, const Value &v, const Dataset &rows, qsizetype r, int copy,
              std::mt19937 &random) {
    if (v.isNull())
      return v;
    const auto text = [&](int c) { return c < 0 ? QString() : rows.valueAt(r, c).asString(); };
    if (column == u"FICHA" || column == u"CODPROG")
      return Value::integer(v.asInteger() + kKeyStep * copy);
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
    if (v.type() == Value::Type::Money) {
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
          values.append(moved(names[c].toUpper(), rows.valueAt(r, c), rows, r, k, random));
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
