#pragma once

#include <cstdint>
#include <string>

#include "platform/Platform.h"

namespace nf {

// A time of day in whole milliseconds since midnight, 0 .. 86 399 999. Integer arithmetic
// keeps alarm comparisons exact where a fraction of a day would drift.
using Millis = std::int32_t;
inline constexpr Millis kMsPerDay = 86'400'000;

struct Hms {
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
};

constexpr Millis MakeTime(int hour, int minute, int second = 0, int millisecond = 0) {
  return ((hour * 60 + minute) * 60 + second) * 1000 + millisecond;
}

constexpr Hms SplitTime(Millis t) {
  return Hms{t / 3'600'000, t / 60'000 % 60, t / 1000 % 60, t % 1000};
}

inline Millis TimeOfDay(const SystemTime& st) {
  return MakeTime(st.hour, st.minute, st.second, st.milliseconds);
}

// "HH:MM", 24-hour.
std::wstring FormatHourMinute(Millis t);
// "HH<sep>MM<sep>SS", 24-hour, two digits each.
std::wstring FormatClock(Millis t, const std::wstring& separator);
// Reads what a user types into a time field: hours and minutes separated by ':' or '.', or
// three/four bare digits ("930", "2330"); blanks around are ignored. Returns false for
// anything else or for a time outside the day.
bool ParseHourMinute(const std::wstring& text, Millis& out);

}  // namespace nf
