#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "widgets/Form.h"
#include "widgets/win32/Handles.h"
#include "widgets/win32/Paint.h"
#include "widgets/win32/Peer.h"
#include "widgets/win32/Window.h"

namespace nf::widgets::win32 {

class Win32NativeLayer;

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
};

// The balloon hints of one form: one tooltip window, one tool per control window.
class HintWindow {
 public:
  explicit HintWindow(HWND owner) : owner_(owner) {}
  // Shows `text` as the hint of `tool`; an empty text removes it.
  void Set(HWND tool, const std::wstring& text);
  // Hands a mouse message to the tooltip, which then decides when to show a hint.
  void Relay(const MSG& msg);
  HWND hwnd() const { return tip_.get(); }
  void Destroy() { tip_.reset(); }

 private:
  bool Ensure();

  HWND owner_;
  UniqueWindow tip_;
  std::vector<HWND> tools_;
};

// Whether the pointer is over a control; a control made of several windows counts as one area.
class HoverTracker {
 public:
  // On WM_MOUSEMOVE in `hwnd`, one of the windows of `area`; true when the hot state changed.
  // A move reported while the pointer is elsewhere (a window holding the capture gets those)
  // ends the hot state instead: Wine does not track a window the pointer is not over, so no
  // leave notice would ever come.
  bool Move(HWND hwnd, HWND area);
  // On WM_MOUSELEAVE in `hwnd`; true when the pointer has left `area` altogether.
  bool Leave(HWND hwnd, HWND area);
  bool Hot() const { return hot_; }

 private:
  static bool PointerOver(HWND area);

  bool hot_ = false;
  HWND tracking_ = nullptr;
};

// What every windowed control does the same way; each returns true when it changed anything.
bool ApplyText(HWND hwnd, const std::wstring& text);
bool ApplyEnabled(HWND hwnd, bool enabled);
bool ApplyVisible(HWND hwnd, bool visible);
bool ApplyBounds(HWND hwnd, const Rect& bounds);
// The hint, enabled state, visibility and bounds of a one-window control, applied as above;
// false for any other property. A peer that needs more for one of these handles it itself.
bool ApplyCommon(Prop what, HWND hwnd, const Control& control, HintWindow& hints);
std::wstring WindowText(HWND hwnd);
// The mouse button of a press message: 1 left, 2 right, 3 middle, 0 for anything else.
int PressedButton(UINT message);

// The window of one form: a borderless top-level window owned by the application window. It
// paints the painted controls, routes presses to the model, hosts the control peers, and runs
// modal loops.
class FormWindow : public Window, public FormPeer {
 public:
  FormWindow(Win32NativeLayer& layer, Form& form, HWND owner);
  ~FormWindow() override;

  Form& Model() const { return form_; }
  // Stops routing messages of the form's window and of its control peers' windows; nothing
  // that happens while the windows go may reach the model, which may be gone already.
  void DetachAll();
  HintWindow& Hints() { return hints_; }
  FontCache& Fonts() { return fonts_; }

  // Takes a peer of ours: registers it, makes its window and attaches it to `control`.
  void Adopt(Control& control, std::unique_ptr<ChildPeer> peer);
  // Takes a peer made elsewhere (the clock), its window already made; a ChildPeer among them
  // is told its identifier and is routed and detached like our own.
  void AdoptForeign(Control& control, ControlPeerPtr peer);
  // Painted controls get a peer that only repaints their area.
  void AdoptPainted(Control& control);

  // FormPeer.
  void Changed(FormProp what) override;
  void RunModalLoop() override;
  WindowHandle Handle() const override { return reinterpret_cast<WindowHandle>(hwnd()); }

  // Called by the control peers.
  void ControlFocused(Control& control);
  void ControlLostFocus(HWND newFocus);
  // Keyboard focus from code: applied now while the form is on the screen, otherwise when it
  // is shown.
  void FocusChild(HWND child);
  void InvalidateArea(const Rect& area);

  // Runs before a message of this form's windows is translated and dispatched; true when it
  // was used up (Tab moved the focus).
  bool PreTranslate(const MSG& msg);
  // The control whose window is `hwnd` or contains it.
  Control* ControlOf(HWND hwnd) const;

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void Paint(HDC dc, const RECT& area);
  void ApplyVisible();
  void ApplyBounds();
  void RestoreFocus();
  bool MoveFocus(int step);
  static bool CanFocus(const Control& control);
  ChildPeer* PeerOf(HWND hwnd) const;
  ChildPeer* PeerOf(UINT id) const;
  bool RouteToChild(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

  Win32NativeLayer& layer_;
  Form& form_;
  HintWindow hints_;
  FontCache fonts_;
  UINT nextId_ = 100;
  struct Child {
    UINT id;
    ChildPeer* peer;
  };
  std::vector<Child> children_;
  std::vector<ControlPeerPtr> peers_;
  // The child that had the focus when the form last lost activation.
  HWND lastFocus_ = nullptr;
  // The window that was active when the form was shown, activated again when it hides.
  HWND activeBeforeShow_ = nullptr;
};

// What every one-window control reports the same way: a press of any mouse button (to the
// control, before the window's own handling) and focus changes (after it). False for any
// other message; `runDefault` gives the message its usual handling.
template <class RunDefault>
bool ReportInput(FormWindow& form, Control& control, UINT message, WPARAM wParam,
                 RunDefault&& runDefault, LRESULT& result) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      control.UserMouseDown(PressedButton(message));
      result = runDefault();
      return true;
    case WM_SETFOCUS:
      result = runDefault();
      form.ControlFocused(control);
      return true;
    case WM_KILLFOCUS:
      result = runDefault();
      form.ControlLostFocus(reinterpret_cast<HWND>(wParam));
      return true;
    default:
      return false;
  }
}

}  // namespace nf::widgets::win32
