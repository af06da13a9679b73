#include "widgets/win32/FormWindow.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>

#include "platform/Error.h"
#include "widgets/Application.h"
#include "widgets/win32/NativeLayer.h"

namespace nf::widgets::win32 {

// --- Hints -------------------------------------------------------------------------------

namespace {

TOOLINFOW ToolFor(HWND owner, HWND tool) {
  TOOLINFOW ti{};
  // The size without the field that only version 6 knows, so any common-controls version
  // takes it.
  ti.cbSize = TTTOOLINFOW_V2_SIZE;
  ti.uFlags = TTF_IDISHWND;
  ti.hwnd = owner;
  ti.uId = reinterpret_cast<UINT_PTR>(tool);
  return ti;
}

}  // namespace

bool HintWindow::Ensure() {
  if (tip_) return true;
  tip_.reset(CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                             WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX | TTS_BALLOON, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, owner_, nullptr,
                             GetModuleHandleW(nullptr), nullptr));
  if (!tip_) return false;
  SendMessageW(tip_.get(), TTM_SETMAXTIPWIDTH, 0, 300);
  SendMessageW(tip_.get(), TTM_SETTITLEW, TTI_INFO, reinterpret_cast<LPARAM>(L""));
  return true;
}

void HintWindow::Set(HWND tool, const std::wstring& text) {
  const bool known = std::find(tools_.begin(), tools_.end(), tool) != tools_.end();
  if (text.empty()) {
    if (!known) return;
    TOOLINFOW ti = ToolFor(owner_, tool);
    SendMessageW(tip_.get(), TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
    tools_.erase(std::find(tools_.begin(), tools_.end(), tool));
    return;
  }
  if (!Ensure()) return;
  TOOLINFOW ti = ToolFor(owner_, tool);
  ti.lpszText = const_cast<wchar_t*>(text.c_str());
  if (known) {
    SendMessageW(tip_.get(), TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&ti));
  } else if (SendMessageW(tip_.get(), TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti))) {
    tools_.push_back(tool);
  }
}

void HintWindow::Relay(const MSG& msg) {
  if (!tip_ || tools_.empty()) return;
  switch (msg.message) {
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP: {
      MSG copy = msg;
      SendMessageW(tip_.get(), TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&copy));
      break;
    }
    default:
      break;
  }
}

// --- Hover -------------------------------------------------------------------------------

bool HoverTracker::PointerOver(HWND area) {
  POINT pt{};
  if (!GetCursorPos(&pt)) return false;
  const HWND under = WindowFromPoint(pt);
  return under && (under == area || IsChild(area, under));
}

bool HoverTracker::Move(HWND hwnd, HWND area) {
  if (!PointerOver(area)) {
    if (!hot_) return false;
    hot_ = false;
    return true;
  }
  if (tracking_ != hwnd) {
    TRACKMOUSEEVENT tme{sizeof tme, TME_LEAVE, hwnd, 0};
    if (TrackMouseEvent(&tme)) tracking_ = hwnd;
  }
  if (hot_) return false;
  hot_ = true;
  return true;
}

bool HoverTracker::Leave(HWND hwnd, HWND area) {
  if (tracking_ == hwnd) tracking_ = nullptr;
  if (!hot_) return false;
  // Moving between the windows of one control keeps it hot; the window entered tracks next.
  if (PointerOver(area)) return false;
  hot_ = false;
  return true;
}

// --- Shared peer helpers -------------------------------------------------------------------

std::wstring WindowText(HWND hwnd) {
  const int length = GetWindowTextLengthW(hwnd);
  std::wstring text(static_cast<size_t>(length) + 1, L'\0');
  const int got = GetWindowTextW(hwnd, text.data(), length + 1);
  text.resize(static_cast<size_t>(got > 0 ? got : 0));
  return text;
}

bool ApplyText(HWND hwnd, const std::wstring& text) {
  if (WindowText(hwnd) == text) return false;
  SetWindowTextW(hwnd, text.c_str());
  return true;
}

