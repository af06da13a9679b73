#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <utility>

// Bounded message pumping for the Windows tier: no test waits for ever.
namespace nf::test {

using Dispatcher = std::function<void(MSG&)>;

inline void DispatchPlainly(MSG& msg) {
  TranslateMessage(&msg);
  DispatchMessageW(&msg);
}

// Dispatches messages until `done` holds or `ms` have passed; returns whether it holds.
inline bool PumpUntil(const std::function<bool()>& done, DWORD ms,
                      const Dispatcher& dispatch = DispatchPlainly) {
  const ULONGLONG end = GetTickCount64() + ms;
  while (!done()) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) dispatch(msg);
    if (done()) return true;
    const ULONGLONG now = GetTickCount64();
    if (now >= end) return false;
    MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(end - now), QS_ALLINPUT,
                                MWMO_INPUTAVAILABLE);
  }
  return true;
}

// Dispatches what is queued and what comes within `ms`.
inline void PumpFor(DWORD ms, const Dispatcher& dispatch = DispatchPlainly) {
  PumpUntil([] { return false; }, ms, dispatch);
}

// Runs `step` once from inside the modal loop of the form shown next (or of
// a message box): a thread timer, which any message loop dispatches.
class InsideModal {
 public:
  explicit InsideModal(std::function<void()> step) {
    step_ = std::move(step);
    timer_ = SetTimer(nullptr, 0, 100, [](HWND, UINT, UINT_PTR id, DWORD) {
      KillTimer(nullptr, id);
      if (auto step = std::exchange(step_, nullptr)) step();
    });
  }
  ~InsideModal() {
    KillTimer(nullptr, timer_);
    step_ = nullptr;
  }
  InsideModal(const InsideModal&) = delete;
  InsideModal& operator=(const InsideModal&) = delete;

 private:
  static inline std::function<void()> step_;
  UINT_PTR timer_ = 0;
};

// The message box this thread shows, if one is on the screen.
inline HWND VisibleBoxOfThisThread() {
  HWND box = nullptr;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND hwnd, LPARAM found) {
        wchar_t cls[16] = {};
        GetClassNameW(hwnd, cls, 16);
        if (std::wstring(cls) != L"#32770" || !IsWindowVisible(hwnd)) return TRUE;
        *reinterpret_cast<HWND*>(found) = hwnd;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&box));
  return box;
}

}  // namespace nf::test
