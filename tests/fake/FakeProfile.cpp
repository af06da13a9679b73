/*
 * Works on INI text and code-page bytes held in plain strings, so every result depends on the
 * arguments alone. Lookup and Store both split the text with Lines and let Find locate the entry;
 * Lookup then cuts out the value, while Store edits the list of lines and joins it again. ToAnsi
 * and FromAnsi share one table of Turkish letters, which keeps both directions in step where 1254
 * departs from 1252.
 */
#include "fake/FakeProfile.h"

#include <cstdio>
#include <vector>

namespace nf::test::profile {

namespace {

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  return true;
}

std::string Trim(const std::string& s) {
  const size_t first = s.find_first_not_of(" \t");
  // An all-blank string has to leave here: `first` would be npos, and substr throws for a start
  // past the end.
  if (first == std::string::npos) return std::string();
  const size_t last = s.find_last_not_of(" \t");
  return s.substr(first, last - first + 1);
}

// Splits at LF and drops one CR before it. A newline at the very end adds no empty line, and an
// empty file gives no lines.
std::vector<std::string> Lines(const std::string& file) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < file.size()) {
    size_t end = file.find('\n', start);
    if (end == std::string::npos) end = file.size();
    std::string line = file.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

// "[name]" lines open a section; the name is what stands between the brackets.
std::optional<std::string> SectionName(const std::string& line) {
  // Text after the first "]" is ignored, so "[ a ] x" names section "a"; "[]" is a header with an
  // empty name.
  const std::string t = Trim(line);
  if (t.size() < 2 || t.front() != '[') return std::nullopt;
  const size_t close = t.find(']');
  if (close == std::string::npos) return std::nullopt;
  return Trim(t.substr(1, close - 1));
}

// Without a "=", find gives npos and the whole trimmed line is the key.
std::string KeyOf(const std::string& line) { return Trim(line.substr(0, line.find('='))); }

// Indexes into the vector from Lines, -1 for not found. `key` is set only when `section` is.
struct Position {
  long section = -1;  // the header line
  long key = -1;      // the key's line
  long last = -1;     // the section's last line
};

Position Find(const std::vector<std::string>& lines, const std::string& section,
              const std::string& key) {
  Position p;
  bool inside = false;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (const auto name = SectionName(lines[i])) {
      // The next header ends the search even if it repeats the name, so only the first section of
      // that name counts.
      if (inside) break;
      if (SameName(*name, section)) {
        inside = true;
        // `last` starts at the header, so a section without entries takes its first key directly
        // below it.
        p.section = p.last = static_cast<long>(i);
      }
      continue;
    }
    if (!inside || Trim(lines[i]).empty()) continue;
    p.last = static_cast<long>(i);
    if (p.key < 0 && SameName(KeyOf(lines[i]), key)) p.key = static_cast<long>(i);
  }
  return p;
}

struct Mapping {
  wchar_t wide;
  unsigned char byte;
};
// Where 1254 differs from 1252 (and from Latin-1): Ğ İ Ş ğ ı ş instead of Ð Ý Þ ð ý þ.
constexpr Mapping kTurkish[] = {{L'\u011E', 0xD0}, {L'\u0130', 0xDD}, {L'\u015E', 0xDE},
                                {L'\u011F', 0xF0}, {L'\u0131', 0xFD}, {L'\u015F', 0xFE}};
constexpr Mapping kBestFit[] = {{L'\u011E', 'G'}, {L'\u0130', 'I'}, {L'\u015E', 'S'},
                                {L'\u011F', 'g'}, {L'\u0131', 'i'}, {L'\u015F', 's'}};

bool Known(std::uint32_t codePage) { return codePage == 1252 || codePage == 1254; }

