#include "widgets/win32/LabelPeer.h"

#include "widgets/Form.h"
#include "widgets/win32/ApplyToWindow.h"
#include "widgets/win32/Paint.h"
#include "widgets/win32/SystemLook.h"

namespace nf::widgets::win32 {

LabelPeer::LabelPeer(Label& label, PeerHost& host)
    : SingleWindowPeer(label, host, Painting::OwnerDrawn), label_(label) {}

void LabelPeer::CreateWindows(UINT id) {
  // Without SS_NOTIFY a static control lets the pointer through to the window beneath, and presses
  // would not arrive here.
  MakeWindow(id, Class::System, L"STATIC", SS_OWNERDRAW | SS_NOTIFY, label_.Caption());
}

void LabelPeer::DrawItem(const DRAWITEMSTRUCT& item) {
  BufferedDc buffer(item.hDC, item.rcItem);
  const HDC dc = buffer.get();
  // Where the user's colours are followed: window text on the window colour, without the shadow.
  const bool contrast = SystemColours();
  const COLORREF formBack = Themed(label_.Owner().GetColor(), COLOR_WINDOW);
  FillSolid(dc, item.rcItem, contrast ? formBack : Resolve(label_.GetColor(), formBack));
  const std::wstring text = WindowText(hwnd());
  const UINT format = DT_LEFT | DT_TOP | DT_EXPANDTABS | (label_.NoPrefix() ? DT_NOPREFIX : 0);
  if (label_.Shadow() != colors::Default && !contrast) {
    RECT shadow = item.rcItem;
    const int offset = GetScale().Line();
    OffsetRect(&shadow, offset, offset);
    DrawCaption(dc, text, shadow, font_, Resolve(label_.Shadow(), 0), format);
  }
  const bool disabled = (item.itemState & ODS_DISABLED) != 0;
  DrawCaption(
      dc, text, item.rcItem, font_,
      disabled ? GetSysColor(COLOR_GRAYTEXT) : Themed(label_.GetFont().color, COLOR_WINDOWTEXT),
      format);
}

}  // namespace nf::widgets::win32
