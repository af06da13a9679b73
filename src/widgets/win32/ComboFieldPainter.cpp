#include "widgets/win32/ComboFieldPainter.h"

#include <algorithm>

#include "widgets/win32/GdiCache.h"
#include "widgets/win32/Paint.h"
#include "widgets/win32/SystemLook.h"

namespace nf::widgets::win32 {

ComboFieldPainter::Ink ComboFieldPainter::InkFor(const ClosedField& field) const {
  const auto& look = combo_.Look();
  // The field never shows the list's selection colours: it is hot or focused or plain.
  Ink ink{.back = GetSysColor(COLOR_WINDOW),
          .text = Themed(combo_.GetFont().color, COLOR_WINDOWTEXT),
          .highlighted = false,
          .cue = field.focused && field.cuesShown};
  if (field.hot && field.enabled && !contrast_) ink.back = Resolve(look.hotBackground, ink.back);
  // Focused, the text takes the designed colour where it reads on the field. Where it does
  // not (a pale hot-light) the field shows the system's own focused look, the text in the
  // highlight colours, if those read; else the plain text with the focus rectangle, so that
  // the focus shows and the text reads rather than looking disabled. High-contrast themes
  // make the highlight pair readable.
  if (field.focused) {
    const COLORREF designed = Resolve(look.focusedText, ink.text);
    const bool systemPairReads =
        contrast_ || Legible(GetSysColor(COLOR_HIGHLIGHTTEXT), GetSysColor(COLOR_HIGHLIGHT));
    if (!contrast_ && Legible(designed, ink.back)) {
      ink.text = designed;
    } else if (systemPairReads) {
      ink.highlighted = true;
      ink.text = GetSysColor(COLOR_HIGHLIGHTTEXT);
    } else {
      ink.cue = true;
    }
  }
  if (!field.enabled) ink.text = GetSysColor(COLOR_GRAYTEXT);
  return ink;
}

RECT ComboFieldPainter::DrawBorder(HDC dc, const RECT& client, const ClosedField& field) const {
  RECT inner = client;
  const Color border = field.focused ? combo_.Look().focusedBorder : Color{colors::Default};
  if (field.focused && border == colors::Default) return inner;
  const HBRUSH frame = gdi_.Brush(contrast_ ? GetSysColor(COLOR_WINDOWTEXT)
                                            : Resolve(border, GetSysColor(COLOR_BTNSHADOW)));
  for (int i = 0; i < scale_.Line(); ++i) {
    FrameRect(dc, &inner, frame);
    InflateRect(&inner, -1, -1);
  }
  return inner;
}

RECT ComboFieldPainter::DrawButton(HDC dc, const RECT& inner, const ClosedField& field) const {
  RECT button = inner;
  button.left = std::max(inner.left, inner.right - SystemMetricForDpi(SM_CXVSCROLL, scale_.Dpi()));
  FillSolid(dc, button, GetSysColor(COLOR_BTNFACE));
  if (field.dropped) {
    DrawEdge(dc, &button, BDR_SUNKENOUTER, BF_RECT);
  } else if (!field.focused) {
    DrawEdge(dc, &button, EDGE_RAISED, BF_RECT);
  }
  // A small filled triangle pointing down, pushed with the button while dropped.
  const COLORREF arrow = GetSysColor(field.enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
  const int shift = field.dropped ? scale_.Line() : 0;
  const int cx = (button.left + button.right) / 2 + shift;
  const int top = (button.top + button.bottom) / 2 - 1 + shift;
  const int rows = scale_(4);
  for (int i = 0; i < rows; ++i) {
    const RECT row{cx - (rows - 1 - i), top + i - 1, cx + (rows - i), top + i};
    FillSolid(dc, row, arrow);
  }
  return button;
}

void ComboFieldPainter::Paint(HDC dc, const RECT& client, const ClosedField& field,
                              const std::wstring& row) const {
  const Ink ink = InkFor(field);
  FillSolid(dc, client, ink.back);
  const RECT inner = DrawBorder(dc, client, field);
  const RECT button = DrawButton(dc, inner, field);

  RECT text = inner;
  text.right = button.left;
  if (ink.highlighted && field.enabled) {
    RECT band = text;
    const int inset = scale_.Line();
    InflateRect(&band, -inset, -inset);
    FillSolid(dc, band, GetSysColor(COLOR_HIGHLIGHT));
  }
  if (ink.cue) DrawFocusCue(dc, text, scale_);
  DrawCaption(dc, row, text, font_, ink.text,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

}  // namespace nf::widgets::win32
