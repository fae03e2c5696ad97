/*
 * Runs the command-line generator end to end through RunCommandLine against a local test database
 * and checks what a user would see. Installation writes a GIRN.INI without a server into a
 * temporary program folder, pointing at the folder that holds the year's database. Its run() uses
 * a fixed clock of 15 March 2016, 09:00 and captures standard output and error into strings. Each
 * test builds its own Installation, starts from the argument list standard() returns and edits it
 * per case. It then checks the exit-code constant, the exact text of both streams, and what the
 * run left or did not leave on disk.
 */
#include "engine/SqlEcho.h"
#include "shell/CommandLine.h"
#include "support/RunFixture.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace girn;
using namespace girn::test;

namespace {

// A local installation: GIRN.INI without server, the year's database under
// ARQ2016, an output folder.
struct Installation {
  // The database sits in dados/ARQ2016 so that its parent acts as the base folder; with Ano=2016
  // the program reaches base + ARQ2016/GIRN2016.FDB, the same pattern MissingDatabaseIsReported
  // expects for 2015.
  TestDb db{QString::fromUtf8(kStandardFixture), QStringLiteral("dados/ARQ2016/GIRN2016.FDB")};
  QTemporaryDir program;
  QTemporaryDir output;
  // Ends with a separator. For a database at .../dados/ARQ2016/GIRN2016.FDB, absolutePath gives
  // .../dados/ARQ2016 and chopping the seven characters of ARQ2016 leaves .../dados/, so tests
  // append ARQ2016/... directly.
  QString base;

  Installation() {
    base = QFileInfo(db.path()).absolutePath().chopped(QStringLiteral("ARQ2016").size());
    QFile ini(program.filePath(QStringLiteral("GIRN.INI")));
    ini.open(QIODevice::WriteOnly);
    // An empty Servidor selects local mode, and both folder keys point at the same base. Keys are
    // written with CRLF line ends under the [GIRN] section.
    ini.write(QStringLiteral(
                  "[GIRN]\r\nAno=2016\r\nServidor=\r\nCaminho_Base_Dados=%1\r\nDiretorio_Servidor=%1\r\n")
                  .arg(base)
                  .toUtf8());
  }

  struct Result {
    int code;
    QString out;
    QString err;
  };

  // The fixed clock keeps dated output stable, such as the 15032016 in IDE.CSV. The program folder
  // is passed so the program finds its own GIRN.INI there when no --ini is given.
  Result run(QStringList args) {
    FixedClock clock(QDateTime(QDate(2016, 3, 15), QTime(9, 0)));
    QString out, err;
    QTextStream o(&out), e(&err);
    const int code = RunCommandLine(args, program.path(), clock, o, e);
    // QTextStream buffers its writes, so both streams are flushed before the strings are read.
    o.flush();
    e.flush();
    return {code, out, err};
  }

  static QByteArray read(const QString &path) { return RunFixture::readFile(path); }

  // The entity is taken as text so that cases can pass malformed values such as 1x. No --ini is
  // included, so the program folder's INI is used.
  QStringList standard(const QString &type, const QString &entity) const {
    return {QStringLiteral("--tipo"),      type,
            QStringLiteral("--mes"),       QStringLiteral("03"),
            QStringLiteral("--municipio"), QStringLiteral("3106"),
            QStringLiteral("--entidade"),  entity,
            QStringLiteral("--pasta"),     output.path()};
  }
};

} // namespace

