#pragma once

#include "registers/RegisterTable.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace girn {

// The kinds of post of a responsible person, as the post-kind list offers
// them; the second, "CONTADOR", enables the CRC boxes.
const QStringList &ResponsiblePostKinds();
// How the post is held.
const QStringList &ResponsibleProvisions();

// First opening on an empty RESPONSAVEIS: one person per named role of
// every entity's settings, each in a transaction of its own. Values wider
// than their column are cut to it. Gives how many persons were added; a
// failure ends the import quietly with what was stored so far.
int ImportResponsaveisFromEntities(db::Connection &connection);

// Highest code of any entity plus one; 1 on an empty table.
qint64 NextResponsibleCode(db::Connection &connection);

enum class ResponsibleSearch { All, ByCode, ByName };
// The list of the " Visualizar " tab. A code that is not a number finds
// nothing; a name is matched anywhere, quotes included.
Dataset ResponsibleList(db::Connection &connection, ResponsibleSearch search = ResponsibleSearch::All,
                        const QString &text = {});
// ".: <n> Registros encontrados."
QString ResponsibleCountLine(qsizetype rows);

// The person of an entity and code, as CdsResponsavel loads it; code 0
// gives the empty table to insert into.
void LoadResponsible(db::Connection &connection, RegisterTable &person, const Value &empresa,
                     const Value &codigo);
RegisterTable MakeResponsibleTable();

// The entity's name, or nullopt when the code is no entity.
std::optional<QString> EntityName(db::Connection &connection, const QString &code);

// The first check "&Ok" fails.
std::optional<FieldProblem> CheckResponsible(const RegisterTable &person, int row);

// Saving and deleting: the database's message when it refuses.
std::optional<QString> SaveResponsible(db::Connection &connection, RegisterTable &person);
std::optional<QString> DeleteResponsible(db::Connection &connection, RegisterTable &person, int row);

} // namespace girn
