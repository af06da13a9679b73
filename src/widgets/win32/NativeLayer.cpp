#include "widgets/win32/NativeLayer.h"

#include "platform/Error.h"
#include "widgets/Button.h"
#include "widgets/Clock.h"
#include "widgets/ComboBox.h"
#include "widgets/Image.h"
#include "widgets/TextControls.h"
#include "widgets/TimeEdit.h"
#include "widgets/win32/ApplyToWindow.h"
#include "widgets/win32/ButtonPeer.h"
#include "widgets/win32/CheckBoxPeer.h"
#include "widgets/win32/ClockPeer.h"
#include "widgets/win32/ComboBoxPeer.h"
#include "widgets/win32/ImagePeer.h"
#include "widgets/win32/LabelPeer.h"
#include "widgets/win32/MessageLoop.h"
#include "widgets/win32/Milestone.h"
#include "widgets/win32/TextEditPeer.h"
#include "widgets/win32/TimeEditPeer.h"

namespace nf::widgets::win32 {

// A zero-sized window that is "shown" only in the sense that the taskbar lists it while a
// form is on the screen; the X server never maps a window without an area.
class Win32NativeLayer::AppWindow : public Window {
 public:
  AppWindow(Win32NativeLayer& layer, widgets::Application& app) : Window(app), layer_(layer) {
    RegisterClassOnce(kApplicationClass, 0, nullptr, nullptr);
    if (!Create(0, kApplicationClass, app.Title().c_str(), WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX,
                0, 0, 0, 0, nullptr, nullptr))
      throw Error(L"Cannot create the application window");
    // Each at the size the display's scale asks for, picked from the icon's own images.
    const HINSTANCE instance = GetModuleHandleW(nullptr);
    const auto load = [instance](int width, int height) {
      return reinterpret_cast<LPARAM>(LoadImageW(instance, L"MAINICON", IMAGE_ICON,
                                                 GetSystemMetrics(width), GetSystemMetrics(height),
                                                 LR_SHARED));
    };
    if (const LPARAM big = load(SM_CXICON, SM_CYICON))
      SendMessageW(hwnd(), WM_SETICON, ICON_BIG, big);
    if (const LPARAM small = load(SM_CXSMICON, SM_CYSMICON))
      SendMessageW(hwnd(), WM_SETICON, ICON_SMALL, small);
  }

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override {
    switch (message) {
      case WM_CLOSE:
        // The taskbar's Close: the same as closing the main window.
        // Guarded here: the default handling would destroy the window.
        App().Guard([&] {
          if (Form* main = App().MainForm()) main->UserClose();
        });
        return 0;
      case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == SC_MINIMIZE) {
          App().Guard([&] { App().UserMinimizeCommand(); });
          // In the notification area already: the usual handling would only minimise, and
          // would show the hidden taskbar button again on the way.
          if (App().Minimized()) return 0;
        }
        if ((wParam & 0xFFF0) == SC_RESTORE) {
          // The taskbar button or Alt+Tab: the system restores the window and shows it, so the
          // program is shown again, with every window it hid.
          const LRESULT result = Default(message, wParam, lParam);
          App().Guard([&] { App().UserRestored(); });
          return result;
        }
        return Default(message, wParam, lParam);
      case WM_SIZE:
        // However the system restored or minimised the window (another program's ShowWindow,
        // a minimise of every window), the model follows; its own requests change nothing.
        if (wParam == SIZE_MINIMIZED && !App().Minimized()) {
          layer_.hints_.HideAll();
          App().UserMinimized();
        } else if ((wParam == SIZE_RESTORED || wParam == SIZE_MAXIMIZED) && App().Minimized() &&
                   IsWindowVisible(hwnd())) {
          App().Guard([&] { App().UserRestored(); });
        }
        return Default(message, wParam, lParam);
      case WM_ACTIVATE:
        // Activation belongs to the forms (the taskbar button activates this window).
        if (LOWORD(wParam) != WA_INACTIVE && layer_.lastActive_)
          PostMessageW(hwnd(), WM_NF_ACTIVATE, reinterpret_cast<WPARAM>(layer_.lastActive_->hwnd()),
                       0);
        return Default(message, wParam, lParam);
      case WM_NF_POSTED_TASKS:
        // Each runs after the message it was posted from; one may post another.
        while (!layer_.posted_.empty()) {
          const std::function<void()> task = std::move(layer_.posted_.front());
          layer_.posted_.erase(layer_.posted_.begin());
          App().Guard(task);
        }
        return 0;
      case WM_NF_ACTIVATE: {
        const HWND target = reinterpret_cast<HWND>(wParam);
        if (IsWindow(target) && IsWindowVisible(target) && IsWindowEnabled(target) &&
            GetActiveWindow() != target)
          SetActiveWindow(target);
        return 0;
      }
      default:
        if (layer_.broadcast_ && message == layer_.broadcast_ && layer_.onBroadcast_) {
          // The sender learns at once that it was heard; coming forward may take a moment.
          ReplyMessage(kBroadcastHeard);
          App().Guard(layer_.onBroadcast_);
          return kBroadcastHeard;
        }
        return Default(message, wParam, lParam);
    }
  }

