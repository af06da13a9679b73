#include "widgets/win32/HintController.h"

#include "widgets/win32/Dpi.h"
#include "widgets/win32/HoverTracker.h"

namespace nf::widgets::win32 {

namespace {

// How often the pointer is checked to be still on the control while its hint waits or shows:
// the pointer can leave for a window that is not the program's, which relays nothing. Once
// the balloon is put away the checks stop and the system tells when the pointer leaves, so a
// pointer resting on a control costs nothing.
constexpr UINT kWatchMs = 100;

}  // namespace

void HintController::Attach(widgets::Application& app, HWND owner) {
  app_ = &app;
  owner_ = owner;
}

void HintController::Destroy() {
  Leave();
  balloon_.reset();
}

const std::wstring* HintController::HintOf(HWND tool) const {
  const auto it = hints_.find(tool);
  return it == hints_.end() ? nullptr : &it->second;
}

HWND HintController::ToolOf(HWND hwnd) const {
  for (HWND w = hwnd; w; w = (GetWindowLongW(w, GWL_STYLE) & WS_CHILD) ? GetParent(w) : nullptr) {
    if (HintOf(w)) return w;
  }
  return nullptr;
}

void HintController::Set(HWND tool, const std::wstring& text) {
  if (text.empty()) {
    hints_.erase(tool);
    if (tool == current_) Leave();
    return;
  }
  hints_.insert_or_assign(tool, text);
  // A balloon on the screen shows the new text at once.
  if (tool == current_ && balloon_ && balloon_->Shown()) Open();
}

void HintController::Relay(const MSG& msg) {
  switch (msg.message) {
    case WM_MOUSEMOVE: {
      const HWND tool = ToolOf(msg.hwnd);
      if (tool != current_) {
        Leave();
        if (tool) Enter(tool);
      } else if (tool && !putAway_ && !balloon_->Shown() &&
                 (msg.pt.x != lastPoint_.x || msg.pt.y != lastPoint_.y)) {
        // It opens once the pointer rests: a move starts the wait again.
        lastPoint_ = msg.pt;
        SetTimer(balloon_->hwnd(), kOpen, GetDoubleClickTime(), nullptr);
      }
      break;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      if (!current_) break;
      PutAway();
      break;
    case WM_MOUSELEAVE:
      // Asked for by PutAway; while a hint waits or shows, the checks on the timer decide.
      if (!current_ || !putAway_ || ToolOf(msg.hwnd) != current_) break;
      // From one window of the control to another: the control has not been left.
      if (PointerOver(current_)) {
        TrackLeave();
      } else {
        Leave();
      }
      break;
    default:
      break;
  }
}

void HintController::Enter(HWND tool) {
  if (!app_) return;
  if (!balloon_) {
    balloon_ = std::make_unique<Balloon>(*app_, owner_);
    balloon_->OnTimer = [this](UINT_PTR id) { OnTimer(id); };
  }
  current_ = tool;
  putAway_ = false;
  GetCursorPos(&lastPoint_);
  SetTimer(balloon_->hwnd(), kOpen, GetDoubleClickTime(), nullptr);
  SetTimer(balloon_->hwnd(), kWatch, kWatchMs, nullptr);
}

void HintController::Leave() {
  if (!current_) return;
  current_ = nullptr;
  putAway_ = false;
  StopAndHide();
}

void HintController::StopAndHide() {
  for (const UINT_PTR id : {kOpen, kWatch, kClose}) KillTimer(balloon_->hwnd(), id);
  balloon_->Hide();
}

void HintController::OnTimer(UINT_PTR id) {
  switch (id) {
    case kOpen:
      KillTimer(balloon_->hwnd(), kOpen);
      if (current_ && !putAway_) Open();
      break;
    case kWatch:
      if (!PointerOver(current_)) Leave();
      break;
    case kClose:
      PutAway();
      break;
    default:
      break;
  }
}

void HintController::PutAway() {
  // Not again until the pointer has been on another window.
  putAway_ = true;
  StopAndHide();
  TrackLeave();
}

void HintController::TrackLeave() {
  // The window under the pointer, as the control's own hover tracking (if any) follows it:
  // the system tracks one window at a time.
  POINT pt{};
  GetCursorPos(&pt);
  HWND under = WindowFromPoint(pt);
  if (!under || (under != current_ && !IsChild(current_, under))) under = current_;
  TRACKMOUSEEVENT leave{sizeof leave, TME_LEAVE, under, 0};
  TrackMouseEvent(&leave);
}

void HintController::Open() {
  const std::wstring* text = HintOf(current_);
  if (!text) return;
  POINT tip{};
  GetCursorPos(&tip);
  balloon_->ShowAt(tip, *text, WindowDpi(current_));
  SetTimer(balloon_->hwnd(), kClose, 10 * GetDoubleClickTime(), nullptr);
}

}  // namespace nf::widgets::win32
