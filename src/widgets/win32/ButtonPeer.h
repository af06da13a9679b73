#pragma once

#include <windows.h>

#include "widgets/Button.h"
#include "widgets/win32/SingleWindowPeer.h"

namespace nf::widgets::win32 {

// A flat button: a real BUTTON window (so that BM_CLICK and screen readers work) drawn by us
// in one colour or one gradient per state, never in the system theme: the design's flat look is
// none the system draws. Its text is the
// caption. A transparent button shows the form's painting behind it; it clips the sibling
// windows above it, so that it never paints over a button it overlaps.
class ButtonPeer : public SingleWindowPeer {
 public:
  ButtonPeer(Button& button, PeerHost& host);

  void CreateWindows(UINT id) override;
  bool OnParentMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 protected:
  void DrawItem(const DRAWITEMSTRUCT& item) override;
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  // A reader learns which button Enter presses.
  AccessibleFacts ReaderFacts() const override;

 private:
  COLORREF FaceColor(bool disabled, bool pressed, bool focused) const;
  void PaintGradientFace(HDC dc, const RECT& area, const Button::Gradient& gradient, bool pressed,
                         bool hot);
  void DrawTransparent(const DRAWITEMSTRUCT& item, const Button::Transparent& look);

  Button& button_;
};

}  // namespace nf::widgets::win32
