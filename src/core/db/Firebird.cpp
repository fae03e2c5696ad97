/*
 * Wraps the Firebird client's object interface so the rest of the program works with Connection,
 * Transaction, PreparedStatement, Value and Dataset. Connection::Impl owns the attachment and the
 * character set id taken from the settings. Transaction::Impl owns one transaction, binds
 * parameters, runs statements and decodes result rows. PreparedStatement::Impl keeps a statement
 * prepared in one transaction. Each public call that talks to the server runs inside
 * Connection::Impl::watch, which marks the connection lost on a connection-lost error and rethrows
 * it. Transactions and statements keep raw pointers to their owners' Impl, so the Connection must
 * outlive its transactions, and each transaction must outlive its statements.
 */
#include "db/Firebird.h"

#include "data/Errors.h"
#include "data/Win1252.h"

#include <firebird/Interface.h>
#include <ibase.h>

#include <QStringList>

#include <cstring>
#include <vector>

namespace girn::db {

namespace fb = Firebird;

namespace {

// Character set ids of the system table RDB$CHARACTER_SETS used here.
constexpr unsigned kCharsetNone = 0;
constexpr unsigned kCharsetOctets = 1;
constexpr unsigned kCharsetUnicodeFss = 3;
constexpr unsigned kCharsetUtf8 = 4;
constexpr unsigned kCharsetWin1252 = 53;

// The interface is fetched once, on the first call, as a function-local static. Every helper below
// reaches the util interface and the dispatcher through it.
fb::IMaster *master() {
  static fb::IMaster *m = fb::fb_get_master_interface();
  return m;
}

// Owns a status object; check() turns an error in it into DatabaseError.
class Status {
public:
  // m_status is declared before m_wrapper, so it is already set when the wrapper is built around
  // it; swapping the member order would hand the wrapper an uninitialised pointer.
  Status() : m_status(master()->getStatus()), m_wrapper(m_status) {}
  ~Status() { m_status->dispose(); }
  Status(const Status &) = delete;
  Status &operator=(const Status &) = delete;

