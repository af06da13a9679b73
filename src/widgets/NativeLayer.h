#pragma once

#include <functional>

namespace nf::widgets {

class Form;

// The native side of the widget layer: real windows for the forms and their controls, and
// the message loop. Absent in headless (host) runs.
class NativeLayer {
 public:
  virtual ~NativeLayer() = default;
  // Creates the form's window and its controls' windows, hidden, from the model's state.
  virtual void Realize(widgets::Form& form) = 0;
  // Dispatches messages until Quit().
  virtual void RunMessageLoop() = 0;
  virtual void Quit() = 0;
  // Runs `task` on this thread from the message loop, after the message being handled now has
  // been answered.
  virtual void Post(std::function<void()> task) = 0;
};

}  // namespace nf::widgets
