/*
 * Lists the entities of TABEMPRESA for picking one. EntityListModel holds (empresa, nome) rows and
 * re-sorts them in place. The dialog loads on its first show and starts on the entity of
 * CdsCliente's first row. A header click sorts by that column, and a typed character re-sorts by
 * name and jumps to the first matching name. Once the dialog is accepted, the caller reads
 * empresa() and nome() from the grid's current row.
 */
#include "registers/EntitySearchDialog.h"

#include "engine/Helpers.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace girn::gui {

void EntityListModel::setRows(QList<Row> rows) {
  beginResetModel();
  m_rows = std::move(rows);
  endResetModel();
}

void EntityListModel::sort(int column, Qt::SortOrder order) {
  beginResetModel();
  // Column 0 compares numbers and any other column compares names without regard to case;
  // descending order swaps the operands instead of negating, so equal keys still compare false and
  // stable_sort keeps their earlier order.
  std::stable_sort(m_rows.begin(), m_rows.end(), [column, order](const Row &a, const Row &b) {
    const bool less = column == 0 ? a.empresa < b.empresa : a.nome.compare(b.nome, Qt::CaseInsensitive) < 0;
    const bool greater =
        column == 0 ? b.empresa < a.empresa : b.nome.compare(a.nome, Qt::CaseInsensitive) < 0;
    return order == Qt::AscendingOrder ? less : greater;
  });
  endResetModel();
}

// Both sides are upper-cased and the name trimmed first: typing "a" finds "  Alfa".
int EntityListModel::firstNameStartingWith(QChar c) const {
  const QString key = QString(c).toUpper();
  for (qsizetype i = 0; i < m_rows.size(); ++i)
    if (m_rows[i].nome.trimmed().left(1).toUpper() == key)
      return static_cast<int>(i);
  return -1;
}

int EntityListModel::rowOfEntity(qint64 empresa) const {
  for (qsizetype i = 0; i < m_rows.size(); ++i)
    if (m_rows[i].empresa == empresa)
      return static_cast<int>(i);
  return -1;
}

int EntityListModel::rowCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int EntityListModel::columnCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : 2;
}

QVariant EntityListModel::data(const QModelIndex &index, int role) const {
  if (!index.isValid() || index.row() >= m_rows.size())
    return {};
  const Row &r = m_rows[index.row()];
  switch (role) {
  case Qt::DisplayRole:
    return index.column() == 0 ? QVariant(r.empresa) : QVariant(r.nome);
  case Qt::BackgroundRole:
    // Alternating greys by row number.
    return index.row() % 2 == 0 ? QColor(239, 239, 230) : QColor(247, 247, 239);
  case Qt::ForegroundRole:
    return QColor(Qt::black);
  default:
    return {};
  }
}

QVariant EntityListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
    return section == 0 ? QStringLiteral("EMPRESA") : QStringLiteral("NOME");
  return QAbstractTableModel::headerData(section, orientation, role);
}

EntitySearchDialog::EntitySearchDialog(DataModule &dm, QWidget *parent) : QDialog(parent), m_dm(dm) {
  setObjectName(QStringLiteral("FrmPesquisaEmpresa"));
  setWindowTitle(QStringLiteral("Contas (") + GetVersionText() + u')');
  auto *title = new QLabel(QStringLiteral("   PESQUISA DE ENTIDADES"), this);
  QFont titleFont = title->font();
  titleFont.setBold(true);
  titleFont.setPointSize(titleFont.pointSize() + 3);
  title->setFont(titleFont);
  title->setStyleSheet(QStringLiteral("background: rgb(30,80,150); color: white; padding: 6px;"));

  m_grid = new QTableView(this);
  m_grid->setModel(&m_model);
  m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
  m_grid->verticalHeader()->hide();
  m_grid->horizontalHeader()->setStretchLastSection(true);
  m_grid->setColumnWidth(0, 90);
  m_grid->setStyleSheet(QStringLiteral(
      "QTableView { selection-background-color: rgb(247,222,156); selection-color: black; color: black; }"));
  m_grid->installEventFilter(this);

  auto *confirm = new QPushButton(QStringLiteral("&Confirmar"), this);
  auto *cancel = new QPushButton(QStringLiteral("Cancela&r"), this);
  confirm->setObjectName(QStringLiteral("BtnConfirmar"));
  cancel->setObjectName(QStringLiteral("BtnCancelar"));
  confirm->setAutoDefault(false);
  cancel->setAutoDefault(false);
  // Enter confirms wherever the focus is.
  confirm->setDefault(true);
  auto *buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(confirm);
  buttons->addWidget(cancel);

  auto *layout = new QVBoxLayout(this);
  layout->addWidget(title);
  layout->addWidget(m_grid);
  layout->addLayout(buttons);
  resize(560, 420);

  connect(confirm, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(m_grid, &QTableView::doubleClicked, this, &QDialog::accept);
  // A header click sorts by that column and moves to the first row.
  connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
    m_model.sort(column);
    goToRow(0);
  });
}