  fb::CheckStatusWrapper *get() { return &m_wrapper; }
  void check() {
    if (m_wrapper.getState() & fb::IStatus::STATE_ERRORS)
      raise();
  }
  // The server text is decoded as UTF-8 when it is valid UTF-8 and as Windows-1252 otherwise. The
  // gds code is read only when the error vector starts with isc_arg_gds; in any other case it is
  // 0. IsConnectionLost later tests that code, so a 0 never counts as a lost connection.
  [[noreturn]] void raise() {
    char buffer[8192];
    master()->getUtilInterface()->formatStatus(buffer, sizeof buffer, m_status);
    const QByteArray bytes(buffer);
    const QString text = IsValidUtf8(bytes) ? QString::fromUtf8(bytes) : FromWin1252(bytes);
    const ISC_STATUS *vector = m_status->getErrors();
    const int sqlCode = static_cast<int>(isc_sqlcode(vector));
    const long gds = vector[0] == isc_arg_gds ? static_cast<long>(vector[1]) : 0;
    m_wrapper.init();
    throw DatabaseError(CleanStatusText(text), sqlCode, gds);
  }

private:
  fb::IStatus *m_status;
  fb::CheckStatusWrapper m_wrapper;
};

// Sets the pointer to null after releasing it, so calling this a second time, for example from a
// destructor, does nothing.
template <typename T> void releaseIfSet(T *&ref) {
  if (ref) {
    ref->release();
    ref = nullptr;
  }
}

// Only the UTF8 and UNICODE_FSS ids are read as UTF-8. Every other id, including NONE and OCTETS,
// is read as Windows-1252.
QString decodeText(const char *data, unsigned length, unsigned charset) {
  if (charset == kCharsetUtf8 || charset == kCharsetUnicodeFss)
    return QString::fromUtf8(data, length);
  return FromWin1252(data, length);
}

// Mirror of decodeText: the same two ids give UTF-8, and every other id gives Windows-1252 with
// "?" for characters it cannot hold.
QByteArray encodeText(const QString &text, unsigned charset) {
  if (charset == kCharsetUtf8 || charset == kCharsetUnicodeFss)
    return text.toUtf8();
  return ToWin1252(text);
}

QDate decodeDate(ISC_DATE d) {
  unsigned y, m, day;
  master()->getUtilInterface()->decodeDate(d, &y, &m, &day);
  return QDate(int(y), int(m), int(day));
}

// Firebird time fractions count ten-thousandths of a second, so dividing by 10 gives milliseconds.
// For example, frac 12345 becomes 1234 ms, and the last digit is lost.
QTime decodeTime(ISC_TIME t) {
  unsigned h, m, s, frac;
  master()->getUtilInterface()->decodeTime(t, &h, &m, &s, &frac);
  return QTime(int(h), int(m), int(s), int(frac / 10));
}

ISC_DATE encodeDate(QDate d) {
  return master()->getUtilInterface()->encodeDate(unsigned(d.year()), unsigned(d.month()), unsigned(d.day()));
}

// Milliseconds times 10 gives ten-thousandths, so 1234 ms is sent as 12340.
ISC_TIME encodeTime(QTime t) {
  return master()->getUtilInterface()->encodeTime(unsigned(t.hour()), unsigned(t.minute()),
                                                  unsigned(t.second()), unsigned(t.msec() * 10));
}

// Integer storage with a negative scale is a fixed-point NUMERIC or DECIMAL, so it maps to Money;
// NUMERIC(15,2) arrives as SQL_INT64 with scale -2. Blob subtype 1 is text. Any type not listed
// maps to Text here, but query() leaves such values NULL.
Value::Type columnType(unsigned sqlType, int scale, unsigned subType) {
  switch (sqlType) {
  case SQL_SHORT:
  case SQL_LONG:
  case SQL_INT64:
    return scale < 0 ? Value::Type::Money : Value::Type::Integer;
  case SQL_FLOAT:
  case SQL_DOUBLE:
  case SQL_D_FLOAT:
    return Value::Type::Float;
  case SQL_TYPE_DATE:
    return Value::Type::Date;
  case SQL_TYPE_TIME:
    return Value::Type::Time;
  case SQL_TIMESTAMP:
    return Value::Type::DateTime;
  case SQL_BLOB:
    return subType == 1 ? Value::Type::Text : Value::Type::Blob;
  case SQL_BOOLEAN:
    return Value::Type::Boolean;
  default:
    return Value::Type::Text;
  }
}

} // namespace

QString CleanStatusText(const QString &formatted) {
  QStringList kept;
  const QStringList lines = formatted.split(u'\n');
  // The loop takes each line by value so that it can be trimmed in place. For example, "Dynamic
  // SQL Error\n-SQL error code = -204\n-Table unknown\n-FOO" becomes "Table unknown\nFOO".
  for (QString line : lines) {
    if (line.endsWith(u'\r'))
      line.chop(1);
    // Only one leading "-" is removed from each line.
    if (line.startsWith(u'-'))
      line.remove(0, 1);
    if (line == u"Dynamic SQL Error" || line.startsWith(QStringLiteral("SQL error code")) || line.isEmpty())
      continue;
    kept.append(line);
  }
  return kept.join(u'\n');
}

// ---------------------------------------------------------------------------

// The client's codes for an attachment that the server no longer serves:
// the server stopped or killed, the network gone, the connection or the
// database shut down.
bool IsConnectionLost(long gdsCode) {
  switch (gdsCode) {
  case isc_network_error:
  case isc_net_read_err:
  case isc_net_write_err:
  case isc_lost_db_connection:
  case isc_conn_lost:
  case isc_att_shutdown:
  case isc_shutdown:
  case isc_net_server_shutdown:
    return true;
  default:
    return false;
  }
}

struct Connection::Impl {
  ConnectionSettings settings;
  fb::IAttachment *attachment = nullptr;
  // Set by attach() from settings.charset. prepare() uses it to encode the SQL text, and bind()
  // uses it for text parameters whose declared type is not a string.
  unsigned charset = kCharsetNone;
  // Set when the server dropped the attachment: the connection counts as
  // closed, so the next opening attaches anew instead of reusing a dead
  // handle. The handle itself goes at that opening, once whatever used it
  // has been unwound.
  bool lost = false;

  ~Impl() { detach(); }

  // lost is cleared even when there is no attachment, so a closed connection never reports itself
  // as lost.
  void detach() {
    lost = false;
    if (!attachment)
      return;
    Status st;
    attachment->detach(st.get());
    if (st.get()->getState() & fb::IStatus::STATE_ERRORS)
      attachment->release(); // already gone on the server side; drop the handle
    attachment = nullptr;
  }