TEST(CommandLine, GeneratesAndPrintsFilesLogAndFinalMessage) {
  Installation inst;
  auto r = inst.run(inst.standard(QStringLiteral("AM"), QStringLiteral("3")) +
                    QStringList{QStringLiteral("--arquivos"), QStringLiteral("IDE")});
  // Entity 3 has no body type in the fixture, so the run ends with data errors yet still names its
  // archive.
  EXPECT_EQ(r.code, kExitDataErrors) << r.err.toStdString();
  // Every file of the type is listed first, the identification file
  // leading; then the log and the final message.
  QStringList lines = r.out.split(u'\n');
  // Each file line is its name, a tab, a count and a tab, then its status.
  EXPECT_EQ(lines.value(0), QStringLiteral("IDE.CSV\t1\t1 REGISTROS COM ERROS!"));
  // Drops however many per-file lines there are, so only the log lines and the final message are
  // left to compare.
  while (!lines.isEmpty() && lines.first().contains(QStringLiteral(".CSV\t")))
    lines.removeFirst();
  EXPECT_EQ(lines.join(u'\n'),
            QStringLiteral("ERRO\tIDE\t1\tTIPO DO ORGÃO\tNÃO INFORMADO.\tINFORMAR NO MÓDULO CONTAS - "
                           "PARÂMETROS GERAIS - ENTIDADES CONTABEIS - ABA DADOS DA ENTIDADE. ENTIDADE:  "
                           "ENTIDADE SEM TIPO\n"
                           "Existem Arquivos Gerados com Erro!\n"
                           "Remessa: %1/ACOMP_MENS/AM_03106_03_03_2016.ZIP\n")
                .arg(inst.output.path()));
  // The log was saved in the year's data folder.
  EXPECT_TRUE(QFile::exists(inst.base + QStringLiteral("ARQ2016/LOG_ERROS.XML")));

  // --manter-csv keeps IDE.CSV beside the archive. The DCASP archive name carries the entity (01)
  // and the year but no month.
  r = inst.run(inst.standard(QStringLiteral("DCASP"), QStringLiteral("1")) << QStringLiteral("--manter-csv"));
  EXPECT_EQ(r.code, kExitOk) << r.err.toStdString();
  EXPECT_TRUE(QFile::exists(inst.output.path() + QStringLiteral("/DEMO_CONTABEIS/IDE.CSV")));
  EXPECT_TRUE(
      QFile::exists(inst.output.path() + QStringLiteral("/DEMO_CONTABEIS/DCASP_ISOLADO_03106_01_2016.ZIP")));
}

TEST(CommandLine, InvalidChoicesUseTheWindowsMessages) {
  Installation inst;
  struct Case {
    QStringList args;
    QString err;
  };
  const Case cases[] = {
      {{QStringLiteral("--mes"), QStringLiteral("03")},
       QStringLiteral("Selecione pelo menos um Tipo de Geração.\n")},
      {{QStringLiteral("--tipo"), QStringLiteral("AM"), QStringLiteral("--municipio"), QStringLiteral("3106"),
        QStringLiteral("--pasta"), inst.output.path(), QStringLiteral("--entidade"), QStringLiteral("1")},
       QStringLiteral("Escolha o Mês de Referência!\n")},
      {inst.standard(QStringLiteral("AM"), QStringLiteral("1x")),
       QStringLiteral("Número inválido favor redigitá-lo!\n")},
      {inst.standard(QStringLiteral("AM"), QStringLiteral("99")),
       QStringLiteral("Entidade Contábil não encontrada: 99\n")},
      {inst.standard(QStringLiteral("AM"), QStringLiteral("1"))
           << QStringLiteral("--arquivos") << QStringLiteral("IDE,NADA"),
       QStringLiteral("Arquivo não encontrado no catálogo do tipo: NADA\n")},
  };
  // Every refused choice exits with kExitInvalid, writes only to stderr, and prints nothing on
  // stdout.
  for (const Case &c : cases) {
    const auto r = inst.run(c.args);
    EXPECT_EQ(r.code, kExitInvalid);
    EXPECT_EQ(r.err, c.err);
    EXPECT_TRUE(r.out.isEmpty());
  }
  // Only the start of the message is compared for an unknown option.
  const auto unknown = inst.run({QStringLiteral("--nada")});
  EXPECT_EQ(unknown.code, kExitInvalid);
  EXPECT_TRUE(unknown.err.startsWith(QStringLiteral("Opção desconhecida: --nada\n")));
  // Asked-for help goes to stdout with kExitOk, unlike the bare run in
  // LooseOrEmptyChoicesAreRefused, which prints the usage on stderr as an error.
  const auto help = inst.run({QStringLiteral("--help")});
  EXPECT_EQ(help.code, kExitOk);
  EXPECT_TRUE(help.out.startsWith(QStringLiteral("uso: girn-gerador gerar")));
}

