#pragma once

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "widgets/win32/Handles.h"

namespace nf::widgets::win32 {

// The balloon hints of the whole program: one tooltip window, one tool per control window,
// whatever form it is on. A balloon opens with its stem at the pointer, on the side the
// tooltip picks, with the information icon and no title. The tooltip (and with it comctl32)
// is made when the pointer first moves over a control with a hint; until then the hints are
// only kept.
class HintWindow {
 public:
  explicit HintWindow(HWND owner = nullptr) : owner_(owner) {}
  // Shows `text` as the hint of `tool`; an empty text removes it.
  void Set(HWND tool, const std::wstring& text);
  // Hands a mouse message to the tooltip, which then decides when to show a hint.
  void Relay(const MSG& msg);
  // The tooltip, made now if it is not made yet; null if it cannot be made.
  HWND Tooltip();
  // The tooltip if it is made.
  HWND hwnd() const { return tip_.get(); }
  void Destroy() { tip_.reset(); }

 private:
  bool AddTool(HWND tool, const std::wstring& text);

  HWND owner_;
  UniqueWindow tip_;
  // Every control with a hint and its text, whether the tooltip is made or not.
  std::vector<std::pair<HWND, std::wstring>> tools_;
};

}  // namespace nf::widgets::win32
