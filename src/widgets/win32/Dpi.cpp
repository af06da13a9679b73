#include "widgets/win32/Dpi.h"

#include "platform/win32/SystemLibrary.h"

namespace nf::widgets::win32 {

namespace {

int SystemDpi() {
  const HDC screen = GetDC(nullptr);
  const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : kDesignDpi;
  if (screen) ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : kDesignDpi;
}

}  // namespace

int WindowDpi(HWND hwnd) {
  // Looked up at run time, as the next one: the exe starts on Windows versions that lack them.
  static const auto getDpiForWindow =
      platform::win32::SystemFunction(platform::win32::user32::kGetDpiForWindow);
  if (getDpiForWindow && hwnd) {
    if (const UINT dpi = getDpiForWindow(hwnd)) return static_cast<int>(dpi);
  }
  return SystemDpi();
}

int SystemMetricForDpi(int index, int dpi) {
  static const auto forDpi =
      platform::win32::SystemFunction(platform::win32::user32::kGetSystemMetricsForDpi);
  if (forDpi) return forDpi(index, static_cast<UINT>(dpi));
  return MulDivRounded(GetSystemMetrics(index), dpi, SystemDpi());
}

}  // namespace nf::widgets::win32
