/*
 * Moves the keyboard focus among a form's controls with Tab and puts it back where it was.
 * Remember notes the focused child in lastFocus_ and must run while the focus is still inside the
 * form, or the old note stays. Restore then tries the model's focused control, the noted window
 * and the tab order in turn, and hwnd_ itself last.
 */
#include "widgets/win32/FocusNavigator.h"

#include <vector>

namespace nf::widgets::win32 {

namespace {

HWND WindowOf(const Control& control) { return reinterpret_cast<HWND>(control.Handle()); }

}  // namespace

Control* FocusNavigator::ControlOf(HWND hwnd) const {
  if (!hwnd) return nullptr;
  for (const auto& c : form_.Controls()) {
    const HWND h = WindowOf(*c);
    if (h && (h == hwnd || IsChild(h, hwnd))) return c.get();
  }
  return nullptr;
}

bool FocusNavigator::CanFocus(const Control& control) {
  const HWND h = WindowOf(control);
  return h && control.Enabled() && control.Visible() && IsWindowEnabled(h) && IsWindowVisible(h);
}

void FocusNavigator::FocusChild(HWND child) {
  if (!child || GetFocus() == child) return;
  if (IsWindowVisible(hwnd_)) {
    SetFocus(child);
  } else {
    lastFocus_ = child;
  }
}

void FocusNavigator::Remember() {
  if (const HWND focus = GetFocus(); focus && IsChild(hwnd_, focus)) lastFocus_ = focus;
}

void FocusNavigator::Restore() {
  // The model's focus first: code may have moved it while the form was hidden.
  if (Control* c = form_.FocusedControl(); c && CanFocus(*c)) {
    SetFocus(WindowOf(*c));
    return;
  }
  if (Control* c = ControlOf(lastFocus_); c && CanFocus(*c) && IsWindow(lastFocus_)) {
    SetFocus(lastFocus_);
    return;
  }
  if (!Move(1)) SetFocus(hwnd_);
}

bool FocusNavigator::Move(int step) {
  const std::vector<Control*>& order = form_.TabOrder();
  const int n = static_cast<int>(order.size());
  if (n == 0) return false;
  const HWND focus = GetFocus();
  int current = -1;
  for (int i = 0; i < n; ++i) {
    const HWND h = WindowOf(*order[i]);
    if (h && focus && (h == focus || IsChild(h, focus))) current = i;
  }
  // With no current control the start lies just outside the order, so the first step lands on its
  // first or last entry.
  const int start = current >= 0 ? current : (step > 0 ? -1 : n);
  for (int k = 1; k <= n; ++k) {
    // Adding n turns a negative remainder into an index: from 0 of 3 with step -1, -1 becomes 2.
    const int i = ((start + step * k) % n + n) % n;
    if (CanFocus(*order[i])) {
      SetFocus(WindowOf(*order[i]));
      return true;
    }
  }
  return false;
}

bool FocusNavigator::PreTranslate(const MSG& msg) {
  if (msg.message != WM_KEYDOWN || msg.wParam != VK_TAB || GetKeyState(VK_CONTROL) < 0 ||
      GetKeyState(VK_MENU) < 0)
    return false;
  // The Tab is consumed even if no control can take the focus.
  Move(GetKeyState(VK_SHIFT) < 0 ? -1 : 1);
  return true;
}

}  // namespace nf::widgets::win32
