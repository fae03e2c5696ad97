/*
 * Tests the translation of errors into user messages in Portuguese. ClassifyError sorts an
 * exception into an ErrorKind, ErrorText takes its text, and TranslateAppException turns kind,
 * text, site and a flag into one TranslatedMessage. TranslateDatabaseError turns one text into a
 * list of messages, one per matching row. It calls its callback for the maintenance lock only when
 * a lock row matches, and ReadDatabaseLock supplies that lock from a trial connection. Most tests
 * are case tables run through ExpectMessage, with SCOPED_TRACE naming the failing case.
 */
#include "data/Dataset.h"
#include "data/Errors.h"
#include "data/Value.h"
#include "shell/ErrorTranslation.h"
#include "support/TestDb.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace girn;

namespace {

// The structure messages embed this site verbatim, as their expected texts show.
const QString kSite = QStringLiteral("www.girn.example");

// One expected translation; action defaults to None, so only the reconnect rows need to give it.
struct AppCase {
  const char *label;
  ErrorKind kind;
  QString input;
  QString title;
  MessageIcon icon;
  QString text;
  ErrorAction action = ErrorAction::None;
};

// Builds a QString from a UTF-8 literal, so the accented Portuguese texts are decoded explicitly
// before comparison.
QString S(const char *utf8) {
  return QString::fromUtf8(utf8);
}

const QString kAttention = S("Atenção");
const QString kStructure = S("ERRO DE ESTRUTURA");
constexpr auto kInfo = MessageIcon::Information;

// Requires show to be true, so suppressed messages are checked with EXPECT_FALSE on show instead
// of through this helper.
void ExpectMessage(const TranslatedMessage &got, const QString &title, MessageIcon icon, const QString &text,
                   ErrorAction action, const char *label) {
  // Many cases share one test body, so the label is what tells a failure apart.
  SCOPED_TRACE(label);
  EXPECT_TRUE(got.show);
  EXPECT_EQ(got.title, title);
  EXPECT_EQ(got.icon, icon);
  EXPECT_EQ(got.text, text);
  EXPECT_EQ(got.action, action);
}

// Always passes false as the last argument; the only true case is the access violation checked at
// the end of ConversionAndAccessViolation.
void RunCases(const QList<AppCase> &cases) {
  for (const AppCase &c : cases)
    ExpectMessage(TranslateAppException(c.kind, c.input, kSite, false), c.title, c.icon, c.text, c.action,
                  c.label);
}

} // namespace

// Only DatasetError and ConversionError get their own kinds; DatabaseError, FileError and plain
// std::runtime_error all fall to Other. ErrorText returns the message as given, accents included,
// for the library's errors and for what() of a standard exception.
TEST(ErrorTranslation, ClassifiesTheCoreErrorsByLayer) {
  EXPECT_EQ(ClassifyError(DatasetError(QStringLiteral("x"))), ErrorKind::Dataset);
  EXPECT_EQ(ClassifyError(ConversionError(QStringLiteral("x"))), ErrorKind::Conversion);
  EXPECT_EQ(ClassifyError(DatabaseError(QStringLiteral("x"))), ErrorKind::Other);
  EXPECT_EQ(ClassifyError(FileError(QStringLiteral("x"))), ErrorKind::Other);
  EXPECT_EQ(ClassifyError(std::runtime_error("x")), ErrorKind::Other);
  EXPECT_EQ(ErrorText(DatabaseError(S("Operação não permitida"))), S("Operação não permitida"));
  EXPECT_EQ(ErrorText(std::runtime_error("falhou")), QStringLiteral("falhou"));
}

