#pragma once

#include <windows.h>

namespace nf::widgets::win32 {

class FormWindow;
class GdiCache;
class HintController;

// What a form window needs from the layer that holds all of them.
class FormHost {
 public:
  virtual GdiCache& Gdi() = 0;
  // The program's one tooltip window.
  virtual HintController& Hints() = 0;
  // One message of any of our loops: keyboard navigation and hints first, then the usual
  // translation and dispatch.
  virtual void Dispatch(MSG& msg) = 0;
  virtual void FormShowing(FormWindow& form) = 0;
  // `activateLater`: the window to activate once the current message is done (a modal form
  // hides before the forms it disabled are enabled again).
  virtual void FormHidden(FormWindow& form, HWND activateLater) = 0;
  virtual void FormActivated(FormWindow& form) = 0;

 protected:
  ~FormHost() = default;
};

}  // namespace nf::widgets::win32
