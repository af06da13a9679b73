#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Platform.h"
#include "settings/Keys.h"

// How values stand in the file. A value is written as its bytes in the system's ANSI code page,
// exactly as always, unless that would lose something: a character the code page lacks, or a
// line break (the file holds one line per key). Such a value is written as
//
//   {utf8}<the text in UTF-8, percent-escaped>
//
// where "%XY" (two hex digits, written upper-case) stands for the byte XY. Escaped are "%"
// itself, every byte below 0x20 (line breaks, tabs), 0x7F, every byte from 0x80 on, and a space
// at the very end (the profile functions trim trailing blanks); every other byte stands for
// itself. The stored value is thus plain ASCII and reads the same under any code page. A text
// that itself begins with "{utf8}" is escaped too, so that it comes back unchanged.
//
// Reading: a value that begins with the marker and decodes (valid escapes, valid UTF-8) is
// that text. One that does not decode was not written by us (a hand edit): it is taken as
// plain text, marker and all. Everything else is plain ANSI, as files have always been.
//
// Lone UTF-16 surrogates are carried as their own three-byte sequences, so that any text a
// field can hold comes back exactly.
namespace nf::settings {

// Integer as the file holds it: "0x"/"0X" and at least one more character is hexadecimal,
// anything else decimal with an optional sign. Nothing for text that is not an int.
std::optional<int> ParseInteger(std::string_view text);

// Flags for WideCharToMultiByte that make it report, rather than best-fit, what the code page
// lacks.
std::uint32_t NoBestFitFlags(std::uint32_t codePage);

// A text as an ANSI file stores it, in the given code page, and back.
std::string EncodeValue(Platform& platform, std::uint32_t codePage, const std::wstring& text);
std::wstring DecodeValue(Platform& platform, std::uint32_t codePage, const std::string& bytes);

// A text as a file in UTF-8 or UTF-16 stores it: itself, unless a line break or another control
// character, a lone surrogate (which an editor would not keep) or a text that begins with the
// marker calls for the escaped form; and back.
std::wstring EncodeUnicodeValue(const std::wstring& text);
std::wstring DecodeUnicodeValue(const std::wstring& stored);

// The key's value in `values` as an ANSI file stores it: an integer in decimal digits with a
// leading "-" when negative, a boolean as "1" or "0", a text as EncodeValue makes it.
std::string StoredValue(Platform& platform, std::uint32_t codePage, const Key& key,
                        const Values& values);
// The same for a file in UTF-8 or UTF-16: numbers alike, a text as EncodeUnicodeValue makes it.
std::wstring StoredUnicodeValue(const Key& key, const Values& values);
// Sets the key's field from what the file holds: `integer` is the stored text read as an
// integer (nothing when it is none), `text()` the stored text decoded. A missing or unreadable
// number is 0, and a boolean is true when its number is not 0.
template <class Text>
void SetField(Values& values, const Key& key, std::optional<int> integer, Text&& text) {
  if (const auto* field = std::get_if<int Values::*>(&key.field)) {
    values.*(*field) = integer.value_or(0);
  } else if (const auto* flag = std::get_if<bool Values::*>(&key.field)) {
    values.*(*flag) = integer.value_or(0) != 0;
  } else {
    values.*std::get<std::wstring Values::*>(key.field) = text();
  }
}

// A key with its value as an ANSI file stores it (StoredValue), and whether this save leaves
// it out.
struct Entry {
  const Key* key = nullptr;
  std::string value{};
  bool leftOut = false;
};
// Every key in its order, for a save into an ANSI file.
std::vector<Entry> Entries(Platform& platform, std::uint32_t codePage, const Values& values);

// The key's text is longer than the file keeps.
bool TooLong(const Key& key, const Values& values);
// A save that cannot speak leaves the key out: a kLeftOut text longer than its limit.
bool LeftOut(const Key& key, const Values& values);
// Texts of kCut keys cut to their limits, never inside a surrogate pair.
Values CutToLimits(Values values);

}  // namespace nf::settings
