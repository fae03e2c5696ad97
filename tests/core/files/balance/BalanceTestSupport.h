#pragma once

#include "data/Errors.h"
#include "db/Firebird.h"
#include "db/SqlScript.h"
#include "support/RunFixture.h"
#include "support/TestDb.h"

#include <QTemporaryDir>

#include <stdexcept>

namespace girn::test {

// The court's account-plan reference database (TCE_PCASP.FDB) as db/pcasp
// builds it, plus the test's own rows.
class ReferenceDb {
public:
  explicit ReferenceDb(const QString &extraSql = {}, const QString &folder = {}) {
    m_path = (folder.isEmpty() ? m_dir.path() : folder) + QStringLiteral("/TCE_PCASP.FDB");
    db::Connection c;
    c.create(settings());
    db::RunSqlFolder(c, SourcePath(QStringLiteral("db/pcasp")));
    if (!extraSql.isEmpty())
      db::RunSqlScript(c, extraSql, QStringLiteral("reference fixture"));
    // The programs log in with the installation's own user.
    db::GrantAllToPublic(c);
    c.close();
  }

  db::ConnectionSettings settings() const {
    db::ConnectionSettings s;
    s.database = m_path;
    s.user = QStringLiteral("SYSDBA");
    return s;
  }

  void run(const QString &sql) {
    db::Connection c;
    c.open(settings());
    db::RunSqlScript(c, sql, QStringLiteral("reference fixture"));
    c.close();
  }

private:
  QTemporaryDir m_dir;
  QString m_path;
};

} // namespace girn::test
