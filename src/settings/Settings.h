#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Platform.h"

namespace nf::settings {

// The settings file: a Windows INI file next to the executable, read and written only through
// the system's ANSI profile functions, so that files written by earlier versions and edited by
// hand keep working.
inline constexpr const char* kSection = "Ayarlar";
inline constexpr const char* kLanguageKey = "Language";
inline constexpr const char* kSoundFileKey = "alarm_ses_dosyasi";
// "Hatırlatma_notu" as code page 1254 spells it. Always these bytes, whatever the system's
// code page, or files would stop matching when the code page differs.
inline constexpr const char* kNoteKey = "Hat\xFDrlatma_notu";
inline constexpr const char* kRepeatKey = "Alarm_tekrar";

// What the options window holds.
struct Values {
  int language = 0;  // -1 none, 0 Turkish, 1 English
  std::wstring soundFile{};
  std::wstring note{};
  bool repeat = false;
};

// The executable's path with its extension replaced by ".ini". The extension starts at the
// last "." after the last "\" or ":"; a name without one gets ".ini" appended.
std::wstring IniPathFor(const std::wstring& modulePath);
// The settings file of the running executable.
std::wstring IniPath(Platform& platform);

// Integer as the file holds it: "0x"/"0X" and at least one more character is hexadecimal,
// anything else decimal with an optional sign. Nothing for text that is not an int.
std::optional<int> ParseInteger(std::string_view text);

// A value as the file stores it, in the given ANSI code page (see Settings.cpp for the form
// of values that the code page cannot hold).
std::string EncodeValue(Platform& platform, std::uint32_t codePage, const std::wstring& text);
std::wstring DecodeValue(Platform& platform, std::uint32_t codePage, const std::string& bytes);

// Reads the file at `path`; nothing when no file of that name exists (a folder is no file).
// Keys that are missing or unreadable get their defaults.
std::optional<Values> Read(Platform& platform, const std::wstring& path);
// Writes all four keys in their order. A key that cannot be stored whole throws
// Error("Unable to write to <path>") and the keys after it are not written.
void Write(Platform& platform, const std::wstring& path, const Values& values);
// The same writes for when nothing may be shown: every key is tried, failures are swallowed.
// Returns whether all four were stored.
bool WriteQuietly(Platform& platform, const std::wstring& path, const Values& values) noexcept;

}  // namespace nf::settings
