#pragma once

#include <windows.h>

namespace nf::widgets::win32 {

// The program's own window messages, numbered once here so that no two share a number.
enum PrivateMessage : UINT {
  // A clock tick handed over by the timer thread.
  WM_NF_TICK = WM_APP + 1,
  // To the application window; wParam: a window to activate once it may.
  WM_NF_ACTIVATE,
  // The tray icon's callback message to its window.
  WM_NF_TRAY,
  // A balloon asked for: the shell is called once the message comes round, not inside the
  // clock's tick that asked.
  WM_NF_TRAY_BALLOON,
  // To the application window: the tasks posted to the message loop are due.
  WM_NF_POSTED_TASKS,
};

}  // namespace nf::widgets::win32
