#include "app/win32/SingleInstance.h"

namespace nf::app::win32 {

SingleInstance::SingleInstance(const std::wstring& key) {
  summon_ = RegisterWindowMessageW(key.c_str());
  const std::wstring name = L"Local\\" + key;
  mutex_ = widgets::win32::UniqueKernelHandle(CreateMutexW(nullptr, FALSE, name.c_str()));
  // Without a mutex nothing can be told apart: run rather than refuse to start.
  first_ = !(mutex_ && GetLastError() == ERROR_ALREADY_EXISTS);
}

void SingleInstance::SummonFirst() const {
  if (!summon_) return;
  AllowSetForegroundWindow(ASFW_ANY);
  PostMessageW(HWND_BROADCAST, summon_, 0, 0);
}

}  // namespace nf::app::win32
