#pragma once

#include <string>

#include "widgets/Button.h"
#include "widgets/Control.h"
#include "widgets/PaintedControls.h"
#include "widgets/Types.h"

// The window look shared by all five windows: frame strips, header bars, the version label,
// the "x" buttons and the standard flat buttons.
namespace nf::ui::look {

inline const widgets::Font kHeaderFont{L"Arial", 16, true, false, widgets::colors::White};
inline const widgets::Font kVersionFont{L"Arial", 11, true, false, widgets::colors::White};
inline const widgets::Font kXFont{widgets::kSansSerif, 19, false, false, widgets::colors::Window};
inline constexpr const wchar_t* kVersionText = L"Nightfold v1.0";

// A strip along the top or bottom edge runs its gradient from top to bottom.
inline widgets::Strip::Args EdgeStrip(widgets::Rect bounds) {
  return widgets::Strip::Args{.bounds = bounds, .vertical = true};
}
inline widgets::Strip::Args SideStrip(widgets::Rect bounds) {
  return widgets::Strip::Args{.bounds = bounds};
}

// Header bar in hot-light to sky blue with its caption in Arial bold 16 px.
inline widgets::HeaderBar::Args Header(widgets::Rect bounds, std::wstring caption,
                                       widgets::Color textColor = widgets::colors::White) {
  widgets::Font font = kHeaderFont;
  font.color = textColor;
  return widgets::HeaderBar::Args{.bounds = bounds, .caption = std::move(caption), .font = font};
}

// "Nightfold v1.0" in white Arial bold 11 px on the top strip.
inline widgets::PaintedText::Args VersionLabel(widgets::Rect bounds = {8, 0, 85, 14}) {
  return widgets::PaintedText::Args{
      .bounds = bounds, .caption = kVersionText, .font = kVersionFont};
}

// A flat button in the standard colours; `focusedState` for the buttons that also colour
// the focused state (sky blue).
inline widgets::Button::Args FlatButton(widgets::Rect bounds, std::wstring caption,
                                        widgets::Font font, bool focusedState = false) {
  return widgets::Button::Args{
      .bounds = bounds,
      .caption = std::move(caption),
      .font = std::move(font),
      .focused = focusedState ? widgets::colors::SkyBlue : widgets::colors::Default};
}

// The "x" button at the right end of the top strip; `cancel`: Escape clicks it.
inline widgets::Button::Args XButton(widgets::Rect bounds, bool cancel = false) {
  widgets::Button::Args args = FlatButton(bounds, L"x", kXFont, true);
  args.cancel = cancel;
  return args;
}

}  // namespace nf::ui::look
