#pragma once

#include <windows.h>

#include "widgets/TextControls.h"
#include "widgets/win32/FormWindow.h"
#include "widgets/win32/Window.h"

namespace nf::widgets::win32 {

// A label: a STATIC whose text is the caption, drawn by us so that the raised style can put a
// shadow under the text. It takes its own presses, as a label of the classic framework does,
// so a press on it is not one on the form.
class LabelPeer : public Window, public ChildPeer {
 public:
  LabelPeer(Label& label, FormWindow& form);

  void CreateWindows(UINT id) override;
  bool OnParentMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  void DetachWindows() override { Detach(); }

  void Changed(Prop what) override;
  void Focus() override {}
  WindowHandle Handle() const override { return reinterpret_cast<WindowHandle>(hwnd()); }

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void Draw(const DRAWITEMSTRUCT& item);

  Label& label_;
  FormWindow& form_;
  UniqueFont font_;
};

}  // namespace nf::widgets::win32
