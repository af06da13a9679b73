/*
 * Turns times of day into two-digit text and reads typed times back. Formatting splits a Millis
 * value with SplitTime and appends digit pairs; parsing trims the text, cuts it into hours and
 * minutes, checks both and joins them with MakeTime. No state is kept between calls.
 */
#include "platform/TimeOfDay.h"

#include <cwctype>

namespace nf {
namespace {

void AppendTwoDigits(std::wstring& out, int value) {
  out += static_cast<wchar_t>(L'0' + value / 10 % 10);
  out += static_cast<wchar_t>(L'0' + value % 10);
}

// Takes one or two ASCII digits and nothing else. On failure `out` may hold a partial value ("1x"
// leaves 1), so it counts only when the result is true.
bool ParseNumber(const std::wstring& text, int& out) {
  if (text.empty() || text.size() > 2) return false;
  out = 0;
  for (wchar_t c : text) {
    if (c < L'0' || c > L'9') return false;
    out = out * 10 + (c - L'0');
  }
  return true;
}

std::wstring Trim(const std::wstring& text) {
  size_t first = 0, last = text.size();
  while (first < last && std::iswspace(text[first])) ++first;
  while (last > first && std::iswspace(text[last - 1])) --last;
  return text.substr(first, last - first);
}

}  // namespace

std::wstring FormatHourMinute(Millis t) {
  const Hms hms = SplitTime(t);
  std::wstring out;
  AppendTwoDigits(out, hms.hour);
  out += L':';
  AppendTwoDigits(out, hms.minute);
  return out;
}

std::wstring FormatClock(Millis t, const std::wstring& separator) {
  const Hms hms = SplitTime(t);
  std::wstring out;
  AppendTwoDigits(out, hms.hour);
  out += separator;
  AppendTwoDigits(out, hms.minute);
  out += separator;
  AppendTwoDigits(out, hms.second);
  return out;
}

bool ParseHourMinute(const std::wstring& raw, Millis& out) {
  const std::wstring text = Trim(raw);
  std::wstring hours, minutes;
  const size_t sep = text.find_first_of(L":.");
  if (sep != std::wstring::npos) {
    hours = text.substr(0, sep);
    minutes = text.substr(sep + 1);
  } else if (text.size() == 3 || text.size() == 4) {
    // The last two digits are the minutes: "930" gives "9" and "30".
    hours = text.substr(0, text.size() - 2);
    minutes = text.substr(text.size() - 2);
  } else {
    return false;
  }
  int h = 0, m = 0;
  // Hours may have one digit but minutes need two, so "9:5" is refused rather than guessed at.
  if (!ParseNumber(hours, h) || minutes.size() != 2 || !ParseNumber(minutes, m)) return false;
  if (h > 23 || m > 59) return false;
  out = MakeTime(h, m);
  return true;
}

}  // namespace nf
