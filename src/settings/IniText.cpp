#include "settings/IniText.h"

#include <vector>

#include "platform/Utf16.h"

namespace nf::settings::text {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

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
      return FromUtf16Bytes(bytes.substr(kUtf16LeMark.size()), ByteOrder::kLittleEndian);
    case Encoding::kUtf16Be:
      return FromUtf16Bytes(bytes.substr(kUtf16BeMark.size()), ByteOrder::kBigEndian);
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
      return std::string(kUtf16LeMark) + ToUtf16Bytes(text, ByteOrder::kLittleEndian);
    case Encoding::kUtf16Be:
      return std::string(kUtf16BeMark) + ToUtf16Bytes(text, ByteOrder::kBigEndian);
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

}  // namespace nf::settings::text