void EntitySearchDialog::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  // The list is loaded only on the first show, so reopening the dialog keeps its order and
  // position; the grid gets the focus on every show so typed keys reach eventFilter.
  if (!m_loaded) {
    m_loaded = true;
    load();
  }
  m_grid->setFocus();
}

void EntitySearchDialog::load() {
  m_dm.openConexao();
  // The query orders by NOME, and the model keeps that order until a sort.
  const Dataset entities =
      m_dm.Conexao.query(QStringLiteral("select A.EMPRESA, A.NOME from TABEMPRESA A order by A.NOME"));
  QList<EntityListModel::Row> rows;
  Dataset list = entities;
  for (list.first(); !list.eof(); list.next())
    rows.append({list.field(u"EMPRESA").asInteger(), list.text(u"NOME").trimmed()});
  m_model.setRows(rows);
  // CdsCliente is loaded when it has no columns yet; only a first row whose EMPRESA field exists
  // and is not null moves the start away from row 0, and only if that entity is in the list.
  if (m_dm.CdsCliente.columnCount() == 0)
    m_dm.loadCliente();
  m_dm.CdsCliente.first();
  int row = 0;
  if (!m_dm.CdsCliente.eof() && m_dm.CdsCliente.hasField(u"EMPRESA") &&
      !m_dm.CdsCliente.field(u"EMPRESA").isNull()) {
    const int found = m_model.rowOfEntity(m_dm.CdsCliente.field(u"EMPRESA").asInteger());
    if (found >= 0)
      row = found;
  }
  goToRow(row);
}

void EntitySearchDialog::goToRow(int row) {
  // Rows outside the list are ignored; the current cell is put in column 1, the name.
  if (row < 0 || row >= m_model.rowCount())
    return;
  m_grid->setCurrentIndex(m_model.index(row, 1));
  m_grid->selectRow(row);
  m_grid->scrollTo(m_model.index(row, 1));
}

int EntitySearchDialog::currentRow() const {
  const QModelIndex current = m_grid->currentIndex();
  return current.isValid() ? current.row() : -1;
}

QString EntitySearchDialog::empresa() const {
  const int row = currentRow();
  return row < 0 ? QString() : QString::number(m_model.row(row).empresa);
}

QString EntitySearchDialog::nome() const {
  const int row = currentRow();
  return row < 0 ? QString() : m_model.row(row).nome;
}

bool EntitySearchDialog::eventFilter(QObject *watched, QEvent *event) {
  if (watched == m_grid && event->type() == QEvent::KeyPress) {
    const auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      accept();
      return true;
    }
    const QString text = key->text();
    if (text.size() == 1 && text[0].isPrint() && !text[0].isSpace()) {
      // A typed character jumps to the first name that begins with it;
      // without one the list stays on the entity it was on.
      const int before = currentRow();
      const qint64 current = before < 0 ? -1 : m_model.row(before).empresa;
      // Any typed character re-sorts by name, even when the list was sorted by EMPRESA: if entity
      // 12 was current and no name starts with "Z", typing "z" leaves the list in name order on
      // entity 12's new row.
      m_model.sort(1);
      int row = m_model.firstNameStartingWith(text[0]);
      if (row < 0)
        row = current < 0 ? 0 : m_model.rowOfEntity(current);
      goToRow(row);
      // Returning true consumes the key, so the table view does not also handle it.
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

} // namespace girn::gui
