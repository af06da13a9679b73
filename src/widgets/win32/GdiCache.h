#pragma once

#include <windows.h>

#include <vector>

#include "widgets/Types.h"
#include "widgets/win32/Handles.h"

namespace nf::widgets::win32 {

// The fonts and solid brushes of all windows: one font per distinct description at its scale
// (colour aside, which is no part of a font) and one brush per colour, made on first use. A
// brush is kept until the cache goes. A font is kept while a window at its scale holds that
// scale: the windows hold the scale they are at, so a handle given out stays valid for as long
// as the window that asked for it is at that scale, and the fonts of a scale that no window is
// at any more are given back.
class GdiCache {
 public:
  GdiCache() = default;
  GdiCache(const GdiCache&) = delete;
  GdiCache& operator=(const GdiCache&) = delete;

  // The font at the character height it has at `dpi`.
  HFONT Font(const widgets::Font& font, int dpi);
  // The font at the character height it names, in the pixels of a window at `dpi`: kept with
  // that scale's fonts.
  HFONT PixelFont(const widgets::Font& font, int dpi);
  HBRUSH Brush(COLORREF color);

  // The fonts kept now.
  size_t FontCount() const { return fonts_.size(); }

  // A window is at `dpi` from now on; each hold is released once.
  void HoldScale(int dpi);
  // A window has left `dpi` (or is gone): the last to leave gives back that scale's fonts.
  void ReleaseScale(int dpi);

 private:
  struct FontEntry {
    LOGFONTW description;
    int dpi;
    UniqueFont handle;
  };
  struct BrushEntry {
    COLORREF color;
    UniqueBrush handle;
  };
  struct ScaleHold {
    int dpi;
    int windows;
  };
  HFONT Kept(const LOGFONTW& description, int dpi);

  std::vector<FontEntry> fonts_;
  std::vector<BrushEntry> brushes_;
  std::vector<ScaleHold> holds_;
};

}  // namespace nf::widgets::win32
