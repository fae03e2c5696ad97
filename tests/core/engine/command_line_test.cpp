/*
 * Drives RunCommandLine end to end against a local installation built in temporary folders,
 * checking exit codes, the text written to standard output and error, and the files and archives
 * left in the output folder. Installation writes a GIRN.INI that points at the fixture database,
 * and run() calls the command line with a fixed clock and captures both streams. The tests cover a
 * normal generation, the message for each invalid choice, odd but plausible user input, and a
 * missing database.
 */
#include "engine/CommandLine.h"
#include "support/RunFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace girn;
using namespace girn::test;

namespace {

// A local installation: GIRN.INI without server, the year's database under
// ARQ2016, an output folder.
struct Installation {
  // The database file is placed in an ARQ2016 folder so that the base path computed below, plus
  // the year's folder, leads back to it.
  TestDb db{QString::fromUtf8(kStandardFixture), QStringLiteral("dados/ARQ2016/GIRN2016.FDB")};
  QTemporaryDir program;
  QTemporaryDir output;
  QString base;

  Installation() {
    // Removes the year's folder name from the database's folder and keeps the trailing slash; for
    // example, /tmp/x/dados/ARQ2016 becomes /tmp/x/dados/.
    base = QFileInfo(db.path()).absolutePath().chopped(QStringLiteral("ARQ2016").size());
    QFile ini(program.filePath(QStringLiteral("GIRN.INI")));
    ini.open(QIODevice::WriteOnly);
    // CRLF line endings and an empty Servidor describe a local installation, and the same base
    // path is given as both the database path and the server directory.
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

  // Every run gets a clock fixed at 15/03/2016 09:00, so a date written into a file, such as the
  // one in IDE.CSV, does not depend on the current date.
  Result run(QStringList args) {
    FixedClock clock(QDateTime(QDate(2016, 3, 15), QTime(9, 0)));
    QString out, err;
    QTextStream o(&out), e(&err);
    const int code = RunCommandLine(args, program.path(), clock, o, e);
    // Flushes the QTextStreams so that the captured strings hold everything the run wrote before
    // they are returned.
    o.flush();
    e.flush();
    return {code, out, err};
  }

  static QByteArray read(const QString &path) { return RunFixture::readFile(path); }

  // The full argument set for one type and entity: month 03, municipality 3106 and the temporary
  // output folder. Tests append options to it or overwrite one value.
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
  // Only the identification file, whichever monthly files are written.
  auto r = inst.run(inst.standard(QStringLiteral("AM"), QStringLiteral("3"))
                    << QStringLiteral("--arquivos") << QStringLiteral("IDE"));
  // The entity has no type, so IDE has a record with errors. The run ends with the data-errors
  // code, yet it still builds the archive named on the last line.
  EXPECT_EQ(r.code, kExitDataErrors) << r.err.toStdString();
  // Output lines are tab separated: the file name, its record count and an error summary, then one
  // line per error, the final message and the archive path.
  EXPECT_EQ(r.out,
            QStringLiteral("IDE.CSV\t1\t1 REGISTROS COM ERROS!\n"
                           "ERRO\tIDE\t1\tTIPO DO ORGÃO\tNÃO INFORMADO.\tINFORMAR NO MÓDULO CONTAS - "
                           "PARÂMETROS GERAIS - ENTIDADES CONTABEIS - ABA DADOS DA ENTIDADE. ENTIDADE:  "
                           "ENTIDADE SEM TIPO\n"
                           "Existem Arquivos Gerados com Erro!\n"
                           "Remessa: %1/ACOMP_MENS/AM_03106_03_03_2016.ZIP\n")
                .arg(inst.output.path()));
  // The log was saved in the year's data folder.
  EXPECT_TRUE(QFile::exists(inst.base + QStringLiteral("ARQ2016/LOG_ERROS.XML")));

  // --manter-csv keeps the CSV files beside the ZIP in the type's folder, which is DEMO_CONTABEIS
  // for DCASP.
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
  // Each case leaves out or spoils one choice. Every case must give the invalid-input code,
  // exactly the listed message on error output, and nothing on standard output.
  const Case cases[] = {
      {{QStringLiteral("--mes"), QStringLiteral("03")},
       QStringLiteral("Selecione pelo menos um Tipo de Geração.\n")},
      {{QStringLiteral("--tipo"), QStringLiteral("AM"), QStringLiteral("--municipio"), QStringLiteral("3106"),
        QStringLiteral("--pasta"), inst.output.path(), QStringLiteral("--entidade"), QStringLiteral("1")},
       QStringLiteral("Escolha o Mês de Referência!\n")},
      {inst.standard(QStringLiteral("AM"), QStringLiteral("1x")),
       QStringLiteral(
           "Data ou Número Inválido.\n Verifique se os dados digitados estão dentro da faixa permitida! O "
           "seguinte Erro Ocorreu:'1x' is not a valid integer value\n")},
      {inst.standard(QStringLiteral("AM"), QStringLiteral("99")),
       QStringLiteral("Entidade Contábil não encontrada: 99\n")},
      {inst.standard(QStringLiteral("AM"), QStringLiteral("1"))
           << QStringLiteral("--arquivos") << QStringLiteral("IDE,NADA"),
       QStringLiteral("Arquivo não encontrado no catálogo do tipo: NADA\n")},
  };
  for (const Case &c : cases) {
    const auto r = inst.run(c.args);
    EXPECT_EQ(r.code, kExitInvalid);
    EXPECT_EQ(r.err, c.err);
    EXPECT_TRUE(r.out.isEmpty());
  }
  // Only the start of the unknown-option message is fixed, since more text follows it. --help
  // prints its usage text to standard output and exits with the OK code.
  const auto unknown = inst.run({QStringLiteral("--nada")});
  EXPECT_EQ(unknown.code, kExitInvalid);
  EXPECT_TRUE(unknown.err.startsWith(QStringLiteral("Opção desconhecida: --nada\n")));
  const auto help = inst.run({QStringLiteral("--help")});
  EXPECT_EQ(help.code, kExitOk);
  EXPECT_TRUE(help.out.startsWith(QStringLiteral("uso: girn-gerador gerar")));
}

// Inputs a user may well type: each ends in a message in Portuguese, never in
// a crash, and a run that stops leaves no archive.
TEST(CommandLine, OddInputsGiveClearMessages) {
  Installation inst;
  // Overwrites the value that follows the named option in the standard arguments. The option must
  // be present there; otherwise indexOf gives -1 and the first element, --tipo, would be replaced.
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
  // A blank or two-digit municipality, month 0 or 14, and a folder that does not exist each fail
  // with their own message before anything is written.
  const Case invalid[] = {
      {"blank municipality",
       withOption(QStringLiteral("AM"), QStringLiteral("--municipio"), QStringLiteral("  ")), kExitInvalid,
       QStringLiteral("Escolha o Município!\n")},
      {"short municipality",
       withOption(QStringLiteral("AM"), QStringLiteral("--municipio"), QStringLiteral("31")), kExitInvalid,
       QStringLiteral("Escolha o Município!\n")},
      {"month 14", withOption(QStringLiteral("BALANCETE"), QStringLiteral("--mes"), QStringLiteral("14")),
       kExitInvalid, QStringLiteral("Escolha o Mes!\n")},
      {"month 0", withOption(QStringLiteral("BALANCETE"), QStringLiteral("--mes"), QStringLiteral("0")),
       kExitInvalid, QStringLiteral("Escolha o Mes!\n")},
      {"missing folder",
       withOption(QStringLiteral("AM"), QStringLiteral("--pasta"),
                  inst.output.filePath(QStringLiteral("nao"))),
       kExitInvalid, QStringLiteral("Local onde o Arquivo será gerado Inexistente!\n")},
  };
  for (const Case &c : invalid) {
    // Adds the case name to any failure reported inside this loop pass.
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
  // The IDE record carries the municipality padded to five digits, entity 01, the year, month 13
  // and the fixed clock's date as 15032016, and it ends in CRLF.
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
  r = inst.run(withOption(QStringLiteral("DCASP"), QStringLiteral("--pasta"), accented));
  EXPECT_EQ(r.code, kExitOk) << r.err.toStdString();
  // The DCASP archive holds exactly these six CSV files, in the order shown.
  EXPECT_EQ(ZipEntries(accented + QStringLiteral("/DEMO_CONTABEIS/DCASP_ISOLADO_03106_01_2016.ZIP")),
            QStringList({QStringLiteral("BF.CSV"), QStringLiteral("BO.CSV"), QStringLiteral("BP.CSV"),
                         QStringLiteral("DFC.CSV"), QStringLiteral("DVP.CSV"), QStringLiteral("IDE.CSV")}));

  // The type's folder cannot be made (a file holds its name, as a folder
  // without write permission would refuse it): the run stops, says which
  // folder and why, and leaves no archive.
  const QString blocked = inst.output.filePath(QStringLiteral("bloqueada"));
  ASSERT_TRUE(QDir().mkpath(blocked));
  // A plain file named ACOMP_MENS takes the name of the folder an AM run writes into, so creating
  // that folder fails.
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
  // Only the blocking file remains: the stopped run left no CSV or ZIP in the chosen folder.
  EXPECT_EQ(QDir(blocked).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("ACOMP_MENS")});
}

TEST(CommandLine, MissingDatabaseIsReported) {
  Installation inst;
  // The INI names a year whose database does not exist.
  QFile ini(inst.program.filePath(QStringLiteral("GIRN.INI")));
  ini.open(QIODevice::WriteOnly);
  // Rewrites the INI with year 2015. The fixture has only the ARQ2016 database, so opening fails
  // and the run exits with the no-database code.
  ini.write(QStringLiteral("[GIRN]\r\nAno=2015\r\nCaminho_Base_Dados=%1\r\n").arg(inst.base).toUtf8());
  ini.close();
  const auto r = inst.run(inst.standard(QStringLiteral("AM"), QStringLiteral("1")));
  EXPECT_EQ(r.code, kExitNoDatabase);
  // Only the start of the message is fixed; the text after Erro: comes from the database layer.
  EXPECT_TRUE(r.err.startsWith(QStringLiteral("O seguinte erro ocorreu...\nErro:"))) << r.err.toStdString();
}
