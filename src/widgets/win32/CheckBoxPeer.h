#pragma once

#include <windows.h>

#include "widgets/TextControls.h"
#include "widgets/win32/FormWindow.h"
#include "widgets/win32/Window.h"

namespace nf::widgets::win32 {

// An ordinary system check box or radio button whose checked state the model holds: a click
// asks the model, and the box shows what the model then holds.
class CheckBoxPeer : public Window, public ChildPeer {
 public:
  CheckBoxPeer(CheckBox& box, FormWindow& form);

  void CreateWindows(UINT id) override;
  bool OnParentMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  void DetachWindows() override { Detach(); }

  void Changed(Prop what) override;
  void Focus() override;
  WindowHandle Handle() const override { return reinterpret_cast<WindowHandle>(hwnd()); }

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void ApplyChecked();
  void UserClicked();

  CheckBox& box_;
  FormWindow& form_;
  UniqueFont font_;
  UniqueBrush brush_;
};

}  // namespace nf::widgets::win32
