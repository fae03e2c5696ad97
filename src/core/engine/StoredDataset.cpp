/*
 * Filtering cdsAux by key decides whether the packet exists. A fresh parameterised query then
 * fetches the stored bytes, and ReadDataPacket fills target from them.
 */
#include "engine/StoredDataset.h"

#include "data/DataPacket.h"
#include "data/Errors.h"
#include "db/Firebird.h"

namespace girn {

void LoadStoredDataset(const QString &fileName, Dataset &cdsAux, db::Connection &connection,
                       Dataset &target) {
  cdsAux.setKeyFilter({QStringLiteral("NOMEARQUIVO")}, {fileName});
  if (cdsAux.isEmpty()) {
    target.clear();
    return;
  }
  const Dataset stored = connection.query(QStringLiteral("select * from XMLFORFILES where NOMEARQUIVO = ?"),
                                          {Value::text(fileName)});
  if (stored.isEmpty() || stored.field(u"ARQUIVO").isNull()) {
    target.clear();
    return;
  }
  try {
    ReadDataPacket(stored.field(u"ARQUIVO").asBytes(), target);
  } catch (const FileError &e) {
    // Re-raises with the file name on a second line, so the message shows which stored packet
    // could not be read.
    throw FileError(QStringLiteral("%1\nArquivo: %2").arg(e.message(), fileName));
  }
}

} // namespace girn
