#pragma once

#include <windows.h>

#include <functional>
#include <string>

#include "widgets/win32/Handles.h"
#include "widgets/win32/Window.h"

namespace nf::widgets::win32 {

// A balloon: a box with curved corners and a triangular stem whose tip is at a given point,
// the information icon (16 x 16 at 96 DPI) at its left and a text in the system hint font,
// without a title line. It opens below the point, or above it where the work area has no room
// below. It never takes the focus and lets the pointer through to the windows below it.
// Drawn by the program rather than the system's balloon tooltip, which shows its information
// icon only beside a title line and would bring comctl32 in with the first hint.
class Balloon : public Window {
 public:
  Balloon(widgets::Application& app, HWND owner);

  // Shows `text` with the stem's tip at `tip`, at the scale of `dpi`.
  void ShowAt(POINT tip, const std::wstring& text, int dpi);
  void Hide();
  bool Shown() const { return IsWindowVisible(hwnd()) != FALSE; }

  // The window's timers, which its owner sets on it.
  std::function<void(UINT_PTR id)> OnTimer;

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void Paint(HDC dc, const RECT& area) override;
  // A tooltip with its text, frame and client area alike.
  AccessibleFacts ReaderFacts() const override;

 private:
  // What the last ShowAt laid out, in window coordinates.
  std::wstring text_;
  UniqueFont font_;
  UniqueIcon icon_;
  int iconSize_ = 0;
  POINT iconAt_{};
  RECT textArea_{};
};

}  // namespace nf::widgets::win32
