#pragma once

#include <QStringList>

namespace girn::gui {

// Where Qt's own translation catalogues are looked for, first to last: the
// "translations" folder beside the program (where a Windows installation
// ships them), then Qt's own translations folder.
QStringList QtTranslationFolders();

// Puts Qt's own buttons and dialogs (message box buttons, the folder, print
// and save dialogs, the print preview) in Brazilian Portuguese: installs each
// catalogue from the first folder that holds it. Returns the files installed;
// a catalogue found nowhere leaves those texts in English.
QStringList InstallQtTranslations(const QStringList &folders = QtTranslationFolders());

// Starts the windowed program: application object, error handler, main window.
int RunGui(int argc, char **argv);

} // namespace girn::gui
