#pragma once

#include "data/Dataset.h"
#include "data/Value.h"

#include <QList>
#include <QString>

#include <memory>

namespace girn::db {

// How to reach one database. An empty charset means no connection character
// set (NONE): the server hands text over in the columns' own bytes.
struct ConnectionSettings {
  QString database; // "server:path" through the network, a bare path for the embedded engine
  QString user;
  QString password;
  QString charset;
};

class Connection;
class Transaction;

// A statement prepared once and run many times in its transaction (the rows
// of an insert); released with the object, which must not outlive the
// transaction.
class PreparedStatement {
public:
  PreparedStatement(PreparedStatement &&) noexcept;
  PreparedStatement &operator=(PreparedStatement &&) noexcept;
  ~PreparedStatement();

  // Runs the statement with these values; gives the affected row count.
  qint64 execute(const QList<Value> &params);

private:
  friend class Transaction;
  struct Impl;
  explicit PreparedStatement(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> m_impl;
};

// A read-committed transaction that waits on lock conflicts. It rolls back
// when destroyed without commit().
class Transaction {
public:
  Transaction(Transaction &&) noexcept;
  Transaction &operator=(Transaction &&) noexcept;
  ~Transaction();

  // Loads every row of a SELECT (or of a selectable procedure) into `target`,
  // replacing its columns and rows.
  void query(Dataset &target, const QString &sql, const QList<Value> &params = {});
  Dataset query(const QString &sql, const QList<Value> &params = {});
  // Runs a statement that returns no rows; gives the affected row count
  // where the server reports one.
  qint64 execute(const QString &sql, const QList<Value> &params = {});
  PreparedStatement prepare(const QString &sql);

  void commit();
  void rollback();
  bool isActive() const;

private:
  friend class Connection;
  friend class PreparedStatement;
  struct Impl;
  explicit Transaction(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> m_impl;
};

// One attachment through the Firebird client API: SQL dialect 3. Errors
// raise DatabaseError with the server's message lines.
class Connection {
public:
  Connection();
  Connection(const Connection &) = delete;
  Connection &operator=(const Connection &) = delete;
  ~Connection();

  void open(const ConnectionSettings &settings);
  void close();
  // False after close() and once the server has dropped the attachment (a
  // lost connection): opening again then attaches anew.
  bool isOpen() const;
  const ConnectionSettings &settings() const;

  // Creates a new database (page size 16384, default character set WIN1252)
  // and leaves this connection attached to it.
  void create(const ConnectionSettings &settings);

  Transaction begin();

  // Each of these runs in a transaction of its own, committed at the end.
  Dataset query(const QString &sql, const QList<Value> &params = {});
  void query(Dataset &target, const QString &sql, const QList<Value> &params = {});
  qint64 execute(const QString &sql, const QList<Value> &params = {});

private:
  friend class Transaction;
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

// The text of a Firebird status as the error translation expects it: the
// message lines joined by line feeds, without "Dynamic SQL Error", without
// "SQL error code = ..." and without the "-" before continuation lines.
QString CleanStatusText(const QString &formatted);

} // namespace girn::db
