#include "widgets/win32/TextEditPeer.h"

#include "widgets/win32/ApplyToWindow.h"
#include "widgets/win32/GdiCache.h"
#include "widgets/win32/Paint.h"
#include "widgets/win32/SystemLook.h"

namespace nf::widgets::win32 {

namespace {

// Four horizontal dialog units are one average character.
constexpr int kTabStopDialogUnits = 4;

}  // namespace

TextEditPeer::TextEditPeer(TextEdit& edit, PeerHost& host)
    : SingleWindowPeer(edit, host), edit_(edit) {}

void TextEditPeer::CreateWindows(UINT id) {
  const auto& look = edit_.Look();
  DWORD style = WS_TABSTOP | (look.readOnly ? ES_READONLY : 0) | (look.borderless ? 0 : WS_BORDER);
  style |= look.multiLine ? ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN : ES_AUTOHSCROLL;
  if (look.verticalScrollBar) style |= WS_VSCROLL;
  // Made empty and given its text last: a multi-line EDIT lays out its whole text again on
  // each change of font, margins or tab stops, and one long unbroken line takes a good part
  // of a second to lay out each time.
  MakeWindow(id, Class::System, L"EDIT", style, std::wstring());
  // Typing and pasting stop at the model's limit; without one, at the control's own maximum.
  SendMessageW(hwnd(), EM_SETLIMITTEXT, edit_.MaxLength(), 0);
  if (look.multiLine) {
    // A tab only comes pasted or from outside, and the EDIT lays out a line of wide tab stops
    // several times slower than any other text; at one average character a tab still shows.
    const int tabStop = kTabStopDialogUnits;
    SendMessageW(hwnd(), EM_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(&tabStop));
  }
  ShowCaption();
}

void TextEditPeer::ShowCaption() {
  if (WindowText(hwnd()) == edit_.Text()) return;
  applying_ = true;
  SetWindowTextW(hwnd(), edit_.Text().c_str());
  applying_ = false;
}

// Under high contrast the system's field colours, pointer over it or not.
COLORREF TextEditPeer::Background() const {
  if (SystemColours()) return GetSysColor(COLOR_WINDOW);
  const COLORREF plain = Resolve(edit_.GetColor(), GetSysColor(COLOR_WINDOW));
  return hover_.Hot() ? Resolve(edit_.Look().hotBackground, plain) : plain;
}

COLORREF TextEditPeer::TextColor() const {
  if (SystemColours()) return GetSysColor(COLOR_WINDOWTEXT);
  const COLORREF plain = Resolve(edit_.GetFont().color, GetSysColor(COLOR_WINDOWTEXT));
  return hover_.Hot() ? Resolve(edit_.Look().hotText, plain) : plain;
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
      const COLORREF background = Background();
      SetTextColor(dc, TextColor());
      SetBkColor(dc, background);
      result = reinterpret_cast<LRESULT>(host_.Gdi().Brush(background));
      return true;
    }
    default:
      return false;
  }
}

LRESULT TextEditPeer::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CHAR: {
      // Ctrl+A: the plain EDIT of the classic controls has no select-all key of its own.
      if (wParam == 0x01) {
        SendMessageW(hwnd(), EM_SETSEL, 0, -1);
        return 0;
      }
      // The model sees each typed character first and may change or discard it.
      auto key = static_cast<wchar_t>(wParam);
      if (!edit_.UserKeyPress(key)) return 0;
      return Default(message, key, lParam);
    }
    case WM_MOUSEMOVE:
    case WM_MOUSELEAVE:
      FollowPointer(message, true);
      return Default(message, wParam, lParam);
    case WM_SETTEXT: {
      if (applying_) return Default(message, wParam, lParam);
      // A text sent by another program (automation, accessibility tools) is the field's
      // content as much as a typed one. The model cuts it to the limit before the EDIT sees
      // it: the EDIT would lay out all it is given first, which for a long text takes
      // minutes. The cut text comes back to the window through the model.
      const auto* text = reinterpret_cast<const wchar_t*>(lParam);
      edit_.UserEdited(text ? text : L"");
      return TRUE;
    }
    default:
      return SingleWindowPeer::HandleMessage(message, wParam, lParam);
  }
}

}  // namespace nf::widgets::win32
