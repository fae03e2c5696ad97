/*
 * Packs the run's CSV files into one ZIP archive in the output folder. PackRun settles the
 * archive's name, asking before it replaces an existing one, and gathers every .csv under the
 * output folder. It keeps one file per case-folded bare name, warning about the others and about
 * files this run did not write. BuildZip then assembles the archive in memory, and a QSaveFile
 * writes it. Each entry comes either from PackAhead's precompressed data, fed through
 * deflatedSourceCallback, or from a buffer the ZIP library compresses itself.
 */
#include "engine/Packaging.h"

#include "data/FileCommit.h"
#include "engine/LineWriter.h"
#include "engine/PackAhead.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QSet>

#include <algorithm>
#include <cerrno>

#include <cstdlib>
#include <cstring>

#include <zip.h>

namespace girn {

// Example: "REMESSA" becomes "REMESSA.zip", while "REMESSA.ZIP" is kept, since the extension is
// compared without regard to case.
QString ArchiveFileName(const QString &path) {
  const qsizetype dot = path.lastIndexOf(u'.');
  const QString extension = dot < 0 ? QString() : path.mid(dot);
  if (extension.compare(QStringLiteral(".zip"), Qt::CaseInsensitive) == 0)
    return path;
  return path + QStringLiteral(".zip");
}

namespace {

QString zipError(zip_error_t *error) {
  return QString::fromLocal8Bit(zip_error_strerror(error));
}

// An entry deflated ahead of packing, handed to the ZIP library as data
// already in the entry's method, which it copies as it is.
struct DeflatedSource {
  // The whole state belongs to the ZIP source once zip_source_function succeeds, and
  // ZIP_SOURCE_FREE deletes it.
  DeflatedEntry entry;
  // Offset of the next byte READ hands out; OPEN resets it so the entry can be read again from the
  // start.
  qint64 position = 0;
  // Set on failure and reported through ZIP_SOURCE_ERROR.
  zip_error_t error;
};

zip_int64_t deflatedSourceCallback(void *state, void *data, zip_uint64_t length, zip_source_cmd_t command) {
  auto *source = static_cast<DeflatedSource *>(state);
  switch (command) {
  case ZIP_SOURCE_OPEN:
    source->position = 0;
    return 0;
  case ZIP_SOURCE_READ: {
    // Each read hands out at most the bytes left, returning 0 at the end; the requested length is
    // capped at INT64_MAX before it is compared.
    const qint64 left = source->entry.deflated.size() - source->position;
    const qint64 n = qMin<qint64>(left, static_cast<qint64>(qMin<zip_uint64_t>(length, INT64_MAX)));
    std::memcpy(data, source->entry.deflated.constData() + source->position, static_cast<std::size_t>(n));
    source->position += n;
    return n;
  }
  case ZIP_SOURCE_CLOSE:
    return 0;
  case ZIP_SOURCE_STAT: {
    auto *st = static_cast<zip_stat_t *>(data);
    zip_stat_init(st);
    // The stat reports the original bytes' size and CRC and the deflated length as comp_size; all
    // three must describe the data READ returns.
    st->valid = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_CRC |
                ZIP_STAT_ENCRYPTION_METHOD;
    st->size = static_cast<zip_uint64_t>(source->entry.size);
    st->comp_size = static_cast<zip_uint64_t>(source->entry.deflated.size());
    st->comp_method = ZIP_CM_DEFLATE;
    st->encryption_method = ZIP_EM_NONE;
    st->crc = source->entry.crc;
    return sizeof(*st);
  }
  case ZIP_SOURCE_GET_FILE_ATTRIBUTES: {
    // What the library's own deflate writes: version 2.0 needed, the
    // "maximum compression" option bits.
    if (length < sizeof(zip_file_attributes_t)) {
      zip_error_set(&source->error, ZIP_ER_INVAL, 0);
      return -1;
    }
    auto *attributes = static_cast<zip_file_attributes_t *>(data);
    attributes->valid |= ZIP_FILE_ATTRIBUTES_VERSION_NEEDED | ZIP_FILE_ATTRIBUTES_GENERAL_PURPOSE_BIT_FLAGS;
    attributes->version_needed = 20;
    attributes->general_purpose_bit_flags = 0x0002;
    attributes->general_purpose_bit_mask = 0x0006;
    return sizeof(*attributes);
  }
  case ZIP_SOURCE_ERROR:
    return zip_error_to_data(&source->error, data, length);
  case ZIP_SOURCE_FREE:
    // Frees the state allocated in entrySource.
    zip_error_fini(&source->error);
    delete source;
    return 0;
  case ZIP_SOURCE_SUPPORTS:
    // The command list ends with -1, as zip_source_make_command_bitmap expects.
    return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                          ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, ZIP_SOURCE_GET_FILE_ATTRIBUTES,
                                          static_cast<zip_source_cmd_t>(-1));
  default:
    // Any other command fails with ZIP_ER_OPNOTSUPP.
    zip_error_set(&source->error, ZIP_ER_OPNOTSUPP, 0);
    return -1;
  }
}

// The source of one file's entry: its deflated form when it was compressed
// ahead from these very bytes, else the bytes for the library to compress.
zip_source_t *entrySource(zip_t *archive, const QString &path, const QByteArray &data, PackAhead *ahead) {
  // Precompressed data is used only when take confirms it was made from these bytes.
  if (std::optional<DeflatedEntry> entry = ahead ? ahead->take(path, data) : std::nullopt) {
    auto *state = new DeflatedSource{std::move(*entry), 0, {}};
    zip_error_init(&state->error);
    zip_source_t *source = zip_source_function(archive, deflatedSourceCallback, state);
    // When no source was made, nothing owns the state, so it is freed here.
    if (!source) {
      zip_error_fini(&state->error);
      delete state;
    }
    return source;
  }
  // At least one byte is allocated, so an empty file still gets a real pointer. The final argument
  // 1 hands the copy to the library to free with the source; it is freed here only when no source
  // was made.
  void *copy = std::malloc(static_cast<std::size_t>(qMax<qsizetype>(1, data.size())));
  std::memcpy(copy, data.constData(), static_cast<std::size_t>(data.size()));
  zip_source_t *source = zip_source_buffer(archive, copy, static_cast<zip_uint64_t>(data.size()), 1);
  if (!source)
    std::free(copy);
  return source;
}

// The archive is assembled in memory from files read through Qt, so paths
// never pass through the ZIP library's own (platform-dependent) file names.
// A null array means failure, with the reason in `error`.
QByteArray BuildZip(const QStringList &files, PackAhead *ahead, QString *error) {
  zip_error_t zerror;
  zip_error_init(&zerror);
  zip_source_t *buffer = zip_source_buffer_create(nullptr, 0, 0, &zerror);
  zip_t *archive = buffer ? zip_open_from_source(buffer, ZIP_TRUNCATE, &zerror) : nullptr;
  if (!archive) {
    *error = zipError(&zerror);
    if (buffer)
      zip_source_free(buffer);
    zip_error_fini(&zerror);
    return {};
  }
  zip_source_keep(buffer); // outlives the archive, which writes into it on close
  // Every failure from here on releases the archive, the kept buffer and the error through this
  // lambda, and returns a null array.
  auto fail = [&](const QString &why) {
    *error = why;
    zip_discard(archive);
    zip_source_free(buffer);
    zip_error_fini(&zerror);
    return QByteArray();
  };
  for (const QString &path : files) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
      return fail(QStringLiteral("Não foi possível ler ") + path + QStringLiteral(": ") + file.errorString());
    const QByteArray data = file.readAll();
    zip_source_t *source = entrySource(archive, path, data, ahead);
    if (!source)
      return fail(QString::fromLocal8Bit(zip_strerror(archive)));
    // Entries carry only the bare name, so a file from a subfolder lands at the archive's root;
    // PackRun therefore passes one file per name.
    const QByteArray name = QFileInfo(path).fileName().toUtf8();
    const zip_int64_t index =
        zip_file_add(archive, name.constData(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_GUESS);
    // When zip_file_add fails, the source still belongs to the caller, hence the free below.
    if (index < 0) {
      zip_source_free(source);
      return fail(QString::fromLocal8Bit(zip_strerror(archive)));
    }
    // Each entry keeps its file's modification time.
    zip_file_set_mtime(archive, static_cast<zip_uint64_t>(index),
                       static_cast<time_t>(QFileInfo(path).lastModified().toSecsSinceEpoch()), 0);
  }
  // zip_close is where the library reads every source and writes the archive into the kept buffer.
  if (zip_close(archive) != 0)
    return fail(QString::fromLocal8Bit(zip_strerror(archive)));

  QByteArray bytes;
  zip_stat_t stat;
  // The finished bytes are read back from the buffer; a short read leaves a null array, which is
  // reported as the assembly failure below.
  if (zip_source_stat(buffer, &stat) == 0 && zip_source_open(buffer) == 0) {
    bytes.resize(static_cast<qsizetype>(stat.size));
    const zip_int64_t got = zip_source_read(buffer, bytes.data(), stat.size);
    zip_source_close(buffer);
    if (got != static_cast<zip_int64_t>(stat.size))
      bytes = QByteArray();
  }
  if (bytes.isNull())
    *error = QStringLiteral("Não foi possível montar o arquivo compactado.");
  zip_source_free(buffer);
  zip_error_fini(&zerror);
  return bytes;
}

// A "*.CSV" of the output folder's tree.
struct Candidate {
  QString path;
  int depth = 0; // 0 in the output folder itself
  // True when the path is among the files this run wrote.
  bool written = false;
};

QString cleanAbsolute(const QString &path) {
  // Absolute and cleaned, so one file reached through different spellings compares equal.
  return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

// In path order, which is the order of the archive.
QList<Candidate> csvFilesIn(const QString &outputFolder, const QStringList &writtenFiles) {
  QSet<QString> written;
  for (const QString &path : writtenFiles)
    written.insert(cleanAbsolute(path));
  const QString root = cleanAbsolute(outputFolder);
  QList<Candidate> found;
  QDirIterator it(outputFolder, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    if (!path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive))
      continue;
    const QString absolute = cleanAbsolute(path);
    // Depth counts the separators of the path relative to the output folder: "A.CSV" gives 0,
    // "sub/A.CSV" gives 1.
    const int depth = static_cast<int>(QDir(root).relativeFilePath(absolute).count(u'/'));
    found.append({path, depth, written.contains(absolute)});
  }
  // Sorted by case-sensitive QString comparison, so the archive order does not depend on the order
  // the iterator returns.
  std::sort(found.begin(), found.end(),
            [](const Candidate &a, const Candidate &b) { return a.path < b.path; });
  return found;
}

// Bare names are compared without case, as the court's system and Windows
// compare them.
QString nameKey(const QString &path) {
  return QFileInfo(path).fileName().toCaseFolded();
}

// One file per bare name (the key) goes into the archive: the run's own
// file, else the one nearest the output folder, else the first by path.
QHash<QString, QString> keptFiles(const QList<Candidate> &candidates) {
  QList<Candidate> byPreference = candidates;
  // Written files come first, then shallower ones; stable_sort keeps the path order among equals,
  // so the first by path wins ties. Example: an unwritten "A.csv" at depth 0 and a written
  // "sub/a.CSV" share the key "a.csv", and the written one is kept.
  std::stable_sort(byPreference.begin(), byPreference.end(), [](const Candidate &a, const Candidate &b) {
    if (a.written != b.written)
      return a.written;
    return a.depth < b.depth;
  });
  QHash<QString, QString> kept;
  for (const Candidate &c : byPreference)
    if (!kept.contains(nameKey(c.path)))
      kept.insert(nameKey(c.path), c.path);
  return kept;
}

PackWarning notWrittenWarning(const QString &path) {
  const QFileInfo info(path);
  return {QStringLiteral("ARQUIVO ") + info.fileName(),
          QStringLiteral("NÃO FOI GERADO NESTA EXECUÇÃO (MODIFICADO EM %1).")
              .arg(info.lastModified().toString(QStringLiteral("dd/MM/yyyy hh:mm"))),
          QStringLiteral("CONFIRMAR SE O ARQUIVO DEVE SEGUIR NA REMESSA OU GERÁ-LO NOVAMENTE.")};
}

PackWarning leftOutWarning(const QString &outputFolder, const QString &path, const QString &keptPath) {
  // Two files with the same case-folded name in one folder can differ only in letter case, which
  // is what the first message says.
  const bool sameFolder = QFileInfo(path).absolutePath() == QFileInfo(keptPath).absolutePath();
  return {QStringLiteral("ARQUIVO ") + QDir::toNativeSeparators(QDir(outputFolder).relativeFilePath(path)),
          sameFolder ? QStringLiteral("NOME REPETIDO NA MESMA PASTA, SÓ COM OUTRAS MAIÚSCULAS E MINÚSCULAS; "
                                      "NÃO FOI INCLUÍDO NA REMESSA.")
                     : QStringLiteral("NOME REPETIDO EM OUTRA PASTA; NÃO FOI INCLUÍDO NA REMESSA."),
          QStringLiteral("REMOVER OU RENOMEAR O ARQUIVO REPETIDO.")};
}

} // namespace

