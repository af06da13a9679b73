/*
 * Joins prefix and `name`, which must not be null, into one debugger string.
 */
#include "widgets/win32/Milestone.h"

#include <string>

namespace nf::widgets::win32 {

void Milestone(const wchar_t* name) {
  const std::wstring text = std::wstring(L"Nightfold: ") + name;
  OutputDebugStringW(text.c_str());
}

}  // namespace nf::widgets::win32