  // Builds the database parameter block. An empty user, password or charset is left out of the
  // block. Dialect 3 is always requested. The page size and the default character set are added
  // only when a database is created.
  std::vector<unsigned char> dpb(bool creating) const {
    Status st;
    fb::IXpbBuilder *b =
        master()->getUtilInterface()->getXpbBuilder(st.get(), fb::IXpbBuilder::DPB, nullptr, 0);
    st.check();
    const QByteArray user = settings.user.toUtf8();
    const QByteArray password = settings.password.toUtf8();
    const QByteArray charsetName = settings.charset.toUtf8();
    if (!user.isEmpty())
      b->insertString(st.get(), isc_dpb_user_name, user.constData());
    if (!password.isEmpty())
      b->insertString(st.get(), isc_dpb_password, password.constData());
    if (!charsetName.isEmpty())
      b->insertString(st.get(), isc_dpb_lc_ctype, charsetName.constData());
    b->insertInt(st.get(), isc_dpb_sql_dialect, 3);
    if (creating) {
      b->insertInt(st.get(), isc_dpb_page_size, 16384);
      b->insertString(st.get(), isc_dpb_set_db_charset, "WIN1252");
    }
    // One check covers all the insert calls above, so an error from any insert surfaces here.
    st.check();
    const unsigned char *buffer = b->getBuffer(st.get());
    const unsigned length = b->getBufferLength(st.get());
    // The bytes are copied out before dispose(), because the buffer belongs to the builder.
    std::vector<unsigned char> out(buffer, buffer + length);
    b->dispose();
    return out;
  }

  // Detaching first lets open() and create() replace an earlier attachment or a lost one.
  void attach(const ConnectionSettings &s, bool creating) {
    detach();
    settings = s;
    const QString cs = s.charset.trimmed().toUpper();
    // The name is trimmed and upper-cased, so " win1252 " gives id 53. Any other name, including
    // an empty one, gives NONE, and encodeText and decodeText then treat the text as Windows-1252.
    charset = cs == u"WIN1252" ? kCharsetWin1252 : (cs == u"UTF8" ? kCharsetUtf8 : kCharsetNone);
    const std::vector<unsigned char> params = dpb(creating);
    const QByteArray path = s.database.toLocal8Bit();
    Status st;
    fb::IProvider *provider = master()->getDispatcher();
    if (creating)
      attachment =
          provider->createDatabase(st.get(), path.constData(), unsigned(params.size()), params.data());
    else
      attachment =
          provider->attachDatabase(st.get(), path.constData(), unsigned(params.size()), params.data());
    // The dispatcher is needed only for the attach or create call, so it is released here whether
    // that call succeeded or failed.
    provider->release();
    if (st.get()->getState() & fb::IStatus::STATE_ERRORS) {
      // The pointer is cleared before raising, so isOpen() stays false after a failed attach.
      attachment = nullptr;
      st.raise();
    }
  }

  // Runs a call on this attachment, noting a lost connection on the way out.
  template <typename F> decltype(auto) watch(F &&call) {
    try {
      // decltype(auto) passes through whatever the call returns, including void, as in the query
      // and commit lambdas.
      return call();
    } catch (const DatabaseError &e) {
      // Only DatabaseError values whose gds code is in IsConnectionLost's list set the flag. Every
      // other exception passes through unchanged, and the bare throw keeps the original object.
      if (IsConnectionLost(e.gdsCode()))
        lost = true;
      throw;
    }
  }

  fb::ITransaction *startTransaction() {
    if (!attachment)
      throw DatabaseError(QStringLiteral("Connection not opened"));
    // Requests a version-3 block for a write transaction at read committed with record versions,
    // which waits on lock conflicts. The block is built once, as a static.
    static const unsigned char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed,
                                        isc_tpb_rec_version, isc_tpb_wait};
    Status st;
    fb::ITransaction *tra = attachment->startTransaction(st.get(), sizeof tpb, tpb);
    st.check();
    return tra;
  }
};

// ---------------------------------------------------------------------------

struct Transaction::Impl {
  Connection::Impl *connection = nullptr;
  fb::ITransaction *transaction = nullptr;

  // Any transaction still held at this point was neither committed nor rolled back, because both
  // of those clear the pointer, so it is rolled back here. If the rollback fails, only the handle
  // is released.
  ~Impl() {
    if (transaction) {
      Status st;
      transaction->rollback(st.get());
      if (st.get()->getState() & fb::IStatus::STATE_ERRORS)
        transaction->release();
      transaction = nullptr;
    }
  }

  // Throws once commit() or rollback() has cleared the pointer.
  fb::ITransaction *active() {
    if (!transaction)
      throw DatabaseError(QStringLiteral("Transaction is not active"));
    return transaction;
  }

