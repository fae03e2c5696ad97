/*
 * Drives the grid register windows and the generic search dialog against an installation seeded
 * with kRows, and checks what the grids show, which edits they accept and what a save writes to
 * the database. Each test builds its own Installation and MessageRecorder, so messages and
 * questions raised by the code under test are captured in order and compared as lists. Windows are
 * shown and pending events processed before the model is read, and edits go in through the model,
 * a real cell editor, buttons found by object name or signals emitted by hand.
 */
#include "GuiTestSupport.h"
#include "registers/GenericSearch.h"
#include "registers/GridRegisters.h"

#include <QAbstractItemDelegate>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

using namespace girn;
using namespace girn::gui;
using namespace girn::test;

namespace {

// Registers the application environment for the whole test binary; the pointer is kept only so the
// registration runs during static initialisation, and gtest owns the object afterwards.
[[maybe_unused]] const auto *const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

// Two bank accounts and three suppliers. Only two suppliers have CODTIP '02', which is why the
// search query below returns two rows.
const char *const kRows = R"(
  INSERT INTO DESCON (CONTA, BANCO, AGENCIA, BALCO, NOME_COMPLETO) VALUES ('1001', '001', '1234', '111111', 'MOVIMENTO');
  INSERT INTO DESCON (CONTA, BANCO, AGENCIA, BALCO, NOME_COMPLETO) VALUES ('1002', '104', '55', '111112', 'FUNDEB');
  INSERT INTO DESFOR (CODIF, NOME, CODTIP, INSMF) VALUES (0, 'DIVERSOS', '01', '');
  INSERT INTO DESFOR (CODIF, NOME, CODTIP, INSMF) VALUES (5, 'ZULEICA', '02', '529.982.247-25');
  INSERT INTO DESFOR (CODIF, NOME, CODTIP, INSMF) VALUES (3, 'ANTONIO', '02', '');
)";

// Finds the button by object name anywhere under w. It returns null when there is none, and the
// tests click the result without checking.
QPushButton *Button(QWidget &w, const char *name) {
  return w.findChild<QPushButton *>(QString::fromLatin1(name));
}

// Sends only key presses, one per character, straight to the target, so the editor's own key
// handling decides which characters are kept. In the first test "4a2" comes out as "42".
void TypeInto(QWidget *target, const QString &text) {
  for (const QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(target, &press);
  }
}

} // namespace

