#include "widgets/win32/MoveSnapper.h"

#include <vector>

#include "widgets/Snap.h"
#include "widgets/win32/Paint.h"

namespace nf::widgets::win32 {

namespace {

BOOL CALLBACK AddWorkArea(HMONITOR monitor, HDC, LPRECT, LPARAM areas) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (GetMonitorInfoW(monitor, &info)) {
    const RECT& w = info.rcWork;
    reinterpret_cast<std::vector<Rect>*>(areas)->push_back(
        Rect{w.left, w.top, w.right - w.left, w.bottom - w.top});
  }
  return TRUE;
}

// The work areas of all monitors; the window snaps within the one it is on.
std::vector<Rect> WorkAreas() {
  std::vector<Rect> areas;
  EnumDisplayMonitors(nullptr, nullptr, &AddWorkArea, reinterpret_cast<LPARAM>(&areas));
  return areas;
}

}  // namespace

bool MoveSnapper::Follow(HWND hwnd, UINT message, LPARAM lParam, int distance) {
  switch (message) {
    case WM_ENTERSIZEMOVE:
      GetWindowRect(hwnd, &moveStart_);
      moving_ = GetCursorPos(&pointerAtMoveStart_) != FALSE;
      return false;
    case WM_EXITSIZEMOVE:
      moving_ = false;
      return false;
    case WM_MOVING: {
      auto* proposed = reinterpret_cast<RECT*>(lParam);
      if (distance <= 0 || !proposed) return false;
      // Some move loops add each pointer step to the rectangle they got back last time, so a
      // snapped window would never leave the edge by small steps: start from the pointer.
      POINT pointer{};
      if (moving_ && GetCursorPos(&pointer)) {
        *proposed = moveStart_;
        OffsetRect(proposed, pointer.x - pointerAtMoveStart_.x, pointer.y - pointerAtMoveStart_.y);
      }
      const Rect moved{proposed->left, proposed->top, proposed->right - proposed->left,
                       proposed->bottom - proposed->top};
      const std::vector<Rect> areas = WorkAreas();
      if (!areas.empty())
        *proposed = ToRect(SnapToWorkArea(moved, WorkAreaOf(moved, areas), distance));
      return true;
    }
    default:
      return false;
  }
}

}  // namespace nf::widgets::win32
