/*
 * Keeps the entities' rows and the installation row over one connection, loading them, saving them
 * together and reverting both. It also serves two fixed lists built on first use: the role tabs
 * with their mandate columns and CPF warnings, and the state abbreviations.
 */
#include "registers/EntitySettings.h"

#include "engine/Helpers.h"

namespace girn {

// Entities come ordered by EMPRESA. The cadcli query gives no order.
void EntitySettings::load() {
  entities.load(m_connection, QStringLiteral("SELECT * FROM TABEMPRESA ORDER BY EMPRESA ASC"));
  cliente.load(m_connection, QStringLiteral("select * from cadcli"));
}

// Both tables are passed to WriteBack together, and its result is returned as it is.
std::optional<QString> EntitySettings::save() {
  return WriteBack(m_connection, {&entities, &cliente});
}

// Reverts both tables, so a cancel never leaves one table edited and the other not.
void EntitySettings::cancel() {
  entities.revertAll();
  cliente.revertAll();
}

// A function-local static, built once on first call. Each of the six entries reads as tab caption,
// column suffix, mandate start column, mandate end column, and CPF warning.
const QList<EntityRole> &EntityRoles() {
  static const QList<EntityRole> roles = {
      {QStringLiteral("Gestor do Orgão"), QStringLiteral("_GESTOR"), QStringLiteral("INIMANDATO_GESTOR"),
       QStringLiteral("FIMMANDATO_GESTOR"), QString()},
      {QStringLiteral("Dados Autoridade"), QStringLiteral("_AUTORID"),
       QStringLiteral("INIMANDATO_AUTORIDADE"), QStringLiteral("FIMMANDATO_AUTORIDADE"),
       QStringLiteral("Campo CPF DA AUTORIDADE Inválido!")},
      {QStringLiteral("Dados Contador"), QStringLiteral("_CONT"), QStringLiteral("INIMANDATO_CONTADOR"),
       QStringLiteral("FIMMANDATO_CONTADOR"), QStringLiteral("Campo CPF DO CONTADOR Inválido!")},
      {QStringLiteral("Dados Tesoureiro"), QStringLiteral("_TESOU"), QStringLiteral("INIMANDATO_TESOUREIRO"),
       QStringLiteral("FIMMANDATO_TESOUREIRO"), QStringLiteral("Campo CPF DO TESOUREIRO Inválido!")},
      {QStringLiteral("Autorizador de Despesa"), QStringLiteral("_ORDENA"),
       QStringLiteral("INIMANDATO_ORDENADOR"), QStringLiteral("FIMMANDATO_ORDENADOR"),
       QStringLiteral("Campo CPF DO AUTORIZADOR DE DESPESA Inválido!")},
      {QStringLiteral("Secretário de Finanças"), QStringLiteral("_FINAN"),
       QStringLiteral("INIMANDATO_FINANCAS"), QStringLiteral("FIMMANDATO_FINANCAS"),
       QStringLiteral("Campo CPF DO SECRETÁRIO DE FINANÇAS Inválido!")},
  };
  return roles;
}

// Returns nullopt in three cases, checked in this order: the role has no warning, the trimmed CPF
// is blank, or the trimmed CPF passes IsValidCpf.
std::optional<QString> RoleCpfWarning(const EntityRole &role, const QString &cpf) {
  if (role.cpfWarning.isEmpty() || cpf.trimmed().isEmpty() || IsValidCpf(cpf.trimmed()))
    return std::nullopt;
  return role.cpfWarning;
}

// Built once on first call. The list is not sorted by abbreviation (AP comes before AM), so a
// position in it does not follow the letters.
const QStringList &StateAbbreviations() {
  static const QStringList states = {
      QStringLiteral("AC"), QStringLiteral("AL"), QStringLiteral("AP"), QStringLiteral("AM"),
      QStringLiteral("BA"), QStringLiteral("CE"), QStringLiteral("DF"), QStringLiteral("ES"),
      QStringLiteral("GO"), QStringLiteral("MA"), QStringLiteral("MT"), QStringLiteral("MS"),
      QStringLiteral("MG"), QStringLiteral("PA"), QStringLiteral("PB"), QStringLiteral("PR"),
      QStringLiteral("PE"), QStringLiteral("PI"), QStringLiteral("RJ"), QStringLiteral("RN"),
      QStringLiteral("RS"), QStringLiteral("RO"), QStringLiteral("RR"), QStringLiteral("SC"),
      QStringLiteral("SP"), QStringLiteral("SE"), QStringLiteral("TO")};
  return states;
}

} // namespace girn
