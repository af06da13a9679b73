/*
 * Keeps a hint text per control and mirrors the list into one tooltip window that is made late.
 * Set changes the list and, once the tooltip exists, the tooltip as well. Relay feeds the tooltip
 * mouse messages, and the first move over a control with a hint makes it. Making it registers the
 * hints kept so far, so from then on both hold the same tools.
 */
#include "widgets/win32/HintWindow.h"

#include <commctrl.h>

#include <algorithm>

#include "platform/win32/VisualStyles.h"
#include "widgets/win32/Dpi.h"

namespace nf::widgets::win32 {

namespace {

// The tool's form receives the tooltip's notifications.
TOOLINFOW ToolFor(HWND tool) {
  TOOLINFOW ti{};
  // The size without the field that only version 6 knows, so any common-controls version
  // takes it.
  ti.cbSize = TTTOOLINFOW_V2_SIZE;
  // With this flag uId is a window handle. The tooltip finds a tool by hwnd and uId together, so
  // adding, updating and deleting must all take the pair from here.
  ti.uFlags = TTF_IDISHWND;
  ti.hwnd = GetAncestor(tool, GA_ROOT);
  ti.uId = reinterpret_cast<UINT_PTR>(tool);
  return ti;
}

}  // namespace

HWND HintWindow::Tooltip() {
  if (tip_) return tip_.get();
  // A failure here or below leaves tip_ null, so the next move over a control with a hint tries
  // again.
  if (!platform::win32::LoadCommonControls()) return nullptr;
  {
    const platform::win32::VisualStylesScope themed;
    tip_.reset(CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                               WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX | TTS_BALLOON, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner_, nullptr,
                               GetModuleHandleW(nullptr), nullptr));
  }
  if (!tip_) return nullptr;
  // 300 pixels at 96 DPI, at the scale of the display the balloons show on.
  SendMessageW(tip_.get(), TTM_SETMAXTIPWIDTH, 0, ScaleToDpi(300, WindowDpi(tip_.get())));
  SendMessageW(tip_.get(), TTM_SETTITLEW, TTI_INFO, reinterpret_cast<LPARAM>(L""));
  // Hands over the hints set before the tooltip existed; one it refuses is dropped, so a later Set
  // adds it afresh instead of updating a tool that is not there.
  std::erase_if(tools_, [&](const auto& tool) { return !AddTool(tool.first, tool.second); });
  return tip_.get();
}

bool HintWindow::AddTool(HWND tool, const std::wstring& text) {
  TOOLINFOW ti = ToolFor(tool);
  ti.lpszText = const_cast<wchar_t*>(text.c_str());
  return SendMessageW(tip_.get(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti)) != FALSE;
}

void HintWindow::Set(HWND tool, const std::wstring& text) {
  const auto known =
      std::find_if(tools_.begin(), tools_.end(), [&](const auto& t) { return t.first == tool; });
  if (text.empty()) {
    if (known == tools_.end()) return;
    tools_.erase(known);
    if (!tip_) return;
    TOOLINFOW ti = ToolFor(tool);
    SendMessageW(tip_.get(), TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
    return;
  }
  if (known != tools_.end()) {
    known->second = text;
    if (!tip_) return;
    TOOLINFOW ti = ToolFor(tool);
    ti.lpszText = const_cast<wchar_t*>(known->second.c_str());
    SendMessageW(tip_.get(), TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&ti));
  } else if (!tip_ || AddTool(tool, text)) {
    // Without a tooltip the hint is kept unasked, to be registered by Tooltip(); with one, only if
    // the tooltip took it.
    tools_.emplace_back(tool, text);
  }
}

void HintWindow::Relay(const MSG& msg) {
  if (tools_.empty()) return;
  switch (msg.message) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP: {
      if (!tip_) {
        // Made once the pointer reaches a control with a hint: before that nothing shows.
        const bool onTool = std::any_of(tools_.begin(), tools_.end(),
                                        [&](const auto& t) { return t.first == msg.hwnd; });
        // The move that makes the tooltip goes on to be relayed as well, so the tooltip's wait can
        // start with it.
        if (msg.message != WM_MOUSEMOVE || !onTool || !Tooltip()) return;
      }
      MSG copy = msg;
      SendMessageW(tip_.get(), TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&copy));
      break;
    }
    default:
      break;
  }
}

}  // namespace nf::widgets::win32
