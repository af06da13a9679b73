#include "settings/Settings.h"

#include <array>
#include <climits>
#include <utility>
#include <vector>

#include "platform/Error.h"
#include "settings/IniText.h"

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
// its terminating zero included. Wine 8 reads an unset buffer beyond (a crash at 32 767 bytes,
// 4 464 of 70 000 bytes kept): a longer value never goes to them (see Save).
constexpr std::size_t kMaxValueBytes = 32766;
// Values at least this long are read back after writing, in case a platform keeps only part of
// a long value while reporting success.
constexpr std::size_t kVerifyFrom = 1024;

std::uint32_t NoBestFitFlags(std::uint32_t codePage) {
  // Best fit would quietly store "ş" as "s" under code page 1252: a changed value, not a kept
  // one. The UTF code pages refuse the flag and need none.
  return codePage == win::kCpUtf7 || codePage == win::kCpUtf8 ? 0 : win::kWcNoBestFitChars;
}

// The name under which the ANSI profile functions reach `path`, which must exist: its own
// spelling in the code page, else its short name (a folder or file named in letters the code
// page lacks). Nothing when neither can be spelled (a volume without short names).
std::optional<std::string> SpelledPath(Platform& platform, std::uint32_t codePage,
                                       const std::wstring& path) {
  const std::uint32_t flags = NoBestFitFlags(codePage);
  AnsiText ansi = platform.WideCharToMultiByte(codePage, flags, path);
  if (!ansi.usedDefaultChar) return std::move(ansi.bytes);
  const std::wstring shortPath = platform.GetShortPathNameW(path);
  if (shortPath.empty()) return std::nullopt;
  AnsiText shortAnsi = platform.WideCharToMultiByte(codePage, flags, shortPath);
  if (shortAnsi.usedDefaultChar) return std::nullopt;
  return std::move(shortAnsi.bytes);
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
// Values are measured against what the profile functions pass on (kMaxValueBytes) after this
// encoding, not before.
//
// Lone UTF-16 surrogates are carried as their own three-byte sequences, so that any text a
// field can hold comes back exactly.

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
  return text::FromUtf8(utf8);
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

// --- The file as a whole ----------------------------------------------------------------------

// More than any settings file holds; a bigger file is read cut rather than taking all memory.
constexpr std::uint32_t kMaxFileBytes = 64u << 20;
constexpr std::uint32_t kReadChunk = 64u << 10;

// The file's bytes; nothing when it cannot be opened.
std::optional<std::string> ReadBytes(Platform& platform, const std::wstring& path) {
  const KernelHandle file = platform.CreateFileW(
      path, win::kGenericRead, win::kFileShareRead | win::kFileShareWrite | win::kFileShareDelete,
      win::kOpenExisting, win::kFileAttributeNormal);
  if (file == kInvalidHandleValue) return std::nullopt;
  std::string bytes;
  std::string chunk;
  bool ok = true;
  while (bytes.size() < kMaxFileBytes) {
    ok = platform.ReadFile(file, kReadChunk, chunk);
    if (!ok || chunk.empty()) break;
    bytes += chunk;
  }
  platform.CloseHandle(file);
  if (!ok) return std::nullopt;
  return bytes;
}

// Writes `bytes` as the whole content of `path` (when given) and makes sure the file's content
// is on the disk before it returns.
bool WriteThrough(Platform& platform, const std::wstring& path, const std::string* bytes) {
  const KernelHandle file = platform.CreateFileW(path, win::kGenericWrite, 0,
                                                 bytes ? win::kCreateAlways : win::kOpenExisting,
                                                 win::kFileAttributeNormal);
  if (file == kInvalidHandleValue) return false;
  bool ok = true;
  if (bytes && !bytes->empty()) {
    std::uint32_t written = 0;
    ok = platform.WriteFile(file, *bytes, written) && written == bytes->size();
  }
  ok = ok && platform.FlushFileBuffers(file);
  return platform.CloseHandle(file) && ok;
}

std::wstring FolderOf(const std::wstring& path) {
  const size_t separator = path.find_last_of(L"\\");
  if (separator == std::wstring::npos) return L".";
  // "C:\x.ini": the folder is the root, which needs its separator.
  if (separator == 2 && path[1] == L':') return path.substr(0, 3);
  return path.substr(0, separator);
}

// The four keys in the file's own text (see IniText.h): the names under which a key is found,
// the spelling a new key gets, and its value as that encoding stores it.
struct TextEntry {
  std::vector<std::wstring_view> names;
  std::wstring_view newName;
  std::wstring value;
};

// "Hatırlatma_notu" as an editor shows our ANSI key, under code page 1254 and under 1252.
constexpr std::wstring_view kNoteKeyTurkish = L"Hat\u0131rlatma_notu";
constexpr std::wstring_view kNoteKeyLatin1 = L"Hat\u00FDrlatma_notu";

// The text of a value in a file of UTF-8 or UTF-16: itself, unless a line break or another
// control character, a lone surrogate (which an editor would not keep) or a text that begins
// with the marker calls for the escaped form.
std::wstring UnicodeValue(const std::wstring& value) {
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
  const std::string escaped = Escape(text::ToUtf8(value));
  return std::wstring(escaped.begin(), escaped.end());
}

std::wstring AsLatin1(const std::string& bytes) {
  return text::Decode(bytes, text::Encoding::kAnsi);
}

// The note as the file may hold it: cut to kNoteMaxChars, never inside a surrogate pair.
std::wstring Limited(std::wstring note) {
  if (note.size() <= kNoteMaxChars) return note;
  size_t length = kNoteMaxChars;
  const auto last = static_cast<std::uint32_t>(note[length - 1]);
  if (sizeof(wchar_t) == 2 && last >= 0xD800 && last <= 0xDBFF) --length;
  note.resize(length);
  return note;
}

// Reads the file's text ourselves: for files the profile functions would misread.
Values ReadText(Platform& platform, std::uint32_t codePage, const std::string& bytes,
                text::Encoding encoding) {
  const std::wstring file = text::Decode(bytes, encoding);
  const bool ansi = encoding == text::Encoding::kAnsi;
  const auto get = [&](const std::vector<std::wstring_view>& names) {
    return text::Lookup(file, L"Ayarlar", names).value_or(std::wstring());
  };
  const auto decode = [&](const std::wstring& value) {
    // ANSI: the characters are the file's bytes, read as the profile functions' value would be.
    if (ansi) return DecodeValue(platform, codePage, text::Encode(value, encoding));
    const std::string ascii = text::ToUtf8(value);
    if (std::string_view(ascii).starts_with(kMarker)) {
      if (auto unescaped = Unescape(std::string_view(ascii).substr(kMarker.size())))
        return *unescaped;
    }
    return value;
  };
  const auto integer = [&](std::wstring_view name) {
    return ParseInteger(text::ToUtf8(get({name}))).value_or(0);
  };
  Values values;
  values.language = integer(L"Language");
  values.soundFile = decode(get({L"alarm_ses_dosyasi"}));
  values.note = decode(ansi ? get({kNoteKeyLatin1}) : get({kNoteKeyTurkish, kNoteKeyLatin1}));
  values.repeat = integer(L"Alarm_tekrar") != 0;
  return values;
}

enum class Saved { kAll, kSome, kFailed };

// Saves the values as a whole: the file's content with the four keys set goes to a new file
// beside it (whose plain ASCII name the profile functions can always spell), is flushed to the
// disk and then takes the old file's place in one step. A save cut short by a crash or a lost
// power leaves either the old file or the new one, never part of one.
//
// ANSI files are written by the profile functions, as always, into the copy. Files in UTF-8 or
// UTF-16, a value too long for the profile functions (only a path can be), and a folder whose
// name neither the code page nor a short name can spell get the same edit from our own text
// (IniText.h), in the file's own encoding.
//
// `quiet`: every key that can be kept is kept, even after one that could not. Otherwise the
// first key that fails ends the save and the old file stays as it was.
Saved Save(Platform& platform, const std::wstring& path, const Values& values, bool quiet) {
  const std::uint32_t codePage = platform.GetACP();
  std::string original;
  if (FileExists(platform, path)) {
    // Writing the file anew without its old content would lose the user's own lines.
    auto bytes = ReadBytes(platform, path);
    if (!bytes) return Saved::kFailed;
    original = std::move(*bytes);
  }
  const text::Encoding encoding = text::Detect(original);
  const std::array<Entry, 4> entries = Entries(platform, codePage, values);
  const bool keepSound = values.soundFile.size() <= kMaxPathChars;

  const std::wstring copy = platform.GetTempFileNameW(FolderOf(path), L"nf", 0);
  if (copy.empty()) return Saved::kFailed;
  std::optional<std::string> spelled;
  bool ownText = encoding != text::Encoding::kAnsi;
  for (const Entry& entry : entries) ownText = ownText || entry.value.size() > kMaxValueBytes;
  if (!ownText) {
    spelled = SpelledPath(platform, codePage, copy);
    ownText = !spelled;
  }

  bool ok = true;
  bool all = keepSound;
  if (ownText) {
    const bool ansi = encoding == text::Encoding::kAnsi;
    const auto value = [&](const Entry& entry, const std::wstring& wide) {
      return ansi ? AsLatin1(entry.value) : UnicodeValue(wide);
    };
    std::wstring file = text::Decode(original, encoding);
    const TextEntry textEntries[] = {
        {{L"Language"}, L"Language", AsLatin1(entries[0].value)},
        {{L"alarm_ses_dosyasi"}, L"alarm_ses_dosyasi", value(entries[1], values.soundFile)},
        {ansi ? std::vector<std::wstring_view>{kNoteKeyLatin1}
              : std::vector<std::wstring_view>{kNoteKeyTurkish, kNoteKeyLatin1},
         ansi ? kNoteKeyLatin1 : kNoteKeyTurkish, value(entries[2], values.note)},
        {{L"Alarm_tekrar"}, L"Alarm_tekrar", AsLatin1(entries[3].value)}};
    for (size_t i = 0; i < 4; ++i) {
      if (i == 1 && !keepSound) continue;
      file = text::Store(file, L"Ayarlar", textEntries[i].names, textEntries[i].newName,
                         textEntries[i].value);
    }
    const std::string bytes = text::Encode(file, encoding);
    ok = WriteThrough(platform, copy, &bytes);
  } else {
    ok = WriteThrough(platform, copy, &original);
    for (size_t i = 0; ok && i < entries.size(); ++i) {
      const bool stored =
          (i != 1 || keepSound) && Store(platform, *spelled, entries[i].key, entries[i].value);
      all = all && stored;
      if (!stored && !quiet) ok = false;
    }
    ok = ok && WriteThrough(platform, copy, nullptr);
  }
  ok = ok &&
       platform.MoveFileExW(copy, path, win::kMoveFileReplaceExisting | win::kMoveFileWriteThrough);
  if (!ok) {
    platform.DeleteFileW(copy);
    return Saved::kFailed;
  }
  return all ? Saved::kAll : Saved::kSome;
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
  return Escape(text::ToUtf8(text));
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
  const std::optional<std::string> bytes = ReadBytes(platform, path);
  const text::Encoding encoding = bytes ? text::Detect(*bytes) : text::Encoding::kAnsi;
  std::optional<std::string> file;
  if (encoding == text::Encoding::kAnsi) file = SpelledPath(platform, codePage, path);
  Values values;
  if (file) {
    values.language = ParseInteger(ReadRaw(platform, *file, kLanguageKey)).value_or(0);
    values.soundFile = DecodeValue(platform, codePage, ReadRaw(platform, *file, kSoundFileKey));
    values.note = DecodeValue(platform, codePage, ReadRaw(platform, *file, kNoteKey));
    values.repeat = ParseInteger(ReadRaw(platform, *file, kRepeatKey)).value_or(0) != 0;
  } else if (bytes) {
    values = ReadText(platform, codePage, *bytes, encoding);
  }
  values.note = Limited(std::move(values.note));
  return values;
}

void Write(Platform& platform, const std::wstring& path, const Values& values) {
  // Refused before anything is written, with what is wrong: the user can mend it and close.
  if (values.note.size() > kNoteMaxChars) {
    throw Error(L"The reminder note is too long to be saved in " + path + L" (at most " +
                std::to_wstring(kNoteMaxChars) + L" characters)");
  }
  if (values.soundFile.size() > kMaxPathChars) {
    throw Error(L"The alarm sound file is no path: it is longer than " +
                std::to_wstring(kMaxPathChars) + L" characters, more than a path can be");
  }
  if (Save(platform, path, values, false) != Saved::kAll)
    throw Error(L"Unable to write to " + path);
}

bool WriteQuietly(Platform& platform, const std::wstring& path, const Values& values) noexcept {
  try {
    // Nobody is left to tell: the most that can be kept is kept, the note cut to what fits and
    // a sound "path" that can be none left out.
    Values kept = values;
    kept.note = Limited(std::move(kept.note));
    return Save(platform, path, kept, true) == Saved::kAll && values.note.size() <= kNoteMaxChars;
  } catch (...) {
    return false;
  }
}

}  // namespace nf::settings
