#include "widgets/win32/ButtonPeer.h"

#include "widgets/win32/ApplyToWindow.h"
#include "widgets/win32/GdiCache.h"
#include "widgets/win32/Paint.h"
#include "widgets/win32/SystemLook.h"

namespace nf::widgets::win32 {

ButtonPeer::ButtonPeer(Button& button, PeerHost& host)
    : SingleWindowPeer(button, host, Painting::OwnerDrawn), button_(button) {}

void ButtonPeer::CreateWindows(UINT id) {
  const DWORD clip = button_.TransparentFace() ? WS_CLIPSIBLINGS : 0;
  MakeWindow(id, Class::System, L"BUTTON", WS_TABSTOP | BS_OWNERDRAW | clip, button_.Caption());
}

COLORREF ButtonPeer::FaceColor(bool disabled, bool pressed, bool focused) const {
  Color face = button_.RestColor();
  if (disabled) {
    if (button_.DisabledColor() != colors::Default) face = button_.DisabledColor();
  } else if (pressed) {
    face = button_.PressedColor();
  } else if (hover_.Hot()) {
    face = button_.HotColor();
  } else if (focused && button_.FocusedColor() != colors::Default) {
    face = button_.FocusedColor();
  }
  return Resolve(face, GetSysColor(COLOR_BTNFACE));
}

void ButtonPeer::PaintGradientFace(HDC dc, const RECT& area, const Button::Gradient& gradient,
                                   bool pressed, bool hot) {
  constexpr int kBands = 32;
  Color from = gradient.restFrom;
  Color to = gradient.restTo;
  if (pressed) {
    from = gradient.pressedFrom;
    to = gradient.pressedTo;
  } else if (hot) {
    from = gradient.hotFrom;
    to = gradient.hotTo;
  }
  FillSteps(dc, area, Resolve(from, 0), Resolve(to, 0), kBands, true);
  RECT line = area;
  line.top = line.bottom - GetScale().Line();
  FillSolid(dc, line, Resolve(gradient.bottomLine, 0));
}

void ButtonPeer::DrawTransparent(const DRAWITEMSTRUCT& item, const Button::Transparent& look) {
  const bool pressed = (item.itemState & ODS_SELECTED) != 0;
  const bool hot = hover_.Hot() || pressed;
  BufferedDc buffer(item.hDC, item.rcItem);
  const HDC dc = buffer.get();

  // What the form paints under us (its background and strips), in our coordinates.
  const HWND parent = GetParent(hwnd());
  POINT origin{0, 0};
  MapWindowPoints(hwnd(), parent, &origin, 1);
  POINT old{};
  OffsetViewportOrgEx(dc, -origin.x, -origin.y, &old);
  SendMessageW(parent, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  SetViewportOrgEx(dc, old.x, old.y, nullptr);

  RECT area = item.rcItem;
  if (pressed) {
    DrawEdge(dc, &area, BDR_SUNKENOUTER, BF_RECT);
  } else if (hot) {
    DrawEdge(dc, &area, BDR_RAISEDINNER, BF_RECT);
  }
  const Font& font = hot ? look.hotFont : button_.GetFont();
  const HFONT handle = host_.Gdi().Font(font, GetScale().Dpi());
  // Under high contrast the caption is the system's link colour on the form's window colour.
  const COLORREF color = SystemColours() ? GetSysColor(COLOR_HOTLIGHT)
                                         : Resolve(font.color, GetSysColor(COLOR_BTNTEXT));
  const std::wstring caption = WindowText(hwnd());
  constexpr UINT kFormat = DT_CENTER | DT_WORDBREAK | DT_NOPREFIX;
  // Word-wrapped text cannot be centred vertically by DrawText: measure it first.
  RECT measured = area;
  {
    SelectObjectScope select(dc, handle);
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &measured,
              kFormat | DT_CALCRECT);
  }
  const int spare = (area.bottom - area.top) - (measured.bottom - measured.top);
  if (spare > 0) area.top += spare / 2;
  DrawCaption(dc, caption, area, handle, color, kFormat);
}

void ButtonPeer::DrawItem(const DRAWITEMSTRUCT& item) {
  if (const auto& transparent = button_.TransparentFace()) {
    DrawTransparent(item, *transparent);
    return;
  }
  const bool disabled = (item.itemState & ODS_DISABLED) != 0;
  const bool pressed = (item.itemState & ODS_SELECTED) != 0;
  const bool focused = (item.itemState & ODS_FOCUS) != 0;
  const bool contrast = SystemColours();
  BufferedDc buffer(item.hDC, item.rcItem);
  const HDC dc = buffer.get();
  RECT textArea = item.rcItem;
  UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
  const auto& gradient = button_.GradientFace();
  if (gradient) {
    const int inset = GetScale()(4);
    InflateRect(&textArea, -inset, -inset);
    format = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
  }
  // High contrast: the system's button face, the highlight while the pointer is on it or it is
  // held, and a frame in the button text colour, since the face alone may not stand out.
  const bool lit = !disabled && (pressed || hover_.Hot());
  if (contrast) {
    FillSolid(dc, item.rcItem, GetSysColor(lit ? COLOR_HIGHLIGHT : COLOR_BTNFACE));
    FrameRect(dc, &item.rcItem, GetSysColorBrush(COLOR_BTNTEXT));
  } else if (gradient) {
    PaintGradientFace(dc, item.rcItem, *gradient, !disabled && pressed, !disabled && hover_.Hot());
  } else {
    FillSolid(dc, item.rcItem, FaceColor(disabled, pressed, focused));
  }

  COLORREF text = contrast ? GetSysColor(lit ? COLOR_HIGHLIGHTTEXT : COLOR_BTNTEXT)
                           : Resolve(button_.GetFont().color, GetSysColor(COLOR_BTNTEXT));
  // Without a colour of its own for the disabled state, the caption shows it.
  if (disabled && (contrast || button_.DisabledColor() == colors::Default))
    text = GetSysColor(COLOR_GRAYTEXT);
  DrawCaption(dc, WindowText(hwnd()), textArea, font_, text, format);
  // The focus shows once the keyboard is in use; a mouse user sees the designed faces only.
  if (focused && !(item.itemState & ODS_NOFOCUSRECT) && host_.FocusCuesShown())
    DrawFocusCue(dc, item.rcItem, GetScale());
}

AccessibleFacts ButtonPeer::ReaderFacts() const {
  AccessibleFacts facts = SingleWindowPeer::ReaderFacts();
  if (button_.IsDefault()) facts.stateOn |= STATE_SYSTEM_DEFAULT;
  return facts;
}

bool ButtonPeer::OnParentMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case WM_COMMAND:
      if (HIWORD(wParam) != BN_CLICKED) return false;
      button_.UserClick();
      result = 0;
      return true;
    default:
      return SingleWindowPeer::OnParentMessage(message, wParam, lParam, result);
  }
}

LRESULT ButtonPeer::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDBLCLK:
      // An owner-drawn button would report a double click instead of a second click; a push
      // button clicks twice.
      button_.UserMouseDown(1);
      return Default(WM_LBUTTONDOWN, wParam, lParam);
    case WM_MOUSEMOVE:
    case WM_MOUSELEAVE:
      FollowPointer(message, false);
      return Default(message, wParam, lParam);
    case WM_SETCURSOR:
      if (ShowHandCursor(button_.HandCursor(), lParam)) return TRUE;
      return Default(message, wParam, lParam);
    case WM_KEYDOWN:
      // Space is the button's own; Enter clicks as well, once per press.
      if (wParam == VK_RETURN) {
        if (!(lParam & (1 << 30))) button_.UserClick();
        return 0;
      }
      return Default(message, wParam, lParam);
    default:
      return SingleWindowPeer::HandleMessage(message, wParam, lParam);
  }
}

}  // namespace nf::widgets::win32
