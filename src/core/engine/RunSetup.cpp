#include "engine/RunSetup.h"

namespace girn {

// Each database gets its own copy of the program's credentials, and the two copies differ only in
// the database path.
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
  // The initialization is positional: each value goes to the member of TestEnvironmentValues at
  // the same place.
  return {t.municipalityCode, t.municipalityCnpj, t.cpf,
          t.organ1Code,     t.organ1Type,    t.organ2Code,
          t.organ2Type,    t.unitCode};
}

} // namespace girn