// The rows are tried in order and the first match decides. For example, exactly "Key violation"
// gets the Warning icon and a short text, while "Key violation." inside a longer text gets the
// primary-key text with the original appended. Input that matches nothing is shown unchanged.
TEST(ErrorTranslation, DatasetErrorsFirstMatchingRowWins) {
  const auto D = ErrorKind::Dataset;
  // Sixty characters, more than the name length the field-required row keeps, so the expected text
  // shows the name cut to fifty.
  const QString longName(60, u'X');
  // In the range rows, the value and bounds lose their surrounding spaces, and the value and upper
  // bound get a percent sign. PercConsumo and PercPerda are replaced by Portuguese labels, while
  // any other field name, such as Nota, is kept. A text starting with UNABLE TO COMPLETE in any
  // case is a connection failure with the Reconnect action.
  RunCases({
      {"field not found", D, QStringLiteral("CdsAux: Field 'NOVO' not found"), kStructure, kInfo,
       S("O Campo \"NOVO\" não foi encontrado na tabela CdsAux!! \rAtualize a estrutura dos arquivos!!!\r"
         "Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" !!!\r\r"
         "Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-\"TABDEF\" pelo "
         "\"ATUALIZADOR AUTOMÁTICO\" ou pela internet no site \"www.girn.example\" - \"Downloads\".")},
      {"field of another type", D, QStringLiteral("CdsAux: Field 'VALOR' is not of the expected type"),
       kStructure, kInfo,
       S("O Tipo do Campo \"VALOR\" foi modificado !!  \rAtualize a estrutura dos arquivos!!!\r"
         "Entre no \"Módulo Principal\"- Menu \"Utilitarios\"-\"Correção da Base de Dados\" - \"Correção da "
         "Estrutura\"!!!\r\rCaso a atualização não resolver o problema, atualize a \"Definição das tabelas\" "
         "pela "
         "internet no site \"www.girn.example\" - \"Downloads\".")},
      {"key violation exactly", D, QStringLiteral("Key violation"), kAttention, MessageIcon::Warning,
       S("Não foi possível inserir este Registro. Violação de Chave!!")},
      {"master has details", D, QStringLiteral("Master has detail records. Cannot delete or modify."),
       kAttention, kInfo,
       S("Não é possivel deletar este registro.\rEstá sendo utilizado em outro(s) cadastro(s).\r\rVerifique "
         "e "
         "tente novamente...")},
      {"invalid date", D, QStringLiteral("'31/02/2016' is not a valid date"), kAttention, kInfo,
       S("Data inválida, favor redigitá-la.")},
      {"must have a value", D, QStringLiteral("Field 'CODIGO' must have a value"), kAttention, kInfo,
       S("O Campo 'CODIGO' deve ser preenchido!!")},
      {"record locked", D, QStringLiteral("Record locked by another user. Table: RESP"), kAttention, kInfo,
       S("Acesso ao registro foi negado.\r\rO mesmo esta em uso por outro usuário.\r\rVerifique, ou tente "
         "mais "
         "tarde.")},
      {"record deleted", D, QStringLiteral("Record/Key deleted"), kAttention, kInfo,
       S("Este registro foi excluído por outro usuário!!")},
      {"field value required", D, QStringLiteral("Field value required.\nField: CODIGO"), kAttention, kInfo,
       S("O Campo CODIGO deve ser preenchido!!")},
      // "Field:" at 1-based position 23 allows at most 50 characters of name.
      {"field value required, long name", D, QStringLiteral("Field value required.\nField: ") + longName,
       kAttention, kInfo, S("O Campo ") + QString(50, u'X') + S(" deve ser preenchido!!")},
      {"closed dataset", D, QStringLiteral("Cannot perform this operation on a closed dataset"), kAttention,
       kInfo, S("Um Arquivo utilizado por esta janela não está Aberto!!")},
      {"no printer", D, QStringLiteral("There is no default printer currently selected"), kAttention, kInfo,
       S("ATENÇÃO! Não existe impressora instala ou definida como padrão.")},
      {"table does not exist", D, QStringLiteral("Table does not exist.\nFile: /dados/ARQ2016/RESP.DB"),
       kAttention, kInfo, S("O Arquivo não existe. -> /dados/ARQ2016/RESP.DB")},
      {"not in edit mode", D, QStringLiteral("CdsAux: Dataset not in edit or insert mode"), kAttention, kInfo,
       S("O Arquivo não está em modo edição ou inserção!!")},
      {"cannot focus", D, QStringLiteral("Cannot focus a disabled or invisible window"), kAttention, kInfo,
       S("Não é possível focar uma janela invisível ou inexistente!!")},
      {"empty dataset", D, QStringLiteral("Cannot perform this operation on an empty dataset"), kAttention,
       kInfo, S("Operação inválida em uma tabela vazia!!")},
      {"circular datalinks", D, QStringLiteral("Circular datalinks are not allowed"), kAttention, kInfo,
       S("Ocorreu um Circular Datalink!!")},
      {"floating point", D, QStringLiteral("'1,2,3' is not a valid floating point value"), kAttention, kInfo,
       S("Número inválido favor redigitá-lo!")},
      {"whole number", D, QStringLiteral("'abc' is not a valid integer value"), kAttention, kInfo,
       S("Número inválido favor redigitá-lo!")},
      {"key violation in a longer text", D, QStringLiteral("Key violation.\nCODIGO = 1"), kAttention, kInfo,
       S("Violação de chave primária! Código já existe! Verifique! \rKey violation.\nCODIGO = 1")},
      {"invalid input value", D, QStringLiteral("Invalid input value.  Use escape key to abandon changes"),
       kAttention, kInfo,
       S("Conteúdo do campo informado Inválido!! Após [Ok], Pressione [Esc] para retornar o conteúdo "
         "anterior")},
      {"range of PercConsumo", D,
       QStringLiteral("150 is not a valid value for field PercConsumo. The allowed range is 0 to 100"),
       kAttention, kInfo,
       S("O Valor Informado de: <150%> é Inválido!!  O Valor do Campo  <Percentual de Consumo>  deve estar "
         "entre  "
         "<0>  e  <100%>")},
      {"range of PercPerda", D,
       QStringLiteral(" -5  is not a valid value for field  PercPerda . The allowed range is  0  to  30 "),
       kAttention, kInfo,
       S("O Valor Informado de: <-5%> é Inválido!!  O Valor do Campo  <Percentual da Perda>  deve estar "
         "entre  "
         "<0>  e  <30%>")},
      {"range of another field", D,
       QStringLiteral("7 is not a valid value for field Nota. The allowed range is 1 to 5"), kAttention,
       kInfo,
       S("O Valor Informado de: <7%> é Inválido!!  O Valor do Campo  <Nota>  deve estar entre  <1>  e  "
         "<5%>")},
      {"connection lost", D, QStringLiteral("Unable to complete network request to host \"srv\""), kAttention,
       kInfo, S("FALHA DE CONEXÃO. TENTE NOVAMENTE!!Unable to complete network request to host \"srv\""),
       ErrorAction::Reconnect},
      {"connection lost, any case", D, QStringLiteral("UNABLE TO COMPLETE request"), kAttention, kInfo,
       S("FALHA DE CONEXÃO. TENTE NOVAMENTE!!UNABLE TO COMPLETE request"), ErrorAction::Reconnect},
      {"anything else", D, QStringLiteral("CdsAux: Cannot modify a read-only dataset"), kAttention, kInfo,
       QStringLiteral("CdsAux: Cannot modify a read-only dataset")},
  });
}