// Inputs a user may well type: each ends in a message in Portuguese, never in
// a crash, and a run that stops leaves no archive.
TEST(CommandLine, OddInputsGiveClearMessages) {
  Installation inst;
  // Replaces the value after an option. The option must be one standard() already contains, since
  // indexOf returns -1 for a missing one and the edit would land on the first argument instead.
  const auto withOption = [&inst](const QString &type, const QString &option, const QString &value) {
    QStringList args = inst.standard(type, QStringLiteral("1"));
    args[args.indexOf(option) + 1] = value;
    return args;
  };
  struct Case {
    const char *name;
    QStringList args;
    int code;
    QString err;
  };
  // Month 13 is refused for the monthly follow-up but accepted for the trial balance; the two
  // cases below show the difference.
  const Case invalid[] = {
      {"blank municipality",
       withOption(QStringLiteral("AM"), QStringLiteral("--municipio"), QStringLiteral("  ")), kExitInvalid,
       QStringLiteral("Escolha o Município!\n")},
      {"month 14", withOption(QStringLiteral("BALANCETE"), QStringLiteral("--mes"), QStringLiteral("14")),
       kExitInvalid, QStringLiteral("Escolha o Mes!\n")},
      {"month 0", withOption(QStringLiteral("BALANCETE"), QStringLiteral("--mes"), QStringLiteral("0")),
       kExitInvalid, QStringLiteral("Escolha o Mes!\n")},
      {"month 13 of the monthly follow-up",
       withOption(QStringLiteral("AM"), QStringLiteral("--mes"), QStringLiteral("13")), kExitInvalid,
       QStringLiteral("O mês 13 (encerramento) só pode ser gerado no Balancete Contábil!\n")},
      {"missing folder",
       withOption(QStringLiteral("AM"), QStringLiteral("--pasta"),
                  inst.output.filePath(QStringLiteral("nao"))),
       kExitInvalid, QStringLiteral("Local onde o Arquivo será gerado Inexistente!\n")},
  };
  for (const Case &c : invalid) {
    SCOPED_TRACE(c.name);
    const auto r = inst.run(c.args);
    EXPECT_EQ(r.code, c.code);
    EXPECT_EQ(r.err, c.err);
    EXPECT_TRUE(r.out.isEmpty());
  }

  // Month 13 of the trial balance is the closing month: a valid run.
  auto r = inst.run(withOption(QStringLiteral("BALANCETE"), QStringLiteral("--mes"), QStringLiteral("13"))
                    << QStringLiteral("--manter-csv"));
  EXPECT_EQ(r.code, kExitOk) << r.err.toStdString();
  // The 13 follows the year as the month, and 15032016 is the fixed clock's date.
  EXPECT_EQ(Installation::read(inst.output.path() + QStringLiteral("/BALANCETE/IDE.CSV")),
            QByteArray("03106;18715383000140;01;02;2016;13;15032016; ;\r\n"));
  EXPECT_TRUE(
      QFile::exists(inst.output.path() + QStringLiteral("/BALANCETE/BALANCETE_03106_01_13_2016.ZIP")));

  // A one-digit month is read as the month it names.
  r = inst.run(withOption(QStringLiteral("BALANCETE"), QStringLiteral("--mes"), QStringLiteral("3")));
  EXPECT_EQ(r.code, kExitOk) << r.err.toStdString();
  EXPECT_TRUE(
      QFile::exists(inst.output.path() + QStringLiteral("/BALANCETE/BALANCETE_03106_01_03_2016.ZIP")));

  // A folder with blanks and accents.
  const QString accented = inst.output.filePath(QStringLiteral("Remessas do Município/Março 2016"));
  ASSERT_TRUE(QDir().mkpath(accented));
  // The folder is passed as a single argument, so its spaces need no quoting.
  r = inst.run(withOption(QStringLiteral("DCASP"), QStringLiteral("--pasta"), accented));
  EXPECT_EQ(r.code, kExitOk) << r.err.toStdString();
  EXPECT_EQ(ZipEntries(accented + QStringLiteral("/DEMO_CONTABEIS/DCASP_ISOLADO_03106_01_2016.ZIP")),
            QStringList({QStringLiteral("BF.CSV"), QStringLiteral("BO.CSV"), QStringLiteral("BP.CSV"),
                         QStringLiteral("DFC.CSV"), QStringLiteral("DVP.CSV"), QStringLiteral("IDE.CSV")}));

  // The type's folder cannot be made (a file holds its name, as a folder
  // without write permission would refuse it): the run stops, says which
  // folder and why, and leaves no archive.
  const QString blocked = inst.output.filePath(QStringLiteral("bloqueada"));
  ASSERT_TRUE(QDir().mkpath(blocked));
  // A plain file named ACOMP_MENS takes the place where the type's folder would be created.
  QFile blocker(blocked + QStringLiteral("/ACOMP_MENS"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  r = inst.run(withOption(QStringLiteral("AM"), QStringLiteral("--pasta"), blocked));
  EXPECT_EQ(r.code, kExitStopped);
  EXPECT_EQ(r.err,
            QStringLiteral("O seguinte erro ocorreu...\nErro:Não foi possível criar a pasta %1/ACOMP_MENS.\n"
                           "Já existe um arquivo com esse nome.\n")
                .arg(blocked));
  EXPECT_TRUE(r.out.isEmpty());
  // Only the blocking file remains: no CSV and no archive were left in the output folder.
  EXPECT_EQ(QDir(blocked).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("ACOMP_MENS")});
}

TEST(CommandLine, MissingDatabaseIsReported) {
  Installation inst;
  // The INI names a year whose database does not exist.
  QFile ini(inst.program.filePath(QStringLiteral("GIRN.INI")));
  ini.open(QIODevice::WriteOnly);
  // The whole INI is replaced: the year becomes 2015, and Servidor and Diretorio_Servidor are
  // gone.
  ini.write(QStringLiteral("[GIRN]\r\nAno=2015\r\nCaminho_Base_Dados=%1\r\n").arg(inst.base).toUtf8());
  ini.close();
  const auto r = inst.run(inst.standard(QStringLiteral("AM"), QStringLiteral("1")));
  // The expected path is built the same way as for 2016: base + ARQ2015/GIRN2015.FDB.
  EXPECT_EQ(r.code, kExitNoDatabase);
  // Said in Portuguese, naming the file; the server's text follows.
  EXPECT_TRUE(r.err.startsWith(QStringLiteral("Erro de leitura ou gravação no arquivo do banco de dados ") +
                               inst.base + QStringLiteral("ARQ2015/GIRN2015.FDB.\n")))
      << r.err.toStdString();
  // The database's own text comes after a blank line.
  EXPECT_TRUE(r.err.contains(QStringLiteral("\n\nMensagem do banco de dados: I/O error")));
}

// Options that would be cut, widened or ignored silently are refused before
// anything is opened; the message says what is expected.
TEST(CommandLine, LooseOrEmptyChoicesAreRefused) {
  Installation inst;
  // Unlike OddInputsGiveClearMessages, this lambda appends the option when it is absent, because
  // --arquivos is not in standard().
  const auto withOption = [&inst](const QString &option, const QString &value) {
    QStringList args = inst.standard(QStringLiteral("AM"), QStringLiteral("1"));
    const qsizetype at = args.indexOf(option);
    if (at < 0)
      args << option << value;
    else
      args[at + 1] = value;
    return args;
  };
  const auto badMunicipality = [](const QString &code) {
    return QStringLiteral("Código de município inválido: ") + code +
           QStringLiteral(" (informe os quatro dígitos do código do município no TCE, por exemplo 3106).\n");
  };
  const QString noFiles = QStringLiteral(
      "Nenhum arquivo escolhido em --arquivos (ex.: --arquivos IDE,EMP; sem a opção, todos).\n");
  struct Case {
    const char *name;
    QStringList args;
    QString err;
  };
  // Four-digit codes are required. Nine digits, quotes, all zeros, two digits or letters all give
  // the same message, which echoes the value as typed.
  const Case cases[] = {
      {"nine digits", withOption(QStringLiteral("--municipio"), QStringLiteral("310699999")),
       badMunicipality(QStringLiteral("310699999"))},
      {"other characters", withOption(QStringLiteral("--municipio"), QStringLiteral("3106'x")),
       badMunicipality(QStringLiteral("3106'x"))},
      {"zeros", withOption(QStringLiteral("--municipio"), QStringLiteral("0000")),
       badMunicipality(QStringLiteral("0000"))},
      {"short", withOption(QStringLiteral("--municipio"), QStringLiteral("31")),
       badMunicipality(QStringLiteral("31"))},
      {"letters", withOption(QStringLiteral("--municipio"), QStringLiteral("ABCD")),
       badMunicipality(QStringLiteral("ABCD"))},
      {"no file chosen", withOption(QStringLiteral("--arquivos"), QString()), noFiles},
      {"only commas", withOption(QStringLiteral("--arquivos"), QStringLiteral(" , ,")), noFiles},
      // Larger than the entity column: the conversion error, as the window's
      // whole-number reading gives it, not a database failure.
      {"entity too large", withOption(QStringLiteral("--entidade"), QStringLiteral("99999999999")),
       QStringLiteral("Número inválido favor redigitá-lo!\n")},
      {"entity beyond 64 bits",
       withOption(QStringLiteral("--entidade"), QStringLiteral("99999999999999999999")),
       QStringLiteral("Número inválido favor redigitá-lo!\n")},
  };
  // The scenario's name is added to any failure message, so a failing case can be told apart.
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const auto r = inst.run(c.args);
    EXPECT_EQ(r.code, kExitInvalid);
    EXPECT_EQ(r.err, c.err);
    EXPECT_TRUE(r.out.isEmpty());
  }
  // None of the refused runs created anything in the output folder, so each was refused before
  // generation began.
  EXPECT_TRUE(QDir(inst.output.path()).isEmpty());

  // Without any option the usage is shown.
  const auto bare = inst.run({});
  EXPECT_EQ(bare.code, kExitInvalid);
  EXPECT_EQ(bare.err, CommandLineHelp());
  EXPECT_TRUE(bare.out.isEmpty());
}

