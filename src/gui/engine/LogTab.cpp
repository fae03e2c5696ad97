/*
 * Shows validation-log entries in a sortable, filterable grid, with a memo below it for the whole
 * text of the chosen cell. LogModel keeps the entries in arrival order and answers the display,
 * tooltip, sort and status roles. LogFilterModel sits between it and the grid: it filters rows
 * through a LogFilter built from the two combo boxes and sorts by SortRole. The owner fills the
 * tab through clearEntries, addEntry and showFirstEntry; clicks and key releases copy the current
 * cell into the memo, and "Imprimir" only emits printRequested.
 */
#include "engine/LogTab.h"

#include "data/Value.h"
#include "engine/GridSort.h"
#include "engine/StateIcons.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace girn::gui {

namespace {

// The "MSG" column: the state image, 10 pixels from the cell's left edge.
class StatusIconDelegate : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // The default painting comes first (background and selection; the column's display text is
  // empty). Any status other than "ADVERTENCIA" shows the error image, centred vertically in the
  // cell.
  void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override {
    QStyledItemDelegate::paint(painter, option, index);
    const QString status = index.data(LogModel::StatusRole).toString();
    const FileState state = status == u"ADVERTENCIA" ? FileState::Warnings : FileState::Errors;
    const QPixmap image = StateImage(state, 16);
    const int y = option.rect.top() + (option.rect.height() - image.height()) / 2;
    painter->drawPixmap(option.rect.left() + 10, y, image);
  }
};

} // namespace

void LogModel::clear() {
  beginResetModel();
  m_entries.clear();
  endResetModel();
}

void LogModel::append(const LogEntry &entry) {
  // Rows are inserted at the end with beginInsertRows, so the proxy and the grid take the new row
  // without a model reset.
  const int row = static_cast<int>(m_entries.size());
  beginInsertRows({}, row, row);
  m_entries.append(entry);
  endInsertRows();
}

int LogModel::rowCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_entries.size());
}

int LogModel::columnCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : ColumnCount;
}

QVariant LogModel::data(const QModelIndex &index, int role) const {
  // Rows past the end of the list give no data for any role.
  if (!index.isValid() || index.row() >= m_entries.size())
    return {};
  const LogEntry &e = m_entries[index.row()];
  if (role == StatusRole)
    return e.status;
  if (role == Qt::ToolTipRole) {
    switch (index.column()) {
    // The MSG cell shows only an icon, so its tip gives the status word.
    case Msg:
      return e.status;
    case Campo:
    case Descricao:
    case Resolver:
      // As rich text, which the tip wraps: a long text is shown whole
      // rather than cut at the edge of the screen.
      return QStringLiteral("<qt>") + data(index, Qt::DisplayRole).toString().toHtmlEscaped() +
             QStringLiteral("</qt>");
    default:
      return data(index, Qt::DisplayRole);
    }
  }
  if (role == Qt::DisplayRole) {
    switch (index.column()) {
    case Msg:
      return {};
    case Arquivo:
      return e.arquivo;
    case Campo:
      return e.tipoArquivo;
    case Descricao:
      return e.descricao;
    case Resolver:
      return e.resolver;
    case Registro:
      return e.registro;
    case Data:
      return FormatShortDate(e.data);
    case Hora:
      return e.hora.toString(QStringLiteral("HH:mm:ss"));
    default:
      return {};
    }
  }
  if (role == SortRole) {
    switch (index.column()) {
    case Msg:
      return e.status;
    case Registro:
      return e.registro;
    case Data:
      return e.data;
    case Hora:
      return e.hora;
    default:
      return data(index, Qt::DisplayRole).toString().toUpper();
    }
  }
  if (role == Qt::TextAlignmentRole && index.column() == Registro)
    return QVariant(Qt::AlignRight | Qt::AlignVCenter);
  return {};
}

QVariant LogModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
    return QAbstractTableModel::headerData(section, orientation, role);
  // Titles are in column order; a section outside the list gets an empty title.
  static const QStringList titles = {QStringLiteral("MSG"),
                                     QStringLiteral("Arquivo"),
                                     QStringLiteral("Campo"),
                                     QStringLiteral("Descrição do Erro / Advertência"),
                                     QStringLiteral("Como Resolver"),
                                     QStringLiteral("N.º da Linha"),
                                     QStringLiteral("Data de Geração"),
                                     QStringLiteral("Hora")};
  return titles.value(section);
}

LogFilterModel::LogFilterModel(QObject *parent) : QSortFilterProxyModel(parent) {
  // Sorting through the grid's header uses SortRole, not the displayed text.
  setSortRole(LogModel::SortRole);
}

void LogFilterModel::setFilter(const LogFilter &filter) {
  m_filter = filter;
  // Only the rows are filtered again; the columns stay as they are.
  invalidateRowsFilter();
}

bool LogFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const {
  // The status comes from the MSG column's StatusRole and the file from the Arquivo column's
  // displayed text.
  const QModelIndex status = sourceModel()->index(sourceRow, LogModel::Msg, sourceParent);
  const QModelIndex file = sourceModel()->index(sourceRow, LogModel::Arquivo, sourceParent);
  return m_filter.accepts(status.data(LogModel::StatusRole).toString(), file.data().toString());
}

