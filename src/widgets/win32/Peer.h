#pragma once

#include <windows.h>

#include <memory>

#include "widgets/Control.h"
#include "widgets/win32/Dpi.h"
#include "widgets/win32/PrivateMessages.h"

namespace nf::widgets::win32 {

class GdiCache;
class HintController;

using ControlPeerPtr = std::unique_ptr<ControlPeer>;

// A control peer of ours with a window of its own. Its form passes on what that window tells
// its parent (commands, notifications, owner drawing, colours).
class ChildPeer : public ControlPeer {
 public:
  // Makes the window with control identifier `id`. Called once the form knows the peer, so
  // that what the window sends to its parent while it is being created already reaches it.
  virtual void CreateWindows(UINT id) = 0;
  virtual bool OnParentMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) = 0;
  // Stops routing messages of its windows to the peer and the model.
  virtual void DetachWindows() = 0;
  // The form went to a display of another scale: sizes, fonts and drawing follow it.
  virtual void ScaleChanged() = 0;
};

// What a control peer needs from the window of its form.
class PeerHost {
 public:
  // The parent of the control windows.
  virtual HWND ParentWindow() const = 0;
  virtual HintController& Hints() = 0;
  virtual GdiCache& Gdi() = 0;
  // A control window took the keyboard focus.
  virtual void ControlFocused(Control& control) = 0;
  // A control window lost it to `newFocus`, which may be outside the form.
  virtual void ControlLostFocus(HWND newFocus) = 0;
  // Keyboard focus from code: applied now while the form is on the screen, otherwise when it
  // is shown.
  virtual void FocusChild(HWND child) = 0;
  // The scale of the form's display.
  virtual Scale GetScale() const { return Scale(); }
  // Whether the focused control shows a focus cue: not until the keyboard is used in the form.
  virtual bool FocusCuesShown() const { return true; }

 protected:
  ~PeerHost() = default;
};

}  // namespace nf::widgets::win32
