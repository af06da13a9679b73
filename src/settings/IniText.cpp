#include "settings/IniText.h"

#include <cstdint>
#include <vector>

namespace nf::settings::text {

namespace {

constexpr bool kWide16 = sizeof(wchar_t) == 2;

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

bool IsHighSurrogate(std::uint32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(std::uint32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

void AppendUtf8(std::string& out, std::uint32_t c) {
  if (c > 0x10FFFF) c = 0xFFFD;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

void AppendWide(std::wstring& out, std::uint32_t c) {
  if (kWide16 && c >= 0x10000) {
    c -= 0x10000;
    out += static_cast<wchar_t>(0xD800 + (c >> 10));
    out += static_cast<wchar_t>(0xDC00 + (c & 0x3FF));
  } else {
    out += static_cast<wchar_t>(c);
  }
}

// UTF-16 code units of a wide text, whatever the width of wchar_t.
std::vector<std::uint16_t> Units(std::wstring_view text) {
  std::vector<std::uint16_t> units;
  for (wchar_t wc : text) {
    auto c = static_cast<std::uint32_t>(wc);
    if (!kWide16 && c >= 0x10000 && c <= 0x10FFFF) {
      c -= 0x10000;
      units.push_back(static_cast<std::uint16_t>(0xD800 + (c >> 10)));
      units.push_back(static_cast<std::uint16_t>(0xDC00 + (c & 0x3FF)));
    } else {
      units.push_back(static_cast<std::uint16_t>(c));
    }
  }
  return units;
}

std::wstring FromUnits(const std::vector<std::uint16_t>& units) {
  std::wstring out;
  for (size_t i = 0; i < units.size(); ++i) {
    std::uint32_t c = units[i];
    if (!kWide16 && IsHighSurrogate(c) && i + 1 < units.size() && IsLowSurrogate(units[i + 1]))
      c = 0x10000 + ((c - 0xD800) << 10) + (units[++i] - 0xDC00);
    out += static_cast<wchar_t>(c);
  }
  return out;
}

// A UTF-8 file that is damaged somewhere still reads: each byte that does not decode stands
// for itself as a Latin-1 character.
std::wstring LenientUtf8(std::string_view bytes) {
  std::wstring out;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = start;
    while (end < bytes.size() && bytes[end] != '\n') ++end;
    if (end < bytes.size()) ++end;
    const std::string_view line = bytes.substr(start, end - start);
    if (auto wide = FromUtf8(line)) {
      out += *wide;
    } else {
      for (char c : line) out += static_cast<wchar_t>(static_cast<unsigned char>(c));
    }
    start = end;
  }
  return out;
}

bool Blank(wchar_t c) { return c == L' ' || c == L'\t'; }

std::wstring_view Trim(std::wstring_view s) {
  while (!s.empty() && Blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && Blank(s.back())) s.remove_suffix(1);
  return s;
}

wchar_t AsciiLower(wchar_t c) { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c + 32) : c; }

bool SameName(std::wstring_view a, std::wstring_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  return true;
}

std::vector<std::wstring> Lines(const std::wstring& file) {
  std::vector<std::wstring> lines;
  size_t start = 0;
  while (start < file.size()) {
    size_t end = file.find(L'\n', start);
    if (end == std::wstring::npos) end = file.size();
    std::wstring line = file.substr(start, end - start);
    if (!line.empty() && line.back() == L'\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

std::optional<std::wstring_view> SectionName(std::wstring_view line) {
  line = Trim(line);
  if (line.empty() || line.front() != L'[') return std::nullopt;
  const size_t close = line.find(L']');
  if (close == std::wstring_view::npos) return std::nullopt;
  return Trim(line.substr(1, close - 1));
}

std::wstring_view KeyOf(std::wstring_view line) {
  const size_t equals = line.find(L'=');
  return Trim(equals == std::wstring_view::npos ? line : line.substr(0, equals));
}

bool IsComment(std::wstring_view line) {
  line = Trim(line);
  return !line.empty() && line.front() == L';';
}

bool AnyOf(std::wstring_view key, const std::vector<std::wstring_view>& keys) {
  for (std::wstring_view k : keys)
    if (SameName(key, k)) return true;
  return false;
}

struct Place {
  long section = -1;         // the section's header line
  long last = -1;            // its last line that is not blank
  std::vector<size_t> keys;  // the lines that hold the key, in order
};

Place Find(const std::vector<std::wstring>& lines, std::wstring_view section,
           const std::vector<std::wstring_view>& keys) {
  Place p;
  bool inside = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (const auto name = SectionName(lines[i])) {
      if (inside) break;
      if (SameName(*name, section)) {
        inside = true;
        p.section = p.last = static_cast<long>(i);
      }
      continue;
    }
    if (!inside || Trim(lines[i]).empty()) continue;
    p.last = static_cast<long>(i);
    if (!IsComment(lines[i]) && AnyOf(KeyOf(lines[i]), keys)) p.keys.push_back(i);
  }
  return p;
}

std::wstring ValueOf(std::wstring_view line) {
  const size_t equals = line.find(L'=');
  if (equals == std::wstring_view::npos) return std::wstring();
  std::wstring_view value = Trim(line.substr(equals + 1));
  if (value.size() >= 2 && (value.front() == L'"' || value.front() == L'\'') &&
      value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  return std::wstring(value);
}

}  // namespace

Encoding Detect(std::string_view bytes) {
  if (bytes.starts_with(kUtf8Mark)) return Encoding::kUtf8Bom;
  if (bytes.starts_with(kUtf16LeMark)) return Encoding::kUtf16Le;
  if (bytes.starts_with(kUtf16BeMark)) return Encoding::kUtf16Be;
  bool ascii = true;
  for (char c : bytes) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  if (ascii || !FromUtf8(bytes)) return Encoding::kAnsi;
  return Encoding::kUtf8;
}

std::wstring Decode(std::string_view bytes, Encoding encoding) {
  switch (encoding) {
    case Encoding::kAnsi: {
      std::wstring out;
      for (char c : bytes) out += static_cast<wchar_t>(static_cast<unsigned char>(c));
      return out;
    }
    case Encoding::kUtf8Bom:
      return LenientUtf8(bytes.substr(kUtf8Mark.size()));
    case Encoding::kUtf8:
      return LenientUtf8(bytes);
    case Encoding::kUtf16Le:
    case Encoding::kUtf16Be: {
      const bool little = encoding == Encoding::kUtf16Le;
      std::vector<std::uint16_t> units;
      for (size_t i = 2; i + 1 < bytes.size(); i += 2) {
        const auto first = static_cast<unsigned char>(bytes[i]);
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        units.push_back(
            static_cast<std::uint16_t>(little ? first | (second << 8) : (first << 8) | second));
      }
      return FromUnits(units);
    }
  }
  return std::wstring();
}

std::string Encode(std::wstring_view text, Encoding encoding) {
  switch (encoding) {
    case Encoding::kAnsi: {
      std::string out;
      for (wchar_t c : text) out += static_cast<char>(static_cast<unsigned char>(c));
      return out;
    }
    case Encoding::kUtf8Bom:
      return std::string(kUtf8Mark) + ToUtf8(text);
    case Encoding::kUtf8:
      return ToUtf8(text);
    case Encoding::kUtf16Le:
    case Encoding::kUtf16Be: {
      const bool little = encoding == Encoding::kUtf16Le;
      std::string out(little ? kUtf16LeMark : kUtf16BeMark);
      for (std::uint16_t u : Units(text)) {
        const char low = static_cast<char>(u & 0xFF);
        const char high = static_cast<char>(u >> 8);
        out += little ? low : high;
        out += little ? high : low;
      }
      return out;
    }
  }
  return std::string();
}

std::optional<std::wstring> Lookup(const std::wstring& file, std::wstring_view section,
                                   const std::vector<std::wstring_view>& keys) {
  const std::vector<std::wstring> lines = Lines(file);
  const Place p = Find(lines, section, keys);
  if (p.keys.empty()) return std::nullopt;
  // A key that stands more than once gives its first value that is not empty, so that an empty
  // duplicate never hides the value the user wrote.
  for (size_t line : p.keys) {
    std::wstring value = ValueOf(lines[line]);
    if (!value.empty()) return value;
  }
  return std::wstring();
}

std::wstring Store(const std::wstring& file, std::wstring_view section,
                   const std::vector<std::wstring_view>& keys, std::wstring_view newKey,
                   std::wstring_view value) {
  std::vector<std::wstring> lines = Lines(file);
  const Place p = Find(lines, section, keys);
  if (!p.keys.empty()) {
    std::wstring& line = lines[p.keys.front()];
    line = std::wstring(KeyOf(line)) + L"=" + std::wstring(value);
    for (size_t i = p.keys.size(); i-- > 1;)
      lines.erase(lines.begin() + static_cast<long>(p.keys[i]));
  } else if (p.section >= 0) {
    lines.insert(lines.begin() + p.last + 1, std::wstring(newKey) + L"=" + std::wstring(value));
  } else {
    lines.push_back(L"[" + std::wstring(section) + L"]");
    lines.push_back(std::wstring(newKey) + L"=" + std::wstring(value));
  }
  std::wstring out;
  for (const std::wstring& line : lines) out += line + L"\r\n";
  return out;
}

std::string ToUtf8(std::wstring_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    auto c = static_cast<std::uint32_t>(text[i]);
    if (kWide16) c &= 0xFFFF;
    if (kWide16 && IsHighSurrogate(c) && i + 1 < text.size() &&
        IsLowSurrogate(static_cast<std::uint32_t>(text[i + 1]) & 0xFFFF)) {
      const std::uint32_t low = static_cast<std::uint32_t>(text[++i]) & 0xFFFF;
      c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
    }
    AppendUtf8(out, c);
  }
  return out;
}

std::optional<std::wstring> FromUtf8(std::string_view bytes) {
  std::wstring out;
  size_t i = 0;
  while (i < bytes.size()) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    int extra = 0;
    std::uint32_t c = 0;
    std::uint32_t least = 0;
    if (b < 0x80) {
      c = b;
    } else if (b >= 0xC2 && b <= 0xDF) {
      extra = 1, c = b & 0x1F, least = 0x80;
    } else if (b >= 0xE0 && b <= 0xEF) {
      extra = 2, c = b & 0x0F, least = 0x800;
    } else if (b >= 0xF0 && b <= 0xF4) {
      extra = 3, c = b & 0x07, least = 0x10000;
    } else {
      return std::nullopt;
    }
    if (i + static_cast<size_t>(extra) >= bytes.size()) return std::nullopt;
    for (int k = 1; k <= extra; ++k) {
      const auto t = static_cast<unsigned char>(bytes[i + static_cast<size_t>(k)]);
      if ((t & 0xC0) != 0x80) return std::nullopt;
      c = (c << 6) | (t & 0x3F);
    }
    if (extra > 0 && (c < least || c > 0x10FFFF)) return std::nullopt;
    AppendWide(out, c);
    i += static_cast<size_t>(extra) + 1;
  }
  return out;
}

}  // namespace nf::settings::text
