#include "widgets/win32/TextEditPeer.h"

#include "platform/Error.h"
#include "widgets/win32/Paint.h"

namespace nf::widgets::win32 {

TextEditPeer::TextEditPeer(TextEdit& edit, FormWindow& form)
    : Window(form.App()), edit_(edit), form_(form) {}

void TextEditPeer::CreateWindows(UINT id) {
  const auto& look = edit_.Look();
  const Rect& b = edit_.Bounds();
  DWORD style = WS_CHILD | WS_TABSTOP | (edit_.Visible() ? WS_VISIBLE : 0) |
                (edit_.Enabled() ? 0 : WS_DISABLED) | (look.readOnly ? ES_READONLY : 0) |
                (look.borderless ? 0 : WS_BORDER);
  style |= look.multiLine ? ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN : ES_AUTOHSCROLL;
  if (look.verticalScrollBar) style |= WS_VSCROLL;
  if (!CreateSubclassed(0, L"EDIT", edit_.Text().c_str(), style, b.left, b.top, b.width, b.height,
                        form_.hwnd(), reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id))))
    throw Error(L"Cannot create a text field");
  // No length limit beyond the control's own maximum.
  SendMessageW(hwnd(), EM_SETLIMITTEXT, 0, 0);
  font_ = CreateFontFor(edit_.GetFont());
  SendMessageW(hwnd(), WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
  ApplyCommon(Prop::Hint, hwnd(), edit_, form_.Hints());
}

void TextEditPeer::ApplyText() {
  if (WindowText(hwnd()) == edit_.Text()) return;
  applying_ = true;
  SetWindowTextW(hwnd(), edit_.Text().c_str());
  applying_ = false;
}

void TextEditPeer::Changed(Prop what) {
  switch (what) {
    case Prop::Caption:
      ApplyText();
      break;
    case Prop::Look:
      font_ = CreateFontFor(edit_.GetFont());
      SendMessageW(hwnd(), WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), TRUE);
      break;
    default:
      ApplyCommon(what, hwnd(), edit_, form_.Hints());
  }
}

void TextEditPeer::Focus() { form_.FocusChild(hwnd()); }

COLORREF TextEditPeer::Background() const {
  const COLORREF plain = Resolve(edit_.GetColor(), GetSysColor(COLOR_WINDOW));
  return hover_.Hot() ? Resolve(edit_.Look().hotBackground, plain) : plain;
}

HBRUSH TextEditPeer::BackgroundBrush() {
  const COLORREF color = Background();
  if (!brush_ || brushColor_ != color) {
    brush_.reset(CreateSolidBrush(color));
    brushColor_ = color;
  }
  return brush_.get();
}

bool TextEditPeer::OnParentMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
  switch (message) {
    case WM_COMMAND:
      if (HIWORD(wParam) != EN_CHANGE) return false;
      if (!applying_) edit_.UserEdited(WindowText(hwnd()));
      result = 0;
      return true;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC: {
      // Read-only and disabled fields ask with WM_CTLCOLORSTATIC.
      const HDC dc = reinterpret_cast<HDC>(wParam);
      COLORREF text = Resolve(edit_.GetFont().color, GetSysColor(COLOR_WINDOWTEXT));
      if (hover_.Hot()) text = Resolve(edit_.Look().hotText, text);
      SetTextColor(dc, text);
      SetBkColor(dc, Background());
      result = reinterpret_cast<LRESULT>(BackgroundBrush());
      return true;
    }
    default:
      return false;
  }
}

LRESULT TextEditPeer::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  const auto runDefault = [&] { return Default(message, wParam, lParam); };
  if (LRESULT result = 0; ReportInput(form_, edit_, message, wParam, runDefault, result))
    return result;
  switch (message) {
    case WM_CHAR: {
      // The model sees each typed character first and may change or discard it.
      auto key = static_cast<wchar_t>(wParam);
      if (!edit_.UserKeyPress(key)) return 0;
      return Default(message, key, lParam);
    }
    case WM_MOUSEMOVE:
      if (hover_.Move(hwnd(), hwnd())) InvalidateRect(hwnd(), nullptr, TRUE);
      return Default(message, wParam, lParam);
    case WM_MOUSELEAVE:
      if (hover_.Leave(hwnd(), hwnd())) InvalidateRect(hwnd(), nullptr, TRUE);
      return Default(message, wParam, lParam);
    default:
      return Default(message, wParam, lParam);
  }
}

}  // namespace nf::widgets::win32
