/*
 * Implements the windows' message and question boxes. ShowMessage packs a title, icon and text
 * into a TranslatedMessage and shows it through the error handler's presenter. AskYesNo asks the
 * answerer set by SetQuestionPresenter, or shows a modal Yes/No box when no answerer is set.
 */
#include "shell/Dialogs.h"

#include "shell/AppException.h"

#include <QApplication>
#include <QMessageBox>

#include <utility>

namespace girn::gui {

namespace {

QuestionPresenter &Answerer() {
  static QuestionPresenter answerer;
  return answerer;
}

} // namespace

void ShowMessage(const QString &title, MessageIcon icon, const QString &text) {
  TranslatedMessage m;
  m.title = title;
  m.icon = icon;
  m.text = text;
  ShowMessage(m);
}

QuestionPresenter SetQuestionPresenter(QuestionPresenter presenter) {
  return std::exchange(Answerer(), std::move(presenter));
}

bool AskYesNo(const QString &title, const QString &text) {
  if (const QuestionPresenter answerer = Answerer())
    return answerer(title, text);
  QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No,
                  QApplication::activeWindow());
  box.setDefaultButton(QMessageBox::No);
  return box.exec() == QMessageBox::Yes;
}

} // namespace girn::gui