LogTab::LogTab(QWidget *parent) : QWidget(parent) {
  m_filterModel.setSourceModel(&m_model);

  m_comboFiltroErro = new QComboBox(this);
  m_comboFiltroErro->setObjectName(QStringLiteral("ComboFiltroErro"));
  m_comboFiltroErro->addItems(LogFilter::KindEntries());
  // Set before the signals are connected below, so building the tab does not run applyFilter.
  m_comboFiltroErro->setCurrentText(QStringLiteral("Erros e Advertências"));
  m_comboXML = new QComboBox(this);
  m_comboXML->setObjectName(QStringLiteral("ComboXML"));
  // The all-files entry always comes first; the file names are added after it by addEntry.
  m_comboXML->addItem(QString::fromUtf16(LogFilter::kAllFiles));
  m_comboXML->setMinimumContentsLength(16);
  m_print = new QPushButton(QStringLiteral("Imprimir"), this);
  m_print->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));

  auto *filters = new QHBoxLayout;
  filters->addWidget(new QLabel(QStringLiteral("Exibir:"), this));
  filters->addWidget(m_comboFiltroErro);
  filters->addSpacing(12);
  filters->addWidget(new QLabel(QStringLiteral("Arquivo:"), this));
  filters->addWidget(m_comboXML);
  filters->addStretch();
  filters->addWidget(m_print);

  m_grid = new QTableView(this);
  m_grid->setObjectName(QStringLiteral("GridLog"));
  m_grid->setModel(&m_filterModel);
  m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
  m_grid->setItemDelegateForColumn(LogModel::Msg, new StatusIconDelegate(m_grid));
  m_grid->verticalHeader()->setDefaultSectionSize(20);
  m_grid->verticalHeader()->hide();
  QFont fixed(QStringLiteral("Courier New"));
  fixed.setStyleHint(QFont::Monospace);
  fixed.setPointSize(9);
  m_grid->setFont(fixed);
  m_grid->setWordWrap(false);
  // Never narrower than the title, with room for the sort arrow a click
  // adds to it.
  const int widths[] = {40, 90, 220, 380, 380, 90, 110, 80};
  for (int c = 0; c < LogModel::ColumnCount; ++c)
    m_grid->setColumnWidth(c, qMax(widths[c], m_grid->horizontalHeader()->sectionSizeHint(c) + 16));
  SortOnTitleClick(*m_grid);
  // Key releases on the grid reach eventFilter, which keeps the memo in step with the keyboard.
  m_grid->installEventFilter(this);

  m_memo = new QPlainTextEdit(this);
  m_memo->setObjectName(QStringLiteral("MemoLog"));
  m_memo->setReadOnly(true);

  auto *split = new QSplitter(Qt::Vertical, this);
  split->addWidget(m_grid);
  split->addWidget(m_memo);
  // The grid takes four parts of the height, the memo one.
  split->setStretchFactor(0, 4);
  split->setStretchFactor(1, 1);

  auto *layout = new QVBoxLayout(this);
  layout->addLayout(filters);
  layout->addWidget(split);

  connect(m_comboFiltroErro, &QComboBox::currentIndexChanged, this, &LogTab::applyFilter);
  connect(m_comboXML, &QComboBox::currentIndexChanged, this, &LogTab::applyFilter);
  connect(m_grid, &QTableView::clicked, this, &LogTab::copyCurrentCell);
  connect(m_print, &QPushButton::clicked, this, &LogTab::printRequested);
}

void LogTab::resetFileFilter() {
  // The blocker keeps clear, addItem and setCurrentIndex from calling applyFilter several times,
  // once with an empty text; applyFilter is then called once.
  const QSignalBlocker block(m_comboXML);
  m_comboXML->clear();
  m_comboXML->addItem(QString::fromUtf16(LogFilter::kAllFiles));
  m_comboXML->setCurrentIndex(0);
  applyFilter();
}

void LogTab::clearEntries() {
  m_model.clear();
  m_memo->clear();
  m_grid->horizontalScrollBar()->setValue(0);
}

void LogTab::addEntry(const LogEntry &entry, const QStringList &files) {
  // Each file name is added only once, matched exactly and with case. Files already in the list
  // are skipped when later entries repeat them.
  for (const QString &file : files)
    if (m_comboXML->findText(file, Qt::MatchFixedString | Qt::MatchCaseSensitive) < 0)
      m_comboXML->addItem(file);
  m_model.append(entry);
}

// Does nothing when the filter hides every row; otherwise selects the first visible row at its
// Arquivo cell and puts that cell's text in the memo.
void LogTab::showFirstEntry() {
  if (m_filterModel.rowCount() == 0)
    return;
  m_grid->setCurrentIndex(m_filterModel.index(0, LogModel::Arquivo));
  m_grid->scrollToTop();
  copyCurrentCell();
}

bool LogTab::eventFilter(QObject *watched, QEvent *event) {
  // Key release rather than key press: by then an arrow key has already moved the current cell.
  // The event is passed on unchanged.
  if (watched == m_grid && event->type() == QEvent::KeyRelease)
    copyCurrentCell();
  return QWidget::eventFilter(watched, event);
}

// The whole text of long problems and remedies, which the grid cuts.
void LogTab::copyCurrentCell() {
  // Does nothing without a current cell. The source index is kept so the link survives sorting; a
  // filter change checks it in applyFilter.
  const QModelIndex current = m_grid->currentIndex();
  if (!current.isValid())
    return;
  QString text = current.data().toString();
  if (current.column() == LogModel::Msg)
    text = current.data(LogModel::StatusRole).toString();
  m_memo->setPlainText(text);
  m_memoCell = m_filterModel.mapToSource(current);
}

void LogTab::applyFilter() {
  LogFilter f;
  f.kind = m_comboFiltroErro->currentText();
  // An empty file combo counts as all files.
  f.file = m_comboXML->currentText().isEmpty() ? QString::fromUtf16(LogFilter::kAllFiles)
                                               : m_comboXML->currentText();
  m_filterModel.setFilter(f);
  // The memo shows only what the grid shows.
  if (m_memoCell.isValid() && !m_filterModel.mapFromSource(m_memoCell).isValid()) {
    m_memo->clear();
    m_memoCell = QPersistentModelIndex();
  }
}

} // namespace girn::gui
