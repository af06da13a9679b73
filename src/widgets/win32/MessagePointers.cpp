#include "widgets/win32/MessagePointers.h"

namespace nf::widgets::win32 {

bool PointerMissing(UINT message, LPARAM lParam) {
  if (lParam != 0) return false;
  switch (message) {
    // A null text is an empty one for WM_SETTEXT, so it is not here; the edit control reads
    // the text of EM_REPLACESEL unchecked.
    case EM_REPLACESEL:
    case WM_NCCREATE:
    case WM_CREATE:
    case WM_NOTIFY:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_COMPAREITEM:
    case WM_DELETEITEM:
    case WM_WINDOWPOSCHANGING:
    case WM_WINDOWPOSCHANGED:
    case WM_GETMINMAXINFO:
    case WM_NCCALCSIZE:
    case WM_MOVING:
    case WM_SIZING:
    case WM_STYLECHANGING:
    case WM_STYLECHANGED:
    case WM_COPYDATA:
    case WM_DPICHANGED:
      return true;
    default:
      return false;
  }
}

}  // namespace nf::widgets::win32
