#pragma once

#include <windows.h>

#include <string>

#include "widgets/Control.h"
#include "widgets/Types.h"
#include "widgets/win32/Handles.h"

namespace nf::widgets::win32 {

// The colour to paint with: a system colour is read now, so a scheme change shows at the next
// paint; colors::Default gives `fallback`.
COLORREF Resolve(Color color, COLORREF fallback);

// Font heights are character heights at 96 DPI, so the height goes in as a negative value,
// scaled to `dpi`.
LOGFONTW LogFontFor(const Font& font, int dpi = kDesignDpi);
UniqueFont CreateFontFor(const Font& font, int dpi = kDesignDpi);

void FillSolid(HDC dc, const RECT& area, COLORREF color);
// `steps` bands of equal size whose colours run evenly from `from` (first band) to `to` (last
// band); top to bottom when `vertical`, else left to right. One band per pixel gives a smooth
// gradient.
void FillSteps(HDC dc, const RECT& area, COLORREF from, COLORREF to, int steps, bool vertical);

// `text` in `font` and `color` on what is already there; the DC is left as it was found.
void DrawCaption(HDC dc, const std::wstring& text, RECT area, HFONT font, COLORREF color,
                 UINT format);

inline RECT ToRect(const Rect& r) { return RECT{r.left, r.top, r.right(), r.bottom()}; }

// Paints into an off-screen bitmap of `area` (in the target's coordinates) and copies it to
// the target when it goes out of scope, so a repaint never shows a half-drawn state.
class BufferedDc {
 public:
  BufferedDc(HDC target, const RECT& area);
  ~BufferedDc();
  BufferedDc(const BufferedDc&) = delete;
  BufferedDc& operator=(const BufferedDc&) = delete;
  // Uses the same coordinates as the target.
  HDC get() const { return memory_ ? memory_.get() : target_; }

 private:
  HDC target_;
  RECT area_;
  UniqueMemoryDc memory_;
  UniqueBitmap bitmap_;
  HGDIOBJ oldBitmap_ = nullptr;
};

}  // namespace nf::widgets::win32
