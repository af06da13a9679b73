#pragma once

#include <memory>

#include "widgets/Application.h"

namespace nf::widgets::win32 {

class Win32NativeLayer;

// The application's native shell on Win32: minimising the application window with all the
// windows it owns, its taskbar button, and tray icons. The system's minimise command reaches
// the application window itself.
class Win32Shell : public widgets::ShellPeer {
 public:
  Win32Shell(Win32NativeLayer& layer, widgets::Application& app);
  Win32Shell(const Win32Shell&) = delete;
  Win32Shell& operator=(const Win32Shell&) = delete;

  void Minimize() override;
  void Restore() override;
  void ShowTaskbarButton(bool visible) override;
  std::unique_ptr<widgets::TrayIconPeer> CreateTrayIconPeer(TrayIcon& icon) override;

 private:
  Win32NativeLayer& layer_;
  widgets::Application& app_;
};

}  // namespace nf::widgets::win32
