#include "widgets/win32/CheckBoxPeer.h"

#include "platform/win32/VisualStyles.h"
#include "widgets/Form.h"
#include "widgets/win32/GdiCache.h"
#include "widgets/win32/Paint.h"
#include "widgets/win32/SystemLook.h"

namespace nf::widgets::win32 {

CheckBoxPeer::CheckBoxPeer(CheckBox& box, PeerHost& host)
    : SingleWindowPeer(box, host), box_(box) {}

void CheckBoxPeer::CreateWindows(UINT id) {
  // The system draws these boxes, so they take its current look: common controls 6.
  platform::win32::LoadCommonControls();
  const platform::win32::VisualStylesScope themed;
  // Not the automatic kinds: the model decides what a click does to the checked state.
  MakeWindow(id, Class::System, L"BUTTON",
             WS_TABSTOP | (box_.IsRadio() ? BS_RADIOBUTTON : BS_CHECKBOX), box_.Caption());
  ApplyChecked();
}

void CheckBoxPeer::ApplyChecked() {
  const WPARAM state = box_.Checked() ? BST_CHECKED : BST_UNCHECKED;
  // BM_SETCHECK tells the parent nothing.
  if (static_cast<WPARAM>(SendMessageW(hwnd(), BM_GETCHECK, 0, 0)) != state)
    SendMessageW(hwnd(), BM_SETCHECK, state, 0);
}

void CheckBoxPeer::ShowOwn(Prop what) {
  if (what == Prop::Checked) ApplyChecked();
}

void CheckBoxPeer::UserClicked() {
  if (!box_.IsRadio()) {
    box_.UserSetChecked(!box_.Checked());
    return;
  }
  // Radio buttons of one form form one group, as the system's automatic ones do: the others
  // are cleared from code, so only the clicked one reports a click.
  for (const auto& c : box_.Owner().Controls())
    if (c.get() != &box_ && c->kind() == Kind::RadioButton)
      static_cast<CheckBox&>(*c).SetChecked(false);
  box_.UserSetChecked(true);
}

bool CheckBoxPeer::OnParentMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
  switch (message) {
    case WM_COMMAND:
      if (HIWORD(wParam) != BN_CLICKED) return false;
      UserClicked();
      result = 0;
      return true;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
      // The caption in the control's font colour on the form's background; where the user's
      // colours are followed, window text on the window colour, as the labels beside it.
      const HDC dc = reinterpret_cast<HDC>(wParam);
      const COLORREF back = SystemColours()
                                ? GetSysColor(COLOR_WINDOW)
                                : Resolve(box_.Owner().GetColor(), GetSysColor(COLOR_BTNFACE));
      SetTextColor(dc, Themed(box_.GetFont().color, COLOR_WINDOWTEXT));
      SetBkColor(dc, back);
      result = reinterpret_cast<LRESULT>(host_.Gdi().Brush(back));
      return true;
    }
    default:
      return false;
  }
}

}  // namespace nf::widgets::win32
