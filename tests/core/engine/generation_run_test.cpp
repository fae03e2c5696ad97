/*
 * Drives whole generation runs through RunFixture and checks what lands on disk and in the
 * RunOutcome: the bytes of IDE.CSV, the archive name and its entries, the per-file rows with their
 * line and record counts and states, the log entries, and the final title and message. Most tests
 * build choices with f.choices, change a field or two, call f.run and then inspect f.lastRun or
 * the type's folder. Several swap in small generators through useCatalogue to cause early returns,
 * cancellation, database errors and ignored statement failures. The validation tests also check
 * that a refused run leaves the type's folder uncreated.
 */
#include "data/DataPacket.h"
#include "data/Errors.h"
#include "files/Identification.h"
#include "support/RunFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace girn;
using namespace girn::test;

namespace {

const QByteArray kCrLf("\r\n");

} // namespace

// Every type writes its identification file, byte for byte, and packs it.
TEST(GenerationRun, EveryTypeWritesItsIdentificationFileAndArchive) {
  // One row per remittance type: the entity code chosen, the exact IDE.CSV bytes expected, and the
  // archive file name expected in the type's folder.
  struct Case {
    RemittanceType type;
    QString entity;
    QByteArray ide;
    QString archive;
  };
  // The fields shared across the rows come from the fixture: 03106 is the municipality code, 2016
  // the exercise and 15032016 the generation date of the fixture clock. In the planning row,
  // 2014;2017 is PlanYearsFor(2016).
  const Case cases[] = {
      {RemittanceType::InstrPlan, QStringLiteral("1"),
       "03106;18715383000140;01;02;2016;2014;2017;1;15032016; ;\r\n", QStringLiteral("IP_03106_2016.ZIP")},
      {RemittanceType::IncluProg, QStringLiteral("1"), "03106;18000000000100;01;02;2016;03;15032016; ;\r\n",
       QStringLiteral("AIP_03106_2016.ZIP")},
      {RemittanceType::AcompMens, QStringLiteral("2"), "03106;18715383000140;02;01;2016;03;15032016; ;\r\n",
       QStringLiteral("AM_03106_02_03_2016.ZIP")},
      {RemittanceType::Balancete, QStringLiteral("1"), "03106;18715383000140;01;02;2016;03;15032016; ;\r\n",
       QStringLiteral("BALANCETE_03106_01_03_2016.ZIP")},
      // The statements' last line has no line end.
      {RemittanceType::DemoContabeis, QStringLiteral("1"), "03106;18715383000140;01;02;2;2016;15032016; ;",
       QStringLiteral("DCASP_ISOLADO_03106_01_2016.ZIP")},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(TypeInfo(c.type).caption.toStdString());
    RunFixture f;
    RunChoices choices = f.choices(c.type, c.entity);
    // With zip off, the written file stays in the folder so its bytes can be read back. An archive
    // is still expected at archivePath.
    choices.zip = false;
    // Ticking only the first catalogue entry limits the run to the identification file, so exactly
    // one file row is expected.
    choices.ticked = QStringList{SicomCatalogue(c.type).entries.first().text};
    const RunOutcome outcome = f.run(choices);
    ASSERT_FALSE(outcome.invalid) << outcome.invalid->message.toStdString();
    EXPECT_EQ(RunFixture::readFile(f.typeFolder(c.type) + QStringLiteral("IDE.CSV")), c.ide);
    EXPECT_EQ(outcome.archivePath, f.typeFolder(c.type) + c.archive);
    EXPECT_EQ(ZipEntries(outcome.archivePath), QStringList{QStringLiteral("IDE.CSV")});
    EXPECT_EQ(outcome.finalMessage, QStringLiteral("Arquivos Gerados com Sucesso!"));
    ASSERT_EQ(outcome.files.size(), 1);
    // Both IDE variants count as 1 line, whether or not the last line ends in CRLF.
    EXPECT_EQ(outcome.files[0].lines, 1);
    EXPECT_EQ(outcome.files[0].state, FileState::Success);
  }
}

