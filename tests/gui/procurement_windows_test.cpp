/*
 * Tests for three procurement register windows over a database seeded with kRows. Each test builds
 * its own Installation from those rows, so what one test saves or deletes does not reach another.
 * The tests put text into the windows' fields, call their check methods and click their buttons by
 * object name. They then compare the windows' models, the messages and questions the recorder
 * caught, and, after saving, the database rows.
 */
#include "GuiTestSupport.h"
#include "registers/AllocationSearchDialog.h"
#include "registers/ProcurementWindows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace girn;
using namespace girn::gui;
using namespace girn::test;

namespace {

[[maybe_unused]] const auto *const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

// Person 10 already answers for phase 5 of company 1 from 2016-01-01 to 2016-06-30. Process
// 000012/16 has item 1 on allocation 3. Allocations 5 and 6 differ in company, EXTRA and the
// accounting fields.
const char *const kRows = R"(
  INSERT INTO DESFOR (CODIF, NOME, CODTIP) VALUES (10, 'ANA PREGOEIRA', '02');
  INSERT INTO DESFOR (CODIF, NOME, CODTIP) VALUES (11, 'BETO', '02');
  INSERT INTO TCEMG_RESPFASELIC (EMPRESA, DTINI, DTFIM, FASE, CODIF) VALUES (1, '2016-01-01', '2016-06-30', 5, 10);
  INSERT INTO CADLIC (NUMLIC, PROCLIC, EMPRESA) VALUES (40, '000012/16', 1);
  INSERT INTO CADPROLIC (NUMLIC, ITEM, FICHA) VALUES (40, 1, 3);
  INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, ELEMENTO, DESDOBRO, CODLO, CREDITO, SATUA)
    VALUES (5, 1, 'N', '30', '01', '020101', 'ES', 1234.5);
  INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, ELEMENTO, DESDOBRO, CODLO, BALCO) VALUES (6, 2, 'S', '', '', '020102', '321101');
)";

QPushButton *Button(QWidget &w, const char *name) {
  return w.findChild<QPushButton *>(QString::fromLatin1(name));
}

} // namespace

TEST(ProcurementWindows, PhaseResponsiblesRefuseAnOverlapAndSaveAfterTheFix) {
  Installation inst(QString::fromUtf8(kRows));
  MessageRecorder messages;
  TFrmFaseLicitacao w(inst.dm);
  w.show();
  ProcessEvents();
  // One seeded row; column 4 shows person 10's name.
  ASSERT_EQ(w.model().rowCount(), 1);
  EXPECT_EQ(w.model().text(0, 4), QStringLiteral("ANA PREGOEIRA"));
  EXPECT_EQ(w.EdtEmpresa->text(), QStringLiteral("1"));
  EXPECT_FALSE(w.EdtEmpresa->isEnabled());
  EXPECT_FALSE(w.CbxFase->isEnabled());
  EXPECT_FALSE(Button(w, "BTNOK")->isEnabled());

  // Including enables the fields and clears the company, so confirming at once fails on the
  // required field.
  Button(w, "BtnIncluir")->click();
  EXPECT_TRUE(w.CbxFase->isEnabled());
  EXPECT_TRUE(w.EdtEmpresa->text().isEmpty());
  Button(w, "BTNOK")->click();
  EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Campo Entidade Obrigatório!")});

  w.EdtEmpresa->setText(QStringLiteral("1"));
  w.EdtDtIni->setText(QStringLiteral("01/06/2016"));
  w.EdtDtFim->setText(QStringLiteral("31/12/2016"));
  w.CbxFase->setCurrentIndex(5);
  w.EdtCodif->setText(QStringLiteral("11"));
  // Looks up code 11 and shows its name.
  w.checkPerson();
  EXPECT_EQ(w.LabNome->text(), QStringLiteral("BETO"));
  Button(w, "BTNOK")->click();
  // The new period (01/06 to 31/12) shares June with person 10's row, so saving is refused, naming
  // 10 rather than the 11 being entered. The window stays in editing.
  EXPECT_EQ(messages.texts().last(), QStringLiteral("Responsável  10  já registrado para esse intervalo! "));
  EXPECT_TRUE(w.editing());

  // Starting in July ends the overlap. The save then adds a row, and the query shows it was stored
  // with phase 5.
  w.EdtDtIni->setText(QStringLiteral("01/07/2016"));
  Button(w, "BTNOK")->click();
  EXPECT_FALSE(w.editing());
  EXPECT_FALSE(w.CbxFase->isEnabled());
  EXPECT_EQ(w.model().rowCount(), 2);
  EXPECT_EQ(inst.db.connection()
                .query(QStringLiteral("SELECT COUNT(*) FROM TCEMG_RESPFASELIC WHERE CODIF = 11 AND FASE = 5"))
                .field(0)
                .asInteger(),
            1);
}

