#include "widgets/win32/FormWindow.h"

#include <windowsx.h>

#include <string>

#include "platform/Error.h"
#include "widgets/Application.h"
#include "widgets/Button.h"
#include "widgets/win32/ApplyToWindow.h"
#include "widgets/win32/FormHost.h"
#include "widgets/win32/GdiCache.h"
#include "widgets/win32/HintController.h"
#include "widgets/win32/MessageLoop.h"
#include "widgets/win32/Milestone.h"
#include "widgets/win32/Paint.h"
#include "widgets/win32/PaintedControls.h"

namespace nf::widgets::win32 {

namespace {

std::wstring Widen(const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); }

}  // namespace

FormWindow::FormWindow(FormHost& host, Form& form, HWND owner)
    : Window(form.App(), Painting::Own), host_(host), form_(form), focus_(form) {
  // Named after the form, so that a window can be told from outside by its class as well as
  // by its text.
  const std::wstring className = L"T" + Widen(form.Name());
  RegisterClassOnce(className.c_str(), 0, nullptr, nullptr);
  const Rect& b = form.Bounds();
  // A notice never takes the activation, neither when shown nor when clicked: the keyboard
  // stays with whatever program the user is typing in.
  const bool notice = form.Role() == FormRole::Notice;
  const DWORD exStyle =
      (form.StayOnTop() || notice ? WS_EX_TOPMOST : 0) | (notice ? WS_EX_NOACTIVATE : 0);
  const DWORD style =
      WS_POPUP | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | (form.Enabled() ? 0 : WS_DISABLED);
  if (!Create(exStyle, className.c_str(), Widen(form.Name()).c_str(), style, b.left, b.top, b.width,
              b.height, owner, nullptr))
    throw Error(L"Cannot create the window " + Widen(form.Name()));
  focus_.SetWindow(hwnd());
  // Focus cues stay hidden until the keyboard is used in the form. The system's controls
  // (check boxes) follow the system's state of the window, ours follow cuesShown_.
  SendMessageW(hwnd(), WM_CHANGEUISTATE, MAKEWPARAM(UIS_SET, UISF_HIDEFOCUS | UISF_HIDEACCEL), 0);
  // Unless the user has asked Windows to show them always.
  if (KeyboardCuesAlwaysOn()) ShowFocusCues();
  // Made at the 96-DPI size: only the window knows the scale of the display it is on.
  scale_ = Scale(WindowDpi(hwnd()));
  Gdi().HoldScale(scale_.Dpi());
  win32::ApplyBounds(hwnd(), form_.ScreenBounds());
}

FormWindow::~FormWindow() {
  DetachAll();
  while (!peers_.empty()) peers_.pop_back();
  Gdi().ReleaseScale(scale_.Dpi());
}

void FormWindow::DetachAll() {
  Detach();
  for (const Child& c : children_) c.peer->DetachWindows();
}

void FormWindow::Adopt(Control& control, std::unique_ptr<ChildPeer> peer) {
  ChildPeer& ref = *peer;
  peers_.push_back(std::move(peer));
  const UINT id = nextId_++;
  children_.push_back(Child{id, &ref});
  ref.CreateWindows(id);
  control.AttachPeer(&ref);
  if (const auto window = reinterpret_cast<HWND>(ref.Handle())) {
    // A new window does not know whether the form shows focus cues yet.
    SendMessageW(window, WM_UPDATEUISTATE,
                 MAKEWPARAM(cuesShown_ ? UIS_CLEAR : UIS_SET, UISF_HIDEFOCUS | UISF_HIDEACCEL), 0);
  }
}

void FormWindow::AdoptPainted(Control& control) {
  auto peer = std::make_unique<PaintedPeer>(control, *this);
  control.AttachPeer(peer.get());
  peers_.push_back(std::move(peer));
}

ChildPeer* FormWindow::PeerOf(HWND hwnd) const {
  if (!hwnd) return nullptr;
  for (const Child& c : children_)
    if (reinterpret_cast<HWND>(c.peer->Handle()) == hwnd) return c.peer;
  return nullptr;
}

