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
  const Millis now = Now();
  Recompute(now);
  RecomputeNotice(now);
}

void AlarmClock::Ticked() {
  const Millis now = Now();
  // The notice minute and the alarm window never share a second, so at most one of the two
  // acts in a tick, and the notice cannot fail the alarm check that follows.
  CheckNotice(now);
  CheckAlarm(now);
  RaiseTicked(now);
}

void AlarmClock::RaiseTicked(Millis now) noexcept {
  try {
    OnTicked.Raise(now);
  } catch (...) {
  }
}

void AlarmClock::CheckAlarm(Millis now) {
  if (!alarmEnabled_) {
    Recompute(now);
    return;
  }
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

Millis AlarmClock::NoticeTime() const {
  const Millis windowOpens = alarmTime_ - alarmTime_ % 1000;
  return (windowOpens - kNoticeLeadMs + kMsPerDay) % kMsPerDay;
}

// The minute may run over midnight (an alarm in the first minute of the day).
bool AlarmClock::InNoticeMinute(Millis now) const {
  return (now - NoticeTime() + kMsPerDay) % kMsPerDay < kNoticeLeadMs;
}

// As the alarm's own flag: due while the time of day is before the notice minute, spent after
// it until midnight. Inside the minute only its very first moment still counts as a minute
// ahead of the alarm.
void AlarmClock::RecomputeNotice(Millis now) {
  noticePending_ = InNoticeMinute(now) ? now == NoticeTime() : now < NoticeTime();
}

void AlarmClock::CheckNotice(Millis now) noexcept {
  if (!InNoticeMinute(now)) {
    RecomputeNotice(now);
    return;
  }
  if (!alarmEnabled_ || !noticePending_) return;
  noticePending_ = false;
  // A courtesy, and it runs inside a tick: an error from it must neither open a message box
  // that holds the clock nor keep the alarm from its minute.
  try {
    OnNotice.Raise();
  } catch (...) {
  }
}

}  // namespace nf::schedule