PackResult PackRun(const QString &outputFolder, const QString &archiveName,
                   const std::function<bool(const QString &)> &ask, const QStringList &writtenFiles,
                   PackAhead *ahead) {
  PackResult result;
  const QString target = outputFolder + archiveName;
  QFile::remove(target);
  result.archivePath = ArchiveFileName(target);
  if (QFileInfo::exists(result.archivePath)) {
    // Without a callback, an existing archive is kept and packing stops.
    if (!ask || !ask(QStringLiteral("Substituir Arquivo Existente: ") + result.archivePath + u'?')) {
      result.error = QStringLiteral("Arquivo existente mantido.");
      return result;
    }
    if (!QFile::remove(result.archivePath)) {
      result.error = QStringLiteral("Não foi possível substituir ") + result.archivePath;
      return result;
    }
  }

  // Set once the name is settled, so a result whose error came before this point has nameChosen
  // false.
  result.nameChosen = true;

  const QList<Candidate> candidates = csvFilesIn(outputFolder, writtenFiles);
  if (candidates.isEmpty()) {
    result.error = QStringLiteral("Nenhum arquivo CSV em ") + outputFolder;
    return result;
  }
  QStringList files;
  QList<PackWarning> warnings;
  const QHash<QString, QString> kept = keptFiles(candidates);
  for (const Candidate &c : candidates) {
    const QString keptPath = kept.value(nameKey(c.path));
    // A candidate not kept under its name is left out with a warning; a kept file from an earlier
    // run goes in but is flagged.
    if (keptPath != c.path) {
      warnings.append(leftOutWarning(outputFolder, c.path, keptPath));
      continue;
    }
    files.append(c.path);
    if (!c.written)
      warnings.append(notWrittenWarning(c.path));
  }

  QString error;
  const QByteArray bytes = BuildZip(files, ahead, &error);
  if (bytes.isNull()) {
    result.error = error;
    return result;
  }
  QSaveFile out(result.archivePath);
  QString why;
  // errno is cleared so its value afterwards comes only from this open or write.
  errno = 0;
  if (!out.open(QIODevice::WriteOnly))
    why = LastWriteError(out);
  else if (out.write(bytes) != bytes.size())
    why = LastWriteError(out);
  // The archive appears under its name only when the whole write and CommitWhole succeed;
  // otherwise the QSaveFile drops its temporary file.
  if (!why.isEmpty() || !CommitWhole(out, &why)) {
    result.error = FileProblem(QStringLiteral("Erro ao gravar o arquivo"), result.archivePath, why);
    return result;
  }
  result.created = true;
  // Warnings are returned only with a created archive.
  result.warnings = warnings;
  return result;
}

} // namespace girn
