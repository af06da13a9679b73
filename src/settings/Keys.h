#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

// The settings and the keys that hold them: every read and write of the file walks kKeys, so
// a new setting is a field of Values and a row of kKeys (and the options window's glue).
namespace nf::settings {

// What the options window holds.
struct Values {
  int language = 0;  // -1 none, 0 Turkish, 1 English
  std::wstring soundFile{};
  std::wstring note{};
  bool repeat = false;
};

// The one section of the file, as the profile functions get it and as our own text has it.
inline constexpr const char* kSection = "Ayarlar";
inline constexpr std::wstring_view kSectionText = L"Ayarlar";

// The longest note the program keeps, in UTF-16 units: all a 2047-byte read of the file gives
// in a single-byte code page, which is far beyond a reminder's line. Longer, the note field's
// layout of one unbroken line (digits, tabs, right-to-left letters) holds its window back
// visibly when it opens, and every keystroke too.
// The file holds it in any form: the profile functions pass on 32 766 bytes of a value, and the
// escaped form takes 6 bytes of marker and at most 9 bytes a unit (a character outside the code
// page: three UTF-8 bytes of three bytes each), 6 + 2047 * 9 = 18 429. A longer note read from
// a file is cut to this length, never inside a surrogate pair.
inline constexpr std::size_t kNoteMaxChars = 2047;
// The longest path the system has, in UTF-16 units; any sound file path up to it is kept.
inline constexpr std::size_t kMaxPathChars = 32767;

// The field a key fills, which is also its kind: an integer, a boolean (an integer that is
// true when not zero) or a text.
using Field = std::variant<int Values::*, bool Values::*, std::wstring Values::*>;

// What becomes of a text longer than its key's limit.
enum class Overlong {
  kCut,      // read cut to the limit; a save that cannot speak keeps it cut
  kLeftOut,  // a save that cannot speak leaves the key out and the file's value as it was
};

struct Key {
  // As the ANSI profile functions get it and an ANSI file holds it: bytes of code page 1254,
  // whatever the system's code page, or files would stop matching when the code page differs.
  // Our own reading of an ANSI file sees each byte as the character of the same number.
  std::string_view ansiName;
  // As an editor shows it in a file it saved in UTF-8 or UTF-16, and as a new key is spelled
  // there; such a file may also hold ansiName's bytes read as Latin-1, which is found too.
  std::wstring_view unicodeName;
  Field field;
  // Texts only: the most UTF-16 units the file keeps (0: no limit of our own), what a longer
  // text becomes when nobody can be told, and what the user is told of it otherwise (given
  // the settings file's path).
  std::size_t maxChars = 0;
  Overlong overlong = Overlong::kCut;
  std::wstring (*tooLong)(const std::wstring& iniPath) = nullptr;
};

// In the order of writing, which is the order of a new file's lines.
inline constexpr std::array<Key, 4> kKeys{{
    {.ansiName = "Language", .unicodeName = L"Language", .field = &Values::language},
    {.ansiName = "alarm_ses_dosyasi",
     .unicodeName = L"alarm_ses_dosyasi",
     .field = &Values::soundFile,
     .maxChars = kMaxPathChars,
     .overlong = Overlong::kLeftOut,
     .tooLong =
         [](const std::wstring&) {
           return L"The alarm sound file is no path: it is longer than " +
                  std::to_wstring(kMaxPathChars) + L" characters, more than a path can be";
         }},
    {.ansiName = "Hat\xFDrlatma_notu",
     .unicodeName = L"Hat\u0131rlatma_notu",
     .field = &Values::note,
     .maxChars = kNoteMaxChars,
     .overlong = Overlong::kCut,
     .tooLong =
         [](const std::wstring& iniPath) {
           return L"The reminder note is too long to be saved in " + iniPath + L" (at most " +
                  std::to_wstring(kNoteMaxChars) + L" characters)";
         }},
    {.ansiName = "Alarm_tekrar", .unicodeName = L"Alarm_tekrar", .field = &Values::repeat},
}};

}  // namespace nf::settings
