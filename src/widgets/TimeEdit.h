#pragma once

#include "platform/TimeOfDay.h"
#include "widgets/Control.h"

namespace nf::widgets {

// Time-of-day field showing HH:MM with spin buttons. Its value may carry seconds and
// milliseconds when set from code; a value the user enters has neither.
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

  Millis Value() const { return value_; }
  // From code: keeps seconds and milliseconds; drops whatever the user was typing.
  void SetValue(Millis timeOfDay);

  // The style's text colour; colors::Default until code sets one (window-text colour).
  Color TextColor() const { return textColor_; }
  void SetTextColor(Color color);
  ButtonTransparency GetButtonTransparency() const { return transparency_; }
  void SetButtonTransparency(ButtonTransparency t);

  const Args& Look() const { return args_; }

  // The user changed the text in the field (typing, pasting). Taken over at focus loss.
  void UserEdited(const std::wstring& text);
  // One step of the spin buttons on the hour or the minute part; seconds become 0.
  void UserSpin(int steps, bool hourPart);
  void FocusLost() override;

  // Raised when the value changes, from code or by the user.
  Event<> OnChange;

 private:
  void Commit();
  void Store(Millis value);

  Args args_;
  Millis value_ = 0;
  bool modified_ = false;
  Color textColor_ = colors::Default;
  ButtonTransparency transparency_ = ButtonTransparency::None;
};

}  // namespace nf::widgets
