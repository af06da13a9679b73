#include "widgets/win32/Balloon.h"

#include <algorithm>

#include "platform/Error.h"
#include "widgets/win32/Accessible.h"
#include "widgets/win32/Dpi.h"
#include "widgets/win32/Paint.h"

namespace nf::widgets::win32 {

namespace {

// The balloon's measures at 96 DPI.
constexpr int kMargin = 8;       // around the icon and the text
constexpr int kIconGap = 6;      // between the icon and the text
constexpr int kIcon = 16;        // the information icon
constexpr int kStemHeight = 14;  // from the body's edge to the tip
constexpr int kStemWidth = 14;   // along the body's edge
constexpr int kStemOffset = 16;  // from the body's left edge to the tip, where there is room
constexpr int kCorner = 14;      // the curved corners' diameter
constexpr int kMaxTextWidth = 300;

// The font the system gives hints, at `dpi`.
HFONT HintFont(int dpi) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  LOGFONTW font{};
  if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
    font = metrics.lfStatusFont;
  } else {
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
  }
  // The system's metrics are for its own scale.
  WindowDc screen(nullptr);
  const int systemDpi = GetDeviceCaps(screen.get(), LOGPIXELSY);
  if (systemDpi > 0) font.lfHeight = MulDiv(font.lfHeight, dpi, systemDpi);
  return CreateFontIndirectW(&font);
}

}  // namespace

Balloon::Balloon(widgets::Application& app, HWND owner) : Window(app, Painting::Own) {
  RegisterClassOnce(L"NightfoldBalloon", 0, nullptr, nullptr);
  if (!Create(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, L"NightfoldBalloon", L"",
              WS_POPUP, 0, 0, 0, 0, owner, nullptr))
    throw Error(L"Cannot create the hint window");
}

void Balloon::ShowAt(POINT tip, const std::wstring& text, int dpi) {
  const Scale s(dpi);
  text_ = text;
  font_ = UniqueFont(HintFont(dpi));
  iconSize_ = s(kIcon);
  // Not the shared copy: that one keeps the size it was first loaded at.
  icon_ = UniqueIcon(static_cast<HICON>(
      LoadImageW(nullptr, IDI_INFORMATION, IMAGE_ICON, iconSize_, iconSize_, 0)));

  // The text, wrapped at the widest a balloon gets.
  RECT measured{0, 0, s(kMaxTextWidth), 0};
  {
    WindowDc screen(nullptr);
    SelectObjectScope select(screen.get(), font_.get());
    DrawTextW(screen.get(), text_.c_str(), static_cast<int>(text_.size()), &measured,
              DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
  }
  const int margin = s(kMargin), stemHeight = s(kStemHeight), stemWidth = s(kStemWidth);
  const int corner = s(kCorner);
  const int width = 2 * margin + iconSize_ + s(kIconGap) + measured.right;
  const int bodyHeight = 2 * margin + std::max<int>(iconSize_, measured.bottom);
  const int height = bodyHeight + stemHeight;

  // Below the point where the work area has room for it, above it otherwise; the stem's tip
  // stays on the point while the body is kept inside the work area.
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromPoint(tip, MONITOR_DEFAULTTONEAREST), &monitor);
  const RECT& work = monitor.rcWork;
  const bool below = tip.y + height <= work.bottom;
  int left = tip.x - s(kStemOffset);
  left = std::max<int>(work.left, std::min<int>(left, work.right - width));
  const int stemAt = std::clamp<int>(tip.x - left, corner / 2, width - corner / 2 - stemWidth);
  // The tip's pixel is the window's first row, or its last one when it opens above.
  const int top = below ? tip.y : tip.y - height + 1;
  const int bodyTop = below ? stemHeight : 0;

  // The tip is two pixels wide and reaches past the window's edge, so that the pixel at the
  // point is inside the shape whatever the fill rule makes of a bare corner.
  const int edge = below ? bodyTop : bodyHeight;
  const int tipY = below ? -1 : height + 1;
  const int tipX = tip.x - left;
  const POINT stem[4] = {
      {stemAt, edge}, {tipX, tipY}, {tipX + 2, tipY}, {stemAt + stemWidth, edge}};
  UniqueRegion shape(
      CreateRoundRectRgn(0, bodyTop, width + 1, bodyTop + bodyHeight + 1, corner, corner));
  UniqueRegion stemShape(CreatePolygonRgn(stem, 4, WINDING));
  CombineRgn(shape.get(), shape.get(), stemShape.get(), RGN_OR);

  iconAt_ = POINT{margin, bodyTop + margin};
  const int textLeft = margin + iconSize_ + s(kIconGap);
  textArea_ = RECT{textLeft, bodyTop + margin, textLeft + measured.right,
                   bodyTop + margin + measured.bottom};

  SetWindowTextW(hwnd(), text_.c_str());
  // The window owns the region from here on.
  if (SetWindowRgn(hwnd(), shape.get(), FALSE)) (void)shape.release();
  const bool opening = !Shown();
  SetWindowPos(hwnd(), HWND_TOPMOST, left, top, width, height,
               SWP_NOACTIVATE | SWP_SHOWWINDOW | SWP_NOOWNERZORDER);
  InvalidateRect(hwnd(), nullptr, FALSE);
  // Screen readers announce a tooltip when told it has opened; they then ask for its object.
  if (opening) NotifyWinEvent(EVENT_OBJECT_SHOW, hwnd(), OBJID_WINDOW, CHILDID_SELF);
}

void Balloon::Hide() {
  if (Shown()) ShowWindow(hwnd(), SW_HIDE);
}

LRESULT Balloon::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_NCHITTEST:
      return HTTRANSPARENT;
    case WM_MOUSEACTIVATE:
      return MA_NOACTIVATE;
    case WM_TIMER:
      if (OnTimer) OnTimer(wParam);
      return 0;
    default:
      return Default(message, wParam, lParam);
  }
}

AccessibleFacts Balloon::ReaderFacts() const {
  return AccessibleFacts{.name = text_, .role = ROLE_SYSTEM_TOOLTIP, .wholeWindow = true};
}

void Balloon::Paint(HDC dc, const RECT&) {
  RECT client{};
  GetClientRect(hwnd(), &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_INFOBK));
  UniqueRegion outline(CreateRectRgn(0, 0, 0, 0));
  if (GetWindowRgn(hwnd(), outline.get()) != ERROR)
    FrameRgn(dc, outline.get(), GetSysColorBrush(COLOR_INFOTEXT), 1, 1);
  if (icon_)
    DrawIconEx(dc, iconAt_.x, iconAt_.y, icon_.get(), iconSize_, iconSize_, 0, nullptr, DI_NORMAL);
  SelectObjectScope select(dc, font_.get());
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(COLOR_INFOTEXT));
  RECT text = textArea_;
  DrawTextW(dc, text_.c_str(), static_cast<int>(text_.size()), &text, DT_WORDBREAK | DT_NOPREFIX);
}

}  // namespace nf::widgets::win32