// Entity 3 has no type in the fixture data. Its IDE is still written and packed, but one ERRO
// entry is logged and the run ends with the error title and message.
TEST(GenerationRun, EntityWithoutTypeIsLoggedAndStillWritten) {
  RunFixture f;
  RunChoices choices = f.choices(RemittanceType::AcompMens, QStringLiteral("3"));
  choices.ticked = QStringList{SicomCatalogue(RemittanceType::AcompMens).entries.first().text};
  const RunOutcome outcome = f.run(choices);
  // Zip is left at the fixture default here. After packing, IDE.CSV is expected to be gone from
  // the folder and found only inside the archive.
  EXPECT_EQ(RunFixture::readFile(f.typeFolder(RemittanceType::AcompMens) + QStringLiteral("IDE.CSV")),
            QByteArray("<missing>")); // packed and deleted
  EXPECT_EQ(ZipEntries(outcome.archivePath), QStringList{QStringLiteral("IDE.CSV")});
  ASSERT_EQ(f.lastRun->log().entries().size(), 1);
  const LogEntry &e = f.lastRun->log().entries()[0];
  EXPECT_EQ(e.status, QStringLiteral("ERRO"));
  EXPECT_EQ(e.arquivo, QStringLiteral("IDE"));
  EXPECT_EQ(e.tipoArquivo, QStringLiteral("TIPO DO ORGÃO"));
  EXPECT_EQ(e.registro, 1);
  // The remedy ends with two spaces and the entity's name, the same shape as kTypeRemedy in the
  // identification tests.
  EXPECT_EQ(e.resolver,
            QStringLiteral("INFORMAR NO MÓDULO CONTAS - PARÂMETROS GERAIS - ENTIDADES CONTABEIS - ABA "
                           "DADOS DA ENTIDADE. ENTIDADE:  ENTIDADE SEM TIPO"));
  EXPECT_EQ(outcome.errors, 1);
  EXPECT_EQ(outcome.finalTitle, QStringLiteral("ERRO"));
  EXPECT_EQ(outcome.finalMessage, QStringLiteral("Existem Arquivos Gerados com Erro!"));
  EXPECT_EQ(outcome.files[0].status, QStringLiteral("1 REGISTROS COM ERROS!"));
  EXPECT_EQ(outcome.files[0].state, FileState::Errors);
  // The saved log holds the entry.
  const Dataset saved =
      ReadDataPacketFile(f.data.filePath(QStringLiteral("LOG_ERROS.XML")), QStringLiteral("log"));
  ASSERT_EQ(saved.rowCount(), 1);
  EXPECT_EQ(saved.text(u"TIPOARQUIVO"), QStringLiteral("TIPO DO ORGÃO"));
  EXPECT_EQ(saved.field(u"REGISTRO").asInteger(), 1);
}

