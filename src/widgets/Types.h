#pragma once

#include <cstdint>
#include <string>

namespace nf::widgets {

struct Rect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;

  int right() const { return left + width; }
  int bottom() const { return top + height; }
  bool Contains(int x, int y) const { return x >= left && x < right() && y >= top && y < bottom(); }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// Sizes in the models are pixels at 96 DPI; a window on a display of another scale shows each
// at `value * dpi / 96` pixels, rounded to the nearest as the system's MulDiv does, so that a
// size and the same size worked out by the system agree.
inline constexpr int kDesignDpi = 96;
constexpr int MulDivRounded(int value, int numerator, int denominator) {
  const long long product = static_cast<long long>(value) * numerator;
  const long long half = denominator / 2;
  return static_cast<int>(product >= 0 ? (product + half) / denominator
                                       : -((-product + half) / denominator));
}
constexpr int ScaleToDpi(int value, int dpi) { return MulDivRounded(value, dpi, kDesignDpi); }
constexpr int ScaleFromDpi(int value, int dpi) { return MulDivRounded(value, kDesignDpi, dpi); }

// 0x00BBGGRR for an RGB colour, 0xFF0000nn for the system colour with index nn: the same
// encoding the system uses for COLORREF plus a marker for "ask GetSysColor at paint time", so
// a colour scheme change shows without the model knowing.
using Color = std::uint32_t;

constexpr Color Rgb(int r, int g, int b) {
  return static_cast<Color>(r) | (static_cast<Color>(g) << 8) | (static_cast<Color>(b) << 16);
}
constexpr Color SysColor(int index) { return 0xFF000000u | static_cast<Color>(index); }
constexpr bool IsSysColor(Color c) { return (c & 0xFF000000u) == 0xFF000000u; }
constexpr int SysColorIndex(Color c) { return static_cast<int>(c & 0xFFu); }

namespace colors {
// "no colour set": the control falls back to its usual system colour.
inline constexpr Color Default = 0x1FFFFFFFu;
inline constexpr Color SkyBlue = Rgb(166, 202, 240);
inline constexpr Color Yellow = Rgb(255, 255, 0);
inline constexpr Color Maroon = Rgb(128, 0, 0);
inline constexpr Color Navy = Rgb(0, 0, 128);
inline constexpr Color Red = Rgb(255, 0, 0);
inline constexpr Color Aqua = Rgb(0, 255, 255);
inline constexpr Color White = Rgb(255, 255, 255);
inline constexpr Color Black = Rgb(0, 0, 0);
inline constexpr Color StripFrom = Rgb(118, 134, 183);
inline constexpr Color StripTo = Rgb(9, 61, 160);
inline constexpr Color Window = SysColor(5);
inline constexpr Color WindowText = SysColor(8);
inline constexpr Color BtnFace = SysColor(15);
inline constexpr Color HotLight = SysColor(26);
inline constexpr Color GradientInactiveCaption = SysColor(28);
}  // namespace colors

// The face the design names "MS Sans Serif". That one is a bitmap font on Windows, in a few
// pixel sizes and the letters of the system's code page only (no ı, ş, ğ or İ on an English
// Windows); "Microsoft Sans Serif" is the TrueType face drawn from the same design that every
// Windows since 2000 has, scalable and with every Turkish letter.
inline constexpr const wchar_t* kSansSerif = L"Microsoft Sans Serif";

// Font heights are character heights in pixels at 96 DPI.
struct Font {
  std::wstring face = kSansSerif;
  int height = 11;
  bool bold = false;
  bool underline = false;
  Color color = colors::WindowText;
  bool turkishCharset = false;
  friend bool operator==(const Font&, const Font&) = default;
};

}  // namespace nf::widgets
