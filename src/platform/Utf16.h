#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace nf {

// `text` cut to at most `maxUnits` UTF-16 units, one unit fewer where the cut would split a
// surrogate pair: half a pair is no character at all. Wide characters are taken as UTF-16
// units whatever the width of wchar_t, as the system's wide texts are.
inline std::wstring CutToUnits(std::wstring_view text, std::size_t maxUnits) {
  if (text.size() <= maxUnits) return std::wstring(text);
  std::size_t length = maxUnits;
  const auto last = length > 0 ? static_cast<std::uint32_t>(text[length - 1]) : 0u;
  if (last >= 0xD800 && last <= 0xDBFF) --length;
  return std::wstring(text.substr(0, length));
}

}  // namespace nf
