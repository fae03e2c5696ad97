#pragma once

#include "db/Firebird.h"

#include <QString>
#include <QStringList>

namespace girn::db {

// Splits an SQL script into statements as isql does: ";" ends a statement
// unless "SET TERM" chose another terminator (for procedures and triggers);
// comments and quoted texts are respected; COMMIT statements are dropped
// (each statement is committed on its own).
QStringList SplitSqlScript(const QString &script);

// Runs every statement of the script, each in its own transaction.
// Throws DatabaseError naming the statement that failed.
void RunSqlScript(Connection &connection, const QString &script, const QString &origin = {});

// Runs the "*.sql" files of a folder in name order.
void RunSqlFolder(Connection &connection, const QString &folder);

// Grants every right on every table, view and procedure of the database to
// PUBLIC, as the suite's databases give them to the login its programs use.
void GrantAllToPublic(Connection &connection);

} // namespace girn::db
