// The INI reader: GIRN.INI, TCEMGPARAM.ini and the program's settings are
// edited by hand.
#include "shell/IniFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
  girn::IniFile ini = girn::IniFile::parse(bytes);
  (void)ini.value(QStringLiteral("GIRN"), QStringLiteral("Ano"));
  ini.setValue(QStringLiteral("TCEMG"), QStringLiteral("CAMINHO"), QString::fromLatin1(bytes.left(64)));
  // A value never breaks the file's lines.
  const QString value = ini.value(QStringLiteral("TCEMG"), QStringLiteral("CAMINHO"));
  if (value.contains(u'\r') || value.contains(u'\n'))
    std::abort();
  // Writing and reading again settles: characters Windows-1252 lacks become
  // "?" on the first write, and bytes that happen to form UTF-8 are read as
  // UTF-8 (each time shorter), so a few rounds reach a fixed point.
  QByteArray written = ini.toBytes();
  for (int round = 0;; ++round) {
    const QByteArray again = girn::IniFile::parse(written).toBytes();
    if (again == written)
      break;
    if (round == 16)
      std::abort();
    written = again;
  }
  return 0;
}
