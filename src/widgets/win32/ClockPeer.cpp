#include "widgets/win32/ClockPeer.h"

#include <string>

#include "widgets/Application.h"
#include "widgets/win32/ApplyToWindow.h"
#include "widgets/win32/GdiCache.h"
#include "widgets/win32/Paint.h"
#include "widgets/win32/SystemLook.h"

namespace nf::widgets::win32 {

ClockPeer::ClockPeer(Clock& clock, PeerHost& host)
    : SingleWindowPeer(clock, host, Painting::Own), clock_(clock) {}

void ClockPeer::CreateWindows(UINT id) {
  // No CS_DBLCLKS: a quick second press is a press like the first (the window drags).
  MakeWindow(id, Class::Own, kClassName, WS_CLIPSIBLINGS, clock_.Caption());
  FitFont();
  ticker_ =
      std::make_unique<TickThread>(hwnd(), WM_NF_TICK, static_cast<DWORD>(Clock::kTickPeriodMs));
}

ClockPeer::~ClockPeer() {
  // Unbound before the wait in Stop runs sent messages: a tick arriving then must reach
  // neither the clock nor the application, which may both be gone.
  Detach();
  ticker_.reset();
}

void ClockPeer::DetachWindows() {
  Detach();
  if (ticker_) ticker_->Stop();
}

void ClockPeer::Focus() { SetFocus(hwnd()); }

RECT ClockPeer::CellRect(int i) const {
  const LONG left = origin_.x + i * cell_.cx;
  return RECT{left, origin_.y, left + cell_.cx, origin_.y + cell_.cy};
}

void ClockPeer::FitFont() {
  RECT client{};
  GetClientRect(hwnd(), &client);
  WindowDc dc(hwnd());
  Font font = clock_.GetFont();
  const auto measure = [&](int height) {
    font.height = height;
    const UniqueFont trial = CreateFontFor(font);
    const SelectObjectScope selected(dc.get(), trial.get());
    SIZE size{};
    GetTextExtentPoint32W(dc.get(), L"8", 1, &size);
    return CellExtent{size.cx, size.cy};
  };
  fontHeight_ = FitFaceFontHeight(client.right, client.bottom, measure);
  font.height = fontHeight_;
  // The model's font at the height that fits the window; that height is in the window's
  // pixels already, whatever the scale.
  font_ = host_.Gdi().PixelFont(font, GetScale().Dpi());

  const SelectObjectScope selected(dc.get(), font_);
  cell_ = SIZE{};
  GetTextExtentPoint32W(dc.get(), L"8", 1, &cell_);
  // Halves rounded towards zero, as the layout of the other controls does.
  origin_.x = (client.right - Clock::kCells * cell_.cx) / 2;
  origin_.y = (client.bottom - cell_.cy) / 2;
}

void ClockPeer::InvalidateCells(unsigned cells) {
  for (int i = 0; i < Clock::kCells; ++i) {
    if (!(cells & (1u << i))) continue;
    const RECT r = CellRect(i);
    InvalidateRect(hwnd(), &r, FALSE);
  }
}

void ClockPeer::Paint(HDC dc, const RECT&) {
  RECT client{};
  GetClientRect(hwnd(), &client);
  const COLORREF background = Themed(clock_.Background(), COLOR_WINDOW);
  const COLORREF text = Themed(clock_.GetFont().color, COLOR_WINDOWTEXT);

  // Around the row of cells; each cell fills its own background as its digit is drawn.
  const int saved = SaveDC(dc);
  ExcludeClipRect(dc, origin_.x, origin_.y, origin_.x + Clock::kCells * cell_.cx,
                  origin_.y + cell_.cy);
  FillSolid(dc, client, background);
  RestoreDC(dc, saved);

  const SelectObjectScope selected(dc, font_);
  SetTextColor(dc, text);
  SetBkColor(dc, background);
  SetBkMode(dc, OPAQUE);
  SetTextAlign(dc, TA_LEFT | TA_TOP);
  const std::wstring& face = clock_.FaceText();
  unsigned painted = 0;
  for (int i = 0; i < Clock::kCells; ++i) {
    const RECT cell = CellRect(i);
    // Only the cells in the update region: a tick invalidates just the digits that changed.
    if (!RectVisible(dc, &cell)) continue;
    const wchar_t ch = static_cast<size_t>(i) < face.size() ? face[static_cast<size_t>(i)] : L' ';
    SIZE size{};
    GetTextExtentPoint32W(dc, &ch, 1, &size);
    ExtTextOutW(dc, cell.left + (cell_.cx - size.cx) / 2, cell.top, ETO_OPAQUE | ETO_CLIPPED, &cell,
                &ch, 1, nullptr);
    painted |= 1u << i;
  }
  lastPainted_ = painted;
}

void ClockPeer::HandleTick() {
  if (!ticker_ || ticker_->StopRequested()) return;
  const TickThread::Handling handling(*ticker_);
  Application& app = App();
  Clock& clock = clock_;
  // Read before the clock reads the time, so that the quiet spell ends no later than the
  // second does; the margin covers the tick count's coarse steps.
  const ULONGLONG drawnAt = GetTickCount64();
  Millis steady = 0;
  // An error in the alarm handler is shown and the ticks carry on. The handler may end in this
  // peer's destruction, so nothing of it is used afterwards.
  app.Guard([&clock, &steady] { steady = clock.Tick(); });
  constexpr Millis kMarginMs = 50;
  if (steady > kMarginMs) handling.QuietUntil(drawnAt + static_cast<ULONGLONG>(steady - kMarginMs));
}

void ClockPeer::ShowCaption() {
  ApplyText(hwnd(), clock_.Caption());
  // A face no one can see is not drawn: hidden (to the tray, too) or minimised, the window is
  // painted whole when it shows again, with the text of that moment.
  if (!IsWindowVisible(hwnd()) || IsIconic(GetAncestor(hwnd(), GA_ROOT))) return;
  InvalidateCells(clock_.ChangedCells());
  // The face is drawn as the first step of the tick, before the alarm check.
  UpdateWindow(hwnd());
}

void ClockPeer::ShowLook() {
  FitFont();
  Invalidate();
}

LRESULT ClockPeer::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NF_TICK:
      HandleTick();
      return 0;
    case WM_SIZE:
      FitFont();
      InvalidateRect(hwnd(), nullptr, FALSE);
      return 0;
    case WM_SETTINGCHANGE:
      // A changed separator shows from now on, in a font fitted again.
      FitFont();
      clock_.SettingsChanged();
      InvalidateRect(hwnd(), nullptr, FALSE);
      UpdateWindow(hwnd());
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(font_);
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      clock_.UserMouseDown(PressedButton(message));
      return 0;
    default:
      return Default(message, wParam, lParam);
  }
}

}  // namespace nf::widgets::win32