// A Dataset error with empty text produces a message whose show flag is false, so nothing is
// displayed.
TEST(ErrorTranslation, DatasetErrorWithoutTextShowsNothing) {
  EXPECT_FALSE(TranslateAppException(ErrorKind::Dataset, QString(), kSite, false).show);
}

// The error the Dataset class throws for a missing column must match the field-not-found row, so
// it is shown under the structure title.
TEST(ErrorTranslation, TheDatasetLayersOwnErrorIsAStructureError) {
  Dataset cds(QStringLiteral("CdsAux"));
  // The dataset has only CODIGO, so requiring FALTA must throw.
  cds.setColumns({{QStringLiteral("CODIGO"), Value::Type::Integer}});
  try {
    cds.requireIndex(u"FALTA");
    // Reached only if requireIndex returned normally.
    FAIL() << "no error";
  } catch (const std::exception &e) {
    const TranslatedMessage m = TranslateAppException(ClassifyError(e), ErrorText(e), kSite, false);
    EXPECT_EQ(m.title, kStructure);
    EXPECT_TRUE(m.text.startsWith(S("O Campo \"FALTA\" não foi encontrado na tabela CdsAux!! \r")))
        << m.text.toStdString();
  }
}

// Under the Conversion kind, only the integer text gets the short number message. Decimal and date
// texts get the generic data-or-number message with the original appended, even a date text, which
// under the Dataset kind would get the date message.
TEST(ErrorTranslation, ConversionAndAccessViolation) {
  RunCases({
      // Letters typed where a whole number goes: the decimal number's message,
      // never the platform's English.
      {"conversion of a whole number", ErrorKind::Conversion,
       QStringLiteral("'abc' is not a valid integer value"), kAttention, kInfo,
       S("Número inválido favor redigitá-lo!")},
      {"conversion of a decimal number", ErrorKind::Conversion,
       QStringLiteral("'1,2,3' is not a valid floating point value"), kAttention, kInfo,
       S("Data ou Número Inválido.\r Verifique se os dados digitados estão dentro da faixa permitida! O "
         "seguinte "
         "Erro Ocorreu:'1,2,3' is not a valid floating point value")},
      // The conversion message wins over the dataset table's texts.
      {"conversion of a date", ErrorKind::Conversion, QStringLiteral("'x' is not a valid date"), kAttention,
       kInfo,
       S("Data ou Número Inválido.\r Verifique se os dados digitados estão dentro da faixa permitida! O "
         "seguinte "
         "Erro Ocorreu:'x' is not a valid date")},
  });
  const QString fault = QStringLiteral("Access violation at address 00000000");
  // With the flag false, an access violation produces no visible message.
  EXPECT_FALSE(TranslateAppException(ErrorKind::AccessViolation, fault, kSite, false).show);
  // With the flag true, the same fault is shown with the internal-error text followed by the
  // original message.
  ExpectMessage(
      TranslateAppException(ErrorKind::AccessViolation, fault, kSite, true), kAttention, kInfo,
      S("Erro de violação de compartilhamento de Memória.\rErro interno da aplicação.Anote o módulo que "
        "você está operando\r e contate seu representante...\r\rAccess violation at address 00000000"),
      ErrorAction::None, "under a debugger");
}

