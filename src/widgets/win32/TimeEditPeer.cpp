#include "widgets/win32/TimeEditPeer.h"

#include <windowsx.h>

#include <algorithm>
#include <cwchar>

#include "platform/Error.h"
#include "widgets/win32/ApplyToWindow.h"
#include "widgets/win32/GdiCache.h"
#include "widgets/win32/Paint.h"
#include "widgets/win32/SystemLook.h"

namespace nf::widgets::win32 {

namespace {

constexpr UINT kFirstRepeatMs = 400;
constexpr UINT kRepeatMs = 80;

// A small filled triangle of `rows` rows, pointing up or down, centred in `area`.
void DrawArrow(HDC dc, const RECT& area, bool up, COLORREF color, int rows) {
  const int cx = (area.left + area.right) / 2;
  const int cy = (area.top + area.bottom) / 2;
  for (int i = 0; i < rows; ++i) {
    const int y = up ? cy - rows / 2 + i : cy + rows / 2 - 1 - i;
    const RECT row{cx - i, y, cx + i + 1, y + 1};
    FillSolid(dc, row, color);
  }
}

}  // namespace

TimeEditPeer::TimeEditPeer(TimeEdit& time, PeerHost& host)
    : SingleWindowPeer(time, host, Painting::Own), time_(time), field_(*this) {}

void TimeEditPeer::CreateWindows(UINT id) {
  MakeWindow(id, Class::Own, L"NightfoldTimeEdit", WS_CLIPCHILDREN | WS_TABSTOP, time_.Caption());
  if (!field_.Make(time_.Caption().c_str(), hwnd())) throw Error(L"Cannot create the time field");
  SendMessageW(field_.hwnd(), EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
  ShowLook();
  ShowEnabled();
  ShowHint();
}

void TimeEditPeer::DetachWindows() {
  field_.Detach();
  Detach();
}

RECT TimeEditPeer::SpinRect(int which) const {
  RECT client{};
  GetClientRect(hwnd(), &client);
  const int middle = client.bottom / 2;
  RECT r{client.right - SpinWidth(), client.top, client.right, client.bottom};
  if (which == 0) {
    r.bottom = middle;
  } else {
    r.top = middle;
  }
  return r;
}

void TimeEditPeer::Layout() {
  RECT client{};
  GetClientRect(hwnd(), &client);
  WindowDc screen(hwnd());
  SelectObjectScope select(screen.get(), font_);
  TEXTMETRICW tm{};
  GetTextMetricsW(screen.get(), &tm);
  const int height = std::min<int>(tm.tmHeight, client.bottom);
  const int width = std::max<int>(0, client.right - SpinWidth());
  SetWindowPos(field_.hwnd(), nullptr, 0, (client.bottom - height) / 2, width, height,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

void TimeEditPeer::ShowLook() {
  TakeModelFont();
  SendMessageW(field_.hwnd(), WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  Layout();
  InvalidateRect(hwnd(), nullptr, FALSE);
  InvalidateRect(field_.hwnd(), nullptr, TRUE);
}

void TimeEditPeer::ShowCaption() {
  const std::wstring& text = time_.Caption();
  applying_ = true;
  ApplyText(hwnd(), text);
  applying_ = false;
  if (WindowText(field_.hwnd()) == text) return;
  DWORD start = 0;
  DWORD end = 0;
  SendMessageW(field_.hwnd(), EM_GETSEL, reinterpret_cast<WPARAM>(&start),
               reinterpret_cast<LPARAM>(&end));
  applying_ = true;
  SetWindowTextW(field_.hwnd(), text.c_str());
  applying_ = false;
  // The caret stays in the part it was in, so the spin keeps working on that part.
  const DWORD length = static_cast<DWORD>(text.size());
  SendMessageW(field_.hwnd(), EM_SETSEL, std::min(start, length), std::min(end, length));
  if (!time_.Enabled()) InvalidateRect(hwnd(), nullptr, FALSE);
}

void TimeEditPeer::ShowEnabled() {
  const bool enabled = time_.Enabled();
  if (enabled) {
    ApplyEnabled(hwnd(), true);
    ApplyEnabled(field_.hwnd(), true);
    ApplyVisible(field_.hwnd(), true);
  } else {
    // The focus goes to the form first: a hidden or disabled window must not keep it.
    if (const HWND focus = GetFocus(); focus && (focus == hwnd() || IsChild(hwnd(), focus)))
      SetFocus(host_.ParentWindow());
    ApplyVisible(field_.hwnd(), false);
    ApplyEnabled(field_.hwnd(), false);
    ApplyEnabled(hwnd(), false);
  }
  InvalidateRect(hwnd(), nullptr, FALSE);
}

void TimeEditPeer::ShowOwn(Prop what) {
  if (what == Prop::Value) ShowCaption();
}

void TimeEditPeer::ShowBounds() {
  SingleWindowPeer::ShowBounds();
  Layout();
}

void TimeEditPeer::Focus() { host_.FocusChild(field_.hwnd()); }

AccessibleFacts TimeEditPeer::ReaderFacts() const {
  AccessibleFacts facts = SingleWindowPeer::ReaderFacts();
  facts.leaf = true;
  if (time_.Enabled()) facts.stateOn |= STATE_SYSTEM_FOCUSABLE;
  if (GetFocus() == field_.hwnd()) facts.stateOn |= STATE_SYSTEM_FOCUSED;
  return facts;
}

bool TimeEditPeer::HourPart() const {
  DWORD start = 0;
  SendMessageW(field_.hwnd(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
  return start < 3;  // "HH:MM": the caret before the colon's right side
}

void TimeEditPeer::Spin(int steps) { time_.UserSpin(steps, HourPart()); }

// Under high contrast the system's field colours, armed or not, pointer over it or not.
COLORREF TimeEditPeer::Background() const {
  if (SystemColours()) return GetSysColor(COLOR_WINDOW);
  const auto& look = time_.Look();
  if (!time_.Enabled()) return Resolve(look.disabledBackground, RGB(0, 0, 0));
  const COLORREF plain = Resolve(time_.GetColor(), GetSysColor(COLOR_WINDOW));
  return hover_.Hot() ? Resolve(look.hotBackground, plain) : plain;
}

COLORREF TimeEditPeer::TextColor() const {
  if (SystemColours()) return GetSysColor(time_.Enabled() ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
  if (!time_.Enabled()) return Resolve(time_.Look().disabledText, GetSysColor(COLOR_GRAYTEXT));
  return Resolve(time_.TextColor(), GetSysColor(COLOR_WINDOWTEXT));
}

void TimeEditPeer::Paint(HDC target, const RECT&) {
  RECT client{};
  GetClientRect(hwnd(), &client);
  BufferedDc buffer(target, client);
  const HDC dc = buffer.get();
  FillSolid(dc, client, Background());
  const bool enabled = time_.Enabled();
  if (!enabled) {
    const std::wstring& text = time_.Caption();
    RECT area = client;
    area.right -= SpinWidth();
    DrawCaption(dc, text, area, font_, TextColor(),
                DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  const bool solid = time_.GetButtonTransparency() == TimeEdit::ButtonTransparency::None;
  // Raised at rest, flat while the pointer is over the field, sunk while held.
  const bool flat = hover_.Hot() && enabled;
  for (int which = 0; which < 2; ++which) {
    RECT r = SpinRect(which);
    InflateRect(&r, 0, -GetScale().Line());
    if (solid) {
      const bool pressed = pressedSpin_ == which;
      FillSolid(dc, r, GetSysColor(pressed ? COLOR_BTNSHADOW : COLOR_BTNFACE));
      if (!pressed && !flat) {
        RECT edge = r;
        DrawEdge(dc, &edge, BDR_RAISEDINNER, BF_RECT);
      }
    }
    DrawArrow(dc, r, which == 0, GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT),
              GetScale()(4));
  }
}

void TimeEditPeer::Hover(HWND from, bool entering) {
  const bool changed = entering ? hover_.Move(from, hwnd()) : hover_.Leave(from, hwnd());
  if (!changed) return;
  InvalidateRect(hwnd(), nullptr, FALSE);
  InvalidateRect(field_.hwnd(), nullptr, TRUE);
}

void TimeEditPeer::StopSpinning() {
  if (pressedSpin_ < 0) return;
  pressedSpin_ = -1;
  KillTimer(hwnd(), kRepeatTimer);
  InvalidateRect(hwnd(), nullptr, FALSE);
}

LRESULT TimeEditPeer::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETFOCUS:
      // The container only passes the focus on to the field.
      if (IsWindowVisible(field_.hwnd()) && IsWindowEnabled(field_.hwnd())) SetFocus(field_.hwnd());
      return 0;
    case WM_KILLFOCUS:
      host_.ControlLostFocus(reinterpret_cast<HWND>(wParam));
      return 0;
    case WM_COMMAND:
      if (reinterpret_cast<HWND>(lParam) == field_.hwnd() && HIWORD(wParam) == EN_CHANGE &&
          !applying_)
        time_.UserEdited(WindowText(field_.hwnd()));
      return 0;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC: {
      const HDC dc = reinterpret_cast<HDC>(wParam);
      SetTextColor(dc, TextColor());
      SetBkColor(dc, Background());
      return reinterpret_cast<LRESULT>(host_.Gdi().Brush(Background()));
    }
    case WM_MOUSEMOVE:
      Hover(hwnd(), true);
      return 0;
    case WM_MOUSELEAVE:
      Hover(hwnd(), false);
      return 0;
    case WM_LBUTTONDOWN: {
      time_.UserMovedCaret();
      time_.UserMouseDown(1);
      SetFocus(field_.hwnd());
      const POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      for (int which = 0; which < 2; ++which) {
        const RECT r = SpinRect(which);
        if (!PtInRect(&r, pt)) continue;
        pressedSpin_ = which;
        SetCapture(hwnd());
        SetTimer(hwnd(), kRepeatTimer, kFirstRepeatMs, nullptr);
        InvalidateRect(hwnd(), nullptr, FALSE);
        Spin(which == 0 ? 1 : -1);
        break;
      }
      return 0;
    }
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      time_.UserMouseDown(PressedButton(message));
      return 0;
    case WM_TIMER:
      if (wParam == kRepeatTimer && pressedSpin_ >= 0) {
        SetTimer(hwnd(), kRepeatTimer, kRepeatMs, nullptr);
        POINT pt{};
        GetCursorPos(&pt);
        ScreenToClient(hwnd(), &pt);
        const RECT r = SpinRect(pressedSpin_);
        if (PtInRect(&r, pt)) Spin(pressedSpin_ == 0 ? 1 : -1);
      }
      return 0;
    case WM_LBUTTONUP:
      if (GetCapture() == hwnd()) ReleaseCapture();
      StopSpinning();
      return 0;
    case WM_CAPTURECHANGED:
      StopSpinning();
      return 0;
    case WM_SETTINGCHANGE:
      ShowLook();
      return Default(message, wParam, lParam);
    case WM_SETTEXT:
      if (applying_) return Default(message, wParam, lParam);
      return TextFromOutside(lParam);
    default:
      return Default(message, wParam, lParam);
  }
}

LRESULT TimeEditPeer::TextFromOutside(LPARAM lParam) {
  const auto* text = reinterpret_cast<const wchar_t*>(lParam);
  // Checked before either window sees it: a text that is no time, however long, is never
  // laid out. A time taken comes back to both windows through the model.
  return time_.TextFromOutside(text ? text : L"") ? TRUE : FALSE;
}

int TimeEditPeer::SelectionStart() const {
  DWORD start = 0;
  SendMessageW(field_.hwnd(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), 0);
  return static_cast<int>(start);
}

void TimeEditPeer::PlaceCaret() {
  const int caret = time_.Caret();
  SendMessageW(field_.hwnd(), EM_SETSEL, caret, caret);
}

void TimeEditPeer::Paste() {
  std::wstring text;
  if (OpenClipboard(field_.hwnd())) {
    if (const HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
      if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
        // A time is five characters: what is much longer is refused unread.
        text.assign(chars, wcsnlen(chars, 64));
        GlobalUnlock(data);
      }
    }
    CloseClipboard();
  }
  if (time_.UserPastes(text)) PlaceCaret();
}

void TimeEditPeer::Cut() {
  // What is selected goes to the clipboard; the text stays, since a time cannot lose digits.
  field_.CallDefault(WM_COPY, 0, 0);
  time_.UserDeletes();
}

bool TimeEditPeer::FieldChar(wchar_t key) {
  switch (key) {
    case 0x01:  // Ctrl+A
      SendMessageW(field_.hwnd(), EM_SETSEL, 0, -1);
      time_.UserMovedCaret();
      return false;
    case 0x03:  // Ctrl+C: the EDIT copies
      return true;
    case 0x16:  // Ctrl+V
      Paste();
      return false;
    case 0x18:  // Ctrl+X
      Cut();
      return false;
    case 0x1A:  // Ctrl+Z
      time_.UserUndo();
      return false;
    case L'':
      if (time_.UserBackspace()) PlaceCaret();
      return false;
    default:
      break;
  }
  // Enter, Escape, Tab and the other control codes insert nothing; the EDIT ignores them.
  if (key < L' ') return true;
  if (time_.UserTypes(key, SelectionStart())) PlaceCaret();
  return false;
}

LRESULT TimeEditPeer::FieldMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  const HWND field = field_.hwnd();
  switch (message) {
    case WM_KEYDOWN:
      switch (wParam) {
        case VK_UP:
        case VK_DOWN:
          Spin(wParam == VK_UP ? 1 : -1);
          return 0;
        case VK_DELETE:
          // Shift+Delete is cut; Delete alone would remove digits.
          if (GetKeyState(VK_SHIFT) < 0) {
            Cut();
          } else {
            time_.UserDeletes();
          }
          return 0;
        case VK_INSERT:
          if (GetKeyState(VK_SHIFT) < 0) {
            Paste();
            return 0;
          }
          break;  // Ctrl+Insert copies
        case VK_LEFT:
        case VK_RIGHT:
        case VK_HOME:
        case VK_END:
          time_.UserMovedCaret();
          break;
        default:
          break;
      }
      break;
    case WM_CHAR:
    case WM_IME_CHAR:
      if (!FieldChar(static_cast<wchar_t>(wParam))) return 0;
      break;
    case WM_PASTE:
      Paste();
      return 0;
    case WM_CUT:
      Cut();
      return 0;
    case WM_CLEAR:
      time_.UserDeletes();
      return 0;
    case WM_UNDO:
    case EM_UNDO:
      time_.UserUndo();
      return TRUE;
    case EM_REPLACESEL: {
      // Inserted text, as dictation tools send it: read as a paste.
      const auto* text = reinterpret_cast<const wchar_t*>(lParam);
      if (time_.UserPastes(text ? std::wstring(text, wcsnlen(text, 64)) : std::wstring()))
        PlaceCaret();
      return 0;
    }
    case WM_SETTEXT:
      if (applying_) break;
      return TextFromOutside(lParam);
    case WM_SETFOCUS: {
      const LRESULT r = field_.CallDefault(message, wParam, lParam);
      host_.ControlFocused(time_);
      return r;
    }
    case WM_KILLFOCUS: {
      const LRESULT r = field_.CallDefault(message, wParam, lParam);
      host_.ControlLostFocus(reinterpret_cast<HWND>(wParam));
      return r;
    }
    case WM_MOUSEMOVE:
      Hover(field, true);
      break;
    case WM_MOUSELEAVE:
      Hover(field, false);
      break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      time_.UserMovedCaret();
      time_.UserMouseDown(PressedButton(message));
      break;
    default:
      break;
  }
  return field_.CallDefault(message, wParam, lParam);
}

}  // namespace nf::widgets::win32
