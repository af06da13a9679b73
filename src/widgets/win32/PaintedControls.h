#pragma once

#include <windows.h>

#include "widgets/Form.h"
#include "widgets/win32/Peer.h"

namespace nf::widgets::win32 {

class GdiCache;

// The peer of a painted control, which has no window: a change repaints its part of the form.
class PaintedPeer : public ControlPeer {
 public:
  PaintedPeer(Control& control, const PeerHost& form) : control_(control), form_(form) {}
  void Changed(Prop what) override;
  void Focus() override {}
  WindowHandle Handle() const override { return 0; }

 private:
  Control& control_;
  const PeerHost& form_;
};

// The form's background and its visible painted controls within `area` (client
// coordinates), drawn off-screen at `scale` and copied to `dc` at once.
void PaintForm(HDC dc, const RECT& area, const Form& form, GdiCache& gdi, Scale scale);

}  // namespace nf::widgets::win32
