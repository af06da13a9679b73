#pragma once

#include <windows.h>

#include "widgets/Types.h"

namespace nf::widgets::win32 {

// The display scale of one window: the models' 96-DPI sizes become the window's pixels here
// and nowhere else.
class Scale {
 public:
  explicit Scale(int dpi = kDesignDpi) : dpi_(dpi > 0 ? dpi : kDesignDpi) {}
  int Dpi() const { return dpi_; }
  int operator()(int value) const { return ScaleToDpi(value, dpi_); }
  // A line, frame or step that is one design pixel: never thinner than one.
  int Line(int value = 1) const {
    const int v = ScaleToDpi(value, dpi_);
    return v > 0 ? v : 1;
  }
  int Back(int pixels) const { return ScaleFromDpi(pixels, dpi_); }
  Rect operator()(const Rect& r) const {
    // Edges scaled, not sizes: neighbours that touch at 96 DPI still touch.
    const int left = (*this)(r.left), top = (*this)(r.top);
    return Rect{left, top, (*this)(r.right()) - left, (*this)(r.bottom()) - top};
  }
  RECT ToRECT(const Rect& r) const {
    const Rect s = (*this)(r);
    return RECT{s.left, s.top, s.right(), s.bottom()};
  }

 private:
  int dpi_;
};

// The DPI of the display a window is on; the system DPI where the system cannot tell per
// window (older Windows).
int WindowDpi(HWND hwnd);
// A system metric at a DPI; where the system has no per-DPI metrics, the plain one scaled from
// the system DPI.
int SystemMetricForDpi(int index, int dpi);

}  // namespace nf::widgets::win32
