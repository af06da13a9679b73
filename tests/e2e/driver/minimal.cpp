// The smallest window program built like Nightfold.exe (same flags, static runtime): the
// benchmark's baseline for start-up time, idle CPU and memory.
#include <windows.h>

namespace {

// Registers one window class, shows a single centred window and pumps messages until it is
// destroyed. Destroying it posts WM_QUIT, which ends the loop in wWinMain and supplies the exit
// code.
LRESULT CALLBACK WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = WindowProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  // A class background may be a system colour index plus one, so that index 0 is not taken for a
  // null brush.
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = L"NightfoldMinimal";
  if (!RegisterClassW(&wc)) return 1;
  constexpr int kWidth = 244, kHeight = 429;
  HWND hwnd = CreateWindowW(wc.lpszClassName, L"Form1", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU,
                            (GetSystemMetrics(SM_CXSCREEN) - kWidth) / 2,
                            (GetSystemMetrics(SM_CYSCREEN) - kHeight) / 2, kWidth, kHeight, nullptr,
                            nullptr, instance, nullptr);
  if (!hwnd) return 1;
  ShowWindow(hwnd, show);
  MSG msg;
  // GetMessageW gives 0 for WM_QUIT and -1 on an error; comparing with > 0 leaves the loop on
  // both.
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return static_cast<int>(msg.wParam);
}
