#include "engine/Packaging.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <zip.h>

namespace girn {

QString ArchiveFileName(const QString &path) {
  const qsizetype dot = path.lastIndexOf(u'.');
  const QString extension = dot < 0 ? QString() : path.mid(dot);
  if (extension.compare(QStringLiteral(".zip"), Qt::CaseInsensitive) == 0)
    return path;
  return path + QStringLiteral(".zip");
}

namespace {

QString zipError(zip_t *archive) {
  return QString::fromLocal8Bit(zip_strerror(archive));
}

} // namespace

PackResult PackRun(const QString &outputFolder, const QString &archiveName,
                   const std::function<bool(const QString &)> &ask) {
  PackResult result;
  const QString target = outputFolder + archiveName;
  QFile::remove(target);
  result.archivePath = ArchiveFileName(target);
  if (QFileInfo::exists(result.archivePath)) {
    if (!ask || !ask(QStringLiteral("Substituir Arquivo Existente: ") + result.archivePath + u'?')) {
      result.error = QStringLiteral("Arquivo existente mantido.");
      return result;
    }
    if (!QFile::remove(result.archivePath)) {
      result.error = QStringLiteral("Não foi possível substituir ") + result.archivePath;
      return result;
    }
  }

  QStringList files;
  QDirIterator it(outputFolder, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    if (path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive))
      files.append(path);
  }
  files.sort();
  if (files.isEmpty()) {
    result.error = QStringLiteral("Nenhum arquivo CSV em ") + outputFolder;
    return result;
  }

  const QString temporary = result.archivePath + QStringLiteral(".tmp");
  QFile::remove(temporary);
  int code = 0;
  zip_t *archive = zip_open(QFile::encodeName(temporary).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (!archive) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    result.error = QString::fromLocal8Bit(zip_error_strerror(&error));
    zip_error_fini(&error);
    return result;
  }
  for (const QString &path : files) {
    zip_source_t *source = zip_source_file(archive, QFile::encodeName(path).constData(), 0, -1);
    const QByteArray name = QFileInfo(path).fileName().toUtf8();
    if (!source || zip_file_add(archive, name.constData(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_GUESS) < 0) {
      result.error = zipError(archive);
      if (source)
        zip_source_free(source);
      zip_discard(archive);
      QFile::remove(temporary);
      return result;
    }
  }
  if (zip_close(archive) != 0) {
    result.error = zipError(archive);
    zip_discard(archive);
    QFile::remove(temporary);
    return result;
  }
  if (!QFile::rename(temporary, result.archivePath)) {
    result.error = QStringLiteral("Não foi possível gravar ") + result.archivePath;
    QFile::remove(temporary);
    return result;
  }
  result.created = true;
  return result;
}

} // namespace girn
