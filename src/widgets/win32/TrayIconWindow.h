#pragma once

#include <windows.h>

#include <string>

#include "widgets/Application.h"
#include "widgets/TrayIcon.h"
#include "widgets/win32/Handles.h"
#include "widgets/win32/PrivateMessages.h"
#include "widgets/win32/Window.h"

namespace nf::widgets::win32 {

class Win32NativeLayer;

// The native side of a tray icon: a hidden top-level window of its own (message-only
// windows miss the shell's "TaskbarCreated" broadcast) that receives the icon's callbacks,
// its timers and the session's end, and makes the shell's icon calls.
class TrayIconWindow : public Window, public widgets::TrayIconPeer {
 public:
  static constexpr UINT kIconId = 1;

  TrayIconWindow(widgets::Application& app, TrayIcon& icon);

  bool AddIcon() override;
  bool ModifyIcon() override;
  bool DeleteIcon() override;
  unsigned DoubleClickTime() override;
  void SetTimer(TrayTimer id, unsigned ms) override;
  void KillTimer(TrayTimer id) override;
  MenuItem* TrackMenu(PopupMenu& menu) override;

  // The add's and the modify's request: callback and picture. No tip: Wine's notification area
  // shows a tip as a tooltip whatever the flags say, and the icon shows none.
  NOTIFYICONDATAW IconRequest() const;

  HICON Picture() const { return picture_.get(); }
  // The picture's width and height in pixels, for the window's display scale.
  int IconSize() const;
  UINT TaskbarCreatedMessage() const { return taskbarCreated_; }
  // Whether the system let "TaskbarCreated" through to the window from any process.
  bool TaskbarCreatedAllowed() const { return taskbarCreatedAllowed_; }

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // The program's icon at the size the notification area wants at the current scale.
  void LoadPicture();
  void AllowTaskbarCreated();
  void SetVersion();
  NOTIFYICONDATAW Data(UINT flags) const;

  TrayIcon& icon_;
  UniqueIcon picture_;
  UINT taskbarCreated_ = 0;
  bool taskbarCreatedAllowed_ = false;
  // The window's display DPI, which the notification area's icon size follows.
  int dpi_ = kDesignDpi;
  // With the version set the shell says "context menu" for a right click and for the
  // keyboard; without it, only the right button's release tells.
  bool versionSet_ = false;
};

}  // namespace nf::widgets::win32
