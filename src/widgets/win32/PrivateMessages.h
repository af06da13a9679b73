#pragma once

#include <windows.h>

namespace nf::widgets::win32 {

// The program's own window messages, numbered once here so that no two share a number.
enum PrivateMessage : UINT {
  // The tray icon's callback message to its window. First, at a number of its own: the shell
  // sends it from outside the program, and so may any tool that stands in for the shell.
  WM_NF_TRAY = WM_APP + 40,
  // A clock tick handed over by the timer thread.
  WM_NF_TICK,
  // To the application window; wParam: a window to activate once it may.
  WM_NF_ACTIVATE,
  // To the application window: the tasks posted to the message loop are due.
  WM_NF_POSTED_TASKS,
  // To a control: a screen reader asked for its default action (a link opens).
  WM_NF_READER_ACTION,
};

}  // namespace nf::widgets::win32
