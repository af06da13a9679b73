#include "widgets/win32/Milestone.h"

#include <string>

namespace nf::widgets::win32 {

void Milestone(const wchar_t* name) {
  const std::wstring text = std::wstring(L"Nightfold: ") + name;
  OutputDebugStringW(text.c_str());
}

void FirstPaintMilestone() {
  // Painting happens on the user-interface thread only.
  static bool painted = false;
  if (painted) return;
  painted = true;
  Milestone(L"first paint");
}

}  // namespace nf::widgets::win32
