#include "widgets/win32/SystemLook.h"

#include <cmath>

#include "widgets/win32/Paint.h"

namespace nf::widgets::win32 {

bool HighContrast() {
  // The system call needs cbSize filled in; if the call fails, high contrast counts as off.
  HIGHCONTRASTW contrast{};
  contrast.cbSize = sizeof contrast;
  return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0) &&
         (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

namespace {

// Undoes the sRGB curve for each channel, then weights the channels by their share of brightness.
// The weights add up to 1, so black gives 0 and white 1.
double Luminance(COLORREF c) {
  const auto channel = [](int v) {
    const double s = v / 255.0;
    return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(GetRValue(c)) + 0.7152 * channel(GetGValue(c)) +
         0.0722 * channel(GetBValue(c));
}

}  // namespace

bool DarkScheme() { return Luminance(GetSysColor(COLOR_WINDOW)) < 0.5; }

bool SystemColours() { return HighContrast() || DarkScheme(); }

COLORREF Themed(Color designed, int index) {
  if (SystemColours()) return GetSysColor(index);
  return Resolve(designed, GetSysColor(index));
}

bool Legible(COLORREF text, COLORREF back) {
  // The added 0.05 keeps the divisor above zero, and dividing the larger by the smaller makes the
  // order of the colours irrelevant. Black on white gives 1.05 / 0.05 = 21; mid-grey 128 on white
  // gives about 3.9 and fails.
  const double a = Luminance(text) + 0.05, b = Luminance(back) + 0.05;
  return (a > b ? a / b : b / a) >= 4.5;
}

void DrawFocusCue(HDC dc, const RECT& area, Scale scale) {
  RECT r = area;
  const int inset = scale.Line(2);
  InflateRect(&r, -inset, -inset);
  // An area too small for the inset gets no cue.
  if (r.right <= r.left || r.bottom <= r.top) return;
  // The dotted rectangle inverts what is beneath, so it shows on every face colour.
  const COLORREF oldText = SetTextColor(dc, RGB(0, 0, 0));
  const COLORREF oldBack = SetBkColor(dc, RGB(255, 255, 255));
  DrawFocusRect(dc, &r);
  SetTextColor(dc, oldText);
  SetBkColor(dc, oldBack);
}

}  // namespace nf::widgets::win32