  // Input message built from the values themselves, so the server converts
  // them to the parameters' types.
  struct Input {
    fb::IMessageMetadata *metadata = nullptr;
    std::vector<unsigned char> buffer;
    ~Input() { releaseIfSet(metadata); }
  };

  // Works in two passes. The first pass builds a metadata layout from each value's own type;
  // adding 1 to each SQL type marks the field nullable, which gives it a null indicator. The
  // second pass fills a zeroed buffer laid out by that metadata. With zero parameters, in keeps a
  // null metadata and an empty buffer, and the callers then pass a null buffer pointer.
  void bind(Input &in, fb::IStatement *statement, const QList<Value> &params) {
    Status st;
    fb::IMessageMetadata *declared = statement->getInputMetadata(st.get());
    st.check();
    const unsigned count = declared->getCount(st.get());
    if (count != unsigned(params.size())) {
      declared->release();
      throw DatabaseError(QStringLiteral("Parameter count mismatch: the statement has %1, %2 given")
                              .arg(count)
                              .arg(params.size()));
    }
    if (count == 0) {
      declared->release();
      return;
    }
    fb::IMetadataBuilder *builder = declared->getBuilder(st.get());
    st.check();
    // The encoded bytes are kept between the two passes, because the length declared in pass one
    // must match the bytes written in pass two.
    std::vector<QByteArray> texts(count);
    std::vector<bool> octets(count, false);
    for (unsigned i = 0; i < count; ++i) {
      const Value &v = params[int(i)];
      switch (v.type()) {
      case Value::Type::Integer:
      case Value::Type::Boolean:
        // Booleans are sent as 0 or 1 in a 64-bit integer, and the server converts the value to
        // the parameter's declared type.
        builder->setType(st.get(), i, SQL_INT64 + 1);
        builder->setLength(st.get(), i, sizeof(ISC_INT64));
        builder->setScale(st.get(), i, 0);
        break;
      case Value::Type::Money:
        builder->setType(st.get(), i, SQL_INT64 + 1);
        builder->setLength(st.get(), i, sizeof(ISC_INT64));
        // Money is sent as units() with scale -Money::kScale, so the server reads the integer
        // divided by 10 to the power kScale.
        builder->setScale(st.get(), i, -Money::kScale);
        break;
      case Value::Type::Float:
        builder->setType(st.get(), i, SQL_DOUBLE + 1);
        builder->setLength(st.get(), i, sizeof(double));
        builder->setScale(st.get(), i, 0);
        break;
      case Value::Type::Date:
        builder->setType(st.get(), i, SQL_TYPE_DATE + 1);
        builder->setLength(st.get(), i, sizeof(ISC_DATE));
        break;
      case Value::Type::Time:
        builder->setType(st.get(), i, SQL_TYPE_TIME + 1);
        builder->setLength(st.get(), i, sizeof(ISC_TIME));
        break;
      case Value::Type::DateTime:
        builder->setType(st.get(), i, SQL_TIMESTAMP + 1);
        builder->setLength(st.get(), i, sizeof(ISC_TIMESTAMP));
        break;
      case Value::Type::Blob: {
        // Bytes compared with a string of octets (a row's RDB$DB_KEY) go as
        // they are; anywhere else they make a blob.
        const unsigned type = declared->getType(st.get(), i) & ~1u;
        if ((type == SQL_TEXT || type == SQL_VARYING) &&
            declared->getCharSet(st.get(), i) == kCharsetOctets) {
          texts[i] = v.asBytes();
          octets[i] = true;
          builder->setType(st.get(), i, SQL_VARYING + 1);
          builder->setCharSet(st.get(), i, kCharsetOctets);
          // The declared length is never below 1. An empty value still gets a field, and pass two
          // writes a length prefix of 0 into it.
          builder->setLength(st.get(), i, unsigned(qMax<qsizetype>(1, texts[i].size())));
          break;
        }
        builder->setType(st.get(), i, SQL_BLOB + 1);
        builder->setSubType(st.get(), i, 0);
        builder->setLength(st.get(), i, sizeof(ISC_QUAD));
        break;
      }
      case Value::Type::Null:
      case Value::Type::Text: {
        // When the parameter is declared as a string, its own character set is used, so the bytes
        // match the column. Otherwise, for example a text value given for a date parameter, the
        // text goes in the connection's character set and the server parses it. A NULL value also
        // passes through here, but its null flag is set in pass two.
        unsigned charset = declared->getCharSet(st.get(), i);
        const unsigned type = declared->getType(st.get(), i) & ~1u;
        if (type != SQL_TEXT && type != SQL_VARYING)
          charset = connection->charset;
        texts[i] = encodeText(v.asString(), charset);
        builder->setType(st.get(), i, SQL_VARYING + 1);
        builder->setCharSet(st.get(), i, charset);
        builder->setLength(st.get(), i, unsigned(qMax<qsizetype>(1, texts[i].size())));
        break;
      }
      }
      st.check();
    }
    in.metadata = builder->getMetadata(st.get());
    builder->release();
    declared->release();
    st.check();
    in.buffer.assign(in.metadata->getMessageLength(st.get()), 0);
    for (unsigned i = 0; i < count; ++i) {
      const Value &v = params[int(i)];
      unsigned char *data = in.buffer.data() + in.metadata->getOffset(st.get(), i);
      auto *isNull = reinterpret_cast<short *>(in.buffer.data() + in.metadata->getNullOffset(st.get(), i));
      *isNull = v.isNull() ? -1 : 0;
      if (v.isNull())
        continue;
      switch (v.type()) {
      case Value::Type::Integer:
      case Value::Type::Boolean: {
        const ISC_INT64 x = v.asInteger();
        std::memcpy(data, &x, sizeof x);
        break;
      }
      case Value::Type::Money: {
        const ISC_INT64 x = v.asMoney().units();
        std::memcpy(data, &x, sizeof x);
        break;
      }
      case Value::Type::Float: {
        const double x = v.asFloat();
        std::memcpy(data, &x, sizeof x);
        break;
      }
      case Value::Type::Date: {
        const ISC_DATE x = encodeDate(v.asDate());
        std::memcpy(data, &x, sizeof x);
        break;
      }
      case Value::Type::Time: {
        // The time is taken from the value's text in HH:mm:ss form, so no fraction of a second is
        // sent.
        const QTime t = QTime::fromString(v.asString(), QStringLiteral("HH:mm:ss"));
        const ISC_TIME x = encodeTime(t);
        std::memcpy(data, &x, sizeof x);
        break;
      }
      case Value::Type::DateTime: {
        const QDateTime dt = v.asDateTime();
        ISC_TIMESTAMP x;
        x.timestamp_date = encodeDate(dt.date());
        x.timestamp_time = encodeTime(dt.time());
        std::memcpy(data, &x, sizeof x);
        break;
      }
      case Value::Type::Blob: {
        // A VARYING field is laid out as a 2-byte length followed by the bytes, just as text is
        // written below.
        if (octets[i]) {
          const QByteArray &bytes = texts[i];
          const auto length = static_cast<unsigned short>(bytes.size());
          std::memcpy(data, &length, sizeof length);
          std::memcpy(data + sizeof length, bytes.constData(), size_t(bytes.size()));
          break;
        }
        // The blob is created in this transaction and written in segments of 32768 bytes; 70000
        // bytes go as 32768, 32768 and 4464. Its id is copied into the message only after close()
        // succeeds.
        ISC_QUAD id;
        fb::IBlob *blob = connection->attachment->createBlob(st.get(), transaction, &id, 0, nullptr);
        st.check();
        const QByteArray bytes = v.asBytes();
        for (qsizetype pos = 0; pos < bytes.size(); pos += 32768) {
          const qsizetype n = qMin<qsizetype>(32768, bytes.size() - pos);
          blob->putSegment(st.get(), unsigned(n), bytes.constData() + pos);
          if (st.get()->getState() & fb::IStatus::STATE_ERRORS) {
            blob->release();
            st.raise();
          }
        }
        blob->close(st.get());
        st.check();
        std::memcpy(data, &id, sizeof id);
        break;
      }
      case Value::Type::Null:
      case Value::Type::Text: {
        const QByteArray &bytes = texts[i];
        const auto length = static_cast<unsigned short>(bytes.size());
        std::memcpy(data, &length, sizeof length);
        std::memcpy(data + sizeof length, bytes.constData(), size_t(bytes.size()));
        break;
      }
      }
    }
    st.check();
  }

