#include "widgets/win32/SpinButtons.h"

#include "widgets/win32/Paint.h"

namespace nf::widgets::win32 {

namespace {

constexpr UINT kFirstRepeatMs = 400;
constexpr UINT kRepeatMs = 80;

// A small filled triangle of `rows` rows, pointing up or down, centred in `area`.
void DrawArrow(HDC dc, const RECT& area, bool up, COLORREF color, int rows) {
  const int cx = (area.left + area.right) / 2;
  const int cy = (area.top + area.bottom) / 2;
  for (int i = 0; i < rows; ++i) {
    const int y = up ? cy - rows / 2 + i : cy + rows / 2 - 1 - i;
    const RECT row{cx - i, y, cx + i + 1, y + 1};
    FillSolid(dc, row, color);
  }
}

}  // namespace

SpinButtons::SpinButtons(const Window& window, const PeerHost& host, SpinTarget& target)
    : window_(window), host_(host), target_(target) {}

int SpinButtons::Width() const { return host_.GetScale()(kWidth); }

RECT SpinButtons::Rect(int which) const {
  RECT client{};
  GetClientRect(window_.hwnd(), &client);
  const int middle = client.bottom / 2;
  RECT r{client.right - Width(), client.top, client.right, client.bottom};
  if (which == 0) {
    r.bottom = middle;
  } else {
    r.top = middle;
  }
  return r;
}

void SpinButtons::Press(POINT point) {
  const HWND hwnd = window_.hwnd();
  for (int which = 0; which < 2; ++which) {
    const RECT r = Rect(which);
    if (!PtInRect(&r, point)) continue;
    pressed_ = which;
    SetCapture(hwnd);
    SetTimer(hwnd, kRepeatTimer, kFirstRepeatMs, nullptr);
    InvalidateRect(hwnd, nullptr, FALSE);
    target_.SpinBy(StepsOf(which));
    return;
  }
}

void SpinButtons::Repeat(WPARAM timer) {
  if (timer != kRepeatTimer || pressed_ < 0) return;
  const HWND hwnd = window_.hwnd();
  SetTimer(hwnd, kRepeatTimer, kRepeatMs, nullptr);
  POINT pt{};
  GetCursorPos(&pt);
  ScreenToClient(hwnd, &pt);
  const RECT r = Rect(pressed_);
  if (PtInRect(&r, pt)) target_.SpinBy(StepsOf(pressed_));
}

void SpinButtons::Release() {
  if (GetCapture() == window_.hwnd()) ReleaseCapture();
  Stop();
}

void SpinButtons::Stop() {
  if (pressed_ < 0) return;
  pressed_ = -1;
  KillTimer(window_.hwnd(), kRepeatTimer);
  InvalidateRect(window_.hwnd(), nullptr, FALSE);
}

void SpinButtons::Paint(HDC dc, const Look& look) const {
  const Scale scale = host_.GetScale();
  // Raised at rest, flat while the pointer is over the control, sunk while held.
  const bool flat = look.hot && look.enabled;
  for (int which = 0; which < 2; ++which) {
    RECT r = Rect(which);
    InflateRect(&r, 0, -scale.Line());
    if (look.solid) {
      const bool pressed = pressed_ == which;
      FillSolid(dc, r, GetSysColor(pressed ? COLOR_BTNSHADOW : COLOR_BTNFACE));
      if (!pressed && !flat) {
        RECT edge = r;
        DrawEdge(dc, &edge, BDR_RAISEDINNER, BF_RECT);
      }
    }
    DrawArrow(dc, r, which == 0, GetSysColor(look.enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT),
              scale(4));
  }
}

}  // namespace nf::widgets::win32
