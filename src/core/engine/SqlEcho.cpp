/*
 * Writes, parses and replays a tab-separated log of a run's database activity, one record per
 * line. SqlEchoWriter writes a header on open(), then a line for each file start and finish,
 * transaction start and end, and statement. It escapes text with EncodeField and typed parameters
 * with EncodeValue. ParseLine turns a line back into a Record. SqlEchoReplay::apply runs each
 * record against the accounting or the reference connection, counting statements and noting a
 * divergence wherever the database's outcome differs from the logged one.
 */
#include "engine/SqlEcho.h"

#include "data/Errors.h"
#include "data/FileCommit.h"

namespace girn {

namespace sqlecho {

namespace {

const QString kDateForm = QStringLiteral("yyyy-MM-dd");
const QString kTimeForm = QStringLiteral("HH:mm:ss.zzz");
const QString kDateTimeForm = QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz");

std::optional<qint64> parseNumber(QStringView text) {
  bool ok = false;
  const qint64 n = text.toLongLong(&ok);
  return ok ? std::optional<qint64>(n) : std::nullopt;
}

} // namespace

// Escapes the backslash, the tab (the field separator) and both line ends, so a field never splits
// a line or a record; "a<tab>b" becomes "a\tb" as two literal characters.
QString EncodeField(const QString &text) {
  QString out;
  out.reserve(text.size());
  for (const QChar c : text) {
    switch (c.unicode()) {
    case u'\\':
      out += QStringLiteral("\\\\");
      break;
    case u'\t':
      out += QStringLiteral("\\t");
      break;
    case u'\n':
      out += QStringLiteral("\\n");
      break;
    case u'\r':
      out += QStringLiteral("\\r");
      break;
    default:
      out += c;
    }
  }
  return out;
}

QString DecodeField(QStringView field) {
  QString out;
  out.reserve(field.size());
  for (qsizetype i = 0; i < field.size(); ++i) {
    const QChar c = field[i];
    // A backslash that ends the field is kept as it is.
    if (c != u'\\' || i + 1 == field.size()) {
      out += c;
      continue;
    }
    switch (field[++i].unicode()) {
    case u't':
      out += u'\t';
      break;
    case u'n':
      out += u'\n';
      break;
    case u'r':
      out += u'\r';
      break;
    // Any other escaped character stands for itself, so "\\" decodes to one backslash and "\x" to
    // "x".
    default:
      out += field[i];
    }
  }
  return out;
}

QString EncodeValue(const Value &value) {
  switch (value.type()) {
  case Value::Type::Null:
    return QStringLiteral("nulo");
  case Value::Type::Integer:
    return QStringLiteral("int:") + QString::number(value.asInteger());
  case Value::Type::Money:
    // Written at Money's full scale with a dot, so that DecodeValue's "dec" branch parses it back
    // at the same scale.
    return QStringLiteral("dec:") + value.asMoney().toFixed(Money::kScale, u'.');
  case Value::Type::Float:
    // 17 significant digits are enough for a double to come back from text unchanged.
    return QStringLiteral("real:") + QString::number(value.asFloat(), 'g', 17);
  case Value::Type::Date:
    return QStringLiteral("data:") + value.asDate().toString(kDateForm);
  case Value::Type::Time:
    return QStringLiteral("hora:") + value.asTime().toString(kTimeForm);
  case Value::Type::DateTime:
    return QStringLiteral("datahora:") + value.asDateTime().toString(kDateTimeForm);
  case Value::Type::Text:
    return QStringLiteral("texto:") + EncodeField(value.asString());
  case Value::Type::Blob:
    return QStringLiteral("bytes:") + QString::fromLatin1(value.asBytes().toHex());
  case Value::Type::Boolean:
    return QStringLiteral("logico:") + (value.asBoolean() ? u'1' : u'0');
  }
  // A type the switch does not list gives an empty text, which DecodeValue rejects because it has
  // no colon.
  return QString();
}

std::optional<Value> DecodeValue(QStringView text) {
  if (text == u"nulo")
    return Value();
  // The type ends at the first colon, so a text body may contain colons of its own.
  const qsizetype colon = text.indexOf(u':');
  if (colon < 0)
    return std::nullopt;
  const QStringView type = text.left(colon);
  const QStringView body = text.mid(colon + 1);
  if (type == u"int") {
    if (const auto n = parseNumber(body))
      return Value::integer(*n);
  } else if (type == u"dec") {
    if (const auto m = Money::parse(body, u'.', Money::Rounding::HalfAwayFromZero))
      return Value::money(*m);
  } else if (type == u"real") {
    bool ok = false;
    const double d = body.toDouble(&ok);
    if (ok)
      return Value::floating(d);
  } else if (type == u"data") {
    const QDate d = QDate::fromString(body.toString(), kDateForm);
    // An empty body stands for a null date; any other body that does not parse is rejected.
    if (d.isValid() || body.isEmpty())
      return Value::date(d);
  } else if (type == u"hora") {
    const QTime t = QTime::fromString(body.toString(), kTimeForm);
    if (t.isValid() || body.isEmpty())
      return Value::time(t);
  } else if (type == u"datahora") {
    const QDateTime dt = QDateTime::fromString(body.toString(), kDateTimeForm);
    if (dt.isValid() || body.isEmpty())
      return Value::dateTime(dt);
  } else if (type == u"texto") {
    return Value::text(DecodeField(body));
  } else if (type == u"bytes") {
    const QByteArray hex = body.toLatin1();
    const auto bytes = QByteArray::fromHex(hex);
    // QByteArray::fromHex skips invalid characters, so the body is accepted only when it encodes
    // back to the same lowercase hex; a stray character or an odd length fails.
    if (bytes.toHex() == hex.toLower())
      return Value::blob(bytes);
  } else if (type == u"logico") {
    // Only "0" or "1" is accepted.
    if (body == u"0" || body == u"1")
      return Value::boolean(body == u"1");
  }
  return std::nullopt;
}

std::optional<Record> ParseLine(QStringView line, QString *problem) {
  // split always yields at least one part, so f[0] exists even for an empty line, whose empty kind
  // then falls through as unknown.
  const QList<QStringView> f = line.split(u'\t');
  const auto fail = [problem](const QString &why) -> std::optional<Record> {
    if (problem)
      *problem = why;
    return std::nullopt;
  };
  Record r;
  r.kind = f[0].toString();
  const auto number = [&f](qsizetype i) -> std::optional<qint64> {
    return i < f.size() ? parseNumber(f[i]) : std::nullopt;
  };
  if (r.kind == u"girn-eco-sql")
    return f.size() == 2 && f[1] == u"1" ? std::optional<Record>(r)
                                         : fail(QStringLiteral("versão desconhecida"));
  if (r.kind == u"transacao" || r.kind == u"confirma" || r.kind == u"desfaz") {
    const auto t = number(1);
    if (!t)
      return fail(QStringLiteral("transação sem número"));
    r.transaction = quint64(*t);
    if (r.kind == u"transacao")
      r.sql = f.size() > 2 ? DecodeField(f[2]) : QString();
    return r;
  }
  if (r.kind == u"inicio" || r.kind == u"arquivo") {
    if (f.size() < 2)
      return fail(QStringLiteral("arquivo sem nome"));
    r.sql = DecodeField(f[1]);
    if (r.kind == u"arquivo") {
      const auto ms = number(2);
      const auto lines = number(3);
      // An "arquivo" line is: kind, name, milliseconds, lines, status.
      if (!ms || !lines || f.size() < 5)
        return fail(QStringLiteral("arquivo sem tempo, linhas ou situação"));
      r.fileMs = *ms;
      r.rows = *lines;
      r.status = f[4].toString();
    }
    return r;
  }
  if (r.kind == u"consulta" || r.kind == u"comando" || r.kind == u"prepara" || r.kind == u"executa") {
    // A statement line is: kind, transaction, prepared id (empty if none), microseconds, rows
    // (empty if unknown), status, SQL, then one field for each parameter.
    if (f.size() < 7)
      return fail(QStringLiteral("faltam campos"));
    const auto t = number(1);
    const auto us = number(3);
    if (!t || !us)
      return fail(QStringLiteral("transação ou tempo inválido"));
    r.transaction = quint64(*t);
    r.elapsedUs = *us;
    // An empty prepared-id or rows field leaves the Record's own default in place.
    if (!f[2].isEmpty()) {
      const auto p = number(2);
      if (!p)
        return fail(QStringLiteral("comando preparado inválido"));
      r.prepared = quint64(*p);
    }
    if (!f[4].isEmpty()) {
      const auto rows = number(4);
      if (!rows)
        return fail(QStringLiteral("número de linhas inválido"));
      r.rows = *rows;
    }
    r.status = f[5].toString();
    r.sql = DecodeField(f[6]);
    for (qsizetype i = 7; i < f.size(); ++i) {
      const auto v = DecodeValue(f[i]);
      if (!v)
        return fail(QStringLiteral("valor inválido: ") + f[i].toString());
      r.params.append(*v);
    }
    return r;
  }
  return fail(QStringLiteral("registro desconhecido: ") + r.kind);
}

} // namespace sqlecho

SqlEchoWriter::SqlEchoWriter(const QString &path) : m_file(path) {}

bool SqlEchoWriter::open(QString *problem) {
  if (!m_file.open(QIODevice::WriteOnly)) {
    if (problem)
      *problem = m_file.errorString();
    return false;
  }
  writeLine(QString::fromUtf16(sqlecho::kHeader));
  return true;
}

bool SqlEchoWriter::commit(QString *problem) {
  // A file that was started but never finished is closed with status "interrompido"; its -1 lines
  // are written as 0.
  if (!m_current.isEmpty())
    finishFile(-1, u"interrompido");
  QString systemText;
  // On failure, CommitWhole's system text becomes the problem.
  if (CommitWhole(m_file, &systemText))
    return true;
  if (problem)
    *problem = systemText;
  return false;
}

void SqlEchoWriter::fileStarted(const QString &name) {
  m_current = name;
  m_fileTimer.start();
  writeLine(QStringLiteral("inicio\t") + sqlecho::EncodeField(name));
}

void SqlEchoWriter::fileFinished(const QString &name, int lines) {
  // Setting the name here lets finishFile() name this file even without a matching fileStarted();
  // the timer is then invalid, and the time written is 0 ms.
  m_current = name;
  finishFile(lines, u"gerado");
}

void SqlEchoWriter::finishFile(int lines, const char16_t *status) {
  const qint64 ms = m_fileTimer.isValid() ? m_fileTimer.elapsed() : 0;
  writeLine(QStringLiteral("arquivo\t") + sqlecho::EncodeField(m_current) + u'\t' + QString::number(ms) +
            u'\t' + (lines < 0 ? QStringLiteral("0") : QString::number(lines)) + u'\t' +
            QString::fromUtf16(status));
  m_current.clear();
  m_fileTimer.invalidate();
}

void SqlEchoWriter::transactionStarted(quint64 transaction, const QString &connectionLabel) {
  writeLine(QStringLiteral("transacao\t") + QString::number(transaction) + u'\t' +
            sqlecho::EncodeField(connectionLabel));
}

void SqlEchoWriter::transactionEnded(quint64 transaction, bool committed) {
  writeLine((committed ? QStringLiteral("confirma\t") : QStringLiteral("desfaz\t")) +
            QString::number(transaction));
}

void SqlEchoWriter::statementRun(const db::TracedStatement &s) {
  using Kind = db::TracedStatement::Kind;
  QString line;
  switch (s.kind) {
  case Kind::Query:
    line = QStringLiteral("consulta");
    break;
  case Kind::Execute:
    line = QStringLiteral("comando");
    break;
  case Kind::Prepare:
    line = QStringLiteral("prepara");
    break;
  case Kind::Run:
    line = QStringLiteral("executa");
    break;
  }
  // Nanoseconds become whole microseconds. The row count is left empty for a refused statement, so
  // replay never compares it.
  line += u'\t' + QString::number(s.transaction) + u'\t' +
          (s.prepared ? QString::number(s.prepared) : QString()) + u'\t' +
          QString::number(s.elapsedNs / 1000) + u'\t' +
          (s.rows >= 0 && !s.failed ? QString::number(s.rows) : QString()) + u'\t' +
          (s.failed ? QStringLiteral("recusado") : QStringLiteral("ok")) + u'\t' +
          (s.sql ? sqlecho::EncodeField(*s.sql) : QString());
  if (s.params)
    for (const Value &v : *s.params)
      line += u'\t' + sqlecho::EncodeValue(v);
  writeLine(line);
}

void SqlEchoWriter::writeLine(const QString &line) {
  // A failed write leaves the device in error; commit() then refuses to
  // publish a file with a hole in it.
  m_file.write((line + u'\n').toUtf8());
}

SqlEchoReplay::SqlEchoReplay(db::Connection &accounting, db::Connection *reference)
    : m_accounting(accounting), m_reference(reference) {}

SqlEchoReplay::~SqlEchoReplay() = default;

void SqlEchoReplay::apply(const sqlecho::Record &r, int lineNumber) {
  m_line = lineNumber;
  if (r.kind == u"transacao") {
    // The label "referencia" selects the reference connection; any other label selects the
    // accounting one.
    db::Connection *c = r.sql == u"referencia" ? m_reference : &m_accounting;
    // With no reference connection, the transaction is marked as skipped, and its statements are
    // only counted.
    if (!c)
      m_skipped.insert({r.transaction, true});
    else
      m_transactions.emplace(r.transaction, c->begin());
    return;
  }
  const bool ending = r.kind == u"confirma" || r.kind == u"desfaz";
  const bool statement =
      r.kind == u"consulta" || r.kind == u"comando" || r.kind == u"prepara" || r.kind == u"executa";
  if (!ending && !statement)
    return;
  // The ending records of a skipped transaction are dropped as well.
  if (m_skipped.count(r.transaction)) {
    if (statement)
      ++skippedStatements;
    return;
  }
  // An unknown transaction number counts as a divergence, and the record is not run.
  db::Transaction *t = transaction(r.transaction);
  if (!t)
    return;
  if (ending) {
    // The transaction's prepared statements are dropped before it ends.
    dropPrepared(r.transaction);
    try {
      if (r.kind == u"confirma")
        t->commit();
      else
        t->rollback();
    } catch (const DatabaseError &e) {
      diverged(QStringLiteral("a transação %1 não terminou: %2").arg(r.transaction).arg(e.message()));
    }
    // The transaction is forgotten even when its commit or rollback threw.
    m_transactions.erase(r.transaction);
    return;
  }
  ++statements;
  // -1 means no row count (as after "prepara"), and the row comparison below is then skipped.
  qint64 rowsSeen = -1;
  bool refused = false;
  try {
    if (r.kind == u"consulta") {
      Dataset rows;
      t->query(rows, r.sql, r.params);
      rowsSeen = rows.rowCount();
      fetchedRows += rowsSeen;
    } else if (r.kind == u"comando") {
      rowsSeen = t->execute(r.sql, r.params);
    } else if (r.kind == u"prepara") {
      m_prepared.emplace(r.prepared, Prepared{r.transaction, t->prepare(r.sql)});
    } else {
      const auto p = m_prepared.find(r.prepared);
      if (p == m_prepared.end()) {
        diverged(QStringLiteral("o comando preparado %1 não existe").arg(r.prepared));
        // Returning here skips the refused count and the row comparison for this record.
        return;
      }
      rowsSeen = p->second.statement.execute(r.params);
    }
  } catch (const DatabaseError &e) {
    refused = true;
    // A refusal that the log also records is expected and is not a divergence.
    if (!r.statementRefused())
      diverged(QStringLiteral("o banco recusou um comando que a geração executou: ") + e.message());
  }
  // There are three cases: the database refused the statement now; it accepted a statement the run
  // saw refused; or both accepted it with different row counts, compared only when both counts are
  // known.
  if (refused)
    ++refusedStatements;
  else if (r.statementRefused())
    diverged(QStringLiteral("o banco aceitou um comando que recusou na geração"));
  else if (r.rows >= 0 && rowsSeen >= 0 && rowsSeen != r.rows)
    diverged(QStringLiteral("%1 linhas, onde a geração teve %2").arg(rowsSeen).arg(r.rows));
}

db::Transaction *SqlEchoReplay::transaction(quint64 number) {
  const auto t = m_transactions.find(number);
  if (t == m_transactions.end()) {
    diverged(QStringLiteral("a transação %1 não foi iniciada").arg(number));
    return nullptr;
  }
  return &t->second;
}

// A prepared statement must not outlive its transaction.
void SqlEchoReplay::dropPrepared(quint64 transaction) {
  for (auto p = m_prepared.begin(); p != m_prepared.end();)
    p = p->second.transaction == transaction ? m_prepared.erase(p) : std::next(p);
}

void SqlEchoReplay::diverged(const QString &what) {
  ++divergences;
  // Only the first 20 divergences keep their text; the divergences counter counts them all.
  if (problems.size() < 20)
    problems.append(QStringLiteral("linha %1 do eco: ").arg(m_line) + what);
}

} // namespace girn
