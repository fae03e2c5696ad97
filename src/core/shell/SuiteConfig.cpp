/*
 * Resolves where the suite's installation INI lies and builds database folders from its [GIRN]
 * keys. sourceIniPath chooses the override or the program folder's file. locate then decides
 * between that shared file and a per-user copy under APPDATA, made when TERMINAL_SERVICES is "S".
 * The program's settings folder follows the located INI. ResolveSuitePath assembles each kind of
 * folder from the located INI, and the database paths and the trial connection build on it.
 * Nothing is cached: each call reads the INI from disk again.
 */
#include "shell/SuiteConfig.h"

#include "data/Errors.h"
#include "shell/IniFile.h"

#include <QFile>
#include <QFileInfo>

namespace girn {

namespace {

const QString kSection = QStringLiteral("GIRN");

// File names are compared without regard to case, as on Windows: a folder
// holding "girn.ini" serves a lookup of "GIRN.INI".
QString findFile(const QString &folder, const QString &name) {
  // The exact name is tried first, so the directory listing is read only when the case differs.
  const QString exact = WithTrailingSeparator(folder) + name;
  if (QFileInfo::exists(exact))
    return exact;
  const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
  for (const QString &candidate : names)
    if (candidate.compare(name, Qt::CaseInsensitive) == 0)
      return WithTrailingSeparator(folder) + candidate;
  // With no match the exact path is returned anyway, so callers name, or copy to, the file under
  // the name asked for.
  return exact;
}

} // namespace

QString PerUserIniFolder(const QString &appData) {
  if (appData.trimmed().isEmpty())
    return {};
  const QString sep = appData.contains(u'/') ? QStringLiteral("/") : QStringLiteral("\\");
  return appData + sep + QStringLiteral("Quelmax") + sep + QStringLiteral("GIRN_8") + sep;
}

QString WithTrailingSeparator(const QString &folder) {
  // A folder ending in neither separator gets "/", even when it otherwise uses backslashes:
  // "C:\Dados" becomes "C:\Dados/".
  if (folder.endsWith(u'/') || folder.endsWith(u'\\'))
    return folder;
  return folder + u'/';
}

QString CutAfterGirn8(const QString &text) {
  static const QString kMark = QStringLiteral("GIRN_8");
  // A case-insensitive scan at each position; the first match wins and the mark is put back in
  // capitals without a trailing separator, e.g. "D:\Sis\girn_8\Dados\" gives "D:\Sis\GIRN_8".
  for (qsizetype i = 0; i + kMark.size() <= text.size(); ++i)
    if (QStringView(text).mid(i, kMark.size()).compare(kMark, Qt::CaseInsensitive) == 0)
      return text.left(i) + kMark;
  return text;
}

QString GetEnvironmentText(const QString &name) {
  return qEnvironmentVariable(name.toLocal8Bit().constData());
}

SuiteConfig::SuiteConfig(QString programFolder, QString iniOverride)
    : m_programFolder(std::move(programFolder)), m_iniOverride(std::move(iniOverride)) {}

QString SuiteConfig::sourceIniPath(const QString &iniName) const {
  // The override replaces only GIRN.INI; any other INI name is still looked for in the program
  // folder.
  if (!m_iniOverride.isEmpty() && iniName.compare(QLatin1String(kIniName), Qt::CaseInsensitive) == 0)
    return m_iniOverride;
  return findFile(m_programFolder, iniName);
}

QString SuiteConfig::programIniPath() const {
  return sourceIniPath(QLatin1String(kIniName));
}

QString SuiteConfig::iniProblem() const {
  const QString path = programIniPath();
  const QString shown = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
  const QFileInfo info(path);
  // The checks run in this order: a folder, then a missing path, then a file that cannot be
  // opened; the file is opened only to test that it can be read.
  if (info.isDir())
    return QStringLiteral("%1 é uma pasta, não o arquivo de configuração da instalação (GIRN.INI).\r"
                          "Informe o caminho do arquivo GIRN.INI.")
        .arg(shown);
  if (!info.exists())
    return QStringLiteral("Arquivo de configuração da instalação não encontrado: %1.\r"
                          "Confira o caminho informado ou copie o GIRN.INI da instalação do sistema para a "
                          "pasta do programa.")
        .arg(shown);
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return QStringLiteral("Não foi possível ler o arquivo de configuração da instalação %1.\r"
                          "Verifique a permissão de leitura (%2).")
        .arg(shown, file.errorString());
  return {};
}

SuiteConfig::Located SuiteConfig::locate(const QString &iniName) const {
  const QString source = sourceIniPath(iniName);
  // The shared location is the override's own folder when the override is the source, else the
  // program folder.
  const Located shared{source == m_iniOverride ? WithTrailingSeparator(QFileInfo(source).path())
                                               : WithTrailingSeparator(m_programFolder),
                       source};
  const QString userFolder = PerUserIniFolder(GetEnvironmentText(QStringLiteral("APPDATA")));
  const QString terminalServices =
      IniFile::load(programIniPath())
          .value(kSection, QStringLiteral("TERMINAL_SERVICES"), QStringLiteral("N"));
  if (terminalServices.trimmed() != u"S" || userFolder.isEmpty())
    return shared;
  // An existing per-user copy is used as it is and is never refreshed from the source.
  const QString target = findFile(userFolder, iniName);
  if (!QFileInfo::exists(target)) {
    // QFile::copy never replaces an existing file, so a copy another
    // session made meanwhile survives.
    if (!QDir().mkpath(userFolder))
      return shared;
    // A failed copy is not reported; the check below then falls back to the shared file.
    QFile::copy(source, target);
  }
  return QFileInfo::exists(target) ? Located{userFolder, target} : shared;
}

QString SuiteConfig::LocateIniFolder(const QString &iniName) const {
  return locate(iniName).folder;
}

QString SuiteConfig::iniFilePath() const {
  return locate(QLatin1String(kIniName)).file;
}

QString SuiteConfig::settingsFolder() const {
  // The folder comes without a trailing separator.
  return QFileInfo(iniFilePath()).path();
}

ProgramSettings SuiteConfig::loadSettings() const {
  const QString folder = settingsFolder();
  const QString own = ProgramSettings::filePath(folder);
  const QString shared = ProgramSettings::filePath(m_programFolder);
  // When the settings folder is the program folder, own and shared are the same existing file and
  // nothing is copied. A failed copy leaves load to create the defaults.
  if (!QFileInfo::exists(own) && QFileInfo::exists(shared))
    QFile::copy(shared, own);
  return ProgramSettings::load(folder);
}

QString SuiteConfig::ResolveSuitePath(const QString &kind) const {
  const IniFile ini = IniFile::load(iniFilePath());
  // An absent or blank key gives defaultValue.
  const auto key = [&](const char *name, const QString &defaultValue = {}) {
    return ini.value(kSection, QLatin1String(name), defaultValue);
  };
  const QString ano = key("Ano");
  const QString servidor = key("Servidor");
  const QString soServidor = key("SO_Servidor", QStringLiteral("WINDOWS"));
  const QString caminho = key("Caminho_Base_Dados");
  // A local installation reaches its databases where they lie, so its INI
  // may leave the workstation-side folder out.
  const QString diretorio = key("Diretorio_Servidor", servidor.isEmpty() ? caminho : QString());
  const QString servidorTabdef = key("ServidorTABDEF", servidor);
  // The table-definition path defaults to Caminho_Base_Dados cut at GIRN_8.
  const QString caminhoTabdef = key("Caminho_Base_Dados_TABDEF", CutAfterGirn8(caminho));
  const QString diretorioTabdef = key("Diretorio_Servidor_TABDEF", diretorio);

  const QString w(m_separator);
  // Without a server the database folders are this workstation's own.
  const auto serverSeparator = [&](const QString &server) {
    if (server.isEmpty())
      return w;
    // Only exactly "LINUX" gives "/"; any other SO_Servidor, lower-case included, gives "\".
    return soServidor == u"LINUX" ? QStringLiteral("/") : QStringLiteral("\\");
  };
  // A server name becomes the "host:" prefix of a remote database path.
  const auto serverPrefix = [](const QString &server) { return server.isEmpty() ? server : server + u':'; };

  const QString k = kind.toUpper();
  if (k == u"B")
    return serverPrefix(servidor) + caminho + QStringLiteral("ARQ") + ano + serverSeparator(servidor);
  if (k == u"D")
    return diretorio + QStringLiteral("ARQ") + ano + w;
  if (k == u"TB") {
    const QString s = serverSeparator(servidorTabdef);
    // Unlike B, the TABDEF path gets its server separator added when missing.
    const QString p = caminhoTabdef.endsWith(s) ? caminhoTabdef : caminhoTabdef + s;
    return serverPrefix(servidorTabdef) + p + QStringLiteral("TABDEF") + s;
  }
  if (k == u"TD") {
    // The workstation-side TABDEF folder is cut at GIRN_8 before TABDEF is appended.
    QString q = CutAfterGirn8(diretorioTabdef);
    if (!q.endsWith(w))
      q += w;
    const QString folder = q + QStringLiteral("TABDEF") + w;
    // Creation is tried only when the folder is not already a directory.
    if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder))
      throw FileError(QStringLiteral("Não é possível criar o diretório: ") + folder);
    return folder;
  }
  return {};
}

