/*
 * LockForm and UnlockForm both run one pass, setMode, over every descendant widget of the window.
 * Each widget is sorted into data-entry box, item view, tool button or push button, in that order,
 * and the first match decides its rule, with the "tag" property giving the exceptions. Normal
 * colours are read from the window's own palette. No state is kept between calls, so locking or
 * unlocking twice gives the same widgets the same state.
 */
#include "registers/FormModes.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>

namespace girn::gui {

namespace {

const QColor kGrey(232, 232, 232);
const QColor kCream(239, 239, 230);

int tagOf(const QWidget *w) {
  // A widget with no "tag" property gives 0, which matches none of the special tags.
  return w->property("tag").toInt();
}

bool isDataEntry(const QWidget *w) {
  return qobject_cast<const QLineEdit *>(w) || qobject_cast<const QTextEdit *>(w) ||
         qobject_cast<const QPlainTextEdit *>(w) || qobject_cast<const QComboBox *>(w) ||
         qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QCheckBox *>(w);
}

bool isInsideDataEntry(const QWidget *w) {
  // The line edit inside a combo box or a date edit follows its owner.
  for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget())
    if (qobject_cast<const QComboBox *>(p) || qobject_cast<const QAbstractSpinBox *>(p))
      return true;
  return false;
}

void paintBase(QWidget *w, const QColor &colour) {
  QPalette p = w->palette();
  // Only the Base role changes, so text and the other roles keep the widget's own palette.
  p.setColor(QPalette::Base, colour);
  w->setPalette(p);
}

// Runs in both modes, so a plain box is emptied on locking and again on unlocking; a combo box
// loses its selection (index -1) but keeps its items.
void emptyPlain(QWidget *w) {
  if (!w->property("plain").toBool())
    return;
  if (auto *e = qobject_cast<QLineEdit *>(w))
    e->clear();
  else if (auto *t = qobject_cast<QPlainTextEdit *>(w))
    t->clear();
  else if (auto *m = qobject_cast<QTextEdit *>(w))
    m->clear();
  else if (auto *c = qobject_cast<QComboBox *>(w))
    c->setCurrentIndex(-1);
}

void setMode(QWidget &window, bool editing) {
  for (QWidget *w : window.findChildren<QWidget *>()) {
    const int tag = tagOf(w);
    if (tag == 99)
      continue;
    if (isDataEntry(w)) {
      if (isInsideDataEntry(w))
        continue;
      w->setEnabled(editing);
      // Check boxes keep their palette; the other boxes take the window's Base colour when
      // editable and grey when locked.
      if (!qobject_cast<QCheckBox *>(w))
        paintBase(w, editing ? window.palette().color(QPalette::Base) : kGrey);
      emptyPlain(w);
      continue;
    }
    if (auto *view = qobject_cast<QAbstractItemView *>(w)) {
      if (editing && tag == 77)
        continue;
      // Tag 2 inverts the rule: a tag-2 grid is enabled while editing and disabled while browsing,
      // and any other grid is the reverse.
      const bool enabled = (tag == 2) == editing;
      view->setEnabled(enabled);
      // Tag 55 swaps only the colour: an enabled tag-55 grid gets the Button colour and a disabled
      // one gets cream.
      const bool cream = (enabled && tag != 55) || (!enabled && tag == 55);
      paintBase(view, cream ? kCream : window.palette().color(QPalette::Button));
      continue;
    }
    if (auto *tool = qobject_cast<QToolButton *>(w)) {
      // A tool button placed directly on an item view is left alone.
      if (tool->parentWidget() && qobject_cast<QAbstractItemView *>(tool->parentWidget()))
        continue;
      tool->setEnabled(editing);
      continue;
    }
    if (auto *button = qobject_cast<QPushButton *>(w)) {
      const QString name = button->objectName().toUpper();
      const bool okOrCancel = name == u"BTNOK" || name == u"BTNCANCEL";
      // The name is upper-cased first, so "BtnOk" matches "BTNOK" and is enabled only while
      // editing, while "BtnIncluir" is enabled only while browsing; tag 2 flips either one.
      bool enabled = okOrCancel ? editing : !editing;
      if (tag == 2)
        enabled = !enabled;
      button->setEnabled(enabled);
    }
  }
}

} // namespace

void LockForm(QWidget &window) {
  setMode(window, false);
}

void UnlockForm(QWidget &window) {
  setMode(window, true);
}

} // namespace girn::gui
