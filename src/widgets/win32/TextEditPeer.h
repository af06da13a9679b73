#pragma once

#include <windows.h>

#include "widgets/TextControls.h"
#include "widgets/win32/FormWindow.h"
#include "widgets/win32/Window.h"

namespace nf::widgets::win32 {

// A text field, one line or several: a real EDIT whose text is the control's caption.
class TextEditPeer : public Window, public ChildPeer {
 public:
  TextEditPeer(TextEdit& edit, FormWindow& form);

  void CreateWindows(UINT id) override;
  bool OnParentMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  void DetachWindows() override { Detach(); }

  void Changed(Prop what) override;
  void Focus() override;
  WindowHandle Handle() const override { return reinterpret_cast<WindowHandle>(hwnd()); }

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void ApplyText();
  COLORREF Background() const;
  HBRUSH BackgroundBrush();

  TextEdit& edit_;
  FormWindow& form_;
  UniqueFont font_;
  UniqueBrush brush_;
  COLORREF brushColor_ = CLR_INVALID;
  HoverTracker hover_;
  // Set while our own text goes in, whose EN_CHANGE is then no user edit.
  bool applying_ = false;
};

}  // namespace nf::widgets::win32
