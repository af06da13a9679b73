#pragma once

#include "widgets/Form.h"

namespace nf::test {

// Gives a headless form the window handle its native window would have, so that what the
// behaviour passes as an owner can be checked. Its modal loop ends at once. Its window is on a
// display of `dpi`.
class HandleOnlyPeer : public widgets::FormPeer {
 public:
  explicit HandleOnlyPeer(WindowHandle handle, int dpi = widgets::kDesignDpi)
      : handle_(handle), dpi_(dpi) {}
  void Changed(widgets::FormProp) override {}
  void RunModalLoop() override {}
  WindowHandle Handle() const override { return handle_; }
  bool TakesInput() const override { return true; }
  int Dpi() const override { return dpi_; }

 private:
  WindowHandle handle_;
  int dpi_;
};

}  // namespace nf::test
