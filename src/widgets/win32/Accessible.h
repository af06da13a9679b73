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
  // What the control's hint says.
  std::wstring description{};
  // STATE_SYSTEM_* bits set on, and taken off, the standard state.
  long stateOn = 0;
  long stateOff = 0;
  // What the reader's default-action command is called here; set, the command posts
  // WM_NF_READER_ACTION to the window, which acts as a click does.
  std::wstring defaultAction{};
  // The window's frame object takes the role and value too, not only the name: a window
  // that is one thing as a whole (a tooltip).
  bool wholeWindow = false;
  // The object has no children for a reader: a control made of windows that is one field.
  bool leaf = false;

  // Nothing to add to the standard answer.
  bool Empty() const {
    return name.empty() && role == 0 && value.empty() && description.empty() && stateOn == 0 &&
           stateOff == 0 && defaultAction.empty() && !leaf;
  }
};

// What a reader is told about a control: the model's name and value (for a list, its selected
// row), the role of its kind, its hint as its description, whether a check or radio button is
// checked, and for a link its linked state and default action. The system's standard object
// gives some of these for system controls on some systems and none for ours; given here, a
// reader hears the same everywhere.
AccessibleFacts FactsOf(const Control& control);
// What a reader is told about a form's window: what it is, not its caption (the form's name).
AccessibleFacts FactsOf(const Form& form);

// Answers WM_GETOBJECT for `hwnd`: the system's standard object for the window (client area
// or window frame, as asked), with what `facts` says in place of its own answers (only the
// name for the frame). Made when a reader asks, never before; the accessibility library is
// loaded then too. False when the request is for another object or the library is missing:
// the message then takes its usual course.
bool AnswerGetObject(HWND hwnd, WPARAM wParam, LPARAM lParam, const AccessibleFacts& facts,
                     LRESULT& result);

}  // namespace nf::widgets::win32
