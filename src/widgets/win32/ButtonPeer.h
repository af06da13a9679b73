#pragma once

#include <windows.h>

#include "widgets/Button.h"
#include "widgets/win32/FormWindow.h"
#include "widgets/win32/Window.h"

namespace nf::widgets::win32 {

// A flat button: a real BUTTON window (so that BM_CLICK and screen readers work) drawn by us
// in one colour or one gradient per state, never in the system theme. Its text is the
// caption.
class ButtonPeer : public Window, public ChildPeer {
 public:
  ButtonPeer(Button& button, FormWindow& form);

  void CreateWindows(UINT id) override;
  bool OnParentMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  void DetachWindows() override { Detach(); }

  void Changed(Prop what) override;
  void Focus() override;
  WindowHandle Handle() const override { return reinterpret_cast<WindowHandle>(hwnd()); }

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  COLORREF FaceColor(bool disabled, bool pressed, bool focused) const;
  static void PaintGradientFace(HDC dc, const RECT& area, const Button::Gradient& gradient,
                                bool pressed, bool hot);
  void Draw(const DRAWITEMSTRUCT& item);

  Button& button_;
  FormWindow& form_;
  UniqueFont font_;
  HoverTracker hover_;
};

}  // namespace nf::widgets::win32
