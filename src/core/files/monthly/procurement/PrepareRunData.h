#pragma once

namespace girn {

class GenerationRun;

// Brings a few tables of the accounting database into the form the
// generators expect; runs at the start of every run.
void PrepareRunData(GenerationRun &run);

} // namespace girn
