#pragma once

// Statement packets for the statement-file tests: packets are built as the
// accounting module stores them and put into XMLFORFILES, the remittance is
// run, and the written file is compared byte for byte.

#include "data/DataPacket.h"
#include "support/RunFixture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

// File contents show as text in failures, line ends spelled out.
inline void PrintTo(const QByteArray &bytes, std::ostream *os) {
  *os << '"';
  for (const char c : bytes) {
    if (c == '\r')
      *os << "\\r";
    else if (c == '\n')
      *os << "\\n";
    else
      *os << c;
  }
  *os << '"';
}

namespace girn::test {

// One packet row: its record type, its statement column (FASE or
// EXERCICIO) and the base of its amounts: the k-th amount column of the
// layout holds base + k + 0,25, so a field taken from the wrong column shows.
struct RowSpec {
  int type;
  int column;
  int base;
};

// One section of a file: its packet, its amount columns in the layout's
// order, its rows in the packet's order and the lines expected in the file,
// in file order and without line ends.
struct SectionCase {
  const char *packet;
  std::vector<const char *> amounts;
  std::vector<RowSpec> rows;
  std::vector<const char *> lines;
};

struct FileCase {
  const char *file;        // "BO.CSV"
  const char *columnField; // "FASE" or "EXERCICIO"
  std::vector<SectionCase> sections;
  // False when the file has a further section that the case leaves out.
  bool lastSectionEndsFile = true;
};

// The packet of a section with its amount columns in reverse order and a
// description that no layout reads, so that only the column names tie the
// values to the fields; amounts as four-decimal fixed columns.
inline QByteArray SectionPacket(const char *columnField, const SectionCase &section) {
  Dataset ds;
  QList<Column> columns = {{QStringLiteral("DESCRICAO"), Value::Type::Text, 60, 0},
                           {QStringLiteral("TIPO_REGISTRO"), Value::Type::Integer, 0, 0},
                           {QString::fromLatin1(columnField), Value::Type::Integer, 0, 0}};
  for (auto it = section.amounts.rbegin(); it != section.amounts.rend(); ++it)
    columns.append({QString::fromLatin1(*it), Value::Type::Money, 18, 4});
  ds.setColumns(columns);
  for (const RowSpec &r : section.rows) {
    Dataset::Row row = {Value::text(QStringLiteral("LINHA DO DEMONSTRATIVO")), Value::integer(r.type),
                        Value::integer(r.column)};
    for (auto k = static_cast<qint64>(section.amounts.size()) - 1; k >= 0; --k)
      row.push_back(Value::money(Money::fromUnits((r.base + k) * Money::kUnit + 2500)));
    ds.appendRow(std::move(row));
  }
  return WriteDataPacket(ds);
}

inline void StorePacket(RunFixture &f, const QString &name, const QByteArray &packet) {
  f.db.connection().execute(QStringLiteral("INSERT INTO XMLFORFILES (NOMEARQUIVO, ARQUIVO) VALUES (?, ?)"),
                            {Value::text(name), Value::blob(packet)});
}

inline void StorePacket(RunFixture &f, const QString &name, const Dataset &packet) {
  StorePacket(f, name, WriteDataPacket(packet));
}

inline void ClearPackets(RunFixture &f) {
  f.db.connection().execute(QStringLiteral("DELETE FROM XMLFORFILES"));
}

inline Value PacketValue(Value::Type type, const QString &text) {
  switch (type) {
  case Value::Type::Integer:
    return Value::integer(text.toLongLong());
  case Value::Type::Money:
    return Value::money(*Money::parse(text, u','));
  case Value::Type::Float:
    return Value::floating(QString(text).replace(u',', u'.').toDouble());
  default:
    return Value::text(text);
  }
}

// A packet with the given columns (Integer for the record type, statement
// column and source of funds, Money for amounts unless `types` says
// otherwise) and rows of texts: "" is NULL, integers and amounts are read
// from their text with a decimal comma; texts beyond the columns are
// dropped.
inline Dataset MakePacket(const QStringList &columns, const QList<QStringList> &rows,
                          const QList<Value::Type> &types = {}) {
  Dataset ds;
  QList<Column> cols;
  for (qsizetype i = 0; i < columns.size(); ++i) {
    Value::Type type = columns[i].startsWith(u"VL_") ? Value::Type::Money : Value::Type::Integer;
    if (i < types.size())
      type = types[i];
    cols.append({columns[i], type, type == Value::Type::Text ? 20 : 18, type == Value::Type::Money ? 4 : 0});
  }
  ds.setColumns(cols);
  for (const QStringList &texts : rows) {
    Dataset::Row row(static_cast<std::size_t>(cols.size()));
    for (qsizetype i = 0; i < texts.size() && i < cols.size(); ++i)
      if (!texts[i].isEmpty())
        row[static_cast<std::size_t>(i)] = PacketValue(cols[i].type, texts[i]);
    ds.appendRow(std::move(row));
  }
  return ds;
}

// Runs the whole statements remittance with the CSV files kept and returns
// the outcome; the caller reads the files.
inline RunOutcome RunStatements(RunFixture &f) {
  RunChoices choices = f.choices(RemittanceType::DemoContabeis);
  choices.zip = false;
  return f.run(choices);
}

inline QByteArray StatementFile(RunFixture &f, const char *file) {
  return RunFixture::readFile(f.typeFolder(RemittanceType::DemoContabeis) + QString::fromLatin1(file));
}

// Lines joined by CR LF; the last one ends with CR LF only when asked.
inline QByteArray JoinLines(const std::vector<QByteArray> &lines, bool lastLineEnd) {
  QByteArray out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    out += lines[i];
    if (i + 1 < lines.size() || lastLineEnd)
      out += "\r\n";
  }
  return out;
}

// Every section of a file stored alone gives exactly its lines, each with
// CR LF except in the file's last section, whose last line has none; all
// sections stored together give them in the file's order, out of the rows'
// order in the packets, the very last line without CR LF.
inline void CheckFileSections(RunFixture &f, const FileCase &file) {
  std::vector<QByteArray> all;
  for (std::size_t s = 0; s < file.sections.size(); ++s) {
    const SectionCase &section = file.sections[s];
    SCOPED_TRACE(section.packet);
    ClearPackets(f);
    StorePacket(f, QString::fromLatin1(section.packet), SectionPacket(file.columnField, section));
    const RunOutcome outcome = RunStatements(f);
    EXPECT_EQ(outcome.errors, 0);
    std::vector<QByteArray> lines(section.lines.begin(), section.lines.end());
    const bool endsFile = file.lastSectionEndsFile && s + 1 == file.sections.size();
    EXPECT_EQ(StatementFile(f, file.file), JoinLines(lines, !endsFile));
    all.insert(all.end(), lines.begin(), lines.end());
  }
  ClearPackets(f);
  for (const SectionCase &section : file.sections)
    StorePacket(f, QString::fromLatin1(section.packet), SectionPacket(file.columnField, section));
  const RunOutcome outcome = RunStatements(f);
  EXPECT_EQ(outcome.errors, 0);
  EXPECT_EQ(StatementFile(f, file.file), JoinLines(all, !file.lastSectionEndsFile));
  bool found = false;
  for (const FileRow &row : outcome.files)
    if (row.name == QString::fromLatin1(file.file)) {
      found = true;
      EXPECT_EQ(row.lines, static_cast<int>(all.size()));
      EXPECT_EQ(row.records, static_cast<int>(file.sections.size()));
      EXPECT_EQ(row.state, FileState::Success);
    }
  EXPECT_TRUE(found);
}

} // namespace girn::test
