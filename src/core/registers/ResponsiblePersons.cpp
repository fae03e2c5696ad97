/*
 * Keeps the register of responsible persons stored in RESPONSAVEIS. It holds the fixed choice
 * lists of the register's window, a one-time import that builds persons out of the role columns of
 * TabEmpresa, and the list and code queries. It also holds the load, check, save and delete steps
 * for one person. The import runs only while RESPONSAVEIS is empty and numbers each person with
 * the same Max(Codigo)+1 rule as NextResponsibleCode. A person is loaded into a RegisterTable made
 * by MakeResponsibleTable, checked by CheckResponsible, and then written back by SaveResponsible.
 */
#include "registers/ResponsiblePersons.h"

#include "engine/FieldFormat.h"
#include "engine/Helpers.h"

namespace girn {

const QStringList &ResponsiblePostKinds() {
  // Function-local static, built on the first call and returned by reference for the rest of the
  // program's life.
  static const QStringList kinds = {QStringLiteral("AUTORIDADE"),       QStringLiteral("CONTADOR"),
                                    QStringLiteral("FINANÇAS"),         QStringLiteral("GESTOR"),
                                    QStringLiteral("ORDENADOR"),        QStringLiteral("TESOUREIRO"),
                                    QStringLiteral("CONTROLE INTERNO"), QStringLiteral("SETOR JURIDICO")};
  return kinds;
}

const QStringList &ResponsibleProvisions() {
  static const QStringList kinds = {QStringLiteral("CARGO EFETIVO"), QStringLiteral("CARGO COMISSÃO"),
                                    QStringLiteral("TERC. PESSOA FISICA"),
                                    QStringLiteral("TERC. PESSOA JURIDICA")};
  return kinds;
}

namespace {

// One role of the entity settings. suffix is appended to each TabEmpresa column name of the role
// (NOME_CONT, CPF_CONT, ...). start and end name the mandate date columns. kind is the text stored
// in TIPO_RELAT.
struct ImportRole {
  const char16_t *suffix;
  const char16_t *start;
  const char16_t *end;
  const char16_t *kind;
};

// The order in which the roles are imported, and so their codes.
constexpr ImportRole kImportRoles[] = {
    {u"_CONT", u"INIMANDATO_CONTADOR", u"FIMMANDATO_CONTADOR", u"CONTADOR"},
    {u"_TESOU", u"INIMANDATO_TESOUREIRO", u"FIMMANDATO_TESOUREIRO", u"TESOUREIRO"},
    {u"_ORDENA", u"INIMANDATO_ORDENADOR", u"FIMMANDATO_ORDENADOR", u"ORDENADOR"},
    {u"_FINAN", u"INIMANDATO_FINANCAS", u"FIMMANDATO_FINANCAS", u"FINANÇAS"},
    {u"_AUTORID", u"INIMANDATO_AUTORIDADE", u"FIMMANDATO_AUTORIDADE", u"AUTORIDADE"},
    {u"_GESTOR", u"INIMANDATO_GESTOR", u"FIMMANDATO_GESTOR", u"GESTOR"},
};

// A column absent from the entity row reads as a default Value instead of raising, so entities
// whose settings lack some of a role's columns are still read.
Value columnOf(const Dataset &entity, const QString &name) {
  return entity.hasField(name) ? entity.field(name) : Value();
}

} // namespace

int ImportResponsaveisFromEntities(db::Connection &connection) {
  // Besides the emptiness test, this query's column metadata supplies the target widths used
  // below, which is why it selects every column.
  const Dataset existing = connection.query(QStringLiteral("Select * From Responsaveis  "));
  if (!existing.isEmpty())
    return 0;
  // The target's widths, so an over-long legacy value is cut instead of
  // refused.
  QHash<QString, int> widths;
  for (const Column &c : existing.columns())
    widths.insert(c.name.toUpper(), c.width);
  // Null and non-text values pass through untouched. Text is cut to the column's width, and a
  // column with no known width (0) keeps the whole text. Example: a 60-character name bound for a
  // NOME of width 50 keeps its first 50 characters. Lookups use upper-case names, matching the
  // keys stored above.
  const auto fit = [&widths](const QString &column, const Value &v) -> Value {
    if (v.isNull())
      return v;
    if (v.type() != Value::Type::Text)
      return v;
    const int width = widths.value(column, 0);
    return Value::text(width > 0 ? v.asString().left(width) : v.asString());
  };
  Dataset entities = connection.query(QStringLiteral("Select * From TabEmpresa  "));
  int added = 0;
  try {
    // Each entity yields up to six persons, one per kImportRoles entry whose NOME column is not
    // blank. Roles with a blank name are skipped without a transaction.
    for (entities.first(); !entities.eof(); entities.next()) {
      for (const ImportRole &role : kImportRoles) {
        const QString s = QString::fromUtf16(role.suffix);
        // The accountant is the one role whose post and CRC columns do not follow the suffix
        // pattern: it uses CARGO_CONTADOR, CRC_CONT and UF_CRC_CONT. Every other role gets CARGO
        // plus its suffix and empty CRC fields.
        const bool accountant = s == u"_CONT";
        if (IsBlank(columnOf(entities, QStringLiteral("NOME") + s).asString()))
          continue;
        const QString end = columnOf(entities, QStringLiteral("END") + s).asString();
        // The phone is reduced to digits and split below: the first two digits form DDDFONE, the
        // next up to ten form FONE. Example: "(31) 3222-1100" gives "3132221100", so DDDFONE is
        // "31" and FONE is "32221100".
        const QString phone = DigitsOnly(columnOf(entities, QStringLiteral("FONE") + s).asString());
        const QList<std::pair<QString, Value>> values = {
            {QStringLiteral("EMPRESA"), entities.field(u"EMPRESA")},
            {QStringLiteral("NOME"), columnOf(entities, QStringLiteral("NOME") + s)},
            {QStringLiteral("MATRICULA"), Value::text({})},
            {QStringLiteral("CARGO"),
             columnOf(entities, accountant ? QStringLiteral("CARGO_CONTADOR") : QStringLiteral("CARGO") + s)},
            {QStringLiteral("RG"), columnOf(entities, QStringLiteral("RG") + s)},
            {QStringLiteral("ORGAO_EXP"), columnOf(entities, QStringLiteral("RG_EMISSOR") + s)},
            {QStringLiteral("CPF"), columnOf(entities, QStringLiteral("CPF") + s)},
            {QStringLiteral("ENDERECO"), Value::text(end)},
            {QStringLiteral("NUMERO"), Value::text(RightChars(DigitsOnly(end), 4))},
            {QStringLiteral("COMPLEMENTO"), Value::text({})},
            {QStringLiteral("BAIRRO"), columnOf(entities, QStringLiteral("BAIRRO") + s)},
            {QStringLiteral("MUNICIPIO"), columnOf(entities, QStringLiteral("CIDADE") + s)},
            {QStringLiteral("ESTADO"), columnOf(entities, QStringLiteral("UF") + s)},
            {QStringLiteral("CEP"), columnOf(entities, QStringLiteral("CEP") + s)},
            {QStringLiteral("DDDFONE"), Value::text(phone.left(2))},
            {QStringLiteral("FONE"), Value::text(phone.mid(2, 10))},
            {QStringLiteral("FILIACAO"), columnOf(entities, QStringLiteral("FILIACAO") + s)},
            {QStringLiteral("DATA_INICIO"), columnOf(entities, QString::fromUtf16(role.start))},
            {QStringLiteral("DATA_FIM"), columnOf(entities, QString::fromUtf16(role.end))},
            {QStringLiteral("EMAIL"), columnOf(entities, QStringLiteral("EMAIL") + s)},
            {QStringLiteral("CRC"),
             accountant ? columnOf(entities, QStringLiteral("CRC_CONT")) : Value::text({})},
            {QStringLiteral("UF_CRC"),
             accountant ? columnOf(entities, QStringLiteral("UF_CRC_CONT")) : Value::text({})},
            {QStringLiteral("ATIVO"), Value::text({})},
            {QStringLiteral("TIPO_RELAT"), Value::text(QString::fromUtf16(role.kind))},
        };
        // Each person gets its own transaction. The maximum read next therefore includes persons
        // committed for earlier roles and entities, and a later failure leaves those already
        // committed in place.
        db::Transaction t = connection.begin();
        const Dataset next = t.query(QStringLiteral("Select Max(Codigo) as Codigo from RESPONSAVEIS "));
        // An empty table gives a null maximum and so code 1; otherwise the result is the highest
        // code plus one. Codes are therefore counted across all entities, not per entity.
        const qint64 code = next.field(u"CODIGO").isNull() ? 1 : next.field(u"CODIGO").asInteger() + 1;
        QStringList names{QStringLiteral("CODIGO")};
        QList<Value> params{Value::integer(code)};
        // CODIGO comes first, then the columns in the order of values, each value passed through
        // fit with its own column name.
        for (const auto &[name, value] : values) {
          names.append(name);
          params.append(fit(name, value));
        }
        // One "?" per name keeps the placeholders and parameters equal in number: 25 names (CODIGO
        // and 24 values) give 25 placeholders.
        t.execute(QStringLiteral("INSERT INTO RESPONSAVEIS (") + names.join(QStringLiteral(", ")) +
                      QStringLiteral(") VALUES (") +
                      QStringList(names.size(), QStringLiteral("?")).join(u", ") + u')',
                  params);
        t.commit();
        ++added;
      }
    }
  } catch (const std::exception &) {
    // The import is a convenience: what could not be brought over is typed
    // by the user.
  }
  return added;
}

qint64 NextResponsibleCode(db::Connection &connection) {
  const Dataset d = connection.query(QStringLiteral("Select Max(Codigo) as Codigo from RESPONSAVEIS "));
  return d.field(u"CODIGO").isNull() ? 1 : d.field(u"CODIGO").asInteger() + 1;
}

// Every search returns the same columns in EMPRESA, CODIGO order. All adds no WHERE clause and
// falls through to the final query.
Dataset ResponsibleList(db::Connection &connection, ResponsibleSearch search, const QString &text) {
  const QString head = QStringLiteral("SELECT   EMPRESA, CODIGO, CPF, NOME, TIPO_RELAT FROM RESPONSAVEIS ");
  const QString order = QStringLiteral("ORDER BY EMPRESA, CODIGO");
  switch (search) {
  case ResponsibleSearch::All:
    break;
  case ResponsibleSearch::ByCode: {
    bool ok = false;
    // The text is trimmed first, so " 12 " finds code 12. "12a" or an empty text fails conversion,
    // and WHERE 1 = 0 then gives the list's columns with no rows.
    const qint64 code = text.trimmed().toLongLong(&ok);
    if (!ok)
      return connection.query(head + QStringLiteral(" WHERE 1 = 0 ") + order);
    return connection.query(head + QStringLiteral(" WHERE CODIGO = ? ") + order, {Value::integer(code)});
  }
  case ResponsibleSearch::ByName:
    // The text is bound as a parameter wrapped in '%', so "SILVA" matches any name containing it.
    // A '%' or '_' typed by the user still acts as a LIKE wildcard.
    return connection.query(head + QStringLiteral(" WHERE NOME LIKE ? ") + order,
                            {Value::text(u'%' + text + u'%')});
  }
  return connection.query(head + order);
}

QString ResponsibleCountLine(qsizetype rows) {
  return QStringLiteral(".: ") + QString::number(rows) + QStringLiteral(" Registros encontrados.");
}

RegisterTable MakeResponsibleTable() {
  // EMPRESA and CODIGO are the same pair LoadResponsible filters on, and both are set as required.
  RegisterTable t(QStringLiteral("RESPONSAVEIS"), {QStringLiteral("EMPRESA"), QStringLiteral("CODIGO")});
  t.setRequiredColumns({QStringLiteral("EMPRESA"), QStringLiteral("CODIGO")});
  return t;
}

void LoadResponsible(db::Connection &connection, RegisterTable &person, const Value &empresa,
                     const Value &codigo) {
  person.load(connection, QStringLiteral("SELECT * FROM RESPONSAVEIS WHERE EMPRESA = ? AND CODIGO = ?"),
              {empresa, codigo});
}

std::optional<QString> EntityName(db::Connection &connection, const QString &code) {
  bool ok = false;
  // A non-numeric code returns nullopt without querying the database; " 7 " is read as 7.
  const qint64 empresa = code.trimmed().toLongLong(&ok);
  if (!ok)
    return std::nullopt;
  const Dataset d = connection.query(QStringLiteral("select empresa,nome from TABEMPRESA where empresa = ? "),
                                     {Value::integer(empresa)});
  if (d.isEmpty())
    return std::nullopt;
  return d.text(u"NOME");
}

std::optional<FieldProblem> CheckResponsible(const RegisterTable &person, int row) {
  // Checks run in order (entity, then CPF, then post kind), and the first failure is returned with
  // the column it concerns. An empty CPF passes. A filled one has its spaces removed and only its
  // digits validated, so "123.456.789-09" is checked as "12345678909".
  if (IsBlank(person.text(row, u"EMPRESA")))
    return FieldProblem{QStringLiteral("Código da Empresa do Responsável precisa ser Informado!"),
                        QStringLiteral("EMPRESA")};
  const QString cpf = RemoveSpaces(person.text(row, u"CPF"));
  if (!cpf.isEmpty() && !IsValidCpf(DigitsOnly(cpf)))
    return FieldProblem{QStringLiteral("CPF do Responsável Inválido!"), QStringLiteral("CPF")};
  if (IsBlank(person.text(row, u"TIPO_RELAT")))
    return FieldProblem{QStringLiteral("Tipo de Cargo necessário informar!"), QStringLiteral("TIPO_RELAT")};
  return std::nullopt;
}

std::optional<QString> SaveResponsible(db::Connection &connection, RegisterTable &person) {
  return WriteBack(connection, {&person});
}

std::optional<QString> DeleteResponsible(db::Connection &connection, RegisterTable &person, int row) {
  return DeleteAndWriteBack(connection, person, row);
}

} // namespace girn
