/*
 * Builds a private demonstration installation in a temporary folder, copying the demo databases
 * and the revenue XML into the layout the program expects and writing a GIRN.INI that points at
 * the city folder. Every path method resolves under that one folder, so the whole tree goes away
 * with the DemoInstallation object. FilesIn and ZipContents read back what a run wrote: loose
 * files filtered by extension, or every entry of an archive read whole and checked.
 */
#include "support/DemoInstallation.h"

#include "support/TestDb.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

#include <zip.h>

namespace girn::test {

namespace {

const QString kCity = QStringLiteral("GIRN_8/Cidades/Demo/");
const QString kTableDefinitions = QStringLiteral("GIRN_8/TABDEF/");

// QFile::copy does not create folders, so the target's parent path is made first. A failed copy
// throws with a hint to run through ctest. The copy is then made owner read-write so the run can
// write to it even when the source is read-only.
void copyInto(const QString &from, const QString &to) {
  QDir().mkpath(QFileInfo(to).absolutePath());
  if (!QFile::copy(from, to))
    throw std::runtime_error(
        ("demonstration database missing (" + from.toStdString() + "): run the tests through ctest").c_str());
  QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner);
}

} // namespace

DemoInstallation::DemoInstallation() {
  copyInto(QStringLiteral(GIRN_DEMO_DIR "/GIRN2016.FDB"), databasePath());
  copyInto(QStringLiteral(GIRN_DEMO_DIR "/TCE_PCASP.FDB"),
           m_dir.filePath(kTableDefinitions + "TCE_PCASP.FDB"));
  copyInto(SourcePath(QStringLiteral("db/reference/MG_Receita.xml")),
           m_dir.filePath(kTableDefinitions + "MG_Receita.xml"));
  QDir().mkpath(outputFolder());
  QFile ini(iniPath());
  if (!ini.open(QIODevice::WriteOnly))
    throw std::runtime_error("cannot write GIRN.INI");
  // The INI uses CRLF line ends, leaves the server name empty and points both the database path
  // and the server folder at the city folder.
  const QString city = m_dir.filePath(kCity);
  ini.write(
      QStringLiteral("[GIRN]\r\nAno=2016\r\nServidor=\r\nCaminho_Base_Dados=%1\r\nDiretorio_Servidor=%1\r\n")
          .arg(city)
          .toUtf8());
}

QString DemoInstallation::iniPath() const {
  return m_dir.filePath(QStringLiteral("GIRN.INI"));
}

QString DemoInstallation::databasePath() const {
  return m_dir.filePath(kCity + QStringLiteral("ARQ2016/GIRN2016.FDB"));
}

QString DemoInstallation::outputFolder() const {
  return m_dir.filePath(QStringLiteral("saida"));
}

// Fixed arguments for one demo run; only the remittance type varies, while the INI and the output
// folder come from this installation.
QStringList DemoInstallation::generateArgs(const QString &type) const {
  return {QStringLiteral("--ini"),       iniPath(),
          QStringLiteral("--tipo"),      type,
          QStringLiteral("--mes"),       QStringLiteral("03"),
          QStringLiteral("--municipio"), QStringLiteral("3106"),
          QStringLiteral("--entidade"),  QStringLiteral("1"),
          QStringLiteral("--lrf"),       QStringLiteral("2"),
          QStringLiteral("--pasta"),     outputFolder()};
}

QMap<QString, QByteArray> FilesIn(const QString &folder, const QString &extension) {
  QMap<QString, QByteArray> files;
  // QDir::Hidden also lists dot files, and subfolders are not entered. A matching file that cannot
  // be opened is still listed, with empty bytes.
  QDirIterator it(folder, QDir::Files | QDir::Hidden);
  while (it.hasNext()) {
    const QString path = it.next();
    if (!path.endsWith(extension, Qt::CaseInsensitive))
      continue;
    QFile f(path);
    files.insert(QFileInfo(path).fileName(), f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray());
  }
  return files;
}

QMap<QString, QByteArray> ZipContents(const QString &path, QString *error) {
  QMap<QString, QByteArray> entries;
  int code = 0;
  // ZIP_CHECKCONS makes libzip check the archive's consistency on opening. On failure only the
  // error code is available, so it is turned into text through a zip_error_t that must be finished
  // afterwards.
  zip_t *archive = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
  if (!archive) {
    zip_error_t e;
    zip_error_init_with_code(&e, code);
    *error = QStringLiteral("cannot open %1: %2").arg(path, QString::fromLocal8Bit(zip_error_strerror(&e)));
    zip_error_fini(&e);
    return {};
  }
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t stat;
    zip_file_t *file = nullptr;
    // An entry that cannot be stated or opened ends the whole read: the archive is discarded and
    // an empty map is returned with error set. An empty archive also gives an empty map, but
    // leaves error untouched.
    if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat) != 0 ||
        !(file = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0))) {
      *error = QStringLiteral("cannot read entry %1 of %2").arg(i).arg(path);
      zip_discard(archive);
      return {};
    }
    // The buffer is sized from the stat and filled by one read; a short read counts as damage.
    QByteArray bytes(static_cast<qsizetype>(stat.size), '\0');
    const zip_int64_t got = zip_fread(file, bytes.data(), stat.size);
    // Reading past the end checks the entry's CRC.
    char extra = 0;
    const zip_int64_t tail = zip_fread(file, &extra, 1);
    zip_fclose(file);
    // tail must be 0, meaning the end of the entry was reached; 1 means the entry holds more than
    // stated, and -1 means the read or its check failed.
    if (got != static_cast<zip_int64_t>(stat.size) || tail != 0) {
      *error = QStringLiteral("entry %1 of %2 is damaged").arg(QString::fromUtf8(stat.name), path);
      zip_discard(archive);
      return {};
    }
    entries.insert(QString::fromUtf8(stat.name), bytes);
  }
  // Discarding closes without writing anything back, which suits an archive opened read-only.
  zip_discard(archive);
  return entries;
}

} // namespace girn::test
