#include "power/SleepRequests.h"

#include "power/ShutdownPrivilege.h"

namespace nf::power {

namespace {

// What the machine says of itself; all false where it cannot tell (systems before Windows 8
// know no Modern Standby, before Windows 10 no reduced hibernation file).
PowerCapabilities Capabilities(Platform& platform) {
  PowerCapabilities capabilities;
  if (!platform.CallNtPowerInformation_SystemPowerCapabilities(capabilities)) return {};
  return capabilities;
}

}  // namespace

bool StandByPossible(Platform& platform) {
  return Capabilities(platform).aoAc || platform.IsPwrSuspendAllowed();
}

bool HibernationPossible(Platform& platform) {
  return platform.IsPwrHibernateAllowed() &&
         Capabilities(platform).hiberFileType != win::kHiberFileTypeReduced;
}

bool StandBy(Platform& platform, WindowHandle window) {
  if (Capabilities(platform).aoAc) {
    platform.SendMessageW(window, win::kWmSysCommand, win::kScMonitorPower, win::kMonitorOff);
    return true;
  }
  EnableShutdownPrivilege(platform);
  return platform.SetSuspendState(false, false, false);
}

bool Hibernate(Platform& platform) {
  EnableShutdownPrivilege(platform);
  return platform.SetSuspendState(true, false, false);
}

}  // namespace nf::power
