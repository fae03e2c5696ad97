#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace girn {

class GenerationRun;
class OutputFile;

// The five remittance types, by their index in the type box.
enum class RemittanceType { InstrPlan = 0, IncluProg = 1, AcompMens = 2, Balancete = 3, DemoContabeis = 4 };

// Writes one file of a remittance into the file the run opened for it.
using GeneratorFn = void (*)(GenerationRun &, OutputFile &);
// Brings the accounting database into the form the generators expect;
// runs at the start of every run of its type.
using PrepareFn = void (*)(GenerationRun &);

// One file of a type's catalogue: its entry as the check list shows it
// ("4.02 ORGAO - Órgãos": item number, file name, description) and the
// generator that writes it. An entry without a generator is listed but
// produces nothing.
struct CatalogueEntry {
  QString text;
  GeneratorFn generator = nullptr;

  QString itemNumber() const { return text.left(4); }
  QString fileName() const;
};

// The files of one remittance type, in display order, which is also the
// order in which a run writes them.
struct RemittanceCatalogue {
  QList<CatalogueEntry> entries;
  PrepareFn prepare = nullptr;

  QStringList texts() const;
};

// Hands the run the catalogue of a type; tests hand it their own.
using CatalogueFn = std::function<const RemittanceCatalogue &(RemittanceType)>;

struct RemittanceTypeInfo {
  RemittanceType type;
  QString caption;       // entry of the type box
  QString catalogueName; // the check list it fills
  QString subfolder;     // under the output folder, without separator
  QString archivePrefix; // "AM_", before the municipality code
  bool withOrgan;        // organ code in the archive name
  bool withMonth;        // month in the archive name
  bool usesMonth;        // the run asks for a month: month box enabled (else the LRF box)
};

const RemittanceTypeInfo &TypeInfo(RemittanceType type);
std::optional<RemittanceType> TypeByIndex(int index);
// Accepts the command line's short names: IP, AIP, AM, BALANCETE, DCASP.
std::optional<RemittanceType> TypeByShortName(const QString &name);

// The file name of a catalogue entry ("4.02 PESSOA – Pessoas ..." -> "PESSOA"):
// the second token when the entry is split at hyphens and blanks.
QString FileNameOfCaption(const QString &caption);
QStringList CaptionTokens(const QString &caption);

// An entry whose last eight characters read "(VETADO)" is never ticked.
bool IsVetoed(const QString &entry);

// The twelve month entries and the thirteenth.
QStringList MonthEntries();

} // namespace girn