 private:
  Win32NativeLayer& layer_;
};

// The peer of a form whose windows are not made yet: what needs them makes them. Until then
// the form's changes are only in the model, which the windows take their state from when made.
class Win32NativeLayer::PendingForm : public FormPeer {
 public:
  PendingForm(Win32NativeLayer& layer, Form& form) : layer_(layer), form_(form) {}

  void Changed(FormProp what) override {
    // Shown, the form needs its window; bounds, enabling and the z-order of a hidden form are
    // read from the model when the window is made.
    if (what == FormProp::Visible && form_.Visible()) Made().Changed(what);
  }
  void RunModalLoop() override { Made().RunModalLoop(); }
  WindowHandle Handle() const override { return Made().Handle(); }
  // No window, so nothing (a message box it owns) can have disabled it.
  bool TakesInput() const override { return true; }
  // The scale its window will have: it is first placed centred over the main window, so on
  // the display the main window is on. The first-show centring needs it before the window.
  int Dpi() const override {
    const Form* main = form_.App().MainForm();
    return main && main != &form_ && main->Peer() ? main->Peer()->Dpi() : FormPeer::Dpi();
  }

 private:
  // Replaces this stand-in as the form's peer and destroys it: a caller reads nothing of this
  // object after the call.
  FormWindow& Made() const { return *layer_.WindowOf(form_); }

  Win32NativeLayer& layer_;
  Form& form_;
};

namespace {

// Makes the peer of type P for a control whose model is of type M.
template <class P, class M>
void AdoptAs(FormWindow& window, Control& control) {
  window.Adopt(control, std::make_unique<P>(static_cast<M&>(control), window));
}

}  // namespace

Win32NativeLayer::Win32NativeLayer() = default;

Win32NativeLayer::~Win32NativeLayer() {
  // The models may be gone already. Detach everything before any window is destroyed, since
  // destroying one sends messages (focus, activation) to the others.
  for (auto& form : forms_) form->DetachAll();
  if (appWindow_) appWindow_->Detach();
  while (!forms_.empty()) forms_.pop_back();
  hints_.Destroy();
  appWindow_.reset();
}

void Win32NativeLayer::OnBroadcast(UINT message, std::function<void()> handler) {
  broadcast_ = message;
  onBroadcast_ = std::move(handler);
}

HWND Win32NativeLayer::ApplicationWindow() const {
  return appWindow_ ? appWindow_->hwnd() : nullptr;
}

FormWindow* Win32NativeLayer::WindowOf(const Form& form) {
  for (const auto& w : forms_)
    if (&w->Model() == &form) return w.get();
  for (auto p = pending_.begin(); p != pending_.end(); ++p) {
    if (p->get() != form.Peer()) continue;
    // The stand-in may be the caller (Made()); it goes once the call is back here. Windows
    // that cannot be made leave it the form's peer.
    std::unique_ptr<PendingForm> standIn = std::move(*p);
    pending_.erase(p);
    try {
      return &MakeWindows(const_cast<Form&>(form));
    } catch (...) {
      pending_.push_back(std::move(standIn));
      throw;
    }
  }
  return nullptr;
}

