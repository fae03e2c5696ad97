#include "engine/GenerationRun.h"

#include "data/DataPacket.h"
#include "data/Errors.h"
#include "engine/FieldFormat.h"
#include "engine/Helpers.h"
#include "engine/Packaging.h"
#include "shell/SuiteConfig.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace girn {

namespace {

const QString kLogFileName = QString::fromUtf16(ValidationLog::kFileName);

// Whole number as StrToInt reads it; blanks around it are tolerated.
std::optional<qint64> parseWholeNumber(const QString &text) {
  bool ok = false;
  const qint64 v = text.trimmed().toLongLong(&ok);
  if (!ok)
    return std::nullopt;
  return v;
}

QString twoDigitCode(const QString &raw) {
  return RightChars(ZeroFillDigits(RemoveSpaces(raw), 2), 2);
}

} // namespace

qint64 EntityCodeOf(const QString &entityText) {
  const auto code = parseWholeNumber(entityText);
  if (!code)
    throw ConversionError(QStringLiteral("'%1' is not a valid integer value").arg(entityText));
  return *code;
}

GenerationRun::GenerationRun(RunEnvironment env) : m_env(std::move(env)) {}

GenerationRun::~GenerationRun() = default;

std::optional<EntityInfo> GenerationRun::CheckEntity(const QString &entityText) {
  OrganCode.clear();
  EdtOrgao.clear();
  EdtUnidade.clear();
  if (entityText.trimmed().isEmpty())
    return std::nullopt;
  const auto code = parseWholeNumber(entityText);
  if (!code)
    return std::nullopt;
  m_env.dm.openConexao();
  const Dataset row = m_env.dm.Conexao.query(
      QStringLiteral("SELECT Nome,CodAudesp,Codigo_Org,Cod_Unid FROM TabEmpresa WHERE empresa = ?"),
      {Value::integer(*code)});
  if (row.isEmpty())
    return std::nullopt;
  EntityInfo info;
  info.name = row.text(u"NOME").trimmed();
  OrganCode = twoDigitCode(row.text(u"CODAUDESP"));
  EdtOrgao = twoDigitCode(row.text(u"CODIGO_ORG"));
  EdtUnidade = twoDigitCode(row.text(u"COD_UNID"));
  info.organCode = OrganCode;
  info.organ = EdtOrgao;
  info.unit = EdtUnidade;
  return info;
}

