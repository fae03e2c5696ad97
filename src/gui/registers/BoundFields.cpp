/*
 * Moves text between register columns and form widgets: bind records each widget with its column
 * in binding order, plus an upper-case lookup. widgetText and setWidgetText convert per widget
 * kind, show fills every box from one row, and store writes back only the boxes whose text differs
 * from the row.
 */
#include "registers/BoundFields.h"

#include "registers/RegisterWidgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>

namespace girn::gui {

void BoundFields::bind(QWidget *widget, const QString &field) {
  m_fields.append({field, widget});
  // The lookup key is upper-cased, so widget("ficha") and widget("FICHA") find the same box.
  m_widgets.insert(field.toUpper(), widget);
}

namespace {

QString widgetText(const QWidget *w) {
  if (const auto *e = qobject_cast<const QLineEdit *>(w)) {
    // A masked box holding only its mask ("/  /") is blank.
    if (!e->inputMask().isEmpty() && !e->text().contains(QRegularExpression(QStringLiteral("[0-9A-Za-z]"))))
      return {};
    return e->text();
  }
  if (const auto *t = qobject_cast<const QPlainTextEdit *>(w))
    return t->toPlainText();
  if (const auto *c = qobject_cast<const QComboBox *>(w)) {
    if (c->property("code").toBool())
      return ComboCode(*c);
    // A non-editable combo with no item selected reads as blank.
    return c->currentIndex() < 0 && !c->isEditable() ? QString() : c->currentText();
  }
  if (const auto *b = qobject_cast<const QCheckBox *>(w))
    return b->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
  return {};
}

void setWidgetText(QWidget *w, const QString &text) {
  if (auto *e = qobject_cast<QLineEdit *>(w)) {
    e->setText(text);
    e->setCursorPosition(0);
  } else if (auto *t = qobject_cast<QPlainTextEdit *>(w)) {
    t->setPlainText(text);
  } else if (auto *c = qobject_cast<QComboBox *>(w)) {
    if (c->property("code").toBool())
      c->setCurrentIndex(ComboIndexOfCode(*c, text));
    else if (const int i = c->findText(text.trimmed(), Qt::MatchFixedString); i >= 0 || !c->isEditable())
      c->setCurrentIndex(i);
    else
      c->setEditText(text);
  } else if (auto *b = qobject_cast<QCheckBox *>(w)) {
    b->setChecked(text.trimmed() == u"S");
  }
}

} // namespace

QString BoundFields::text(const QString &field) const {
  const QWidget *w = widget(field);
  return w ? widgetText(w) : QString();
}

void BoundFields::show(const RegisterTable &table, int row) const {
  for (const auto &[field, w] : m_fields) {
    const int c = table.indexOf(field);
    setWidgetText(w, row < 0 || c < 0 ? QString() : table.value(row, c).asString());
  }
}

std::optional<QString> BoundFields::store(RegisterTable &table, int row) const {
  std::optional<QString> refused;
  for (const auto &[field, w] : m_fields) {
    const int c = table.indexOf(field);
    if (c < 0)
      continue;
    const QString typed = widgetText(w);
    // A box left as loaded keeps the loaded value (and its type).
    if (typed == table.value(row, c).asString())
      continue;
    // A text that is no value of its column is skipped, and only the first refused field is kept:
    // with boxes A, B and C where B and C are refused, A is stored and "B" returned.
    const auto v = RegisterTable::valueFromText(table.columns()[c], typed);
    if (!v) {
      if (!refused)
        refused = field;
      continue;
    }
    table.setValue(row, c, *v);
  }
  return refused;
}

} // namespace girn::gui
