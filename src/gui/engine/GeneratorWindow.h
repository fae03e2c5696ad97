#pragma once

#include "engine/GenerationRun.h"
#include "engine/RememberedChoices.h"
#include "files/Catalogue.h"
#include "shell/AppContext.h"

#include <QWidget>

#include <functional>
#include <memory>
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
class QTreeView;

namespace girn::gui {

class FileListModel;
class LogTab;
class RunThread;

// The generator window ("GERADOR DE ARQUIVO"): the choices of a remittance,
// the file list and progress of a run, the validation log, the catalogue of
// files and the echo of the run's SQL. The run itself is GenerationRun's and
// executes in a thread of its own; the window shows what it reports, so it
// stays responsive and "Cancelar" works during a run.
class GeneratorWindow : public QWidget {
  Q_OBJECT
public:
  explicit GeneratorWindow(const AppContext &context, QWidget *parent = nullptr);
  // A run still in progress is cancelled and waited for.
  ~GeneratorWindow() override;

  // A run is in progress: the window must not be destroyed.
  bool isRunning() const { return m_running; }
  // Asks the running run to stop at its next file, as "Cancelar" does but
  // without the message (used when the program is closing).
  void requestCancel();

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
  // The files of each type and their generators (tests hand in their own);
  // the check list shows the chosen type's.
  void setCatalogue(CatalogueFn catalogue);

  // The last run's outcome (empty before the first run).
  const std::optional<RunOutcome> &lastOutcome() const { return m_lastOutcome; }
  LogTab *logTab() const { return m_logTab; }
  const FileListModel &fileList() const { return *m_files; }

public slots:
  // "&Iniciar Geração".
  void startRun();

signals:
  // A run has ended, whatever its outcome, and the window shows its end.
  void runFinished();

protected:
  void showEvent(QShowEvent *event) override;
  void closeEvent(QCloseEvent *event) override;
  bool eventFilter(QObject *watched, QEvent *event) override;

private:
  // What the run reports, on the GUI thread.
  void runReset();
  void showLabels(const QString &file, const QString &record);
  void showTotalProgress(int value, int maximum);
  void showPartialProgress();
  void fileListCleared();
  void logEntryAdded(const LogEntry &entry, int totalErrors, const QStringList &filesWithProblems);
  void sqlEchoed(const QString &text);
  void runEnded();

  void buildGenerationTab(QWidget *tab);
  void buildCatalogueTab(QWidget *tab);
  void initialise();
  void readRemembered();
  RememberedChoices choicesToRemember() const;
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
  void showOutcome(const RunOutcome &outcome);
  void endRun();
  void closeWindow();
  QString dataFolder() const;

  AppContext m_context;
  QStringList m_municipalities;
  CatalogueFn m_catalogueOf = SicomCatalogue; // the files of each type and their generators
  EntityChooser m_entityChooser;
  FolderChooser m_folderChooser;

  QTabWidget *m_tabs;
  QWidget *m_generationTab;
  LogTab *m_logTab;
  QWidget *m_catalogueTab;
  QWidget *m_sqlTab;
  QWidget *m_choices;

  QComboBox *m_typeBox;
  QComboBox *m_monthBox;
  QComboBox *m_municipalityBox;
  QLineEdit *m_folderEdit;
  QPushButton *m_folderButton;
  QLineEdit *m_entityEdit;
  QPushButton *m_entityButton;
  QLabel *m_entityName;
  QComboBox *m_lrfBox;
  QCheckBox *m_noLicitacao;
  QCheckBox *m_testEnvironment;
  QCheckBox *m_zip;
  QLabel *m_testEnvironmentLabel;
  QLabel *m_fileLabel;
  QLabel *m_recordLabel;
  QProgressBar *m_totalBar;
  QProgressBar *m_partialBar;
  QLabel *m_errorCount;
  FileListModel *m_files;
  QTreeView *m_fileList;
  QPushButton *m_closeButton;
  QPushButton *m_startButton;
  QCheckBox *m_selectAll;
  QListWidget *m_catalogue;
  QPlainTextEdit *m_sqlEcho;

  bool m_initialised = false;
  bool m_running = false;
  bool m_runStarted = false; // the run got past validation
  bool m_closeAfterRun = false;
  bool m_checkingEntity = false;
  bool m_entityCheckPending = false; // the box was left; its lookup is queued
  std::unique_ptr<RunThread> m_thread;
  std::optional<RunOutcome> m_lastOutcome;
};

} // namespace girn::gui
