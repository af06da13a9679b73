#pragma once

#include <optional>
#include <string>

#include "platform/TimeOfDay.h"
#include "widgets/Control.h"

namespace nf::widgets {

// How keys typed into a time field make a time. The field always shows "HH:MM"; digits fill
// the hours and then the minutes, the way a time editor does, and the separator (':' or '.')
// may be typed or skipped. An entry starts at the part the caret is in; an entry begun in the
// minutes that goes on past them is read again from the hours, so four digits give a whole
// time wherever the caret was ("1030" is 10:30). A digit the hours or the minutes cannot take
// ends them early ("7" is 07); a key that cannot lead to a time is refused.
class TimeEntry {
 public:
  static constexpr int kMinutesStart = 3;  // "HH:|MM"

  struct Shown {
    int hour = 0;
    int minute = 0;
    int caret = 0;          // where the caret goes after the last key
    bool complete = false;  // hours and minutes both typed in full
  };

  // An entry over `base` (hour, minute), begun with the caret at `caret` in "HH:MM".
  TimeEntry(int hour, int minute, int caret)
      : baseHour_(hour), baseMinute_(minute), fromMinutes_(caret >= kMinutesStart) {}

  // Nothing when `key` cannot follow the keys typed so far; the entry is then unchanged.
  std::optional<Shown> Type(wchar_t key);
  // Takes back the last key; nothing when no key is left.
  std::optional<Shown> Back();
  bool Empty() const { return keys_.empty(); }

 private:
  std::optional<Shown> Read(const std::wstring& keys) const;
  std::optional<Shown> ReadFromHours(const std::wstring& keys) const;
  std::optional<Shown> ReadMinutesOnly(const std::wstring& keys) const;

  int baseHour_;
  int baseMinute_;
  bool fromMinutes_;
  std::wstring keys_;
};

// Time-of-day field showing HH:MM with spin buttons. Its value may carry seconds and
// milliseconds when set from code; a value the user enters has neither. Its text is a time
// at every moment, whatever the user types or another program sends.
class TimeEdit : public Control {
 public:
  enum class ButtonTransparency { None, Always };

  struct Args {
    Rect bounds{};
    Font font{};
    std::wstring hint{};
    bool showHint = false;
    Color hotBackground = colors::SkyBlue;  // pointer over it
    Color disabledText = colors::Red;
    Color disabledBackground = colors::Black;
  };

  TimeEdit(Form& owner, std::string name, Args args);

  // The time the field shows: what the user has typed counts from the moment it is shown (it
  // is taken over with 0 seconds at the latest when the focus leaves), so whoever reads the
  // field gets the time the user sees.
  Millis Value() const;
  // From code: keeps seconds and milliseconds; drops whatever the user was typing.
  void SetValue(Millis timeOfDay);

  // The style's text colour; colors::Default until code sets one (window-text colour).
  Color TextColor() const { return textColor_; }
  void SetTextColor(Color color);
  ButtonTransparency GetButtonTransparency() const { return transparency_; }
  void SetButtonTransparency(ButtonTransparency t);

  const Args& Look() const { return args_; }

  // A character typed with the caret (the selection's start) at `caret` in "HH:MM": digits
  // and the separator go through the entry rules; anything else is refused. A refused key
  // sounds the system's refusal beep and leaves the text as it was. Returns whether it was
  // taken.
  bool UserTypes(wchar_t key, int caret);
  // Backspace: takes back the last key of the entry; with none, refused.
  bool UserBackspace();
  // Delete, cut: the field cannot lose its text.
  void UserDeletes();
  // Text pasted or dropped: a value, not keys. Taken when it is a whole time by the same rule
  // as text from outside, refused (with the refusal beep, the text kept) otherwise, also when
  // it only begins like one ("12:3"). Returns whether it was taken.
  bool UserPastes(const std::wstring& text);
  // Undo: the text before the user's last change comes back, and a second undo returns it.
  void UserUndo();
  // The user put the caret somewhere else (click, arrow keys, select all): the next key starts
  // a new entry there.
  void UserMovedCaret() { entry_.reset(); }
  // Where the caret goes after the last key taken.
  int Caret() const { return caret_; }

  // Text set into the field from outside (another program, an accessibility tool). A time
  // becomes the value at once, with 0 seconds; anything else, and anything while the field is
  // disabled, is refused and the field keeps its text. Returns whether it was taken.
  bool TextFromOutside(const std::wstring& text);
  // The field's text as the native control reports it after a change nobody announced: taken
  // like typing when it is a time, otherwise refused.
  void UserEdited(const std::wstring& text);
  // One step of the spin buttons on the hour or the minute part; seconds become 0.
  void UserSpin(int steps, bool hourPart);
  void FocusGained() override { entry_.reset(); }
  void FocusLost() override;

  // Raised when the value changes, from code or by the user.
  Event<> OnChange;

 private:
  void Commit();
  void Store(Millis value);
  // The user changed the text to `text` (a time); the old text is kept for undo.
  void ShowTyped(const std::wstring& text, bool keepUndo);
  // The time an entry reads, with the caret where its last key leaves it.
  void ShowEntry(const TimeEntry::Shown& shown, bool keepUndo);
  void Refuse();

  Args args_;
  Millis value_ = 0;
  bool modified_ = false;
  Color textColor_ = colors::Default;
  ButtonTransparency transparency_ = ButtonTransparency::None;
  std::optional<TimeEntry> entry_;
  bool entryComplete_ = false;
  int caret_ = 0;
  std::wstring undo_;
};

}  // namespace nf::widgets
