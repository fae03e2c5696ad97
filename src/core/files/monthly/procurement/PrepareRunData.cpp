#include "files/monthly/procurement/PrepareRunData.h"

#include "engine/GenerationRun.h"

namespace girn {

// The preparation of the procurement tables arrives with the procurement
// files; until then a run starts from the database as it is.
void PrepareRunData(GenerationRun &) {}

} // namespace girn
