/*
 * Turns record text into the bytes of an output file, and write failures into messages in the
 * user's words. LineWriter writes through a QSaveFile, so nothing appears under the final name
 * before commit(). Every failure goes through fail, which throws FileError carrying FileProblem's
 * text.
 */
#include "engine/LineWriter.h"

#include "data/Errors.h"
#include "data/FileCommit.h"
#include "data/Win1252.h"
#include "engine/FieldFormat.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>

namespace girn {

QString WriteLineText(QStringView line) {
  QString out;
  out.reserve(line.size() + 8);
  for (qsizetype i = 0; i < line.size(); ++i) {
    // The test looks at the input's previous character, so ";;;" gives "; ; ;", and a CR between
    // two separators becomes a blank without adding another.
    if (i > 0 && line[i] == u';' && line[i - 1] == u';')
      out += u' ';
    // The line end is the writer's; a break inside the text (a part of the
    // line built without FormatField) would split the record in two.
    out += line[i] == u'\r' || line[i] == u'\n' ? QChar(u' ') : line[i];
  }
  return out;
}

namespace {

QString nativePath(const QString &path) {
  QString p = QDir::toNativeSeparators(path);
  // Trailing separators are stripped so the parent lookup and the message refer to the folder
  // itself; at least one character always remains.
  while (p.size() > 1 && (p.endsWith(u'/') || p.endsWith(u'\\')))
    p.chop(1);
  return p;
}

// Why `path` (a file, or a folder when `folder`) cannot be created or
// written. The system's own text, in English, is kept only when nothing
// more precise can be said.
QString problemReason(const QString &path, bool folder, const QString &systemText) {
  // Checked in order: a name clash with the other kind of entry, a missing parent, an unwritable
  // parent, then a read-only file. The first that holds is reported.
  const QFileInfo info(nativePath(path));
  if (info.exists() && folder && !info.isDir())
    return QStringLiteral("Já existe um arquivo com esse nome.");
  if (info.exists() && !folder && info.isDir())
    return QStringLiteral("Já existe uma pasta com esse nome.");
  const QFileInfo parent(info.absolutePath());
  if (!parent.isDir())
    return QStringLiteral("A pasta %1 não existe.").arg(nativePath(parent.filePath()));
  if (!parent.isWritable())
    return QStringLiteral("Sem permissão de gravação na pasta %1.").arg(nativePath(parent.filePath()));
  if (!folder && info.exists() && !info.isWritable())
    return QStringLiteral("O arquivo está protegido contra gravação ou aberto em outro programa.");
  return WriteFailureReason(systemText);
}

} // namespace

QString FileProblem(const QString &what, const QString &filePath, const QString &systemText) {
  return QStringLiteral("%1 %2.\r%3")
      .arg(what, QDir::toNativeSeparators(filePath), problemReason(filePath, false, systemText));
}

QString FolderCreationProblem(const QString &folder) {
  return QStringLiteral("Não foi possível criar a pasta %1.\r%2")
      .arg(nativePath(folder), problemReason(folder, true, QString()));
}

LineWriter::LineWriter(const QString &filePath) : m_filePath(filePath), m_file(filePath) {
  if (!m_file.open(QIODevice::WriteOnly))
    fail(QStringLiteral("Não foi possível criar o arquivo"), m_file.errorString());
}

LineWriter::~LineWriter() {
  if (!m_committed)
    m_file.cancelWriting();
}

void LineWriter::WriteLine(const QString &line, bool lineEnd) {
  QByteArray bytes = ToWin1252(WriteLineText(line));
  if (lineEnd)
    bytes.append("\r\n", 2);
  // errno is cleared just before the write, so any value it holds afterwards comes from this
  // write.
  errno = 0;
  if (m_file.write(bytes) != bytes.size())
    fail(QStringLiteral("Erro ao gravar o arquivo"), LastWriteError(m_file));
  // Reached only after a complete write, since fail never returns.
  ++m_lineCounter;
}

void LineWriter::WriteNoDataRecord() {
  WriteLine(FormatField(u"TF", 2, QStringLiteral("99")), true);
}

void LineWriter::commit() {
  // A second commit does nothing. m_committed is set only after success, so after a failed commit
  // the destructor still cancels the temporary file.
  if (m_committed)
    return;
  QString why;
  if (!CommitWhole(m_file, &why))
    fail(QStringLiteral("Erro ao gravar o arquivo"), why);
  m_committed = true;
}

void LineWriter::fail(const QString &what, const QString &systemText) const {
  throw FileError(FileProblem(what, m_filePath, systemText));
}

} // namespace girn
