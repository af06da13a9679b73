#pragma once

#include <windows.h>

#include "widgets/Types.h"
#include "widgets/win32/Dpi.h"

namespace nf::widgets::win32 {

// The user's high-contrast theme is on.
bool HighContrast();

// The system's window colour is dark: its relative luminance is below one half, as in a dark
// colour scheme, where the high-contrast flag may be off while the design's light colours
// would meet the user's light text.
bool DarkScheme();

// The user's colours are to be followed instead of the design's: high contrast, or a dark
// scheme. Asked at each paint, so a theme switched while the program runs shows at the next
// repaint (forms repaint on WM_SYSCOLORCHANGE and WM_SETTINGCHANGE).
bool SystemColours();

// The design's colour, or where the user's colours are followed the system colour `index`
// that plays the same part (window, window text, button face, highlight, hot-light...), so
// that every text stays readable on its background.
COLORREF Themed(Color designed, int index);

// Whether `text` reads on `back`: a contrast ratio of at least 4.5 to 1 between their
// relative luminances, the common rule for body text.
bool Legible(COLORREF text, COLORREF back);

// The keyboard focus cue of an owner-drawn control: a dotted rectangle inside `area`.
void DrawFocusCue(HDC dc, const RECT& area, Scale scale);

}  // namespace nf::widgets::win32
