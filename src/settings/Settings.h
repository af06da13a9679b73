#pragma once

#include <optional>
#include <string>

#include "platform/Platform.h"
#include "settings/Keys.h"

namespace nf::settings {

// The settings file: a Windows INI file next to the executable, read and written through the
// system's ANSI profile functions, so that files written by earlier versions and edited by hand
// keep working (ProfileFile.h). Files an editor saved in UTF-8 or UTF-16, and files the profile
// functions cannot name, are read and edited as text of our own (EditorText.h); which way a
// read or a save goes is found once (FileRoute.h). Every save replaces the file as a whole
// (AtomicSave.h). Values hold the settings, kKeys says where each is kept (Keys.h).

// The executable's path with its extension replaced by ".ini". The extension starts at the
// last "." after the last "\" or ":"; a name without one gets ".ini" appended.
std::wstring IniPathFor(const std::wstring& modulePath);
// The settings file of the running executable, named after the executable's long name.
std::wstring IniPath(Platform& platform);

// Reads the file at `path`; nothing when no file of that name exists (a folder is no file).
// Keys that are missing or unreadable get their defaults; a text longer than its key's limit
// is cut to it.
std::optional<Values> Read(Platform& platform, const std::wstring& path);
// Writes all keys in their order into a copy of the file that then replaces it. A text longer
// than its key's limit is refused before anything is written, with an Error that says so. A key
// that cannot be stored whole throws Error("Unable to write to <path>"): the keys after it are
// not written and the file stays as it was.
void Write(Platform& platform, const std::wstring& path, const Values& values);
// The same writes for when nothing may be shown: every key is tried, failures are swallowed,
// a note longer than its limit is kept cut and an overlong sound path is left out.
// Returns whether all were stored whole.
bool WriteQuietly(Platform& platform, const std::wstring& path, const Values& values) noexcept;

}  // namespace nf::settings