RunOutcome GenerationRun::execute(const RunChoices &choices) {
  RunObserver &obs = m_env.observer;
  TDM &dm = m_env.dm;
  m_choices = choices;
  RunOutcome outcome;

  // 1. The entity must be a whole number before anything else happens.
  if (!IsBlank(choices.entityText))
    EntityCode = EntityCodeOf(choices.entityText);

  // 2-5. Reset, prepare the database, remember the choices.
  m_log.reset();
  m_files.clear();
  obs.runReset();
  obs.sqlEcho(QString());
  PrepareRunData(*this);
  obs.rememberChoices(choices);
  dm.CdsLogErros.clear();
  dm.CdsNomesArquivos.clearRows();

  // 6-8. Validation.
  RemittanceType type = RemittanceType::AcompMens;
  if (auto failure = validate(&type)) {
    outcome.invalid = failure;
    return outcome;
  }

  // 9-10.
  obs.labels(QStringLiteral("Iniciando Processo..."), QStringLiteral("Iniciando Processo..."));
  const QString logPath =
      m_env.dataFolder.isEmpty() ? QString() : WithTrailingSeparator(m_env.dataFolder) + kLogFileName;
  if (!logPath.isEmpty()) {
    QFile::remove(logPath);
    WriteDataPacketFile(logPath, m_log.toDataset());
  }

  // 11-12.
  takeRunValues();
  obs.fileListCleared();
  m_totalProgress = 0;
  m_totalMaximum = static_cast<int>(m_ticked.size());
  m_partialProgress = 0;
  m_partialMaximum = 0;
  obs.totalProgress(0, m_totalMaximum);
  obs.partialProgress(0, 0);

  // 13. The generators of the type; a stale archive of the same name goes
  // first, so a run that stops half-way leaves none that looks complete.
  OutputFolder =
      WithTrailingSeparator(WithTrailingSeparator(choices.outputFolder) + TypeInfo(type).subfolder);
  QFile::remove(OutputFolder + archiveBaseName(type) + QStringLiteral(".ZIP"));
  runGenerators(type);
  ArchiveBaseName = archiveBaseName(type);

  // 14. Packing.
  const PackResult pack = PackRun(OutputFolder, ArchiveBaseName + QStringLiteral(".ZIP"),
                                  [&obs](const QString &q) { return obs.confirm(q); });
  outcome.archivePath = pack.archivePath;
  outcome.archiveCreated = pack.created;
  if (pack.nameChosen)
    obs.archiveFolder(QFileInfo(pack.archivePath).absolutePath());

  // 15. Report and save the log.
  outcome.errors = m_log.totalErrors();
  outcome.warnings = m_log.totalWarnings();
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
    if (pack.created) {
      Dataset &names = dm.CdsNomesArquivos;
      for (names.first(); !names.eof(); names.next())
        QFile::remove(names.text(u"Endereco"));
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
  const auto chosen = TypeByIndex(m_choices.typeIndex);
  if (!chosen)
    return ValidationFailure{QStringLiteral("Selecione pelo menos um Tipo de Geração."),
                             MessageIcon::Information, ChoiceControl::Type};
  *type = *chosen;
  const QString municipality = m_choices.municipalityEntry.left(4);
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
  CheckEntity(m_choices.entityText);
  TDM &dm = m_env.dm;
  dm.openConexao();
  dm.Conexao.query(dm.CdsAux, QStringLiteral("select * from tabempresa where empresa = ?"),
                   {Value::text(EntityText())});
  EntityCnpj = dm.CdsAux.eof() ? QString() : DigitsOnly(dm.CdsAux.text(u"CGC"));
  IsPrefecture = !dm.CdsAux.eof() && dm.CdsAux.text(u"TIPO").trimmed() == u"1";

  // 8.
  if (*type != RemittanceType::InstrPlan) {
    if (IsBlank(m_choices.monthEntry) || m_choices.monthEntry.isEmpty())
      return ValidationFailure{QStringLiteral("Escolha o Mês de Referência!"), MessageIcon::Information,
                               ChoiceControl::Month};
    if (!MonthEntries().contains(m_choices.monthEntry))
      return ValidationFailure{QStringLiteral("Escolha o Mes!"), MessageIcon::Information,
                               ChoiceControl::Month};
  } else {
    dm.loadCliente();
    const qint64 inhabitants = dm.CdsCliente.eof() ? 0 : dm.CdsCliente.field(u"HABITANTES").asInteger();
    if (inhabitants <= 0)
      return ValidationFailure{
          QStringLiteral("Informe o nº de Habitantes do Município em Configurações / Entidades"),
          MessageIcon::Information, ChoiceControl::Lrf};
    if (inhabitants <= 49999) {
      if (m_choices.lrfIndex < 0 || m_choices.lrfIndex > 1)
        return ValidationFailure{QStringLiteral("Selecione o Relatório LRF"), MessageIcon::Information,
                                 ChoiceControl::Lrf};
      LrfPeriod = m_choices.lrfIndex + 1;
    }
  }

  m_catalogue = TypeInfo(*type).catalogue;
  m_ticked.clear();
  for (const QString &entry : m_catalogue) {
    if (IsVetoed(entry))
      continue;
    if (!m_choices.ticked || m_choices.ticked->contains(entry))
      m_ticked.append(entry);
  }
  return std::nullopt;
}

void GenerationRun::takeRunValues() {
  TDM &dm = m_env.dm;
  dm.loadCliente();
  ExerciseYear = dm.CdsCliente.eof() ? QString() : dm.CdsCliente.text(u"MEXER").trimmed();
  MunicipalityCode = QStringLiteral("0") + m_choices.municipalityEntry.left(4);
  GenerationDate = DigitsOnly(FormatShortDate(m_env.clock.today()).left(10));
  ReferenceMonth = m_choices.monthEntry.left(2);
  MonthStart = QStringLiteral("01/") + ReferenceMonth + u'/' + ExerciseYear;
  MonthEnd = ZeroPadInt(DaysInMonth(MonthStart), 2) + u'/' + ReferenceMonth + u'/' + ExerciseYear;
  ChLicitacao = m_choices.noLicitacaoInEmpenho;
  VbGerarEmAmbienteTeste = m_choices.testEnvironment;
  test = m_env.testValues;
}

QString GenerationRun::archiveBaseName(RemittanceType type) const {
  const RemittanceTypeInfo &info = TypeInfo(type);
  QString name = info.archivePrefix;
  name += VbGerarEmAmbienteTeste ? test.VsCodigoMunicioParaTeste
                                 : QStringLiteral("0") + m_choices.municipalityEntry.left(4);
  if (info.withOrgan)
    name += u'_' + (VbGerarEmAmbienteTeste ? test.VsCodOrgao1ParaTeste : OrganCode);
  if (info.withMonth)
    name += u'_' + ReferenceMonth;
  name += u'_' + ExerciseYear;
  return name;
}

void GenerationRun::runGenerators(RemittanceType type) {
  for (const RunStep &step : m_env.steps(type))
    step.generator(*this);
}

bool GenerationRun::IsFileSelected(const QString &itemNumber) {
  const QString key = itemNumber.left(4);
  for (const QString &entry : m_catalogue) {
    if (entry.left(4) == key) {
      m_catalogueEntry = entry;
      return m_ticked.contains(entry);
    }
  }
  m_env.observer.notice(QStringLiteral("Atenção"), MessageIcon::Information,
                        QStringLiteral("Arquivo não Listado. Nome: ") + m_fileName + QStringLiteral(" (") +
                            itemNumber + u')');
  return false;
}

bool GenerationRun::BeginFile(const QString &caption) {
  RunObserver &obs = m_env.observer;
  const QStringList tokens = CaptionTokens(caption);
  const QString itemNumber = tokens.value(0);
  m_fileName = FileNameOfCaption(caption);
  if (obs.cancelRequested())
    return false;
  QDir().mkdir(OutputFolder);
  if (!IsFileSelected(itemNumber))
    return false;

  m_log.beginFile(m_fileName);
  PulaLinha = true;
  m_fullName = m_fileName + QStringLiteral(".CSV");

  ++m_totalProgress;
  obs.totalProgress(m_totalProgress, m_totalMaximum);
  m_row = FileRow();
  m_row.name = m_fullName;
  m_row.archiveBaseName = ArchiveBaseName;
  m_row.state = FileState::Writing;
  obs.fileStarted(m_row);
  obs.labels(QStringLiteral("Gerando o Arquivo \"") + m_fullName + QStringLiteral("\" "),
             QStringLiteral("Iniciando Registro... "));

  // The type's folder was made above when it could be; without it no file
  // can be written, and the user is told which folder and why.
  if (!QFileInfo(OutputFolder).isDir())
    throw FileError(FolderCreationProblem(OutputFolder));
  const QString path = OutputFolder + m_fullName;
  QFile::remove(path);
  m_writer = std::make_unique<LineWriter>(path);
  return true;
}

void GenerationRun::OpenQuery(const QString &sql, Dataset &dataset) {
  RunObserver &obs = m_env.observer;
  obs.labels(QStringLiteral("Gerando o Arquivo \"") + m_fullName + QStringLiteral("\" "),
             QStringLiteral("Gerando Registro ") + m_catalogueEntry);
  obs.sqlEcho(QStringLiteral(" \n-- ############ ") + UpperAscii(m_fileName) +
              QStringLiteral(" ############\n \n") + sql);
  dataset.clear();
  m_env.dm.openConexao();
  m_env.dm.Conexao.query(dataset, sql);
  dataset.first();
}

void GenerationRun::setPartialTotal(qsizetype total) {
  m_partialMaximum = static_cast<int>(total);
  m_env.observer.partialProgress(m_partialProgress, m_partialMaximum);
}

void GenerationRun::NextRecord() {
  m_env.dm.CdsAux.next();
  ++m_partialProgress;
  m_env.observer.partialProgress(m_partialProgress, m_partialMaximum);
}

int GenerationRun::lineCounter() const {
  return m_writer ? m_writer->lineCounter() : 1;
}

void GenerationRun::WriteLine(const QString &line, bool lineEnd) {
  if (!m_writer)
    throw FileError(QStringLiteral("Nenhum arquivo aberto para gravar a linha."));
  m_writer->WriteLine(line, lineEnd);
}

void GenerationRun::WriteNoDataRecord() {
  if (!m_writer)
    throw FileError(QStringLiteral("Nenhum arquivo aberto para gravar a linha."));
  m_writer->WriteNoDataRecord();
}

void GenerationRun::LogProblem(const QString &label, const QString &problem, const QString &remedy) {
  const LogEntry &e = m_log.LogProblem(label, problem, remedy, lineCounter(), m_env.clock.now());
  m_env.observer.logEntry(e, m_log);
}

void GenerationRun::ClearWorkFilters() {
  TDM &dm = m_env.dm;
  for (Dataset *d : {&dm.CdsAux1, &dm.CdsAux2, &dm.CdsAux3, &dm.CdsAux4, &dm.CdsAux5, &dm.CdsAux6,
                     &dm.Cds_dsp, &dm.Cds_rec, &dm.Cds_temp_1})
    d->clearFilter();
}

void GenerationRun::EndFile() {
  TDM &dm = m_env.dm;
  int records = dm.CdsAux.columnCount() > 0 ? static_cast<int>(dm.CdsAux.rowCount()) : 0;
  if (m_fullName == u"CONTRATOS.CSV" && dm.CdsAux4.columnCount() > 0)
    records += static_cast<int>(dm.CdsAux4.rowCount());
  dm.CdsAux.clear();
  ClearWorkFilters();
  if (m_writer) {
    m_writer->commit();
    m_writer.reset();
  }
  const QString path = OutputFolder + m_fullName;
  if (m_choices.zip)
    dm.CdsNomesArquivos.appendRow({Value::text(path)});

  m_row.records = records;
  m_row.lines = CountFileLines(path);
  m_row.date = m_env.clock.today();
  m_row.size = FileSizeText(path);
  const int errors = m_log.fileErrors();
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
  if (records == 0)
    m_row.state = FileState::NoData;
  m_files.append(m_row);
  m_env.observer.fileFinished(m_row);
}

int GenerationRun::CountFileLines(const QString &path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly))
    return 1;
  const QByteArray bytes = f.readAll();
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
