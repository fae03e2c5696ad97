#pragma once

#include "db/Firebird.h"

#include <QProcess>
#include <QString>

#include <gtest/gtest.h>

#include <memory>

namespace girn::test {

// A Firebird 3 server of the tests' own, as Debian's firebird3.0-server
// installs it: its server binary run as the firebird user on a free
// loopback port, with a private configuration folder, lock folder and copy
// of the security database, so it neither meets a server of the machine
// nor changes its users. It listens on 127.0.0.1 only; clients reach it at
// "localhost/PORT:<file>".
class FirebirdServer {
public:
  // Starts the server; when it cannot (package missing, not root nor the
  // firebird user, no free port, SYSDBA's password unreadable) skipReason()
  // says why and running() is false.
  FirebirdServer();
  ~FirebirdServer();
  FirebirdServer(const FirebirdServer &) = delete;
  FirebirdServer &operator=(const FirebirdServer &) = delete;

  bool running() const;
  const QString &skipReason() const { return m_skipReason; }

  // "localhost/PORT", the server as GIRN.INI's Servidor names it.
  QString host() const;
  int port() const { return m_port; }
  // A folder the server reads and writes (owned by the firebird user): where
  // its databases go.
  QString dataFolder() const;
  // Creates the folder (with its parents) below dataFolder(), owned by the
  // firebird user; gives its path.
  QString makeFolder(const QString &relative) const;
  // Hands a file (a database copied there) to the firebird user.
  void handOver(const QString &path) const;

  // SYSDBA at `database` (a path on the server).
  db::ConnectionSettings sysdba(const QString &database) const;
  // `user` at `database`.
  db::ConnectionSettings login(const QString &database, const QString &user, const QString &password) const;
  // A user of the server's security database, allowed to create databases.
  void createUser(const QString &user, const QString &password);

  // Ends the server at once (SIGKILL): every attachment is lost mid-way.
  void kill();
  // Ends it as its service does (SIGTERM), waiting for the end.
  void stop();
  // Starts it again on the same port after kill() or stop(). False (and the
  // reason in skipReason()) when it does not come up.
  bool start();

private:
  bool prepare();
  bool launch();
  bool skip(const QString &reason);

  QString m_skipReason;
  QString m_root; // private folder: configuration, locks, security database, data
  QString m_password;
  int m_port = 0;
  unsigned m_uid = 0;
  unsigned m_gid = 0;
  bool m_switchUser = false;
  std::unique_ptr<QProcess> m_process;
};

// Tests of a suite sharing one server, started once for the suite. Every
// test is skipped, with the reason printed, where the server cannot start.
class FirebirdServerTest : public ::testing::Test {
public:
  static void SetUpTestSuite();
  static void TearDownTestSuite();

protected:
  void SetUp() override;
  static FirebirdServer &server() { return *s_server; }

private:
  static FirebirdServer *s_server;
};

} // namespace girn::test