// A well-formed code missing from the municipality list may be a new
// municipality or a typing mistake: the run goes on with a warning.
TEST(CommandLine, AMunicipalityMissingFromTheListIsWarnedAbout) {
  Installation inst;
  // The list is read from the program folder, one code - name per line.
  QFile list(inst.program.filePath(QStringLiteral("municipios_mg.txt")));
  ASSERT_TRUE(list.open(QIODevice::WriteOnly));
  list.write("3106 - SANTA RITA DO DEMONSTRATIVO\n");
  list.close();
  QStringList args = inst.standard(QStringLiteral("DCASP"), QStringLiteral("1"));
  args[args.indexOf(QStringLiteral("--municipio")) + 1] = QStringLiteral("3107");
  auto r = inst.run(args);
  // The missing code only warns: the exit stays kExitOk and the archive is named with 03107.
  EXPECT_EQ(r.code, kExitOk);
  EXPECT_EQ(r.err, QStringLiteral("Aviso: o código de município 3107 não está na lista de municípios (") +
                       QDir::toNativeSeparators(list.fileName()) +
                       QStringLiteral("); confira o código antes de enviar a remessa.\n"));
  EXPECT_TRUE(
      QFile::exists(inst.output.path() + QStringLiteral("/DEMO_CONTABEIS/DCASP_ISOLADO_03107_01_2016.ZIP")));

  // Code 3106 is on the list, so stderr stays empty.
  r = inst.run(inst.standard(QStringLiteral("DCASP"), QStringLiteral("1")));
  EXPECT_EQ(r.code, kExitOk);
  EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
}

