#pragma once

class QWidget;

namespace girn::gui {

// Browse mode of a register window: the data-entry controls are disabled
// and grey, "BTNOK" and "BTNCANCEL" disabled and the other buttons enabled,
// tool buttons disabled, grids enabled (cream). Edit mode is the opposite.
//
// The controls' "tag" property plays the part of the original tags: 2
// reverses a button's or grid's rule, 55 keeps a grid's colour the other
// way round, 77 leaves a grid alone in edit mode, 99 leaves a control alone
// (a memo, or a search box that stays usable while browsing). Boxes that
// show database values are never emptied; only plain boxes (property
// "plain" true) are.
void LockForm(QWidget &window);
void UnlockForm(QWidget &window);

} // namespace girn::gui
