/*
 * Runs the windowless "gerar" command. Options are parsed into RunChoices and checked against the
 * type's catalogue and the municipality rules. Then the INI is read, the database opened and a
 * GenerationRun executed, with a PrintingObserver writing its notices to err. Results go to out as
 * tab-separated lines, and the outcome maps to the exit codes listed in CommandLineHelp; each
 * problem found before the run returns early with its own code. StopSignals takes Ctrl+C and
 * SIGTERM from just before connecting, so a cancel is told apart from a database failure.
 */
#include "shell/CommandLine.h"

#include "data/Errors.h"
#include "engine/Catalogue.h"
#include "engine/GenerationRun.h"
#include "engine/RememberedChoices.h"
#include "engine/RunSetup.h"
#include "files/Catalogue.h"
#include "shell/DataModule.h"
#include "shell/ErrorTranslation.h"
#include "shell/StopSignals.h"
#include "shell/SuiteConfig.h"

#include <QDir>
#include <QHash>

#include <limits>

namespace girn {

namespace {

// Prints what the run shows in its windows: the file list and the log.
class PrintingObserver final : public RunObserver {
public:
  explicit PrintingObserver(QTextStream &err) : m_err(err) {}
  // Notices go to err with their line breaks normalized; the caption and icon are dropped.
  void notice(const QString &, MessageIcon, const QString &text) override { m_err << lines(text) << "\n"; }
  // Ctrl+C or SIGTERM during the run: the command line's "Cancelar".
  bool cancelRequested() override { return StopSignals::requested(); }

