#pragma once

#include "engine/LineWriter.h"

#include <QString>

namespace girn {

// The file of one catalogue entry while its generator writes it. The run
// opens it before calling the generator and commits it when the generator
// returns; when the generator throws, the file is dropped and nothing
// appears under its name.
class OutputFile {
public:
  // Throws FileError when the file cannot be created.
  OutputFile(QString name, const QString &path);

  // "ORGAO": the file's name as the catalogue gives it, without extension.
  const QString &name() const { return m_name; }
  // "ORGAO.CSV"
  QString fullName() const { return m_name + QStringLiteral(".CSV"); }
  const QString &path() const { return m_writer.filePath(); }

  // Writes one record line (see WriteLineText), followed by CR LF unless
  // lineEnd is false.
  void WriteLine(const QString &line, bool lineEnd = true) { m_writer.WriteLine(line, lineEnd); }
  // The only record of a file with nothing to report: "99;".
  void WriteNoDataRecord() { m_writer.WriteNoDataRecord(); }
  // The number the next record line will have (1 for the first).
  int lineCounter() const { return m_writer.lineCounter(); }

  // The records the file reports in the file list, counted as the file's
  // layout defines them (usually the rows of its main query). A file that
  // reports none shows "Nenhuma Informação" whatever it holds.
  void setRecordCount(qsizetype count) { m_records = count; }
  qsizetype recordCount() const { return m_records; }

  // Makes the file appear under its final name. Throws FileError.
  void commit() { m_writer.commit(); }

private:
  QString m_name;
  LineWriter m_writer;
  qsizetype m_records = 0;
};

} // namespace girn
