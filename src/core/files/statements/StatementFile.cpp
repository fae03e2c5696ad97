/*
 * Writes statement files by copying the section packets that XMLFORFILES stores for an annex.
 * WriteStatementFile opens the annex's packet list once and hands it to WriteStatementSection for
 * each section. Each section loads its packet through LoadSectionPacket, which checks the columns
 * and sorts the rows with SortRowsNumerically. Every row is then formatted with FormatSectionLine,
 * and lines are written only when all of them formatted. Unreadable packets, packets missing
 * columns and rows that fail to format go to the run's problem log through LogInvalidPacket, and
 * the run continues with the next section.
 */
#include "files/statements/StatementFile.h"

#include "data/Errors.h"
#include "engine/FieldFormat.h"
#include "engine/GenerationRun.h"
#include "engine/StoredDataset.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <vector>

namespace girn {

namespace {

// Decimals of an amount code: "VL" alone and "VL2" mean 2.
int amountDecimals(QStringView code) {
  // Any other code, such as "VL5", also falls back to 2 decimals.
  if (code == u"VL3")
    return 3;
  if (code == u"VL4")
    return 4;
  return 2;
}

// How one key value orders: NULL (or blank), then numbers, then texts.
struct SortValue {
  // Compared before anything else: 0 for NULL or blank, 1 for a number, 2 for other text.
  int rank = 0;
  // Read only when rank is 1.
  Money number;
  // Read only when rank is 2; it keeps the untrimmed asString text.
  QString text;
};

// A value whose text trims to empty ranks as NULL even in a text column. Integer, Money, Float and
// Text values rank as numbers when asMoney succeeds, so a Text "10" sorts as 10. Text "ABC" makes
// asMoney throw ConversionError and ranks as text. Values of any other type always rank as text.
SortValue sortValueOf(const Value &value) {
  const QString text = value.asString();
  if (value.isNull() || text.trimmed().isEmpty())
    return {};
  switch (value.type()) {
  case Value::Type::Integer:
  case Value::Type::Money:
  case Value::Type::Float:
  case Value::Type::Text:
    // The ConversionError only decides the rank: it is swallowed here, and the value falls through
    // to the text rank.
    try {
      return {1, value.asMoney(), {}};
    } catch (const ConversionError &) {
    }
    break;
  default:
    break;
  }
  return {2, {}, text};
}

// Returns a negative, zero or positive result. Example: 9 and 10 both have rank 1, and 9 < 10
// gives -1. Two NULLs fall through to comparing their empty texts and give 0. Texts "b" and "A"
// compare without case and give a positive result.
int compareSortValues(const SortValue &a, const SortValue &b) {
  if (a.rank != b.rank)
    return a.rank < b.rank ? -1 : 1;
  if (a.rank == 1)
    return a.number == b.number ? 0 : (a.number < b.number ? -1 : 1);
  return a.text.compare(b.text, Qt::CaseInsensitive);
}

// The lines of a loaded section, all or none: a row that cannot be
// formatted leaves the whole section out, logged, rather than half of it in
// the file.
std::optional<QStringList> formatSection(GenerationRun &run, const QString &packet, Dataset &rows,
                                         RecordLayout layout) {
  // Lines are collected here before anything is written, so one bad row leaves the file untouched
  // for the whole section.
  QStringList lines;
  try {
    // Starts from rows.first(), so the cursor the caller left is not kept.
    for (rows.first(); !rows.eof(); rows.next())
      lines.append(FormatSectionLine(rows, layout));
  } catch (const ConversionError &e) {
    // The message comes from FormatSectionLine, which puts the column's name in front of it.
    LogInvalidPacket(run, packet, e.message());
    return std::nullopt;
  }
  return lines;
}

} // namespace

// Stops at whichever is shorter, the layout or count. A one-field layout gives one key, and count
// 0 gives no keys, so no sorting takes place.
QStringList SectionSortKeys(RecordLayout layout, std::size_t count) {
  QStringList keys;
  for (std::size_t i = 0; i < layout.size() && i < count; ++i)
    keys.append(QString::fromUtf16(layout[i].field));
  return keys;
}

// The entry's label is "ARQUIVO <packet>", and every entry gets kRegenerateStatement as its
// remedy.
void LogInvalidPacket(GenerationRun &run, const QString &packet, const QString &what) {
  run.LogProblem(QStringLiteral("ARQUIVO ") + packet, QStringLiteral("ESTRUTURA INVÁLIDA: ") + what,
                 kRegenerateStatement.toString());
}

// The prefix is pasted into a LIKE pattern, so any packet whose name contains it is listed. Its
// row count becomes both the run's partial total and the file's record count.
Dataset OpenStatementPackets(GenerationRun &run, OutputFile &file, const QString &annexPrefix) {
  Dataset packets = run.OpenQuery(
      QStringLiteral(" select * from XMLFORFILES Where NOMEARQUIVO LIKE '%1%' ").arg(annexPrefix));
  run.setPartialTotal(packets.rowCount());
  file.setRecordCount(packets.rowCount());
  return packets;
}

// The checks run in a fixed order: load failure, then no columns, then missing columns, then no
// rows. A packet with no rows and a wrong column set is therefore reported as Invalid, not
// Missing.
SectionPacket LoadSectionPacket(GenerationRun &run, Dataset &packets, const QString &packet,
                                RecordLayout layout, const QStringList &sortKeys, Dataset &target) {
  DataModule &dm = run.dm();
  try {
    LoadStoredDataset(packet, packets, dm.Conexao, target);
  } catch (const FileError &e) {
    target.clear();
    // The loader adds the packet's name on a line of its own; the log's
    // label already names it.
    LogInvalidPacket(run, packet, e.message().section(u'\n', 0, 0));
    return SectionPacket::Invalid;
  }
  if (target.columnCount() == 0)
    return SectionPacket::Missing; // not stored, or stored without content

  // Every absent column is gathered before logging, so one log entry names all of them.
  QStringList missing;
  for (const FieldSpec &field : layout)
    if (!target.hasField(field.field))
      missing.append(QString::fromUtf16(field.field));
  // The sort keys are normally the first layout fields; the contains check stops a key already
  // listed from appearing twice.
  for (const QString &key : sortKeys)
    if (!target.hasField(key) && !missing.contains(key))
      missing.append(key);
  if (!missing.isEmpty()) {
    target.clear();
    LogInvalidPacket(run, packet, missing.join(QStringLiteral(", ")));
    return SectionPacket::Invalid;
  }
  if (target.totalRowCount() == 0) {
    target.clear();
    return SectionPacket::Missing;
  }
  // Only reached with columns and rows present, so every sort key is a known column.
  SortRowsNumerically(target, sortKeys);
  return SectionPacket::Loaded;
}

// The values are collected in layout order and passed to FormatRecord by position. Non-amount
// fields go in as their asString text.
QString FormatSectionLine(const Dataset &rows, RecordLayout layout) {
  QStringList values;
  values.reserve(static_cast<qsizetype>(layout.size()));
  for (const FieldSpec &field : layout) {
    const QStringView code(field.code);
    const Value &value = rows.field(QStringView(field.field));
    // Codes such as "VL3" also start with "VL" and take this amount path.
    if (!code.startsWith(u"VL")) {
      values.append(value.asString());
      continue;
    }
    // Fixed at the layout's decimals before FormatField: the amount's full
    // text could be longer than the field's width, which FormatField cuts
    // before reading.
    try {
      // For example, a VL3 field passes 3 as the decimals to FormatFixed.
      values.append(FormatFixed(amountDecimals(code), value.asMoney()));
    } catch (const ConversionError &e) {
      // The column name is put in front of the original message, so the section log says which
      // field failed.
      throw ConversionError(QString::fromUtf16(field.field) + QStringLiteral(": ") + e.message());
    }
  }
  return FormatRecord(layout, values);
}

// When the packet is Missing or Invalid, or a row fails to format, nothing is written. NextRecord
// still runs once for every section.
void WriteStatementSection(GenerationRun &run, OutputFile &file, Dataset &packets,
                           const StatementSection &section, bool lastSection) {
  const QString packet = QString::fromUtf16(section.packet);
  Dataset rows;
  if (LoadSectionPacket(run, packets, packet, section.layout, SectionSortKeys(section.layout), rows) ==
      SectionPacket::Loaded) {
    if (const auto lines = formatSection(run, packet, rows, section.layout)) {
      // Only the very last line of the last section passes false. Example: a last section with 3
      // lines passes false only at i = 2.
      for (qsizetype i = 0; i < lines->size(); ++i)
        file.WriteLine(lines->at(i), !(lastSection && i + 1 == lines->size()));
    }
  }
  run.NextRecord();
}

void WriteStatementFile(GenerationRun &run, OutputFile &file, const QString &annexPrefix,
                        std::span<const StatementSection> sections) {
  Dataset packets = OpenStatementPackets(run, file, annexPrefix);
  // With no stored packet for the annex, no section runs and progress is never stepped.
  if (packets.isEmpty())
    return;
  // Only the final section gets lastSection set to true.
  for (std::size_t i = 0; i < sections.size(); ++i)
    WriteStatementSection(run, file, packets, sections[i], i + 1 == sections.size());
}

// Each key value is converted once per row before sorting, so the comparator never converts again.
// The rows are then copied into a new dataset in the sorted order.
void SortRowsNumerically(Dataset &rows, const QStringList &keys) {
  const qsizetype count = rows.totalRowCount();
  QList<int> columns;
  for (const QString &key : keys)
    columns.append(rows.requireIndex(key));

  std::vector<std::vector<SortValue>> values(static_cast<std::size_t>(count));
  for (qsizetype r = 0; r < count; ++r)
    for (const int c : columns)
      values[static_cast<std::size_t>(r)].push_back(sortValueOf(rows.valueAt(r, c)));

  std::vector<qsizetype> order(static_cast<std::size_t>(count));
  // Indices are sorted, not rows. stable_sort keeps the stored order among rows whose keys are all
  // equal.
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&values](qsizetype a, qsizetype b) {
    const auto &ka = values[static_cast<std::size_t>(a)];
    const auto &kb = values[static_cast<std::size_t>(b)];
    for (std::size_t k = 0; k < ka.size(); ++k)
      if (const int cmp = compareSortValues(ka[k], kb[k]); cmp != 0)
        return cmp < 0;
    // Equal keys must return false to keep a strict weak ordering.
    return false;
  });

  // A dataset with the same name and columns receives every column of every row in the new order.
  // It then replaces the contents of rows.
  Dataset sorted(rows.name());
  sorted.setColumns(rows.columns());
  for (const qsizetype r : order) {
    Dataset::Row row;
    row.reserve(static_cast<std::size_t>(rows.columnCount()));
    for (int c = 0; c < rows.columnCount(); ++c)
      row.push_back(rows.valueAt(r, c));
    sorted.appendRow(std::move(row));
  }
  rows.assign(sorted);
  // Leaves the cursor on the first sorted row.
  rows.first();
}

} // namespace girn
