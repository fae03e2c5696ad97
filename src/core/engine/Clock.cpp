/*
 * Out-of-line Clock destructor and the system clock's local time.
 */
#include "engine/Clock.h"

namespace girn {

Clock::~Clock() = default;

QDateTime SystemClock::now() const {
  return QDateTime::currentDateTime();
}

} // namespace girn
