#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The settings file as text of our own reading, for the files the system's ANSI profile
// functions would misread: files an editor saved in UTF-8 or UTF-16, and files whose name the
// ANSI code page cannot spell. Section and key names are found as the profile functions find
// them; values are read and replaced in their lines, every other line stays as it was.
// This stands in for the system's INI reader and writer where they are not robust: they read an
// editor's Unicode file as ANSI bytes (and then add a second note key), and they crash on or cut
// values too long for them, so keep it rather than handing such files back to them.
namespace nf::settings::text {

enum class Encoding {
  kAnsi,     // the system's ANSI code page, no byte-order mark: what the profile functions write
  kUtf8,     // UTF-8 without a byte-order mark (today's Notepad)
  kUtf8Bom,  // UTF-8 with a byte-order mark
  kUtf16Le,  // UTF-16 little-endian with a byte-order mark ("Unicode" in Notepad)
  kUtf16Be,  // UTF-16 big-endian with a byte-order mark
};

// A byte-order mark decides; without one, bytes that are valid UTF-8 and not plain ASCII are
// UTF-8. A file the profile functions wrote always holds the note key's byte 0xFD, which
// UTF-8 never has, so such files stay ANSI.
Encoding Detect(std::string_view bytes);

// The file's text. ANSI bytes become the characters of the same number (U+0000-U+00FF), so
// that names match on the very bytes the profile functions compare and every byte comes back
// from Encode unchanged. Encode writes the byte-order mark of the encoding.
std::wstring Decode(std::string_view bytes, Encoding encoding);
std::string Encode(std::wstring_view text, Encoding encoding);

// The value of the first line in `section` whose key is one of `keys` (blanks around names
// and values trimmed, one pair of enclosing quotes stripped, ASCII letters matched without
// regard to case), preferring the first non-empty one when the key is there more than once.
// Nothing when no such key is there.
std::optional<std::wstring> Lookup(const std::wstring& file, std::wstring_view section,
                                   const std::vector<std::wstring_view>& keys);

// The file with the key set to `value`: the first line with one of `keys` keeps its key's
// spelling and gets the value, further such lines in the section go; without one, `newKey`
// goes after the section's last line, and a missing section is added at the end. Lines end in
// CR LF.
std::wstring Store(const std::wstring& file, std::wstring_view section,
                   const std::vector<std::wstring_view>& keys, std::wstring_view newKey,
                   std::wstring_view value);

}  // namespace nf::settings::text