// Without the installation's INI no path can be right: nothing is opened or
// created (no database relative to the current folder, no folders, no
// settings file beside the missing INI), and the message names the file.
TEST(CommandLine, AMissingOrUnreadableIniStopsBeforeAnything) {
  Installation inst;
  QTemporaryDir elsewhere;
  QTemporaryDir current;
  const QString previous = QDir::currentPath();
  // The current folder is changed so that the relative --ini below resolves against a folder the
  // test can inspect.
  ASSERT_TRUE(QDir::setCurrent(current.path()));
  const QString missing = elsewhere.filePath(QStringLiteral("GIRN.INI"));
  struct Case {
    const char *name;
    QStringList ini;
    QString err;
  };
  // A relative path is reported as the absolute path it resolves to in the current folder.
  const Case cases[] = {
      {"missing file",
       {QStringLiteral("--ini"), missing},
       QStringLiteral("Arquivo de configuração da instalação não encontrado: ") +
           QDir::toNativeSeparators(missing) +
           QStringLiteral(
               ".\nConfira o caminho informado ou copie o GIRN.INI da instalação do sistema para a "
               "pasta do programa.\n")},
      {"relative missing file",
       {QStringLiteral("--ini"), QStringLiteral("GIRN.INI")},
       QStringLiteral("Arquivo de configuração da instalação não encontrado: ") +
           QDir::toNativeSeparators(current.filePath(QStringLiteral("GIRN.INI"))) +
           QStringLiteral(
               ".\nConfira o caminho informado ou copie o GIRN.INI da instalação do sistema para a "
               "pasta do programa.\n")},
      {"a folder",
       {QStringLiteral("--ini"), elsewhere.path()},
       QDir::toNativeSeparators(elsewhere.path()) +
           QStringLiteral(" é uma pasta, não o arquivo de configuração da instalação (GIRN.INI).\nInforme o "
                          "caminho do arquivo GIRN.INI.\n")},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    const auto r = inst.run(inst.standard(QStringLiteral("AM"), QStringLiteral("1")) << c.ini);
    // INI problems share the kExitNoDatabase code with a missing database.
    EXPECT_EQ(r.code, kExitNoDatabase);
    EXPECT_EQ(r.err, c.err);
    EXPECT_TRUE(r.out.isEmpty());
  }
  // The program folder's own INI is missing.
  ASSERT_TRUE(QFile::remove(inst.program.filePath(QStringLiteral("GIRN.INI"))));
  const auto r = inst.run(inst.standard(QStringLiteral("AM"), QStringLiteral("1")));
  EXPECT_EQ(r.code, kExitNoDatabase);
  EXPECT_TRUE(r.err.startsWith(QStringLiteral("Arquivo de configuração da instalação não encontrado: ") +
                               QDir::toNativeSeparators(inst.program.filePath(QStringLiteral("GIRN.INI")))))
      << r.err.toStdString();

  // Nothing was written anywhere. The program folder is empty after its INI was removed, so no
  // settings file was created beside the missing INI.
  EXPECT_TRUE(QDir(elsewhere.path()).isEmpty());
  EXPECT_TRUE(QDir(current.path()).isEmpty());
  EXPECT_TRUE(QDir(inst.program.path()).isEmpty());
  EXPECT_TRUE(QDir(inst.output.path()).isEmpty());
  // Restores the working folder so later tests resolve relative paths as before.
  QDir::setCurrent(previous);
}