ChildPeer* FormWindow::PeerOf(UINT id) const {
  for (const Child& c : children_)
    if (c.id == id) return c.peer;
  return nullptr;
}

GdiCache& FormWindow::Gdi() { return host_.Gdi(); }
HintController& FormWindow::Hints() { return host_.Hints(); }

void FormWindow::ControlFocused(Control& control) { form_.UserFocusChanged(&control); }

void FormWindow::ControlLostFocus(HWND newFocus) {
  // A control of this form that takes the focus reports itself.
  if (focus_.ControlOf(newFocus)) return;
  form_.UserFocusChanged(nullptr);
}

bool FormWindow::PreTranslate(const MSG& msg) {
  Hints().Relay(msg);
  if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
    switch (msg.wParam) {
      case VK_LEFT:
      case VK_UP:
      case VK_RIGHT:
      case VK_DOWN:
        ShowFocusCues();
        if (msg.message == WM_KEYDOWN &&
            StepRadio(msg.wParam == VK_LEFT || msg.wParam == VK_UP ? -1 : 1))
          return true;
        break;
      case VK_TAB:
      case VK_MENU:
        ShowFocusCues();
        break;
      case VK_ESCAPE:
        if (msg.message == WM_KEYDOWN && Cancel()) return true;
        break;
      case VK_RETURN:
        if (msg.message == WM_KEYDOWN && PressDefault(msg)) return true;
        break;
      default:
        break;
    }
  }
  return focus_.PreTranslate(msg);
}

