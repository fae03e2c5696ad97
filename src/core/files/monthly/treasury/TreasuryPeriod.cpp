/*
 * Computes the first and last day of the reference month from the run's year and month. January
 * starts on day 2. The end day is the month's length. Both dates are checked, and the function
 * throws if either is invalid, as with month 13.
 */
#include "files/monthly/treasury/TreasuryPeriod.h"

#include "data/Errors.h"
#include "engine/Helpers.h"

namespace girn {

TreasuryPeriod TreasuryPeriodOf(const RunValues &values) {
  const int year = values.exerciseYear.toInt();
  const int month = values.referenceMonth.toInt();
  const QString startDay = values.referenceMonth == u"01" ? QStringLiteral("02") : QStringLiteral("01");
  const QString endDay = QString::number(DaysInMonth(values.monthStart));
  TreasuryPeriod period{QDate(year, month, startDay.toInt()), QDate(year, month, endDay.toInt())};
  // Each date is checked with its own day text, so the error names the day that failed, in
  // day.month.year order.
  for (const auto &[date, day] : {std::pair{period.start, startDay}, std::pair{period.end, endDay}})
    if (!date.isValid())
      throw ConversionError(u'"' + day + u'.' + values.referenceMonth + u'.' + values.exerciseYear +
                            QStringLiteral("\" is not a valid date"));
  return period;
}

} // namespace girn
