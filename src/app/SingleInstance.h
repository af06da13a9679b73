#pragma once

#include <functional>
#include <string>

#include "platform/Platform.h"

namespace nf::app {

// One running copy per settings file: two copies over one file would both fire their
// reminders, and whichever closed last would overwrite the other's settings. The key is short
// and free of backslashes so that it can name a mutex and a window message.
//
// The settings file as the system knows it: its folder's identity (volume and file index), so
// that every spelling of the folder (another drive letter, a symbolic link or junction, a short
// name) gives one key, and its name without regard to ASCII letter case. A settings file that
// is a link counts as the file it leads to. When the folder cannot be opened, the key of its
// path.
std::wstring InstanceKey(Platform& platform, const std::wstring& iniPath);

// The key of a path as it is spelled, ASCII letters matched without regard to case.
std::wstring InstanceKey(const std::wstring& iniPath);

// The lock of the running copy of a settings file: a named mutex in the session's namespace,
// held while this copy runs.
class InstanceLock {
 public:
  InstanceLock(Platform& platform, const std::wstring& key);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // Whether no other copy holds the lock.
  bool IsFirst() const { return first_; }
  // Whether this copy could open the lock: one held by a copy run as administrator or by
  // another user cannot be.
  bool Opened() const { return mutex_ != 0; }

 private:
  Platform& platform_;
  KernelHandle mutex_ = 0;
  bool first_ = true;
};

// A start that found the lock of `iniPath` taken: `summon` asks the running copy to come
// forward and tells whether one answered. A lock this copy could open with no copy answering
// is another program's: the user is told which settings file it keeps this copy from, rather
// than seeing nothing start. A lock this copy could not open belongs to a copy run as
// administrator or by another user, whose windows need not hear the summons: this start ends
// as quietly as when the running copy came forward.
void EndSecondStart(Platform& platform, const InstanceLock& lock, const std::wstring& iniPath,
                    const std::function<bool()>& summon);

}  // namespace nf::app
