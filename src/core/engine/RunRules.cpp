/*
 * Holds the checks the window runs on the entity and the population before a run. Both checks read
 * through the data module.
 */
#include "engine/RunRules.h"

#include "engine/Helpers.h"

namespace girn {

namespace {

QString twoDigitCode(const QString &raw) {
  return RightChars(ZeroFillDigits(RemoveSpaces(raw), 2), 2);
}

} // namespace

std::optional<EntityInfo> LookUpEntity(DataModule &dm, const QString &entityText) {
  bool isNumber = false;
  const qint64 code = entityText.trimmed().toLongLong(&isNumber);
  // Blank or non-integer text fails here, before the connection is opened.
  if (!isNumber)
    return std::nullopt;
  dm.openConexao();
  const Dataset row = dm.Conexao.query(
      QStringLiteral("SELECT Nome,CodAudesp,Codigo_Org,Cod_Unid FROM TabEmpresa WHERE empresa = ?"),
      {Value::integer(code)});
  // No entity with that code also gives nullopt.
  if (row.isEmpty())
    return std::nullopt;
  EntityInfo info;
  info.name = row.text(u"NOME").trimmed();
  info.organCode = twoDigitCode(row.text(u"CODAUDESP"));
  info.organ = twoDigitCode(row.text(u"CODIGO_ORG"));
  info.unit = twoDigitCode(row.text(u"COD_UNID"));
  return info;
}

qint64 MunicipalityInhabitants(DataModule &dm) {
  dm.loadCliente();
  // Only the client dataset's current row is read; at eof there is no client row, and the
  // population is 0.
  return dm.CdsCliente.eof() ? 0 : dm.CdsCliente.field(u"HABITANTES").asInteger();
}

std::optional<ValidationFailure> InhabitantsProblem(qint64 inhabitants) {
  // Both zero and a negative count produce the message.
  if (inhabitants > 0)
    return std::nullopt;
  return ValidationFailure{
      QStringLiteral("Informe o nº de Habitantes do Município em Configurações / Entidades"),
      MessageIcon::Information, ChoiceControl::Lrf};
}

} // namespace girn
