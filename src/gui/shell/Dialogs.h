#pragma once

#include "shell/ErrorTranslation.h"

#include <QString>

#include <functional>

namespace girn::gui {

// A message box of the windows ("Atenção", "ERRO", ...). Goes through the
// message presenter of the error handler, so tests record it instead.
void ShowMessage(const QString &title, MessageIcon icon, const QString &text);

// A Yes/No question with the confirmation icon, No preselected. Tests put
// an answerer in place; an empty one restores the message box. Returns the
// answerer that was in place.
using QuestionPresenter = std::function<bool(const QString &title, const QString &text)>;
QuestionPresenter SetQuestionPresenter(QuestionPresenter presenter);
bool AskYesNo(const QString &title, const QString &text);

} // namespace girn::gui
