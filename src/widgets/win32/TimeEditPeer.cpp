#include "widgets/win32/TimeEditPeer.h"

#include <windowsx.h>

#include <algorithm>

#include "widgets/win32/ApplyToWindow.h"
#include "widgets/win32/GdiCache.h"
#include "widgets/win32/Paint.h"
#include "widgets/win32/SystemLook.h"

namespace nf::widgets::win32 {

TimeEditPeer::TimeEditPeer(TimeEdit& time, PeerHost& host)
    : SingleWindowPeer(time, host, Painting::Own),
      time_(time),
      field_(time, host, *this),
      spin_(*this, host, *this) {}

void TimeEditPeer::CreateWindows(UINT id) {
  MakeWindow(id, Class::Own, L"NightfoldTimeEdit", WS_CLIPCHILDREN | WS_TABSTOP, time_.Caption());
  field_.Make(time_.Caption(), hwnd());
  ShowLook();
  ShowEnabled();
  ShowHint();
}

void TimeEditPeer::DetachWindows() {
  field_.Detach();
  Detach();
}

void TimeEditPeer::Layout() {
  RECT client{};
  GetClientRect(hwnd(), &client);
  WindowDc screen(hwnd());
  SelectObjectScope select(screen.get(), font_);
  TEXTMETRICW tm{};
  GetTextMetricsW(screen.get(), &tm);
  const int height = std::min<int>(tm.tmHeight, client.bottom);
  const int width = std::max<int>(0, client.right - spin_.Width());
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
  showingCaption_ = true;
  ApplyText(hwnd(), text);
  showingCaption_ = false;
  if (field_.ShowText(text) && !time_.Enabled()) InvalidateRect(hwnd(), nullptr, FALSE);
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
    area.right -= spin_.Width();
    DrawCaption(dc, text, area, font_, TextColor(),
                DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  spin_.Paint(dc, {.solid = time_.GetButtonTransparency() == TimeEdit::ButtonTransparency::None,
                   .hot = hover_.Hot(),
                   .enabled = enabled});
}

void TimeEditPeer::PointerAt(HWND window, UINT message) {
  const bool changed =
      message == WM_MOUSEMOVE ? hover_.Move(window, hwnd()) : hover_.Leave(window, hwnd());
  if (!changed) return;
  InvalidateRect(hwnd(), nullptr, FALSE);
  InvalidateRect(field_.hwnd(), nullptr, TRUE);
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
      if (reinterpret_cast<HWND>(lParam) == field_.hwnd() && HIWORD(wParam) == EN_CHANGE)
        field_.Changed();
      return 0;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC: {
      const HDC dc = reinterpret_cast<HDC>(wParam);
      SetTextColor(dc, TextColor());
      SetBkColor(dc, Background());
      return reinterpret_cast<LRESULT>(host_.Gdi().Brush(Background()));
    }
    case WM_MOUSEMOVE:
    case WM_MOUSELEAVE:
      PointerAt(hwnd(), message);
      return 0;
    case WM_LBUTTONDOWN:
      time_.UserMovedCaret();
      time_.UserMouseDown(1);
      SetFocus(field_.hwnd());
      spin_.Press(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      time_.UserMouseDown(PressedButton(message));
      return 0;
    case WM_TIMER:
      spin_.Repeat(wParam);
      return 0;
    case WM_LBUTTONUP:
      spin_.Release();
      return 0;
    case WM_CAPTURECHANGED:
      spin_.Stop();
      return 0;
    case WM_SETTINGCHANGE:
      ShowLook();
      return Default(message, wParam, lParam);
    case WM_SETTEXT:
      if (showingCaption_) return Default(message, wParam, lParam);
      return field_.TextFromOutside(lParam);
    default:
      return Default(message, wParam, lParam);
  }
}

}  // namespace nf::widgets::win32