  // RESULT_SEGMENT means the segment was larger than the chunk and the rest comes on the next
  // call, so both OK and SEGMENT are appended. NO_DATA ends the blob, and any other result raises
  // the status error.
  QByteArray readBlob(ISC_QUAD id) {
    Status st;
    fb::IBlob *blob = connection->attachment->openBlob(st.get(), transaction, &id, 0, nullptr);
    st.check();
    QByteArray out;
    char chunk[32768];
    for (;;) {
      unsigned got = 0;
      const int rc = blob->getSegment(st.get(), sizeof chunk, chunk, &got);
      if (rc == fb::IStatus::RESULT_OK || rc == fb::IStatus::RESULT_SEGMENT) {
        out.append(chunk, got);
        continue;
      }
      if (rc == fb::IStatus::RESULT_NO_DATA)
        break;
      blob->release();
      st.raise();
    }
    blob->close(st.get());
    st.check();
    return out;
  }

  // The SQL goes to the server in the connection's character set.
  fb::IStatement *prepare(const QString &sql) {
    fb::ITransaction *tra = active();
    Status st;
    const QByteArray text = encodeText(sql, connection->charset);
    fb::IStatement *statement = connection->attachment->prepare(
        st.get(), tra, unsigned(text.size()), text.constData(), 3, fb::IStatement::PREPARE_PREFETCH_METADATA);
    st.check();
    return statement;
  }

