#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace girn {

class GenerationRun;

// The five remittance types, by their index in the type box.
enum class RemittanceType { InstrPlan = 0, IncluProg = 1, AcompMens = 2, Balancete = 3, DemoContabeis = 4 };

using GeneratorFn = void (*)(GenerationRun &);

// One generator of a type, in the order in which the run calls it. The item
// number ties it to its catalogue entry; the generator itself passes its
// caption to BeginFile.
struct RunStep {
  QString itemNumber;
  GeneratorFn generator;
};

struct RemittanceTypeInfo {
  RemittanceType type;
  QString caption;       // entry of the type box
  QString catalogueName; // the check list it fills
  QString subfolder;     // under the output folder, without separator
  QString archivePrefix; // "AM_", before the municipality code
  bool withOrgan;        // organ code in the archive name
  bool withMonth;        // month in the archive name
  QStringList catalogue; // entries of the check list, in display order
  bool usesMonth;        // month box enabled (else the LRF box)
};

const RemittanceTypeInfo &TypeInfo(RemittanceType type);
std::optional<RemittanceType> TypeByIndex(int index);
// Accepts the command line's short names: IP, AIP, AM, BALANCETE, DCASP.
std::optional<RemittanceType> TypeByShortName(const QString &name);

// The generators of a type that exist, in run order.
QList<RunStep> RunSteps(RemittanceType type);

// The file name of a catalogue entry ("4.02 PESSOA – Pessoas ..." -> "PESSOA"),
// by the same tokenising as BeginFile.
QString FileNameOfCaption(const QString &caption);
QStringList CaptionTokens(const QString &caption);

// An entry whose last eight characters read "(VETADO)" is never ticked.
bool IsVetoed(const QString &entry);

// The twelve month entries and the thirteenth.
QStringList MonthEntries();

} // namespace girn
