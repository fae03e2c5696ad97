#pragma once

#include "db/Firebird.h"

#include <QString>

namespace girn {

// The program's own settings file, kept beside the installation INI in use
// (which the program only reads). It holds the values each installation sets
// for itself. The file holds the database password, so it is created
// readable and writable by its owner only.
struct ProgramSettings {
  static constexpr const char *kFileName = "girn-gerador.ini";

  // [BancoDados] The fixed login of both database connections. Never logged
  // or shown.
  QString databaseUser = QStringLiteral("GIRNSIC1");
  QString databasePassword = QStringLiteral("tcmg");

  // [Enderecos] The download site named in the structure-error messages and
  // the court's portal opened from the main window.
  QString downloadSite = QStringLiteral("www.quelmax.com.br");
  QString sicomPortal = QStringLiteral("https://portalsicom1.tce.mg.gov.br/");

  // [Fornecedor] The CNPJ of the company that supplies the system, written in
  // the identification file.
  QString supplierCnpj = QStringLiteral("12345678000195");

  // [AmbienteTeste] The court's test-environment identifiers the generators
  // write instead of the entity's own when the test environment is ticked.
  struct TestEnvironment {
    QString municipalityCode = QStringLiteral("M0001");
    QString municipalityCnpj = QStringLiteral("11222333000181");
    QString cpf = QStringLiteral("11144477735");
    QString organ1Code = QStringLiteral("01");
    QString organ1Type = QStringLiteral("02");
    QString organ2Code = QStringLiteral("02");
    QString organ2Type = QStringLiteral("01");
    QString unitCode = QStringLiteral("01000");
    bool operator==(const TestEnvironment &) const = default;
  } testEnvironment;

  // [Clientes] The CNPJs of the client databases that get client-specific
  // repairs; empty means no database gets them. The procurement corrections
  // compare the client row's CGC with the first, the account-plan mapping
  // with the second (written 99999999/9999-99, as CGC holds it).
  QString procurementCorrectionsCnpj;
  QString accountPlanCnpj;

  // [Arquivos] The municipality list, relative to the program folder unless
  // absolute.
  QString municipalityListFile = QStringLiteral("municipios_mg.txt");

  // Reads folder/girn-gerador.ini; an absent or blank key gets its default.
  // A missing file is created with the defaults (where the folder allows)
  // and the defaults are returned.
  static ProgramSettings load(const QString &folder);
  bool operator==(const ProgramSettings &) const = default;
  // Writes every key to folder/girn-gerador.ini, owner-only. Raises FileError.
  void save(const QString &folder) const;

  static QString filePath(const QString &folder);
  QString municipalityListPath(const QString &programFolder) const;
  // The database login; the caller sets the database path.
  db::ConnectionSettings credentials() const;
};

} // namespace girn
