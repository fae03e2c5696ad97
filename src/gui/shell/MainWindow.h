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

class TFRM_GERA2016;

// The main window: banner, navigation on the left, one child window at a
// time in the client area, status bar. Showing it the first time opens the
// database connection; closing it ends the program.
class TFRM_PRINCIPAL : public QMainWindow {
  Q_OBJECT
public:
  explicit TFRM_PRINCIPAL(const AppContext &context, QWidget *parent = nullptr);
  ~TFRM_PRINCIPAL() override;

  // Makes a window of the navigation; a button without one opens nothing.
  using WindowFactory = std::function<QWidget *(const AppContext &)>;
  void setWindowFactory(const QString &buttonCaption, WindowFactory factory);

  // Replaces the child window by a new one. A child that is running a
  // generation is not destroyed under the run: the new window opens when
  // the run has ended.
  void openChild(const WindowFactory &factory);
  QWidget *activeChild() const;
  // The navigation button of that caption (tests click it).
  QToolButton *navigationButton(const QString &caption) const;

  // The exercise year read when the window was first shown.
  const QString &AnoATU() const { return m_anoAtu; }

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
  TFRM_GERA2016 *runningChild() const;
  QMdiSubWindow *childWindow() const;
  void runPending();
  void tick();

  AppContext m_context;
  QMdiArea *m_mdi;
  QHash<QString, WindowFactory> m_factories;
  QHash<QString, QToolButton *> m_buttons;
  QList<QToolButton *> m_groupHeaders;
  std::function<void()> m_pending;
  bool m_shown = false;
  QString m_anoAtu;
  QString m_marquee;

  QLabel *LabANO1;
  QLabel *LabANO2;
  QLabel *m_scroller;
  QLabel *Exerc;
  QLabel *m_clock;
  QLabel *m_date;
  QLabel *SCliente;
  QLabel *Vrs;
};

} // namespace girn::gui
