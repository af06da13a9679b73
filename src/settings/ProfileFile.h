#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "settings/Keys.h"
#include "settings/ValueForm.h"

// The settings file through the system's ANSI profile functions: how files written by earlier
// versions and edited by hand have always been read and written.
namespace nf::settings {

// The name under which the ANSI profile functions reach `path`, which must exist: its own
// spelling in the code page, else its short name (a folder or file named in letters the code
// page lacks). Nothing when neither can be spelled (a volume without short names).
std::optional<std::string> SpelledPath(Platform& platform, std::uint32_t codePage,
                                       const std::wstring& path);

// Every key of the file `file` (as SpelledPath gives it).
Values ReadProfile(Platform& platform, std::uint32_t codePage, const std::string& file);

// Whether the profile functions can take the value at all.
bool ProfileTakes(const std::string& value);

// Writes the entries' values under their keys into `file`, in order; a value the file then
// does not hold whole counts as not written, as does a key left out. `quiet`: every key is
// tried; otherwise the first that fails ends the writing. Returns whether all were written.
bool StoreProfile(Platform& platform, const std::string& file, const std::vector<Entry>& entries,
                  bool quiet);

}  // namespace nf::settings