// Each case breaks one choice and, in most cases, also clears the choice that is checked next.
// Getting the earlier message proves the checks run in that order and stop at the first failure.
// For example, "no type" also clears the municipality, yet it must report the type.
TEST(GenerationRun, ValidationStopsAtTheFirstFailureInTheWindowsOrder) {
  struct Case {
    const char *name;
    std::function<void(RunChoices &)> change;
    QString message;
    // The control that the window is told to focus for this failure.
    ChoiceControl control;
  };
  const Case cases[] = {
      {"no type",
       [](RunChoices &c) {
         c.typeIndex = -1;
         c.municipalityEntry.clear();
       },
       QStringLiteral("Selecione pelo menos um Tipo de Geração."), ChoiceControl::Type},
      {"no municipality",
       [](RunChoices &c) {
         c.municipalityEntry.clear();
         c.outputFolder.clear();
       },
       QStringLiteral("Escolha o Município!"), ChoiceControl::Municipality},
      {"blank folder", [](RunChoices &c) { c.outputFolder = QStringLiteral("   "); },
       QStringLiteral("Escolha o local onde será gravados os arquivos!"), ChoiceControl::Folder},
      {"missing folder", [](RunChoices &c) { c.outputFolder = QStringLiteral("/nao/existe/"); },
       QStringLiteral("Local onde o Arquivo será gerado Inexistente!"), ChoiceControl::Folder},
      {"no entity",
       [](RunChoices &c) {
         c.entityText.clear();
         c.monthEntry.clear();
       },
       QStringLiteral("Escolha uma Entidade Contábil!"), ChoiceControl::Entity},
      {"no month", [](RunChoices &c) { c.monthEntry.clear(); },
       QStringLiteral("Escolha o Mês de Referência!"), ChoiceControl::Month},
      {"month not in the list", [](RunChoices &c) { c.monthEntry = QStringLiteral("14"); },
       QStringLiteral("Escolha o Mes!"), ChoiceControl::Month},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    RunFixture f;
    RunChoices choices = f.choices(RemittanceType::AcompMens);
    c.change(choices);
    const RunOutcome outcome = f.run(choices);
    ASSERT_TRUE(outcome.invalid);
    EXPECT_EQ(outcome.invalid->message, c.message);
    EXPECT_EQ(outcome.invalid->control, c.control);
    // A refused run must not even create the type's folder.
    EXPECT_FALSE(QDir(f.typeFolder(RemittanceType::AcompMens)).exists());
  }
}

// Planning checks the inhabitant count first, then the LRF report choice. The third block shows
// the LRF choice being ignored for a municipality of 50 000 inhabitants.
TEST(GenerationRun, PlanningAsksForInhabitantsAndLrfOnlyForSmallMunicipalities) {
  {
    // The SQL given to the fixture is applied to its database before the run.
    RunFixture f(QStringLiteral("UPDATE CADCLI SET HABITANTES = 0;"));
    const RunOutcome o = f.run(f.choices(RemittanceType::InstrPlan));
    ASSERT_TRUE(o.invalid);
    EXPECT_EQ(o.invalid->message,
              QStringLiteral("Informe o nº de Habitantes do Município em Configurações / Entidades"));
  }
  {
    RunFixture f;
    RunChoices c = f.choices(RemittanceType::InstrPlan);
    c.lrfIndex = -1;
    const RunOutcome o = f.run(c);
    ASSERT_TRUE(o.invalid);
    EXPECT_EQ(o.invalid->message, QStringLiteral("Selecione o Relatório LRF"));
  }
  {
    // 50 000 inhabitants: no LRF asked, the period stays 0.
    RunFixture f(QStringLiteral("UPDATE CADCLI SET HABITANTES = 50000;"));
    RunChoices c = f.choices(RemittanceType::InstrPlan);
    // Even with an LRF report chosen and the month cleared, the IDE's LRF field is expected to be
    // 0, and validation must still pass.
    c.lrfIndex = 1;
    c.monthEntry.clear();
    c.zip = false;
    ASSERT_FALSE(f.run(c).invalid);
    EXPECT_EQ(RunFixture::readFile(f.typeFolder(RemittanceType::InstrPlan) + QStringLiteral("IDE.CSV")),
              QByteArray("03106;18715383000140;01;02;2016;2014;2017;0;15032016; ;\r\n"));
  }
}

