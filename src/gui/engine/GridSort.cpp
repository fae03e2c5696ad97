#include "engine/GridSort.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QTableView>

namespace girn::gui {

void SortGridByColumn(QTableView &grid, int column) {
  QAbstractItemModel *model = grid.model();
  if (!model || column < 0)
    return;
  QHeaderView *header = grid.horizontalHeader();
  Qt::SortOrder order = Qt::AscendingOrder;
  if (header->isSortIndicatorShown() && header->sortIndicatorSection() == column)
    order = header->sortIndicatorOrder() == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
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