std::optional<unsigned char> ByteOf(std::uint32_t codePage, wchar_t c) {
  if (static_cast<std::uint32_t>(c) < 0x80) return static_cast<unsigned char>(c);
  if (!Known(codePage)) return std::nullopt;
  if (c == L'\u20AC') return 0x80;
  // This must come before the Latin-1 range below: otherwise U+00D0 would pass into 1254 as 0xD0,
  // which FromAnsi reads as U+011E.
  for (const Mapping& m : kTurkish) {
    if (codePage == 1254 && m.wide == c) return m.byte;
    // The byte is taken by a Turkish letter in 1254, so its Latin-1 letter is missing there.
    if (codePage == 1254 && static_cast<std::uint32_t>(c) == m.byte) return std::nullopt;
  }
  if (c >= 0xA0 && c <= 0xFF) return static_cast<unsigned char>(c);
  return std::nullopt;
}

}  // namespace

std::optional<std::string> Lookup(const std::string& file, const std::string& section,
                                  const std::string& key) {
  const std::vector<std::string> lines = Lines(file);
  const Position p = Find(lines, section, key);
  if (p.key < 0) return std::nullopt;
  const std::string& line = lines[static_cast<size_t>(p.key)];
  const size_t equals = line.find('=');
  // Splits at the first "=", so "k=a=b" yields "a=b"; a key line without "=" yields an empty
  // value, not nullopt.
  std::string value = equals == std::string::npos ? std::string() : Trim(line.substr(equals + 1));
  // Trimming came first, so blanks inside the quotes survive. The size check keeps a lone quote
  // character as the value.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front())
    value = value.substr(1, value.size() - 2);
  return value;
}

std::string Store(const std::string& file, const std::string& section, const std::string& key,
                  const std::string& value) {
  std::vector<std::string> lines = Lines(file);
  const Position p = Find(lines, section, key);
  if (p.key >= 0) {
    std::string& line = lines[static_cast<size_t>(p.key)];
    line = KeyOf(line) + "=" + value;
  } else if (p.section >= 0) {
    // With the header at 0 and the last entry at 2, the new line goes in at 3, ahead of any blank
    // lines that follow.
    lines.insert(lines.begin() + p.last + 1, key + "=" + value);
  } else {
    lines.push_back("[" + section + "]");
    lines.push_back(key + "=" + value);
  }
  std::string out;
  for (const std::string& line : lines) {
    // Blank lines are dropped only now, after the indexes from Find have been used.
    if (Trim(line).empty()) continue;
    out += line + "\r\n";
  }
  return out;
}

AnsiText ToAnsi(std::uint32_t codePage, std::uint32_t flags, const std::wstring& text) {
  AnsiText out;
  for (wchar_t c : text) {
    if (const auto b = ByteOf(codePage, c)) {
      out.bytes += static_cast<char>(*b);
      continue;
    }
    bool fitted = false;
    // Letters the code page holds were already handled by ByteOf, so under 1254 this table finds
    // nothing; under 1252, U+0130 becomes "I" and usedDefaultChar stays as it was.
    if (!(flags & win::kWcNoBestFitChars)) {
      for (const Mapping& m : kBestFit) {
        if (m.wide == c) {
          out.bytes += static_cast<char>(m.byte);
          fitted = true;
        }
      }
    }
    if (!fitted) {
      out.bytes += '?';
      out.usedDefaultChar = true;
    }
  }
  return out;
}

std::wstring FromAnsi(std::uint32_t codePage, const std::string& bytes) {
  std::wstring out;
  for (char ch : bytes) {
    // Where char is signed, widening it directly would turn 0xD0 into a negative value.
    const auto b = static_cast<unsigned char>(ch);
    wchar_t c = static_cast<wchar_t>(b);
    if (b >= 0x80 && !Known(codePage)) c = L'?';
    if (b == 0x80 && Known(codePage)) c = L'\u20AC';
    // Runs last to override the Latin-1 reading: 0xD0 becomes U+011E here but stays U+00D0 under
    // 1252.
    if (codePage == 1254) {
      for (const Mapping& m : kTurkish)
        if (m.byte == b) c = m.wide;
    }
    out += c;
  }
  return out;
}

std::string Printable(const std::string& bytes) {
  std::string out;
  for (char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    if (b >= 0x20 && b < 0x7F) {
      out += ch;
    } else {
      // An escape takes four characters and the terminator, since `b` never exceeds 0xFF.
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", b);
      out += hex;
    }
  }
  return out;
}

}  // namespace nf::test::profile
