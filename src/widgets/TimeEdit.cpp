#include "widgets/TimeEdit.h"

#include <cwctype>
#include <utility>

#include "widgets/Application.h"
#include "widgets/Form.h"

namespace nf::widgets {

namespace {

bool IsSeparator(wchar_t key) { return key == L':' || key == L'.'; }
bool IsDigit(wchar_t key) { return key >= L'0' && key <= L'9'; }

constexpr int kHourEnd = 2;    // "HH|:MM"
constexpr int kMinuteEnd = 5;  // "HH:MM|"

// A whole time, as text that comes in at once gives it (another program's text, a paste, a
// drop): blanks around it are ignored, and what is anything but all of a time is none, however
// much of one it begins with.
std::optional<Millis> WholeTime(const std::wstring& text) {
  Millis t = 0;
  if (!ParseHourMinute(text, t)) return std::nullopt;
  return t;
}

// The hour and minute a field's text shows; its text is always a time.
Hms Shown(const std::wstring& text) {
  Millis t = 0;
  ParseHourMinute(text, t);
  return SplitTime(t);
}

}  // namespace

std::optional<TimeEntry::Shown> TimeEntry::ReadFromHours(const std::wstring& keys) const {
  enum class Part { Hours, AfterHours, Minutes, Done };
  Part part = Part::Hours;
  Shown s{.hour = baseHour_, .minute = baseMinute_, .caret = 0};
  bool firstHourDigit = true;
  bool firstMinuteDigit = true;
  for (const wchar_t key : keys) {
    if (!IsDigit(key) && !IsSeparator(key)) return std::nullopt;
    const int digit = key - L'0';
    switch (part) {
      case Part::Hours:
        if (IsSeparator(key)) {
          part = Part::Minutes;  // one hour digit or none: the hours are what they are
          s.caret = TimeEntry::kMinutesStart;
        } else if (firstHourDigit) {
          firstHourDigit = false;
          s.hour = digit;
          // No hour starts with 3 or more: that digit is the whole hour.
          if (digit > 2) {
            part = Part::AfterHours;
            s.caret = TimeEntry::kMinutesStart;
          } else {
            s.caret = kHourEnd;
          }
        } else {
          const int hour = s.hour * 10 + digit;
          if (hour > 23) return std::nullopt;
          s.hour = hour;
          part = Part::AfterHours;
          s.caret = TimeEntry::kMinutesStart;
        }
        break;
      case Part::AfterHours:
      case Part::Minutes:
        if (IsSeparator(key)) {
          if (part == Part::Minutes) return std::nullopt;  // a second separator
          part = Part::Minutes;
        } else if (firstMinuteDigit) {
          firstMinuteDigit = false;
          s.minute = digit;
          s.caret = kMinuteEnd;
          part = digit > 5 ? Part::Done : Part::Minutes;
        } else {
          s.minute = s.minute * 10 + digit;
          part = Part::Done;
        }
        break;
      case Part::Done:
        return std::nullopt;
    }
  }
  s.complete = part == Part::Done;
  return s;
}

std::optional<TimeEntry::Shown> TimeEntry::ReadMinutesOnly(const std::wstring& keys) const {
  Shown s{.hour = baseHour_, .minute = baseMinute_, .caret = kMinutesStart};
  bool first = true;
  bool done = false;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const wchar_t key = keys[i];
    // A separator typed before the minutes is the one the caret already stands after.
    if (IsSeparator(key) && i == 0) continue;
    if (!IsDigit(key) || done) return std::nullopt;
    const int digit = key - L'0';
    if (first) {
      first = false;
      s.minute = digit;
      done = digit > 5;
    } else {
      s.minute = s.minute * 10 + digit;
      done = true;
    }
    s.caret = kMinuteEnd;
  }
  return s;
}

std::optional<TimeEntry::Shown> TimeEntry::Read(const std::wstring& keys) const {
  if (fromMinutes_) {
    // Typing on past the minutes means a whole time: read it again from the hours.
    if (auto minutes = ReadMinutesOnly(keys)) return minutes;
  }
  return ReadFromHours(keys);
}

std::optional<TimeEntry::Shown> TimeEntry::Type(wchar_t key) {
  std::wstring keys = keys_ + key;
  auto shown = Read(keys);
  if (shown) keys_ = std::move(keys);
  return shown;
}

std::optional<TimeEntry::Shown> TimeEntry::Back() {
  if (keys_.empty()) return std::nullopt;
  keys_.pop_back();
  if (keys_.empty()) {
    return Shown{
        .hour = baseHour_, .minute = baseMinute_, .caret = fromMinutes_ ? kMinutesStart : 0};
  }
  return Read(keys_);
}

TimeEdit::TimeEdit(Form& owner, std::string name, Args args)
    : Control(owner, std::move(name), Kind::TimeEdit,
              Common{.bounds = args.bounds,
                     .caption = FormatHourMinute(0),
                     .font = args.font,
                     .showHint = args.showHint}),
      args_(std::move(args)) {
  SetHint(args_.hint);
}

