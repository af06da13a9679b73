#pragma once

#include <cstdint>
#include <string>

#include "platform/Platform.h"

// A file replaced in one step: its new content goes to a copy beside it, is flushed to the
// disk, and the copy then takes the file's place, so that a save cut short leaves the old file
// or the new one, never part of one.
namespace nf::settings {

// The copy a save of the settings file at `path` writes before it puts it in place.
std::wstring CopyPathFor(const std::wstring& path);

enum class Written { kDone, kFailed, kNotOpened };

// Writes `bytes` (when given) as the whole content of `path`, opened with `disposition`, and
// makes sure the file's content is on the disk before it returns.
Written WriteThrough(Platform& platform, const std::wstring& path, const std::string* bytes,
                     std::uint32_t disposition);

// Puts `copy` in the place of `path` in one step, written through to the disk.
bool PutInPlace(Platform& platform, const std::wstring& copy, const std::wstring& path);

}  // namespace nf::settings
