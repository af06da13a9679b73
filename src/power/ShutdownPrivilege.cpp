#include "power/ShutdownPrivilege.h"

namespace nf::power {

void EnableShutdownPrivilege(Platform& platform) {
  if (platform.GetVersionExA_PlatformId() != win::kVerPlatformWin32Nt) return;
  KernelHandle token = 0;
  if (!platform.OpenProcessToken(platform.GetCurrentProcess(),
                                 win::kTokenAdjustPrivileges | win::kTokenQuery, token)) {
    return;
  }
  TokenPrivileges1 privileges;
  const bool found = platform.LookupPrivilegeValueA("SeShutdownPrivilege", privileges.luid);
  privileges.privilegeCount = 1;
  privileges.attributes = win::kSePrivilegeEnabled;
  if (found) {
    TokenPrivileges1 previous;
    std::uint32_t returnLength = 0;
    platform.AdjustTokenPrivileges(token, false, privileges, sizeof(TokenPrivileges1), &previous,
                                   &returnLength);
  }
  platform.CloseHandle(token);
}

}  // namespace nf::power