Millis TimeEdit::Value() const {
  Millis shown = 0;
  if (modified_ && ParseHourMinute(Caption(), shown)) return shown;
  return value_;
}

void TimeEdit::SetValue(Millis timeOfDay) {
  timeOfDay %= kMsPerDay;
  if (timeOfDay < 0) timeOfDay += kMsPerDay;
  modified_ = false;
  entry_.reset();
  undo_.clear();
  Store(timeOfDay);
}

void TimeEdit::SetTextColor(Color color) {
  if (textColor_ == color) return;
  textColor_ = color;
  Notify(Prop::Look);
}

void TimeEdit::SetButtonTransparency(ButtonTransparency t) {
  if (transparency_ == t) return;
  transparency_ = t;
  Notify(Prop::Look);
}

void TimeEdit::Refuse() { Owner().App().platform().MessageBeep(win::kMbOk); }

void TimeEdit::ShowTyped(const std::wstring& text, bool keepUndo) {
  if (keepUndo) undo_ = Caption();
  if (text == Caption()) return;
  modified_ = true;
  SetCaption(text);
}

void TimeEdit::ShowEntry(const TimeEntry::Shown& shown, bool keepUndo) {
  ShowTyped(FormatHourMinute(MakeTime(shown.hour, shown.minute)), keepUndo);
  caret_ = shown.caret;
  entryComplete_ = shown.complete;
}

bool TimeEdit::UserTypes(wchar_t key, int caret) {
  if (!Enabled()) return false;
  // A whole time typed: the next key begins anew where the caret now is.
  if (entry_ && entryComplete_) entry_.reset();
  const bool starting = !entry_;
  if (starting) {
    const Hms shown = Shown(Caption());
    entry_.emplace(shown.hour, shown.minute, caret);
  }
  const auto result = entry_->Type(key);
  if (!result) {
    if (starting) entry_.reset();
    Refuse();
    return false;
  }
  ShowEntry(*result, starting);
  return true;
}

bool TimeEdit::UserBackspace() {
  if (!Enabled()) return false;
  const auto result = entry_ ? entry_->Back() : std::nullopt;
  if (!result) {
    Refuse();
    return false;
  }
  ShowEntry(*result, false);
  return true;
}

void TimeEdit::UserDeletes() { Refuse(); }

bool TimeEdit::UserPastes(const std::wstring& text) {
  if (!Enabled()) return false;
  const auto time = WholeTime(text);
  if (!time) {
    Refuse();
    return false;
  }
  // A value, not keys: whatever was being typed ends, and the next key starts anew.
  entry_.reset();
  ShowTyped(FormatHourMinute(*time), true);
  // Entered by the user even when it is the time shown: it is taken without seconds.
  modified_ = true;
  caret_ = kMinuteEnd;
  return true;
}

void TimeEdit::UserUndo() {
  if (!Enabled() || undo_.empty()) return;
  entry_.reset();
  std::wstring before = std::exchange(undo_, Caption());
  if (before == Caption()) return;
  modified_ = true;
  SetCaption(before);
}

bool TimeEdit::TextFromOutside(const std::wstring& text) {
  if (!Enabled()) return false;
  const auto time = WholeTime(text);
  if (!time) return false;
  const Millis typed = *time;
  entry_.reset();
  undo_.clear();
  // The same hour and minute over an untouched value: nothing changed, the seconds stay.
  if (!modified_ && FormatHourMinute(typed) == Caption()) return true;
  modified_ = false;
  Store(typed);
  return true;
}

void TimeEdit::UserEdited(const std::wstring& text) {
  const auto time = Enabled() ? WholeTime(text) : std::nullopt;
  if (time) {
    entry_.reset();
    ShowTyped(FormatHourMinute(*time), true);
  }
  // The field shows the time in its own form, or the one it had when the text was none.
  Notify(Prop::Caption);
}

void TimeEdit::UserSpin(int steps, bool hourPart) {
  if (!Enabled()) return;
  entry_.reset();
  const std::wstring before = Caption();
  Commit();
  const Hms shown = SplitTime(value_);
  constexpr int kMinutesPerDay = 24 * 60;
  int minutes = shown.hour * 60 + shown.minute + steps * (hourPart ? 60 : 1);
  minutes = ((minutes % kMinutesPerDay) + kMinutesPerDay) % kMinutesPerDay;
  Store(MakeTime(minutes / 60, minutes % 60));
  undo_ = before;
}

void TimeEdit::FocusLost() {
  entry_.reset();
  Commit();
}

void TimeEdit::Commit() {
  if (!modified_) return;
  modified_ = false;
  Millis typed = 0;
  if (ParseHourMinute(Caption(), typed)) {
    Store(typed);
  } else {
    SetCaption(FormatHourMinute(value_));
  }
}

void TimeEdit::Store(Millis value) {
  const bool changed = value != value_;
  value_ = value;
  SetCaption(FormatHourMinute(value_));
  if (changed) {
    Notify(Prop::Value);
    OnChange.Raise();
  }
}

}  // namespace nf::widgets
