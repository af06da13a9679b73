#pragma once

#include <windows.h>

#include "widgets/TextControls.h"
#include "widgets/win32/SingleWindowPeer.h"

namespace nf::widgets::win32 {

// A label: a STATIC whose text is the caption, drawn by us so that the raised style can put a
// shadow under the text. It takes its own presses, so a press
// on it is not one on the form.
class LabelPeer : public SingleWindowPeer {
 public:
  LabelPeer(Label& label, PeerHost& host);

  void CreateWindows(UINT id) override;
  void Focus() override {}

 protected:
  void DrawItem(const DRAWITEMSTRUCT& item) override;

 private:
  Label& label_;
};

}  // namespace nf::widgets::win32
