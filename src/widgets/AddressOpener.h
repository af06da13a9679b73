#pragma once

#include <cstdint>
#include <string>

#include "platform/Platform.h"

namespace nf::widgets {

// Opens a web or mail address with the user's program for it, through the shell. The shell may
// hand the address on through COM (a mail program's verb, say), which wants the calling thread
// in a single-threaded apartment: the thread joins one before the first address rather than at
// start, so that a start loads nothing of COM.
class AddressOpener {
 public:
  explicit AddressOpener(Platform& platform) : platform_(platform) {}
  AddressOpener(const AddressOpener&) = delete;
  AddressOpener& operator=(const AddressOpener&) = delete;

  // ShellExecuteW "open", maximised, any message of the shell's owned by `owner`; returns the
  // shell's answer (above 32 on success).
  std::intptr_t Open(WindowHandle owner, const std::wstring& address);

 private:
  Platform& platform_;
  bool apartmentAsked_ = false;
};

}  // namespace nf::widgets
