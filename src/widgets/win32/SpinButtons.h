#pragma once

#include <windows.h>

#include "widgets/win32/Peer.h"
#include "widgets/win32/Window.h"

namespace nf::widgets::win32 {

class SpinTarget;

// Two spin buttons drawn at the right edge of a window of ours, the upper one stepping up and
// the lower one down. A press steps once at once; held, the button steps again after a pause
// and then quickly while the pointer stays on it. The window passes on its mouse, capture and
// timer messages and has the buttons paint themselves into its picture.
class SpinButtons {
 public:
  // How the buttons look at one moment.
  struct Look {
    bool solid = true;    // faces filled and edged; otherwise only the arrows show
    bool hot = false;     // the pointer is over the control: the faces lie flat
    bool enabled = true;  // otherwise the arrows are grey and the faces stay raised
  };

  SpinButtons(const Window& window, const PeerHost& host, SpinTarget& target);

  // The width of the buttons' column in the window's pixels.
  int Width() const;
  // A button's area in the window's client coordinates: 0 up, 1 down.
  RECT Rect(int which) const;

  // WM_LBUTTONDOWN at `point` in client coordinates: on a button, it is held and steps once.
  void Press(POINT point);
  // WM_TIMER: the held button steps again while the pointer is on it.
  void Repeat(WPARAM timer);
  // WM_LBUTTONUP: the held button comes back up.
  void Release();
  // WM_CAPTURECHANGED: the press ends without a step.
  void Stop();

  // Draws both buttons into `dc`, the window's client area.
  void Paint(HDC dc, const Look& look) const;

 private:
  static constexpr int kWidth = 15;  // at 96 DPI
  static constexpr UINT_PTR kRepeatTimer = 1;

  static int StepsOf(int which) { return which == 0 ? 1 : -1; }

  const Window& window_;
  const PeerHost& host_;
  SpinTarget& target_;
  int pressed_ = -1;
};

// What the spin buttons step.
class SpinTarget {
 public:
  // One press or repeat of a button: +1 from the upper one, -1 from the lower one.
  virtual void SpinBy(int steps) = 0;

 protected:
  ~SpinTarget() = default;
};

}  // namespace nf::widgets::win32
