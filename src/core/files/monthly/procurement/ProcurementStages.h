#pragma once

#include <QString>

namespace girn {

class GenerationRun;
class OutputFile;

// RESPLIC: the persons responsible for the phases of each procurement
// homologated in the month and the members of its commission.
void AcompMens_RESPLIC(GenerationRun &run, OutputFile &file);
// RESPLIC's commission members (one parameter: the month).
QString ResplicMembersSql();
// HABLIC: the qualified suppliers, their registrations, certificates and
// partners.
void AcompMens_HABLIC(GenerationRun &run, OutputFile &file);
// JULGLIC: the winning prices per item and the judgement date.
void AcompMens_JULGLIC(GenerationRun &run, OutputFile &file);
// HOMOLIC: the homologated prices per item and the homologation dates.
void AcompMens_HOMOLIC(GenerationRun &run, OutputFile &file);
// PARELIC: the opinions on each procurement.
void AcompMens_PARELIC(GenerationRun &run, OutputFile &file);

} // namespace girn