// Other errors are matched on their upper-cased text, so TABLE UNKNOWN in capitals matches like
// mixed case. The table or column name comes from the line after the keyword and runs to the next
// line break or to the end of the text. A qualified name such as D.XYZ is kept whole. Unmatched
// text, even empty text, is still shown after the generic prefix, unlike an empty Dataset error.
TEST(ErrorTranslation, ServerErrorsByTheirUpperCasedText) {
  const auto O = ErrorKind::Other;
  RunCases({
      {"table unknown", O, QStringLiteral("Table unknown\nNAOEXISTE\nAt line 1, column 15"), kStructure,
       kInfo,
       S("A Tabela \"NAOEXISTE\" não foi encontrada no banco de dados !! \rAtualize a estrutura dos "
         "arquivos!!!\r"
         "Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" !!!\r\r"
         "Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-\"TABDEF\" pelo "
         "atualizador automático ou pela internet no site \"www.girn.example\" - \"Downloads\". ")},
      {"table unknown, name at the end", O, QStringLiteral("TABLE UNKNOWN\nTCEMG_X"), kStructure, kInfo,
       S("A Tabela \"TCEMG_X\" não foi encontrada no banco de dados !! \rAtualize a estrutura dos "
         "arquivos!!!\r"
         "Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" !!!\r\r"
         "Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-\"TABDEF\" pelo "
         "atualizador automático ou pela internet no site \"www.girn.example\" - \"Downloads\". ")},
      {"column unknown", O, QStringLiteral("Column unknown\nD.XYZ\nAt line 1, column 8"), kStructure, kInfo,
       S("O Campo \"D.XYZ\" não foi encontrado na tabela !! \rAtualize a estrutura dos arquivos!!!\r"
         "Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" !!!\r\r"
         "Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-\"TABDEF\" "
         "através do "
         "módulo \"atualizador automático via internet\" ou pelo site \"www.girn.example\" - "
         "\"Downloads\".")},
      {"connection lost", O,
       QStringLiteral(
           "Unable to complete network request to host \"srv\".\nError writing data to the connection."),
       kAttention, kInfo,
       S("FALHA DE CONEXÃO. TENTE NOVAMENTE!!Unable to complete network request to host \"srv\".\nError "
         "writing "
         "data to the connection."),
       ErrorAction::Reconnect},
      {"anything else", O, QStringLiteral("arithmetic exception, numeric overflow, or string truncation"),
       kAttention, kInfo,
       S("O seguinte erro ocorreu...\rErro:arithmetic exception, numeric overflow, or string truncation")},
      {"empty text", O, QString(), kAttention, kInfo, S("O seguinte erro ocorreu...\rErro:")},
  });
}

