#pragma once

#include "db/Firebird.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace girn::test {

// A private copy of the template accounting database (built once per test
// run from db/accounting), filled with a small fixture.
class TestDb {
public:
  // fixtureSql is a script (statements separated by ";") run on the copy,
  // placed at relativePath inside a temporary folder.
  explicit TestDb(const QString &fixtureSql = {},
                  const QString &relativePath = QStringLiteral("GIRN2016.FDB"));
  ~TestDb();

  const QString &path() const { return m_path; }
  QString folder() const { return m_dir.path(); }
  db::ConnectionSettings settings() const;
  // An open connection to the copy, without connection character set.
  db::Connection &connection();
  void run(const QString &sql);

private:
  QTemporaryDir m_dir;
  QString m_path;
  std::unique_ptr<db::Connection> m_connection;
};

// Path of a file in the source tree.
QString SourcePath(const QString &relative);

} // namespace girn::test

#include <ostream>

// Readable QString values in assertion messages.
inline void PrintTo(const QString &text, std::ostream *os) {
  *os << '"' << text.toStdString() << '"';
}
