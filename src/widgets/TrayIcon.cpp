#include "widgets/TrayIcon.h"

#include "widgets/Application.h"

namespace nf::widgets {

TrayIcon::TrayIcon(Application& app, PopupMenu& menu) : app_(app), menu_(menu) {
  if (ShellPeer* shell = app_.Shell()) peer_ = shell->CreateTrayIconPeer(*this);
  app_.OnMinimizeCommand = [this] { HideToTray(); };
  if (!peer_) return;
  addPending_ = true;
  peer_->SetTimer(TrayTimer::FirstAdd, 0);
}

TrayIcon::~TrayIcon() {
  app_.OnMinimizeCommand = nullptr;
  // A destructor may not throw; the shell forgets an icon whose window is gone anyway.
  try {
    Delete();
  } catch (...) {
  }
}

bool TrayIcon::IsApplicationShown() const { return !app_.Minimized(); }

void TrayIcon::HideToTray() {
  if (IsApplicationShown()) app_.Minimize();
  app_.SetTaskbarButtonVisible(false);
}

void TrayIcon::RestoreFromTray() {
  app_.SetTaskbarButtonVisible(true);
  if (app_.Minimized()) app_.Restore();
}

void TrayIcon::Toggle() {
  if (IsApplicationShown()) {
    HideToTray();
  } else {
    RestoreFromTray();
  }
}

void TrayIcon::UserInput(TrayInput input) {
  const bool endsDoubleClick = swallowNextClick_ && input == TrayInput::LeftClick;
  swallowNextClick_ = false;
  switch (input) {
    case TrayInput::LeftPress:
      return;
    case TrayInput::LeftClick:
      if (endsDoubleClick) return;
      // Held back: it may be the first half of a double click.
      clickHeld_ = true;
      if (peer_) peer_->SetTimer(TrayTimer::Click, peer_->DoubleClickTime());
      return;
    case TrayInput::LeftDoubleClick:
      if (clickHeld_) {
        clickHeld_ = false;
        if (peer_) peer_->KillTimer(TrayTimer::Click);
      }
      swallowNextClick_ = true;
      Toggle();
      return;
    case TrayInput::MiddleClick:
      return;
    case TrayInput::Menu: {
      // The menu's own loop goes on hearing the icon: a request while it is open opens no
      // second menu.
      if (!peer_ || menuOpen_) return;
      MenuItem* picked = nullptr;
      {
        menuOpen_ = true;
        struct Closed {
          bool& open;
          ~Closed() { open = false; }
        } closed{menuOpen_};
        picked = peer_->TrackMenu(menu_);
      }
      // The item's handler runs once the menu has closed.
      if (picked) picked->Click();
      return;
    }
  }
}

void TrayIcon::TimerElapsed(TrayTimer id) {
  switch (id) {
    case TrayTimer::Click:
      if (peer_) peer_->KillTimer(TrayTimer::Click);
      if (!clickHeld_) return;
      clickHeld_ = false;
      Toggle();
      return;
    case TrayTimer::FirstAdd:
      if (addPending_) Add();
      return;
    case TrayTimer::RetryAdd:
      if (!retrying_ || !peer_) return;
      --retriesLeft_;
      // An add the shell answered too late reports a failure although the icon is there, and
      // every add after it fails: the icon is first claimed as it stands.
      if (peer_->ModifyIcon() || peer_->AddIcon()) {
        added_ = true;
        StopRetrying();
      } else if (retriesLeft_ <= 0) {
        // Given up without a word: the program goes on without its icon.
        StopRetrying();
      }
      return;
  }
}

void TrayIcon::Add() {
  CancelFirstAdd();
  if (!peer_ || added_) return;
  StopRetrying();
  if (peer_->AddIcon()) {
    added_ = true;
    return;
  }
  // The shell may still be starting: asked again from a timer, so the clock keeps ticking.
  retrying_ = true;
  retriesLeft_ = kRetryCount;
  peer_->SetTimer(TrayTimer::RetryAdd, kRetryPeriodMs);
}

void TrayIcon::Delete() {
  CancelFirstAdd();
  StopRetrying();
  if (!peer_ || !added_) return;
  added_ = false;
  peer_->DeleteIcon();
}

void TrayIcon::StopRetrying() {
  if (retrying_ && peer_) peer_->KillTimer(TrayTimer::RetryAdd);
  retrying_ = false;
  retriesLeft_ = 0;
}

void TrayIcon::CancelFirstAdd() {
  if (addPending_ && peer_) peer_->KillTimer(TrayTimer::FirstAdd);
  addPending_ = false;
}

void TrayIcon::ShellRestarted() {
  // The old shell's icon is gone with it; the delete only makes sure of it.
  StopRetrying();
  if (peer_) peer_->DeleteIcon();
  added_ = false;
  Add();
}

void TrayIcon::SessionEnding() { Delete(); }

void TrayIcon::SessionEndCancelled() { Add(); }

void TrayIcon::PictureChanged() {
  if (peer_ && added_) peer_->ModifyIcon();
}

}  // namespace nf::widgets
