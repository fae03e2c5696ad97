#pragma once

#include "registers/RegisterTable.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

class QWidget;

namespace girn::gui {

// The edit boxes of a register form and the columns they show. Line edits
// and text edits show the column's text; check boxes "S"; combo boxes
// whose property "code" is true select the item that begins with the
// column's number and store that number, other combo boxes the item's text.
class BoundFields {
public:
  void bind(QWidget *widget, const QString &field);
  // Fills the boxes from the row; -1 empties them.
  void show(const RegisterTable &table, int row) const;
  // Stores what the boxes show into the row; gives the field whose text is
  // no value of its column (and leaves the others stored).
  std::optional<QString> store(RegisterTable &table, int row) const;
  QWidget *widget(const QString &field) const { return m_widgets.value(field.toUpper()); }
  QString text(const QString &field) const;

private:
  QList<std::pair<QString, QWidget *>> m_fields;
  QHash<QString, QWidget *> m_widgets;
};

} // namespace girn::gui
