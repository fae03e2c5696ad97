#include "engine/RunSetup.h"

namespace girn {

void ConfigureDataModule(DataModule &dm, const SuiteConfig &config, const ProgramSettings &settings) {
  db::ConnectionSettings accounting = settings.credentials();
  accounting.database = config.AccountingDatabasePath();
  dm.setAccountingSettings(accounting);
  db::ConnectionSettings reference = settings.credentials();
  reference.database = config.ReferenceDatabasePath();
  dm.setReferenceSettings(reference);
}

TestEnvironmentValues TestValuesOf(const ProgramSettings &settings) {
  const auto &t = settings.testEnvironment;
  return {t.VsCodigoMunicioParaTeste, t.VsCnpjMunicipioParaTeste, t.VsCpfParaTeste,
          t.VsCodOrgao1ParaTeste,     t.VsTipoOrgao1ParaTeste,    t.VsCodOrgao2ParaTeste,
          t.VsTipoOrgao2ParaTeste,    t.VsCodUnidadeParaTeste};
}

} // namespace girn
