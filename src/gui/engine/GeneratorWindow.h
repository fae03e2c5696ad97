#pragma once

#include "engine/GenerationRun.h"
#include "engine/RememberedChoices.h"
#include "engine/RunObserver.h"
#include "files/Catalogue.h"
#include "shell/AppContext.h"

#include <QWidget>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace girn::gui {

class LogTab;

// The generator window ("GERADOR DE ARQUIVO"): the choices of a remittance,
// the file list and progress of a run, the validation log, the catalogue of
// files and the echo of the run's SQL. The run itself is GenerationRun's;
// the window shows what it reports and keeps processing events meanwhile,
// so "Cancelar" works during a run.
class TFRM_GERA2016 : public QWidget, private RunObserver {
  Q_OBJECT
public:
  explicit TFRM_GERA2016(const AppContext &context, QWidget *parent = nullptr);
  ~TFRM_GERA2016() override;

  // A run is in progress: the window must not be destroyed.
  bool isRunning() const { return m_running; }
  // Asks the running run to stop at its next file, as "Cancelar" does but
  // without the message (used when the program is closing).
  void requestCancel() { m_cancel = true; }

  // The choices as the controls show them.
  RunChoices currentChoices() const;

  // The entity search opened by the "..." button and by an unknown entity;
  // gives the chosen code and name. Tests put their own in.
  using EntityChooser = std::function<std::optional<std::pair<QString, QString>>()>;
  void setEntityChooser(EntityChooser chooser) { m_entityChooser = std::move(chooser); }
  // The folder dialog; gives the chosen folder or an empty text.
  using FolderChooser = std::function<QString(const QString &current)>;
  void setFolderChooser(FolderChooser chooser) { m_folderChooser = std::move(chooser); }
  // The generators of each type; tests put their own in.
  void setCatalogue(CatalogueFn catalogue) { m_catalogue = std::move(catalogue); }

  // The last run's outcome (empty before the first run).
  const std::optional<RunOutcome> &lastOutcome() const { return m_lastOutcome; }
  LogTab *logTab() const { return m_logTab; }

public slots:
  // "&Iniciar Geração".
  void startRun();

signals:
  // A run has ended, whatever its outcome.
  void runFinished();

protected:
  void showEvent(QShowEvent *event) override;
  void closeEvent(QCloseEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  // RunObserver
  void rememberChoices(const RunChoices &choices) override;
  void runReset() override;
  void labels(const QString &file, const QString &record) override;
  void totalProgress(int value, int maximum) override;
  void partialProgress(int value, int maximum) override;
  void fileListCleared() override;
  void fileStarted(const FileRow &row) override;
  void fileFinished(const FileRow &row) override;
  void logEntry(const LogEntry &entry, const ValidationLog &log) override;
  void sqlEcho(const QString &text) override;
  void notice(const QString &title, MessageIcon icon, const QString &text) override;
  bool confirm(const QString &text) override;
  void archiveFolder(const QString &folder) override;
  void processEvents() override;
  bool cancelRequested() override { return m_cancel; }

  void buildGenerationTab(QWidget *tab);
  void buildCatalogueTab(QWidget *tab);
  void initialise();
  void readRemembered();
  void typeChanged();
  void loadCatalogue();
  void selectAllClicked();
  void lrfChosen();
  bool checkEntity();
  void chooseEntity();
  void chooseFolder();
  void municipalityTyped();
  void closeClicked();
  void setChoicesEnabled(bool enabled);
  void focusControl(ChoiceControl control);
  void endRun();
  void closeWindow();
  RunEnvironment environment(const QString &dataFolder);
  QString dataFolder() const;

  AppContext m_context;
  QStringList m_municipalities;
  CatalogueFn m_catalogue = SicomCatalogue;
  EntityChooser m_entityChooser;
  FolderChooser m_folderChooser;

  QTabWidget *m_tabs;
  QWidget *m_generationTab;
  LogTab *m_logTab;
  QWidget *m_catalogueTab;
  QWidget *m_sqlTab;
  QWidget *m_choices;

  QComboBox *ComboTipo;
  QComboBox *ComboMes;
  QComboBox *ComboMUN;
  QLineEdit *Edpasta;
  QPushButton *BtnPasta;
  QLineEdit *EdEmpresa;
  QPushButton *BtnEmpresa;
  QLabel *LblNome;
  QComboBox *ComboLRF;
  QCheckBox *ChLicitacao;
  QCheckBox *chAmbiente;
  QCheckBox *CkZipar;
  QLabel *LbAmbienteTeste;
  QLabel *LabArqATU;
  QLabel *LabRegAtu;
  QProgressBar *ProgTotal;
  QProgressBar *ProgParcial;
  QLabel *LabContaErros;
  QTreeWidget *LstArqs;
  QPushButton *BtnFechar;
  QPushButton *BtnConfirma;
  QCheckBox *CheckBoxTXT;
  QListWidget *CheckTXT;
  QPlainTextEdit *MemoSQL;

  // Hidden on the original window; shown here only to whoever reads them.
  QString EdtOrgao;
  QString EdtUnidade;
  QString OrganCode;

  bool m_initialised = false;
  bool m_running = false;
  bool m_runStarted = false; // the run got past validation
  bool m_cancel = false;
  bool m_closeAfterRun = false;
  bool m_checkingEntity = false;
  bool m_entityCheckPending = false; // the box was left; its lookup is queued
  QTreeWidgetItem *m_currentRow = nullptr;
  int m_partialOffset = 0;
  int m_partialValue = 0;
  std::optional<RunOutcome> m_lastOutcome;
};

} // namespace girn::gui
