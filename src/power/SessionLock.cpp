#include "power/SessionLock.h"

namespace nf::power {

void LockWorkStation(Platform& platform, const std::function<void()>& notAvailable) {
  // No system box if the file cannot be opened; the previous mode is back right after.
  const unsigned previousMode = platform.SetErrorMode(win::kSemNoOpenFileErrorBox);
  const ModuleHandle user32 = platform.LoadLibraryA("user32.dll");
  platform.SetErrorMode(previousMode);
  if (!user32) return;
  if (const ProcAddress lock = platform.GetProcAddress(user32, "LockWorkStation")) {
    platform.CallBoolProc(lock);
  } else {
    notAvailable();
  }
  platform.FreeLibrary(user32);
}

}  // namespace nf::power
