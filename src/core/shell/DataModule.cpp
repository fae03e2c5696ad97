/*
 * Keeps two database connections. Conexao is opened once and then reused by parameter lookups,
 * statements and the client reload. ConexaoPCASP is opened fresh for each reference query and
 * closed again, whether the query succeeds or throws.
 */
#include "shell/DataModule.h"

#include "data/Errors.h"

namespace girn {

DataModule::DataModule() = default;

void DataModule::openConexao() {
  if (Conexao.isOpen())
    return;
  db::ConnectionSettings s = m_accounting;
  // The accounting connection always opens without a character set, even when the configured
  // settings carry one.
  s.charset.clear();
  Conexao.open(s);
}

void DataModule::reconnect() {
  Conexao.close();
  openConexao();
}

Dataset DataModule::queryReference(const QString &sql, const QList<Value> &params) {
  db::ConnectionSettings s = m_reference;
  s.charset = QStringLiteral("WIN1252");
  // Closing first means a connection left open elsewhere is replaced by one with the WIN1252
  // settings.
  ConexaoPCASP.close();
  ConexaoPCASP.open(s);
  try {
    Dataset result = ConexaoPCASP.query(sql, params);
    ConexaoPCASP.close();
    return result;
  } catch (...) {
    ConexaoPCASP.close();
    throw;
  }
}

QString DataModule::RETORNA_PARAMETRO(const QString &modulo, const QString &parametro) {
  openConexao();
  Conexao.query(CdsConfig_GIRN,
                QStringLiteral("SELECT A.* FROM CONFIG_GIRN A WHERE A.modulo = ? AND A.parametro = ? "),
                {Value::text(modulo), Value::text(parametro)});
  CdsConfig_GIRN.first();
  // After first(), eof() means no row matched, so a missing parameter yields an empty string.
  const QString value = CdsConfig_GIRN.eof() ? QString() : CdsConfig_GIRN.text(u"VALOR").trimmed();
  CdsConfig_GIRN.clear();
  return value;
}

std::optional<QString> DataModule::ExecSql(const QString &sql, const QList<Value> &params) {
  try {
    openConexao();
    Conexao.execute(sql, params);
    return std::nullopt;
  } catch (const std::exception &) {
    // Every std::exception gives the same fixed text. nullopt is the only sign of success.
    return QStringLiteral("Erro no processo de gravação do registro.\rTente Novamente!");
  }
}

void DataModule::loadCliente() {
  openConexao();
  Conexao.query(CdsCliente, QStringLiteral("select * from cadcli"));
}

} // namespace girn
