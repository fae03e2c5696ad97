#pragma once

namespace girn::gui {

// Starts the windowed program: application object, error handler, main window.
int RunGui(int argc, char **argv);

} // namespace girn::gui
