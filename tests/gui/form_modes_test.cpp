/*
 * Checks LockForm and UnlockForm on a bare window. Each child is marked only by its object name
 * and the "tag" and "plain" properties, and the test reads back which children end up enabled,
 * what text they keep and which base colour they get. LockForm disables the input widgets and the
 * Ok, Cancel and speed buttons, clears the plain boxes and greys the bound ones. Widgets tagged
 * 99, the other buttons and most grids stay enabled. UnlockForm mostly reverses this: tag 2 and
 * tag 55 widgets swap their state and colours, and the tag-99 search box stays enabled in both
 * modes.
 */
#include "GuiTestSupport.h"
#include "registers/FormModes.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>

using namespace girn;
using namespace girn::gui;
using namespace girn::test;

namespace {

[[maybe_unused]] const auto *const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

// The parent owns the new child; a tag of 0 means no "tag" property is set at all.
template <typename W> W *Make(QWidget &parent, const char *name, int tag = 0) {
  auto *w = new W(&parent);
  w->setObjectName(QString::fromLatin1(name));
  if (tag)
    w->setProperty("tag", tag);
  return w;
}

} // namespace

TEST(FormModes, BrowseAndEditModesFollowTheTags) {
  QWidget window;
  auto *bound = Make<QLineEdit>(window, "bound");
  bound->setText(QStringLiteral("FROM THE DATABASE"));
  auto *plain = Make<QLineEdit>(window, "plain");
  plain->setProperty("plain", true);
  plain->setText(QStringLiteral("typed"));
  auto *search = Make<QLineEdit>(window, "search", 99);
  auto *memo = Make<QPlainTextEdit>(window, "memo");
  auto *combo = Make<QComboBox>(window, "combo");
  auto *ok = Make<QPushButton>(window, "BtnOk");
  auto *cancel = Make<QPushButton>(window, "btnCancel");
  auto *other = Make<QPushButton>(window, "BtnIncluir");
  auto *reversed = Make<QPushButton>(window, "BtnReverso", 2);
  auto *speed = Make<QToolButton>(window, "speed");
  auto *grid = Make<QTableView>(window, "grid");
  auto *grid2 = Make<QTableView>(window, "grid2", 2);
  auto *grid55 = Make<QTableView>(window, "grid55", 55);
  auto *grid77 = Make<QTableView>(window, "grid77", 77);
  // cream marks an editable grid and grey a locked box; face is the palette's button colour, which
  // a widget shows when it gets neither.
  const QColor cream(239, 239, 230), grey(232, 232, 232);
  const QColor face = window.palette().color(QPalette::Button);

  // After locking, bound keeps its text while plain is emptied. Only the grid with no tag turns
  // cream; grid55 and grid2 show the button face colour.
  LockForm(window);
  for (QWidget *w : QList<QWidget *>{bound, plain, memo, combo, ok, cancel, speed, grid2})
    EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
  for (QWidget *w : QList<QWidget *>{search, other, grid, grid55, grid77})
    EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
  EXPECT_FALSE(reversed->isEnabled());
  EXPECT_EQ(bound->text(), QStringLiteral("FROM THE DATABASE"));
  EXPECT_TRUE(plain->text().isEmpty());
  EXPECT_EQ(bound->palette().color(QPalette::Base), grey);
  EXPECT_EQ(grid->palette().color(QPalette::Base), cream);
  EXPECT_EQ(grid55->palette().color(QPalette::Base), face);
  EXPECT_EQ(grid2->palette().color(QPalette::Base), face);

  // grid77 is disabled by hand before unlocking and is still disabled afterwards.
  grid77->setEnabled(false);
  // Unlocking swaps the grids: grid2 and grid55 turn cream and the untagged grid gets the face
  // colour, while BtnIncluir is disabled and Ok and Cancel are enabled.
  UnlockForm(window);
  for (QWidget *w : QList<QWidget *>{bound, plain, memo, combo, ok, cancel, reversed, speed, grid2})
    EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
  for (QWidget *w : QList<QWidget *>{other, grid, grid55, grid77})
    EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
  EXPECT_TRUE(search->isEnabled());
  EXPECT_EQ(bound->text(), QStringLiteral("FROM THE DATABASE"));
  EXPECT_EQ(grid2->palette().color(QPalette::Base), cream);
  EXPECT_EQ(grid55->palette().color(QPalette::Base), cream);
  EXPECT_EQ(grid->palette().color(QPalette::Base), face);
}
