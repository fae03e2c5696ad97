#pragma once

class QTableView;

namespace girn::gui {

// Sorts the grid's rows by the clicked column: ascending when another
// column (or none) was sorted, the other direction when the sorted column is
// clicked again; then goes to the first row. The grid's model sorts (a
// proxy model over the grid's rows).
void SortGridByColumn(QTableView &grid, int column);

// Connects the grid's column titles to SortGridByColumn.
void SortOnTitleClick(QTableView &grid);

} // namespace girn::gui
