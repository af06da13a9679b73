#pragma once

#include <windows.h>

#include <map>
#include <memory>
#include <string>

#include "widgets/win32/Balloon.h"

namespace nf::widgets::win32 {

// The hints of the whole program, one balloon for all its windows. A control's hint opens once
// the pointer has rested on the control for the system's double-click time, with the stem at
// the pointer; it goes when the pointer leaves the control, when a button is pressed on it, or
// after ten double-click times, and then comes back only once the pointer has been elsewhere.
class HintController {
 public:
  HintController() = default;
  HintController(const HintController&) = delete;
  HintController& operator=(const HintController&) = delete;

  // Balloons are owned by `owner`; until this is called there are none.
  void Attach(widgets::Application& app, HWND owner);
  // Shows `text` as the hint of `tool`; an empty text removes it.
  void Set(HWND tool, const std::wstring& text);
  // Follows the pointer through the mouse messages of the program's windows.
  void Relay(const MSG& msg);
  // Takes every hint off the screen and stops its timers: the program is leaving the screen,
  // and a balloon hidden with it would come back, stale, with it. The next hint waits for the
  // pointer to come to a control again.
  void HideAll() { Leave(); }
  // The balloon's window; made when the pointer first comes to a control with a hint.
  HWND hwnd() const { return balloon_ ? balloon_->hwnd() : nullptr; }
  void Destroy();

 private:
  enum Timer : UINT_PTR { kOpen = 1, kWatch, kClose };

  const std::wstring* HintOf(HWND tool) const;
  // The control with a hint that `hwnd` is, or is part of: a control made of several windows
  // (a field inside a frame of ours) is one target, so its hint neither goes nor waits again
  // while the pointer crosses from one of its windows to another.
  HWND ToolOf(HWND hwnd) const;
  // Asks for a leave notice from the window of the current control under the pointer.
  void TrackLeave();
  void Enter(HWND tool);
  void Leave();
  void OnTimer(UINT_PTR id);
  void Open();
  void PutAway();
  // No timer left and the balloon off the screen.
  void StopAndHide();

  widgets::Application* app_ = nullptr;
  HWND owner_ = nullptr;
  std::unique_ptr<Balloon> balloon_;
  std::map<HWND, std::wstring> hints_;
  // The control with a hint under the pointer, where the pointer last moved on it, and
  // whether its balloon has been put away (by a press or after its time) until the pointer
  // leaves.
  HWND current_ = nullptr;
  POINT lastPoint_{};
  bool putAway_ = false;
};

}  // namespace nf::widgets::win32