// The database failures users meet most reach them in Portuguese, saying
// what happened and what to do, with the server's text kept as detail.
TEST(ErrorTranslation, CommonDatabaseFailuresAreSaidInPortuguese) {
  // Each case expects a Portuguese explanation, then detail, then the full server text, so nothing
  // from the server is lost.
  const auto O = ErrorKind::Other;
  // Separates the explanation from the server's own words in every expected text.
  const QString detail = S("\r\rMensagem do banco de dados: ");
  // The file path in this text reappears at the start of the expected explanation.
  const QString badFile = QStringLiteral("file /dados/ARQ2016/GIRN2016.FDB is not a valid database");
  const QString missing = QStringLiteral(
      "I/O error during \"open\" operation for file \"/dados/ARQ2016/GIRN2016.FDB\"\nError while trying to "
      "open file\nNo such file or directory");
  const QString inUse = QStringLiteral(
      "The file /dados/GIRN2016.FDB is currently in use by another process.  Try again later.");
  const QString readOnly = QStringLiteral("attempted update on read-only database");
  const QString shutdown = QStringLiteral("connection shutdown");
  // Connection shutdown alone is a connection failure, but when a database shutdown line follows,
  // as in the last case, the database message with its path wins instead.
  const QString dbShutdown = QStringLiteral("database /dados/GIRN2016.FDB shutdown");
  // Database in use without a path gets the same explanation as the in-use text, only without a
  // file name.
  RunCases({
      {"not a database", O, badFile, kAttention, kInfo,
       S("O arquivo /dados/ARQ2016/GIRN2016.FDB não é um banco de dados válido: está danificado, é de outra "
         "versão do Firebird ou não é um banco de dados.\rConfira o caminho e o ano no GIRN.INI ou restaure "
         "uma cópia de segurança do banco.") +
           detail + badFile},
      {"I/O error", O, missing, kAttention, kInfo,
       S("Erro de leitura ou gravação no arquivo do banco de dados /dados/ARQ2016/GIRN2016.FDB.\rVerifique "
         "se "
         "o arquivo existe, se o caminho e o ano no GIRN.INI estão corretos, se há permissão de acesso e "
         "espaço livre no disco.") +
           detail + missing},
      {"in use", O, inUse, kAttention, kInfo,
       S("O banco de dados /dados/GIRN2016.FDB está em uso por outro programa, que o abriu com "
         "exclusividade.\rFeche os outros módulos do sistema (ou aguarde o fim da manutenção do banco) e "
         "tente novamente.") +
           detail + inUse},
      {"database in use", O, QStringLiteral("Database in use"), kAttention, kInfo,
       S("O banco de dados está em uso por outro programa, que o abriu com exclusividade.\rFeche os outros "
         "módulos do sistema (ou aguarde o fim da manutenção do banco) e tente novamente.") +
           detail + QStringLiteral("Database in use")},
      {"read-only", O, readOnly, kAttention, kInfo,
       S("O banco de dados está somente para leitura e não aceita alterações.\rVerifique a permissão de "
         "gravação no arquivo do banco e na sua pasta, ou peça ao responsável que retire o modo somente "
         "leitura.") +
           detail + readOnly},
      {"database shutdown", O, dbShutdown, kAttention, kInfo,
       S("O banco de dados /dados/GIRN2016.FDB foi fechado pelo servidor (servidor parado ou banco em "
         "manutenção) e a conexão foi encerrada.\rAguarde a liberação do banco e tente novamente.") +
           detail + dbShutdown},
      {"connection closed with its database", O, shutdown + u'\n' + dbShutdown, kAttention, kInfo,
       S("O banco de dados /dados/GIRN2016.FDB foi fechado pelo servidor (servidor parado ou banco em "
         "manutenção) e a conexão foi encerrada.\rAguarde a liberação do banco e tente novamente.") +
           detail + shutdown + u'\n' + dbShutdown},
  });
}

// The client library's words when the server goes away under a running
// program (stopped, killed, network down) are the connection failure of the
// "UNABLE TO COMPLETE" row, with its reconnect.
TEST(ErrorTranslation, ALostConnectionIsAConnectionFailure) {
  const auto O = ErrorKind::Other;
  const QString failure = S("FALHA DE CONEXÃO. TENTE NOVAMENTE!!");
  QList<AppCase> cases;
  // Six texts cover reading, writing, a write failure with an extra line, shutdown, a lost
  // connection and an all-capitals variant that shows the match ignores case.
  for (const char *text : {"Error reading data from the connection.", "Error writing data to the connection.",
                           "Error writing data to the connection.\nsend_packet/send", "connection shutdown",
                           "Connection lost to database", "ERROR READING DATA FROM THE CONNECTION."})
    cases.append({text, O, S(text), kAttention, kInfo, failure + S(text), ErrorAction::Reconnect});
  RunCases(cases);
}

