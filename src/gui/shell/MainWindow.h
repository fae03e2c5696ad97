#pragma once

#include "shell/AppContext.h"

#include <QHash>
#include <QMainWindow>

#include <functional>

class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QToolButton;

namespace girn::gui {

class GeneratorWindow;

// The main window: banner, navigation on the left, one child window at a
// time in the client area, status bar. Showing it the first time opens the
// database connection; closing it ends the program.
class MainWindow : public QMainWindow {
  Q_OBJECT
public:
  explicit MainWindow(const AppContext &context, QWidget *parent = nullptr);
  ~MainWindow() override;

  // Makes a window of the navigation; a button without one opens nothing.
  using WindowFactory = std::function<QWidget *(const AppContext &)>;
  void setWindowFactory(const QString &buttonCaption, WindowFactory factory);

  // Replaces the child window by a new one. While the child runs a
  // generation no other window opens: the user is told to wait for it or
  // cancel it.
  void openChild(const WindowFactory &factory);
  QWidget *activeChild() const;
  // The navigation button of that caption (tests click it).
  QToolButton *navigationButton(const QString &caption) const;

  // The exercise year read when the window was first shown.
  const QString &exerciseYear() const { return m_exerciseYear; }

public slots:
  // "Sair": closes the child window, or asks whether to end the program.
  void sair();

protected:
  void showEvent(QShowEvent *event) override;
  void closeEvent(QCloseEvent *event) override;

private:
  enum class Opens { Child, Modal, Log, Portal };
  struct Button {
    QString group;
    QString caption;
    Opens opens;
  };

  QWidget *buildBanner();
  QWidget *buildNavigation();
  void buildStatusBar();
  void firstShow();
  void buttonClicked(const Button &button);
  void openModal(const WindowFactory &factory);
  // Tells the user, when a generation is running, that no window opens
  // until it ends.
  bool refuseWhileRunning() const;
  GeneratorWindow *runningChild() const;
  QMdiSubWindow *childWindow() const;
  void closeAfterRun();
  void tick();

  AppContext m_context;
  QMdiArea *m_mdi;
  QHash<QString, WindowFactory> m_factories;
  QHash<QString, QToolButton *> m_buttons;
  QList<QToolButton *> m_groupHeaders;
  bool m_shown = false;
  bool m_closeAfterRun = false;
  QString m_exerciseYear;
  QString m_marquee;

  QLabel *m_yearLabel;
  QLabel *m_yearShadow;
  QLabel *m_scroller;
  QLabel *m_yearPane;
  QLabel *m_clock;
  QLabel *m_date;
  QLabel *m_clientPane;
  QLabel *m_versionPane;
};

} // namespace girn::gui
