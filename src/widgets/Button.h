#pragma once

#include <optional>

#include "widgets/Control.h"

namespace nf::widgets {

// Flat button that fills its face with one colour per state.
class Button : public Control {
 public:
  // A face of 32 top-to-bottom bands per state instead of one colour, the caption on one
  // line left-aligned 4 px in (leading blanks place it), and a 1-px line along the bottom.
  struct Gradient {
    Color restFrom, restTo;
    Color hotFrom, hotTo;          // pointer over it
    Color pressedFrom, pressedTo;  // held down
    Color bottomLine;
  };

  // No face at all: the window behind shows through and the caption is centred and
  // word-wrapped on it. While the pointer is over it the caption takes `hotFont` and a thin
  // raised frame is drawn, sunken while held; at rest there is no frame.
  struct Transparent {
    Font hotFont;
  };

  struct Args {
    Rect bounds{};
    std::wstring caption{};
    Font font{};
    std::wstring hint{};
    bool showHint = false;
    Color rest = colors::SkyBlue;
    Color hot = colors::HotLight;      // pointer over it
    Color pressed = colors::Yellow;    // held down
    Color focused = colors::Default;   // Default: the focused state looks like rest
    Color disabled = colors::Default;  // Default: the system's disabled look
    bool handCursor = false;
    std::optional<Gradient> gradient{};
    // A click leaves the focus where it is (see Control::TakesFocus).
    bool takesFocus = true;
    std::optional<Transparent> transparent{};
    // Escape in the form clicks it, as the form's "x" or its OK button.
    bool cancel = false;
    // Enter in the form clicks it, as the form's OK button, unless the focused control keeps
    // Enter for itself.
    bool defaultButton = false;
  };

  Button(Form& owner, std::string name, Args args);

  Color RestColor() const { return args_.rest; }
  Color HotColor() const { return args_.hot; }
  Color PressedColor() const { return args_.pressed; }
  Color FocusedColor() const { return args_.focused; }
  Color DisabledColor() const { return args_.disabled; }
  bool HandCursor() const { return args_.handCursor; }
  const std::optional<Gradient>& GradientFace() const { return args_.gradient; }
  bool TakesFocus() const override { return args_.takesFocus; }
  bool Cancel() const { return args_.cancel; }
  bool IsDefault() const { return args_.defaultButton; }
  // A focused button presses itself on Enter.
  bool KeepsEnter() const override { return true; }
  const std::optional<Transparent>& TransparentFace() const { return args_.transparent; }

  Event<> OnClick;

  // A click from code: runs the same handler as the user's and leaves the focus where it is.
  void Click() { OnClick.Raise(); }
  // The user pressed the button: the focus moves to it first, if it takes the focus at all, so
  // that a field being edited hands over its value before the handler reads it.
  void UserClick();

 private:
  Args args_;
};

}  // namespace nf::widgets
