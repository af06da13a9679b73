#include "widgets/win32/LabelPeer.h"

#include "widgets/Form.h"
#include "widgets/win32/ApplyToWindow.h"
#include "widgets/win32/Paint.h"

namespace nf::widgets::win32 {

LabelPeer::LabelPeer(Label& label, PeerHost& host)
    : SingleWindowPeer(label, host, Painting::OwnerDrawn), label_(label) {}

void LabelPeer::CreateWindows(UINT id) {
  MakeWindow(id, Class::System, L"STATIC", SS_OWNERDRAW | SS_NOTIFY, label_.Caption());
}

void LabelPeer::DrawItem(const DRAWITEMSTRUCT& item) {
  BufferedDc buffer(item.hDC, item.rcItem);
  const HDC dc = buffer.get();
  const COLORREF formBack = Resolve(label_.Owner().GetColor(), GetSysColor(COLOR_BTNFACE));
  FillSolid(dc, item.rcItem, Resolve(label_.GetColor(), formBack));
  const std::wstring text = WindowText(hwnd());
  const UINT format = DT_LEFT | DT_TOP | DT_EXPANDTABS | (label_.NoPrefix() ? DT_NOPREFIX : 0);
  if (label_.Shadow() != colors::Default) {
    RECT shadow = item.rcItem;
    const int offset = GetScale().Line();
    OffsetRect(&shadow, offset, offset);
    DrawCaption(dc, text, shadow, font_, Resolve(label_.Shadow(), 0), format);
  }
  const bool disabled = (item.itemState & ODS_DISABLED) != 0;
  DrawCaption(dc, text, item.rcItem, font_,
              disabled ? GetSysColor(COLOR_GRAYTEXT)
                       : Resolve(label_.GetFont().color, GetSysColor(COLOR_WINDOWTEXT)),
              format);
}

}  // namespace nf::widgets::win32
