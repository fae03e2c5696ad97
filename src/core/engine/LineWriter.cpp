#include "engine/LineWriter.h"

#include "data/Errors.h"
#include "data/Win1252.h"
#include "engine/FieldFormat.h"

#include <QDir>

namespace girn {

QString WriteLineText(QStringView line) {
  QString out;
  out.reserve(line.size() + 8);
  for (qsizetype i = 0; i < line.size(); ++i) {
    if (i > 0 && line[i] == u';' && line[i - 1] == u';')
      out += u' ';
    out += line[i];
  }
  return out;
}

LineWriter::LineWriter(const QString &filePath) : m_filePath(filePath), m_file(filePath) {
  if (!m_file.open(QIODevice::WriteOnly))
    fail(QStringLiteral("Não foi possível criar o arquivo"));
}

LineWriter::~LineWriter() {
  if (!m_committed)
    m_file.cancelWriting();
}

void LineWriter::WriteLine(const QString &line, bool lineEnd) {
  QByteArray bytes = ToWin1252(WriteLineText(line));
  if (lineEnd)
    bytes.append("\r\n", 2);
  if (m_file.write(bytes) != bytes.size())
    fail(QStringLiteral("Erro ao gravar o arquivo"));
  ++m_lineCounter;
}

void LineWriter::WriteNoDataRecord() {
  WriteLine(FormatField(u"TF", 2, QStringLiteral("99")), true);
}

void LineWriter::commit() {
  if (m_committed)
    return;
  if (!m_file.commit())
    fail(QStringLiteral("Erro ao gravar o arquivo"));
  m_committed = true;
}

void LineWriter::fail(const QString &what) const {
  throw FileError(
      QStringLiteral("%1 %2.\r%3").arg(what, QDir::toNativeSeparators(m_filePath), m_file.errorString()));
}

} // namespace girn
