#include "settings/ProfileFile.h"

#include <string_view>
#include <utility>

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
// 4 464 of 70 000 bytes kept): a longer value never goes to them.
constexpr std::size_t kMaxValueBytes = 32766;
// Values at least this long are read back after writing, in case a platform keeps only part of
// a long value while reporting success.
constexpr std::size_t kVerifyFrom = 1024;

std::string ReadRaw(Platform& platform, const std::string& file, std::string_view key) {
  std::uint32_t size = kFirstReadSize;
  for (;;) {
    ProfileString got =
        platform.GetPrivateProfileStringA(kSection, std::string(key), "", size, file);
    if (got.returned + 1 < size || size >= kMaxReadSize) return std::move(got.value);
    size *= 2;
  }
}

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

bool Store(Platform& platform, const std::string& file, std::string_view key,
           const std::string& value) {
  if (!ProfileTakes(value)) return false;
  if (!platform.WritePrivateProfileStringA(kSection, std::string(key), value, file)) return false;
  if (value.size() < kVerifyFrom) return true;
  // A value the platform cut counts as not written: the user keeps it on the screen and is
  // told, instead of finding part of it gone next time.
  return Core(ReadRaw(platform, file, key)) == Core(value);
}

}  // namespace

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

Values ReadProfile(Platform& platform, std::uint32_t codePage, const std::string& file) {
  Values values;
  for (const Key& key : kKeys) {
    const std::string stored = ReadRaw(platform, file, key.ansiName);
    SetField(values, key, ParseInteger(stored),
             [&] { return DecodeValue(platform, codePage, stored); });
  }
  return values;
}

bool ProfileTakes(const std::string& value) { return value.size() <= kMaxValueBytes; }

bool StoreProfile(Platform& platform, const std::string& file, const std::vector<Entry>& entries,
                  bool quiet) {
  bool all = true;
  for (const Entry& entry : entries) {
    const bool stored = !entry.leftOut && Store(platform, file, entry.key->ansiName, entry.value);
    all = all && stored;
    if (!stored && !quiet) break;
  }
  return all;
}

}  // namespace nf::settings
