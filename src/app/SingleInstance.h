#pragma once

#include <string>

namespace nf::app {

// One running copy per settings file: two copies over one file would both fire their
// reminders, and whichever closed last would overwrite the other's settings. The key names
// the file without regard to ASCII letter case, as Windows paths are matched, and is short
// and free of backslashes so that it can name a mutex and a window message.
std::wstring InstanceKey(const std::wstring& iniPath);

}  // namespace nf::app
