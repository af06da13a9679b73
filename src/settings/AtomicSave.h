#pragma once

#include <optional>
#include <string>

#include "platform/Platform.h"
#include "settings/Keys.h"

// The file as a whole: read at once, and saved so that a save cut short leaves the old file or
// the new one, never part of one.
namespace nf::settings {

// The file's bytes; nothing when it cannot be opened.
std::optional<std::string> ReadBytes(Platform& platform, const std::wstring& path);

enum class Saved { kAll, kSome, kFailed };

// Saves the values into the file at `path`, keeping everything else the file holds.
// `quiet`: every key that can be kept is kept, even after one that could not (kSome when one
// could not, or was left out). Otherwise the first key that fails ends the save and the old file
// stays as it was (kFailed).
Saved Save(Platform& platform, const std::wstring& path, const Values& values, bool quiet);

}  // namespace nf::settings
