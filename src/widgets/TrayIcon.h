#pragma once

#include <memory>
#include <string>

#include "widgets/Event.h"
#include "widgets/Menu.h"

namespace nf::widgets {

class Application;

// The timers a tray icon asks its native side for.
enum class TrayTimer {
  Click,     // once, after the double-click time: a single click that no second one followed
  RetryAdd,  // every second while the shell keeps refusing the icon
  // Once, at 0 ms: timers come after the windows' paints, so this runs once the program's
  // windows have been drawn
  FirstAdd,
};

// What the user did to the icon, as the native side reports it.
enum class TrayInput {
  LeftPress,        // left button pressed (the second press of a double click is not one)
  LeftClick,        // left button released
  LeftDoubleClick,  // the second press of a double click
  MiddleClick,
  Menu,  // right click, or the icon activated from the keyboard
};

// The native side of a tray icon: the shell's icon calls, the timers and the menu.
class TrayIconPeer {
 public:
  virtual ~TrayIconPeer() = default;
  // Each returns whether the shell accepted the request.
  virtual bool AddIcon() = 0;
  virtual bool ModifyIcon() = 0;
  virtual bool DeleteIcon() = 0;
  // The system's double-click time, in milliseconds.
  virtual unsigned DoubleClickTime() = 0;
  // A timer on the user-interface thread: TrayIcon::TimerElapsed(id) every `ms` until killed.
  virtual void SetTimer(TrayTimer id, unsigned ms) = 0;
  virtual void KillTimer(TrayTimer id) = 0;
  // Opens the menu at the cursor and returns when it has closed: the item picked, or null.
  virtual MenuItem* TrackMenu(PopupMenu& menu) = 0;
};

// A notification-area icon that hides the application into the notification area and brings it
// back, and opens its menu. All of its behaviour is here; the native side only reports input
// and timers and makes the calls, so nothing ever waits on the user-interface thread.
class TrayIcon {
 public:
  static constexpr unsigned kRetryPeriodMs = 1000;
  // About half a minute of retries once a second.
  static constexpr int kRetryCount = 30;

  // The icon is added once the message loop has drawn the windows shown at start: the shell's
  // DLL and the call to it would otherwise hold up the first sight of the main window. A
  // minimise command to the application hides it into the notification area before the
  // command's usual handling.
  TrayIcon(Application& app, PopupMenu& menu);
  ~TrayIcon();
  TrayIcon(const TrayIcon&) = delete;
  TrayIcon& operator=(const TrayIcon&) = delete;

  // The application is shown unless it is minimised.
  bool IsApplicationShown() const;
  void HideToTray();
  void RestoreFromTray();
  // Hides when shown, restores when hidden.
  void Toggle();

  // Whether the shell holds the icon now.
  bool Added() const { return added_; }
  // The first add is still to come.
  bool AddPending() const { return addPending_; }
  bool Retrying() const { return retrying_; }

  // From the native side.
  void UserInput(TrayInput input);
  void TimerElapsed(TrayTimer id);
  // The shell was started anew ("TaskbarCreated"): the icon is put there again.
  void ShellRestarted();
  // The Windows session is ending: the icon goes; when the end is cancelled it comes back.
  void SessionEnding();
  void SessionEndCancelled();
  // The picture changed (the display's scale): the shell is given the new one.
  void PictureChanged();

  TrayIconPeer* Peer() const { return peer_.get(); }

 private:
  void Add();
  void Delete();
  void StopRetrying();
  void CancelFirstAdd();

  Application& app_;
  PopupMenu& menu_;
  std::unique_ptr<TrayIconPeer> peer_;
  bool added_ = false;
  bool addPending_ = false;
  bool retrying_ = false;
  int retriesLeft_ = 0;
  bool clickHeld_ = false;
  bool menuOpen_ = false;
  // The button release that ends a double click is not a click of its own. Only that one: any
  // other report from the icon first (a press above all) means that the shell never sent it,
  // and the release that follows is a click again.
  bool swallowNextClick_ = false;
};

}  // namespace nf::widgets
