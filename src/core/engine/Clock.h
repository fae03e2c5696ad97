#pragma once

#include <QDate>
#include <QDateTime>

namespace girn {

// Where the engine takes the current date and time from, so a run can be
// repeated with a fixed "today".
class Clock {
public:
  virtual ~Clock();
  virtual QDateTime now() const = 0;
  QDate today() const { return now().date(); }
};

// The machine's local date and time.
class SystemClock final : public Clock {
public:
  QDateTime now() const override;
};

// A date and time that changes only when set.
class FixedClock final : public Clock {
public:
  explicit FixedClock(QDateTime now) : m_now(std::move(now)) {}
  explicit FixedClock(QDate today) : m_now(today, QTime(0, 0)) {}

  QDateTime now() const override { return m_now; }
  void setNow(QDateTime now) { m_now = std::move(now); }
  void setToday(QDate today) { m_now = QDateTime(today, QTime(0, 0)); }

private:
  QDateTime m_now;
};

} // namespace girn
