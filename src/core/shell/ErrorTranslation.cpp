/*
 * Turns exception texts into Portuguese message boxes. TranslateAppException upper-cases the text
 * once with UpperPlain and dispatches by ErrorKind. Dataset errors go through a table of English
 * dataset phrases, conversion and access-violation errors get fixed texts, and the rest go through
 * TranslateOtherError, which covers unknown tables and columns, lost connections and common
 * Firebird failures. TranslateDatabaseError builds an ordered list for a failed save: one message
 * per matched constraint word, plus a closing message when nothing matched or the lock could not
 * be read. ReadDatabaseLock supplies that lock row through a short-lived connection of its own.
 */
#include "shell/ErrorTranslation.h"

#include "data/Dataset.h"
#include "data/Errors.h"

#include <algorithm>

namespace girn {

namespace {

const QString kAttention = QStringLiteral("Atenção");
const QString kStructureError = QStringLiteral("ERRO DE ESTRUTURA");
const QString kError = QStringLiteral("Erro");
const QString kConnectionFailure = QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!");
const QString kInvalidNumber = QStringLiteral("Número inválido favor redigitá-lo!");
// The whole-number reading of a typed code: said in Portuguese like the
// decimal one, instead of ending the message in the platform's English.
const QString kNotAnInteger = QStringLiteral("is not a valid integer value");

// The messages were written against an upper-casing of plain letters only:
// accented letters stay as they are, and positions found in the upper-cased
// text are valid in the original one.
QString UpperPlain(const QString &text) {
  QString upper = text;
  for (QChar &c : upper) {
    // Only ASCII a to z shift, so "Operação" becomes "OPERAçãO". The locked-database checks
    // further down match exactly that mixed form.
    if (c >= u'a' && c <= u'z')
      c = QChar(c.unicode() - (u'a' - u'A'));
  }
  return upper;
}

// QString::mid takes a negative length as "to the end"; the extraction rules
// want nothing instead.
QString Slice(const QString &text, qsizetype from, qsizetype length) {
  // Callers pass offsets computed from indexOf results that may be -1 or lengths that went
  // negative. Both cases end up here as an empty result.
  if (from < 0 || length <= 0)
    return {};
  return text.mid(from, length);
}

// From `from` up to the next line feed, or to the end of the text.
QString UpToLineFeed(const QString &text, qsizetype from, qsizetype maxLength = -1) {
  // A start at or past the end gives nothing. Otherwise the length runs to the line feed or to the
  // text's end, capped by maxLength when it is not negative.
  if (from >= text.size())
    return {};
  const qsizetype lf = text.indexOf(u'\n', from);
  qsizetype length = (lf < 0 ? text.size() : lf) - from;
  if (maxLength >= 0)
    length = std::min(length, maxLength);
  return Slice(text, from, length);
}

TranslatedMessage Notice(const QString &text, const QString &title = kAttention,
                         MessageIcon icon = MessageIcon::Information) {
  TranslatedMessage m;
  m.title = title;
  m.icon = icon;
  m.text = text;
  return m;
}

TranslatedMessage Reconnect(const QString &text) {
  TranslatedMessage m = Notice(kConnectionFailure + text);
  m.action = ErrorAction::Reconnect;
  return m;
}

TranslatedMessage Nothing() {
  TranslatedMessage m;
  m.show = false;
  return m;
}

// "<dataset>: Field '<name>' ..." gives the dataset and the field.
void SplitFieldError(const QString &text, QString &dataset, QString &field) {
  const qsizetype at = text.indexOf(u"Field");
  // The two characters before "Field" (": ") are dropped. For "Cds: Field 'X' not found", at is 5,
  // so the dataset is the first 3 characters, "Cds", and the field is "X".
  dataset = Slice(text, 0, at - 2);
  const qsizetype open = text.indexOf(u'\'', at);
  if (open < 0) {
    field.clear();
    return;
  }
  const qsizetype close = text.indexOf(u'\'', open + 1);
  // An opening quote with no closing one takes the field name to the end of the text.
  field = close < 0 ? text.mid(open + 1) : text.mid(open + 1, close - open - 1);
}

// Only these two field names get a readable caption; any other name is shown as it is.
QString RangeFieldCaption(const QString &field) {
  if (field == u"PercConsumo")
    return QStringLiteral("Percentual de Consumo");
  if (field == u"PercPerda")
    return QStringLiteral("Percentual da Perda");
  return field;
}

// "<value> is not a valid value for field <field>. The allowed range is <min> to <max>"
QString RangeMessage(const QString &text) {
  static const QString kInvalid = QStringLiteral("is not a valid value for field");
  static const QString kRange = QStringLiteral(". The allowed range is ");
  static const QString kTo = QStringLiteral(" to ");
  // This is only reached when the phrase is present, so invalid is never -1 here. Example: "150 is
  // not a valid value for field PercPerda. The allowed range is 0 to 100" gives value "150", field
  // "Percentual da Perda", minimum "0" and maximum "100".
  const qsizetype invalid = text.indexOf(kInvalid);
  const QString value = text.left(invalid).trimmed();
  const QString rest = text.mid(invalid + kInvalid.size());
  QString field = rest, minimum, maximum;
  // Without the range part, the whole rest becomes the field and both bounds stay empty. Without "
  // to ", the whole bounds text becomes the minimum.
  if (const qsizetype range = rest.indexOf(kRange); range >= 0) {
    field = rest.left(range);
    const QString bounds = rest.mid(range + kRange.size());
    const qsizetype to = bounds.indexOf(kTo);
    minimum = to < 0 ? bounds : bounds.left(to);
    maximum = to < 0 ? QString() : bounds.mid(to + kTo.size());
  }
  field = RangeFieldCaption(field.trimmed());
  return QStringLiteral("O Valor Informado de: <") + value +
         QStringLiteral("%> é Inválido!!  O Valor do Campo  <") + field +
         QStringLiteral(">  deve estar entre  <") + minimum.trimmed() + QStringLiteral(">  e  <") +
         maximum.trimmed() + QStringLiteral("%>");
}

TranslatedMessage TranslateDatasetError(const QString &text, const QString &upper,
                                        const QString &downloadSite) {
  // The checks run in order and the first match wins. The exact "Key violation" at this step gives
  // a warning, while texts that merely contain it fall through to the later contains check, which
  // appends the text.
  const bool hasField = text.contains(u"Field");
  if (hasField && upper.contains(u"NOT FOUND")) {
    QString dataset, field;
    SplitFieldError(text, dataset, field);
    return Notice(
        QStringLiteral("O Campo \"") + field + QStringLiteral("\" não foi encontrado na tabela ") + dataset +
            QStringLiteral("!! \rAtualize a estrutura dos arquivos!!!\r"
                           "Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de "
                           "Dados\" !!!\r\r"
                           "Caso a atualização não resolver o problema, atualize a \"Definição das "
                           "tabelas\"-\"TABDEF\" pelo \"ATUALIZADOR AUTOMÁTICO\" ou pela internet no "
                           "site \"") +
            downloadSite + QStringLiteral("\" - \"Downloads\"."),
        kStructureError);
  }
  if (hasField && upper.contains(u"IS NOT OF THE EXPECTED TYPE")) {
    QString dataset, field;
    SplitFieldError(text, dataset, field);
    return Notice(
        QStringLiteral("O Tipo do Campo \"") + field +
            QStringLiteral("\" foi modificado !!  \rAtualize a estrutura dos arquivos!!!\r"
                           "Entre no \"Módulo Principal\"- Menu \"Utilitarios\"-\"Correção da Base de "
                           "Dados\" - \"Correção da Estrutura\"!!!\r\r"
                           "Caso a atualização não resolver o problema, atualize a \"Definição das "
                           "tabelas\" pela internet no site \"") +
            downloadSite + QStringLiteral("\" - \"Downloads\"."),
        kStructureError);
  }
  if (text == u"Key violation")
    return Notice(QStringLiteral("Não foi possível inserir este Registro. Violação de Chave!!"), kAttention,
                  MessageIcon::Warning);
  if (text == u"Master has detail records. Cannot delete or modify.")
    return Notice(QStringLiteral("Não é possivel deletar este registro.\rEstá sendo utilizado em outro(s) "
                                 "cadastro(s).\r\rVerifique e tente novamente..."));
  if (text.contains(u"a valid date"))
    return Notice(QStringLiteral("Data inválida, favor redigitá-la."));
  // The name sits between the sixth character and the space before the phrase. For "Field Codigo
  // must have a value", at is 13, so 6 characters are taken from 6: "Codigo".
  if (const qsizetype at = text.indexOf(u"must have a value"); at >= 0)
    return Notice(QStringLiteral("O Campo ") + Slice(text, 6, at - 1 - 6) +
                  QStringLiteral(" deve ser preenchido!!"));
  if (text.contains(u"Record locked by another user"))
    return Notice(
        QStringLiteral("Acesso ao registro foi negado.\r\rO mesmo esta em uso por outro usuário.\r\r"
                       "Verifique, ou tente mais tarde."));
  if (text == u"Record/Key deleted")
    return Notice(QStringLiteral("Este registro foi excluído por outro usuário!!"));
  if (text.contains(u"Field value required")) {
    // The length limit counts from the marker's 1-based position.
    const qsizetype at = text.indexOf(u"Field:");
    // From 7 past the marker, skipping "Field:" and one more character. With the marker at 10, up
    // to 38 characters are taken from position 17.
    const QString field = at < 0 ? QString() : Slice(text, at + 7, at + 1 + 27);
    return Notice(QStringLiteral("O Campo ") + field + QStringLiteral(" deve ser preenchido!!"));
  }
  if (text == u"Cannot perform this operation on a closed dataset")
    return Notice(QStringLiteral("Um Arquivo utilizado por esta janela não está Aberto!!"));
  if (text.contains(u"There is no default printer currently selected"))
    return Notice(QStringLiteral("ATENÇÃO! Não existe impressora instala ou definida como padrão."));
  if (text.contains(u"Table does not exist")) {
    const qsizetype at = text.indexOf(u"File:");
    // Skips "File:" and the character after it. Without the marker, the message ends after the
    // arrow.
    return Notice(QStringLiteral("O Arquivo não existe. -> ") + (at < 0 ? QString() : text.mid(at + 6)));
  }
  if (text.contains(u"Dataset not in edit or insert mode"))
    return Notice(QStringLiteral("O Arquivo não está em modo edição ou inserção!!"));
  if (text.contains(u"Cannot focus a disable"))
    return Notice(QStringLiteral("Não é possível focar uma janela invisível ou inexistente!!"));
  if (text.contains(u"empty dataset"))
    return Notice(QStringLiteral("Operação inválida em uma tabela vazia!!"));
  if (text.contains(u"Circular datalinks are not"))
    return Notice(QStringLiteral("Ocorreu um Circular Datalink!!"));
  // Both the decimal and the whole-number conversion texts get the same short request to retype.
  if (text.contains(u"is not a valid floating point") || text.contains(kNotAnInteger))
    return Notice(kInvalidNumber);
  if (text.contains(u"Key violation"))
    return Notice(QStringLiteral("Violação de chave primária! Código já existe! Verifique! \r") + text);
  if (text.contains(u"Invalid input value."))
    return Notice(
        QStringLiteral("Conteúdo do campo informado Inválido!! Após [Ok], Pressione [Esc] para retornar o "
                       "conteúdo anterior"));
  if (text.contains(u"is not a valid value for field"))
    return Notice(RangeMessage(text));
  // The reconnect message also sets ErrorAction::Reconnect, so the handler reopens the connection
  // after the user reads it.
  if (upper.contains(u"UNABLE TO COMPLETE"))
    return Reconnect(text);
  // Reached only when no phrase matched. An empty text shows no box at all, and anything else is
  // shown untranslated.
  if (text.isEmpty())
    return Nothing();
  return Notice(text);
}

// The text between `before` and `after` (searched after it), or empty.
QString Between(const QString &text, QStringView before, QStringView after) {
  const qsizetype start = text.indexOf(before);
  if (start < 0)
    return {};
  const qsizetype from = start + before.size();
  // The closing marker is searched only after the opening one. A missing marker on either side
  // gives an empty string.
  const qsizetype end = text.indexOf(after, from);
  return end < 0 ? QString() : text.mid(from, end - from);
}

// The server's form of a database shut down for maintenance: "database
// <file> shutdown".
bool IsDatabaseShutdown(const QString &text) {
  // A file name must stand between the two words. "database  shutdown" with nothing between does
  // not count.
  return !Between(text, u"database ", u" shutdown").isEmpty();
}

// The client library's words for a connection lost under a running program
// (the server stopped or killed, the network down). They are what "UNABLE TO
// COMPLETE" stands for: a connection failure, after which the connection is
// opened again. A database shut down for maintenance keeps its own message.
bool IsLostConnection(const QString &text, const QString &upper) {
  // "UNABLE TO COMPLETE" is tested before the shutdown exclusion, so it reconnects even when the
  // text also names a shut-down database.
  if (upper.contains(u"UNABLE TO COMPLETE"))
    return true;
  // A text that names a shut-down database never counts as lost here, even if it also says
  // "connection shutdown". It reaches DatabaseFailure's shutdown branch instead.
  if (IsDatabaseShutdown(text))
    return false;
  return upper.contains(u"ERROR READING DATA FROM THE CONNECTION") ||
         upper.contains(u"ERROR WRITING DATA TO THE CONNECTION") ||
         upper.contains(u"CONNECTION LOST TO DATABASE") || upper.contains(u"CONNECTION SHUTDOWN");
}

QString DatabaseNamed(const QString &file) {
  return file.isEmpty() ? QStringLiteral("O banco de dados") : QStringLiteral("O banco de dados ") + file;
}

// The Firebird failures a user meets most, said in Portuguese: what
// happened and what to do. The server's own text follows as detail for
// whoever gives support.
std::optional<QString> DatabaseFailure(const QString &text, const QString &upper) {
  QString message;
  // The branches are tested in this order. A read-only text that also contains "SHUTDOWN" gets the
  // read-only message.
  if (upper.contains(u"IS NOT A VALID DATABASE")) {
    const QString file = Between(text, u"file ", u" is not a valid database");
    message = (file.isEmpty() ? QStringLiteral("O arquivo") : QStringLiteral("O arquivo ") + file) +
              QStringLiteral(" não é um banco de dados válido: está danificado, é de outra versão do "
                             "Firebird ou não é um banco de dados.\rConfira o caminho e o ano no GIRN.INI "
                             "ou restaure uma cópia de segurança do banco.");
  } else if (upper.contains(u"DATABASE IN USE") || upper.contains(u"IN USE BY ANOTHER PROCESS") ||
             upper.contains(u"ALREADY OPENED WITH ENGINE INSTANCE")) {
    message = DatabaseNamed(Between(text, u"The file ", u" is currently in use")) +
              QStringLiteral(" está em uso por outro programa, que o abriu com exclusividade.\r"
                             "Feche os outros módulos do sistema (ou aguarde o fim da manutenção do banco) e "
                             "tente novamente.");
  } else if (upper.contains(u"READ-ONLY DATABASE")) {
    message = QStringLiteral("O banco de dados está somente para leitura e não aceita alterações.\r"
                             "Verifique a permissão de gravação no arquivo do banco e na sua pasta, ou peça "
                             "ao responsável que retire o modo somente leitura.");
  } else if (upper.contains(u"SHUTDOWN")) {
    message =
        DatabaseNamed(Between(text, u"database ", u" shutdown")) +
        QStringLiteral(" foi fechado pelo servidor (servidor parado ou banco em manutenção) e a conexão "
                       "foi encerrada.\rAguarde a liberação do banco e tente novamente.");
  } else if (upper.contains(u"I/O ERROR")) {
    // The file name is the part quoted after "for file". With no quoted name, the message has no
    // name and no extra space.
    const QString file = Between(text, u"for file \"", u"\"");
    message = QStringLiteral("Erro de leitura ou gravação no arquivo do banco de dados") +
              (file.isEmpty() ? QString() : u' ' + file) +
              QStringLiteral(".\rVerifique se o arquivo existe, se o caminho e o ano no GIRN.INI estão "
                             "corretos, se há permissão de acesso e espaço livre no disco.");
  } else {
    return std::nullopt;
  }
  // Every translated failure keeps the server's original text after two carriage returns, for
  // support.
  return message + QStringLiteral("\r\rMensagem do banco de dados: ") + text;
}

TranslatedMessage TranslateOtherError(const QString &text, const QString &upper,
                                      const QString &downloadSite) {
  if (upper.contains(u"TABLE UNKNOWN")) {
    // The server puts the table's name on the line after "Table unknown".
    const QString name = UpToLineFeed(text, 14);
    return Notice(
        QStringLiteral("A Tabela \"") + name +
            QStringLiteral("\" não foi encontrada no banco de dados !! \r"
                           "Atualize a estrutura dos arquivos!!!\r"
                           "Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de "
                           "Dados\" !!!\r\r"
                           "Caso a atualização não resolver o problema, atualize a \"Definição das "
                           "tabelas\"-\"TABDEF\" pelo atualizador automático ou pela internet no site \"") +
            downloadSite + QStringLiteral("\" - \"Downloads\". "),
        kStructureError);
  }
  if (upper.contains(u"COLUMN UNKNOWN")) {
    const qsizetype unknown = upper.indexOf(u"UNKNOWN");
    const QString name = UpToLineFeed(text, unknown + 7 + 1, 19999);
    return Notice(
        QStringLiteral("O Campo \"") + name +
            QStringLiteral("\" não foi encontrado na tabela !! \r"
                           "Atualize a estrutura dos arquivos!!!\r"
                           "Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de "
                           "Dados\" !!!\r\r"
                           "Caso a atualização não resolver o problema, atualize a \"Definição das "
                           "tabelas\"-\"TABDEF\" através do módulo \"atualizador automático via "
                           "internet\" ou pelo site \"") +
            downloadSite + QStringLiteral("\" - \"Downloads\"."),
        kStructureError);
  }
  // Lost connections are tested before the failure table. Anything still unmatched gets the
  // generic prefix with the raw text.
  if (IsLostConnection(text, upper))
    return Reconnect(text);
  if (const auto failure = DatabaseFailure(text, upper))
    return Notice(*failure);
  return Notice(QStringLiteral("O seguinte erro ocorreu...\rErro:") + text);
}

// A line feed and the original text from `word` up to and including the next
// double quote: the constraint's name as the server quotes it.
QString Excerpt(const QString &text, const QString &upper, QStringView word) {
  // The word is found in the upper-cased text and then used in the original. This works because
  // UpperPlain keeps every position. Without a closing quote, the excerpt runs to the end.
  const qsizetype at = upper.indexOf(word);
  const qsizetype quote = text.indexOf(u'"', at);
  return QStringLiteral("\n") + (quote < 0 ? text.mid(at) : text.mid(at, quote - at + 1));
}

TranslatedMessage Failure(const QString &text) {
  return Notice(text, kError, MessageIcon::Error);
}

} // namespace

// Only Dataset, Conversion or Other come from here. DatasetError is tested first, so an exception
// of both types counts as Dataset.
ErrorKind ClassifyError(const std::exception &e) {
  if (dynamic_cast<const DatasetError *>(&e))
    return ErrorKind::Dataset;
  if (dynamic_cast<const ConversionError *>(&e))
    return ErrorKind::Conversion;
  return ErrorKind::Other;
}

QString ErrorText(const std::exception &e) {
  // The core's own errors give their message; for any other exception, what() is read as UTF-8.
  if (const auto *own = dynamic_cast<const Error *>(&e))
    return own->message();
  return QString::fromUtf8(e.what());
}

TranslatedMessage TranslateAppException(ErrorKind kind, const QString &text, const QString &downloadSite,
                                        bool underDebugger) {
  // The upper-cased copy is made once and passed down next to the original, so searches can be
  // case-free while extraction uses the original characters.
  const QString upper = UpperPlain(text);
  switch (kind) {
  case ErrorKind::Dataset:
    return TranslateDatasetError(text, upper, downloadSite);
  case ErrorKind::Conversion:
    // The whole-number text gets the short request, the same as in the dataset table. Other
    // conversion texts get the longer range hint with the text appended.
    if (text.contains(kNotAnInteger))
      return Notice(kInvalidNumber);
    return Notice(
        QStringLiteral("Data ou Número Inválido.\r Verifique se os dados digitados estão dentro da faixa "
                       "permitida! O seguinte Erro Ocorreu:") +
        text);
  case ErrorKind::AccessViolation:
    // Without a debugger, an access violation produces a message with show false, so nothing
    // appears.
    if (!underDebugger)
      return Nothing();
    return Notice(
        QStringLiteral("Erro de violação de compartilhamento de Memória.\rErro interno da aplicação.Anote o "
                       "módulo que você está operando\r e contate seu representante...\r\r") +
        text);
  case ErrorKind::Other:
    break;
  }
  return TranslateOtherError(text, upper, downloadSite);
}

QList<TranslatedMessage> TranslateDatabaseError(const QString &text,
                                                const std::function<std::optional<LockInfo>()> &readLock) {
  const QString upper = UpperPlain(text);
  QList<TranslatedMessage> messages;
  // The checks are independent, so one text can give several messages. For example, a text
  // containing both "FK_" and "PK_" yields the foreign-key and primary-key messages in that order.
  if (upper.contains(u"DEADLOCK")) {
    TranslatedMessage m = Notice(
        QStringLiteral("Ocorreram Problemas e o sistema será finalizado!\r\rTente novamente! Se persistir o "
                       "problema entre em contato com seu representante ou suporte técnico, informando o "
                       "problema abaixo.\r\rDescrição do problema: \r") +
            text,
        kAttention, MessageIcon::Warning);
    // A deadlock ends the program after its message, whatever else follows in the list.
    m.action = ErrorAction::EndProgram;
    messages.append(m);
  }
  if (upper.contains(u"VALOR_MENOR_ANULADO"))
    messages.append(
        Failure(QStringLiteral("Atenção!!! \r\rErro de checagem! Com essa alteração o valor poderá ficar "
                               "negativo devido já existir uma anulação! \rA Operação será "
                               "cancelada.\r\r Checagem:") +
                Excerpt(text, upper, u"VALOR_MENOR_ANULADO")));
  if (upper.contains(u"FK_"))
    messages.append(
        Failure(QStringLiteral("Atenção!!! \r\rExistem Registros que dependem do Registro que você está "
                               "tentando alterar ou excluir...\rA Operação será cancelada.\r\r Erro de "
                               "chave estrangeira:") +
                Excerpt(text, upper, u"FK_")));
  // This message and the unknown-column one append the upper-cased text rather than the original.
  if (upper.contains(u"UNIQUE INDEX") || upper.contains(u"PK_"))
    messages.append(
        Failure(QStringLiteral("Atenção!!! \r\rViolação de Chave Primária! Registro já Existe...\r\rA "
                               "Operação será cancelada.\r") +
                upper));
  if (upper.contains(u"MUST HAVE A VALUE"))
    messages.append(Failure(
        QStringLiteral("Atenção!!! \r\rCampo de Preenchimento Obrigatório!!!\r\rFavor Informar um Valor")));
  if (upper.contains(u"COLUMN UNKNOWN"))
    messages.append(
        Failure(QStringLiteral("Atenção!!! \r\rCampo não encontrado na Tabela do Banco de Dados...\r"
                               "Efetuar Atualização do TABDEF...\r\rPode ser Necessário Atualizar o Banco "
                               "do Exercicio Anterior\r\rErro Campo Não Encontrado:") +
                upper));

  // The closing message stands for every case above that could not say
  // anything, the lock that could not be read among them.
  const bool locked = upper.contains(u"OPERAçãO NãO PERMITIDA, BANCO DE DADOS BLOQUEADO!") ||
                      upper.contains(u"FALHA CATASTRóFICA");
  // The closing message is planned only when no earlier message matched and the text is not a lock
  // text. For a lock text, it is added later only if the lock cannot be read.
  bool closing = messages.isEmpty() && !locked;
  if (locked) {
    // A missing readLock function is treated the same as a failed read.
    const std::optional<LockInfo> lock = readLock ? readLock() : std::nullopt;
    if (!lock)
      closing = true;
    else if (lock->bloqBanco.trimmed() != u"S")
      messages.append(Failure(text));
    else
      messages.append(
          Failure(QStringLiteral("Atenção!!! \r\rOperação não permitida, banco de dados bloqueado para "
                                 "manutenção!\r\rA Operação será cancelada.\r\r"
                                 "Usuário responsável pelo bloqueio: ") +
                  lock->bloqNome + QStringLiteral("\rMensagem do usuário: ") + lock->bloqMsg +
                  QStringLiteral("\r\rErro:") + text));
  }
  if (closing)
    messages.append(Failure(QStringLiteral("Ocorreram Problemas...\r") + text));
  return messages;
}

std::optional<LockInfo> ReadDatabaseLock(const db::ConnectionSettings &settings) {
  try {
    // Uses a connection of its own, so the module's connections stay untouched.
    db::Connection trial;
    trial.open(settings);
    Dataset cadcli = trial.query(QStringLiteral("SELECT BLOQBANCO, BLOQNOME, BLOQMSG FROM CADCLI"));
    LockInfo lock;
    cadcli.first();
    // With no row, the LockInfo stays with three empty fields rather than becoming nullopt.
    if (!cadcli.eof()) {
      lock.bloqBanco = cadcli.text(u"BLOQBANCO");
      lock.bloqNome = cadcli.text(u"BLOQNOME");
      lock.bloqMsg = cadcli.text(u"BLOQMSG");
    }
    trial.close();
    return lock;
  } catch (const std::exception &) {
    return std::nullopt;
  }
}

} // namespace girn
