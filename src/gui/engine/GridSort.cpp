#include "engine/GridSort.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QTableView>

namespace girn::gui {

namespace {

// The sort the grid last applied. A mouse click turns the header's own
// indicator before the header reports the click, so the indicator cannot
// tell which sort was applied last.
const char *const kSortColumn = "girnSortColumn";
const char *const kSortOrder = "girnSortOrder";

} // namespace

void SortGridByColumn(QTableView &grid, int column) {
  QAbstractItemModel *model = grid.model();
  if (!model || column < 0)
    return;
  const QVariant lastColumn = grid.property(kSortColumn);
  Qt::SortOrder order = Qt::AscendingOrder;
  if (lastColumn.isValid() && lastColumn.toInt() == column &&
      grid.property(kSortOrder).toInt() == Qt::AscendingOrder)
    order = Qt::DescendingOrder;
  grid.setProperty(kSortColumn, column);
  grid.setProperty(kSortOrder, static_cast<int>(order));
  QHeaderView *header = grid.horizontalHeader();
  header->setSortIndicatorShown(true);
  header->setSortIndicator(column, order);
  model->sort(column, order);
  if (model->rowCount() > 0)
    grid.setCurrentIndex(model->index(0, column));
  grid.scrollToTop();
}

void SortOnTitleClick(QTableView &grid) {
  QObject::connect(grid.horizontalHeader(), &QHeaderView::sectionClicked, &grid,
                   [&grid](int column) { SortGridByColumn(grid, column); });
}

} // namespace girn::gui
