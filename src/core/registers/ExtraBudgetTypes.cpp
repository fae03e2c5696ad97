/*
 * Supports the register that links extra-budget fichas to TIPO_EXTRA codes. It lists the entities
 * and their fichas, writes a ficha's link, and proposes and checks type, subtype and breakdown
 * codes. Type choices are combo texts whose first two characters carry the type number, read by
 * TypeOfItem. Subtypes and breakdowns are compared as three-character codes from ZeroFillDigits.
 * Proposed codes come from MAX+1 queries, and DuplicateTipoExtra repeats that query to suggest a
 * free breakdown.
 */
#include "registers/ExtraBudgetTypes.h"

#include "engine/FieldFormat.h"
#include "engine/Helpers.h"
#include "shell/IniFile.h"

#include <QDir>

namespace girn {

// Each item reads "<EMPRESA padded to 4> - <NOME>". ExtraFichaList reads the entity back from
// these first four characters.
QStringList ExtraEntityItems(db::Connection &connection) {
  Dataset d = connection.query(QStringLiteral("SELECT * FROM TABEMPRESA ORDER BY EMPRESA "));
  QStringList items;
  for (d.first(); !d.eof(); d.next())
    items.append(ZeroPadInt(d.field(u"EMPRESA").asInteger(), 4) + QStringLiteral(" - ") + d.text(u"NOME"));
  return items;
}

// Reads COMBOTIPOENT from TCEMSPARAM.INI in the data folder. A value that is missing, not a number
// or negative gives position 0.
int RememberedEntityPosition(const QString &dataFolder) {
  const IniFile ini = IniFile::load(QDir(dataFolder).filePath(QStringLiteral("TCEMSPARAM.INI")));
  bool ok = false;
  const int position = ini.value(QStringLiteral("TCEMS"), QStringLiteral("COMBOTIPOENT")).toInt(&ok);
  return ok && position >= 0 ? position : 0;
}

// A blank item lists the fichas of every entity. An item whose first four characters do not parse
// binds NULL, and "e.empresa = NULL" matches no row. Fichas whose BALCO starts with 3211 are
// always left out. The ORDER BY positions sort by codtipo, codsubtipo, coddesdsubtipo,
// DESCRICAO_TIPO and then EXTRA.
Dataset ExtraFichaList(db::Connection &connection, const QString &entityItem) {
  QString filter;
  QList<Value> params;
  if (!IsBlank(entityItem)) {
    bool ok = false;
    const qint64 empresa = entityItem.left(4).trimmed().toLongLong(&ok);
    filter = QStringLiteral(" and e.empresa = ? ");
    params.append(ok ? Value::integer(empresa) : Value());
  }
  return connection.query(
      QStringLiteral(
          "SELECT   E.EMPRESA,   E.EXTRA,   E.BALCO,   E.DESCRICAO AS DESCRICAO_EXTRA,   E.VINGRUPO,"
          "   E.VINCODIGO,   TE.codtipo,   TE.codsubtipo,   TE.coddesdsubtipo,   E.cod_tipoextra as "
          "codigo,   Coalesce(TE.descr_subtipo, '')||Coalesce(' - '||TE.DESCR_DESDOBRA, '') as "
          "DESCRICAO_TIPO FROM   EXTRA E   left join tipo_extra TE on TE.codigo = E.cod_tipoextra "
          "WHERE   e.BALCO NOT LIKE '3211%' ") +
          filter + QStringLiteral("ORDER BY 7,8,9,11,2 "),
      params);
}

QString FichaDescriptionLine(const QString &descricao) {
  // A blank description shows as "...".
  return QStringLiteral("Descr. Ficha Extra: ") + (IsBlank(descricao) ? QStringLiteral("...") : descricao);
}

// The values are bound in placeholder order: codigo, then ficha, then empresa. Any std::exception
// from the update becomes the fixed message, with \r as its line break.
std::optional<QString> LinkFichaToType(db::Connection &connection, const Value &empresa, const Value &ficha,
                                       const Value &codigo) {
  try {
    connection.execute(
        QStringLiteral("Update extra e set e.cod_tipoExtra = ? where e.Extra = ? and e.Empresa = ?"),
        {codigo, ficha, empresa});
    return std::nullopt;
  } catch (const std::exception &) {
    return QStringLiteral("Erro no processo de gravação do registro.\rTente Novamente!");
  }
}

QString LinkSuccessMessage(const QString &ficha) {
  return QStringLiteral("Gravação na Ficha Extra \"") + ficha + QStringLiteral("\" efetuada com Sucesso!");
}

const QStringList &ExtraTypeItems() {
  // The two-digit prefix of each item is what TypeOfItem reads.
  static const QStringList items = {
      QStringLiteral("01 - Depósitos e Consignações"), QStringLiteral("02 - Débitos de Tesouraria"),
      QStringLiteral("03 - Ativo Realizável"), QStringLiteral("04 - Transferências Financeiras"),
      QStringLiteral("05 - Diversos")};
  return items;
}

// CODIGO is the key, and rows must carry CODTIPO and CODSUBTIPO.
RegisterTable MakeTipoExtraTable() {
  RegisterTable t(QStringLiteral("TIPO_EXTRA"), {QStringLiteral("CODIGO")});
  t.setRequiredColumns({QStringLiteral("CODTIPO"), QStringLiteral("CODSUBTIPO")});
  return t;
}

void LoadTipoExtra(db::Connection &connection, RegisterTable &codes) {
  codes.load(connection, QStringLiteral("select * from tipo_extra te order by 2,3,4,5 "));
}

// Null codes count as 0 inside MAX. On an empty table the MAX is NULL, so this returns 0 rather
// than 1.
qint64 NextTipoExtraCode(db::Connection &connection) {
  const Dataset d =
      connection.query(QStringLiteral("Select Max(Coalesce(te.codigo,0))+1 as codigo from tipo_extra te "));
  return d.field(u"CODIGO").isNull() ? 0 : d.field(u"CODIGO").asInteger();
}

// Example: "04 - Transferências Financeiras" gives 4. A text whose first two characters do not
// parse gives nullopt.
std::optional<qint64> TypeOfItem(const QString &typeItem) {
  bool ok = false;
  const qint64 type = typeItem.left(2).toLongLong(&ok);
  return ok ? std::optional<qint64>(type) : std::nullopt;
}

namespace {

// Codes compare as ZeroFillDigits(text, 3).
QString code3(const QString &text) {
  return ZeroFillDigits(text, 3);
}

QString typeCode(const QString &typeItem) {
  return code3(typeItem.left(2));
}

// True only for type 001 with subtypes 001 to 004, and type 004 with subtypes 001 or 003. These
// are the pairs whose breakdown must be non-zero.
bool hasFixedBreakdowns(const QString &type, const QString &subtype) {
  return (type == u"001" &&
          (subtype == u"001" || subtype == u"002" || subtype == u"003" || subtype == u"004")) ||
         (type == u"004" && (subtype == u"001" || subtype == u"003"));
}

// Only the digits are parsed. When they do not parse, for example when there are none, the result
// is nullopt.
std::optional<qint64> integerOf(const QString &text) {
  bool ok = false;
  const qint64 n = DigitsOnly(text).toLongLong(&ok);
  return ok ? std::optional<qint64>(n) : std::nullopt;
}

} // namespace

// Proposes the next subtype within the type. An unreadable type item, or a type with no rows (MAX
// gives NULL), yields nullopt.
std::optional<qint64> ProposeSubtype(db::Connection &connection, const QString &typeItem) {
  const auto type = TypeOfItem(typeItem);
  if (!type)
    return std::nullopt;
  const Dataset d = connection.query(
      QStringLiteral(
          "Select Max(Coalesce(te.CodSubTipo,0))+1 as codigo from tipo_extra te where te.CodTipo = ?"),
      {Value::integer(*type)});
  if (d.field(u"CODIGO").isNull())
    return std::nullopt;
  return d.field(u"CODIGO").asInteger();
}

// These defaults cover type 004 subtype 002 (FUNDEB) as well, even though that pair is not one of
// hasFixedBreakdowns' pairs.
std::optional<QString> DefaultSubtypeDescription(const QString &typeItem, const QString &subtype) {
  const QString t = typeCode(typeItem), s = code3(subtype);
  if (t == u"001") {
    if (s == u"001")
      return QStringLiteral("INSS");
    if (s == u"002")
      return QStringLiteral("RPPS");
    if (s == u"003")
      return QStringLiteral("IRRF");
    if (s == u"004")
      return QStringLiteral("ISSQN");
  } else if (t == u"004") {
    if (s == u"001")
      return QStringLiteral("Câmara Municipal");
    if (s == u"002")
      return QStringLiteral("FUNDEB");
    if (s == u"003")
      return QStringLiteral("FMS");
  }
  return std::nullopt;
}

// Pairs without fixed breakdowns get 0 without a query, which matches CheckTipoExtra's rule that
// their breakdown be zero. Fixed pairs get MAX+1 within type and subtype. A fixed pair with no
// rows yet yields nullopt.
std::optional<qint64> ProposeBreakdown(db::Connection &connection, const QString &typeItem,
                                       const QString &subtype) {
  const auto type = TypeOfItem(typeItem);
  const auto sub = integerOf(subtype);
  if (!type || !sub)
    return std::nullopt;
  if (!hasFixedBreakdowns(typeCode(typeItem), code3(subtype)))
    return 0;
  const Dataset d =
      connection.query(QStringLiteral("Select Max(Coalesce(te.CodDesdSubTipo,0))+1 as codigo from "
                                      "tipo_extra te where te.CodTipo = ? and te.CodSubTipo = ?"),
                       {Value::integer(*type), Value::integer(*sub)});
  if (d.field(u"CODIGO").isNull())
    return std::nullopt;
  return d.field(u"CODIGO").asInteger();
}

// The checks run in order, and the first failure is returned with the column to focus. Blank and
// zero subtype checks come before any breakdown check. Example: type 4, subtype 3, breakdown 0
// stops at the zero rule before the 001-or-002 rule. Type 2, subtype 1, breakdown 1 fails only at
// the last rule.
std::optional<TipoExtraProblem> CheckTipoExtra(const QString &typeItem, const QString &subtype,
                                               const QString &breakdown) {
  using Shown = TipoExtraProblem::Shown;
  if (!TypeOfItem(typeItem))
    return TipoExtraProblem{QStringLiteral("Selecione o Tipo de Lançamento!!!"), Shown::InformationBox,
                            QStringLiteral("CODTIPO")};
  if (IsBlank(subtype))
    return TipoExtraProblem{QStringLiteral("Informe o Código do SubTipo!!!"), Shown::InformationBox,
                            QStringLiteral("CODSUBTIPO")};
  const QString t = typeCode(typeItem), s = code3(subtype);
  if (s == u"000")
    return TipoExtraProblem{QStringLiteral("O Códido do SubTipo do Lançamento Extra não pode ser ZERO."),
                            Shown::PlainMessage, QStringLiteral("CODSUBTIPO")};
  if (IsBlank(breakdown))
    return TipoExtraProblem{QStringLiteral("Informe o Código do Desdobramento do SubTipo!!!"),
                            Shown::InformationBox, QStringLiteral("CODDESDSUBTIPO")};
  const QString d = code3(breakdown);
  const auto plain = [](const QString &message) {
    return TipoExtraProblem{message, Shown::PlainMessage, QStringLiteral("CODDESDSUBTIPO")};
  };
  if (t == u"001" && hasFixedBreakdowns(t, s) && d == u"000")
    return plain(
        QStringLiteral("O Desdobramento de Subtipo do Lançamento não pode ser Zero quando o Tipo for 1 e o "
                       "SubTipo for 001,002,003 ou 004"));
  if (t == u"004" && s == u"001" && d == u"000")
    return plain(QStringLiteral("O Desdobramento de Subtipo do Lançamento não pode ser Zero quando o Tipo "
                                "for 4 e o SubTipo for 001"));
  if (t == u"004" && s == u"003" && d == u"000")
    return plain(QStringLiteral("O Desdobramento de Subtipo do Lançamento não pode ser Zero quando o Tipo "
                                "for 4 e o SubTipo for 003"));
  if (t == u"004" && s == u"003" && d != u"001" && d != u"002")
    return plain(
        QStringLiteral("O Desdobramento de Subtipo do Lançamento não pode ser diferente de 001 ou 002 "
                       "quando o Tipo for 4 e o SubTipo for 003"));
  // Every pair outside hasFixedBreakdowns must have breakdown 000.
  if (!hasFixedBreakdowns(t, s) && d != u"000")
    return plain(QStringLiteral("O Desdobramento de Subtipo do Lançamento precisa ser Zero."));
  return std::nullopt;
}

// When any of the three parts does not parse, no check runs and nullopt is returned. The
// parameters follow placeholder order: type and subtype for the subquery first, then breakdown,
// subtype and type. The message offers the subquery's MAX+1 as the breakdown to use.
std::optional<QString> DuplicateTipoExtra(db::Connection &connection, const QString &typeItem,
                                          const QString &subtype, const QString &breakdown) {
  const auto t = TypeOfItem(typeItem);
  const auto s = integerOf(subtype);
  const auto d = integerOf(breakdown);
  if (!t || !s || !d)
    return std::nullopt;
  const Dataset r = connection.query(
      QStringLiteral(
          "select   count(*) as Existe,   (select max(coalesce(te.CodDesdSubTipo,0))+1 as Maximo from "
          "tipo_extra te where te.CodTipo = ? and te.CodSubTipo = ?) from   tipo_extra where   "
          "CodDesdSubTipo = ?  and CodSubTipo = ?  and CodTipo = ?"),
      {Value::integer(*t), Value::integer(*s), Value::integer(*d), Value::integer(*s), Value::integer(*t)});
  if (r.field(u"EXISTE").asInteger() == 0)
    return std::nullopt;
  return QStringLiteral(
             "Este código de Desdobramento já foi utilizado!\rCódigo indicado para utilização: \"") +
         r.text(u"MAXIMO") + u'"';
}

Dataset SearchTipoExtra(db::Connection &connection, const QString &text, bool onShowing) {
  const QString columns = QStringLiteral(
      "te.*, Coalesce(TE.descr_subtipo, '')||Coalesce(' - '||TE.DESCR_DESDOBRA, '') as descricao");
  // While the window is showing, every row is listed, ordered only by CODTIPO.
  if (onShowing)
    return connection.query(QStringLiteral("select ") + columns + QStringLiteral("  from tipo_extra te") +
                            QStringLiteral("\nORDER BY te.CODTIPO ASCENDING"));
  // A blank search lists every row, ordered by type, subtype and breakdown.
  const QString typed = text.trimmed();
  if (typed.isEmpty())
    return connection.query(QStringLiteral("SELECT ") + columns +
                            QStringLiteral(" FROM TIPO_EXTRA te ORDER BY te.CODTIPO, te.CODSUBTIPO, "
                                           "te.CODDESDSUBTIPO ASCENDING"));
  // The typed text is wrapped in % and bound once for each of the two LIKE placeholders, so it may
  // match anywhere in either description.
  const Value pattern = Value::text(u'%' + typed + u'%');
  return connection.query(QStringLiteral("SELECT ") + columns +
                              QStringLiteral(" FROM TIPO_EXTRA te WHERE (te.DESCR_SUBTIPO LIKE ?) OR "
                                             "(te.DESCR_DESDOBRA LIKE ?) ORDER BY te.DESCR_SUBTIPO, "
                                             "te.DESCR_DESDOBRA ASCENDING"),
                          {pattern, pattern});
}

} // namespace girn
