/*
 * Holds the accounting connection Conexao, opened lazily and kept open, and the reference
 * connection ConexaoPCASP, opened afresh for each query and closed after it. The helpers that read
 * CONFIG_GIRN and cadcli and run statements all open Conexao first, so they can be called in any
 * order.
 */
#include "shell/TDM.h"

#include "data/Errors.h"

namespace girn {

TDM::TDM() {
  CdsNomesArquivos.setColumns({Column{QStringLiteral("Endereco"), Value::Type::Text, 100, 0}});
}

void TDM::openConexao() {
  // An open connection is reused as it is; reconnect forces new settings to take effect.
  if (Conexao.isOpen())
    return;
  db::ConnectionSettings s = m_accounting;
  // The accounting connection always opens with no charset, whatever m_accounting holds.
  s.charset.clear();
  Conexao.open(s);
}

void TDM::reconnect() {
  Conexao.close();
  openConexao();
}

Dataset TDM::queryReference(const QString &sql, const QList<Value> &params) {
  db::ConnectionSettings s = m_reference;
  s.charset = QStringLiteral("WIN1252");
  // Closing first discards any earlier session, so each query runs on a fresh connection, which is
  // closed on success and on failure alike.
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

QString TDM::RETORNA_PARAMETRO(const QString &modulo, const QString &parametro) {
  openConexao();
  Conexao.query(CdsConfig_GIRN,
                QStringLiteral("SELECT A.* FROM CONFIG_GIRN A WHERE A.modulo = ? AND A.parametro = ? "),
                {Value::text(modulo), Value::text(parametro)});
  CdsConfig_GIRN.first();
  // A missing row gives a null text; the dataset is cleared, so no row outlives the call.
  const QString value = CdsConfig_GIRN.eof() ? QString() : CdsConfig_GIRN.text(u"VALOR").trimmed();
  CdsConfig_GIRN.clear();
  return value;
}

void TDM::ExecStatement(const QString &sql) noexcept {
  try {
    openConexao();
    Conexao.execute(sql);
  } catch (...) {
    // Generators run preparation statements that may legitimately fail on
    // some databases (an index that already exists, a column already there).
  }
}

// Success is an empty optional. Only std::exception is caught; other exceptions reach the caller.
std::optional<QString> TDM::ExecSql(const QString &sql, const QList<Value> &params) {
  try {
    openConexao();
    Conexao.execute(sql, params);
    return std::nullopt;
  } catch (const std::exception &) {
    return QStringLiteral("Erro no processo de gravação do registro.\rTente Novamente!");
  }
}

void TDM::loadCliente() {
  openConexao();
  Conexao.query(CdsCliente, QStringLiteral("select * from cadcli"));
}

} // namespace girn
