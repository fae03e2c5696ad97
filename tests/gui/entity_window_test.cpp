/*
 * Drives TFrmEntidade over a fixture installation. Pressing BtnAlterar enters alter mode: the grid
 * is locked, BTNOK is enabled and BtnFechar turns into a cancel. BTNOK saves to TABEMPRESA and to
 * the population in CADCLI, while cancelling puts back the stored values. The population box
 * accepts only digits, and an invalid accountant's CPF produces a warning but still lets the
 * record be saved. The last test checks that the register window list has exactly the expected
 * captions.
 */
#include "GuiTestSupport.h"
#include "registers/EntityWindow.h"
#include "registers/RegisterWindows.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

using namespace girn;
using namespace girn::gui;
using namespace girn::test;

namespace {

[[maybe_unused]] const auto *const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

// Returns null when no child has that name; the tests dereference the result, so the names must
// match the window's children.
QPushButton *Button(QWidget &w, const char *name) {
  return w.findChild<QPushButton *>(QString::fromLatin1(name));
}

// qobject_cast yields null when the field's widget is not a QLineEdit.
QLineEdit *Box(TFrmEntidade &w, const char *field) {
  return qobject_cast<QLineEdit *>(w.entityFields().widget(QString::fromLatin1(field)));
}

} // namespace

TEST(EntityWindow, AltersTheOrganCodeAndPopulationTogether) {
  Installation inst;
  MessageRecorder messages;
  TFrmEntidade w(inst.dm);
  w.show();
  ProcessEvents();
  ASSERT_EQ(w.model().rowCount(), 3);
  EXPECT_EQ(Box(w, "NOME")->text(), QStringLiteral("PREFEITURA MUNICIPAL"));
  EXPECT_EQ(w.EdtHabitantes->text(), QStringLiteral("12000"));
  EXPECT_FALSE(Box(w, "CODAUDESP")->isEnabled());
  EXPECT_FALSE(Button(w, "BTNOK")->isEnabled());
  EXPECT_EQ(w.BtnFechar->text(), QStringLiteral("Fechar"));

  // Row 1 is the entity the later query reads as EMPRESA = 2.
  w.grid()->goToRow(1);
  Button(w, "BtnAlterar")->click();
  EXPECT_EQ(w.BtnFechar->text(), QStringLiteral("Cancelar"));
  EXPECT_TRUE(Button(w, "BTNOK")->isEnabled());
  EXPECT_FALSE(w.grid()->isEnabled());
  // Letters are not taken by the population box.
  w.EdtHabitantes->clear();
  w.EdtHabitantes->setFocus();
  // Each key press carries key 0 and only its text, so the box filters on the typed character:
  // "9a8" leaves "98".
  for (const QChar c : QStringLiteral("9a8")) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QCoreApplication::sendEvent(w.EdtHabitantes, &press);
  }
  EXPECT_EQ(w.EdtHabitantes->text(), QStringLiteral("98"));
  Box(w, "CODAUDESP")->setText(QStringLiteral("7"));
  // An accountant's invalid CPF warns but does not block saving.
  w.cpfBox(2)->setText(QStringLiteral("123.456.789-00"));
  // cpfLeft simulates leaving the box and runs the check. Index 2 is the accountant's box, as its
  // message shows.
  w.cpfLeft(2);
  EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Campo CPF DO CONTADOR Inválido!")});
  w.cpfBox(0)->setText(QStringLiteral("123"));
  w.cpfLeft(0);
  // "123" in box 0 adds no second message.
  EXPECT_EQ(messages.texts().size(), 1);
  Button(w, "BTNOK")->click();
  EXPECT_FALSE(w.altering());
  const Dataset entity = inst.db.connection().query(
      QStringLiteral("SELECT CODAUDESP, CPF_CONT FROM TABEMPRESA WHERE EMPRESA = 2"));
  EXPECT_EQ(entity.text(u"CODAUDESP"), QStringLiteral("7"));
  EXPECT_EQ(entity.text(u"CPF_CONT"), QStringLiteral("123.456.789-00"));
  // The population lives in CADCLI, apart from the entity's TABEMPRESA row, and is saved by the
  // same BTNOK.
  EXPECT_EQ(inst.db.connection().query(QStringLiteral("SELECT HABITANTES FROM CADCLI")).field(0).asInteger(),
            98);
}

TEST(EntityWindow, CancellingLeavesThePopulationStored) {
  Installation inst;
  MessageRecorder messages;
  TFrmEntidade w(inst.dm);
  w.show();
  ProcessEvents();
  Button(w, "BtnAlterar")->click();
  w.EdtHabitantes->setText(QStringLiteral("5"));
  w.BtnFechar->click();
  EXPECT_FALSE(w.altering());
  // Cancelling reloads the box from the stored 12000, and the database keeps that value.
  EXPECT_EQ(w.EdtHabitantes->text(), QStringLiteral("12000"));
  EXPECT_EQ(inst.db.connection().query(QStringLiteral("SELECT HABITANTES FROM CADCLI")).field(0).asInteger(),
            12000);
}

TEST(EntityWindow, EveryConfiguracoesButtonHasAWindow) {
  const QStringList expected = {
      QStringLiteral("Entidades"),        QStringLiteral("Extras Orçamentárias"),
      QStringLiteral("Responsáveis"),     QStringLiteral("Fornecedores"),
      QStringLiteral("Conta Bancária"),   QStringLiteral("   Licitação : Previsão Orç."),
      QStringLiteral(" Itens da Licit."), QStringLiteral(" Responsáveis da Licit.")};
  QStringList captions;
  for (const RegisterWindowEntry &e : RegisterWindowFactories())
    captions.append(e.caption);
  // Each expected caption must be present and the total count must match, so an added window would
  // fail the size check.
  for (const QString &caption : expected)
    EXPECT_TRUE(captions.contains(caption)) << caption.toStdString();
  EXPECT_EQ(captions.size(), expected.size());
}