// Month 13 is accepted, and its start and end dates are built from it as text. The day 31 matches
// DaysInMonth("01/13/2016") returning 31 in the helpers tests.
TEST(GenerationRun, RunValuesOfMonthThirteen) {
  RunFixture f;
  RunChoices c = f.choices(RemittanceType::AcompMens);
  c.monthEntry = QStringLiteral("13");
  ASSERT_FALSE(f.run(c).invalid);
  const RunValues &v = f.lastRun->values();
  EXPECT_EQ(v.monthStart, QStringLiteral("01/13/2016"));
  EXPECT_EQ(v.monthEnd, QStringLiteral("31/13/2016"));
  EXPECT_EQ(v.generationDate, QStringLiteral("15032016"));
  EXPECT_EQ(v.municipalityCode, QStringLiteral("03106"));
  EXPECT_EQ(v.entityOrgan, QStringLiteral("02"));
  EXPECT_EQ(v.entityUnit, QStringLiteral("01"));
}

// The test environment swaps the municipality code and the CNPJ in the IDE, and the municipality
// code in the archive name. Every other field stays as in the normal planning row.
TEST(GenerationRun, TestEnvironmentReplacesTheIdentifiers) {
  RunFixture f;
  RunChoices c = f.choices(RemittanceType::InstrPlan);
  c.testEnvironment = true;
  c.zip = false;
  const RunOutcome o = f.run(c);
  EXPECT_EQ(RunFixture::readFile(f.typeFolder(RemittanceType::InstrPlan) + QStringLiteral("IDE.CSV")),
            QByteArray("M0001;11222333000181;01;02;2016;2014;2017;1;15032016; ;\r\n"));
  EXPECT_EQ(o.archivePath, f.typeFolder(RemittanceType::InstrPlan) + QStringLiteral("IP_M0001_2016.ZIP"));
}

// For entity 2, program inclusion writes an empty IDE.CSV. It still counts as 1 line and succeeds,
// because CountFileLines gives 1 for empty content.
TEST(GenerationRun, ProgramInclusionForAnotherEntityLeavesAnEmptyFile) {
  RunFixture f;
  RunChoices c = f.choices(RemittanceType::IncluProg, QStringLiteral("2"));
  c.zip = false;
  c.ticked = QStringList{QStringLiteral("4.01 IDE - Identificação da Remessa")};
  const RunOutcome o = f.run(c);
  EXPECT_EQ(RunFixture::readFile(f.typeFolder(RemittanceType::IncluProg) + QStringLiteral("IDE.CSV")),
            QByteArray());
  ASSERT_EQ(o.files.size(), 1);
  EXPECT_EQ(o.files[0].lines, 1);
  EXPECT_EQ(o.files[0].state, FileState::Success);
}

// With nothing ticked, no file row is produced and the run still reports success. Packing reports
// its failure text instead of creating an archive.
TEST(GenerationRun, NothingTickedPacksNothingAndSaysSo) {
  RunFixture f;
  RunChoices c = f.choices(RemittanceType::AcompMens);
  c.ticked = QStringList();
  const RunOutcome o = f.run(c);
  EXPECT_TRUE(o.files.isEmpty());
  EXPECT_EQ(o.finalMessage, QStringLiteral("Arquivos Gerados com Sucesso!"));
  EXPECT_FALSE(o.archiveCreated);
  EXPECT_EQ(
      o.zipFailure,
      QStringLiteral("Não foi possível zipar os arquivos!!\rOs mesmos deverão ser zipados manualmente"));
  // The archive's folder becomes the window's caption all the same.
  EXPECT_EQ(f.observer.archiveFolderShown + u'/', f.typeFolder(RemittanceType::AcompMens));
}

// Catalogue entry texts used by the useCatalogue tests. In CancelStopsAtTheNextFile and
// RaisedErrorRemovesTheFileBeingWrittenAndLeavesNoArchive, the IDE entry maps to the real
// AcompMens_IDE generator.
const QString kIdeEntry = QStringLiteral("4.01 IDE - Identificação da Remessa");
const QString kOrgaoEntry = QStringLiteral("4.03 ORGAO - Órgão");

