/*
 * Drives the responsible-person register window through its Qt widgets against a test installation
 * whose database each test seeds with its own SQL. The first test opens the window on one listed
 * entry, inserts a person and meets the save checks for company, CPF and role in turn before
 * saving, then searches by description and by code. The second test makes the database refuse a
 * save, corrects it and then deletes. MessageRecorder captures the window's messages so each
 * refusal can be checked by its exact text.
 */
#include "GuiTestSupport.h"
#include "registers/ResponsibleWindow.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

using namespace girn;
using namespace girn::gui;
using namespace girn::test;

namespace {

// Registered during static initialisation so gtest sets up the application environment before any
// test builds a widget; the pointer itself is never read.
[[maybe_unused]] const auto *const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

// findChild matches the object name exactly and returns null for an unknown one, so names here
// must match the window's own object names.
QPushButton *Button(QWidget &w, const char *name) {
  return w.findChild<QPushButton *>(QString::fromLatin1(name));
}

// Reaches a field's editor through the window's field map by column name; qobject_cast gives null
// when that widget is not a QLineEdit.
QLineEdit *Box(TFrmCadResponsavel &w, const char *field) {
  return qobject_cast<QLineEdit *>(w.fields().widget(QString::fromLatin1(field)));
}

} // namespace

// The seed sets company 1's accountant name and CPF; the test expects the window to open listing
// that single entry.
TEST(ResponsibleWindow, OpensOnTheImportAndSavesAPersonAfterItsChecks) {
  Installation inst(
      QStringLiteral("UPDATE TABEMPRESA SET NOME_CONT = 'ANA CONTADORA', CPF_CONT = '529.982.247-25' "
                     "WHERE EMPRESA = 1;"));
  MessageRecorder messages;
  TFrmCadResponsavel w(inst.dm);
  w.show();
  ProcessEvents();
  EXPECT_EQ(w.listModel().rowCount(), 1);
  EXPECT_EQ(w.LabContagem->text(), QStringLiteral(".: 1 Registros encontrados."));
  EXPECT_FALSE(w.CbxTipoRelat->isEnabled());
  // The list search stays usable while browsing.
  EXPECT_TRUE(w.EdtPesquisa->isEnabled());

  // With one row listed, Insert proposes code 2 and locks the code box so it cannot be typed over.
  Button(w, "BtnInserir")->click();
  EXPECT_TRUE(w.editing());
  EXPECT_EQ(w.EdtCodigo->text(), QStringLiteral("2"));
  EXPECT_FALSE(w.EdtCodigo->isEnabled());
  Box(w, "NOME")->setText(QStringLiteral("JOÃO D'ÁVILA"));
  // The first save is refused for the missing company code even though a name is filled in.
  Button(w, "BTNOK")->click();
  EXPECT_EQ(messages.texts().last(),
            QStringLiteral("Código da Empresa do Responsável precisa ser Informado!"));
  w.EdtEmpresa->setText(QStringLiteral("2"));
  // entityLeft and cpfLeft are called directly because setText does not move focus; they fill the
  // company name and format the eleven CPF digits as 529.982.247-25.
  w.entityLeft();
  EXPECT_EQ(w.LabNomeEmpresa->text(), QStringLiteral("CÂMARA MUNICIPAL"));
  Box(w, "CPF")->setText(QStringLiteral("52998224725"));
  w.cpfLeft();
  EXPECT_EQ(Box(w, "CPF")->text(), QStringLiteral("529.982.247-25"));
  // Index -1 clears the role so the role check fires; index 1 then enables the CRC box and index 3
  // disables it again.
  w.CbxTipoRelat->setCurrentIndex(-1);
  Button(w, "BTNOK")->click();
  EXPECT_EQ(messages.texts().last(), QStringLiteral("Tipo de Cargo necessário informar!"));
  w.CbxTipoRelat->setCurrentIndex(1);
  EXPECT_TRUE(w.EdtCrc->isEnabled());
  w.CbxTipoRelat->setCurrentIndex(3);
  EXPECT_FALSE(w.EdtCrc->isEnabled());
  Button(w, "BTNOK")->click();
  EXPECT_FALSE(w.editing());
  EXPECT_EQ(w.listModel().rowCount(), 2);
  // The saved values stay in the boxes.
  EXPECT_EQ(Box(w, "NOME")->text(), QStringLiteral("JOÃO D'ÁVILA"));

  // The description search text holds an apostrophe and finds the one match; the code search with
  // "1 OR 1=1" must list no row, so the text is not taken as a condition that matches everything.
  w.RbDescricao->setChecked(true);
  w.EdtPesquisa->setText(QStringLiteral("D'ÁV"));
  w.pesquisar();
  ASSERT_EQ(w.listModel().rowCount(), 1);
  w.RbCodigo->setChecked(true);
  w.EdtPesquisa->setText(QStringLiteral("1 OR 1=1"));
  w.pesquisar();
  EXPECT_EQ(w.listModel().rowCount(), 0);
}

// The seed adds one person, ANA, for company 1 under code 4.
TEST(ResponsibleWindow, ARefusedSaveKeepsTheEditAndDeletingDoesNotAsk) {
  Installation inst(QStringLiteral(
      "INSERT INTO RESPONSAVEIS (EMPRESA, CODIGO, NOME, TIPO_RELAT) VALUES (1, 4, 'ANA', 'GESTOR');"));
  MessageRecorder messages;
  TFrmCadResponsavel w(inst.dm);
  w.show();
  ProcessEvents();
  // navigate(0) loads the first listed row into the boxes before editing starts.
  w.navigate(0);
  EXPECT_EQ(Box(w, "NOME")->text(), QStringLiteral("ANA"));
  Button(w, "BtnAlterar")->click();
  // The constraint is added after editing has begun, so the window's own checks pass and only the
  // database refuses BIA.
  inst.db.run(QStringLiteral("ALTER TABLE RESPONSAVEIS ADD CONSTRAINT CK_NOME CHECK (NOME <> 'BIA')"));
  Box(w, "NOME")->setText(QStringLiteral("BIA"));
  Button(w, "BTNOK")->click();
  ASSERT_FALSE(messages.texts().isEmpty());
  EXPECT_TRUE(messages.texts().last().startsWith(QStringLiteral("ERRO ao Salvar o Registro: ")))
      << messages.texts().last().toStdString();
  // After the refused save the window stays in edit mode, so a corrected name can be saved without
  // starting over.
  EXPECT_TRUE(w.editing());
  Box(w, "NOME")->setText(QStringLiteral("CIDA"));
  Button(w, "BTNOK")->click();
  EXPECT_FALSE(w.editing());
  EXPECT_EQ(inst.db.connection().query(QStringLiteral("SELECT NOME FROM RESPONSAVEIS")).text(u"NOME"),
            QStringLiteral("CIDA"));

  // Delete goes ahead without asking: the recorder holds no question and the list ends empty.
  Button(w, "BtnExcluir")->click();
  EXPECT_TRUE(messages.questions.isEmpty());
  EXPECT_EQ(messages.texts().last(), QStringLiteral("Responsável excluido com Sucesso!"));
  EXPECT_EQ(w.listModel().rowCount(), 0);
}