QString SuiteConfig::AccountingDatabasePath() const {
  // Ano comes from the program folder's INI, while ResolveSuitePath reads its keys from the INI in
  // use.
  const QString ano = IniFile::load(programIniPath()).value(kSection, QStringLiteral("Ano"));
  return ResolveSuitePath(QStringLiteral("B")) + QStringLiteral("GIRN") + ano + QStringLiteral(".FDB");
}

QString SuiteConfig::ReferenceDatabasePath() const {
  return ResolveSuitePath(QStringLiteral("TB")) + QStringLiteral("TCE_PCASP.FDB");
}

bool SuiteConfig::TestDatabaseFile(const QString &fileName, const QString &kind,
                                   const db::ConnectionSettings &credentials) const {
  db::Connection trial;
  try {
    QString k = kind.toUpper();
    const qsizetype d = k.indexOf(u'D');
    // Only the first "D" changes: "D" becomes "B" and "TD" becomes "TB", so the trial always uses
    // a server-side folder.
    if (d >= 0)
      k[d] = u'B';
    db::ConnectionSettings settings = credentials;
    settings.database = ResolveSuitePath(k) + fileName;
    trial.open(settings);
    trial.close();
    return true;
  } catch (...) {
    try {
      trial.close();
    } catch (...) {
    }
    return false;
  }
}

} // namespace girn
