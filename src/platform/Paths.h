#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Windows paths taken apart, and named without regard to how they are spelled.
namespace nf {

// The folder of `path`: everything before its last "\", a drive's root keeping its own ("C:\");
// "." for a bare name.
inline std::wstring FolderOf(const std::wstring& path) {
  const size_t separator = path.find_last_of(L'\\');
  if (separator == std::wstring::npos) return L".";
  if (separator == 2 && path[1] == L':') return path.substr(0, 3);
  return path.substr(0, separator);
}

// What follows the last "\" of `path`.
inline std::wstring FileNameOf(const std::wstring& path) {
  const size_t separator = path.find_last_of(L'\\');
  return separator == std::wstring::npos ? path : path.substr(separator + 1);
}

// FNV-1a over the UTF-16 units, ASCII letters folded to upper case and "/" read as "\", as
// Windows matches names; `hash` continues an earlier one.
inline std::uint64_t FoldedHash(std::wstring_view text,
                                std::uint64_t hash = 0xcbf29ce484222325ull) {
  for (wchar_t c : text) {
    if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
    if (c == L'/') c = L'\\';
    hash ^= static_cast<std::uint16_t>(c);
    hash *= 0x100000001b3ull;
  }
  return hash;
}

// `value`'s lowest `digits` hexadecimal digits, lower case.
inline std::wstring HexDigits(std::uint64_t value, int digits) {
  static constexpr wchar_t kDigits[] = L"0123456789abcdef";
  std::wstring out;
  for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) out += kDigits[(value >> shift) & 0xF];
  return out;
}

}  // namespace nf
