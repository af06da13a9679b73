#include "schedule/AlarmClock.h"

#include <utility>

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

AlarmClock::AlarmClock(widgets::Form& owner, std::string name, Platform& platform, Args args)
    : widgets::Control(
          owner, std::move(name), widgets::Kind::Clock,
          Common{.bounds = args.bounds, .font = std::move(args.font), .color = args.background}),
      platform_(platform),
      background_(args.background) {
  ReadSeparator();
  // The face has its text from the start, so the native window is created showing the time.
  DrawFace(Now(), true);
}

Millis AlarmClock::Now() { return TimeOfDay(platform_.GetLocalTime()); }

void AlarmClock::ReadSeparator() {
  // The face has eight cells, one per character; a separator of several characters (the
  // system allows up to three) would not fit them, so only its first character is shown.
  const std::wstring text = platform_.GetLocaleInfoW(win::kLocaleSTime);
  separator_ = text.empty() ? L':' : text.front();
}

void AlarmClock::DrawFace(Millis now, bool whole) {
  const std::wstring text = FormatClock(now, std::wstring(1, separator_));
  const std::wstring& old = Caption();
  unsigned changed = 0;
  for (int i = 0; i < kCells; ++i) {
    const auto at = static_cast<size_t>(i);
    if (whole || at >= old.size() || at >= text.size() || old[at] != text[at]) changed |= 1u << i;
  }
  // Set before the caption: the peer reads it when it hears of the new caption.
  changedCells_ = changed;
  SetCaption(text);
}

void AlarmClock::SettingsChanged() {
  ReadSeparator();
  DrawFace(Now(), true);
}

void AlarmClock::SetAlarmTimeOfDay(Millis timeOfDay) {
  alarmTime_ = (timeOfDay % kMsPerDay + kMsPerDay) % kMsPerDay;
  Recompute(Now());
}

void AlarmClock::Tick() {
  DrawFace(Now(), false);
  CheckAlarm();
}

void AlarmClock::CheckAlarm() {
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

int FitFaceFontHeight(int faceWidth, int faceHeight,
                      const std::function<CellExtent(int characterHeight)>& measure) {
  for (int height = faceHeight * 7 / 10; height > 1; --height) {
    const CellExtent cell = measure(height);
    if (cell.width * AlarmClock::kCells <= faceWidth && cell.height <= faceHeight) return height;
  }
  return 1;
}

}  // namespace nf::schedule
