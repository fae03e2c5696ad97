#pragma once

#include "data/Dataset.h"
#include "engine/Catalogue.h"
#include "engine/Clock.h"
#include "engine/OutputFile.h"
#include "engine/RunObserver.h"
#include "engine/ValidationLog.h"
#include "shell/DataModule.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace girn {

class PackAhead;

// The choices of the generator window (or of the command line).
struct RunChoices {
  int typeIndex = -1;        // index in the type box; -1 when none is chosen
  QString monthEntry;        // text of the month box ("01 - JANEIRO", "13")
  QString municipalityEntry; // "3106 - ..." or the four-digit code alone
  QString outputFolder;      // the chosen folder
  QString entityText;        // text of the entity box
  int lrfIndex = -1;         // 0 "1 - SEMESTRAL", 1 "2 - NÃO SEMESTRAL"
  bool noLicitacaoInEmpenho = false;
  bool testEnvironment = false;
  bool zip = true; // "Zipar Arquivos Gerados?"
  // Ticked catalogue entries (their texts); every entry when not set.
  std::optional<QStringList> ticked;
};

// The court's test-environment identifiers (from the program's settings),
// written by some files instead of the entity's own data.
struct TestEnvironmentValues {
  QString municipalityCode; // a capital letter and four digits
  QString municipalityCnpj;
  QString cpf;
  QString organ1Code = QStringLiteral("01");
  QString organ1Type = QStringLiteral("02");
  QString organ2Code = QStringLiteral("02");
  QString organ2Type = QStringLiteral("01");
  QString unitCode = QStringLiteral("01000");
};

// The values every generator of a run reads, fixed before the first file.
struct RunValues {
  qint64 entityCode = 0;
  QString entityCnpj;                      // digits of the entity's CGC
  bool isPrefecture = false;               // the entity's TIPO is "1"
  QString organCode;                       // the entity's court organ code, two digits
  QString entityOrgan;                     // the entity's CODIGO_ORG, two digits
  QString entityUnit;                      // the entity's COD_UNID, two digits
  QString municipalityCode;                // "0" and the four digits of the municipality
  QString exerciseYear;                    // CADCLI.MEXER
  QString referenceMonth;                  // "01" to "12", or "13"
  QString monthStart;                      // "01/MM/YYYY"
  QString monthEnd;                        // "DD/MM/YYYY", the month's last day
  QString generationDate;                  // DDMMYYYY
  int lrfPeriod = 0;                       // 1 half-yearly, 2 not (planning instruments)
  QString outputFolder;                    // the chosen folder and the type's subfolder
  QString archiveBaseName;                 // empty until the last file has been written
  bool noProcurementInCommitments = false; // "Não Exportar Nº de Licitação nos Empenhos"
  bool testEnvironment = false;
  TestEnvironmentValues test;

  // The entity code as spliced into SQL: the validated whole number, never
  // the raw text of the entity box.
  QString entityText() const { return QString::number(entityCode); }
  // The month's first and last days as dates, to bind in queries; invalid
  // for month 13.
  QDate monthStartDate() const;
  QDate monthEndDate() const;
};

// The controls a validation message puts the focus on.
enum class ChoiceControl { Type, Month, Municipality, Folder, Entity, Lrf };

struct ValidationFailure {
  QString message;
  MessageIcon icon = MessageIcon::Information;
  ChoiceControl control;
  bool openFolderDialog = false;
};

struct RunOutcome {
  std::optional<ValidationFailure> invalid; // set when the run stopped at validation
  int errors = 0;
  int warnings = 0;
  QString finalTitle;
  MessageIcon finalIcon = MessageIcon::Information;
  QString finalMessage;
  QString archivePath;
  bool archiveCreated = false;
  // With packing asked and no archive: "Não foi possível zipar os arquivos!!..."
  QString zipFailure;
  bool cancelled = false;
  QList<FileRow> files;
};

// The entity as the entity box shows it.
struct EntityInfo {
  QString name;
  QString organCode;
  QString organ; // EdtOrgao
  QString unit;  // EdtUnidade
};

