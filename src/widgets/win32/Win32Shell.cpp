#include "widgets/win32/Win32Shell.h"

#include <windows.h>

#include "widgets/win32/NativeLayer.h"
#include "widgets/win32/TrayIconWindow.h"

namespace nf::widgets::win32 {

Win32Shell::Win32Shell(Win32NativeLayer& layer, widgets::Application& app)
    : layer_(layer), app_(app) {}

void Win32Shell::Minimize() {
  const HWND window = layer_.ApplicationWindow();
  if (!window) return;
  // Before the windows go: the balloon is one of the windows the application window owns.
  layer_.Hints().HideAll();
  ShowWindow(window, SW_MINIMIZE);
  // Windows hides the windows an owner owns when it is minimised; Wine leaves them on the
  // screen, so they are sent away (and later brought back) explicitly.
  ShowOwnedPopups(window, FALSE);
}

void Win32Shell::Restore() {
  const HWND window = layer_.ApplicationWindow();
  if (!window) return;
  ShowWindow(window, SW_RESTORE);
  ShowOwnedPopups(window, TRUE);
}

void Win32Shell::ShowTaskbarButton(bool visible) {
  if (const HWND window = layer_.ApplicationWindow())
    ShowWindow(window, visible ? SW_SHOWNA : SW_HIDE);
}

std::unique_ptr<widgets::TrayIconPeer> Win32Shell::CreateTrayIconPeer(TrayIcon& icon) {
  return std::make_unique<TrayIconWindow>(app_, icon);
}

}  // namespace nf::widgets::win32
