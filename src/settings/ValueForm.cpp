#include "settings/ValueForm.h"

#include <climits>
#include <utility>

#include "platform/Utf16.h"
#include "settings/IniText.h"

namespace nf::settings {

namespace {

constexpr std::string_view kMarker = "{utf8}";
constexpr std::wstring_view kWideMarker = L"{utf8}";

bool MustEscape(unsigned char b, bool last) {
  return b < 0x20 || b == 0x7F || b >= 0x80 || b == '%' || (last && b == ' ');
}

std::string Escape(const std::string& utf8) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out(kMarker);
  for (size_t i = 0; i < utf8.size(); ++i) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    if (MustEscape(b, i + 1 == utf8.size())) {
      out += '%';
      out += kHex[b >> 4];
      out += kHex[b & 0x0F];
    } else {
      out += static_cast<char>(b);
    }
  }
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::optional<std::wstring> Unescape(std::string_view escaped) {
  std::string utf8;
  for (size_t i = 0; i < escaped.size(); ++i) {
    const auto b = static_cast<unsigned char>(escaped[i]);
    if (b != '%') {
      // We write only ASCII here, but a hand edit in UTF-8 still reads as meant.
      utf8 += static_cast<char>(b);
      continue;
    }
    if (i + 2 >= escaped.size()) return std::nullopt;
    const int high = HexDigit(escaped[i + 1]);
    const int low = HexDigit(escaped[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    utf8 += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return FromUtf8(utf8);
}

// The text of a marked value; nothing when `stored` is not one that decodes.
std::optional<std::wstring> Unmarked(std::string_view stored) {
  if (!stored.starts_with(kMarker)) return std::nullopt;
  return Unescape(stored.substr(kMarker.size()));
}

// The plain ANSI bytes of `text`, or nothing when they would not bring the same text back.
std::optional<std::string> PlainBytes(Platform& platform, std::uint32_t codePage,
                                      const std::wstring& text) {
  if (text.starts_with(kWideMarker)) return std::nullopt;
  for (wchar_t c : text) {
    const auto u = static_cast<std::uint32_t>(c);
    if (u < 0x20 && c != L'\t') return std::nullopt;
  }
  AnsiText ansi = platform.WideCharToMultiByte(codePage, NoBestFitFlags(codePage), text);
  if (ansi.usedDefaultChar) return std::nullopt;
  // The default-character report misses some losses (a code page that maps two characters to
  // one byte, a failed conversion): only an exact way back counts.
  if (platform.MultiByteToWideChar(codePage, 0, ansi.bytes) != text) return std::nullopt;
  return std::move(ansi.bytes);
}

// A number as the file holds it in any encoding: digits and a sign. Nothing for a text.
std::optional<std::string> NumberText(const Key& key, const Values& values) {
  if (const auto* field = std::get_if<int Values::*>(&key.field))
    return std::to_string(values.*(*field));
  if (const auto* flag = std::get_if<bool Values::*>(&key.field))
    return values.*(*flag) ? "1" : "0";
  return std::nullopt;
}

}  // namespace

std::optional<int> ParseInteger(std::string_view text) {
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    long long value = 0;
    for (char c : text.substr(2)) {
      const int digit = HexDigit(c);
      if (digit < 0) return std::nullopt;
      value = value * 16 + digit;
      if (value > INT_MAX) return std::nullopt;
    }
    return static_cast<int>(value);
  }
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i == text.size()) return std::nullopt;
  long long value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
    if (value > static_cast<long long>(INT_MAX) + 1) return std::nullopt;
  }
  if (negative) value = -value;
  if (value > INT_MAX || value < INT_MIN) return std::nullopt;
  return static_cast<int>(value);
}

std::uint32_t NoBestFitFlags(std::uint32_t codePage) {
  // Best fit would quietly store "ş" as "s" under code page 1252: a changed value, not a kept
  // one. The UTF code pages refuse the flag and need none.
  return codePage == win::kCpUtf7 || codePage == win::kCpUtf8 ? 0 : win::kWcNoBestFitChars;
}

std::string EncodeValue(Platform& platform, std::uint32_t codePage, const std::wstring& text) {
  if (auto plain = PlainBytes(platform, codePage, text)) return std::move(*plain);
  return Escape(ToUtf8(text));
}

std::wstring DecodeValue(Platform& platform, std::uint32_t codePage, const std::string& bytes) {
  if (auto text = Unmarked(bytes)) return std::move(*text);
  return platform.MultiByteToWideChar(codePage, 0, bytes);
}

std::wstring EncodeUnicodeValue(const std::wstring& value) {
  bool plain = !value.starts_with(kWideMarker);
  for (size_t i = 0; plain && i < value.size(); ++i) {
    const auto c = static_cast<std::uint32_t>(value[i]);
    if (c < 0x20 && c != L'\t') plain = false;
    if (c >= 0xD800 && c <= 0xDFFF) {
      // Only UTF-16 has pairs; a wide character that is a surrogate elsewhere stands alone.
      const bool pair = sizeof(wchar_t) == 2 && c <= 0xDBFF && i + 1 < value.size() &&
                        static_cast<std::uint32_t>(value[i + 1]) >= 0xDC00 &&
                        static_cast<std::uint32_t>(value[i + 1]) <= 0xDFFF;
      if (pair) {
        ++i;
      } else {
        plain = false;
      }
    }
  }
  if (plain) return value;
  const std::string escaped = Escape(ToUtf8(value));
  return std::wstring(escaped.begin(), escaped.end());
}

std::wstring DecodeUnicodeValue(const std::wstring& stored) {
  if (auto text = Unmarked(ToUtf8(stored))) return std::move(*text);
  return stored;
}

std::string StoredValue(Platform& platform, std::uint32_t codePage, const Key& key,
                        const Values& values) {
  if (auto number = NumberText(key, values)) return std::move(*number);
  return EncodeValue(platform, codePage, values.*std::get<std::wstring Values::*>(key.field));
}

std::wstring StoredUnicodeValue(const Key& key, const Values& values) {
  if (const auto number = NumberText(key, values))
    return std::wstring(number->begin(), number->end());
  return EncodeUnicodeValue(values.*std::get<std::wstring Values::*>(key.field));
}

std::vector<Entry> Entries(Platform& platform, std::uint32_t codePage, const Values& values) {
  std::vector<Entry> entries;
  for (const Key& key : kKeys)
    entries.push_back(
        Entry{&key, StoredValue(platform, codePage, key, values), LeftOut(key, values)});
  return entries;
}

bool TooLong(const Key& key, const Values& values) {
  const auto* field = std::get_if<std::wstring Values::*>(&key.field);
  return field && key.maxChars != 0 && (values.*(*field)).size() > key.maxChars;
}

bool LeftOut(const Key& key, const Values& values) {
  return key.overlong == Overlong::kLeftOut && TooLong(key, values);
}

Values CutToLimits(Values values) {
  for (const Key& key : kKeys) {
    if (key.overlong != Overlong::kCut || !TooLong(key, values)) continue;
    std::wstring& text = values.*std::get<std::wstring Values::*>(key.field);
    text = CutToUnits(text, key.maxChars);
  }
  return values;
}

}  // namespace nf::settings
