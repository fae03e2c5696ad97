#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace girn::test {

// A private copy of the demonstration installation (the databases
// scripts/demo builds, made once per test run by CTest) in the suite's
// layout: GIRN.INI, GIRN_8/Cidades/Demo/ARQ2016/GIRN2016.FDB and
// GIRN_8/TABDEF with TCE_PCASP.FDB and MG_Receita.xml; and an output folder.
class DemoInstallation {
public:
  DemoInstallation();

  // Where GIRN.INI lies (the program folder of an in-process run).
  QString folder() const { return m_dir.path(); }
  QString iniPath() const;
  QString databasePath() const;
  QString outputFolder() const;

  // The arguments after "gerar" for `type` (IP, AIP, AM, BALANCETE, DCASP),
  // March 2016, municipality 3106, entity 1, half-yearly LRF reports.
  QStringList generateArgs(const QString &type) const;

private:
  QTemporaryDir m_dir;
};

// The files of a folder whose names end in `extension` (compared without
// case), by name, with their bytes.
QMap<QString, QByteArray> FilesIn(const QString &folder, const QString &extension);

// The entries of a ZIP archive with their bytes, each read whole and
// checked against its CRC; nullopt-like empty result and `error` set when the
// archive cannot be opened or an entry cannot be read.
QMap<QString, QByteArray> ZipContents(const QString &path, QString *error);

} // namespace girn::test
