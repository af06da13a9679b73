#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/Platform.h"

// What the fake platform needs of the system's INI files and ANSI code pages, in memory.
namespace nf::test::profile {

// The value of `key` in `section` as the profile functions read it: section and key names
// match without regard to ASCII case (other bytes exactly), the value is trimmed of blanks and
// one pair of enclosing quotes is stripped. Nothing when the key is not there.
std::optional<std::string> Lookup(const std::string& file, const std::string& section,
                                  const std::string& key);

// The file after writing `key=value`, as the profile functions rewrite it: every line ends
// with CR LF, blank lines go, other lines stay; an existing key keeps its spelling and gets the
// new value in its line, a new key goes after the section's last line, a new section at the
// end.
std::string Store(const std::string& file, const std::string& section, const std::string& key,
                  const std::string& value);

// Code pages 1252 and 1254: ASCII, the Latin-1 letters they share, and the six places where
// Turkish letters replace Icelandic ones. Without kWcNoBestFitChars, Turkish letters missing
// from the code page are best-fitted to their ASCII base without being reported, as the system
// does; anything else missing becomes "?" and is reported. Other code pages know only ASCII.
AnsiText ToAnsi(std::uint32_t codePage, std::uint32_t flags, const std::wstring& text);
std::wstring FromAnsi(std::uint32_t codePage, const std::string& bytes);

// Bytes 0x20-0x7E as they are, others as \xNN: readable call lines.
std::string Printable(const std::string& bytes);

}  // namespace nf::test::profile
