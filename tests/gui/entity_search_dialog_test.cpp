#include "GuiTestSupport.h"
#include "engine/Helpers.h"
#include "registers/EntitySearchDialog.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>

using namespace girn;
using namespace girn::gui;
using namespace girn::test;

namespace {

[[maybe_unused]] const auto *const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

void Type(QWidget *target, Qt::Key key, const QString &text = {}) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QCoreApplication::sendEvent(target, &press);
}

} // namespace

TEST(EntitySearch, OpensOnTheInstallationsEntityJumpsByLetterAndSorts) {
  // The installation's own entity is the chamber.
  Installation inst(QStringLiteral(
      "UPDATE CADCLI SET EMPRESA = 2;"
      "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (4, 'MUNICIPIO - FUNDO DE SAUDE', 3);"));
  EntitySearchDialog search(inst.dm);
  search.show();
  ProcessEvents();
  EXPECT_EQ(search.windowTitle(), QStringLiteral("Contas (") + GetVersionText() + u')');
  ASSERT_EQ(search.model().rowCount(), 4);
  // Ordered by name, positioned on the installation's entity.
  EXPECT_EQ(search.model().row(0).nome, QStringLiteral("CÂMARA MUNICIPAL"));
  EXPECT_EQ(search.empresa(), QStringLiteral("2"));
  EXPECT_EQ(search.nome(), QStringLiteral("CÂMARA MUNICIPAL"));

  // A typed letter goes to the first name beginning with it, case ignored.
  Type(search.grid(), Qt::Key_M, QStringLiteral("m"));
  EXPECT_EQ(search.empresa(), QStringLiteral("4"));
  Type(search.grid(), Qt::Key_P, QStringLiteral("P"));
  EXPECT_EQ(search.nome(), QStringLiteral("PREFEITURA MUNICIPAL"));

  // A title click sorts by that column and goes to the first row.
  search.grid()->horizontalHeader()->sectionClicked(0);
  EXPECT_EQ(search.empresa(), QStringLiteral("1"));
  EXPECT_EQ(search.model().row(3).empresa, 4);

  // Rows alternate between two greys.
  EXPECT_EQ(search.model().index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(239, 239, 230));
  EXPECT_EQ(search.model().index(1, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(247, 247, 239));

  // Enter confirms.
  Type(search.grid(), Qt::Key_Return);
  EXPECT_EQ(search.result(), QDialog::Accepted);
}

TEST(EntitySearch, ALetterNoNameBeginsWithKeepsTheEntityAndEnterConfirmsFromTheButtons) {
  Installation inst(QStringLiteral("UPDATE CADCLI SET EMPRESA = 2;"));
  EntitySearchDialog search(inst.dm);
  search.show();
  ProcessEvents();
  ASSERT_EQ(search.empresa(), QStringLiteral("2"));
  // No name begins with Z: the list is sorted by name and stays on the
  // entity it was on.
  search.grid()->horizontalHeader()->sectionClicked(0);
  ASSERT_EQ(search.empresa(), QStringLiteral("1"));
  Type(search.grid(), Qt::Key_Z, QStringLiteral("z"));
  EXPECT_EQ(search.model().row(0).nome, QStringLiteral("CÂMARA MUNICIPAL"));
  EXPECT_EQ(search.empresa(), QStringLiteral("1"));
  EXPECT_EQ(search.grid()->selectionModel()->selectedRows().value(0).row(), 2);

  // Enter confirms wherever the focus is, "&Confirmar" included.
  auto *confirm = search.findChild<QPushButton *>(QStringLiteral("BtnConfirmar"));
  ASSERT_NE(confirm, nullptr);
  Type(confirm, Qt::Key_Return);
  EXPECT_EQ(search.result(), QDialog::Accepted);
}
