#include "settings/Settings.h"

#include <array>
#include <climits>
#include <utility>

#include "platform/Error.h"

namespace nf::settings {

namespace {

// The first read buffer. A value that fills a buffer may have been cut (the profile function
// returns size - 1 both for a value of exactly that length and for a longer one), so it is
// read again with twice the room until it no longer fills it.
constexpr std::uint32_t kFirstReadSize = 1024;
// No value of ours comes near this; only a damaged file could, and is then read cut rather
// than taking all memory.
constexpr std::uint32_t kMaxReadSize = 16u << 20;
// The ANSI profile functions hand a value on as a counted UTF-16 string of at most 32 767 units,
// its terminating zero included. A longer value is refused here as a write that failed: Wine 8
// then reads an unset buffer (a crash at 32 767 bytes, 4 464 of 70 000 bytes kept).
constexpr std::size_t kMaxValueBytes = 32766;
// Values at least this long are read back after writing, in case a platform keeps only part of
// a long value while reporting success.
constexpr std::size_t kVerifyFrom = 1024;

std::uint32_t NoBestFitFlags(std::uint32_t codePage) {
  // Best fit would quietly store "ş" as "s" under code page 1252: a changed value, not a kept
  // one. The UTF code pages refuse the flag and need none.
  return codePage == win::kCpUtf7 || codePage == win::kCpUtf8 ? 0 : win::kWcNoBestFitChars;
}

std::string AnsiPath(Platform& platform, std::uint32_t codePage, const std::wstring& path) {
  const std::uint32_t flags = NoBestFitFlags(codePage);
  AnsiText ansi = platform.WideCharToMultiByte(codePage, flags, path);
  if (!ansi.usedDefaultChar) return std::move(ansi.bytes);
  // The profile functions take only ANSI names: a folder named in letters the code page
  // lacks is reached through its short name, so the program can still read and write its
  // settings (and close) there. The file itself may not exist yet: then its folder's short
  // name is used.
  std::wstring shortPath = platform.GetShortPathNameW(path);
  if (shortPath.empty()) {
    const size_t separator = path.find_last_of(L"\\");
    if (separator != std::wstring::npos) {
      const std::wstring folder = platform.GetShortPathNameW(path.substr(0, separator));
      if (!folder.empty()) shortPath = folder + path.substr(separator);
    }
  }
  if (!shortPath.empty()) {
    AnsiText shortAnsi = platform.WideCharToMultiByte(codePage, flags, shortPath);
    if (!shortAnsi.usedDefaultChar) return std::move(shortAnsi.bytes);
  }
  // A character the code page lacks becomes "?", which no file name may contain: the profile
  // functions then fail instead of reaching another file.
  return std::move(ansi.bytes);
}

std::string ReadRaw(Platform& platform, const std::string& file, const char* key) {
  std::uint32_t size = kFirstReadSize;
  for (;;) {
    ProfileString got = platform.GetPrivateProfileStringA(kSection, key, "", size, file);
    if (got.returned + 1 < size || size >= kMaxReadSize) return std::move(got.value);
    size *= 2;
  }
}

// --- Values the ANSI code page cannot hold ----------------------------------------------------
//
// A value is written as its bytes in the system's ANSI code page, exactly as always, unless
// that would lose something: a character the code page lacks, or a line break (the file holds
// one line per key). Such a value is written as
//
//   {utf8}<the text in UTF-8, percent-escaped>
//
// where "%XY" (two hex digits, written upper-case) stands for the byte XY. Escaped are "%" itself,
// every byte below 0x20 (line breaks, tabs), 0x7F, every byte from 0x80 on, and a space at the very
// end (the profile functions trim trailing blanks); every other byte stands for itself. The
// stored value is thus plain ASCII and reads the same under any code page. A text that itself
// begins with "{utf8}" is escaped too, so that it comes back unchanged.
//
// Reading: a value that begins with the marker and decodes (valid escapes, valid UTF-8) is
// that text. One that does not decode was not written by us (a hand edit): it is taken as
// plain text, marker and all. Everything else is plain ANSI, as files have always been.
// Values are limited in length (kMaxValueBytes) after this encoding, not before.
//
// Lone UTF-16 surrogates are carried as their own three-byte sequences, so that any text a
// field can hold comes back exactly.

constexpr std::string_view kMarker = "{utf8}";
constexpr std::wstring_view kWideMarker = L"{utf8}";

constexpr bool kWide16 = sizeof(wchar_t) == 2;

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

void AppendWide(std::wstring& out, std::uint32_t c) {
  if (kWide16 && c >= 0x10000) {
    c -= 0x10000;
    out += static_cast<wchar_t>(0xD800 + (c >> 10));
    out += static_cast<wchar_t>(0xDC00 + (c & 0x3FF));
  } else {
    out += static_cast<wchar_t>(c);
  }
}

// Strict UTF-8 (no overlong forms, nothing above U+10FFFF), surrogates allowed; nothing when
// the bytes are not that.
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

// --- Writing ------------------------------------------------------------------------------

// What the profile functions may drop from the ends of a value when it is read: blanks and
// one pair of enclosing quotes (no-break space counts as a blank on some systems).
bool Trimmable(char c) {
  const auto b = static_cast<unsigned char>(c);
  return b <= 0x20 || b == '"' || b == '\'' || b == 0xA0;
}

std::string_view Core(std::string_view s) {
  while (!s.empty() && Trimmable(s.front())) s.remove_prefix(1);
  while (!s.empty() && Trimmable(s.back())) s.remove_suffix(1);
  return s;
}

bool Store(Platform& platform, const std::string& file, const char* key, const std::string& value) {
  if (value.size() > kMaxValueBytes) return false;
  if (!platform.WritePrivateProfileStringA(kSection, key, value, file)) return false;
  if (value.size() < kVerifyFrom) return true;
  // A value the platform cut counts as not written: the user keeps it on the screen and is
  // told, instead of finding part of it gone next time.
  return Core(ReadRaw(platform, file, key)) == Core(value);
}

struct Entry {
  const char* key;
  std::string value;
};

std::array<Entry, 4> Entries(Platform& platform, std::uint32_t codePage, const Values& values) {
  return {Entry{kLanguageKey, std::to_string(values.language)},
          Entry{kSoundFileKey, EncodeValue(platform, codePage, values.soundFile)},
          Entry{kNoteKey, EncodeValue(platform, codePage, values.note)},
          Entry{kRepeatKey, values.repeat ? "1" : "0"}};
}

}  // namespace

std::wstring IniPathFor(const std::wstring& modulePath) {
  const size_t separator = modulePath.find_last_of(L"\\:");
  const size_t dot = modulePath.rfind(L'.');
  const bool hasExtension =
      dot != std::wstring::npos && (separator == std::wstring::npos || dot > separator);
  return (hasExtension ? modulePath.substr(0, dot) : modulePath) + L".ini";
}

std::wstring IniPath(Platform& platform) { return IniPathFor(platform.GetModuleFileNameW()); }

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

std::string EncodeValue(Platform& platform, std::uint32_t codePage, const std::wstring& text) {
  if (auto plain = PlainBytes(platform, codePage, text)) return std::move(*plain);
  return Escape(ToUtf8(text));
}

std::wstring DecodeValue(Platform& platform, std::uint32_t codePage, const std::string& bytes) {
  if (std::string_view(bytes).starts_with(kMarker)) {
    if (auto text = Unescape(std::string_view(bytes).substr(kMarker.size()))) return *text;
  }
  return platform.MultiByteToWideChar(codePage, 0, bytes);
}

std::optional<Values> Read(Platform& platform, const std::wstring& path) {
  if (!FileExists(platform, path)) return std::nullopt;
  const std::uint32_t codePage = platform.GetACP();
  const std::string file = AnsiPath(platform, codePage, path);
  Values values;
  values.language = ParseInteger(ReadRaw(platform, file, kLanguageKey)).value_or(0);
  values.soundFile = DecodeValue(platform, codePage, ReadRaw(platform, file, kSoundFileKey));
  values.note = DecodeValue(platform, codePage, ReadRaw(platform, file, kNoteKey));
  values.repeat = ParseInteger(ReadRaw(platform, file, kRepeatKey)).value_or(0) != 0;
  return values;
}

void Write(Platform& platform, const std::wstring& path, const Values& values) {
  const std::uint32_t codePage = platform.GetACP();
  const std::string file = AnsiPath(platform, codePage, path);
  for (const Entry& entry : Entries(platform, codePage, values)) {
    if (!Store(platform, file, entry.key, entry.value)) throw Error(L"Unable to write to " + path);
  }
}

bool WriteQuietly(Platform& platform, const std::wstring& path, const Values& values) noexcept {
  try {
    const std::uint32_t codePage = platform.GetACP();
    const std::string file = AnsiPath(platform, codePage, path);
    // The program may be gone a moment later: every key that can be kept is kept, even after
    // one that could not.
    bool all = true;
    for (const Entry& entry : Entries(platform, codePage, values))
      all = Store(platform, file, entry.key, entry.value) && all;
    return all;
  } catch (...) {
    return false;
  }
}

}  // namespace nf::settings
