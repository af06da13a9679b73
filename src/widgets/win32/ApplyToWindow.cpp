/*
 * Brings a window's text, enabled state, visibility and bounds into line with given values by
 * reading the window's present state first and calling the setter only on a difference.
 */
#include "widgets/win32/ApplyToWindow.h"

namespace nf::widgets::win32 {

std::wstring WindowText(HWND hwnd) {
  const int length = GetWindowTextLengthW(hwnd);
  // One more for the terminating null: "OK" needs three characters, and the resize below cuts it
  // back to the two copied.
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  const int got = GetWindowTextW(hwnd, text.data(), length + 1);
  text.resize(static_cast<size_t>(got > 0 ? got : 0));
  return text;
}

bool ApplyText(HWND hwnd, const std::wstring& text) {
  if (WindowText(hwnd) == text) return false;
  SetWindowTextW(hwnd, text.c_str());
  return true;
}

bool ApplyEnabled(HWND hwnd, bool enabled) {
  if ((IsWindowEnabled(hwnd) != FALSE) == enabled) return false;
  EnableWindow(hwnd, enabled ? TRUE : FALSE);
  return true;
}

bool ApplyVisible(HWND hwnd, bool visible) {
  // The window's own style bit, since IsWindowVisible would also be false under a hidden parent.
  const bool shown = (GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_VISIBLE) != 0;
  if (shown == visible) return false;
  ShowWindow(hwnd, visible ? SW_SHOWNA : SW_HIDE);
  return true;
}

bool ApplyBounds(HWND hwnd, const Rect& bounds) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  // GetParent returns the owner for a popup, whose bounds stay in screen coordinates; only a
  // child's are converted.
  if (HWND parent = GetParent(hwnd); parent && (GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_CHILD))
    MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&r), 2);
  if (r.left == bounds.left && r.top == bounds.top && r.right - r.left == bounds.width &&
      r.bottom - r.top == bounds.height)
    return false;
  SetWindowPos(hwnd, nullptr, bounds.left, bounds.top, bounds.width, bounds.height,
               SWP_NOZORDER | SWP_NOACTIVATE);
  return true;
}

// A double-click message replaces the second press, so it counts as one.
int PressedButton(UINT message) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      return 1;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
      return 2;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
      return 3;
    default:
      return 0;
  }
}

}  // namespace nf::widgets::win32
