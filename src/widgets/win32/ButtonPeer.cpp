#include "widgets/win32/ButtonPeer.h"

#include "platform/Error.h"
#include "widgets/win32/Paint.h"

namespace nf::widgets::win32 {

ButtonPeer::ButtonPeer(Button& button, FormWindow& form)
    : Window(form.App()), button_(button), form_(form) {}

void ButtonPeer::CreateWindows(UINT id) {
  const Rect& b = button_.Bounds();
  const DWORD style = WS_CHILD | WS_TABSTOP | BS_OWNERDRAW | (button_.Visible() ? WS_VISIBLE : 0) |
                      (button_.Enabled() ? 0 : WS_DISABLED);
  if (!CreateSubclassed(0, L"BUTTON", button_.Caption().c_str(), style, b.left, b.top, b.width,
                        b.height, form_.hwnd(), reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id))))
    throw Error(L"Cannot create the button " + button_.Caption());
  font_ = CreateFontFor(button_.GetFont());
  SendMessageW(hwnd(), WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
  ApplyCommon(Prop::Hint, hwnd(), button_, form_.Hints());
}

void ButtonPeer::Changed(Prop what) {
  switch (what) {
    case Prop::Caption:
      // A button says nothing to its parent when its text is set.
      if (ApplyText(hwnd(), button_.Caption())) InvalidateRect(hwnd(), nullptr, FALSE);
      break;
    case Prop::Look:
      font_ = CreateFontFor(button_.GetFont());
      SendMessageW(hwnd(), WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), TRUE);
      break;
    default:
      ApplyCommon(what, hwnd(), button_, form_.Hints());
  }
}

void ButtonPeer::Focus() { form_.FocusChild(hwnd()); }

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
  line.top = line.bottom - 1;
  FillSolid(dc, line, Resolve(gradient.bottomLine, 0));
}

void ButtonPeer::Draw(const DRAWITEMSTRUCT& item) {
  const bool disabled = (item.itemState & ODS_DISABLED) != 0;
  const bool pressed = (item.itemState & ODS_SELECTED) != 0;
  const bool focused = (item.itemState & ODS_FOCUS) != 0;
  BufferedDc buffer(item.hDC, item.rcItem);
  const HDC dc = buffer.get();
  RECT textArea = item.rcItem;
  UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
  if (const auto& gradient = button_.GradientFace()) {
    PaintGradientFace(dc, item.rcItem, *gradient, !disabled && pressed, !disabled && hover_.Hot());
    constexpr int kInset = 4;
    InflateRect(&textArea, -kInset, -kInset);
    format = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
  } else {
    FillSolid(dc, item.rcItem, FaceColor(disabled, pressed, focused));
  }

  COLORREF text = Resolve(button_.GetFont().color, GetSysColor(COLOR_BTNTEXT));
  // Without a colour of its own for the disabled state, the caption shows it.
  if (disabled && button_.DisabledColor() == colors::Default) text = GetSysColor(COLOR_GRAYTEXT);
  const std::wstring caption = WindowText(hwnd());
  if (caption.empty()) return;
  SelectObjectScope select(dc, font_.get());
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  const COLORREF oldColor = SetTextColor(dc, text);
  DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &textArea, format);
  SetTextColor(dc, oldColor);
  SetBkMode(dc, oldMode);
}

bool ButtonPeer::OnParentMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case WM_COMMAND:
      if (HIWORD(wParam) != BN_CLICKED) return false;
      button_.UserClick();
      result = 0;
      return true;
    case WM_DRAWITEM:
      Draw(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      result = TRUE;
      return true;
    default:
      return false;
  }
}

LRESULT ButtonPeer::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  const auto runDefault = [&] { return Default(message, wParam, lParam); };
  if (LRESULT result = 0; ReportInput(form_, button_, message, wParam, runDefault, result))
    return result;
  switch (message) {
    case WM_ERASEBKGND:
      return 1;  // the owner drawing covers the face
    case WM_LBUTTONDBLCLK:
      // An owner-drawn button would report a double click instead of a second click; a push
      // button clicks twice.
      button_.UserMouseDown(1);
      return Default(WM_LBUTTONDOWN, wParam, lParam);
    case WM_MOUSEMOVE:
      if (hover_.Move(hwnd(), hwnd())) InvalidateRect(hwnd(), nullptr, FALSE);
      return Default(message, wParam, lParam);
    case WM_MOUSELEAVE:
      if (hover_.Leave(hwnd(), hwnd())) InvalidateRect(hwnd(), nullptr, FALSE);
      return Default(message, wParam, lParam);
    case WM_SETCURSOR:
      if (button_.HandCursor() && LOWORD(lParam) == HTCLIENT) {
        SetCursor(LoadCursorW(nullptr, IDC_HAND));
        return TRUE;
      }
      return Default(message, wParam, lParam);
    case WM_KEYDOWN:
      // Space is the button's own; Enter clicks as well, once per press.
      if (wParam == VK_RETURN) {
        if (!(lParam & (1 << 30))) button_.UserClick();
        return 0;
      }
      return Default(message, wParam, lParam);
    default:
      return Default(message, wParam, lParam);
  }
}

}  // namespace nf::widgets::win32
