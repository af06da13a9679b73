#include "widgets/win32/LabelPeer.h"

#include "platform/Error.h"
#include "widgets/win32/Paint.h"

namespace nf::widgets::win32 {

LabelPeer::LabelPeer(Label& label, FormWindow& form)
    : Window(form.App()), label_(label), form_(form) {}

void LabelPeer::CreateWindows(UINT id) {
  const Rect& b = label_.Bounds();
  const DWORD style = WS_CHILD | SS_OWNERDRAW | SS_NOTIFY | (label_.Visible() ? WS_VISIBLE : 0) |
                      (label_.Enabled() ? 0 : WS_DISABLED);
  if (!CreateSubclassed(0, L"STATIC", label_.Caption().c_str(), style, b.left, b.top, b.width,
                        b.height, form_.hwnd(), reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id))))
    throw Error(L"Cannot create the label " + label_.Caption());
  font_ = CreateFontFor(label_.GetFont());
}

void LabelPeer::Changed(Prop what) {
  switch (what) {
    case Prop::Caption:
      if (ApplyText(hwnd(), label_.Caption())) InvalidateRect(hwnd(), nullptr, FALSE);
      break;
    case Prop::Enabled:
      if (ApplyEnabled(hwnd(), label_.Enabled())) InvalidateRect(hwnd(), nullptr, FALSE);
      break;
    case Prop::Visible:
      ApplyVisible(hwnd(), label_.Visible());
      break;
    case Prop::Bounds:
      ApplyBounds(hwnd(), label_.Bounds());
      break;
    case Prop::Look:
      font_ = CreateFontFor(label_.GetFont());
      InvalidateRect(hwnd(), nullptr, FALSE);
      break;
    default:
      break;
  }
}

void LabelPeer::Draw(const DRAWITEMSTRUCT& item) {
  BufferedDc buffer(item.hDC, item.rcItem);
  const HDC dc = buffer.get();
  const COLORREF formBack = Resolve(form_.Model().GetColor(), GetSysColor(COLOR_BTNFACE));
  FillSolid(dc, item.rcItem, Resolve(label_.GetColor(), formBack));
  const std::wstring text = WindowText(hwnd());
  if (text.empty()) return;
  SelectObjectScope select(dc, font_.get());
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  const UINT format = DT_LEFT | DT_TOP | DT_EXPANDTABS | (label_.NoPrefix() ? DT_NOPREFIX : 0);
  if (label_.Shadow() != colors::Default) {
    RECT shadow = item.rcItem;
    OffsetRect(&shadow, 1, 1);
    SetTextColor(dc, Resolve(label_.Shadow(), 0));
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &shadow, format);
  }
  const bool disabled = (item.itemState & ODS_DISABLED) != 0;
  SetTextColor(dc, disabled ? GetSysColor(COLOR_GRAYTEXT)
                            : Resolve(label_.GetFont().color, GetSysColor(COLOR_WINDOWTEXT)));
  RECT r = item.rcItem;
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, format);
  SetBkMode(dc, oldMode);
}

bool LabelPeer::OnParentMessage(UINT message, WPARAM, LPARAM lParam, LRESULT& result) {
  if (message != WM_DRAWITEM) return false;
  Draw(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
  result = TRUE;
  return true;
}

LRESULT LabelPeer::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND:
      return 1;  // the drawing covers the whole label
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      label_.UserMouseDown(PressedButton(message));
      return Default(message, wParam, lParam);
    default:
      return Default(message, wParam, lParam);
  }
}

}  // namespace nf::widgets::win32
