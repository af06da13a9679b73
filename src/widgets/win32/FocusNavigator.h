#pragma once

#include <windows.h>

#include "widgets/Form.h"

namespace nf::widgets::win32 {

// The keyboard focus inside one form window: Tab order, the control to focus when the form is
// activated again, and which control a window belongs to.
class FocusNavigator {
 public:
  explicit FocusNavigator(const Form& form) : form_(form) {}
  void SetWindow(HWND form) { hwnd_ = form; }

  // The control whose window is `hwnd` or contains it.
  Control* ControlOf(HWND hwnd) const;
  // Tab and Shift+Tab move the focus along the tab order; true when `msg` was used up so.
  bool PreTranslate(const MSG& msg);
  // Keyboard focus from code: applied now while the form is on the screen, otherwise when it
  // is shown.
  void FocusChild(HWND child);
  // Keeps the focused control of the form as the one to focus again (the form is being
  // deactivated or hidden).
  void Remember();
  // The model's focus, else the control remembered, else the first in the tab order, else the
  // form itself.
  void Restore();

 private:
  bool Move(int step);
  static bool CanFocus(const Control& control);

  const Form& form_;
  HWND hwnd_ = nullptr;
  // The child that had the focus when the form last lost activation.
  HWND lastFocus_ = nullptr;
};

}  // namespace nf::widgets::win32