// Where a run reads and writes besides the output folder.
struct RunEnvironment {
  DataModule &dm;
  const Clock &clock;
  RunObserver &observer;
  QString dataFolder; // LOG_ERROS.XML
  TestEnvironmentValues testValues;
  // The files of each type and their generators; tests hand in their own.
  CatalogueFn catalogue;
  // The suite's table-definition folder (MG_Receita.xml), with its separator.
  QString tableDefinitionFolder = {};
  // The CNPJ of the one client database that gets the procurement
  // corrections at the start of a run (the program's settings); empty: none.
  QString procurementCorrectionsCnpj = {};
  // The CNPJ of the software's supplier that ORGAO reports (the program's
  // settings); empty: the built-in default.
  QString supplierCnpj = {};
};

// One generation run: it validates the choices, fixes the run values, and
// for every ticked entry of the type's catalogue opens the file, calls its
// generator and commits the file (or drops it when the generator throws);
// then it packs the output and saves the validation log.
class GenerationRun {
public:
  explicit GenerationRun(RunEnvironment env);
  ~GenerationRun();

  // Looks the entity up as leaving the entity box does. nullopt when the
  // text is blank or no row comes back.
  std::optional<EntityInfo> CheckEntity(const QString &entityText);

  // Validates the choices, runs the generators of the type, packs the
  // output and saves the log. Errors raised by a generator (database,
  // conversion, file) propagate: the file being written is removed and no
  // archive is made.
  RunOutcome execute(const RunChoices &choices);

  // --- For the generators ---
  const RunValues &values() const { return m_values; }
  const RunChoices &choices() const { return m_choices; }

  // Runs a query of the current file on the accounting database and hands
  // its rows to the generator; the query is echoed to the SQL tab.
  Dataset OpenQuery(const QString &sql, const QList<Value> &params = {});
  // The same inside the generator's own transaction (it sees what the
  // transaction changed).
  Dataset OpenQuery(db::Transaction &transaction, const QString &sql, const QList<Value> &params = {});
  // Runs a statement whose failure must not stop the run (the database may
  // refuse it). A failure is logged as a warning of the current file naming
  // `what` and the database's message. True when it ran.
  bool ExecStatement(const QString &what, const QString &sql, const QList<Value> &params = {});
  // The same for statements run by the generator itself (in its own
  // transaction, say).
  bool ExecStatement(const QString &what, const std::function<void()> &statement);

  // Progress of the current file's records.
  void setPartialTotal(qsizetype total);
  // Steps the records progress bar.
  void NextRecord();
  // Moves the rows to their next record and steps the progress bar.
  void NextRecord(Dataset &rows);

  // A problem of the current file's record being written; an error unless
  // the log's WarningMode is set.
  void LogProblem(const QString &label, const QString &problem, const QString &remedy);
  void LogWarning(const QString &label, const QString &problem, const QString &remedy);

  DataModule &dm() { return m_env.dm; }
  const Clock &clock() const { return m_env.clock; }
  ValidationLog &log() { return m_log; }
  const QString &tableDefinitionFolder() const { return m_env.tableDefinitionFolder; }
  const QString &procurementCorrectionsCnpj() const { return m_env.procurementCorrectionsCnpj; }
  const QString &supplierCnpj() const { return m_env.supplierCnpj; }
  // The current file's line counter: the number of its next record.
  int lineCounter() const;
  QString currentFileName() const;

  static int CountFileLines(const QString &path);
  static QString FileSizeText(const QString &path);

private:
  std::optional<ValidationFailure> validate(RemittanceType *type);
  void takeRunValues();
  void echoQuery(const QString &sql);
  void runGenerators(const RemittanceCatalogue &catalogue);
  void writeFile(const CatalogueEntry &entry);
  void fileFinished(OutputFile &file);
  QString archiveBaseName(RemittanceType type) const;

  RunEnvironment m_env;
  RunChoices m_choices;
  RunValues m_values;
  ValidationLog m_log;
  QStringList m_ticked; // entries of the chosen type to write

  // The file being written, and its row in the file list.
  OutputFile *m_file = nullptr;
  QString m_catalogueEntry;
  FileRow m_row;
  QStringList m_written; // paths of the files this run wrote
  PackAhead *m_packAhead = nullptr; // while the generators run
  bool m_cancelled = false;
  QList<FileRow> m_files;
  int m_totalProgress = 0;
  int m_totalMaximum = 0;
  int m_partialProgress = 0;
  int m_partialMaximum = 0;
};

// The entity box's text as a whole number, blanks around it tolerated.
// Throws ConversionError, the message the window shows, when it is not one.
qint64 EntityCodeOf(const QString &entityText);

} // namespace girn
