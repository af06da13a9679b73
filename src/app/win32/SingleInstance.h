#pragma once

#include <windows.h>

#include <string>

#include "app/SingleInstance.h"

namespace nf::app::win32 {

// The running copy of a settings file, told apart by a named mutex. A second copy summons
// the first (a window message sent to the application windows under the key's own registered
// number, so copies of other settings files ignore it) and ends.
class SingleInstance {
 public:
  SingleInstance(Platform& platform, const std::wstring& key);
  SingleInstance(const SingleInstance&) = delete;
  SingleInstance& operator=(const SingleInstance&) = delete;

  bool IsFirst() const { return lock_.IsFirst(); }
  const InstanceLock& Lock() const { return lock_; }
  // From a second copy: lets the first take the foreground and asks it to come forward.
  // Returns whether a running copy answered; one still starting is waited for a while.
  bool SummonFirst() const;
  // The summons, as the first copy's top-level windows receive it; 0 if it has none.
  UINT SummonMessage() const { return summon_; }

 private:
  InstanceLock lock_;
  UINT summon_ = 0;
};

}  // namespace nf::app::win32
