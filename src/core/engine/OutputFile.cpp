/*
 * The entry's writer creates the file at once and can throw FileError.
 */
#include "engine/OutputFile.h"

namespace girn {

OutputFile::OutputFile(QString name, const QString &path) : m_name(std::move(name)), m_writer(path) {}

} // namespace girn
