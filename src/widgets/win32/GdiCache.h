#pragma once

#include <windows.h>

#include <vector>

#include "widgets/Types.h"
#include "widgets/win32/Handles.h"

namespace nf::widgets::win32 {

// The fonts and solid brushes of all windows: one font per distinct description at its scale
// (colour aside, which is no part of a font) and one brush per colour, made on first use and kept
// until the cache goes. The handles it gives out stay valid as long as it lives, so a window
// may keep one without owning it.
class GdiCache {
 public:
  GdiCache() = default;
  GdiCache(const GdiCache&) = delete;
  GdiCache& operator=(const GdiCache&) = delete;

  // The font at the character height it has at `dpi`.
  HFONT Font(const widgets::Font& font, int dpi);
  HBRUSH Brush(COLORREF color);

 private:
  struct FontEntry {
    LOGFONTW description;
    UniqueFont handle;
  };
  struct BrushEntry {
    COLORREF color;
    UniqueBrush handle;
  };
  std::vector<FontEntry> fonts_;
  std::vector<BrushEntry> brushes_;
};

}  // namespace nf::widgets::win32