TEST(GenerationRun, CancelStopsAtTheNextFile) {
  RunFixture f;
  // The second generator only writes the no-data record, so it would finish at once if the run
  // reached it.
  f.useCatalogue({{kIdeEntry, &AcompMens_IDE},
                  {kOrgaoEntry, +[](GenerationRun &, OutputFile &file) { file.WriteNoDataRecord(); }}});
  // Cancel as soon as the first file is written.
  struct CancelAfterFirst : RecordingObserver {
    void fileFinished(const FileRow &row) override {
      RecordingObserver::fileFinished(row);
      cancel = true;
    }
  };
  CancelAfterFirst observer;
  // The run is built by hand so that it uses this cancelling observer. Everything else comes from
  // the fixture.
  RunEnvironment env{f.dm, f.clock, observer, f.data.path(), {}, f.catalogue};
  GenerationRun run(env);
  RunChoices c = f.choices(RemittanceType::AcompMens);
  c.zip = false;
  const RunOutcome o = run.execute(c);
  ASSERT_EQ(o.files.size(), 1);
  EXPECT_EQ(o.files[0].name, QStringLiteral("IDE.CSV"));
  // Cancelling still packs what was already finished, so the archive holds only IDE.CSV.
  EXPECT_EQ(ZipEntries(o.archivePath), QStringList{QStringLiteral("IDE.CSV")});
}

TEST(GenerationRun, RaisedErrorRemovesTheFileBeingWrittenAndLeavesNoArchive) {
  RunFixture f;
  // The second generator writes a line and then queries a table that does not exist. This makes a
  // DatabaseError escape the run midway through ORGAO.CSV.
  f.useCatalogue({{kIdeEntry, &AcompMens_IDE}, {kOrgaoEntry, +[](GenerationRun &run, OutputFile &file) {
                                                  file.WriteLine(QStringLiteral("10;"));
                                                  run.OpenQuery(QStringLiteral("SELECT * FROM NAOEXISTE"));
                                                }}});
  // A complete archive, and a complete file, of an earlier run must not pass
  // for this one's.
  const QString folder = f.typeFolder(RemittanceType::AcompMens);
  QDir().mkpath(folder);
  // Stale files named like this run's archive and its second file. Each QFile closes at the end of
  // its iteration, with "old" written.
  for (const QString name : {QStringLiteral("AM_03106_01_03_2016.ZIP"), QStringLiteral("ORGAO.CSV")}) {
    QFile stale(folder + name);
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("old");
  }
  EXPECT_THROW(f.run(f.choices(RemittanceType::AcompMens)), DatabaseError);
  // After the error only the freshly written IDE.CSV remains. The half-written ORGAO.CSV and both
  // stale files are gone.
  EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("IDE.CSV")});
}

// The run owns the file: a generator that returns early, whatever it wrote
// so far, still has its file committed and listed.
TEST(GenerationRun, EarlyReturnStillCommitsTheFile) {
  RunFixture f;
  // TABEMPRESA has rows in the fixture, so the generator returns after its first line. The
  // expected record count of 3 is the number of rows the query returned, as stated through
  // setRecordCount.
  f.useCatalogue({{kOrgaoEntry, +[](GenerationRun &run, OutputFile &file) {
                     const Dataset rows = run.OpenQuery(QStringLiteral("SELECT EMPRESA FROM TABEMPRESA"));
                     file.setRecordCount(rows.rowCount());
                     file.WriteLine(QStringLiteral("10;"));
                     if (!rows.isEmpty())
                       return;
                     file.WriteLine(QStringLiteral("20;"));
                   }}});
  RunChoices c = f.choices(RemittanceType::AcompMens);
  c.zip = false;
  const RunOutcome o = f.run(c);
  EXPECT_EQ(RunFixture::readFile(f.typeFolder(RemittanceType::AcompMens) + QStringLiteral("ORGAO.CSV")),
            QByteArray("10;\r\n"));
  ASSERT_EQ(o.files.size(), 1);
  EXPECT_EQ(o.files[0].records, 3);
  EXPECT_EQ(o.files[0].state, FileState::Success);
}

