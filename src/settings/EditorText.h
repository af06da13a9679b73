#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "settings/IniText.h"
#include "settings/Keys.h"
#include "settings/ValueForm.h"

// The settings file read and edited as text of our own (IniText.h), for the files the profile
// functions would misread or cannot reach: files an editor saved in UTF-8 or UTF-16, files
// whose name the code page cannot spell, values longer than the profile functions take.
namespace nf::settings {

// Every key of the file's bytes, which are in `encoding`.
Values ReadText(Platform& platform, std::uint32_t codePage, const std::string& bytes,
                text::Encoding encoding);

// An ANSI file's bytes with the entries' values set, the very bytes the profile functions would
// have written into their lines. Keys left out keep their lines.
std::string StoreAnsiText(const std::string& bytes, const std::vector<Entry>& entries);

// A file in UTF-8 or UTF-16 (`encoding`) with the values set, in its own encoding: the texts
// themselves unless they need the escaped form (StoredUnicodeValue). Keys that a save leaves
// out (LeftOut) keep their lines.
std::string StoreUnicodeText(const std::string& bytes, text::Encoding encoding,
                             const Values& values);

}  // namespace nf::settings
