#pragma once

#include <memory>

namespace nf::widgets {

class TrayIcon;
class TrayIconPeer;

// The native side of the application as a whole: its taskbar button, its minimised state
// (all of its windows off the screen together) and its notification-area icons. Absent in
// headless runs.
class ShellPeer {
 public:
  virtual ~ShellPeer() = default;
  virtual void Minimize() = 0;
  virtual void Restore() = 0;
  virtual void ShowTaskbarButton(bool visible) = 0;
  virtual std::unique_ptr<TrayIconPeer> CreateTrayIconPeer(TrayIcon& icon) = 0;
};

}  // namespace nf::widgets