// Files were written but no archive could be made (here a folder holds the
// archive's name): the caller must not take the run for a remittance ready
// to send, and the files stay.
TEST(CommandLine, FilesWithoutTheirArchiveExitWithFive) {
  Installation inst;
  const QString folder = inst.output.path() + QStringLiteral("/ACOMP_MENS/");
  // A folder with a file inside it holds the archive's name, AM_03106_01_03_2016.ZIP (entity 01,
  // month 03), so no archive can be written there.
  ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("AM_03106_01_03_2016.ZIP/x")));
  // With or without --manter-csv, IDE.CSV stays when packing fails, because the files are the only
  // output the user gets.
  for (const bool keep : {false, true}) {
    SCOPED_TRACE(keep);
    QStringList args = inst.standard(QStringLiteral("AM"), QStringLiteral("1"))
                       << QStringLiteral("--arquivos") << QStringLiteral("IDE");
    if (keep)
      args << QStringLiteral("--manter-csv");
    const auto r = inst.run(args);
    EXPECT_EQ(r.code, kExitNotPacked) << r.err.toStdString();
    EXPECT_TRUE(r.out.endsWith(
        QStringLiteral("Não foi possível zipar os arquivos!!\nOs mesmos deverão ser zipados manualmente\n")))
        << r.out.toStdString();
    // No Remessa: line is printed, because no archive exists to send.
    EXPECT_FALSE(r.out.contains(QStringLiteral("Remessa:")));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("IDE.CSV")));
  }
}

