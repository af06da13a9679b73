#pragma once

#include <windows.h>

#include "widgets/TextControls.h"
#include "widgets/win32/SingleWindowPeer.h"

namespace nf::widgets::win32 {

// An ordinary system check box or radio button whose checked state the model holds: a click
// asks the model, and the box shows what the model then holds.
class CheckBoxPeer : public SingleWindowPeer {
 public:
  CheckBoxPeer(CheckBox& box, PeerHost& host);

  void CreateWindows(UINT id) override;
  bool OnParentMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 protected:
  void ShowOwn(Prop what) override;

 private:
  void ApplyChecked();
  void UserClicked();

  CheckBox& box_;
};

}  // namespace nf::widgets::win32
