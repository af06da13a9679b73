#pragma once

#include <string>

#include "platform/Platform.h"

namespace nf::power {

// Keeps the machine from going to sleep on its own idle timer while it lives: a system-required
// power request with a reason the user can read (`powercfg /requests`), or, where the system
// has no power requests, the thread's execution state. The display may still turn off, and a
// sleep the user asks for still goes through. Move-only; the request goes with the last owner.
class KeepAwake {
 public:
  KeepAwake(Platform& platform, const std::wstring& reason);
  ~KeepAwake();
  KeepAwake(KeepAwake&& other) noexcept;
  KeepAwake& operator=(KeepAwake&& other) noexcept;
  KeepAwake(const KeepAwake&) = delete;
  KeepAwake& operator=(const KeepAwake&) = delete;

 private:
  void Release() noexcept;

  Platform* platform_;
  KernelHandle request_ = kInvalidHandleValue;
  bool executionState_ = false;
};

}  // namespace nf::power
