#pragma once

#include <windows.h>

#include "widgets/TextControls.h"
#include "widgets/win32/SingleWindowPeer.h"

namespace nf::widgets::win32 {

// A text field, one line or several: a real EDIT whose text is the control's caption.
class TextEditPeer : public SingleWindowPeer {
 public:
  TextEditPeer(TextEdit& edit, PeerHost& host);

  void CreateWindows(UINT id) override;
  bool OnParentMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

 protected:
  void ShowCaption() override;
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  COLORREF Background() const;
  COLORREF TextColor() const;

  TextEdit& edit_;
  // Set while our own text goes in, whose EN_CHANGE is then no user edit.
  bool applying_ = false;
};

}  // namespace nf::widgets::win32
