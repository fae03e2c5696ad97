#pragma once

#include "registers/RegisterTable.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace girn {

// The entity settings: the entities' rows and the installation row, edited
// together and saved in one transaction.
class EntitySettings {
public:
  explicit EntitySettings(db::Connection &connection) : m_connection(connection) {}

  // CdsEntidade and CdsCliente.
  void load();
  // Both rows in one transaction; the database's message when it refuses.
  std::optional<QString> save();
  // Drops the pending edits of both.
  void cancel();
  bool hasChanges() const { return entities.hasChanges() || cliente.hasChanges(); }

  RegisterTable entities{QStringLiteral("TABEMPRESA"), {QStringLiteral("EMPRESA")}};
  RegisterTable cliente{QStringLiteral("CADCLI"), {QStringLiteral("CGC")}};

private:
  db::Connection &m_connection;
};

// The role tabs' column suffixes, in tab order, and their captions.
struct EntityRole {
  QString tab;
  QString suffix;
  QString mandateStart;
  QString mandateEnd;
  // Empty for the manager, whose CPF box is not checked.
  QString cpfWarning;
};
const QList<EntityRole> &EntityRoles();

// The warning shown on leaving a role's CPF box, or nullopt when the box is
// blank, valid, or of a role without the check.
std::optional<QString> RoleCpfWarning(const EntityRole &role, const QString &cpf);

// The 27 state abbreviations of the accountant's CRC.
const QStringList &StateAbbreviations();

} // namespace girn