  void query(Dataset &target, const QString &sql, const QList<Value> &params) {
    fb::ITransaction *tra = active();
    Status st;
    fb::IStatement *statement = prepare(sql);
    // The guard's destructor closes the cursor first, then releases the output metadata, then the
    // statement, so each one goes before the object it came from. It runs on every exception
    // thrown below.
    struct Guard {
      fb::IStatement *s;
      fb::IMessageMetadata *out = nullptr;
      fb::IResultSet *rs = nullptr;
      ~Guard() {
        if (rs) {
          Status st;
          rs->close(st.get()); // releases the cursor when it succeeds
          if (st.get()->getState() & fb::IStatus::STATE_ERRORS)
            rs->release();
        }
        releaseIfSet(out);
        s->release();
      }
    } guard{statement};

    Input in;
    bind(in, statement, params);
    guard.out = statement->getOutputMetadata(st.get());
    st.check();
    const unsigned count = guard.out->getCount(st.get());
    // Each column's layout is read once, so the row loop below never goes back to the metadata.
    struct ColumnInfo {
      unsigned type, offset, nullOffset, length, charset, subType;
      int scale;
    };
    std::vector<ColumnInfo> info(count);
    QList<Column> columns;
    for (unsigned i = 0; i < count; ++i) {
      ColumnInfo &c = info[i];
      c.type = guard.out->getType(st.get(), i) & ~1u;
      c.offset = guard.out->getOffset(st.get(), i);
      c.nullOffset = guard.out->getNullOffset(st.get(), i);
      c.length = guard.out->getLength(st.get(), i);
      c.charset = guard.out->getCharSet(st.get(), i);
      c.subType = unsigned(guard.out->getSubType(st.get(), i));
      c.scale = guard.out->getScale(st.get(), i);
      Column col;
      col.name = QString::fromUtf8(guard.out->getAlias(st.get(), i));
      col.type = columnType(c.type, c.scale, c.subType);
      col.decimals = c.scale < 0 ? -c.scale : 0;
      // The byte length is divided by the widest character of the set. A VARCHAR(10) in UTF8
      // reports 40 bytes and gets width 10; in Windows-1252 it reports 10 bytes.
      if (c.type == SQL_TEXT || c.type == SQL_VARYING) {
        const unsigned bytesPerChar =
            (c.charset == kCharsetUtf8) ? 4 : (c.charset == kCharsetUnicodeFss ? 3 : 1);
        col.width = int(c.length / bytesPerChar);
      }
      columns.append(col);
    }
    st.check();
    target.setColumns(columns);

    // The output metadata returned by the statement also serves as the buffer layout passed to
    // fetchNext.
    guard.rs = statement->openCursor(st.get(), tra, in.metadata,
                                     in.buffer.empty() ? nullptr : in.buffer.data(), guard.out, 0);
    st.check();
    std::vector<unsigned char> row(guard.out->getMessageLength(st.get()));
    for (;;) {
      const int rc = guard.rs->fetchNext(st.get(), row.data());
      st.check();
      // fetchNext returns RESULT_OK for each row and a different code, NO_DATA, when the rows run
      // out.
      if (rc != fb::IStatus::RESULT_OK)
        break;
      Dataset::Row values(count);
      for (unsigned i = 0; i < count; ++i) {
        const ColumnInfo &c = info[i];
        // A nonzero null indicator leaves the value as it was constructed in values.
        if (*reinterpret_cast<const short *>(row.data() + c.nullOffset))
          continue;
        const unsigned char *p = row.data() + c.offset;
        switch (c.type) {
        case SQL_TEXT:
          // A CHAR in OCTETS, such as RDB$DB_KEY, becomes raw bytes. A CHAR keeps its full
          // declared length, including any padding.
          if (c.charset == kCharsetOctets)
            values[i] = Value::blob(QByteArray(reinterpret_cast<const char *>(p), c.length));
          else
            values[i] = Value::text(decodeText(reinterpret_cast<const char *>(p), c.length, c.charset));
          break;
        case SQL_VARYING: {
          unsigned short n;
          std::memcpy(&n, p, sizeof n);
          const char *s = reinterpret_cast<const char *>(p + sizeof n);
          if (c.charset == kCharsetOctets)
            values[i] = Value::blob(QByteArray(s, n));
          else
            values[i] = Value::text(decodeText(s, n, c.charset));
          break;
        }
        case SQL_SHORT:
        case SQL_LONG:
        case SQL_INT64: {
          std::int64_t x = 0;
          if (c.type == SQL_SHORT) {
            short v;
            std::memcpy(&v, p, sizeof v);
            x = v;
          } else if (c.type == SQL_LONG) {
            ISC_LONG v;
            std::memcpy(&v, p, sizeof v);
            x = v;
          } else {
            ISC_INT64 v;
            std::memcpy(&v, p, sizeof v);
            x = v;
          }
          // A negative scale gives Money, and a value Money::fromScaled cannot hold becomes a
          // ConversionError naming the column. A positive scale multiplies by 10 once per step, so
          // 5 with scale 2 gives 500.
          if (c.scale < 0) {
            const auto m = Money::fromScaled(x, c.scale);
            if (!m)
              throw ConversionError(
                  QStringLiteral("Numeric value out of range in column %1").arg(columns[int(i)].name));
            values[i] = Value::money(*m);
          } else {
            std::int64_t v = x;
            for (int k = 0; k < c.scale; ++k)
              v *= 10;
            values[i] = Value::integer(v);
          }
          break;
        }
        case SQL_FLOAT: {
          float v;
          std::memcpy(&v, p, sizeof v);
          values[i] = Value::floating(double(v));
          break;
        }
        case SQL_DOUBLE:
        case SQL_D_FLOAT: {
          double v;
          std::memcpy(&v, p, sizeof v);
          values[i] = Value::floating(v);
          break;
        }
        case SQL_TYPE_DATE: {
          ISC_DATE v;
          std::memcpy(&v, p, sizeof v);
          values[i] = Value::date(decodeDate(v));
          break;
        }
        case SQL_TYPE_TIME: {
          ISC_TIME v;
          std::memcpy(&v, p, sizeof v);
          values[i] = Value::time(decodeTime(v));
          break;
        }
        case SQL_TIMESTAMP: {
          ISC_TIMESTAMP v;
          std::memcpy(&v, p, sizeof v);
          values[i] = Value::dateTime(QDateTime(decodeDate(v.timestamp_date), decodeTime(v.timestamp_time)));
          break;
        }
        case SQL_BLOB: {
          ISC_QUAD id;
          std::memcpy(&id, p, sizeof id);
          const QByteArray bytes = readBlob(id);
          // A text blob is decoded with the column's own character set, and any other subtype
          // stays raw bytes.
          if (c.subType == 1)
            values[i] = Value::text(decodeText(bytes.constData(), unsigned(bytes.size()), c.charset));
          else
            values[i] = Value::blob(bytes);
          break;
        }
        case SQL_BOOLEAN:
          values[i] = Value::boolean(*p != 0);
          break;
        default:
          break; // SQL_NULL and types this system never reads stay NULL
        }
      }
      target.appendRow(std::move(values));
    }
    // The cursor is closed here so that a close error is thrown. The pointer is then cleared, so
    // the guard does not close the cursor a second time.
    guard.rs->close(st.get());
    st.check();
    guard.rs = nullptr;
    target.first();
  }

