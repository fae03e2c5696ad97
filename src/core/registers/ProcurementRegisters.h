#pragma once

#include "registers/RegisterTable.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace girn {

// Phase responsibles.

// "0 - Responsável pela aprovação do pedido de adesão;" ... "9 - Avaliação
// de Bens;"; the stored phase is the leading digit.
const QStringList &ProcurementPhases();
RegisterTable MakePhaseTable();
// Every row, with the responsible's name beside its code.
void LoadPhases(db::Connection &connection, RegisterTable &phases);
// The rules of "Confirmar" for the row, the overlap with another person's
// period of the same entity and phase included.
std::optional<FieldProblem> CheckPhase(db::Connection &connection, const RegisterTable &phases, int row);

// The searches the phase register opens.
inline const QString kEntitySearchSql =
    QStringLiteral("SELECT EMPRESA, NOME FROM TABEMPRESA ORDER BY EMPRESA");
inline const QString kPersonSearchSql =
    QStringLiteral("select d.codif as codigo, d.nome, d.insmf as CPF, d.ender as endereco, d.cep, d.cepci as "
                   "cidade, d.uf  from desfor d where codtip = '02' ORDER BY 1");
bool EntityExists(db::Connection &connection, const QString &code);
// The name of a natural person (type '02') of DESFOR; nullopt when none.
std::optional<QString> NaturalPersonName(db::Connection &connection, const QString &codif);

// Budget forecasts.

RegisterTable MakeForecastTable();
void LoadForecasts(db::Connection &connection, RegisterTable &forecasts);
// NUMLIC of the process number as typed; nullopt when there is none.
std::optional<qint64> ProcurementOfProcess(db::Connection &connection, const QString &procLic);
// PROCLIC of the procurement; empty when there is none.
QString ProcessOfProcurement(db::Connection &connection, const Value &numLic);
// ELEMENTO and DESDOBRO of the allocation line; nullopt when the line does
// not exist.
std::optional<std::pair<Value, Value>> AllocationElement(db::Connection &connection, const QString &ficha);
// The forecasts and, for the row's procurement, the allocation line of all
// its requested items, in one transaction.
std::optional<QString> SaveForecast(db::Connection &connection, RegisterTable &forecasts, int row);

// Item descriptions.

RegisterTable MakeItemTable();
void LoadItems(db::Connection &connection, RegisterTable &items);

} // namespace girn