// "Nenhuma Informação" follows the record count the generator states, not
// what the file holds.
TEST(GenerationRun, FileStateFollowsTheStatedRecordCount) {
  for (const qsizetype records : {qsizetype(0), qsizetype(2)}) {
    SCOPED_TRACE(records);
    RunFixture f;
    // The + turns the lambda into a plain function pointer, which cannot capture anything. The
    // count for each pass therefore reaches it through a static.
    static qsizetype stated;
    stated = records;
    f.useCatalogue({{kOrgaoEntry, +[](GenerationRun &, OutputFile &file) {
                       file.setRecordCount(stated);
                       file.WriteNoDataRecord();
                     }}});
    RunChoices c = f.choices(RemittanceType::AcompMens);
    c.zip = false;
    const RunOutcome o = f.run(c);
    ASSERT_EQ(o.files.size(), 1);
    EXPECT_EQ(o.files[0].records, records);
    // Zero stated records gives NoData and two give Success, although the file holds the same
    // single no-data line in both passes.
    EXPECT_EQ(o.files[0].state, records == 0 ? FileState::NoData : FileState::Success);
    EXPECT_EQ(o.files[0].lines, 1);
  }
}

// A statement whose failure must not stop the run still shows in the log,
// with what failed and the database's own words.
TEST(GenerationRun, IgnoredStatementFailureIsAWarningOfTheFile) {
  RunFixture f;
  f.useCatalogue({{kOrgaoEntry, +[](GenerationRun &run, OutputFile &file) {
                     // The failing ExecStatement returns false and the run goes on. The passing
                     // one binds 5000 to its single parameter.
                     EXPECT_FALSE(run.ExecStatement(QStringLiteral("TABELA DE TESTE"),
                                                    QStringLiteral("UPDATE NAOEXISTE SET A = 1")));
                     EXPECT_TRUE(run.ExecStatement(QStringLiteral("TABELA DE TESTE"),
                                                   QStringLiteral("UPDATE CADCLI SET HABITANTES = ?"),
                                                   {Value::integer(5000)}));
                     file.setRecordCount(1);
                     file.WriteLine(QStringLiteral("10;"));
                   }}});
  RunChoices c = f.choices(RemittanceType::AcompMens);
  c.zip = false;
  const RunOutcome o = f.run(c);
  const QList<LogEntry> &log = f.lastRun->log().entries();
  ASSERT_EQ(log.size(), 1);
  EXPECT_EQ(log[0].status, QStringLiteral("ADVERTENCIA"));
  EXPECT_EQ(log[0].arquivo, QStringLiteral("ORGAO"));
  EXPECT_EQ(log[0].tipoArquivo, QStringLiteral("TABELA DE TESTE"));
  // The description joins a fixed prefix with the database's own error text.
  EXPECT_EQ(log[0].descricao, QStringLiteral("O BANCO DE DADOS RECUSOU A ATUALIZAÇÃO: Table unknown"));
  EXPECT_EQ(o.finalMessage,
            QStringLiteral("Concluido com Sucesso, porem, existem Arquivos Gerados com Advertências!"));
  ASSERT_EQ(o.files.size(), 1);
  EXPECT_EQ(o.files[0].state, FileState::Warnings);
  // Reloading the client row proves that the second statement's update reached the database.
  f.dm.loadCliente();
  EXPECT_EQ(f.dm.CdsCliente.text(u"HABITANTES"), QStringLiteral("5000"));
}