bool ApplyEnabled(HWND hwnd, bool enabled) {
  if ((IsWindowEnabled(hwnd) != FALSE) == enabled) return false;
  EnableWindow(hwnd, enabled ? TRUE : FALSE);
  return true;
}

bool ApplyVisible(HWND hwnd, bool visible) {
  const bool shown = (GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_VISIBLE) != 0;
  if (shown == visible) return false;
  ShowWindow(hwnd, visible ? SW_SHOWNA : SW_HIDE);
  return true;
}

bool ApplyCommon(Prop what, HWND hwnd, const Control& control, HintWindow& hints) {
  switch (what) {
    case Prop::Hint:
      hints.Set(hwnd, control.ShowHint() ? control.Hint() : std::wstring());
      return true;
    case Prop::Enabled:
      ApplyEnabled(hwnd, control.Enabled());
      return true;
    case Prop::Visible:
      ApplyVisible(hwnd, control.Visible());
      return true;
    case Prop::Bounds:
      ApplyBounds(hwnd, control.Bounds());
      return true;
    default:
      return false;
  }
}

bool ApplyBounds(HWND hwnd, const Rect& bounds) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  if (HWND parent = GetParent(hwnd); parent && (GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_CHILD))
    MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&r), 2);
  if (r.left == bounds.left && r.top == bounds.top && r.right - r.left == bounds.width &&
      r.bottom - r.top == bounds.height)
    return false;
  SetWindowPos(hwnd, nullptr, bounds.left, bounds.top, bounds.width, bounds.height,
               SWP_NOZORDER | SWP_NOACTIVATE);
  return true;
}

int PressedButton(UINT message) {
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      return 1;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
      return 2;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
      return 3;
    default:
      return 0;
  }
}

// --- Painted controls --------------------------------------------------------------------

namespace {

// Painted controls have no window: a change repaints their part of the form.
class PaintedPeer : public ControlPeer {
 public:
  PaintedPeer(Control& control, FormWindow& form) : control_(control), form_(form) {}
  void Changed(Prop what) override {
    switch (what) {
      case Prop::Caption:
      case Prop::Look:
      case Prop::Visible:
      case Prop::Bounds:
        form_.InvalidateArea(control_.Bounds());
        break;
      default:
        break;
    }
  }
  void Focus() override {}
  WindowHandle Handle() const override { return 0; }

 private:
  Control& control_;
  FormWindow& form_;
};

std::wstring Widen(const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); }

}  // namespace

// --- The form window ---------------------------------------------------------------------

FormWindow::FormWindow(Win32NativeLayer& layer, Form& form, HWND owner)
    : Window(form.App()), layer_(layer), form_(form), hints_(nullptr) {
  // Named after the form, as the classic framework does, so that a window can be told from
  // outside by its class as well as by its text.
  const std::wstring className = L"T" + Widen(form.Name());
  RegisterClassOnce(className.c_str(), 0, nullptr, nullptr);
  const Rect& b = form.Bounds();
  const DWORD exStyle = form.StayOnTop() ? WS_EX_TOPMOST : 0;
  const DWORD style =
      WS_POPUP | WS_CLIPCHILDREN | WS_CLIPSIBLINGS | (form.Enabled() ? 0 : WS_DISABLED);
  if (!Create(exStyle, className.c_str(), Widen(form.Name()).c_str(), style, b.left, b.top, b.width,
              b.height, owner, nullptr))
    throw Error(L"Cannot create the window " + Widen(form.Name()));
  hints_ = HintWindow(hwnd());
}

FormWindow::~FormWindow() {
  DetachAll();
  hints_.Destroy();
  while (!peers_.empty()) peers_.pop_back();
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
}

