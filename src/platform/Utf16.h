#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Wide texts as the system's UTF-16, whatever the width of wchar_t: cut, and carried to and
// from UTF-8 and UTF-16 bytes.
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

// UTF-8 that carries lone surrogates as their own three-byte sequences, and its strict
// reading (no overlong forms, nothing above U+10FFFF); nothing when the bytes are not that.
std::string ToUtf8(std::wstring_view text);
std::optional<std::wstring> FromUtf8(std::string_view bytes);

enum class ByteOrder { kLittleEndian, kBigEndian };

// The text's UTF-16 units as bytes, two a unit, no byte-order mark; and back, where a last odd
// byte is no unit and is dropped.
std::string ToUtf16Bytes(std::wstring_view text, ByteOrder order);
std::wstring FromUtf16Bytes(std::string_view bytes, ByteOrder order);

}  // namespace nf
