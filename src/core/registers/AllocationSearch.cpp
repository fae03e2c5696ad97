/*
 * Builds the parameterised search over DESDIS, left-joined to the unit, extra, category, action
 * and program tables, and turns credit codes into captions. Each non-blank criterion adds one
 * "column=?" condition and its value in step. The checked kinds are OR-ed inside one parenthesised
 * term. All conditions are AND-ed, with no WHERE when there are none, and every search is ordered
 * by CODLO, CFPRO and CATEC.
 */
#include "registers/AllocationSearch.h"

#include "engine/FieldFormat.h"

#include <QStringList>

namespace girn {

namespace {

// Example: "  12 " binds the integer 12, while "12A" fails to parse and binds the text "12A".
Value numberOrText(const QString &text) {
  bool ok = false;
  const qint64 n = text.trimmed().toLongLong(&ok);
  return ok ? Value::integer(n) : Value::text(text.trimmed());
}

} // namespace

BoundStatement AllocationSearchStatement(const AllocationCriteria &criteria) {
  BoundStatement s;
  s.sql = QStringLiteral(
      "select DESDIS.EMPRESA, DESDIS.Ficha, DESDIS.FICHA_EXTRA, DESDIS.CODLO, CASE WHEN DESDIS.EXTRA='N' "
      "THEN "
      "tabunidade.Nome ELSE EXTRA.DESCRICAO END AS Local, DESDIS.cfpro AS Funcional, DESDIS.catec AS "
      "Categoria, "
      "DESDIS.satua AS Saldo, DESDIS.saldo_reserva, tabcatec.nome AS NomeCategoria, tabacao.nome AS Ativ, "
      "DESDIS.dotac AS Dotacao, DESDIS.altdo AS ALTERACAO, DESDIS.BALCO, DESDIS.EXTRA, DESDIS.VINGRUPO, "
      "DESDIS.VINCODIGO, DESDIS.ESPECIAL, DESDIS.TIPO, DESDIS.CREDITO, DESDIS.FONINDUSO, DESDIS.FONGRUPO, "
      "DESDIS.FONCODIGO, TABPROGRAMA.NOME AS NOMEPROGRAMA"
      " from desdis left join tabunidade on tabunidade.poder = desdis.poder and tabunidade.orgao = "
      "desdis.orgao "
      "and tabunidade.unidade = desdis.unidade left join EXTRA on EXTRA.EXTRA = desdis.FICHA_EXTRA and "
      "EXTRA.EMPRESA = desdis.EMPRESA left join tabcatec on tabcatec.catec = desdis.catec left join tabacao "
      "on "
      "tabacao.projativ = desdis.projativ and tabacao.acao = desdis.acao left join tabprograma on "
      "tabprograma.programa = desdis.programa");
  QStringList conditions;
  // The condition and its parameter are appended together, so the n-th "?" always meets the n-th
  // value.
  const auto bound = [&](const QString &column, const QString &text, bool number) {
    if (IsBlank(text))
      return;
    conditions.append(column + QStringLiteral("=?"));
    s.params.append(number ? numberOrText(text) : Value::text(text.trimmed()));
  };
  bound(QStringLiteral("DESDIS.FICHA"), criteria.ficha, true);
  bound(QStringLiteral("DESDIS.FICHA_EXTRA"), criteria.fichaExtra, true);
  bound(QStringLiteral("DESDIS.EMPRESA"), criteria.empresa, true);
  bound(QStringLiteral("DESDIS.FUNDO"), criteria.fundo, false);
  // Added verbatim as its own AND term, with no parameter of its own.
  if (!IsBlank(criteria.filtroOpcional))
    conditions.append(criteria.filtroOpcional);
  // Example: with orcamentaria and especial checked, the term reads "(<budget> OR <special>)".
  // With no kind checked, kinds do not restrict the search.
  QStringList kinds;
  if (criteria.orcamentaria)
    kinds.append(QStringLiteral("DESDIS.EXTRA='N' AND (DESDIS.CREDITO = 'OR' OR DESDIS.CREDITO IS NULL) "));
  if (criteria.especial)
    kinds.append(QStringLiteral("(DESDIS.EXTRA='N' AND DESDIS.DOTAC=0 AND DESDIS.CREDITO='ES')"));
  if (criteria.restosAPagar)
    kinds.append(QStringLiteral("(DESDIS.BALCO LIKE '3211%' AND DESDIS.EXTRA='S' )"));
  if (criteria.outrasExtras)
    kinds.append(QStringLiteral("(DESDIS.BALCO NOT LIKE '3211%' AND DESDIS.EXTRA='S' )"));
  if (!kinds.isEmpty())
    conditions.append(QStringLiteral("  (") + kinds.join(QStringLiteral(" OR ")) + u')');
  if (!conditions.isEmpty())
    s.sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
  // Added after the WHERE, so the ordering applies whether or not any criterion is set.
  s.sql += QStringLiteral(" ORDER BY DESDIS.CODLO,DESDIS.CFPRO,DESDIS.CATEC");
  return s;
}

// EXTRA = 'S' wins over any credit code. A blank code or "OR" reads as budgetary. An unknown code
// is returned trimmed, as it stands.
QString CreditKindText(const QString &extra, const QString &credito) {
  if (extra.trimmed() == u"S")
    return QStringLiteral("EXTRA-ORÇAMENTARIA");
  const QString c = credito.trimmed();
  if (c == u"ES")
    return QStringLiteral("ESPECIAL");
  if (c == u"EX")
    return QStringLiteral("EXTRA-ORDINÁRIA");
  if (c == u"OR" || c.isEmpty())
    return QStringLiteral("ORÇAMENTARIA");
  return c;
}

} // namespace girn