FormWindow* Win32NativeLayer::FormOfWindow(HWND hwnd) const {
  if (!hwnd) return nullptr;
  const HWND root = GetAncestor(hwnd, GA_ROOT);
  for (const auto& w : forms_)
    if (w->hwnd() == root) return w.get();
  return nullptr;
}

void Win32NativeLayer::Realize(Form& form) {
  if (!appWindow_) {
    appWindow_ = std::make_unique<AppWindow>(*this, form.App());
    hints_.Attach(form.App(), appWindow_->hwnd());
  }
  ApplyText(appWindow_->hwnd(), form.App().Title());
  if (&form != form.App().MainForm()) {
    pending_.push_back(std::make_unique<PendingForm>(*this, form));
    form.AttachPeer(pending_.back().get());
    return;
  }
  MakeWindows(form);
}

FormWindow& Win32NativeLayer::MakeWindows(Form& form) {
  forms_.push_back(std::make_unique<FormWindow>(*this, form, appWindow_->hwnd()));
  FormWindow& window = *forms_.back();
  form.AttachPeer(&window);
  for (const auto& control : form.Controls()) {
    Control& c = *control;
    switch (c.kind()) {
      case Kind::Strip:
      case Kind::HeaderBar:
      case Kind::PaintedText:
        window.AdoptPainted(c);
        break;
      case Kind::Button:
        AdoptAs<ButtonPeer, Button>(window, c);
        break;
      case Kind::ComboBox:
        AdoptAs<ComboBoxPeer, ComboBox>(window, c);
        break;
      case Kind::TimeEdit:
        AdoptAs<TimeEditPeer, TimeEdit>(window, c);
        break;
      case Kind::Clock:
        AdoptAs<ClockPeer, Clock>(window, c);
        break;
      case Kind::Label:
        AdoptAs<LabelPeer, Label>(window, c);
        break;
      case Kind::CheckBox:
      case Kind::RadioButton:
        AdoptAs<CheckBoxPeer, CheckBox>(window, c);
        break;
      case Kind::Memo:
      case Kind::TextEdit:
        AdoptAs<TextEditPeer, TextEdit>(window, c);
        break;
      case Kind::Image:
        AdoptAs<ImagePeer, Image>(window, c);
        break;
    }
  }
  return window;
}

void Win32NativeLayer::Dispatch(MSG& msg) {
  if (FormWindow* form = FormOfWindow(msg.hwnd); form && form->PreTranslate(msg)) return;
  TranslateMessage(&msg);
  DispatchMessageW(&msg);
}

void Win32NativeLayer::RunMessageLoop() {
  Milestone(L"message loop");
  RunMessages(
      *this, [] { return false; }, false);
}

void Win32NativeLayer::Quit() { PostQuitMessage(0); }

void Win32NativeLayer::Post(std::function<void()> task) {
  if (!appWindow_) {
    task();
    return;
  }
  posted_.push_back(std::move(task));
  if (posted_.size() == 1) PostMessageW(appWindow_->hwnd(), WM_NF_POSTED_TASKS, 0, 0);
}

void Win32NativeLayer::UpdateApplicationWindow() {
  if (!appWindow_) return;
  bool anyShown = false;
  for (const auto& w : forms_) anyShown = anyShown || IsWindowVisible(w->hwnd());
  ApplyVisible(appWindow_->hwnd(), anyShown && appWindow_->App().TaskbarButtonVisible());
}

void Win32NativeLayer::FormShowing(FormWindow&) {
  // A window opened while the program is hidden (from the tray menu, the reminder at its
  // alarm) comes alone: the taskbar button stays hidden, as the model has it, and the icon
  // brings the whole program back.
  if (appWindow_ && appWindow_->App().TaskbarButtonVisible())
    ApplyVisible(appWindow_->hwnd(), true);
}

void Win32NativeLayer::FormHidden(FormWindow& form, HWND activateLater) {
  if (lastActive_ == &form) lastActive_ = nullptr;
  UpdateApplicationWindow();
  if (activateLater && appWindow_)
    PostMessageW(appWindow_->hwnd(), WM_NF_ACTIVATE, reinterpret_cast<WPARAM>(activateLater), 0);
}

}  // namespace nf::widgets::win32
