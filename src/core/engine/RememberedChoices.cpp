/*
 * Reads and writes the [TCEMG] section of the INI file in the data folder, and reads the
 * municipality list. load() fills each field from its key and falls back to the field's default
 * when the key is missing or not an integer. save() first loads the existing file so that keys and
 * sections it does not set survive, then writes all eight keys. municipalityIndex() links the two:
 * it prefers the stored code over the stored position.
 */
#include "engine/RememberedChoices.h"

#include "data/Win1252.h"
#include "shell/IniFile.h"

#include <QDir>
#include <QFile>

namespace girn {

namespace {

const QString kSection = QStringLiteral("TCEMG");

// As the Windows INI functions read an integer: anything else gives the
// default.
int readInteger(const IniFile &ini, const QString &key, int defaultValue) {
  bool ok = false;
  // The value is trimmed first, so " 12 " gives 12; "12a" or an empty value gives the default.
  const int v = ini.value(kSection, key).trimmed().toInt(&ok);
  return ok ? v : defaultValue;
}

} // namespace

QString RememberedChoices::filePath(const QString &dataFolder) {
  return QDir(dataFolder).filePath(QString::fromLatin1(kFileName));
}

RememberedChoices RememberedChoices::load(const QString &dataFolder) {
  const IniFile ini = IniFile::load(filePath(dataFolder));
  RememberedChoices c;
  c.municipio = readInteger(ini, QStringLiteral("MUNICIPIO"), -1);
  // Text that does not start with four digits is kept as an empty code, and municipalityIndex()
  // then falls back to the stored position.
  c.municipioCodigo = MunicipalityCodeOf(ini.value(kSection, QStringLiteral("MUNICIPIO_COD")).trimmed());
  c.caminho = ini.value(kSection, QStringLiteral("CAMINHO"));
  c.entidade = ini.value(kSection, QStringLiteral("ENTIDADE"));
  c.mes = readInteger(ini, QStringLiteral("MES"), -1);
  c.tipoDoc = readInteger(ini, QStringLiteral("TIPODOC"), 2);
  c.tipoLrf = readInteger(ini, QStringLiteral("TIPOLRF"), -1);
  // Any integer other than 0 counts as true; a missing key or a non-integer gives false.
  c.chLicitacao = readInteger(ini, QStringLiteral("CHLICITACAO"), 0) != 0;
  return c;
}

void RememberedChoices::save(const QString &dataFolder) const {
  const QString path = filePath(dataFolder);
  // Loading before writing keeps whatever else the file holds.
  IniFile ini = IniFile::load(path);
  ini.setValue(kSection, QStringLiteral("MUNICIPIO"), QString::number(municipio));
  ini.setValue(kSection, QStringLiteral("MUNICIPIO_COD"), municipioCodigo);
  ini.setValue(kSection, QStringLiteral("CAMINHO"), caminho);
  ini.setValue(kSection, QStringLiteral("ENTIDADE"), entidade);
  ini.setValue(kSection, QStringLiteral("MES"), QString::number(mes));
  ini.setValue(kSection, QStringLiteral("TIPODOC"), QString::number(tipoDoc));
  ini.setValue(kSection, QStringLiteral("TIPOLRF"), QString::number(tipoLrf));
  ini.setValue(kSection, QStringLiteral("CHLICITACAO"),
               chLicitacao ? QStringLiteral("1") : QStringLiteral("0"));
  ini.save(path);
}

int RememberedChoices::municipalityIndex(const QStringList &entries) const {
  // Once a code is kept, the stored position is ignored, even when no entry has that code.
  if (!municipioCodigo.isEmpty()) {
    for (qsizetype i = 0; i < entries.size(); ++i)
      if (MunicipalityCodeOf(entries[i]) == municipioCodigo)
        return static_cast<int>(i);
    return -1;
  }
  // The position is used only when it is in range: municipio 5 with 3 entries gives -1.
  return municipio >= 0 && municipio < entries.size() ? municipio : -1;
}

QStringList LoadMunicipalityList(const QString &path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly))
    return {};
  const QByteArray bytes = f.readAll();
  // UTF-8 is used whenever the bytes are valid UTF-8; otherwise they are read as Windows-1252.
  const QString text = IsValidUtf8(bytes) ? QString::fromUtf8(bytes) : FromWin1252(bytes);
  QStringList entries;
  for (QString line : text.split(u'\n')) {
    // Trimming also removes the '\r' that CRLF line ends leave after the split on '\n'.
    line = line.trimmed();
    if (!MunicipalityCodeOf(line).isEmpty())
      entries.append(line);
  }
  return entries;
}

QString MunicipalityCodeOf(const QString &entry) {
  const QString code = entry.left(4);
  // left(4) of a shorter text returns the whole text, hence the size check: "12" gives an empty
  // code.
  if (code.size() != 4)
    return {};
  for (const QChar c : code)
    if (c < u'0' || c > u'9')
      return {};
  return code;
}

} // namespace girn
