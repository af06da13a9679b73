#include "widgets/win32/GdiCache.h"

#include <algorithm>
#include <cstring>

#include "widgets/win32/Paint.h"

namespace nf::widgets::win32 {

HFONT GdiCache::Font(const widgets::Font& font, int dpi) {
  // The height in the description is the scaled one, so each scale has its own font.
  return Kept(LogFontFor(font, dpi), dpi);
}

HFONT GdiCache::PixelFont(const widgets::Font& font, int dpi) {
  return Kept(LogFontFor(font, kDesignDpi), dpi);
}

HFONT GdiCache::Kept(const LOGFONTW& description, int dpi) {
  // LogFontFor starts from a zeroed structure, so equal descriptions are equal bytes.
  for (const FontEntry& e : fonts_)
    if (e.dpi == dpi && std::memcmp(&e.description, &description, sizeof description) == 0)
      return e.handle.get();
  fonts_.push_back(FontEntry{description, dpi, UniqueFont(CreateFontIndirectW(&description))});
  return fonts_.back().handle.get();
}

void GdiCache::HoldScale(int dpi) {
  for (ScaleHold& h : holds_)
    if (h.dpi == dpi) {
      ++h.windows;
      return;
    }
  holds_.push_back(ScaleHold{dpi, 1});
}

void GdiCache::ReleaseScale(int dpi) {
  const auto hold =
      std::find_if(holds_.begin(), holds_.end(), [&](const ScaleHold& h) { return h.dpi == dpi; });
  if (hold == holds_.end() || --hold->windows > 0) return;
  holds_.erase(hold);
  std::erase_if(fonts_, [&](const FontEntry& e) { return e.dpi == dpi; });
}

HBRUSH GdiCache::Brush(COLORREF color) {
  for (const BrushEntry& e : brushes_)
    if (e.color == color) return e.handle.get();
  brushes_.push_back(BrushEntry{color, UniqueBrush(CreateSolidBrush(color))});
  return brushes_.back().handle.get();
}

}  // namespace nf::widgets::win32
