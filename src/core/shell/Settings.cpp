/*
 * Each INI key is bound to a ProgramSettings member through a table of section, key and field
 * pointer, and load and save both walk that table, so they always cover the same keys. load starts
 * from a default-constructed object and lets each present, non-blank key replace its field. When
 * the file is missing, load first writes the defaults instead. save reads the existing file,
 * rewrites each key's line through IniFile::setValue so other lines and comments survive, and
 * saves the result owner-only.
 */
#include "shell/Settings.h"

#include "data/Errors.h"
#include "shell/IniFile.h"

#include <QDir>
#include <QFileInfo>

#include <vector>

namespace girn {

namespace {

// One INI key and the member it fills; field points into the ProgramSettings given to entries, so
// an entry is usable only while that object lives.
struct Entry {
  const char *section;
  const char *key;
  QString *field;
};

// The pointers refer to s itself, so load and save must call this on the very object they fill or
// read.
std::vector<Entry> entries(ProgramSettings &s) {
  ProgramSettings::TestEnvironment &t = s.testEnvironment;
  return {
      {"BancoDados", "Usuario", &s.databaseUser},
      {"BancoDados", "Senha", &s.databasePassword},
      {"Enderecos", "SiteDownload", &s.downloadSite},
      {"Enderecos", "PortalSicom", &s.sicomPortal},
      {"Fornecedor", "Cnpj", &s.supplierCnpj},
      {"AmbienteTeste", "CodigoMunicipio", &t.municipalityCode},
      {"AmbienteTeste", "CnpjMunicipio", &t.municipalityCnpj},
      {"AmbienteTeste", "Cpf", &t.cpf},
      {"AmbienteTeste", "CodOrgao1", &t.organ1Code},
      {"AmbienteTeste", "TipoOrgao1", &t.organ1Type},
      {"AmbienteTeste", "CodOrgao2", &t.organ2Code},
      {"AmbienteTeste", "TipoOrgao2", &t.organ2Type},
      {"AmbienteTeste", "CodUnidade", &t.unitCode},
      {"Clientes", "CnpjCorrecoesLicitacao", &s.procurementCorrectionsCnpj},
      {"Clientes", "CnpjPlanoContas", &s.accountPlanCnpj},
      {"Arquivos", "ListaMunicipios", &s.municipalityListFile},
  };
}

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

} // namespace

QString ProgramSettings::filePath(const QString &folder) {
  return QDir(folder).filePath(QString::fromLatin1(kFileName));
}

ProgramSettings ProgramSettings::load(const QString &folder) {
  ProgramSettings settings;
  const QString path = filePath(folder);
  // No file yet: the defaults are written so the user finds a complete file to edit, and are
  // returned as they are.
  if (!QFileInfo::exists(path)) {
    try {
      settings.save(folder);
    } catch (const FileError &) {
      // A folder the user may not write to: the defaults still serve.
    }
    return settings;
  }
  const IniFile ini = IniFile::load(path);
  for (const Entry &e : entries(settings))
    *e.field = ini.value(QString::fromLatin1(e.section), QString::fromLatin1(e.key), *e.field);
  return settings;
}

void ProgramSettings::save(const QString &folder) const {
  const QString path = filePath(folder);
  IniFile ini = IniFile::load(path);
  // entries needs a non-const object to hand out field pointers, so save works on a copy of *this.
  ProgramSettings copy = *this;
  for (const Entry &e : entries(copy))
    ini.setValue(QString::fromLatin1(e.section), QString::fromLatin1(e.key), *e.field);
  ini.save(path, kOwnerOnly);
}

QString ProgramSettings::municipalityListPath(const QString &programFolder) const {
  return QDir(programFolder).filePath(municipalityListFile);
}

db::ConnectionSettings ProgramSettings::credentials() const {
  db::ConnectionSettings s;
  s.user = databaseUser;
  s.password = databasePassword;
  return s;
}

} // namespace girn
