#include "widgets/win32/HoverTracker.h"

namespace nf::widgets::win32 {

bool PointerOver(HWND area) {
  POINT pt{};
  if (!GetCursorPos(&pt)) return false;
  const HWND under = WindowFromPoint(pt);
  return under && (under == area || IsChild(area, under));
}

bool HoverTracker::Move(HWND hwnd, HWND area) {
  if (!PointerOver(area)) {
    if (!hot_) return false;
    hot_ = false;
    return true;
  }
  if (tracking_ != hwnd) {
    TRACKMOUSEEVENT tme{sizeof tme, TME_LEAVE, hwnd, 0};
    if (TrackMouseEvent(&tme)) tracking_ = hwnd;
  }
  if (hot_) return false;
  hot_ = true;
  return true;
}

bool HoverTracker::Leave(HWND hwnd, HWND area) {
  if (tracking_ == hwnd) tracking_ = nullptr;
  if (!hot_) return false;
  // Moving between the windows of one control keeps it hot; the window entered tracks next.
  if (PointerOver(area)) return false;
  hot_ = false;
  return true;
}

}  // namespace nf::widgets::win32
