#include "widgets/win32/GdiCache.h"

#include <cstring>

#include "widgets/win32/Paint.h"

namespace nf::widgets::win32 {

HFONT GdiCache::Font(const widgets::Font& font, int dpi) {
  // LogFontFor starts from a zeroed structure, so equal descriptions are equal bytes; the
  // height in it is the scaled one, so each scale has its own font.
  const LOGFONTW description = LogFontFor(font, dpi);
  for (const FontEntry& e : fonts_)
    if (std::memcmp(&e.description, &description, sizeof description) == 0) return e.handle.get();
  fonts_.push_back(FontEntry{description, UniqueFont(CreateFontIndirectW(&description))});
  return fonts_.back().handle.get();
}

HBRUSH GdiCache::Brush(COLORREF color) {
  for (const BrushEntry& e : brushes_)
    if (e.color == color) return e.handle.get();
  brushes_.push_back(BrushEntry{color, UniqueBrush(CreateSolidBrush(color))});
  return brushes_.back().handle.get();
}

}  // namespace nf::widgets::win32
