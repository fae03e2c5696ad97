#pragma once

#include "engine/Catalogue.h"

namespace girn {

// The court's catalogue of files of every remittance type, with the
// generators written so far; the run, the window and the command line all
// read it from here.
const RemittanceCatalogue &SicomCatalogue(RemittanceType type);

} // namespace girn
