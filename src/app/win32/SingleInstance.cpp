#include "app/win32/SingleInstance.h"

#include "widgets/win32/NativeLayer.h"

namespace nf::app::win32 {

namespace {

// How long a copy that holds the lock may take to make its application window and answer.
constexpr ULONGLONG kAnswerWaitMs = 5000;
constexpr UINT kAnswerTimeoutMs = 1000;
constexpr DWORD kRetryMs = 100;

}  // namespace

SingleInstance::SingleInstance(Platform& platform, const std::wstring& key)
    : lock_(platform, key), summon_(RegisterWindowMessageW(key.c_str())) {}

bool SingleInstance::SummonFirst() const {
  if (!summon_) return false;
  AllowSetForegroundWindow(ASFW_ANY);
  const ULONGLONG end = GetTickCount64() + kAnswerWaitMs;
  for (;;) {
    // Only the application windows hear the summons; the copy of this settings file answers.
    for (HWND w = FindWindowExW(nullptr, nullptr, widgets::win32::kApplicationClass, nullptr); w;
         w = FindWindowExW(nullptr, w, widgets::win32::kApplicationClass, nullptr)) {
      DWORD_PTR answer = 0;
      if (SendMessageTimeoutW(w, summon_, 0, 0, SMTO_ABORTIFHUNG | SMTO_NORMAL, kAnswerTimeoutMs,
                              &answer) &&
          answer == widgets::win32::kBroadcastHeard)
        return true;
    }
    if (GetTickCount64() >= end) return false;
    Sleep(kRetryMs);
  }
}

}  // namespace nf::app::win32
