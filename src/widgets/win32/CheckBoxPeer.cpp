#include "widgets/win32/CheckBoxPeer.h"

#include "platform/Error.h"
#include "widgets/win32/Paint.h"

namespace nf::widgets::win32 {

CheckBoxPeer::CheckBoxPeer(CheckBox& box, FormWindow& form)
    : Window(form.App()), box_(box), form_(form) {}

void CheckBoxPeer::CreateWindows(UINT id) {
  const Rect& b = box_.Bounds();
  // Not the automatic kinds: the model decides what a click does to the checked state.
  const DWORD style = WS_CHILD | WS_TABSTOP | (box_.IsRadio() ? BS_RADIOBUTTON : BS_CHECKBOX) |
                      (box_.Visible() ? WS_VISIBLE : 0) | (box_.Enabled() ? 0 : WS_DISABLED);
  if (!CreateSubclassed(0, L"BUTTON", box_.Caption().c_str(), style, b.left, b.top, b.width,
                        b.height, form_.hwnd(), reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id))))
    throw Error(L"Cannot create the check box " + box_.Caption());
  font_ = CreateFontFor(box_.GetFont());
  SendMessageW(hwnd(), WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), FALSE);
  ApplyChecked();
  ApplyCommon(Prop::Hint, hwnd(), box_, form_.Hints());
}

void CheckBoxPeer::ApplyChecked() {
  const WPARAM state = box_.Checked() ? BST_CHECKED : BST_UNCHECKED;
  // BM_SETCHECK tells the parent nothing.
  if (static_cast<WPARAM>(SendMessageW(hwnd(), BM_GETCHECK, 0, 0)) != state)
    SendMessageW(hwnd(), BM_SETCHECK, state, 0);
}

void CheckBoxPeer::Changed(Prop what) {
  switch (what) {
    case Prop::Checked:
      ApplyChecked();
      break;
    case Prop::Caption:
      ApplyText(hwnd(), box_.Caption());
      break;
    case Prop::Look:
      font_ = CreateFontFor(box_.GetFont());
      SendMessageW(hwnd(), WM_SETFONT, reinterpret_cast<WPARAM>(font_.get()), TRUE);
      break;
    default:
      ApplyCommon(what, hwnd(), box_, form_.Hints());
  }
}

void CheckBoxPeer::Focus() { form_.FocusChild(hwnd()); }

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
      // The caption in the control's font colour on the form's background.
      const HDC dc = reinterpret_cast<HDC>(wParam);
      const COLORREF back = Resolve(box_.Owner().GetColor(), GetSysColor(COLOR_BTNFACE));
      SetTextColor(dc, Resolve(box_.GetFont().color, GetSysColor(COLOR_WINDOWTEXT)));
      SetBkColor(dc, back);
      brush_.reset(CreateSolidBrush(back));
      result = reinterpret_cast<LRESULT>(brush_.get());
      return true;
    }
    default:
      return false;
  }
}

LRESULT CheckBoxPeer::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  const auto runDefault = [&] { return Default(message, wParam, lParam); };
  if (LRESULT result = 0; ReportInput(form_, box_, message, wParam, runDefault, result))
    return result;
  return runDefault();
}

}  // namespace nf::widgets::win32