  // "\r\n" is replaced before lone "\r". In the other order, "a\r\nb" would become "a\n\nb" with
  // an empty line; after both steps every line break is "\n".
  static QString lines(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
  }

private:
  QTextStream &m_err;
};

// values holds the last value given for each value option and flags each flag as given. A
// non-empty error means parsing stopped at the first bad argument.
struct Options {
  QHash<QString, QString> values;
  QStringList flags;
  QString error;
};

Options parseOptions(const QStringList &args) {
  static const QStringList kWithValue = {QStringLiteral("tipo"),      QStringLiteral("mes"),
                                         QStringLiteral("municipio"), QStringLiteral("entidade"),
                                         QStringLiteral("pasta"),     QStringLiteral("ini"),
                                         QStringLiteral("lrf"),       QStringLiteral("arquivos")};
  static const QStringList kFlags = {QStringLiteral("ambiente-teste"), QStringLiteral("manter-csv"),
                                     QStringLiteral("sem-licitacao-empenho"), QStringLiteral("help")};
  Options o;
  for (qsizetype i = 0; i < args.size(); ++i) {
    QString arg = args[i];
    // "-h" is the only short form accepted; every other argument must begin with "--".
    if (arg == u"-h")
      arg = QStringLiteral("--help");
    if (!arg.startsWith(QStringLiteral("--"))) {
      o.error = QStringLiteral("Argumento inesperado: ") + arg;
      return o;
    }
    QString name = arg.mid(2);
    QString value;
    bool hasValue = false;
    // A value may follow "=" in the same argument ("--mes=03") or come as the next argument
    // ("--mes 03"). The next argument is taken as it is, even if it starts with "--".
    const qsizetype eq = name.indexOf(u'=');
    if (eq >= 0) {
      value = name.mid(eq + 1);
      name = name.left(eq);
      hasValue = true;
    }
    if (kFlags.contains(name)) {
      if (hasValue) {
        o.error = QStringLiteral("A opção --%1 não recebe valor.").arg(name);
        return o;
      }
      o.flags.append(name);
    } else if (kWithValue.contains(name)) {
      if (!hasValue) {
        if (i + 1 >= args.size()) {
          o.error = QStringLiteral("Falta o valor da opção --%1.").arg(name);
          return o;
        }
        value = args[++i];
      }
      // insert replaces, so a repeated option keeps its last value: "--mes 02 --mes 03" gives
      // "03".
      o.values.insert(name, value);
    } else {
      o.error = QStringLiteral("Opção desconhecida: --") + name;
      return o;
    }
  }
  return o;
}

QString translated(const std::exception &e, const QString &downloadSite) {
  const TranslatedMessage m = TranslateAppException(ClassifyError(e), ErrorText(e), downloadSite, false);
  return PrintingObserver::lines(m.text);
}

// The court's municipality codes are four digits; "0000" is none of them.
// The window only offers codes of its list, so a typed code is held to the
// same form before anything else happens: a longer text or one with other
// characters must not be cut to its first four characters silently.
bool IsMunicipalityCode(const QString &code) {
  return code.size() == 4 && MunicipalityCodeOf(code) == code && code != u"0000";
}

// The entity code as the database column holds it (a 32-bit integer, as the
// window's StrToInt reads it): a larger number is a typing mistake, not a
// database failure.
bool FitsEntityColumn(qint64 code) {
  return code >= std::numeric_limits<qint32>::min() && code <= std::numeric_limits<qint32>::max();
}

} // namespace

// "gerar" is recognized only as the first argument, so "gerar --help" goes to Generate and gets
// the command's own help there. Otherwise --help, -h or --version anywhere takes precedence over
// opening windows.
StartMode ChooseStartMode(const QStringList &args, bool displayAvailable) {
  if (!args.isEmpty() && args[0] == u"gerar")
    return StartMode::Generate;
  for (const QString &arg : args) {
    if (arg == u"--help" || arg == u"-h")
      return StartMode::Help;
    if (arg == u"--version")
      return StartMode::Version;
  }
  return displayAvailable ? StartMode::Windows : StartMode::NoDisplay;
}

QString ProgramHelp() {
  return QStringLiteral(
      "uso: girn-gerador [--ini ARQUIVO]   abre as janelas do gerador\n"
      "     girn-gerador gerar OPÇÕES      gera a remessa sem janelas (girn-gerador gerar --help)\n"
      "     girn-gerador --help            mostra esta ajuda\n"
      "     girn-gerador --version         mostra a versão\n"
      "\n"
      "  --ini ARQUIVO   GIRN.INI a usar no lugar do da pasta do programa\n"
      "\n"
      "As janelas precisam de uma tela; sem ela, use \"girn-gerador gerar\".\n");
}

QString ProgramVersion() {
  return QStringLiteral("girn-gerador " GIRN_VERSION_TEXT "\n");
}

QString NoDisplayMessage() {
  return QStringLiteral(
      "As janelas do girn-gerador precisam de uma tela (ambiente gráfico), e nenhuma foi encontrada.\n"
      "Para gerar a remessa sem janelas use \"girn-gerador gerar\" (veja \"girn-gerador gerar --help\").\n");
}

QString CommandLineHelp() {
  return QStringLiteral(
      "uso: girn-gerador gerar --tipo IP|AIP|AM|BALANCETE|DCASP --mes MM --municipio NNNN --entidade N\n"
      "                        --pasta PASTA [opções]\n"
      "\n"
      "Gera a remessa do SICOM (TCE/MG) sem abrir as janelas.\n"
      "\n"
      "  --tipo TIPO            IP = instrumentos de planejamento, AIP = inclusão de programas,\n"
      "                         AM = acompanhamento mensal, BALANCETE = balancete contábil,\n"
      "                         DCASP = demonstrações contábeis\n"
      "  --mes MM               mês de referência, de 01 a 13 (obrigatório, exceto para IP)\n"
      "  --municipio NNNN       código do município no TCE (quatro dígitos)\n"
      "  --entidade N           código da entidade contábil\n"
      "  --pasta PASTA          pasta onde os arquivos são gravados (na subpasta do tipo)\n"
      "  --ini ARQUIVO          GIRN.INI a usar no lugar do da pasta do programa\n"
      "  --lrf 1|2              relatórios da LRF: 1 = semestral, 2 = não semestral\n"
      "  --ambiente-teste       gera para o ambiente de teste do TCE\n"
      "  --manter-csv           não apaga os arquivos CSV depois de compactá-los\n"
      "  --arquivos NOME,...    gera apenas os arquivos indicados (ex.: IDE,EMP); padrão: todos\n"
      "  --sem-licitacao-empenho  não exporta o nº da licitação nos empenhos\n"
      "  --help                 mostra esta ajuda\n"
      "\n"
      "Saída: uma linha por arquivo (nome, linhas, situação), uma linha por ocorrência do log\n"
      "(situação, arquivo, linha, campo, problema, como resolver), separadas por tabulação,\n"
      "e a mensagem final.\n"
      "\n"
      "Códigos de saída:\n"
      "  0  arquivos gerados e compactados, sem erros no log (advertências permitidas)\n"
      "  1  arquivos gerados e compactados, com erros no log\n"
      "  2  escolhas ou opções inválidas; nada foi gerado\n"
      "  3  GIRN.INI ausente ou ilegível, ou falha na conexão com o banco; nada foi gerado\n"
      "  4  geração interrompida por um erro (banco, arquivo, disco cheio, pasta em uso por\n"
      "     outra geração); sem remessa\n"
      "  5  arquivos gerados, mas a remessa (ZIP) não pôde ser criada; os CSV ficam na pasta\n"
      "     (o 5 prevalece sobre o 1)\n"
      "  6  geração cancelada (Ctrl+C ou sinal de término): o arquivo em geração foi concluído,\n"
      "     os seguintes não foram gerados e os já gerados foram compactados; a remessa está\n"
      "     incompleta (o 6 prevalece sobre o 1 e o 5); um segundo Ctrl+C encerra o programa na\n"
      "     hora, sem remessa\n");
}

int RunCommandLine(const QStringList &args, const QString &programFolder, const Clock &clock,
                   QTextStream &out, QTextStream &err) {
  // No arguments after "gerar" is a usage error: the help goes to err, not out.
  if (args.isEmpty()) {
    err << CommandLineHelp();
    return kExitInvalid;
  }
  const Options o = parseOptions(args);
  // Help is tested before the error, but parsing stops at the first bad argument. So "--help --x"
  // prints the help and succeeds, while "--x --help" fails without ever seeing --help.
  if (o.flags.contains(QStringLiteral("help"))) {
    out << CommandLineHelp();
    return kExitOk;
  }
  if (!o.error.isEmpty()) {
    err << o.error << "\n" << CommandLineHelp();
    return kExitInvalid;
  }

  RunChoices choices;
  const auto type = TypeByShortName(o.values.value(QStringLiteral("tipo")));
  // An unknown or missing short name gives -1, and the catalogue used for --arquivos below is then
  // empty.
  choices.typeIndex = type ? static_cast<int>(*type) : -1;
  QString month = o.values.value(QStringLiteral("mes")).trimmed();
  // "3" is March, as "03" is.
  if (month.size() == 1 && month[0] >= u'1' && month[0] <= u'9')
    month.prepend(u'0');
  choices.monthEntry = month;
  // A two-digit month is replaced by the full MonthEntries entry whose first two characters equal
  // it. A month matching no entry stays as typed.
  for (const QString &entry : MonthEntries())
    if (!month.isEmpty() && entry.left(2) == month)
      choices.monthEntry = entry;
  choices.municipalityEntry = o.values.value(QStringLiteral("municipio")).trimmed();
  // Only the form is checked here. Whether the code is in the municipality list is checked after
  // the INI is read, and then only warns.
  if (!choices.municipalityEntry.isEmpty() && !IsMunicipalityCode(choices.municipalityEntry)) {
    err << "Código de município inválido: " << choices.municipalityEntry
        << " (informe os quatro dígitos do código do município no TCE, por exemplo 3106).\n";
    return kExitInvalid;
  }
  choices.entityText = o.values.value(QStringLiteral("entidade"));
  choices.outputFolder = o.values.value(QStringLiteral("pasta"));
  if (o.values.contains(QStringLiteral("lrf"))) {
    const QString lrf = o.values.value(QStringLiteral("lrf")).trimmed();
    if (lrf != u"1" && lrf != u"2") {
      err << "Valor inválido para --lrf: " << lrf << " (use 1 ou 2).\n";
      return kExitInvalid;
    }
    // "1" gives index 0 (semiannual) and "2" index 1; without --lrf, lrfIndex keeps its default.
    choices.lrfIndex = lrf.toInt() - 1;
  }
  choices.testEnvironment = o.flags.contains(QStringLiteral("ambiente-teste"));
  choices.zip = !o.flags.contains(QStringLiteral("manter-csv"));
  choices.noLicitacaoInEmpenho = o.flags.contains(QStringLiteral("sem-licitacao-empenho"));
  if (o.values.contains(QStringLiteral("arquivos"))) {
    QStringList names;
    // Names are split on commas, trimmed, and blanks dropped: "IDE, ,emp" gives IDE and emp.
    for (const QString &name : o.values.value(QStringLiteral("arquivos")).split(u','))
      if (!name.trimmed().isEmpty())
        names.append(name.trimmed());
    if (names.isEmpty()) {
      // An empty list would generate nothing and still report success.
      err << "Nenhum arquivo escolhido em --arquivos (ex.: --arquivos IDE,EMP; sem a opção, todos).\n";
      return kExitInvalid;
    }
    QStringList ticked;
    const QStringList catalogue = type ? SicomCatalogue(*type).texts() : QStringList();
    for (const QString &name : names) {
      bool found = false;
      for (const QString &entry : catalogue) {
        // Matching is case-insensitive on the file name of each catalogue caption, and every
        // caption with that name is ticked. With an unknown type the catalogue is empty, so no
        // name is rejected here and ticked ends empty.
        if (FileNameOfCaption(entry).compare(name, Qt::CaseInsensitive) == 0) {
          ticked.append(entry);
          found = true;
        }
      }
      if (type && !found) {
        err << "Arquivo não encontrado no catálogo do tipo: " << name << "\n";
        return kExitInvalid;
      }
    }
    choices.ticked = ticked;
  }

  const SuiteConfig config(programFolder, o.values.value(QStringLiteral("ini")));
  // Without the installation's INI every folder and database path would be
  // built from nothing (relative to wherever the program was started), so
  // nothing is read, created or opened.
  if (const QString problem = config.iniProblem(); !problem.isEmpty()) {
    err << PrintingObserver::lines(problem) << "\n";
    return kExitNoDatabase;
  }
  const ProgramSettings settings = config.loadSettings();
  // The list is read only when a code was given. An empty list gives no warning, and an unlisted
  // code only warns; the run goes on.
  if (!choices.municipalityEntry.isEmpty()) {
    const QString listPath = settings.municipalityListPath(programFolder);
    const QStringList municipalities = LoadMunicipalityList(listPath);
    bool listed = false;
    for (const QString &entry : municipalities)
      listed = listed || MunicipalityCodeOf(entry) == choices.municipalityEntry;
    if (!municipalities.isEmpty() && !listed)
      err << "Aviso: o código de município " << choices.municipalityEntry
          << " não está na lista de municípios (" << QDir::toNativeSeparators(listPath)
          << "); confira o código antes de enviar a remessa.\n";
  }
  // From here on Ctrl+C and SIGTERM cancel as the window's button does. The
  // database client puts its own handlers in when it first connects (they
  // close every connection at once, ours still being called): ours take
  // their place again once connected, and a request made meanwhile is a
  // cancel before anything was written, not a database failure.
  StopSignals stopSignals;
  const QString cancelledBeforeStart =
      QStringLiteral("Geração cancelada antes do início; nada foi gerado.\n");
  DataModule dm;
  PrintingObserver observer(err);
  try {
    ConfigureDataModule(dm, config, settings);
    dm.openConexao();
    // reclaim runs on both paths, so the database client's handlers do not stay in place after the
    // attempt to connect.
    stopSignals.reclaim();
  } catch (const std::exception &e) {
    stopSignals.reclaim();
    if (StopSignals::requested()) {
      err << cancelledBeforeStart;
      return kExitCancelled;
    }
    err << translated(e, settings.downloadSite) << "\n";
    return kExitNoDatabase;
  }
  // A stop requested while a successful connection was being made is still a cancel before
  // anything was written.
  if (StopSignals::requested()) {
    err << cancelledBeforeStart;
    return kExitCancelled;
  }
  dm.Delimitador = QStringLiteral(";");

  QString dataFolder;
  QString tableDefinitionFolder;
  // A failure to resolve these paths counts as a configuration problem, with the same exit as a
  // failed connection.
  try {
    dataFolder = config.ResolveSuitePath(QStringLiteral("D"));
    tableDefinitionFolder = config.ResolveSuitePath(QStringLiteral("TD"));
  } catch (const std::exception &e) {
    err << translated(e, settings.downloadSite) << "\n";
    return kExitNoDatabase;
  }

  GenerationRun run({dm, clock, observer, dataFolder, TestValuesOf(settings), SicomCatalogue,
                     tableDefinitionFolder, settings.procurementCorrectionsCnpj, settings.supplierCnpj});
  RunOutcome outcome;
  try {
    if (!choices.entityText.trimmed().isEmpty()) {
      try {
        // Any ConversionError from this block, whether from EntityCodeOf or from the range check,
        // exits as invalid. For example, "3000000000" exceeds 2147483647 and is refused before the
        // entity is looked up.
        if (!FitsEntityColumn(EntityCodeOf(choices.entityText)))
          throw ConversionError(QStringLiteral("'%1' is not a valid integer value").arg(choices.entityText));
      } catch (const ConversionError &e) {
        // The window stops here with the conversion error's message.
        err << translated(e, settings.downloadSite) << "\n";
        return kExitInvalid;
      }
      // As leaving the entity box does: an entity that does not exist
      // cannot be chosen.
      if (!run.CheckEntity(choices.entityText)) {
        err << "Entidade Contábil não encontrada: " << choices.entityText.trimmed() << "\n";
        return kExitInvalid;
      }
    }
    // Any other exception from the entity lookup or the run is a stopped generation, not a
    // configuration problem.
    outcome = run.execute(choices);
  } catch (const std::exception &e) {
    err << translated(e, settings.downloadSite) << "\n";
    return kExitStopped;
  }
  // Choices the run itself rejects exit as invalid, before any result line is printed.
  if (outcome.invalid) {
    err << PrintingObserver::lines(outcome.invalid->message) << "\n";
    return kExitInvalid;
  }

  // Files, then log entries, then the final message go to out. Log text fields pass through lines
  // so their breaks are plain "\n".
  for (const FileRow &row : outcome.files)
    out << row.name << '\t' << row.lines << '\t' << row.status << "\n";
  for (const LogEntry &e : run.log().entries())
    out << e.status << '\t' << e.arquivo << '\t' << e.registro << '\t'
        << PrintingObserver::lines(e.tipoArquivo) << '\t' << PrintingObserver::lines(e.descricao) << '\t'
        << PrintingObserver::lines(e.resolver) << "\n";
  out << PrintingObserver::lines(outcome.finalMessage) << "\n";
  if (outcome.archiveCreated)
    out << "Remessa: " << outcome.archivePath << "\n";
  if (!outcome.zipFailure.isEmpty())
    out << PrintingObserver::lines(outcome.zipFailure) << "\n";
  // A cancelled run packed only part of the remittance: however clean its
  // log, it must not be taken for one ready to send.
  if (outcome.cancelled) {
    out << "Geração cancelada: a remessa contém apenas os arquivos gerados até o cancelamento.\n";
    return kExitCancelled;
  }
  // Files without their archive cannot be sent: whatever the log says, the
  // caller must not take this for a finished remittance.
  if (!outcome.files.isEmpty() && !outcome.archiveCreated) {
    // The default text is printed only when the packing step gave no text of its own, which was
    // already printed above.
    if (outcome.zipFailure.isEmpty())
      out << "Não foi possível zipar os arquivos!!\nOs mesmos deverão ser zipados manualmente\n";
    return kExitNotPacked;
  }
  // Also reached when no file was produced; then only the log's error count decides the code.
  return outcome.errors > 0 ? kExitDataErrors : kExitOk;
}

} // namespace girn
