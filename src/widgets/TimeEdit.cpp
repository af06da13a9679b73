#include "widgets/TimeEdit.h"

#include <utility>

namespace nf::widgets {

TimeEdit::TimeEdit(Form& owner, std::string name, Args args)
    : Control(owner, std::move(name), Kind::TimeEdit,
              Common{.bounds = args.bounds,
                     .caption = FormatHourMinute(0),
                     .font = args.font,
                     .showHint = args.showHint}),
      args_(std::move(args)) {
  SetHint(args_.hint);
}

void TimeEdit::SetValue(Millis timeOfDay) {
  timeOfDay %= kMsPerDay;
  if (timeOfDay < 0) timeOfDay += kMsPerDay;
  modified_ = false;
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

void TimeEdit::UserEdited(const std::wstring& text) {
  if (text == Caption()) return;
  modified_ = true;
  // The native field already shows this text; the model follows it without echoing it back.
  SetCaption(text);
}

void TimeEdit::UserSpin(int steps, bool hourPart) {
  if (!Enabled()) return;
  Commit();
  const Hms shown = SplitTime(value_);
  constexpr int kMinutesPerDay = 24 * 60;
  int minutes = shown.hour * 60 + shown.minute + steps * (hourPart ? 60 : 1);
  minutes = ((minutes % kMinutesPerDay) + kMinutesPerDay) % kMinutesPerDay;
  Store(MakeTime(minutes / 60, minutes % 60));
}

void TimeEdit::FocusLost() { Commit(); }

void TimeEdit::Commit() {
  if (!modified_) return;
  modified_ = false;
  Millis typed = 0;
  if (ParseHourMinute(Caption(), typed)) {
    Store(typed);
  } else {
    // Not a time: the field goes back to the value it holds.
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
