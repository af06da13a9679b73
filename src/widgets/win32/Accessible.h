#pragma once

#include <windows.h>
// After windows.h: the ROLE_SYSTEM_* values.
#include <oleacc.h>

#include <string>

namespace nf::widgets {
class Control;
class Form;
}  // namespace nf::widgets

namespace nf::widgets::win32 {

// What a screen reader is told about one of our windows beyond what the system's standard
// object for it says. Empty or zero fields leave the standard answer.
struct AccessibleFacts {
  std::wstring name{};
  long role = 0;  // one of the system's ROLE_SYSTEM_* values
  std::wstring value{};
  long state = 0;  // STATE_SYSTEM_* bits added to the standard object's state
  // The window's frame object takes the role and value too, not only the name: a window
  // that is one thing as a whole (a tooltip).
  bool wholeWindow = false;

  // Nothing to add to the standard answer.
  bool Empty() const { return name.empty() && role == 0 && value.empty() && state == 0; }
};

// What a reader is told about a control: the model's name and value, and the role of its kind.
AccessibleFacts FactsOf(const Control& control);
// What a reader is told about a form's window: what it is, not its caption (the form's name).
AccessibleFacts FactsOf(const Form& form);

// Answers WM_GETOBJECT for `hwnd`: the system's standard object for the window (client area
// or window frame, as asked), with the name, role and value of `facts` in place of its own
// (only the name for the frame). Made when a reader asks, never before; the accessibility
// library is loaded then too. False when the request is for another object or the library
// is missing: the message then takes its usual course.
bool AnswerGetObject(HWND hwnd, WPARAM wParam, LPARAM lParam, const AccessibleFacts& facts,
                     LRESULT& result);

}  // namespace nf::widgets::win32
