#pragma once

#include "engine/RunObserver.h"

#include <QIcon>
#include <QPixmap>

namespace girn::gui {

// The status image list of the generator window: one image per file state,
// the error and warning images also marking the log's entries.
QPixmap StateImage(FileState state, int size = 16);
QIcon StateIcon(FileState state);

} // namespace girn::gui
