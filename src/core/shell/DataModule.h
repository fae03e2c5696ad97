#pragma once

#include "data/Dataset.h"
#include "db/Firebird.h"

#include <QString>

#include <optional>

namespace girn {

// The data module: the accounting connection, the reference-database
// connection, the installation's client row and the small database services
// everyone uses. Generators own the datasets of their queries; a run in a
// worker thread has a data module of its own.
class DataModule {
public:
  DataModule();

  // Where the two databases are; set from the installation configuration
  // before the first opening.
  void setAccountingSettings(const db::ConnectionSettings &settings) { m_accounting = settings; }
  void setReferenceSettings(const db::ConnectionSettings &settings) { m_reference = settings; }
  const db::ConnectionSettings &accountingSettings() const { return m_accounting; }
  const db::ConnectionSettings &referenceSettings() const { return m_reference; }

  // Opens Conexao when it is closed (no connection character set).
  void openConexao();
  // Closes and opens Conexao again (after a lost connection).
  void reconnect();

  // Runs a query on the reference database: ConexaoPCASP is opened for it
  // with the WIN1252 character set and closed right after.
  Dataset queryReference(const QString &sql, const QList<Value> &params = {});

  // The VALOR of a parameter row of CONFIG_GIRN, trimmed; empty when there
  // is no such row. The module and parameter are bound, not spliced.
  QString RETORNA_PARAMETRO(const QString &modulo, const QString &parametro);

  // One statement on Conexao; on error gives the message the register
  // windows show ("Atenção", error icon). Values typed by a user go in
  // `params`.
  std::optional<QString> ExecSql(const QString &sql, const QList<Value> &params = {});

  // Reloads CdsCliente ("select * from cadcli").
  void loadCliente();

  db::Connection Conexao;
  db::Connection ConexaoPCASP;

  Dataset CdsCliente{QStringLiteral("CdsCliente")};
  Dataset CdsConfig_GIRN{QStringLiteral("CdsConfig_GIRN")};
  Dataset CdsLogErros{QStringLiteral("CdsLogErros")};

  // Field separator: empty until the generator is first shown, then ";".
  QString Delimitador;

private:
  db::ConnectionSettings m_accounting;
  db::ConnectionSettings m_reference;
};

} // namespace girn
