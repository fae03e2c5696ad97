#pragma once

#include "data/Dataset.h"

#include <QByteArray>
#include <QString>

namespace girn {

// The XML data packet of the suite's client datasets:
//
//   <?xml version="1.0" standalone="yes"?><DATAPACKET Version="2.0">
//   <METADATA><FIELDS><FIELD attrname="X" fieldtype="string" WIDTH="10"/>...</FIELDS>
//   <PARAMS/></METADATA><ROWDATA><ROW X="..."/>...</ROWDATA></DATAPACKET>
//
// Values are written in the packet's own forms ('.' as decimal separator,
// dates yyyymmdd, times hh:mm:ssmmm, date and time yyyymmddThh:mm:ssmmm,
// booleans TRUE/FALSE, binary data in base64); a NULL value is left out of
// its ROW. Amounts (fixed, fixedFMT) are read exactly as girn::Money.
//
// Packets written by other programs may carry no encoding declaration and
// hold Windows-1252 bytes: the reader takes UTF-8 when the declaration says
// so or when the bytes are well-formed UTF-8, and Windows-1252 otherwise.
// A packet that cannot be read raises FileError "Pacote de dados inválido:
// <what> (linha N)".

// Replaces target's columns and rows (its name stays) and goes to the first
// row. On error target is left as it was.
void ReadDataPacket(const QByteArray &bytes, Dataset &target);

// Every row of the source, whatever its filter, as a UTF-8 packet.
QByteArray WriteDataPacket(const Dataset &source);

// Reads a packet file into a dataset named datasetName. Throws FileError.
Dataset ReadDataPacketFile(const QString &path, const QString &datasetName);

// Writes the packet to a temporary file and renames it over path once
// complete. Throws FileError.
void WriteDataPacketFile(const QString &path, const Dataset &source);

} // namespace girn