  qint64 execute(const QString &sql, const QList<Value> &params) {
    fb::IStatement *statement = prepare(sql);
    struct Guard {
      fb::IStatement *s;
      ~Guard() { s->release(); }
    } guard{statement};
    return executePrepared(statement, params);
  }

  // Shared by execute() and PreparedStatement::execute(). Returns -1 when the server cannot report
  // an affected count.
  qint64 executePrepared(fb::IStatement *statement, const QList<Value> &params) {
    fb::ITransaction *tra = active();
    Status st;
    Input in;
    bind(in, statement, params);
    statement->execute(st.get(), tra, in.metadata, in.buffer.empty() ? nullptr : in.buffer.data(), nullptr,
                       nullptr);
    st.check();
    const ISC_UINT64 affected = statement->getAffectedRecords(st.get());
    if (st.get()->getState() & fb::IStatus::STATE_ERRORS)
      return -1;
    return qint64(affected);
  }
};

struct PreparedStatement::Impl {
  // Raw pointer to the transaction's Impl, which must outlive this statement.
  Transaction::Impl *transaction = nullptr;
  fb::IStatement *statement = nullptr;
  ~Impl() {
    if (statement)
      statement->release();
  }
};

PreparedStatement::PreparedStatement(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}
PreparedStatement::PreparedStatement(PreparedStatement &&) noexcept = default;
PreparedStatement &PreparedStatement::operator=(PreparedStatement &&) noexcept = default;
PreparedStatement::~PreparedStatement() = default;

