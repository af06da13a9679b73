#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "widgets/Form.h"
#include "widgets/win32/FocusNavigator.h"
#include "widgets/win32/MoveSnapper.h"
#include "widgets/win32/Peer.h"
#include "widgets/win32/Window.h"

namespace nf::widgets::win32 {

class FormHost;

// The window of one form: a borderless top-level window owned by the application window. It
// paints the painted controls, routes presses to the model, hosts the control peers and passes
// on to them what their windows tell it; moved by the user, it snaps to the work area's edges.
class FormWindow : public Window, public FormPeer, public PeerHost {
 public:
  FormWindow(FormHost& host, Form& form, HWND owner);
  ~FormWindow() override;

  Form& Model() const { return form_; }
  // Stops routing messages of the form's window and of its control peers' windows; nothing
  // that happens while the windows go may reach the model, which may be gone already.
  void DetachAll();

  // Takes a peer of ours: registers it, makes its window and attaches it to `control`.
  void Adopt(Control& control, std::unique_ptr<ChildPeer> peer);
  // Painted controls get a peer that only repaints their area.
  void AdoptPainted(Control& control);

  // FormPeer.
  void Changed(FormProp what) override;
  void RunModalLoop() override;
  WindowHandle Handle() const override { return reinterpret_cast<WindowHandle>(hwnd()); }
  bool TakesInput() const override { return IsWindowEnabled(hwnd()) != FALSE; }
  int Dpi() const override { return scale_.Dpi(); }

  // PeerHost.
  HWND ParentWindow() const override { return hwnd(); }
  HintController& Hints() override;
  GdiCache& Gdi() override;
  void ControlFocused(Control& control) override;
  void ControlLostFocus(HWND newFocus) override;
  void FocusChild(HWND child) override { focus_.FocusChild(child); }
  Scale GetScale() const override { return scale_; }
  bool FocusCuesShown() const override { return cuesShown_; }

  // Runs before a message of this form's windows is translated and dispatched; true when it
  // was used up (Tab moved the focus, Escape clicked the form's cancel button).
  bool PreTranslate(const MSG& msg);

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void Paint(HDC dc, const RECT& area) override;
  AccessibleFacts ReaderFacts() const override { return FactsOf(form_); }

 private:
  void ApplyVisible();
  // WM_DPICHANGED: the window takes the system's rectangle for the new scale, and the
  // controls follow before anything is drawn.
  void ChangeScale(int dpi, const RECT& suggested);
  // A notice: at the bottom-right corner of the work area of the monitor that holds the main
  // window, at its scaled size, on top; shown without activation and announced to readers.
  void PlaceInCorner();
  void ShowNotice();
  ChildPeer* PeerOf(HWND hwnd) const;
  ChildPeer* PeerOf(UINT id) const;
  bool RouteToChild(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  // Escape: the form's cancel button, as if clicked. False when there is none or the focused
  // list is dropped down (Escape closes the list).
  bool Cancel();
  // Enter: the form's default button, as if clicked, unless the focused control keeps Enter.
  bool PressDefault(const MSG& msg);
  // An arrow on a radio button: the next one of the group takes the focus and is chosen.
  bool StepRadio(int step);
  // The user's "always show keyboard cues" (underline access keys) setting.
  static bool KeyboardCuesAlwaysOn();
  // The keyboard is in use: focus cues show from now on in the whole form.
  void ShowFocusCues();
  // Where the activation goes when this form hides while active: the window that was active
  // when it was shown if that is one of ours on the screen, else the main window.
  HWND ActivateAfterHide() const;

  FormHost& host_;
  Form& form_;
  FocusNavigator focus_;
  Scale scale_;
  UINT nextId_ = 100;
  struct Child {
    UINT id;
    ChildPeer* peer;
  };
  std::vector<Child> children_;
  std::vector<ControlPeerPtr> peers_;
  // The window that was active when the form was shown, activated again when it hides.
  HWND activeBeforeShow_ = nullptr;
  MoveSnapper snapper_;
  bool painted_ = false;
  // The keyboard has been used in the form, it was opened by a key, or the user wants the
  // cues always.
  bool cuesShown_ = false;  // the main window's first paint is a start-up milestone
};

}  // namespace nf::widgets::win32
