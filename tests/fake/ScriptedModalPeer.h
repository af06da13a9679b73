#pragma once

#include <functional>
#include <utility>

#include "widgets/Form.h"

namespace nf::test {

// The user of a modal form in a headless run: the form's native side, whose modal loop runs
// a script of what the user does while the form is up; the modal show ends when the script
// returns (at once if it leaves the form open). Attached for its lifetime.
class ScriptedModalPeer : public widgets::FormPeer {
 public:
  using Script = std::function<void(widgets::Form&)>;

  ScriptedModalPeer(widgets::Form& form, Script script) : form_(form), script_(std::move(script)) {
    form_.AttachPeer(this);
  }
  ~ScriptedModalPeer() override {
    if (form_.Peer() == this) form_.AttachPeer(nullptr);
  }
  ScriptedModalPeer(const ScriptedModalPeer&) = delete;
  ScriptedModalPeer& operator=(const ScriptedModalPeer&) = delete;

  void Changed(widgets::FormProp) override {}
  void RunModalLoop() override { script_(form_); }
  WindowHandle Handle() const override { return 0; }
  bool TakesInput() const override { return true; }

 private:
  widgets::Form& form_;
  Script script_;
};

}  // namespace nf::test
