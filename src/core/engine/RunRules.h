#pragma once

#include "engine/GenerationRun.h"
#include "shell/DataModule.h"

#include <QString>

#include <optional>

namespace girn {

// The rules the generator window applies to its choices before a run, kept
// here so that the window and the run cannot come to disagree.

// The entity as leaving the entity box shows it: its name and its organ,
// organ and unit codes reduced to two digits. nullopt when the text is blank
// or not a whole number, or no entity has that code (the window then opens
// the search). The code is bound, never spliced.
std::optional<EntityInfo> LookUpEntity(DataModule &dm, const QString &entityText);

// The municipality's population, from the client row (reloaded into
// CdsCliente); 0 when there is no row.
qint64 MunicipalityInhabitants(DataModule &dm);

// The LRF periodicity only means something once the population is known:
// the message asking for it when it is not.
std::optional<ValidationFailure> InhabitantsProblem(qint64 inhabitants);

} // namespace girn
