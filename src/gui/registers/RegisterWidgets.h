#pragma once

#include "registers/RegisterModel.h"
#include "shell/DataModule.h"

#include <QLabel>
#include <QTableView>

class QComboBox;
class QPushButton;

namespace girn::gui {

// The grid of the register windows: one row selected at a time, the
// light orange of the selected row, title clicks sorting (ascending,
// descending, ascending).
class RegisterGrid : public QTableView {
  Q_OBJECT
public:
  explicit RegisterGrid(QWidget *parent = nullptr);
  // Ends an edit in a cell, keeping what was typed (a post).
  void postEdit();
  int currentGridRow() const { return currentIndex().isValid() ? currentIndex().row() : -1; }
  void goToRow(int row);
};

// The coloured title band of the registers.
QLabel *MakeTitleBand(const QString &text, QWidget *parent);
QPushButton *MakeButton(const QString &caption, const QString &objectName, QWidget *parent);

// The question of a window with unsaved edits that is about to close;
// true when it may close.
bool MayDiscardEdits(bool hasChanges);

// A typed text that is no number or date of its column, as the
// application's handler reports conversion errors.
void ShowRefusedValue(const QString &field, const QString &text);
// A row lacking a required value ("Field 'X' must have a value"), as the
// handler reports dataset errors.
void ShowDatasetError(const QString &text);

// The entity search of the registers; false when it was cancelled.
bool PickEntity(DataModule &dm, QWidget *parent, QString &empresa, QString &nome);

// A combo box's value: the leading number of its item ("5 - ..." gives 5)
// and back.
int ComboIndexOfCode(const QComboBox &combo, const QString &code);
QString ComboCode(const QComboBox &combo);

} // namespace girn::gui

namespace girn::gui {

// Enter (and, with arrows, Down) moves to the next of these controls, Up
// to the previous one; Enter never reaches them.
void MoveFocusWithEnter(const QList<QWidget *> &controls, bool arrows);

} // namespace girn::gui
