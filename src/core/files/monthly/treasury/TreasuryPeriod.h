#pragma once

#include "engine/GenerationRun.h"

#include <QDate>

namespace girn {

// The days the bank and cash files read: the month, except that January
// starts on its second day (the first holds the balances brought forward
// from the year before, which belong to the opening balance).
struct TreasuryPeriod {
  QDate start;
  QDate end;
};

// Throws ConversionError when the month has no calendar dates (month 13),
// as the database refuses such a date.
TreasuryPeriod TreasuryPeriodOf(const RunValues &values);

} // namespace girn
