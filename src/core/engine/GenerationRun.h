#pragma once

#include "engine/Catalogue.h"
#include "engine/Clock.h"
#include "engine/LineWriter.h"
#include "engine/RunObserver.h"
#include "engine/ValidationLog.h"
#include "shell/TDM.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace girn {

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

// The court's test-environment identifiers (from the program's settings).
struct TestEnvironmentValues {
  QString VsCodigoMunicioParaTeste;
  QString VsCnpjMunicipioParaTeste;
  QString VsCpfParaTeste;
  QString VsCodOrgao1ParaTeste = QStringLiteral("01");
  QString VsTipoOrgao1ParaTeste = QStringLiteral("02");
  QString VsCodOrgao2ParaTeste = QStringLiteral("02");
  QString VsTipoOrgao2ParaTeste = QStringLiteral("01");
  QString VsCodUnidadeParaTeste = QStringLiteral("01000");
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
  TDM &dm;
  const Clock &clock;
  RunObserver &observer;
  QString dataFolder; // LOG_ERROS.XML
  TestEnvironmentValues testValues;
  // The generators of each type in run order; tests put their own in.
  std::function<QList<RunStep>(RemittanceType)> steps = RunSteps;
  // The suite's table-definition folder (MG_Receita.xml), with its separator.
  QString tableDefinitionFolder = {};
};

// One generation run: the run values every generator reads, the per-file
// lifecycle (BeginFile, OpenQuery, WriteLine, NextRecord, EndFile) and the
// validation log. Generators are free functions taking the run.
class GenerationRun {
public:
  explicit GenerationRun(RunEnvironment env);
  ~GenerationRun();

  // Looks the entity up as leaving the entity box does; sets OrganCode,
  // EdtOrgao and EdtUnidade. nullopt when the text is blank or no row
  // comes back.
  std::optional<EntityInfo> CheckEntity(const QString &entityText);

  // Validates the choices, runs the generators of the type, packs the
  // output and saves the log. Errors raised by a generator (database,
  // conversion, file) propagate: the file being written is removed and no
  // archive is made.
  RunOutcome execute(const RunChoices &choices);

  // --- Per-file lifecycle, used by the generators ---
  bool BeginFile(const QString &caption);
  void OpenQuery(const QString &sql, Dataset &dataset);
  void OpenQuery2(const QString &sql, Dataset &dataset) { OpenQuery(sql, dataset); }
  void NextRecord();
  void EndFile();
  void WriteLine(const QString &line, bool lineEnd);
  void WriteNoDataRecord();
  void LogProblem(const QString &label, const QString &problem, const QString &remedy);
  bool IsFileSelected(const QString &itemNumber);
  void ClearWorkFilters();
  void setPartialTotal(qsizetype total);

  TDM &dm() { return m_env.dm; }
  const Clock &clock() const { return m_env.clock; }
  ValidationLog &log() { return m_log; }
  const RunChoices &choices() const { return m_choices; }
  const QString &tableDefinitionFolder() const { return m_env.tableDefinitionFolder; }
  // The entity code as spliced into the generators' SQL: the validated whole
  // number, never the raw text of the box.
  QString EntityText() const { return QString::number(EntityCode); }
  int lineCounter() const;
  const QString &currentFileName() const { return m_fileName; }

  // --- Run values ---
  qint64 EntityCode = 0;
  QString EntityCnpj;
  bool IsPrefecture = false;
  QString OrganCode;
  QString EdtOrgao;
  QString EdtUnidade;
  QString MunicipalityCode;
  QString ExerciseYear;
  QString ReferenceMonth;
  QString MonthStart;
  QString MonthEnd;
  QString GenerationDate;
  int LrfPeriod = 0;
  QString OutputFolder;
  QString ArchiveBaseName;
  bool ChLicitacao = false;
  bool VbGerarEmAmbienteTeste = false;
  TestEnvironmentValues test;
  // Cleared by the statements generators for a file's last record, whose
  // line then ends without CR LF.
  bool PulaLinha = true;

  static int CountFileLines(const QString &path);
  static QString FileSizeText(const QString &path);

private:
  std::optional<ValidationFailure> validate(RemittanceType *type);
  void takeRunValues();
  void runGenerators(RemittanceType type);
  QString archiveBaseName(RemittanceType type) const;
  void saveLog();
  void reportFile();

  RunEnvironment m_env;
  RunChoices m_choices;
  ValidationLog m_log;
  QStringList m_catalogue; // entries of the chosen type
  QStringList m_ticked;

  // Current file
  std::unique_ptr<LineWriter> m_writer;
  QString m_fileName;
  QString m_fullName;
  QString m_catalogueEntry;
  FileRow m_row;
  QList<FileRow> m_files;
  int m_totalProgress = 0;
  int m_totalMaximum = 0;
  int m_partialProgress = 0;
  int m_partialMaximum = 0;
};

// The entity box's text as a whole number, blanks around it tolerated.
// Throws ConversionError, the message the window shows, when it is not one.
qint64 EntityCodeOf(const QString &entityText);

// Brings a few tables of the accounting database into the form the
// generators expect; runs before every run.
void PrepareRunData(GenerationRun &run);

} // namespace girn
