#pragma once

#include <QString>
#include <QStringList>

namespace girn {

// The generator window's choices as TCEMGPARAM.ini keeps them between
// sessions, section [TCEMG] of the file in the data folder. List choices are
// kept as positions in their lists, as the window always kept them; the
// municipality also keeps its code, because the municipality list is a file
// that may be replaced and a bare position would then name another
// municipality.
struct RememberedChoices {
  static constexpr const char *kFileName = "TCEMGPARAM.ini";

  int municipio = -1;       // MUNICIPIO: position in the municipality list
  QString municipioCodigo;  // MUNICIPIO_COD: the four-digit code
  QString caminho;          // CAMINHO: output folder
  QString entidade;         // ENTIDADE: entity code text
  int mes = -1;             // MES: position in the month list
  int tipoDoc = 2;          // TIPODOC: remittance type (2 = monthly follow-up)
  int tipoLrf = -1;         // TIPOLRF: position in the LRF list
  bool chLicitacao = false; // CHLICITACAO

  // A missing file or key gives the defaults above.
  static RememberedChoices load(const QString &dataFolder);
  // Raises FileError when the file cannot be written.
  void save(const QString &dataFolder) const;

  static QString filePath(const QString &dataFolder);

  // The position of the remembered municipality in `entries`: the entry
  // whose code is the remembered code when a code is kept (-1 when the list
  // no longer has it), else the remembered position when it is in range.
  int municipalityIndex(const QStringList &entries) const;
};

// The municipality list: one entry per line, "NNNN - NAME". Blank lines and
// lines that do not start with four digits (comments) are left out. The file
// may be UTF-8 or Windows-1252. A missing file gives an empty list.
QStringList LoadMunicipalityList(const QString &path);

// The four-digit code an entry or a typed text starts with; empty when it
// does not start with four digits.
QString MunicipalityCodeOf(const QString &entry);

} // namespace girn
