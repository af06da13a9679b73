#pragma once

#include "platform/Platform.h"
// After Platform.h: the system headers define macros named like its constants.
#include <windows.h>

#include <memory>

#include "widgets/Clock.h"
#include "widgets/win32/FormWindow.h"
#include "widgets/win32/Handles.h"
#include "widgets/win32/Peer.h"
#include "widgets/win32/TickThread.h"
#include "widgets/win32/Window.h"

namespace nf::widgets::win32 {

// The clock's window: a child of class "NightfoldClock" at the control's bounds whose window
// text is the face text, painted by us, with its own timer thread that hands it a tick every
// 450 ms (WM_NF_TICK). It lives as long as the peer; destroying the peer stops the ticks.
class ClockPeer : public Window, public ChildPeer {
 public:
  static constexpr const wchar_t* kClassName = L"NightfoldClock";

  // Makes the window inside ctx.parent, attaches itself to `clock` and starts ticking.
  ClockPeer(Clock& clock, const PeerContext& ctx);
  // Whoever destroys the peer while the clock lives detaches it from the clock first; the
  // clock itself is not touched here, since the native layer tears peers down after the
  // models.
  ~ClockPeer() override;

  // ChildPeer: the window exists from the start, so creating it only gives it its id.
  void CreateWindows(UINT id) override;
  bool OnParentMessage(UINT, WPARAM, LPARAM, LRESULT&) override { return false; }
  // Nothing of the clock is reached from here on, and no tick is handed over any more.
  void DetachWindows() override;

  void Changed(Prop what) override;
  void Focus() override;
  WindowHandle Handle() const override { return reinterpret_cast<WindowHandle>(hwnd()); }

  // The fitted character height, in pixels.
  int FontHeight() const { return fontHeight_; }
  // Where cell `i` (0..7) of the face is, in client coordinates.
  RECT CellRect(int i) const;
  // The cells drawn by the last paint (bit i for cell i).
  unsigned LastPaintedCells() const { return lastPainted_; }

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void FitFont();
  void Paint(HDC dc);
  void HandleTick();
  void InvalidateCells(unsigned cells);

  Clock& clock_;
  UniqueFont font_;
  int fontHeight_ = 0;
  SIZE cell_{};
  POINT origin_{};
  unsigned lastPainted_ = 0;
  std::unique_ptr<TickThread> ticker_;
};

// What the native layer calls for a control of Kind::Clock.
ControlPeerPtr CreateClockPeer(Clock& clock, const PeerContext& ctx);
}  // namespace nf::widgets::win32
