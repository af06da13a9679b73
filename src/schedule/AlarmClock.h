#pragma once

#include <string>

#include "platform/Platform.h"
#include "platform/TimeOfDay.h"
#include "widgets/Clock.h"
#include "widgets/Event.h"

namespace nf::schedule {

// The main window's clock with its alarm: after each tick's face is drawn, the alarm is
// checked against the time of day. The alarm's window opens at a whole second, so the ticks
// the clock skips within a second (see Clock::Tick) never delay it.
class AlarmClock : public widgets::Clock {
 public:
  using widgets::Clock::Clock;

  bool AlarmEnabled() const { return alarmEnabled_; }
  // A plain switch: writing it has no other effect.
  void SetAlarmEnabled(bool enabled) { alarmEnabled_ = enabled; }
  Millis AlarmTime() const { return alarmTime_; }
  bool AlarmPending() const { return alarmPending_; }
  // Stores the time of day and decides against the current time whether the alarm is still
  // due today. Leaves AlarmEnabled alone. A value of a day or more keeps only its time of
  // day, as a date-and-time value drops its date.
  void SetAlarmTimeOfDay(Millis timeOfDay);

  widgets::Event<> OnAlarm;

  // The notice: the minute before the alarm's window opens, from the window's whole second
  // less a minute up to it. While the alarm is on, the first tick in it raises OnNotice, once
  // a day like the alarm itself; not when the alarm time was set later in that minute (the
  // user has just chosen it). The notice has no part in when the alarm fires.
  static constexpr Millis kNoticeLeadMs = 60'000;
  bool NoticePending() const { return noticePending_; }
  // The first moment of the notice minute for the current alarm time.
  Millis NoticeTime() const;
  widgets::Event<> OnNotice;
  // After the alarm and the notice have been checked in a tick, with the time read for it: for
  // what counts down to the alarm. Like the notice, it has no part in when the alarm fires.
  widgets::Event<Millis> OnTicked;

 protected:
  void Ticked() override;

 private:
  void Recompute(Millis now);
  bool InNoticeMinute(Millis now) const;
  void RecomputeNotice(Millis now);
  void CheckNotice(Millis now) noexcept;
  void CheckAlarm(Millis now);
  void RaiseTicked(Millis now) noexcept;

  Millis alarmTime_ = 0;
  bool alarmEnabled_ = false;
  bool alarmPending_ = true;
  bool noticePending_ = true;
};

}  // namespace nf::schedule
