#pragma once

#include "db/Firebird.h"
#include "shell/Settings.h"

#include <QChar>
#include <QDir>
#include <QString>

namespace girn {

// The suite's installation configuration: where its INI lies and the folders
// and database paths built from the INI's [GIRN] keys. The INI is read again
// on every lookup, so edits take effect without a restart; it is never
// written.
class SuiteConfig {
public:
  static constexpr const char *kIniName = "GIRN.INI";

  // programFolder is the folder of the executable. A non-empty iniOverride
  // (the command line's --ini FILE) stands in for the program folder's
  // GIRN.INI: TERMINAL_SERVICES and Ano are read from it and it is the file
  // copied to the per-user folder.
  explicit SuiteConfig(QString programFolder, QString iniOverride = {});

  // The separator of folders as this workstation writes them (the data and
  // table-definition folders it reaches, and every folder in local mode).
  // Tests set "\" to check the Windows forms on any platform.
  void setWorkstationSeparator(QChar separator) { m_separator = separator; }
  QChar workstationSeparator() const { return m_separator; }

  const QString &programFolder() const { return m_programFolder; }
  // The installation INI of the program folder, or the override.
  QString programIniPath() const;
  // Empty when programIniPath() is a file that can be read; otherwise what
  // is wrong, naming the file looked for. Every path of the installation
  // comes from that file, so without it nothing should be opened or made.
  QString iniProblem() const;

  // The folder (ending with a separator) that holds the INI to use: a
  // per-user copy under APPDATA when TERMINAL_SERVICES is "S", made on the
  // first lookup, else the program folder (the override's folder).
  QString LocateIniFolder(const QString &iniName) const;
  // The installation INI in use, as LocateIniFolder finds it.
  QString iniFilePath() const;
  // Where the program's own settings file lives: beside the INI in use.
  QString settingsFolder() const;
  // The program's settings. A per-user folder without its own settings file
  // starts from a copy of the program folder's, when there is one.
  ProgramSettings loadSettings() const;

  // The folder of kind "B", "D", "TB" or "TD" (compared upper-cased). For
  // "TD" the folder is created when missing; failing that raises FileError
  // "Não é possível criar o diretório: " + folder. Any other kind gives an
  // empty text.
  QString ResolveSuitePath(const QString &kind) const;

  // The year's accounting database: folder "B" + "GIRN" + Ano + ".FDB", Ano
  // read from the program folder's INI.
  QString AccountingDatabasePath() const;
  // The account-plan reference database: folder "TB" + "TCE_PCASP.FDB".
  QString ReferenceDatabasePath() const;

  // True when a trial connection to folder K + fileName opens and closes,
  // K being kind with its first "D" replaced by "B". Never raises.
  bool TestDatabaseFile(const QString &fileName, const QString &kind,
                        const db::ConnectionSettings &credentials) const;

private:
  struct Located {
    QString folder;
    QString file;
  };
  Located locate(const QString &iniName) const;
  QString sourceIniPath(const QString &iniName) const;

  QString m_programFolder;
  QString m_iniOverride;
  QChar m_separator = QDir::separator();
};

// The per-user folder of the suite below an APPDATA value: APPDATA + sep +
// "Quelmax" + sep + "GIRN_8" + sep, sep being "/" when the value holds a "/"
// and "\" otherwise. Empty when the value is blank.
QString PerUserIniFolder(const QString &appData);

// The text up to its first "GIRN_8" (compared upper-cased), which is
// written in capitals; a text without it stays whole.
QString CutAfterGirn8(const QString &text);

// The folder text ending with a separator ("/" added when it ends with
// neither "/" nor a backslash).
QString WithTrailingSeparator(const QString &folder);

// The environment variable's value; empty when it is not set.
QString GetEnvironmentText(const QString &name);

} // namespace girn
