#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "widgets/win32/Handles.h"

namespace nf::widgets::win32 {

// The balloon hints of the whole program: one tooltip window, one tool per control window,
// whatever form it is on. A balloon opens with its stem at the pointer, on the side the
// tooltip picks, with the information icon and no title.
class HintWindow {
 public:
  explicit HintWindow(HWND owner = nullptr) : owner_(owner) {}
  // Shows `text` as the hint of `tool`; an empty text removes it.
  void Set(HWND tool, const std::wstring& text);
  // Hands a mouse message to the tooltip, which then decides when to show a hint.
  void Relay(const MSG& msg);
  HWND hwnd() const { return tip_.get(); }
  void Destroy() { tip_.reset(); }

 private:
  bool Ensure();

  HWND owner_;
  UniqueWindow tip_;
  std::vector<HWND> tools_;
};

}  // namespace nf::widgets::win32