void FormWindow::ShowFocusCues() {
  if (cuesShown_) return;
  cuesShown_ = true;
  SendMessageW(hwnd(), WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS | UISF_HIDEACCEL), 0);
  RedrawWindow(hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

bool FormWindow::StepRadio(int step) {
  const Control* from = focus_.ControlOf(GetFocus());
  if (!from) return false;
  const Control* to = form_.RadioNeighbour(*from, step);
  if (!to) return false;
  // As in a dialog's group: the arrow moves the focus and chooses, through the button's own
  // click, so the group clears the others as a click does.
  const auto window = reinterpret_cast<HWND>(to->Handle());
  SetFocus(window);
  SendMessageW(window, BM_CLICK, 0, 0);
  return true;
}

bool FormWindow::PressDefault(const MSG& msg) {
  const Control* focused = focus_.ControlOf(GetFocus());
  Button* button = form_.DefaultButtonFor(focused);
  if (!button) return false;
  // Held down, Enter repeats: the button is pressed once per press.
  if (!(msg.lParam & (1 << 30))) App().Guard([&] { button->UserClick(); });
  return true;
}

bool FormWindow::KeyboardCuesAlwaysOn() {
  BOOL on = FALSE;
  return SystemParametersInfoW(SPI_GETKEYBOARDCUES, 0, &on, 0) && on;
}

bool FormWindow::Cancel() {
  const HWND focus = GetFocus();
  if (const Control* c = focus_.ControlOf(focus);
      c && c->kind() == Kind::ComboBox &&
      SendMessageW(reinterpret_cast<HWND>(c->Handle()), CB_GETDROPPEDSTATE, 0, 0))
    return false;
  for (const auto& c : form_.Controls()) {
    if (c->kind() != Kind::Button || !c->Enabled() || !c->Visible()) continue;
    auto& button = static_cast<Button&>(*c);
    if (!button.Cancel()) continue;
    App().Guard([&] { button.Click(); });
    return true;
  }
  return false;
}

// --- Model to window ---------------------------------------------------------------------

void FormWindow::Changed(FormProp what) {
  switch (what) {
    case FormProp::Visible:
      ApplyVisible();
      break;
    case FormProp::Bounds:
      win32::ApplyBounds(hwnd(), form_.ScreenBounds());
      break;
    case FormProp::Enabled:
      win32::ApplyEnabled(hwnd(), form_.Enabled());
      break;
    case FormProp::ZOrder:
      if (form_.Role() == FormRole::Notice) {
        SetWindowPos(hwnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        break;
      }
      SetWindowPos(hwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
      SetForegroundWindow(hwnd());
      break;
  }
}

void FormWindow::ChangeScale(int dpi, const RECT& suggested) {
  const int left = scale_.Dpi();
  scale_ = Scale(dpi);
  Gdi().HoldScale(scale_.Dpi());
  // Nothing is drawn until every control has its new size and font, then all at once. Only
  // while shown: turning drawing back on marks a window visible, and a hidden form must stay
  // hidden.
  const bool shown = IsWindowVisible(hwnd()) != FALSE;
  if (shown) SendMessageW(hwnd(), WM_SETREDRAW, FALSE, 0);
  SetWindowPos(hwnd(), nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
               suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  for (const Child& c : children_) c.peer->ScaleChanged();
  // Every control has its font at the new scale now.
  Gdi().ReleaseScale(left);
  // The system's rectangle keeps the old corner; a notice belongs in the work area's.
  if (form_.Role() == FormRole::Notice) PlaceInCorner();
  if (!shown) return;
  SendMessageW(hwnd(), WM_SETREDRAW, TRUE, 0);
  RedrawWindow(hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

void FormWindow::ApplyVisible() {
  const bool shown = IsWindowVisible(hwnd()) != FALSE;
  if (shown == form_.Visible()) return;
  if (form_.Visible()) {
    host_.FormShowing(*this);
    if (form_.Role() == FormRole::Notice) {
      ShowNotice();
      return;
    }
    win32::ApplyBounds(hwnd(), form_.ScreenBounds());
    activeBeforeShow_ = GetActiveWindow();
    // A window opened by a key (Enter on a menu item or a button, Space on a button) is used
    // by the keyboard from the start.
    if (GetKeyState(VK_RETURN) < 0 || GetKeyState(VK_SPACE) < 0) ShowFocusCues();
    ShowWindow(hwnd(), SW_SHOW);
    // Activation normally restores the focus; a form shown while another program is in front
    // is not activated, and its focus waits for that.
  } else {
    const bool wasActive = GetActiveWindow() == hwnd();
    focus_.Remember();
    const HWND next = wasActive ? ActivateAfterHide() : nullptr;
    ShowWindow(hwnd(), SW_HIDE);
    host_.FormHidden(*this, next);
  }
}

void FormWindow::PlaceInCorner() {
  const Form* main = App().MainForm();
  const HWND anchor = main && main != &form_ ? reinterpret_cast<HWND>(main->Handle()) : hwnd();
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (!GetMonitorInfoW(MonitorFromWindow(anchor, MONITOR_DEFAULTTONEAREST), &monitor)) return;
  const RECT& work = monitor.rcWork;
  const Rect size = form_.ScreenBounds();
  SetWindowPos(hwnd(), HWND_TOPMOST, work.right - size.width, work.bottom - size.height, size.width,
               size.height, SWP_NOACTIVATE);
}

void FormWindow::ShowNotice() {
  PlaceInCorner();
  ShowWindow(hwnd(), SW_SHOWNOACTIVATE);
  // Readers announce an alert when it appears, with the name the window gives them.
  NotifyWinEvent(EVENT_SYSTEM_ALERT, hwnd(), OBJID_CLIENT, CHILDID_SELF);
}

HWND FormWindow::ActivateAfterHide() const {
  // Our forms share the application window as owner. A form opened from the tray menu was
  // shown while the icon's hidden window was active: going back there would leave the
  // keyboard on no window of ours.
  const HWND owner = GetWindow(hwnd(), GW_OWNER);
  const HWND before = activeBeforeShow_;
  if (before && before != hwnd() && IsWindow(before) && IsWindowVisible(before) &&
      GetWindow(before, GW_OWNER) == owner)
    return before;
  const Form* main = App().MainForm();
  if (!main || main == &form_ || !main->Visible()) return before;
  return reinterpret_cast<HWND>(main->Handle());
}

void FormWindow::RunModalLoop() {
  RunMessages(
      host_, [this] { return form_.ModalEnded(); }, true);
}

// --- Messages ----------------------------------------------------------------------------

bool FormWindow::RouteToChild(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  ChildPeer* peer = nullptr;
  switch (message) {
    case WM_COMMAND:
      peer = PeerOf(reinterpret_cast<HWND>(lParam));
      break;
    // No control of ours takes notifications (user32's controls send none; the check boxes'
    // custom-draw and hot-item notes want the default answer), so a WM_NOTIFY is never read:
    // the system carries its pointer between processes as a bare number, and a posted one is
    // whatever number its poster chose.
    case WM_DRAWITEM: {
      // The system hands the structure over whole, also from another process, and refuses to
      // post it; another program can still send one that names none of our controls.
      const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      peer = PeerOf(static_cast<UINT>(wParam));
      if (peer && reinterpret_cast<HWND>(peer->Handle()) != item.hwndItem) peer = nullptr;
      break;
    }
    case WM_MEASUREITEM:
      // Sent while the window is being created, before its handle is known.
      peer = PeerOf(static_cast<UINT>(wParam));
      break;
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORLISTBOX:
      peer = PeerOf(reinterpret_cast<HWND>(lParam));
      break;
    default:
      break;
  }
  return peer && peer->OnParentMessage(message, wParam, lParam, result);
}

void FormWindow::Paint(HDC dc, const RECT& area) {
  PaintForm(dc, area, form_, Gdi(), scale_);
  if (!painted_ && &form_ == App().MainForm()) Milestone(L"first paint");
  painted_ = true;
}

LRESULT FormWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT routed = 0;
  if (RouteToChild(message, wParam, lParam, routed)) return routed;

  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      // The model hit-tests in its 96-DPI units.
      form_.UserMouseDown(scale_.Back(GET_X_LPARAM(lParam)), scale_.Back(GET_Y_LPARAM(lParam)),
                          PressedButton(message));
      return 0;
    case WM_CLOSE:
      // The model decides; the window itself is only ever hidden. An error abandons the
      // close, so it must not reach the default handling, which would destroy the window.
      App().Guard([&] { form_.UserClose(); });
      return 0;
    case WM_QUERYENDSESSION:
      // Saved at the question already: the process may be ended before WM_ENDSESSION comes.
      // Never blocks the end.
      form_.UserEndSession();
      return TRUE;
    case WM_ENDSESSION:
      if (wParam) form_.UserEndSession();
      return 0;
    case WM_ENTERSIZEMOVE:
    case WM_MOVING:
    case WM_EXITSIZEMOVE:
      if (snapper_.Follow(hwnd(), message, lParam, scale_(form_.SnapDistance()))) return TRUE;
      return Default(message, wParam, lParam);
    case WM_DPICHANGED:
      // Only a missing rectangle can be refused: one posted by another program reads as any
      // other pointer.
      ChangeScale(LOWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_WINDOWPOSCHANGED: {
      const auto* wp = reinterpret_cast<const WINDOWPOS*>(lParam);
      if (!(wp->flags & SWP_NOMOVE)) {
        RECT r{};
        GetWindowRect(hwnd(), &r);
        const Rect& b = form_.Bounds();
        if (r.left != b.left || r.top != b.top) form_.UserMoved(r.left, r.top);
      }
      return Default(message, wParam, lParam);
    }
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE) {
        host_.FormActivated(*this);
        if (!HIWORD(wParam)) {
          focus_.Restore();
          return 0;
        }
      } else {
        focus_.Remember();
      }
      return Default(message, wParam, lParam);
    case WM_SETTINGCHANGE:
    case WM_SYSCOLORCHANGE:
      // Child windows hear of a settings change only from their parent (the clock reads its
      // separator again).
      for (HWND child = GetWindow(hwnd(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        SendMessageW(child, message, wParam, lParam);
      if (message == WM_SETTINGCHANGE && wParam == SPI_SETKEYBOARDCUES && KeyboardCuesAlwaysOn())
        ShowFocusCues();
      // A high-contrast theme switched on or off changes every colour.
      RedrawWindow(hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
      // The taskbar moved or changed its size: a notice keeps to the work area's corner.
      if (message == WM_SETTINGCHANGE && wParam == SPI_SETWORKAREA &&
          form_.Role() == FormRole::Notice && IsWindowVisible(hwnd()))
        PlaceInCorner();
      return Default(message, wParam, lParam);
    default:
      return Default(message, wParam, lParam);
  }
}

}  // namespace nf::widgets::win32