// The embedded server's own text for a file that is not a database.
TEST(ErrorTranslation, AFileThatIsNotADatabaseIsNamed) {
  // The directory and the junk file inside it are removed when dir goes out of scope.
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("GIRN2016.FDB"));
  QFile junk(path);
  ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
  // Fills the file with bytes that are not a database, so the server rejects it at open.
  junk.write(QByteArray(8192, 'x'));
  junk.close();
  // The temporary TestDb supplies working server settings; only the database path is replaced with
  // the junk file.
  db::ConnectionSettings settings = test::TestDb().settings();
  settings.database = path;
  db::Connection connection;
  try {
    // Opening must throw; the catch block then checks the translation of the real server text.
    connection.open(settings);
    FAIL() << "opened";
  } catch (const std::exception &e) {
    const TranslatedMessage m = TranslateAppException(ClassifyError(e), ErrorText(e), kSite, false);
    EXPECT_TRUE(m.text.startsWith(S("O arquivo ") + path + S(" não é um banco de dados válido")))
        << m.text.toStdString();
    // The message must end with the detail separator and the whole server text.
    EXPECT_TRUE(m.text.endsWith(S("Mensagem do banco de dados: ") + ErrorText(e))) << m.text.toStdString();
  }
}

// Uses a real server error, whose column line has no table qualifier, to check that the name XYZ
// is taken from it.
TEST(ErrorTranslation, FirebirdColumnUnknownNamesTheColumn) {
  test::TestDb db;
  try {
    db.connection().query(QStringLiteral("SELECT XYZ FROM CADCLI"));
    FAIL() << "no error";
  } catch (const std::exception &e) {
    const TranslatedMessage m = TranslateAppException(ClassifyError(e), ErrorText(e), kSite, false);
    EXPECT_EQ(m.title, kStructure);
    EXPECT_TRUE(m.text.startsWith(S("O Campo \"XYZ\" não foi encontrado na tabela !! \r")))
        << m.text.toStdString();
  }
}

namespace {

// One database-error case: lock is what the callback returns, and expected lists every message in
// order.
struct DbCase {
  const char *label;
  QString input;
  std::optional<LockInfo> lock;
  QList<TranslatedMessage> expected;
};

// Builds the plain failure message: title Erro, Error icon, and no action.
TranslatedMessage Failure(const QString &text) {
  TranslatedMessage m;
  m.title = QStringLiteral("Erro");
  m.icon = MessageIcon::Error;
  m.text = text;
  return m;
}

const QString kDeadlockText = QStringLiteral("deadlock\nupdate conflicts with concurrent update");
// Contains "bloqueado!", which is what makes the lock rows ask for the lock.
const QString kLockedText = S("exception 7\nE_BLOQUEIO\nOperação não permitida, banco de dados bloqueado!");

// Builds the deadlock message, which appends the text after the description and asks to end the
// program.
TranslatedMessage Deadlock(const QString &text) {
  TranslatedMessage m;
  m.title = kAttention;
  m.icon = MessageIcon::Warning;
  m.text =
      S("Ocorreram Problemas e o sistema será finalizado!\r\rTente novamente! Se persistir o problema entre "
        "em "
        "contato com seu representante ou suporte técnico, informando o problema abaixo.\r\rDescrição do "
        "problema: \r") +
      text;
  m.action = ErrorAction::EndProgram;
  return m;
}

// Builds the message used when nothing else matched or the lock could not be read: the failure
// message with a fixed prefix.
TranslatedMessage Closing(const QString &text) {
  return Failure(S("Ocorreram Problemas...\r") + text);
}

// Followed in the expected texts by the part of the input that names the constraint.
const QString kForeignKey =
    S("Atenção!!! \r\rExistem Registros que dependem do Registro que você está tentando "
      "alterar ou excluir...\rA Operação será cancelada.\r\r Erro de chave estrangeira:");
// Followed in the expected texts by the whole input upper-cased.
const QString kPrimaryKey =
    S("Atenção!!! \r\rViolação de Chave Primária! Registro já Existe...\r\rA Operação será cancelada.\r");
// Stands alone; no part of the input is appended.
const QString kRequired =
    S("Atenção!!! \r\rCampo de Preenchimento Obrigatório!!!\r\rFavor Informar um Valor");

} // namespace