qint64 PreparedStatement::execute(const QList<Value> &params) {
  Transaction::Impl *t = m_impl->transaction;
  // The statement runs in the transaction it was prepared in, through watch, so a lost connection
  // is noted.
  return t->connection->watch([&] { return t->executePrepared(m_impl->statement, params); });
}

PreparedStatement Transaction::prepare(const QString &sql) {
  auto impl = std::make_unique<PreparedStatement::Impl>();
  impl->transaction = m_impl.get();
  // Prepared through watch, like every other call that reaches the server.
  impl->statement = m_impl->connection->watch([&] { return m_impl->prepare(sql); });
  return PreparedStatement(std::move(impl));
}

Transaction::Transaction(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}
Transaction::Transaction(Transaction &&) noexcept = default;
Transaction &Transaction::operator=(Transaction &&) noexcept = default;
Transaction::~Transaction() = default;

void Transaction::query(Dataset &target, const QString &sql, const QList<Value> &params) {
  m_impl->connection->watch([&] { m_impl->query(target, sql, params); });
}

Dataset Transaction::query(const QString &sql, const QList<Value> &params) {
  Dataset d;
  query(d, sql, params);
  return d;
}

qint64 Transaction::execute(const QString &sql, const QList<Value> &params) {
  return m_impl->connection->watch([&] { return m_impl->execute(sql, params); });
}

void Transaction::commit() {
  m_impl->connection->watch([&] {
    Status st;
    m_impl->active()->commit(st.get());
    st.check();
  });
  // The pointer is cleared only after a successful commit. If the commit throws, the handle stays,
  // and the destructor rolls it back.
  m_impl->transaction = nullptr;
}

void Transaction::rollback() {
  m_impl->connection->watch([&] {
    Status st;
    m_impl->active()->rollback(st.get());
    st.check();
  });
  m_impl->transaction = nullptr;
}

bool Transaction::isActive() const {
  // m_impl is null in a moved-from Transaction, so that object reports inactive.
  return m_impl && m_impl->transaction;
}

// ---------------------------------------------------------------------------

Connection::Connection() : m_impl(std::make_unique<Impl>()) {}
Connection::~Connection() = default;

void Connection::open(const ConnectionSettings &settings) {
  m_impl->attach(settings, false);
}

void Connection::create(const ConnectionSettings &settings) {
  m_impl->attach(settings, true);
}

void Connection::close() {
  m_impl->detach();
}

bool Connection::isOpen() const {
  // A lost attachment keeps its handle until the next attach() or close() detaches it, so the
  // handle alone does not mean the connection is open.
  return m_impl->attachment != nullptr && !m_impl->lost;
}

const ConnectionSettings &Connection::settings() const {
  return m_impl->settings;
}

Transaction Connection::begin() {
  auto impl = std::make_unique<Transaction::Impl>();
  impl->connection = m_impl.get();
  // If the transaction cannot start, no Transaction is built, and watch still records a lost
  // connection.
  impl->transaction = m_impl->watch([&] { return m_impl->startTransaction(); });
  return Transaction(std::move(impl));
}

Dataset Connection::query(const QString &sql, const QList<Value> &params) {
  Dataset d;
  query(d, sql, params);
  return d;
}

void Connection::query(Dataset &target, const QString &sql, const QList<Value> &params) {
  // If the query throws, t is destroyed uncommitted and its Impl rolls the transaction back.
  Transaction t = begin();
  t.query(target, sql, params);
  t.commit();
}

qint64 Connection::execute(const QString &sql, const QList<Value> &params) {
  Transaction t = begin();
  const qint64 n = t.execute(sql, params);
  t.commit();
  return n;
}

} // namespace girn::db