// The bank-account grid shows both accounts. Its first column is the court's code, with its own
// background colour, and column 5 cannot be edited.
TEST(GridRegisters, BankAccountsTakeDigitsInTheCourtsCodeAndSaveThem) {
  Installation inst(QString::fromUtf8(kRows));
  MessageRecorder messages;
  std::unique_ptr<QWidget> window(MakeBankAccountWindow(inst.dm));
  auto &w = static_cast<GridRegisterWindow &>(*window);
  w.show();
  ProcessEvents();
  ASSERT_EQ(w.model().rowCount(), 2);
  EXPECT_EQ(w.model().headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Cod. TCE"));
  EXPECT_EQ(w.model().index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(248, 238, 184));
  EXPECT_FALSE(w.model().flags(w.model().index(0, 5)) & Qt::ItemIsEditable);

  // Saving with no change still reports success.
  Button(w, "BtnOk")->click();
  // The saved message must be the only one, so no warning may come before it.
  EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Alteração Salva Com Sucesso!")});

  // Locates account 1002 through the table and maps it to a grid row, because the grid's order
  // need not follow the insert order.
  const int row = w.model().gridRow(w.model().table().find(u"CONTA", Value::text(QStringLiteral("1002"))));
  w.grid()->setCurrentIndex(w.model().index(row, 0));
  w.grid()->edit(w.model().index(row, 0));
  // edit() opens the delegate's editor, which takes focus, so the focus widget is the line editor
  // for that cell.
  auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
  ASSERT_NE(editor, nullptr);
  TypeInto(editor, QStringLiteral("4a2"));
  EXPECT_EQ(editor->text(), QStringLiteral("42"));
  Button(w, "BtnOk")->click();
  // The second save adds exactly one message. The value is then read back from the database itself
  // to show that it was written.
  EXPECT_EQ(messages.texts().size(), 2);
  EXPECT_EQ(inst.db.connection()
                .query(QStringLiteral("SELECT CODIGO_TCE FROM DESCON WHERE CONTA = '1002'"))
                .text(u"CODIGO_TCE"),
            QStringLiteral("42"));
}

// The supplier grid lists two of the three suppliers, and its first row starts with the name that
// sorts first.
TEST(GridRegisters, ARefusedSaveShowsTheErrorAndClosingAsksAboutTheEdits) {
  Installation inst(QString::fromUtf8(kRows));
  MessageRecorder messages;
  std::unique_ptr<QWidget> window(MakeSupplierWindow(inst.dm));
  auto &w = static_cast<GridRegisterWindow &>(*window);
  w.show();
  ProcessEvents();
  ASSERT_EQ(w.model().rowCount(), 2);
  EXPECT_EQ(w.model().text(0, 0), QStringLiteral("ANTONIO"));
  // A real date in column 5 is taken. The impossible 31/02 in column 4 is refused, and that
  // refusal is the single recorded message.
  EXPECT_TRUE(w.model().setData(w.model().index(0, 5), QStringLiteral("10/03/2016"), Qt::EditRole));
  EXPECT_FALSE(w.model().setData(w.model().index(0, 4), QStringLiteral("31/02/2016"), Qt::EditRole));
  ASSERT_EQ(messages.messages.size(), 1);
  // Refused by the database: the error's text, and the edit kept.
  inst.db.run(QStringLiteral("ALTER TABLE DESFOR ADD CONSTRAINT CK_DATA CHECK (DT_ALTERAR < '2016-01-01')"));
  // The added check constraint rejects the new date, so this save fails inside the database rather
  // than in the window.
  Button(w, "BtnOk")->click();
  ASSERT_EQ(messages.messages.size(), 2);
  EXPECT_TRUE(messages.messages[1].text.contains(QStringLiteral("CK_DATA")))
      << messages.messages[1].text.toStdString();
  // The failed save leaves the edit in the model, so the user can correct it and try again.
  EXPECT_EQ(w.model().text(0, 5), QStringLiteral("10/03/2016"));

  // With the recorder answering no, close() is refused after one question. Answering yes then lets
  // the same window close.
  messages.answer = false;
  EXPECT_FALSE(w.close());
  EXPECT_EQ(messages.questions.size(), 1);
  messages.answer = true;
  EXPECT_TRUE(w.close());
}

// The search dialog runs VarPesqSQL and filters its result on whichever column is current. After
// show(), the filter column starts as the first column, CODIGO.
TEST(GridRegisters, TheGenericSearchFiltersTheChosenColumn) {
  Installation inst(QString::fromUtf8(kRows));
  MessageRecorder messages;
  TFrmPesquisar search(inst.dm);
  search.LabTitulo->setText(QStringLiteral("Pesquisar Pessoa"));
  search.VarPesqSQL =
      QStringLiteral("select d.codif as codigo, d.nome from desfor d where codtip = '02' ORDER BY 1");
  search.show();
  ProcessEvents();
  EXPECT_EQ(search.windowTitle(), QStringLiteral("TCE - MT"));
  EXPECT_EQ(search.VarCampoFiltro, QStringLiteral("CODIGO"));
  ASSERT_EQ(search.model().rowCount(), 2);

  // setText() does not emit textEdited, so the signal is emitted by hand to run the filter the way
  // typing would. The numeric column rejects "5X" with a message and keeps both rows.
  search.filterBox()->setText(QStringLiteral("5X"));
  search.filterBox()->textEdited(QStringLiteral("5X"));
  EXPECT_EQ(messages.texts(),
            QStringList{QStringLiteral(
                "A Pesquisa por CODIGO aceita somente números! Clique na coluna que deseja pesquisar !")});
  EXPECT_EQ(search.model().rowCount(), 2);

  // Moving the current cell to column 1 switches the filter column to NOME.
  search.grid()->setCurrentIndex(search.model().index(0, 1));
  EXPECT_EQ(search.VarCampoFiltro, QStringLiteral("NOME"));
  search.filterBox()->setText(QStringLiteral("zul"));
  search.filterBox()->textEdited(QStringLiteral("zul"));
  // The filter text is upper-cased before matching, so "zul" finds the one supplier whose CODIGO
  // is 5.
  EXPECT_EQ(search.filterBox()->text(), QStringLiteral("ZUL"));
  ASSERT_EQ(search.model().rowCount(), 1);
  EXPECT_EQ(search.value(QStringLiteral("CODIGO")).asInteger(), 5);
  // A double click on a row accepts the dialog with that row chosen.
  search.grid()->doubleClicked(search.model().index(0, 0));
  EXPECT_EQ(search.result(), QDialog::Accepted);
}
