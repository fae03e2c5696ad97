#pragma once

#include "data/Dataset.h"
#include "engine/RecordLayout.h"

#include <QString>
#include <QStringList>

#include <span>

namespace girn {

class GenerationRun;
class OutputFile;

// The accounting module computes each statement and stores its tables in
// XMLFORFILES as data packets, one packet per section of a SICOM file; the
// statement files copy them line by line.

// One section of a statement file: the packet it copies and the layout of
// its lines. The layout's field names are the packet's column names; its
// first two fields, the record type (TIPO_REGISTRO) and the statement's
// column (FASE or EXERCICIO), are also the section's sort keys.
struct StatementSection {
  const char16_t *packet;
  RecordLayout layout;
};

// The sort keys of a section: its layout's first `count` field names.
QStringList SectionSortKeys(RecordLayout layout, std::size_t count = 2);

// The remedy of every invalid packet.
inline constexpr QStringView kRegenerateStatement = u"GERAR NOVAMENTE O DEMONSTRATIVO NO SISTEMA CONTÁBIL.";

// The annex's list of stored packets (XMLFORFILES rows named
// annexPrefix...); the file counts its rows as its records.
Dataset OpenStatementPackets(GenerationRun &run, OutputFile &file, const QString &annexPrefix);

enum class SectionPacket {
  Loaded,  // rows to copy
  Missing, // not stored, stored without content, or without rows
  Invalid, // cannot be read or lacks a column; logged
};

// Loads a section's packet into target (through LoadStoredDataset over the
// annex's packet list), checks that it has every column of the layout and
// the sort keys, and sorts its rows by sortKeys. An invalid packet is logged
// as an error of the file ("ARQUIVO <packet>", "ESTRUTURA INVÁLIDA: <what>")
// and the run goes on. target is emptied unless Loaded.
SectionPacket LoadSectionPacket(GenerationRun &run, Dataset &packets, const QString &packet,
                                RecordLayout layout, const QStringList &sortKeys, Dataset &target);

// The line of the current row of a loaded section: each field of the layout
// taken from the column of its name; amounts ("VL" codes) exactly as stored,
// rendered with the code's decimals. Throws ConversionError naming the
// column when an amount is not a number.
QString FormatSectionLine(const Dataset &rows, RecordLayout layout);

// Logs a section packet that cannot be copied; the run goes on.
void LogInvalidPacket(GenerationRun &run, const QString &packet, const QString &what);

// One plain section: one line per packet row, in sort order. In the file's
// last section (lastSection) the last line ends without CR LF. A section
// whose rows cannot all be formatted is logged and left out whole. Steps the
// file's progress.
void WriteStatementSection(GenerationRun &run, OutputFile &file, Dataset &packets,
                           const StatementSection &section, bool lastSection);

// A statement file made only of plain sections, in the given order. With no
// packet of the annex stored the file is left empty.
void WriteStatementFile(GenerationRun &run, OutputFile &file, const QString &annexPrefix,
                        std::span<const StatementSection> sections);

// Stable sort of all rows by the key columns, each compared as a number when
// its value is one (integer, amount, or text that reads as a number), so
// that 9 comes before 10 whichever way the packet typed the column. NULLs
// come first, then numbers, then other texts without regard to case.
void SortRowsNumerically(Dataset &rows, const QStringList &keys);

} // namespace girn