// Every matching row adds its own message, in row order. The lock row is the exception, because
// its outcome depends on the callback: bloqBanco S gives the lock message naming user and note, N
// gives the plain failure, and nullopt gives the closing message. Input matching no row gets only
// the closing message.
TEST(ErrorTranslation, DatabaseErrorShowsEveryMatchingRowInOrder) {
  const QString fk =
      QStringLiteral("violation of FOREIGN KEY constraint \"FK_RESP_ENT\" on table \"RESPONSAVEIS\"");
  const QString pk =
      QStringLiteral("violation of PRIMARY or UNIQUE KEY constraint \"PK_RESPONSAVEIS\" on table "
                     "\"RESPONSAVEIS\"\nProblematic key value is (\"CODIGO\" = 1)");
  const QString unique = QStringLiteral(
      "attempt to store duplicate value (visible to active transactions) in unique index \"UQ_ação\"");
  const QString anulado = S("exception 3\nValor_Menor_Anulado\nO valor ficará negativo");
  // The kept part stops at the first closing quote, dropping the table name that follows, while
  // the unquoted variant keeps everything to the end.
  const QString anuladoQuoted = S("exception 3\nVALOR_MENOR_ANULADO\" em \"DESPES\"");
  const QString column = QStringLiteral("Column unknown\nXYZ\nAt line 1, column 8");
  const QString catastrophic = S("Falha catastrófica na base");
  // Field order is bloqBanco, bloqNome and bloqMsg, the same members read back at the end of this
  // file.
  const LockInfo locked{QStringLiteral("S"), QStringLiteral("MARIA"), S("Fechamento do mês")};
  const LockInfo free{QStringLiteral("N"), QString(), QString()};
  const QString lockMessage =
      S("Atenção!!! \r\rOperação não permitida, banco de dados bloqueado para manutenção!\r\rA Operação será "
        "cancelada.\r\rUsuário responsável pelo bloqueio: MARIA\rMensagem do usuário: Fechamento do "
        "mês\r\rErro:");

  const QList<DbCase> cases = {
      {"deadlock", kDeadlockText, {}, {Deadlock(kDeadlockText)}},
      {"smaller than annulled, to the end",
       anulado,
       {},
       {Failure(
           S("Atenção!!! \r\rErro de checagem! Com essa alteração o valor poderá ficar negativo devido já "
             "existir "
             "uma anulação! \rA Operação será cancelada.\r\r Checagem:\nValor_Menor_Anulado\nO valor ficará "
             "negativo"))}},
      {"smaller than annulled, to the quote",
       anuladoQuoted,
       {},
       {Failure(S("Atenção!!! \r\rErro de checagem! Com essa alteração o valor poderá ficar negativo devido "
                  "já existir "
                  "uma anulação! \rA Operação será cancelada.\r\r Checagem:\nVALOR_MENOR_ANULADO\""))}},
      {"foreign key", fk, {}, {Failure(kForeignKey + QStringLiteral("\nFK_RESP_ENT\""))}},
      {"primary key",
       pk,
       {},
       {Failure(kPrimaryKey +
                QStringLiteral("VIOLATION OF PRIMARY OR UNIQUE KEY CONSTRAINT \"PK_RESPONSAVEIS\" ON "
                               "TABLE \"RESPONSAVEIS\"\nPROBLEMATIC KEY VALUE IS (\"CODIGO\" = 1)"))}},
      // Only plain letters are upper-cased.
      {"unique index",
       unique,
       {},
       {Failure(kPrimaryKey +
                S("ATTEMPT TO STORE DUPLICATE VALUE (VISIBLE TO ACTIVE TRANSACTIONS) IN UNIQUE INDEX "
                  "\"UQ_AçãO\""))}},
      {"must have a value", QStringLiteral("Field 'CODIGO' must have a value"), {}, {Failure(kRequired)}},
      {"column unknown",
       column,
       {},
       {Failure(
           S("Atenção!!! \r\rCampo não encontrado na Tabela do Banco de Dados...\rEfetuar Atualização do "
             "TABDEF...\r\rPode ser Necessário Atualizar o Banco do Exercicio Anterior\r\rErro Campo Não "
             "Encontrado:COLUMN UNKNOWN\nXYZ\nAT LINE 1, COLUMN 8"))}},
      {"locked for maintenance", kLockedText, locked, {Failure(lockMessage + kLockedText)}},
      {"lock marker without the lock", kLockedText, free, {Failure(kLockedText)}},
      {"catastrophic failure while locked", catastrophic, locked, {Failure(lockMessage + catastrophic)}},
      {"lock unreadable", kLockedText, std::nullopt, {Closing(kLockedText)}},
      {"none of the above",
       QStringLiteral("conversion error from string \"abc\""),
       {},
       {Closing(QStringLiteral("conversion error from string \"abc\""))}},
      {"foreign and primary key together",
       fk + QStringLiteral(" PK_X"),
       {},
       {Failure(kForeignKey + QStringLiteral("\nFK_RESP_ENT\"")),
        Failure(kPrimaryKey + (fk + " PK_X").toUpper())}},
      // A message was shown, so the lock that could not be read is not
      // silently dropped: the closing message stands in for it.
      {"deadlock and lock unreadable",
       kDeadlockText + u'\n' + kLockedText,
       std::nullopt,
       {Deadlock(kDeadlockText + u'\n' + kLockedText), Closing(kDeadlockText + u'\n' + kLockedText)}},
      {"deadlock and lock readable",
       kDeadlockText + u'\n' + kLockedText,
       free,
       {Deadlock(kDeadlockText + u'\n' + kLockedText), Failure(kDeadlockText + u'\n' + kLockedText)}},
  };
  for (const DbCase &c : cases) {
    SCOPED_TRACE(c.label);
    // Counts callback calls, so the test can show that the lock is read only when a lock row
    // matches, and only once.
    int reads = 0;
    const QList<TranslatedMessage> got = TranslateDatabaseError(c.input, [&] {
      ++reads;
      return c.lock;
    });
    // Mirrors which inputs reach the lock row: the locked text and the catastrophic-failure text.
    const bool lockRow = c.input.contains(S("bloqueado!")) || c.input.contains(S("catastrófica"));
    EXPECT_EQ(reads, lockRow ? 1 : 0);
    // Stops the case before indexing past the end of a shorter result.
    ASSERT_EQ(got.size(), c.expected.size());
    for (qsizetype i = 0; i < got.size(); ++i)
      ExpectMessage(got[i], c.expected[i].title, c.expected[i].icon, c.expected[i].text, c.expected[i].action,
                    c.label);
  }
}

