#include "widgets/win32/HintWindow.h"

#include <commctrl.h>

#include <algorithm>

#include "widgets/win32/Dpi.h"

namespace nf::widgets::win32 {

namespace {

// The tool's form receives the tooltip's notifications.
TOOLINFOW ToolFor(HWND tool) {
  TOOLINFOW ti{};
  // The size without the field that only version 6 knows, so any common-controls version
  // takes it.
  ti.cbSize = TTTOOLINFOW_V2_SIZE;
  ti.uFlags = TTF_IDISHWND;
  ti.hwnd = GetAncestor(tool, GA_ROOT);
  ti.uId = reinterpret_cast<UINT_PTR>(tool);
  return ti;
}

}  // namespace

bool HintWindow::Ensure() {
  if (tip_) return true;
  tip_.reset(CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                             WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX | TTS_BALLOON, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner_, nullptr,
                             GetModuleHandleW(nullptr), nullptr));
  if (!tip_) return false;
  // 300 pixels at 96 DPI, at the scale of the display the balloons show on.
  SendMessageW(tip_.get(), TTM_SETMAXTIPWIDTH, 0, ScaleToDpi(300, WindowDpi(tip_.get())));
  SendMessageW(tip_.get(), TTM_SETTITLEW, TTI_INFO, reinterpret_cast<LPARAM>(L""));
  return true;
}

void HintWindow::Set(HWND tool, const std::wstring& text) {
  const bool known = std::find(tools_.begin(), tools_.end(), tool) != tools_.end();
  if (text.empty()) {
    if (!known) return;
    TOOLINFOW ti = ToolFor(tool);
    SendMessageW(tip_.get(), TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
    tools_.erase(std::find(tools_.begin(), tools_.end(), tool));
    return;
  }
  if (!Ensure()) return;
  TOOLINFOW ti = ToolFor(tool);
  ti.lpszText = const_cast<wchar_t*>(text.c_str());
  if (known) {
    SendMessageW(tip_.get(), TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&ti));
  } else if (SendMessageW(tip_.get(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti))) {
    tools_.push_back(tool);
  }
}

void HintWindow::Relay(const MSG& msg) {
  if (!tip_ || tools_.empty()) return;
  switch (msg.message) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP: {
      MSG copy = msg;
      SendMessageW(tip_.get(), TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&copy));
      break;
    }
    default:
      break;
  }
}

}  // namespace nf::widgets::win32
