#include "app/win32/SingleInstance.h"

namespace nf::app::win32 {

SingleInstance::SingleInstance(Platform& platform, const std::wstring& key)
    : lock_(platform, key), summon_(RegisterWindowMessageW(key.c_str())) {}

void SingleInstance::SummonFirst() const {
  if (!summon_) return;
  AllowSetForegroundWindow(ASFW_ANY);
  PostMessageW(HWND_BROADCAST, summon_, 0, 0);
}

}  // namespace nf::app::win32
