#include "app/win32/SingleInstance.h"

#include <utility>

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

void SingleInstance::Listen(std::function<void()> onSummon) {
  onSummon_ = std::move(onSummon);
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSW wc{};
  wc.lpfnWndProc = WindowProc;
  wc.hInstance = instance;
  wc.lpszClassName = L"NightfoldInstance";
  RegisterClassW(&wc);
  // Top level, never shown: a broadcast reaches hidden top-level windows, not message-only ones.
  listener_ = widgets::win32::UniqueWindow(CreateWindowExW(0, wc.lpszClassName, L"", WS_POPUP, 0, 0,
                                                           0, 0, nullptr, nullptr, instance, this));
}

LRESULT CALLBACK SingleInstance::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* self = reinterpret_cast<SingleInstance*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (message == WM_NCDESTROY) SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
  if (self && self->summon_ && message == self->summon_) {
    if (self->onSummon_) self->onSummon_();
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace nf::app::win32
