#pragma once

#include <windows.h>

namespace nf::widgets::win32 {

// Snaps a window that the user moves to the edges of the work area it is on. It follows the
// system's move loop: where a move starts, where the pointer is at each step, where it ends.
class MoveSnapper {
 public:
  // Takes WM_ENTERSIZEMOVE, WM_MOVING and WM_EXITSIZEMOVE of `hwnd`; `distance` is how near,
  // in the window's pixels, an edge snaps (none at 0 or less). True when the message is
  // answered (TRUE: the proposed rectangle is where the window goes); false leaves it to the
  // window's usual handling.
  bool Follow(HWND hwnd, UINT message, LPARAM lParam, int distance);

 private:
  // Where a move by the user started, window and pointer: snapping works on where the pointer
  // would put the window, not on a place that an earlier snap already changed.
  RECT moveStart_{};
  POINT pointerAtMoveStart_{};
  bool moving_ = false;
};

}  // namespace nf::widgets::win32
