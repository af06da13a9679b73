#include "widgets/OpenDialog.h"

namespace nf::widgets {

std::wstring SystemFilter(const std::wstring& filter) {
  if (filter.empty()) return std::wstring();
  std::wstring out = filter;
  for (wchar_t& c : out)
    if (c == L'|') c = L'\0';
  out += L'\0';
  return out;
}

bool OpenDialog::Execute(WindowHandle owner) {
  OpenFileResult result = platform_.GetOpenFileNameW(
      OpenFileName{.owner = owner,
                   .filter = SystemFilter(args_.filter),
                   .filterIndex = static_cast<std::uint32_t>(args_.filterIndex),
                   .file = args_.fileName,
                   .flags = args_.options});
  if (!result.ok) return false;
  args_.fileName = std::move(result.file);
  return true;
}

}  // namespace nf::widgets
