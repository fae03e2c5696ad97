/*
 * Shared parts of the register windows. RegisterGrid is a table view with single-row selection;
 * clicking a header sorts through the model and then selects row 0. The file also has factories
 * for the title band and buttons, and message helpers that go through TranslateAppException. There
 * is a wrapper for the entity search, and a pair of functions that read a combo item's leading
 * number and find the item for a number. MoveFocusWithEnter installs an event filter that turns
 * Enter and the arrow keys into Tab and Backtab presses.
 */
#include "registers/RegisterWidgets.h"

#include "registers/EntitySearchDialog.h"
#include "shell/AppException.h"
#include "shell/Dialogs.h"

#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>

namespace girn::gui {

RegisterGrid::RegisterGrid(QWidget *parent) : QTableView(parent) {
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  verticalHeader()->setDefaultSectionSize(22);
  verticalHeader()->hide();
  horizontalHeader()->setStretchLastSection(true);
  setStyleSheet(QStringLiteral(
      "QTableView { selection-background-color: rgb(247,222,156); selection-color: black; color: black; }"));
  // A click on a new column sorts ascending; a second click on the same column flips the order.
  // The model reset clears the current index, so row 0 is selected again.
  connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
    QAbstractItemModel *m = model();
    if (!m)
      return;
    QHeaderView *header = horizontalHeader();
    Qt::SortOrder order = Qt::AscendingOrder;
    if (header->isSortIndicatorShown() && header->sortIndicatorSection() == column)
      order = header->sortIndicatorOrder() == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    header->setSortIndicatorShown(true);
    header->setSortIndicator(column, order);
    m->sort(column, order);
    goToRow(0);
  });
}

void RegisterGrid::postEdit() {
  // Without an open editor there is nothing to commit.
  if (state() != QAbstractItemView::EditingState)
    return;
  // Leaving the cell commits its editor.
  const QModelIndex current = currentIndex();
  // The same cell is made current again, so the selected row does not move.
  setCurrentIndex(QModelIndex());
  setCurrentIndex(current);
}

void RegisterGrid::goToRow(int row) {
  if (!model() || row < 0 || row >= model()->rowCount())
    return;
  // The current column is kept; with no current cell its column is -1, and qMax turns that into 0.
  const QModelIndex index = model()->index(row, qMax(0, currentIndex().column()));
  setCurrentIndex(index);
  selectRow(row);
  scrollTo(index);
}

QLabel *MakeTitleBand(const QString &text, QWidget *parent) {
  auto *title = new QLabel(text, parent);
  QFont font = title->font();
  font.setBold(true);
  font.setPointSize(font.pointSize() + 3);
  title->setFont(font);
  title->setStyleSheet(QStringLiteral("background: rgb(30,80,150); color: white; padding: 6px;"));
  return title;
}

QPushButton *MakeButton(const QString &caption, const QString &objectName, QWidget *parent) {
  auto *button = new QPushButton(caption, parent);
  button->setObjectName(objectName);
  // Without auto-default, Enter in an edit box inside a dialog does not click this button.
  button->setAutoDefault(false);
  return button;
}

bool MayDiscardEdits(bool hasChanges) {
  // With no changes the window may close without asking; otherwise the user's Yes answer decides.
  return !hasChanges ||
         AskYesNo(QStringLiteral("Atenção"),
                  QStringLiteral(
                      "Existem alterações não gravadas, que serão perdidas.\rDeseja Fechar assim mesmo?"));
}

void ShowRefusedValue(const QString &, const QString &text) {
  ShowMessage(TranslateAppException(ErrorKind::Conversion,
                                    QStringLiteral("'") + text + QStringLiteral("' is not a valid value"), {},
                                    false));
}

void ShowDatasetError(const QString &text) {
  ShowMessage(TranslateAppException(ErrorKind::Dataset, text, {}, false));
}

bool PickEntity(DataModule &dm, QWidget *parent, QString &empresa, QString &nome) {
  EntitySearchDialog search(dm, parent);
  if (search.exec() != QDialog::Accepted)
    return false;
  empresa = search.empresa();
  nome = search.nome();
  return true;
}

int ComboIndexOfCode(const QComboBox &combo, const QString &code) {
  const QString wanted = code.trimmed();
  if (wanted.isEmpty())
    return -1;
  for (int i = 0; i < combo.count(); ++i)
    if (combo.itemText(i).section(u' ', 0, 0).toLongLong() == wanted.toLongLong())
      return i;
  return -1;
}

QString ComboCode(const QComboBox &combo) {
  if (combo.currentIndex() < 0)
    return {};
  // For the item "5 - ...", the result is "5"; leading zeros are dropped by the integer round
  // trip.
  return QString::number(combo.currentText().section(u' ', 0, 0).toLongLong());
}

} // namespace girn::gui

#include <QCoreApplication>
#include <QKeyEvent>

namespace girn::gui {

namespace {

class EnterMovesFocus : public QObject {
public:
  EnterMovesFocus(bool arrows, QObject *parent) : QObject(parent), m_arrows(arrows) {}
  // Only key presses are handled; every other event passes through untouched.
  bool eventFilter(QObject *watched, QEvent *event) override {
    if (event->type() != QEvent::KeyPress)
      return false;
    auto *w = qobject_cast<QWidget *>(watched);
    const int key = static_cast<QKeyEvent *>(event)->key();
    QWidget *window = w ? w->window() : nullptr;
    if (!window)
      return false;
    if (key == Qt::Key_Return || key == Qt::Key_Enter || (m_arrows && key == Qt::Key_Down)) {
      // Tab is sent to the same widget, and Qt moves focus to the next widget in the window's tab
      // order. Returning true keeps Enter from the control.
      QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
      QCoreApplication::sendEvent(w, &tab);
      return true;
    }
    if (m_arrows && key == Qt::Key_Up) {
      // Backtab with Shift moves focus to the previous widget in the tab order.
      QKeyEvent backtab(QEvent::KeyPress, Qt::Key_Backtab, Qt::ShiftModifier);
      QCoreApplication::sendEvent(w, &backtab);
      return true;
    }
    return false;
  }

private:
  bool m_arrows;
};

} // namespace

void MoveFocusWithEnter(const QList<QWidget *> &controls, bool arrows) {
  for (QWidget *w : controls)
    w->installEventFilter(new EnterMovesFocus(arrows, w));
}

} // namespace girn::gui