TEST(ProcurementWindows, DeletingAsksFirst) {
  Installation inst(QString::fromUtf8(kRows));
  MessageRecorder messages;
  TFrmFaseLicitacao w(inst.dm);
  w.show();
  ProcessEvents();
  // Answering no keeps the row. Answering yes deletes it, which leaves nothing to alter.
  messages.answer = false;
  Button(w, "BtnExcluir")->click();
  EXPECT_EQ(messages.questions, QStringList{QStringLiteral("Deseja realmente Excluir o Registro?")});
  EXPECT_EQ(w.model().rowCount(), 1);
  messages.answer = true;
  Button(w, "BtnExcluir")->click();
  EXPECT_EQ(w.model().rowCount(), 0);
  Button(w, "BtnAlterar")->click();
  EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Não há Registros para Alterar!")});
}

TEST(ProcurementWindows, AForecastNeedsAKnownProcessAndAssignsItsItemsLine) {
  Installation inst(QString::fromUtf8(kRows));
  MessageRecorder messages;
  TFrmPrevisao w(inst.dm);
  w.show();
  ProcessEvents();
  EXPECT_EQ(w.BtnFechar->text(), QStringLiteral("Fechar"));
  Button(w, "BtnIncluir")->click();
  // While editing, the close button turns into Cancel.
  EXPECT_EQ(w.BtnFechar->text(), QStringLiteral("Cancelar"));
  // Only 000012/16 exists, so this process resolves to no NUMLIC and saving is refused with that
  // one message.
  w.EdtProcLic->setText(QStringLiteral("000099/16"));
  w.checkProcess();
  w.EdtFicha->setText(QStringLiteral("5"));
  w.checkAllocation();
  w.EdtValor->setText(QStringLiteral("1.500,75"));
  Button(w, "BTNOK")->click();
  ASSERT_EQ(messages.messages.size(), 1);
  EXPECT_EQ(messages.messages[0].text, QStringLiteral("O Campo 'NUMLIC' deve ser preenchido!!"));
  EXPECT_TRUE(w.editing());

  w.EdtProcLic->setText(QStringLiteral("000012/16"));
  Button(w, "BTNOK")->click();
  // Still one message: the save with a known process raised none.
  EXPECT_EQ(messages.messages.size(), 1);
  EXPECT_FALSE(w.editing());
  ASSERT_EQ(w.model().rowCount(), 1);
  EXPECT_EQ(w.model().text(0, 7), QStringLiteral("1.500,75"));
  EXPECT_EQ(w.model().text(0, 4), QStringLiteral("01"));
  // The item line's allocation is now 5 where it was seeded as 3.
  EXPECT_EQ(inst.db.connection().query(QStringLiteral("SELECT FICHA FROM CADPROLIC")).text(u"FICHA"),
            QStringLiteral("5"));
}

TEST(ProcurementWindows, TheAllocationSearchListsByNumberAndKind) {
  Installation inst(QString::fromUtf8(kRows));
  MessageRecorder messages;
  Tfrmlocalizafichades search(inst.dm);
  search.show();
  ProcessEvents();
  // With no filter, the search lists both seeded allocations.
  search.pesquisar();
  ASSERT_EQ(search.model().rowCount(), 2);
  EXPECT_EQ(search.model().headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(),
            QStringLiteral("Extra"));
  EXPECT_EQ(search.model().text(0, 19), QStringLiteral("ESPECIAL"));
  EXPECT_EQ(search.model().text(1, 19), QStringLiteral("EXTRA-ORÇAMENTARIA"));
  // SATUA 1234.5 is shown in the Brazilian format as "1.234,50".
  EXPECT_EQ(search.model().text(0, 12), QStringLiteral("1.234,50"));
  // Checking the box leaves only allocation 6; unchecking it restores the full list before
  // filtering by number.
  search.ChkRestos->click();
  ASSERT_EQ(search.model().rowCount(), 1);
  EXPECT_EQ(search.ficha(), QStringLiteral("6"));
  search.ChkRestos->click();
  search.EdtFicha->setText(QStringLiteral("5"));
  search.pesquisar();
  EXPECT_EQ(search.ficha(), QStringLiteral("5"));
}
