/*
 * Gives each test its own copy of the template database in a temporary folder, runs the fixture
 * script on it through one SYSDBA connection that is opened on first use, and closes that
 * connection when the TestDb is destroyed.
 */
#include "support/TestDb.h"

#include "db/SqlScript.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace girn::test {

TestDb::TestDb(const QString &fixtureSql, const QString &relativePath) {
  m_path = m_dir.filePath(relativePath);
  QDir().mkpath(QFileInfo(m_path).absolutePath());
  // QFile::copy fails when the template is missing or the target already exists; either case
  // throws.
  if (!QFile::copy(QStringLiteral(GIRN_TEMPLATE_DB), m_path))
    throw std::runtime_error("template database missing: run the tests through ctest");
  // Owner read and write, so the copy is writable whatever permissions the template file carries.
  QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
  // An empty script opens no connection.
  if (!fixtureSql.isEmpty())
    run(fixtureSql);
}

TestDb::~TestDb() {
  if (m_connection)
    m_connection->close();
}

db::ConnectionSettings TestDb::settings() const {
  db::ConnectionSettings s;
  s.database = m_path;
  s.user = QStringLiteral("SYSDBA");
  return s;
}

db::Connection &TestDb::connection() {
  if (!m_connection) {
    m_connection = std::make_unique<db::Connection>();
    m_connection->open(settings());
  }
  return *m_connection;
}

void TestDb::run(const QString &sql) {
  db::RunSqlScript(connection(), sql, QStringLiteral("fixture"));
}

QString SourcePath(const QString &relative) {
  return QStringLiteral(GIRN_SOURCE_DIR "/") + relative;
}

} // namespace girn::test
