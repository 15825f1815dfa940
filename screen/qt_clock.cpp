/*
 * Reads the UTC time once and splits that one value, so date and time cannot straddle midnight.
 */
#include "qt_clock.hpp"

#include <QDateTime>

namespace challenges::gui {

platform::DateTime QtClock::Now() {
  const QDateTime now = QDateTime::currentDateTimeUtc();
  const QDate date = now.date();
  const QTime time = now.time();
  return {date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second()};
}

}  // namespace challenges::gui
