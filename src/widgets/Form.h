#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "widgets/Control.h"
#include "widgets/Event.h"
#include "widgets/Types.h"

namespace nf::widgets {

class Application;
class Button;

enum class FormProp { Visible, Bounds, Enabled, ZOrder };

// Where a form goes the first time it is shown: centred over the main form, or centred on the
// desktop (all monitors together).
enum class FirstPlace { OverMainForm, OnDesktop };

// What kind of window a form is. A notice stays on top of every window without ever taking
// the activation or the keyboard focus from what the user is doing, shows each time at the
// bottom-right corner of the work area of the display that holds the main form, and is
// announced to screen readers as an alert when it appears.
enum class FormRole { Window, Notice };

// The native side of a form. Absent in headless (host) runs.
class FormPeer {
 public:
  virtual ~FormPeer() = default;
  virtual void Changed(FormProp what) = 0;
  // Dispatches messages until the form's modal show has ended (Form::ModalEnded()).
  virtual void RunModalLoop() = 0;
  virtual WindowHandle Handle() const = 0;
  // Whether the window takes input now. A system message box owned by it disables it without
  // the model's knowing.
  virtual bool TakesInput() const = 0;
  // Dots per inch of the display the window is on; its sizes are the form's scaled to it.
  virtual int Dpi() const { return kDesignDpi; }
};

// A borderless top-level window and its controls. The form owns its controls; they live as
// long as it does.
class Form {
 public:
  struct Args {
    std::string name{};  // also the window's own caption
    int width = 0;
    int height = 0;
    Color color = colors::White;
    Font font{};
    bool stayOnTop = false;
    // While the user moves the window, an edge closer than this to the matching edge of the
    // work area snaps flush to it; 0: no snapping.
    int snapDistance = 0;
    FirstPlace firstPlace = FirstPlace::OverMainForm;
    FormRole role = FormRole::Window;
  };

  Form(widgets::Application& app, Args args);
  virtual ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  widgets::Application& App() const { return app_; }
  const std::string& Name() const { return args_.name; }
  Color GetColor() const { return args_.color; }
  const Font& GetFont() const { return args_.font; }
  bool StayOnTop() const { return args_.stayOnTop; }
  int SnapDistance() const { return args_.snapDistance; }
  FormRole Role() const { return args_.role; }

  // Where the form is on the screen (the system's coordinates) and its size at 96 DPI.
  const Rect& Bounds() const { return bounds_; }
  // The same place with the size the window has on its display.
  Rect ScreenBounds() const;
  void MoveTo(int left, int top);

  bool Visible() const { return visible_; }
  bool Modal() const { return modal_; }
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, and not blocked by a message box either.
  bool TakesInput() const { return enabled_ && (!peer_ || peer_->TakesInput()); }

  // Non-modal show; a form already shown is only brought to the front.
  void Show();
  // Puts the form on the screen without raising OnShow: the main form after its show handler
  // failed, which must still come up or the program runs on with no window to end it by.
  void ShowWithoutHandler();
  // Modal show: returns when the form has closed. Refused with an error while the form is
  // already shown.
  void ShowModal();
  // Runs OnClose (an error from it abandons the close), then hides the form and ends its
  // modal show.
  void Close();
  void Hide();
  bool ModalEnded() const { return !modal_; }

  Event<> OnShow;          // every time the form becomes visible, before it is on the screen
  Event<> OnClose;         // before the form is hidden; an error abandons the close
  Event<int> OnMouseDown;  // a press on the background or a frame strip
  // The Windows session is ending: save what must not be lost, never block or ask.
  Event<> OnEndSession;

  // What assistive technology calls the window: its caption is the form's name, which says
  // nothing to a listener. Unset or empty: the caption.
  std::function<std::wstring()> AccessibleName;

  const std::vector<std::unique_ptr<Control>>& Controls() const { return controls_; }
  Control* Find(const std::string& name) const;
  // Tab order, as a list of controls; controls not in it take no part.
  const std::vector<Control*>& TabOrder() const { return tabOrder_; }
  void SetTabOrder(std::vector<Control*> order) { tabOrder_ = std::move(order); }

  // Enter in the form: the button it clicks, the form's default button, unless the focused
  // control keeps Enter for itself; none when the form has no such button enabled and shown.
  Button* DefaultButtonFor(const Control* focused) const;
  // An arrow key on a radio button: the next radio button of the form's group, along the tab
  // order and round from the last to the first (step +1) or the other way (step -1); none
  // when `from` is no radio button or no other one can take the focus.
  Control* RadioNeighbour(const Control& from, int step) const;

  Control* FocusedControl() const { return focused_; }
  // Moves the keyboard focus in the model (the peer follows); the control that loses it is
  // told first.
  void SetFocusedControl(Control* control);
  // The native side reports where the focus went; the same control again changes nothing.
  void UserFocusChanged(Control* control) { SetFocusedControl(control); }
  // The user dragged the window.
  void UserMoved(int left, int top);
  // The press routing of the form: painted strips count as background.
  void UserMouseDown(int x, int y, int button);
  // The user or the system asked the window to close (Alt+F4, the taskbar's Close).
  void UserClose() { Close(); }
  // The Windows session is ending. Nothing may block or ask the user now, so an error from a
  // handler goes no further.
  void UserEndSession() noexcept {
    try {
      OnEndSession.Raise();
    } catch (...) {
    }
  }

  void AttachPeer(FormPeer* peer) { peer_ = peer; }
  FormPeer* Peer() const { return peer_; }
  WindowHandle Handle() const { return peer_ ? peer_->Handle() : 0; }

  // Creates a control owned by this form.
  template <class T, class... A>
  T& Add(A&&... args) {
    auto control = std::make_unique<T>(*this, std::forward<A>(args)...);
    T& ref = *control;
    controls_.push_back(std::move(control));
    return ref;
  }

 protected:
 private:
  void SetPosition(int left, int top);
  void PlaceForFirstShow();
  void BecomeVisible();
  void Notify(FormProp what) const {
    if (peer_) peer_->Changed(what);
  }

  widgets::Application& app_;
  Args args_;
  Rect bounds_{};
  bool visible_ = false;
  bool modal_ = false;
  bool placed_ = false;
  bool enabled_ = true;
  std::vector<std::unique_ptr<Control>> controls_;
  std::vector<Control*> tabOrder_;
  Control* focused_ = nullptr;
  FormPeer* peer_ = nullptr;
};

// Position of a window of the given size centred over `over`, halves truncated towards zero,
// each coordinate clamped to at least 0.
Rect CentredOver(const Rect& over, int width, int height);

}  // namespace nf::widgets
