/*
 * Tests for finding and installing Qt's Brazilian Portuguese catalogue. Each test skips when Qt's
 * translation folder lacks the catalogue. Every test gets its own temporary folder to stand in for
 * the program's folder, and after each test all translators parented to the application are
 * deleted. The tests check the order of folders searched, that installing switches Qt's dialog
 * texts away from English, that a copy in the first folder wins, and that no catalogue leaves
 * English texts.
 */
#include "GuiTestSupport.h"
#include "shell/GuiApp.h"

#include <QLibraryInfo>
#include <QTranslator>

using namespace girn;
using namespace girn::gui;
using namespace girn::test;

namespace {

[[maybe_unused]] const auto *const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

const QString kCatalogue = QStringLiteral("qtbase_pt_BR.qm");

QString QtFolder() {
  return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

class QtTranslationsTest : public ::testing::Test {
protected:
  void SetUp() override {
    // GTEST_SKIP in SetUp skips the test body as well.
    if (!QFile::exists(QDir(QtFolder()).filePath(kCatalogue)))
      GTEST_SKIP() << "Qt's Portuguese translations are not installed (" << QtFolder().toStdString()
                   << "); scripts/setup installs them";
  }
  // Every test starts from Qt's English texts.
  void TearDown() override { qDeleteAll(QCoreApplication::instance()->findChildren<QTranslator *>()); }

  // Translates in the given context; when no installed translator has the text, the source text
  // comes back.
  static QString tr(const char *context, const char *text) {
    return QCoreApplication::translate(context, text);
  }

  // Created empty for each test and removed with the fixture.
  QTemporaryDir besideProgram;
};

TEST_F(QtTranslationsTest, TheProgramLooksBesideItselfFirstThenInQtsFolder) {
  const QStringList folders = QtTranslationFolders();
  ASSERT_EQ(folders.size(), 2);
  EXPECT_EQ(folders[0], QCoreApplication::applicationDirPath() + QStringLiteral("/translations"));
  EXPECT_EQ(folders[1], QtFolder());
}

TEST_F(QtTranslationsTest, TheDialogsButtonsAndPreviewSpeakPortuguese) {
  // Confirms that no translator from an earlier test remains before installing.
  ASSERT_EQ(tr("QPlatformTheme", "&Yes"), QStringLiteral("&Yes"));
  const QStringList installed = InstallQtTranslations();
  ASSERT_EQ(installed.size(), 1);
  // InstallQtTranslations returns the files it installed; only their folder is compared.
  EXPECT_EQ(QFileInfo(installed[0]).absolutePath(), QFileInfo(QtFolder()).absoluteFilePath());

  // The exit question's buttons.
  EXPECT_EQ(tr("QPlatformTheme", "&Yes"), QStringLiteral("&Sim"));
  EXPECT_EQ(tr("QPlatformTheme", "&No"), QStringLiteral("&Não"));
  // The folder dialog, the print dialog and the preview's tool buttons: no
  // longer Qt's English source text.
  const std::pair<const char *, const char *> texts[] = {{"QFileDialog", "Look in:"},
                                                         {"QFileDialog", "&Choose"},
                                                         {"QPrintDialog", "Print"},
                                                         {"QPrintPreviewDialog", "Next page"},
                                                         {"QPrintPreviewDialog", "Zoom in"},
                                                         {"QPrintPreviewDialog", "Export to PDF"},
                                                         {"QPrintPreviewDialog", "Page setup"}};
  // Only checks that each text is no longer the English source, not what it became.
  for (const auto &[context, text] : texts)
    EXPECT_NE(tr(context, text), QString::fromUtf8(text)) << context << " / " << text;
}

TEST_F(QtTranslationsTest, ACatalogueBesideTheProgramWins) {
  // Copies Qt's own catalogue into the temporary folder. The same file is in both folders, and the
  // first folder listed is the one used, once.
  ASSERT_TRUE(QFile::copy(QDir(QtFolder()).filePath(kCatalogue), besideProgram.filePath(kCatalogue)));
  const QStringList installed = InstallQtTranslations({besideProgram.path(), QtFolder()});
  ASSERT_EQ(installed.size(), 1);
  EXPECT_EQ(QFileInfo(installed[0]).absolutePath(), QFileInfo(besideProgram.path()).absoluteFilePath());
  EXPECT_EQ(tr("QPlatformTheme", "&Yes"), QStringLiteral("&Sim"));
}

TEST_F(QtTranslationsTest, NoCatalogueFoundLeavesTheEnglishTexts) {
  // A folder without the catalogue yields an empty list and installs no translator.
  EXPECT_TRUE(InstallQtTranslations({besideProgram.path()}).isEmpty());
  EXPECT_TRUE(QCoreApplication::instance()->findChildren<QTranslator *>().isEmpty());
  EXPECT_EQ(tr("QPlatformTheme", "&Yes"), QStringLiteral("&Yes"));
}

} // namespace
