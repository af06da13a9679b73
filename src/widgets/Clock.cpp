#include "widgets/Clock.h"

#include <utility>

namespace nf::widgets {

Clock::Clock(Form& owner, std::string name, Platform& platform, Args args)
    : Control(
          owner, std::move(name), Kind::Clock,
          Common{.bounds = args.bounds, .font = std::move(args.font), .color = args.background}),
      platform_(platform),
      background_(args.background) {
  ReadSeparator();
  // The face has its text from the start, so the native window is created showing the time.
  DrawFace(Now(), true);
}

Millis Clock::Now() { return TimeOfDay(platform_.GetLocalTime()); }

void Clock::ReadSeparator() {
  // The face has eight cells, one per character; a separator of several characters (the
  // system allows up to three) would not fit them, so only its first character is shown.
  const std::wstring text = platform_.GetLocaleInfoW(win::kLocaleSTime);
  separator_ = text.empty() ? L':' : text.front();
}

void Clock::DrawFace(Millis now, bool whole) {
  const std::wstring text = FormatClock(now, std::wstring(1, separator_));
  const std::wstring& old = Caption();
  unsigned changed = 0;
  for (int i = 0; i < kCells; ++i) {
    const auto at = static_cast<size_t>(i);
    if (whole || at >= old.size() || at >= text.size() || old[at] != text[at]) changed |= 1u << i;
  }
  // Set before the caption: the peer reads it when it hears of the new caption.
  changedCells_ = changed;
  SetCaption(text);
}

void Clock::SettingsChanged() {
  ReadSeparator();
  DrawFace(Now(), true);
}

Millis Clock::Tick() {
  const Millis now = Now();
  DrawFace(now, false);
  Ticked();
  constexpr Millis kSecond = 1000;
  return kSecond - (now % kSecond + kSecond) % kSecond;
}

int FitFaceFontHeight(int faceWidth, int faceHeight,
                      const std::function<CellExtent(int characterHeight)>& measure) {
  for (int height = faceHeight * 7 / 10; height > 1; --height) {
    const CellExtent cell = measure(height);
    if (cell.width * Clock::kCells <= faceWidth && cell.height <= faceHeight) return height;
  }
  return 1;
}

}  // namespace nf::widgets
