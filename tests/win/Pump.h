#pragma once

#include <windows.h>

#include <functional>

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

}  // namespace nf::test
