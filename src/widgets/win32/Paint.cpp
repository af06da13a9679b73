/*
 * Turns the model's colours and fonts into GDI values and draws the fills, gradients and captions
 * that the control painters are built from. FillSteps works out its bands and hands each one to
 * FillSolid; DrawCaption only adds text over what is already there. The drawing functions put back
 * the colours and modes they change, so they can be called one after another on the same DC.
 * BufferedDc wraps a whole paint: callers draw on get(), and the destructor copies the finished
 * picture to the target.
 */
#include "widgets/win32/Paint.h"

namespace nf::widgets::win32 {

// `fallback` comes back unconverted, so it must already be a plain COLORREF; a default that is
// itself a Color needs its own Resolve call first.
COLORREF Resolve(Color color, COLORREF fallback) {
  if (color == colors::Default) return fallback;
  if (IsSysColor(color)) return GetSysColor(SysColorIndex(color));
  return static_cast<COLORREF>(color & 0x00FFFFFFu);
}

LOGFONTW LogFontFor(const Font& font, int dpi) {
  LOGFONTW lf{};
  // A negative height makes GDI match the character height rather than the cell height: 12 at 144
  // DPI gives -18.
  lf.lfHeight = -ScaleToDpi(font.height, dpi);
  lf.lfWeight = font.bold ? FW_BOLD : FW_NORMAL;
  lf.lfUnderline = font.underline ? TRUE : FALSE;
  lf.lfCharSet = font.turkishCharset ? TURKISH_CHARSET : DEFAULT_CHARSET;
  lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
  lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
  lf.lfQuality = DEFAULT_QUALITY;
  lf.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
  // Cut to the field, which stays terminated: it starts zeroed.
  font.face.copy(lf.lfFaceName, LF_FACESIZE - 1);
  return lf;
}

UniqueFont CreateFontFor(const Font& font, int dpi) {
  const LOGFONTW lf = LogFontFor(font, dpi);
  return UniqueFont(CreateFontIndirectW(&lf));
}

void FillSolid(HDC dc, const RECT& area, COLORREF color) {
  // ExtTextOut with an opaque rectangle fills without making a brush.
  const COLORREF old = SetBkColor(dc, color);
  ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &area, nullptr, 0, nullptr);
  SetBkColor(dc, old);
}

namespace {

// Multiplies before dividing to keep precision: from 0 to 255 with `last` 4, step 1 gives 63. With
// a single band `last` is 0, and the test avoids dividing by it.
int Mix(int from, int to, int i, int last) {
  return last <= 0 ? from : from + (to - from) * i / last;
}

}  // namespace

void FillSteps(HDC dc, const RECT& area, COLORREF from, COLORREF to, int steps, bool vertical) {
  const int extent = vertical ? area.bottom - area.top : area.right - area.left;
  if (extent <= 0 || steps <= 0) return;
  const int last = steps - 1;
  for (int i = 0; i < steps; ++i) {
    // Each band ends where the next starts, so rounding leaves no gaps: 10 pixels in 4 steps have
    // edges 0, 2, 5, 7 and 10. With more steps than pixels some bands come out empty and are
    // skipped.
    const int start = extent * i / steps;
    const int end = extent * (i + 1) / steps;
    if (end <= start) continue;
    const COLORREF c = RGB(Mix(GetRValue(from), GetRValue(to), i, last),
                           Mix(GetGValue(from), GetGValue(to), i, last),
                           Mix(GetBValue(from), GetBValue(to), i, last));
    RECT band = area;
    if (vertical) {
      band.top = area.top + start;
      band.bottom = area.top + end;
    } else {
      band.left = area.left + start;
      band.right = area.left + end;
    }
    FillSolid(dc, band, c);
  }
}

void DrawCaption(HDC dc, const std::wstring& text, RECT area, HFONT font, COLORREF color,
                 UINT format) {
  if (text.empty()) return;
  SelectObjectScope select(dc, font);
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  const COLORREF oldColor = SetTextColor(dc, color);
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area, format);
  SetTextColor(dc, oldColor);
  SetBkMode(dc, oldMode);
}

// The bitmap does not start with the target's contents, so the caller has to fill the whole area
// before drawing details.
BufferedDc::BufferedDc(HDC target, const RECT& area) : target_(target), area_(area) {
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  if (width <= 0 || height <= 0) return;
  UniqueMemoryDc memory(CreateCompatibleDC(target));
  UniqueBitmap bitmap(CreateCompatibleBitmap(target, width, height));
  if (!memory || !bitmap) return;  // paint straight into the target instead
  oldBitmap_ = SelectObject(memory.get(), bitmap.get());
  // Moves the origin so that the area's top-left corner lands on the bitmap's first pixel: with an
  // area at (100, 50), drawing at (100, 50) reaches (0, 0).
  SetViewportOrgEx(memory.get(), -area.left, -area.top, nullptr);
  memory_ = std::move(memory);
  bitmap_ = std::move(bitmap);
}

BufferedDc::~BufferedDc() {
  if (!memory_) return;
  BitBlt(target_, area_.left, area_.top, area_.right - area_.left, area_.bottom - area_.top,
         memory_.get(), area_.left, area_.top, SRCCOPY);
  // GDI does not delete a bitmap that is still selected into a DC, so the old one goes back before
  // the members are destroyed.
  SelectObject(memory_.get(), oldBitmap_);
}

}  // namespace nf::widgets::win32
