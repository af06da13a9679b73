#include "power/WindowsExit.h"

#include "power/ShutdownPrivilege.h"

namespace nf::power {

bool WindowsExit(Platform& platform, std::uint32_t flags) {
  EnableShutdownPrivilege(platform);
  return platform.ExitWindowsEx(flags, kPlannedReason);
}

}  // namespace nf::power
