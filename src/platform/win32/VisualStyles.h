#pragma once

#include <windows.h>

namespace nf::platform::win32 {

// The resource ID of the manifest that asks for common controls 6. The program's own manifest
// leaves them out: the main window's controls draw themselves flat, so they come from user32
// and start-up never loads comctl32. The windows that show the system's look (message boxes,
// the file-open dialog, check and radio boxes) are made inside VisualStylesScope.
inline constexpr WORD kVisualStylesManifestId = 2;

// While it lives, windows of the system's classes made on this thread are common controls 6.
// Without the manifest resource (or on a system that refuses it) the scope does nothing and
// the windows take the process's default controls.
class VisualStylesScope {
 public:
  VisualStylesScope();
  ~VisualStylesScope();
  VisualStylesScope(const VisualStylesScope&) = delete;
  VisualStylesScope& operator=(const VisualStylesScope&) = delete;

  bool Active() const { return cookie_ != 0; }

 private:
  ULONG_PTR cookie_ = 0;
};

// comctl32 as the scope picks it, loaded (it stays loaded) and its classes registered; null,
// with the thread's last error set, when it cannot be loaded.
HMODULE LoadCommonControls();

}  // namespace nf::platform::win32
