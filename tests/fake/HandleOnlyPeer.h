#pragma once

#include "widgets/Form.h"

namespace nf::test {

// Gives a headless form the window handle its native window would have, so that what the
// behaviour passes as an owner can be checked. Its modal loop ends at once.
class HandleOnlyPeer : public widgets::FormPeer {
 public:
  explicit HandleOnlyPeer(WindowHandle handle) : handle_(handle) {}
  void Changed(widgets::FormProp) override {}
  void RunModalLoop() override {}
  WindowHandle Handle() const override { return handle_; }
  bool TakesInput() const override { return true; }

 private:
  WindowHandle handle_;
};

}  // namespace nf::test