TEST(GenerationRun, FileListCountsLinesAndShowsTheSizeInKilobytes) {
  QTemporaryDir dir;
  // The size is the byte count divided by 1024, shown with three decimals and a comma. For
  // example, 5 bytes give 0.0049, shown as 0,005; 12 bytes give 0,012; and 3072 bytes give 3,000.
  // A last line without CRLF still counts, a trailing CRLF adds no line, and empty content counts
  // as 1 line.
  const struct {
    QByteArray content;
    int lines;
    QString size;
  } cases[] = {
      {"", 1, QStringLiteral("0,000 Kb")},
      {"99;\r\n", 1, QStringLiteral("0,005 Kb")},
      {"10;A;\r\n20;B;", 2, QStringLiteral("0,012 Kb")},
      {"10;A;\r\n20;B;\r\n", 2, QStringLiteral("0,014 Kb")},
      {QByteArray(512, 'x'), 1, QStringLiteral("0,500 Kb")},
      {QByteArray(1536, 'x') + "\r\n" + QByteArray(1534, 'y'), 2, QStringLiteral("3,000 Kb")},
  };
  for (const auto &c : cases) {
    // The same path is reused, truncated and rewritten for each case.
    const QString path = dir.filePath(QStringLiteral("X.CSV"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(c.content);
    file.close();
    EXPECT_EQ(GenerationRun::CountFileLines(path), c.lines) << c.content.left(20).toStdString();
    EXPECT_EQ(GenerationRun::FileSizeText(path), c.size) << c.content.left(20).toStdString();
  }
  // A file that cannot be found counts 1 line and 1 byte.
  EXPECT_EQ(GenerationRun::CountFileLines(dir.filePath(QStringLiteral("FALTA.CSV"))), 1);
  EXPECT_EQ(GenerationRun::FileSizeText(dir.filePath(QStringLiteral("FALTA.CSV"))),
            QStringLiteral("0,001 Kb"));
}

// The type's folder cannot be made (here a file holds its name; without
// write permission on the chosen folder it is the same): the run stops with
// a message that says which folder, and leaves no archive.
TEST(GenerationRun, TypeFolderThatCannotBeCreatedStopsWithAClearMessage) {
  RunFixture f;
  // A plain file takes the name of the type's folder, so the folder cannot be created.
  QFile blocker(f.output.filePath(QStringLiteral("ACOMP_MENS")));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  try {
    f.run(f.choices(RemittanceType::AcompMens));
    FAIL() << "no error";
  } catch (const FileError &e) {
    EXPECT_EQ(e.message(), QStringLiteral("Não foi possível criar a pasta ") +
                               QDir::toNativeSeparators(f.output.filePath(QStringLiteral("ACOMP_MENS"))) +
                               QStringLiteral(".\rJá existe um arquivo com esse nome."));
  }
  // The chosen output folder is left with nothing but the blocking file.
  EXPECT_EQ(QDir(f.output.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("ACOMP_MENS")});
}

// In the test environment every archive name takes the test municipality
// code (without the "0" in front) and the first test organ code.
TEST(GenerationRun, TestEnvironmentArchiveNames) {
  const struct {
    RemittanceType type;
    const char *archive;
  } cases[] = {
      {RemittanceType::InstrPlan, "IP_M0001_2016.ZIP"},
      {RemittanceType::IncluProg, "AIP_M0001_2016.ZIP"},
      {RemittanceType::AcompMens, "AM_M0001_01_03_2016.ZIP"},
      {RemittanceType::Balancete, "BALANCETE_M0001_01_03_2016.ZIP"},
      {RemittanceType::DemoContabeis, "DCASP_ISOLADO_M0001_01_2016.ZIP"},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.archive);
    RunFixture f;
    RunChoices choices = f.choices(c.type, QStringLiteral("2")); // organ code 02
    choices.testEnvironment = true;
    choices.ticked = QStringList{SicomCatalogue(c.type).entries.first().text};
    const RunOutcome o = f.run(choices);
    EXPECT_EQ(o.archivePath, f.typeFolder(c.type) + QString::fromLatin1(c.archive));
    // Zip is left on here, so the archive must really exist under the test-environment name.
    EXPECT_TRUE(o.archiveCreated);
  }
}
