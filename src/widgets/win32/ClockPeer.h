#pragma once

#include <windows.h>

#include <memory>

#include "widgets/Clock.h"
#include "widgets/win32/Handles.h"
#include "widgets/win32/SingleWindowPeer.h"
#include "widgets/win32/TickThread.h"

namespace nf::widgets::win32 {

// The clock's window: a child of class "NightfoldClock" at the control's bounds whose window
// text is the face text, painted by us, with its own timer thread that hands it a tick every
// 450 ms (WM_NF_TICK). It lives as long as the peer; destroying the peer stops the ticks.
class ClockPeer : public SingleWindowPeer {
 public:
  static constexpr const wchar_t* kClassName = L"NightfoldClock";

  ClockPeer(Clock& clock, PeerHost& host);
  // Whoever destroys the peer while the clock lives detaches it from the clock first; the
  // clock itself is not touched here, since the native layer tears peers down after the
  // models.
  ~ClockPeer() override;

  // Makes the window and starts ticking.
  void CreateWindows(UINT id) override;
  // Nothing of the clock is reached from here on, and no tick is handed over any more.
  void DetachWindows() override;
  void Focus() override;

  // The fitted character height, in pixels.
  int FontHeight() const { return fontHeight_; }
  // Where cell `i` (0..7) of the face is, in client coordinates.
  RECT CellRect(int i) const;
  // The cells drawn by the last paint (bit i for cell i).
  unsigned LastPaintedCells() const { return lastPainted_; }

 protected:
  void ShowCaption() override;
  void ShowLook() override;
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void Paint(HDC dc, const RECT& area) override;

 private:
  void FitFont();
  void HandleTick();
  void InvalidateCells(unsigned cells);

  Clock& clock_;
  int fontHeight_ = 0;
  SIZE cell_{};
  POINT origin_{};
  unsigned lastPainted_ = 0;
  std::unique_ptr<TickThread> ticker_;
};

}  // namespace nf::widgets::win32
