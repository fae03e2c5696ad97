#pragma once

#include <QSaveFile>
#include <QString>
#include <QStringView>

namespace girn {

// The record line as it reaches the file: a blank goes between two
// consecutive separators, so "10;;X;" becomes "10; ;X;". A separator at the
// start of the line gets no blank in front. A CR or LF inside the text
// becomes a blank: only the writer ends a record.
QString WriteLineText(QStringView line);

// what + " " + the file + "." and, on a line of its own, why in the user's
// words (a full disk, a missing folder, no permission, ...), the system's
// text in parentheses where it adds something. `what` is, for example,
// "Erro ao gravar o arquivo".
QString FileProblem(const QString &what, const QString &filePath, const QString &systemText);

// "Não foi possível criar a pasta <folder>." and, on a line of its own, why
// in the user's words: a file holds the name, the folder above is missing,
// or it cannot be written to.
QString FolderCreationProblem(const QString &folder);

// One output file, written in Windows-1252 without a byte-order mark and with
// explicit CR LF line ends. The text goes to a temporary file that commit()
// renames to the final name; a writer destroyed without commit() leaves no
// file behind (and an earlier file of that name untouched).
class LineWriter {
public:
  // Throws FileError when the file cannot be created.
  explicit LineWriter(const QString &filePath);
  ~LineWriter();
  LineWriter(const LineWriter &) = delete;
  LineWriter &operator=(const LineWriter &) = delete;

  // Writes the line (see WriteLineText), followed by CR LF when lineEnd is
  // true, and counts it. Throws FileError.
  void WriteLine(const QString &line, bool lineEnd);
  // The only record of a file with nothing to report: "99;" and a line end.
  void WriteNoDataRecord();

  // 1 when the file is opened, plus one per line written: the number of the
  // line the next record will have.
  int lineCounter() const { return m_lineCounter; }
  const QString &filePath() const { return m_filePath; }

  // Makes the file appear under its final name, only when every byte
  // reached the disk. Throws FileError (the file is not published).
  void commit();

private:
  [[noreturn]] void fail(const QString &what, const QString &systemText) const;

  QString m_filePath;
  QSaveFile m_file;
  int m_lineCounter = 1;
  bool m_committed = false;
};

} // namespace girn