void FormWindow::AdoptForeign(Control& control, ControlPeerPtr peer) {
  if (!peer) return;
  // A peer with a window of ours takes part in routing and teardown like our own.
  if (auto* child = dynamic_cast<ChildPeer*>(peer.get())) {
    const UINT id = nextId_++;
    children_.push_back(Child{id, child});
    child->CreateWindows(id);
  }
  control.AttachPeer(peer.get());
  peers_.push_back(std::move(peer));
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

Control* FormWindow::ControlOf(HWND hwnd) const {
  if (!hwnd) return nullptr;
  for (const auto& c : form_.Controls()) {
    const HWND h = reinterpret_cast<HWND>(c->Handle());
    if (h && (h == hwnd || IsChild(h, hwnd))) return c.get();
  }
  return nullptr;
}

// --- Model to window ---------------------------------------------------------------------

void FormWindow::Changed(FormProp what) {
  switch (what) {
    case FormProp::Visible:
      ApplyVisible();
      break;
    case FormProp::Bounds:
      ApplyBounds();
      break;
    case FormProp::Enabled:
      win32::ApplyEnabled(hwnd(), form_.Enabled());
      break;
    case FormProp::ZOrder:
      SetWindowPos(hwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
      SetForegroundWindow(hwnd());
      break;
  }
}

void FormWindow::ApplyBounds() {
  const Rect& b = form_.Bounds();
  RECT r{};
  GetWindowRect(hwnd(), &r);
  if (r.left == b.left && r.top == b.top && r.right - r.left == b.width &&
      r.bottom - r.top == b.height)
    return;
  SetWindowPos(hwnd(), nullptr, b.left, b.top, b.width, b.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

void FormWindow::ApplyVisible() {
  const bool shown = IsWindowVisible(hwnd()) != FALSE;
  if (shown == form_.Visible()) return;
  if (form_.Visible()) {
    layer_.FormShowing(*this);
    ApplyBounds();
    activeBeforeShow_ = GetActiveWindow();
    ShowWindow(hwnd(), SW_SHOW);
    // Activation normally restores the focus; a form shown while another program is in front
    // is not activated, and its focus waits for that.
  } else {
    const bool wasActive = GetActiveWindow() == hwnd();
    if (HWND focus = GetFocus(); focus && IsChild(hwnd(), focus)) lastFocus_ = focus;
    ShowWindow(hwnd(), SW_HIDE);
    layer_.FormHidden(*this, wasActive ? activeBeforeShow_ : nullptr);
  }
}

// --- Focus -------------------------------------------------------------------------------

bool FormWindow::CanFocus(const Control& control) {
  const HWND h = reinterpret_cast<HWND>(control.Handle());
  return h && control.Enabled() && control.Visible() && IsWindowEnabled(h) && IsWindowVisible(h);
}

void FormWindow::ControlFocused(Control& control) { form_.UserFocusChanged(&control); }

void FormWindow::ControlLostFocus(HWND newFocus) {
  // A control of this form that takes the focus reports itself.
  if (ControlOf(newFocus)) return;
  form_.UserFocusChanged(nullptr);
}

void FormWindow::FocusChild(HWND child) {
  if (!child || GetFocus() == child) return;
  if (IsWindowVisible(hwnd())) {
    SetFocus(child);
  } else {
    lastFocus_ = child;
  }
}

void FormWindow::RestoreFocus() {
  // The model's focus first: code may have moved it while the form was hidden.
  if (Control* c = form_.FocusedControl(); c && CanFocus(*c)) {
    SetFocus(reinterpret_cast<HWND>(c->Handle()));
    return;
  }
  if (Control* c = ControlOf(lastFocus_); c && CanFocus(*c) && IsWindow(lastFocus_)) {
    SetFocus(lastFocus_);
    return;
  }
  if (!MoveFocus(1)) SetFocus(hwnd());
}

bool FormWindow::MoveFocus(int step) {
  const std::vector<Control*>& order = form_.TabOrder();
  const int n = static_cast<int>(order.size());
  if (n == 0) return false;
  const HWND focus = GetFocus();
  int current = -1;
  for (int i = 0; i < n; ++i) {
    const HWND h = reinterpret_cast<HWND>(order[i]->Handle());
    if (h && focus && (h == focus || IsChild(h, focus))) current = i;
  }
  const int start = current >= 0 ? current : (step > 0 ? -1 : n);
  for (int k = 1; k <= n; ++k) {
    const int i = ((start + step * k) % n + n) % n;
    if (CanFocus(*order[i])) {
      SetFocus(reinterpret_cast<HWND>(order[i]->Handle()));
      return true;
    }
  }
  return false;
}

bool FormWindow::PreTranslate(const MSG& msg) {
  hints_.Relay(msg);
  if (msg.message == WM_KEYDOWN && msg.wParam == VK_TAB && GetKeyState(VK_CONTROL) >= 0 &&
      GetKeyState(VK_MENU) >= 0) {
    MoveFocus(GetKeyState(VK_SHIFT) < 0 ? -1 : 1);
    return true;
  }
  return false;
}

void FormWindow::InvalidateArea(const Rect& area) {
  const RECT r = ToRect(area);
  InvalidateRect(hwnd(), &r, FALSE);
}

// --- Modal loop --------------------------------------------------------------------------

void FormWindow::RunModalLoop() {
  MSG msg{};
  while (!form_.ModalEnded()) {
    const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got == 0) {
      // The program is ending: the outer loop must see the quit request too.
      PostQuitMessage(static_cast<int>(msg.wParam));
      return;
    }
    if (got < 0) return;
    layer_.Dispatch(msg);
  }
}

// --- Messages ----------------------------------------------------------------------------

bool FormWindow::RouteToChild(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  ChildPeer* peer = nullptr;
  switch (message) {
    case WM_COMMAND:
      peer = PeerOf(reinterpret_cast<HWND>(lParam));
      break;
    case WM_NOTIFY:
      peer = PeerOf(reinterpret_cast<const NMHDR*>(lParam)->hwndFrom);
      break;
    case WM_DRAWITEM:
      peer = PeerOf(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->hwndItem);
      break;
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
  BufferedDc buffer(dc, area);
  const HDC target = buffer.get();
  FillSolid(target, area, Resolve(form_.GetColor(), GetSysColor(COLOR_BTNFACE)));
  for (const auto& c : form_.Controls()) {
    if (!c->IsPainted() || !c->Visible()) continue;
    RECT r = ToRect(c->Bounds());
    RECT overlap{};
    if (!IntersectRect(&overlap, &r, &area)) continue;
    switch (c->kind()) {
      case Kind::Strip:
        PaintStrip(target, static_cast<const Strip&>(*c));
        break;
      case Kind::HeaderBar:
        PaintHeaderBar(target, static_cast<const HeaderBar&>(*c), fonts_.Get(c->GetFont()));
        break;
      case Kind::PaintedText:
        PaintText(target, static_cast<const PaintedText&>(*c), fonts_.Get(c->GetFont()));
        break;
      default:
        break;
    }
  }
}

LRESULT FormWindow::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT routed = 0;
  if (RouteToChild(message, wParam, lParam, routed)) return routed;

  switch (message) {
    case WM_ERASEBKGND:
      return 1;  // the paint routine covers every pixel
    case WM_PAINT: {
      PAINTSTRUCT ps{};
      const HDC dc = BeginPaint(hwnd(), &ps);
      if (dc) Paint(dc, ps.rcPaint);
      EndPaint(hwnd(), &ps);
      return 0;
    }
    case WM_PRINTCLIENT: {
      RECT client{};
      GetClientRect(hwnd(), &client);
      Paint(reinterpret_cast<HDC>(wParam), client);
      return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      form_.UserMouseDown(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), PressedButton(message));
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
        layer_.FormActivated(*this);
        if (!HIWORD(wParam)) {
          RestoreFocus();
          return 0;
        }
      } else if (HWND focus = GetFocus(); focus && IsChild(hwnd(), focus)) {
        lastFocus_ = focus;
      }
      return Default(message, wParam, lParam);
    case WM_SETTINGCHANGE:
    case WM_SYSCOLORCHANGE:
      // Child windows hear of a settings change only from their parent (the clock reads its
      // separator again).
      for (HWND child = GetWindow(hwnd(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        SendMessageW(child, message, wParam, lParam);
      InvalidateRect(hwnd(), nullptr, FALSE);
      return Default(message, wParam, lParam);
    default:
      return Default(message, wParam, lParam);
  }
}

}  // namespace nf::widgets::win32
