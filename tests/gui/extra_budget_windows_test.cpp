/*
 * Tests the ficha list TFrmExtraConfig and the TFrmCadTipoExtra register. From the list, the
 * register opens in linking mode: accepting a row there links that ficha of the chosen entity and
 * shows the linked subtype in the list. Used alone, the register proposes the next subtype. Before
 * saving it rejects an empty, zero or already used desdobramento, and it keeps the stored values
 * when an alteration is cancelled. kRows gives entities 1 and 2 a ficha with the same number, 10,
 * so the test can check that only entity 1's ficha is linked.
 */
#include "GuiTestSupport.h"
#include "registers/ExtraBudgetWindows.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace girn;
using namespace girn::gui;
using namespace girn::test;

namespace {

[[maybe_unused]] const auto *const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

// After these rows, TIPO_EXTRA holds one code, 1, with subtype 1, which is why the register starts
// with one row and proposes subtype 2.
const char *const kRows = R"(
  INSERT INTO EXTRA (EMPRESA, EXTRA, BALCO, DESCRICAO) VALUES (1, 10, '211101', 'INSS RETIDO');
  INSERT INTO EXTRA (EMPRESA, EXTRA, BALCO, DESCRICAO) VALUES (1, 11, '321101', 'RESTOS A PAGAR');
  INSERT INTO EXTRA (EMPRESA, EXTRA, BALCO, DESCRICAO) VALUES (2, 10, '211102', 'IRRF');
  INSERT INTO TIPO_EXTRA (CODIGO, CODTIPO, CODSUBTIPO, CODDESDSUBTIPO, DESCR_SUBTIPO) VALUES (1, 1, 1, 1, 'INSS');
)";

QPushButton *Button(QWidget &w, const char *name) {
  return w.findChild<QPushButton *>(QString::fromLatin1(name));
}

} // namespace

// showRegister replaces the normal display of the register. The lambda plays the user: it checks
// linking mode, picks row 0 and double-clicks it, which accepts the dialog.
TEST(ExtraBudgetWindows, TheListLinksAFichaThroughTheRegister) {
  Installation inst(QString::fromUtf8(kRows));
  MessageRecorder messages;
  TFrmExtraConfig list(inst.context());
  bool linked = false;
  list.showRegister = [&](TFrmCadTipoExtra &r) {
    r.show();
    ProcessEvents();
    EXPECT_FALSE(r.registerMode());
    EXPECT_EQ(r.LabFicha->text(), QStringLiteral("Vinculando na FICHA: \"10\""));
    r.grid()->goToRow(0);
    r.gridDoubleClicked();
    linked = r.result() == QDialog::Accepted;
  };
  list.show();
  ProcessEvents();
  EXPECT_EQ(list.CbxEntidade->currentText(), QStringLiteral("0001 - PREFEITURA MUNICIPAL"));
  ASSERT_EQ(list.model().rowCount(), 1);
  EXPECT_EQ(list.LabDescricao->text(), QStringLiteral("Descr. Ficha Extra: INSS RETIDO"));
  // openRegister hands the register to showRegister. After the register is accepted, the success
  // message appears and column 5 of the ficha row shows the linked description "INSS".
  list.openRegister();
  EXPECT_TRUE(linked);
  EXPECT_EQ(messages.texts(),
            QStringList{QStringLiteral("Gravação na Ficha Extra \"10\" efetuada com Sucesso!")});
  EXPECT_EQ(list.model().text(0, 5), QStringLiteral("INSS"));
  // The chamber's ficha of the same number stays unlinked.
  EXPECT_TRUE(inst.db.connection()
                  .query(QStringLiteral("SELECT COD_TIPOEXTRA FROM EXTRA WHERE EMPRESA = 2"))
                  .field(0)
                  .isNull());
}

TEST(ExtraBudgetWindows, ANewCodeGetsItsProposalsAndIsCheckedBeforeSaving) {
  Installation inst(QString::fromUtf8(kRows));
  MessageRecorder messages;
  TFrmCadTipoExtra r(inst.dm);
  r.show();
  ProcessEvents();
  ASSERT_EQ(r.model().rowCount(), 1);
  EXPECT_FALSE(Button(r, "BTNOK")->isEnabled());
  Button(r, "BtnIncluir")->click();
  // The "&" marks the mnemonic letter; the caption changes between "Cancela&r" while editing and
  // "Fecha&r" otherwise.
  EXPECT_EQ(r.BtnFechar->text(), QStringLiteral("Cancela&r"));
  // Type 01 has subtype 1: 2 is proposed.
  EXPECT_EQ(r.EdtSubTipo->text(), QStringLiteral("2"));
  // Leaving the subtype box fills its description and leaves the desdobramento empty for the user.
  r.subtypeLeft();
  EXPECT_EQ(r.EdtDescrSubTipo->text(), QStringLiteral("RPPS"));
  EXPECT_EQ(r.EdtDesdobra->text(), QString());
  // The checks run one at a time in this order: empty, zero, then already used. For subtype 1 with
  // desdobramento 1, the message proposes "2", the next free value.
  Button(r, "BTNOK")->click();
  EXPECT_EQ(messages.texts().last(), QStringLiteral("Informe o Código do Desdobramento do SubTipo!!!"));
  r.EdtDesdobra->setText(QStringLiteral("0"));
  Button(r, "BTNOK")->click();
  EXPECT_TRUE(messages.texts().last().startsWith(
      QStringLiteral("O Desdobramento de Subtipo do Lançamento não pode ser Zero")));
  r.EdtSubTipo->setText(QStringLiteral("1"));
  r.EdtDesdobra->setText(QStringLiteral("1"));
  Button(r, "BTNOK")->click();
  EXPECT_EQ(messages.texts().last(),
            QStringLiteral(
                "Este código de Desdobramento já foi utilizado!\rCódigo indicado para utilização: \"2\""));
  r.EdtDesdobra->setText(QStringLiteral("2"));
  Button(r, "BTNOK")->click();
  EXPECT_EQ(messages.texts().last(), QStringLiteral("Salvo com sucesso!"));
  EXPECT_FALSE(r.editing());
  EXPECT_EQ(r.BtnFechar->text(), QStringLiteral("Fecha&r"));
  EXPECT_EQ(r.model().rowCount(), 2);
  // The new row took CODIGO 2, the code after the fixture's 1.
  EXPECT_EQ(inst.db.connection()
                .query(QStringLiteral("SELECT CODDESDSUBTIPO FROM TIPO_EXTRA WHERE CODIGO = 2"))
                .field(0)
                .asInteger(),
            2);

  // Cancelling an alteration keeps the stored values in the boxes.
  Button(r, "BtnAlterar")->click();
  r.EdtDescrSubTipo->setText(QStringLiteral("OUTRA"));
  // fechar during an alteration cancels it instead of closing, leaving the stored subtype in its
  // box.
  r.fechar();
  EXPECT_FALSE(r.editing());
  EXPECT_FALSE(r.EdtSubTipo->text().isEmpty());
}
