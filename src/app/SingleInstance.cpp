#include "app/SingleInstance.h"

#include <cstdint>

namespace nf::app {

std::wstring InstanceKey(const std::wstring& iniPath) {
  // FNV-1a over the UTF-16 units, ASCII letters folded to upper case.
  std::uint64_t hash = 0xcbf29ce484222325ull;
  for (wchar_t c : iniPath) {
    if (c >= L'a' && c <= L'z') c = static_cast<wchar_t>(c - L'a' + L'A');
    if (c == L'/') c = L'\\';
    hash ^= static_cast<std::uint16_t>(c);
    hash *= 0x100000001b3ull;
  }
  static const wchar_t kDigits[] = L"0123456789abcdef";
  std::wstring key = L"Nightfold-";
  for (int shift = 60; shift >= 0; shift -= 4) key += kDigits[(hash >> shift) & 0xF];
  return key;
}

}  // namespace nf::app
