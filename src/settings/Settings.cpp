#include "settings/Settings.h"

#include <utility>

#include "platform/Error.h"
#include "settings/FileRoute.h"
#include "settings/ValueForm.h"

namespace nf::settings {

std::wstring IniPathFor(const std::wstring& modulePath) {
  const size_t separator = modulePath.find_last_of(L"\\:");
  const size_t dot = modulePath.rfind(L'.');
  const bool hasExtension =
      dot != std::wstring::npos && (separator == std::wstring::npos || dot > separator);
  return (hasExtension ? modulePath.substr(0, dot) : modulePath) + L".ini";
}

std::wstring IniPath(Platform& platform) {
  // Started by its short (8.3) name, the executable is still the one its long name names, and
  // so is its settings file.
  const std::wstring module = platform.GetModuleFileNameW();
  const std::wstring longName = platform.GetLongPathNameW(module);
  return IniPathFor(longName.empty() ? module : longName);
}

std::optional<Values> Read(Platform& platform, const std::wstring& path) {
  auto values = ReadFile(platform, path);
  if (!values) return std::nullopt;
  return CutToLimits(std::move(*values));
}

void Write(Platform& platform, const std::wstring& path, const Values& values) {
  // Refused before anything is written, with what is wrong: the user can mend it and close.
  for (const Key& key : kKeys) {
    if (TooLong(key, values)) throw Error(key.tooLong(path));
  }
  if (SaveFile(platform, path, values, false) != Saved::kAll)
    throw Error(L"Unable to write to " + path);
}

bool WriteQuietly(Platform& platform, const std::wstring& path, const Values& values) noexcept {
  try {
    // Nobody is left to tell: the most that can be kept is kept, a note cut to what fits and
    // a sound "path" that can be none left out.
    bool whole = true;
    for (const Key& key : kKeys) whole = whole && !TooLong(key, values);
    return SaveFile(platform, path, CutToLimits(values), true) == Saved::kAll && whole;
  } catch (...) {
    return false;
  }
}

}  // namespace nf::settings
