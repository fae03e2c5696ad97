#pragma once

#include "engine/GenerationRun.h"
#include "shell/DataModule.h"
#include "shell/Settings.h"
#include "shell/SuiteConfig.h"

namespace girn {

// Points the data module at the installation's two databases with the
// program's login. Nothing is opened here.
void ConfigureDataModule(DataModule &dm, const SuiteConfig &config, const ProgramSettings &settings);

// The court's test-environment identifiers as the program's settings give
// them.
TestEnvironmentValues TestValuesOf(const ProgramSettings &settings);

} // namespace girn
