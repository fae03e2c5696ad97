#pragma once

#include "registers/RegisterTable.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace girn {

// The list of fichas.

// "0001 - NAME", one per entity, by code.
QStringList ExtraEntityItems(db::Connection &connection);
// The position of the entity selected on opening (TCEMSPARAM.INI of the
// year's data folder); 0 when the file or key is missing.
int RememberedEntityPosition(const QString &dataFolder);
// The fichas of the entity of the item (all entities for a blank item),
// never those of balance accounts 3211..., ordered by type, subtype,
// breakdown, description and number.
Dataset ExtraFichaList(db::Connection &connection, const QString &entityItem);
// The line under the grid for a ficha's description.
QString FichaDescriptionLine(const QString &descricao);

// Links the ficha (by entity and number) to a code. nullopt on success,
// otherwise the message of a failed write.
std::optional<QString> LinkFichaToType(db::Connection &connection, const Value &empresa, const Value &ficha,
                                       const Value &codigo);
QString LinkSuccessMessage(const QString &ficha);

// The register of codes.

// "01 - Depósitos e Consignações" ... "05 - Diversos".
const QStringList &ExtraTypeItems();
RegisterTable MakeTipoExtraTable();
void LoadTipoExtra(db::Connection &connection, RegisterTable &codes);
// Largest code + 1; 0 on an empty table.
qint64 NextTipoExtraCode(db::Connection &connection);
// Largest subtype of the type + 1; nullopt when the type has no code yet
// or no type is selected. `typeItem` is the selected item of the type list.
std::optional<qint64> ProposeSubtype(db::Connection &connection, const QString &typeItem);
// The fixed description of the court's subtypes (INSS, ..., FMS).
std::optional<QString> DefaultSubtypeDescription(const QString &typeItem, const QString &subtype);
// The breakdown proposed on leaving the subtype: the next free breakdown of
// the court's subtypes that have them, 0 for the others; nullopt when the
// pair has no row yet or the type or subtype is blank.
std::optional<qint64> ProposeBreakdown(db::Connection &connection, const QString &typeItem,
                                       const QString &subtype);

struct TipoExtraProblem {
  enum class Shown { InformationBox, PlainMessage };
  QString message;
  Shown shown;
  QString field; // "CODTIPO", "CODSUBTIPO" or "CODDESDSUBTIPO"
};
// The rules of "Confirmar", in their order.
std::optional<TipoExtraProblem> CheckTipoExtra(const QString &typeItem, const QString &subtype,
                                               const QString &breakdown);
// On insert: the message naming the next free breakdown when the triple
// is taken.
std::optional<QString> DuplicateTipoExtra(db::Connection &connection, const QString &typeItem,
                                          const QString &subtype, const QString &breakdown);
// The type's code of a selected item ("01 - ..." gives 1); nullopt for none.
std::optional<qint64> TypeOfItem(const QString &typeItem);

// The search over the codes: every code when the text is blank, otherwise
// those whose descriptions hold it, as typed.
Dataset SearchTipoExtra(db::Connection &connection, const QString &text, bool onShowing = false);

} // namespace girn