TEST(CommandLine, TheProgramsStartDependsOnTheArgumentsAndTheDisplay) {
  struct Case {
    QStringList args;
    bool display;
    StartMode mode;
  };
  const QString ini = QStringLiteral("--ini");
  // The display matters only when no command is given. Help and version win regardless of the
  // display, and --help after gerar is left to the gerar command.
  const Case cases[] = {
      {{}, true, StartMode::Windows},
      {{}, false, StartMode::NoDisplay},
      {{ini, QStringLiteral("/x/GIRN.INI")}, true, StartMode::Windows},
      {{ini, QStringLiteral("/x/GIRN.INI")}, false, StartMode::NoDisplay},
      {{QStringLiteral("--help")}, false, StartMode::Help},
      {{QStringLiteral("-h")}, true, StartMode::Help},
      {{QStringLiteral("--version")}, false, StartMode::Version},
      {{QStringLiteral("gerar")}, false, StartMode::Generate},
      {{QStringLiteral("gerar"), QStringLiteral("--help")}, false, StartMode::Generate},
  };
  for (const Case &c : cases)
    EXPECT_EQ(ChooseStartMode(c.args, c.display), c.mode) << c.args.join(u' ').toStdString() << c.display;
  // The version text is fixed at build time through GIRN_VERSION_TEXT.
  EXPECT_EQ(ProgramVersion(), QStringLiteral("girn-gerador " GIRN_VERSION_TEXT "\n"));
  EXPECT_TRUE(NoDisplayMessage().contains(QStringLiteral("girn-gerador gerar")));
}

