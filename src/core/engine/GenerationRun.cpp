/*
 * Drives one generation run. It validates the user's choices, writes each ticked catalogue file
 * through its generator, packs the written files into a ZIP and reports the outcome. execute calls
 * validate, takeRunValues, runGenerators and PackRun in that order. runGenerators calls writeFile
 * once per ticked entry. writeFile exposes the open OutputFile through m_file, so OpenQuery,
 * LogProblem and the progress calls can find the current file's name and line. m_values, m_log,
 * m_ticked and m_written are filled by earlier steps and read by later ones.
 */
#include "engine/GenerationRun.h"

#include "data/DataPacket.h"
#include "data/Errors.h"
#include "engine/FieldFormat.h"
#include "engine/FolderLock.h"
#include "engine/Helpers.h"
#include "engine/PackAhead.h"
#include "engine/Packaging.h"
#include "shell/SuiteConfig.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <algorithm>
#include <limits>

namespace girn {

namespace {

const QString kLogFileName = QString::fromUtf16(ValidationLog::kFileName);

// Whole number as StrToInt reads it; blanks around it are tolerated.
std::optional<qint64> parseWholeNumber(const QString &text) {
  bool ok = false;
  // Blanks around the number are trimmed before reading, so " 12 " gives 12, while "1.5" or ""
  // gives nullopt.
  const qint64 v = text.trimmed().toLongLong(&ok);
  if (!ok)
    return std::nullopt;
  return v;
}

QString twoDigitCode(const QString &raw) {
  return RightChars(ZeroFillDigits(RemoveSpaces(raw), 2), 2);
}

} // namespace

// Throws ConversionError both for text that is not a whole number and for one outside 32 bits,
// such as "3000000000".
qint64 EntityCodeOf(const QString &entityText) {
  const auto code = parseWholeNumber(entityText);
  // The entity column is a 32-bit integer: a larger code cannot be an entity.
  if (!code || *code < std::numeric_limits<qint32>::min() || *code > std::numeric_limits<qint32>::max())
    throw ConversionError(QStringLiteral("'%1' is not a valid integer value").arg(entityText));
  return *code;
}

GenerationRun::GenerationRun(RunEnvironment env) : m_env(std::move(env)) {}

GenerationRun::~GenerationRun() = default;

std::optional<EntityInfo> GenerationRun::CheckEntity(const QString &entityText) {
  // The organ fields are cleared first, so a failed lookup leaves them empty rather than holding
  // the previous entity's codes.
  m_values.organCode.clear();
  m_values.entityOrgan.clear();
  m_values.entityUnit.clear();
  // Blank, non-numeric, out-of-range and unknown entities all give nullopt without throwing. The
  // connection is opened only once the text has passed these checks.
  if (entityText.trimmed().isEmpty())
    return std::nullopt;
  const auto code = parseWholeNumber(entityText);
  if (!code || *code < std::numeric_limits<qint32>::min() || *code > std::numeric_limits<qint32>::max())
    return std::nullopt;
  m_env.dm.openConexao();
  const Dataset row = m_env.dm.Conexao.query(
      QStringLiteral("SELECT Nome,CodAudesp,Codigo_Org,Cod_Unid FROM TabEmpresa WHERE empresa = ?"),
      {Value::integer(*code)});
  if (row.isEmpty())
    return std::nullopt;
  EntityInfo info;
  info.name = row.text(u"NOME").trimmed();
  m_values.organCode = twoDigitCode(row.text(u"CODAUDESP"));
  m_values.entityOrgan = twoDigitCode(row.text(u"CODIGO_ORG"));
  m_values.entityUnit = twoDigitCode(row.text(u"COD_UNID"));
  info.organCode = m_values.organCode;
  info.organ = m_values.entityOrgan;
  info.unit = m_values.entityUnit;
  return info;
}

RunOutcome GenerationRun::execute(const RunChoices &choices) {
  RunObserver &obs = m_env.observer;
  DataModule &dm = m_env.dm;
  // The choices are stored before anything else, because validate and takeRunValues read m_choices
  // rather than the argument.
  m_choices = choices;
  RunOutcome outcome;

  // 1. The entity must be a whole number before anything else happens.
  if (!IsBlank(choices.entityText))
    m_values.entityCode = EntityCodeOf(choices.entityText);

  // 2-5. Reset, prepare the database, remember the choices.
  m_log.reset();
  m_files.clear();
  obs.runReset();
  obs.sqlEcho(QString());
  // The type's prepare step runs before validation, and only when the index names a type whose
  // catalogue has one.
  if (const auto chosen = TypeByIndex(choices.typeIndex))
    if (const PrepareFn prepare = m_env.catalogue(*chosen).prepare)
      prepare(*this);
  obs.rememberChoices(choices);
  dm.CdsLogErros.clear();
  m_written.clear();

  // 6-8. Validation.
  RemittanceType type = RemittanceType::AcompMens;
  // A failed validation returns before the log file, the output folder or any archive is touched.
  if (auto failure = validate(&type)) {
    outcome.invalid = failure;
    return outcome;
  }

  // 9-10.
  obs.labels(QStringLiteral("Iniciando Processo..."), QStringLiteral("Iniciando Processo..."));
  const QString logPath =
      m_env.dataFolder.isEmpty() ? QString() : WithTrailingSeparator(m_env.dataFolder) + kLogFileName;
  // The previous log is replaced with this run's empty log at the start and rewritten with the
  // final entries at step 15. With no data folder, no log file is written.
  if (!logPath.isEmpty()) {
    QFile::remove(logPath);
    WriteDataPacketFile(logPath, m_log.toDataset());
  }

  // 11-12.
  takeRunValues();
  obs.fileListCleared();
  m_totalProgress = 0;
  // The maximum counts the ticked entries, while the progress advances once for each file written.
  m_totalMaximum = static_cast<int>(m_ticked.size());
  m_partialProgress = 0;
  m_partialMaximum = 0;
  obs.totalProgress(0, m_totalMaximum);
  obs.partialProgress(0, 0);

  // 13. The generators of the type; a stale archive of the same name goes
  // first, so a run that stops half-way leaves none that looks complete.
  m_values.outputFolder =
      WithTrailingSeparator(WithTrailingSeparator(choices.outputFolder) + TypeInfo(type).subfolder);
  // Held to the end of the run: no other run writes, packs or deletes here.
  const FolderLock folderLock(m_values.outputFolder);
  // The archive name depends on values set by takeRunValues, so that call must come first.
  QFile::remove(m_values.outputFolder + archiveBaseName(type) + QStringLiteral(".ZIP"));
  // Each finished file is compressed for the archive on another thread
  // while the next one's statements run.
  PackAhead packAhead;
  m_packAhead = &packAhead;
  // The guard clears m_packAhead on every exit, exceptions included. It is destroyed before
  // packAhead, so fileFinished never reaches a PackAhead that has gone.
  const auto forgetPackAhead = qScopeGuard([this] { m_packAhead = nullptr; });
  runGenerators(m_env.catalogue(type));
  m_values.archiveBaseName = archiveBaseName(type);

  // 14. Packing.
  const PackResult pack = PackRun(
      m_values.outputFolder, m_values.archiveBaseName + QStringLiteral(".ZIP"),
      [&obs](const QString &q) { return obs.confirm(q); }, m_written, &packAhead);
  // Files the archive took from earlier runs, or left out for their name,
  // are the archive's warnings: a stale file must not reach the court
  // unnoticed.
  if (!pack.warnings.isEmpty()) {
    m_log.beginFile(m_values.archiveBaseName);
    // These warnings are logged under the archive's name as a separate section of the log.
    for (const PackWarning &w : pack.warnings)
      LogWarning(w.label, w.problem, w.remedy);
  }
  outcome.archivePath = pack.archivePath;
  outcome.archiveCreated = pack.created;
  if (pack.nameChosen)
    obs.archiveFolder(QFileInfo(pack.archivePath).absolutePath());

  // 15. Report and save the log.
  outcome.cancelled = m_cancelled;
  outcome.errors = m_log.totalErrors();
  outcome.warnings = m_log.totalWarnings();
  // Errors outrank warnings. With no log entries at all the result is "OK", and with entries but
  // no errors it is "Advertências".
  if (outcome.errors > 0) {
    outcome.finalTitle = QStringLiteral("ERRO");
    outcome.finalIcon = MessageIcon::Error;
    outcome.finalMessage = QStringLiteral("Existem Arquivos Gerados com Erro!");
  } else if (m_log.entries().isEmpty()) {
    outcome.finalTitle = QStringLiteral("OK");
    outcome.finalIcon = MessageIcon::Information;
    outcome.finalMessage = QStringLiteral("Arquivos Gerados com Sucesso!");
  } else {
    outcome.finalTitle = QStringLiteral("Advertências");
    outcome.finalIcon = MessageIcon::Warning;
    outcome.finalMessage =
        QStringLiteral("Concluido com Sucesso, porem, existem Arquivos Gerados com Advertências!");
  }
  if (!logPath.isEmpty())
    WriteDataPacketFile(logPath, m_log.toDataset());

  // 16. The plain files go only when the archive holds them.
  if (choices.zip) {
    // The plain files are deleted only when ZIP was chosen and the archive was created. Otherwise
    // they stay on disk and zipFailure carries the message.
    if (pack.created) {
      for (const QString &path : std::as_const(m_written))
        QFile::remove(path);
    } else {
      outcome.zipFailure =
          QStringLiteral("Não foi possível zipar os arquivos!!\rOs mesmos deverão ser zipados manualmente");
    }
  }

  // 17 is the window's: the labels stay until the report has been read.
  outcome.files = m_files;
  return outcome;
}

std::optional<ValidationFailure> GenerationRun::validate(RemittanceType *type) {
  // The checks run in a fixed order: type, municipality, folder, entity, month or LRF. The first
  // one that fails returns a failure naming the control to fix.
  const auto chosen = TypeByIndex(m_choices.typeIndex);
  if (!chosen)
    return ValidationFailure{QStringLiteral("Selecione pelo menos um Tipo de Geração."),
                             MessageIcon::Information, ChoiceControl::Type};
  *type = *chosen;
  const QString municipality = m_choices.municipalityEntry.left(4);
  // The first four characters must all be digits: "3106 - ..." passes, while "31 - X" fails.
  if (municipality.size() < 4 || DigitsOnly(municipality) != municipality)
    return ValidationFailure{QStringLiteral("Escolha o Município!"), MessageIcon::Information,
                             ChoiceControl::Municipality};
  if (IsBlank(m_choices.outputFolder) || m_choices.outputFolder.isEmpty())
    return ValidationFailure{QStringLiteral("Escolha o local onde será gravados os arquivos!"),
                             MessageIcon::Information, ChoiceControl::Folder};
  if (!QFileInfo(m_choices.outputFolder).isDir())
    return ValidationFailure{QStringLiteral("Local onde o Arquivo será gerado Inexistente!"),
                             MessageIcon::Warning, ChoiceControl::Folder, true};
  if (IsBlank(m_choices.entityText) || m_choices.entityText.isEmpty())
    return ValidationFailure{QStringLiteral("Escolha uma Entidade Contábil!"), MessageIcon::Information,
                             ChoiceControl::Entity};

  // 7. The entity row; its organ code as leaving the entity box gives it.
  // An entity that does not exist would be written with an empty organ code
  // into every file and the archive's name.
  if (!CheckEntity(m_choices.entityText))
    return ValidationFailure{QStringLiteral("Entidade Contábil não encontrada: ") +
                                 m_choices.entityText.trimmed(),
                             MessageIcon::Information, ChoiceControl::Entity};
  DataModule &dm = m_env.dm;
  dm.openConexao();
  const Dataset entity = dm.Conexao.query(QStringLiteral("select * from tabempresa where empresa = ?"),
                                          {Value::text(m_values.entityText())});
  // An entity row that is missing gives an empty CNPJ and no prefecture. Only a trimmed TIPO of
  // "1" marks a prefecture.
  m_values.entityCnpj = entity.eof() ? QString() : DigitsOnly(entity.text(u"CGC"));
  m_values.isPrefecture = !entity.eof() && entity.text(u"TIPO").trimmed() == u"1";

  // 8.
  if (*type != RemittanceType::InstrPlan) {
    if (IsBlank(m_choices.monthEntry) || m_choices.monthEntry.isEmpty())
      return ValidationFailure{QStringLiteral("Escolha o Mês de Referência!"), MessageIcon::Information,
                               ChoiceControl::Month};
    // The month must match one of the thirteen entries exactly, text included.
    if (!MonthEntries().contains(m_choices.monthEntry))
      return ValidationFailure{QStringLiteral("Escolha o Mes!"), MessageIcon::Information,
                               ChoiceControl::Month};
    // The closing month has no calendar dates: the monthly files would ask
    // the database for days of a month 13, which it refuses half-way.
    if (*type == RemittanceType::AcompMens && m_choices.monthEntry.left(2) == u"13")
      return ValidationFailure{
          QStringLiteral("O mês 13 (encerramento) só pode ser gerado no Balancete Contábil!"),
          MessageIcon::Information, ChoiceControl::Month};
  } else {
    dm.loadCliente();
    // A missing client row counts as zero inhabitants, which fails the next check.
    const qint64 inhabitants = dm.CdsCliente.eof() ? 0 : dm.CdsCliente.field(u"HABITANTES").asInteger();
    if (inhabitants <= 0)
      return ValidationFailure{
          QStringLiteral("Informe o nº de Habitantes do Município em Configurações / Entidades"),
          MessageIcon::Information, ChoiceControl::Lrf};
    // Only municipalities with 49999 inhabitants or fewer must pick an LRF report. Indexes 0 and 1
    // are stored as periods 1 and 2, and above that size lrfPeriod is left as it was.
    if (inhabitants <= 49999) {
      if (m_choices.lrfIndex < 0 || m_choices.lrfIndex > 1)
        return ValidationFailure{QStringLiteral("Selecione o Relatório LRF"), MessageIcon::Information,
                                 ChoiceControl::Lrf};
      m_values.lrfPeriod = m_choices.lrfIndex + 1;
    }
  }

  m_ticked.clear();
  for (const CatalogueEntry &entry : m_env.catalogue(*type).entries) {
    if (IsVetoed(entry.text))
      continue;
    // A null ticked list takes every entry that is not vetoed. Otherwise only entries whose exact
    // text is in the list are taken.
    if (!m_choices.ticked || m_choices.ticked->contains(entry.text))
      m_ticked.append(entry.text);
  }
  return std::nullopt;
}

void GenerationRun::takeRunValues() {
  DataModule &dm = m_env.dm;
  dm.loadCliente();
  RunValues &v = m_values;
  v.exerciseYear = dm.CdsCliente.eof() ? QString() : dm.CdsCliente.text(u"MEXER").trimmed();
  // The four-digit municipality code gets a leading zero, so "3106" gives "03106".
  v.municipalityCode = QStringLiteral("0") + m_choices.municipalityEntry.left(4);
  v.generationDate = DigitsOnly(FormatShortDate(m_env.clock.today()).left(10));
  v.referenceMonth = m_choices.monthEntry.left(2);
  // monthStart is built as "01/MM/" plus the exercise year, and monthEnd uses DaysInMonth of that
  // text for its day.
  v.monthStart = QStringLiteral("01/") + v.referenceMonth + u'/' + v.exerciseYear;
  v.monthEnd = ZeroPadInt(DaysInMonth(v.monthStart), 2) + u'/' + v.referenceMonth + u'/' + v.exerciseYear;
  v.noProcurementInCommitments = m_choices.noLicitacaoInEmpenho;
  v.testEnvironment = m_choices.testEnvironment;
  v.test = m_env.testValues;
}

QString GenerationRun::archiveBaseName(RemittanceType type) const {
  const RemittanceTypeInfo &info = TypeInfo(type);
  const RunValues &v = m_values;
  QString name = info.archivePrefix;
  // In the test environment, the test values replace the municipality and organ codes.
  name +=
      v.testEnvironment ? v.test.municipalityCode : QStringLiteral("0") + m_choices.municipalityEntry.left(4);
  if (info.withOrgan)
    name += u'_' + (v.testEnvironment ? v.test.organ1Code : v.organCode);
  if (info.withMonth)
    name += u'_' + v.referenceMonth;
  // Each part after the prefix is preceded by "_". An AcompMens run for municipality 3106, organ
  // 02, month 05 gives "AM_03106_02_05_" followed by the year.
  name += u'_' + v.exerciseYear;
  return name;
}

void GenerationRun::runGenerators(const RemittanceCatalogue &catalogue) {
  const QList<CatalogueEntry> &entries = catalogue.entries;
  for (qsizetype i = 0; i < entries.size(); ++i) {
    const CatalogueEntry &entry = entries[i];
    // Entries without a generator are skipped even before the cancel check, so they never trigger
    // the partial-remittance warning.
    if (!entry.generator)
      continue;
    // A cancel takes effect between files: the file being written is
    // finished, no later one is started. The remittance is then packed as
    // it is, so the log says that it is partial.
    if (m_env.observer.cancelRequested()) {
      m_cancelled = true;
      // The warning is logged only if a ticked entry with a generator still remains, counting from
      // the current one.
      const bool partial = std::any_of(entries.begin() + i, entries.end(), [this](const CatalogueEntry &e) {
        return e.generator && m_ticked.contains(e.text);
      });
      if (partial)
        LogWarning(QStringLiteral("GERAÇÃO CANCELADA PELO USUÁRIO"),
                   QStringLiteral("A REMESSA CONTÉM APENAS OS ARQUIVOS GERADOS ATÉ O CANCELAMENTO."),
                   QStringLiteral("GERAR NOVAMENTE TODOS OS ARQUIVOS ANTES DE ENVIAR."));
      break;
    }
    // The folder is tried again before every generator entry, ticked or not. writeFile then
    // reports it if it is still missing.
    QDir().mkdir(m_values.outputFolder);
    if (!m_ticked.contains(entry.text))
      continue;
    writeFile(entry);
  }
}

void GenerationRun::writeFile(const CatalogueEntry &entry) {
  RunObserver &obs = m_env.observer;
  const QString name = entry.fileName();
  m_catalogueEntry = entry.text;
  // The log section is opened first, so problems logged by the generator fall under this file's
  // name.
  m_log.beginFile(name);

  ++m_totalProgress;
  obs.totalProgress(m_totalProgress, m_totalMaximum);
  m_row = FileRow();
  m_row.name = name + QStringLiteral(".CSV");
  m_row.archiveBaseName = m_values.archiveBaseName;
  m_row.state = FileState::Writing;
  obs.fileStarted(m_row);
  obs.labels(QStringLiteral("Gerando o Arquivo \"") + m_row.name + QStringLiteral("\" "),
             QStringLiteral("Iniciando Registro... "));

  // The type's folder was made above when it could be; without it no file
  // can be written, and the user is told which folder and why.
  if (!QFileInfo(m_values.outputFolder).isDir())
    throw FileError(FolderCreationProblem(m_values.outputFolder));
  const QString path = m_values.outputFolder + m_row.name;
  // An older file of the name goes first: a run that stops in this file
  // leaves neither it nor a half-written one.
  QFile::remove(path);
  OutputFile file(name, path);
  m_file = &file;
  // A throwing generator leaves m_file empty and the exception goes on to execute, so no file
  // after it is written and fileFinished is not called.
  try {
    entry.generator(*this, file);
    file.commit();
  } catch (...) {
    m_file = nullptr;
    throw;
  }
  m_file = nullptr;
  fileFinished(file);
}

void GenerationRun::echoQuery(const QString &sql) {
  RunObserver &obs = m_env.observer;
  const QString name = currentFileName();
  obs.labels(QStringLiteral("Gerando o Arquivo \"") + name + QStringLiteral(".CSV\" "),
             QStringLiteral("Gerando Registro ") + m_catalogueEntry);
  // Every query goes to the observer under a banner with the current file's name in upper case.
  obs.sqlEcho(QStringLiteral(" \n-- ############ ") + UpperAscii(name) +
              QStringLiteral(" ############\n \n") + sql);
}

Dataset GenerationRun::OpenQuery(const QString &sql, const QList<Value> &params) {
  echoQuery(sql);
  m_env.dm.openConexao();
  Dataset rows = m_env.dm.Conexao.query(sql, params);
  // The returned rows are already on their first row, so generators can test eof at once.
  rows.first();
  return rows;
}

Dataset GenerationRun::OpenQuery(db::Transaction &transaction, const QString &sql,
                                 const QList<Value> &params) {
  echoQuery(sql);
  Dataset rows = transaction.query(sql, params);
  rows.first();
  return rows;
}

bool GenerationRun::ExecStatement(const QString &what, const QString &sql, const QList<Value> &params) {
  // The connection is opened inside the wrapped call, so a DatabaseError raised while opening is
  // logged the same way.
  return ExecStatement(what, [this, &sql, &params] {
    m_env.dm.openConexao();
    m_env.dm.Conexao.execute(sql, params);
  });
}

// Only DatabaseError is caught; any other exception goes on to the caller. A false result lets the
// generator carry on after logging a warning.
bool GenerationRun::ExecStatement(const QString &what, const std::function<void()> &statement) {
  try {
    statement();
    return true;
  } catch (const DatabaseError &e) {
    // The database's message lines, on one line of the log.
    QStringList lines = e.message().split(u'\n', Qt::SkipEmptyParts);
    for (QString &line : lines)
      line = line.trimmed();
    LogWarning(what,
               QStringLiteral("O BANCO DE DADOS RECUSOU A ATUALIZAÇÃO: ") + lines.join(QStringLiteral(" - ")),
               QStringLiteral("VERIFICAR O BANCO DE DADOS E GERAR O ARQUIVO NOVAMENTE."));
    return false;
  }
}

void GenerationRun::setPartialTotal(qsizetype total) {
  m_partialMaximum = static_cast<int>(total);
  m_env.observer.partialProgress(m_partialProgress, m_partialMaximum);
}

void GenerationRun::NextRecord() {
  ++m_partialProgress;
  m_env.observer.partialProgress(m_partialProgress, m_partialMaximum);
}

void GenerationRun::NextRecord(Dataset &rows) {
  rows.next();
  NextRecord();
}

int GenerationRun::lineCounter() const {
  return m_file ? m_file->lineCounter() : 1;
}

QString GenerationRun::currentFileName() const {
  return m_file ? m_file->name() : m_log.currentFile();
}

void GenerationRun::LogProblem(const QString &label, const QString &problem, const QString &remedy) {
  const LogEntry &e = m_log.LogProblem(label, problem, remedy, lineCounter(), m_env.clock.now());
  m_env.observer.logEntry(e, m_log);
}

void GenerationRun::LogWarning(const QString &label, const QString &problem, const QString &remedy) {
  // The warning flag is set before the entry is logged, so LogProblem records it as a warning.
  m_log.WarningMode = true;
  LogProblem(label, problem, remedy);
}

void GenerationRun::fileFinished(OutputFile &file) {
  const QString path = file.path();
  m_written.append(path);
  // The path is added before the counts below, so compressing can start while the file's row is
  // filled.
  if (m_packAhead)
    m_packAhead->add(path);

  m_row.records = static_cast<int>(file.recordCount());
  m_row.lines = CountFileLines(path);
  m_row.date = m_env.clock.today();
  m_row.size = FileSizeText(path);
  const int errors = m_log.fileErrors();
  // Errors take precedence, and 3 errors gives "3 REGISTROS COM ERROS!". A file with no records is
  // shown as NoData whatever its log says.
  if (errors > 0) {
    m_row.status = QString::number(errors) + QStringLiteral(" REGISTROS COM ERROS!");
    m_row.state = FileState::Errors;
  } else if (m_log.lastStatus() == u"ADVERTENCIA") {
    m_row.status = QStringLiteral("COM ADVERTÊNCIA!");
    m_row.state = FileState::Warnings;
  } else {
    m_row.status.clear();
    m_row.state = FileState::Success;
  }
  if (m_row.records == 0)
    m_row.state = FileState::NoData;
  m_files.append(m_row);
  m_env.observer.fileFinished(m_row);
}

int GenerationRun::CountFileLines(const QString &path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly))
    return 1;
  const QByteArray bytes = f.readAll();
  // A final line without a newline also counts, so "a\nb" gives 2 and "a\n" gives 1. An empty or
  // unreadable file counts as 1.
  int lines = static_cast<int>(bytes.count('\n'));
  if (!bytes.isEmpty() && !bytes.endsWith('\n'))
    ++lines;
  return lines < 1 ? 1 : lines;
}

QString GenerationRun::FileSizeText(const QString &path) {
  // A file that cannot be found counts as one byte.
  const QFileInfo info(path);
  const qint64 bytes = info.exists() ? info.size() : 1;
  // Thousandths of a kilobyte, rounded half away from zero.
  const qint64 thousandths = (bytes * 1000 * 2 + 1024) / (1024 * 2);
  return Money::fromUnits(thousandths * 10).toFixed(3) + QStringLiteral(" Kb");
}

} // namespace girn

namespace girn {

QDate RunValues::monthStartDate() const {
  // Text that does not match dd/MM/yyyy gives an invalid QDate.
  return QDate::fromString(monthStart, QStringLiteral("dd/MM/yyyy"));
}

QDate RunValues::monthEndDate() const {
  return QDate::fromString(monthEnd, QStringLiteral("dd/MM/yyyy"));
}

} // namespace girn