// The same missing-value error gets kRequired from the database translator and the field-naming
// text from the application translator.
TEST(ErrorTranslation, MissingValueWhileSavingARegisterRow) {
  // The register's own translation comes first; the same error then reaches
  // the application-wide handler.
  const DatasetError error(QStringLiteral("Field 'CODIGO' must have a value"));
  const QList<TranslatedMessage> first =
      TranslateDatabaseError(ErrorText(error), [] { return std::nullopt; });
  ASSERT_EQ(first.size(), 1);
  EXPECT_EQ(first[0].text, kRequired);
  const TranslatedMessage second =
      TranslateAppException(ClassifyError(error), ErrorText(error), kSite, false);
  EXPECT_EQ(second.text, S("O Campo 'CODIGO' deve ser preenchido!!"));
}

// ReadDatabaseLock returns the BLOQBANCO, BLOQNOME and BLOQMSG values of the CADCLI row, and
// nullopt when the database cannot be opened.
TEST(ErrorTranslation, ReadsTheMaintenanceLockThroughATrialConnection) {
  test::TestDb db(S("INSERT INTO CADCLI (MEXER, BLOQBANCO, BLOQNOME, BLOQMSG) "
                    "VALUES ('2016', 'S', 'JOÃO', 'Fechamento')"));
  const std::optional<LockInfo> lock = ReadDatabaseLock(db.settings());
  ASSERT_TRUE(lock);
  EXPECT_EQ(lock->bloqBanco, QStringLiteral("S"));
  EXPECT_EQ(lock->bloqNome, S("JOÃO"));
  EXPECT_EQ(lock->bloqMsg, QStringLiteral("Fechamento"));

  db::ConnectionSettings missing = db.settings();
  // Names a file in the test folder that is never created, so the trial connection fails.
  missing.database = db.folder() + QStringLiteral("/NAOEXISTE.FDB");
  EXPECT_FALSE(ReadDatabaseLock(missing));
}
