#pragma once

#include <windows.h>

namespace nf::widgets::win32 {

// Whether the pointer is over `area` or one of its child windows.
bool PointerOver(HWND area);

// Whether the pointer is over a control; a control made of several windows counts as one area.
class HoverTracker {
 public:
  // On WM_MOUSEMOVE in `hwnd`, one of the windows of `area`; true when the hot state changed.
  // A move reported while the pointer is elsewhere (a window holding the capture gets those)
  // ends the hot state instead: Wine does not track a window the pointer is not over, so no
  // leave notice would ever come.
  bool Move(HWND hwnd, HWND area);
  // On WM_MOUSELEAVE in `hwnd`; true when the pointer has left `area` altogether.
  bool Leave(HWND hwnd, HWND area);
  bool Hot() const { return hot_; }

 private:
  bool hot_ = false;
  HWND tracking_ = nullptr;
};

}  // namespace nf::widgets::win32
