#pragma once

#include "data/Dataset.h"

#include <QString>

namespace girn::db {
class Connection;
}

namespace girn {

// Loads a data packet that the suite stored in XMLFORFILES (the statement
// tables of the accounting module) into target, replacing its content.
//
// cdsAux holds the caller's list of packets (rows of XMLFORFILES); it is
// filtered to the rows named fileName and the filter is left in force. When
// such a row exists, the packet is read again from XMLFORFILES by its name
// and loaded; when none does, or the stored packet is NULL, target is
// emptied so that no earlier packet's rows are taken for this one's.
// A packet that cannot be read raises FileError (target unchanged); a
// database failure raises DatabaseError.
void LoadStoredDataset(const QString &fileName, Dataset &cdsAux, db::Connection &connection, Dataset &target);

} // namespace girn
