#include "schedule/AlarmClock.h"

namespace nf::schedule {
namespace {

// Hours, minutes and seconds compared as whole numbers: the window runs from the alarm's
// whole second to the end of its minute, whatever the milliseconds of either side.
bool InAlarmWindow(Millis now, Millis alarm) {
  const Hms n = SplitTime(now);
  const Hms a = SplitTime(alarm);
  return n.hour == a.hour && n.minute == a.minute && n.second >= a.second;
}

}  // namespace

void AlarmClock::SetAlarmTimeOfDay(Millis timeOfDay) {
  alarmTime_ = (timeOfDay % kMsPerDay + kMsPerDay) % kMsPerDay;
  Recompute(Now());
}

void AlarmClock::Ticked() {
  if (!alarmEnabled_) {
    Recompute(Now());
    return;
  }
  const Millis now = Now();
  if (!InAlarmWindow(now, alarmTime_)) {
    Recompute(now);
    return;
  }
  if (!alarmPending_) return;
  // Cleared before the handler runs, so a handler that ticks again, or fails, cannot make
  // the same window fire twice.
  alarmPending_ = false;
  OnAlarm.Raise();
}

void AlarmClock::Recompute(Millis now) { alarmPending_ = now < alarmTime_ || alarmTime_ == 0; }

}  // namespace nf::schedule