// --eco-sql leaves the run as it is and writes, whole, every statement the
// run gave the database and the time of each file; a run that stops still
// leaves its echo, ending in the file it stopped in.
TEST(CommandLine, TheSqlEchoRecordsTheRunsStatementsAndFiles) {
  Installation inst;
  QTemporaryDir echoDir;
  const QString echoPath = echoDir.filePath(QStringLiteral("eco.txt"));
  const QStringList args = inst.standard(QStringLiteral("AM"), QStringLiteral("1"))
                           << QStringLiteral("--arquivos") << QStringLiteral("IDE,ORGAO");
  // The echo must not change the run: code, stdout and stderr are compared with a run without it.
  const auto plain = inst.run(args);
  const auto echoed = inst.run(QStringList(args) << QStringLiteral("--eco-sql") << echoPath);
  EXPECT_EQ(echoed.code, plain.code) << echoed.err.toStdString();
  EXPECT_EQ(echoed.out, plain.out);
  EXPECT_EQ(echoed.err, plain.err);

  QFile file(echoPath);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // Empty lines are skipped, so the trailing newline adds no record.
  const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
  ASSERT_FALSE(lines.isEmpty());
  // The header line names the format and a number after a tab.
  EXPECT_EQ(lines.first(), QStringLiteral("girn-eco-sql\t1"));
  QStringList files;
  bool entityLookedUp = false;
  for (const QString &line : lines) {
    QString problem;
    // Every line, the header included, must parse; problem receives the reason when one does not.
    const auto record = sqlecho::ParseLine(line, &problem);
    ASSERT_TRUE(record.has_value()) << line.toStdString() << ": " << problem.toStdString();
    // For an arquivo record, the sql field holds the file name, and rows and status follow.
    if (record->kind == u"arquivo")
      files.append(record->sql + u' ' + QString::number(record->rows) + u' ' + record->status);
    // The flag is overwritten on each matching statement, so the last lookup of the entity
    // decides. It must have bound exactly integer 1 and returned one row.
    if (record->kind == u"consulta" &&
        record->sql.contains(QStringLiteral("FROM TabEmpresa WHERE empresa = ?")))
      entityLookedUp = record->params == QList<Value>{Value::integer(1)} && record->rows == 1;
  }
  EXPECT_TRUE(entityLookedUp);
  EXPECT_EQ(files, QStringList({QStringLiteral("IDE.CSV 1 gerado"), QStringLiteral("ORGAO.CSV 1 gerado")}));

  // The run stops in its second file (a folder holds the file's name): the
  // echo keeps what came before and says where it stopped.
  ASSERT_TRUE(QDir().mkpath(inst.output.path() + QStringLiteral("/ACOMP_MENS/ORGAO.CSV")));
  const auto r = inst.run(QStringList(args) << QStringLiteral("--eco-sql") << echoPath);
  EXPECT_EQ(r.code, kExitStopped) << r.err.toStdString();
  file.close();
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(file.readAll());
  // The digits between the name and the row count are the file's time, so the test matches any
  // number there.
  EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("\narquivo\tIDE.CSV\t\\d+\t1\tgerado\n"))));
  // The $ anchor requires the interrupted ORGAO.CSV record, with 0 rows, to be the last line of
  // the echo.
  EXPECT_TRUE(
      text.contains(QRegularExpression(QStringLiteral("\narquivo\tORGAO.CSV\t\\d+\t0\tinterrompido\n$"))))
      << text.right(300).toStdString();

  // An echo that cannot be created stops the run before anything is done.
  QStringList unwritable = args;
  // The nao subfolder does not exist, so the echo file cannot be created.
  unwritable << QStringLiteral("--eco-sql") << echoDir.filePath(QStringLiteral("nao/eco.txt"));
  // The output folder is emptied first so that the check below can show the refused run wrote
  // nothing.
  QDir(inst.output.path()).removeRecursively();
  QDir().mkpath(inst.output.path());
  const auto refused = inst.run(unwritable);
  EXPECT_EQ(refused.code, kExitInvalid);
  EXPECT_TRUE(refused.err.startsWith(QStringLiteral("Não foi possível criar o arquivo do eco do SQL: ") +
                                     echoDir.filePath(QStringLiteral("nao/eco.txt"))))
      << refused.err.toStdString();
  EXPECT_TRUE(refused.out.isEmpty());
  EXPECT_TRUE(QDir(inst.output.path()).isEmpty());
}
