#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "settings/IniText.h"
#include "settings/Keys.h"
#include "settings/ValueForm.h"

// Which way a read or a save of the settings file goes, found once from the file and the
// values, and the read and the save that take it. ANSI files are read and written by the
// system's profile functions, as always; files an editor saved in UTF-8 or UTF-16, values longer
// than the profile functions take (only a path can be), and files whose name neither the code
// page nor a short name can spell are read and edited as text of our own (EditorText.h), in the
// file's own encoding.
namespace nf::settings {

struct FileRoute {
  std::uint32_t codePage = 0;
  // A file of that name exists (a folder is no file).
  bool exists = false;
  // The file's bytes: empty when there is no file, nothing when it cannot be read.
  std::optional<std::string> bytes{};
  text::Encoding encoding = text::Encoding::kAnsi;
  // For a save into an ANSI file, the values as it holds them.
  std::vector<Entry> ansiEntries{};
  // Our own text reads and writes the file, whatever its name: it is in UTF-8 or UTF-16, or
  // a value is more than the profile functions take.
  bool ownText = false;
};

// The file at `path` as a read finds it: only its encoding can call for our own text.
FileRoute ExamineForRead(Platform& platform, const std::wstring& path);
// The file at `path` as a save of `values` finds it: its encoding or a value can.
FileRoute ExamineForSave(Platform& platform, const std::wstring& path, const Values& values);

// The name under which the profile functions read and write `target` (the examined file, or
// its copy beside it once that exists); nothing when our own text does. It is asked of the
// file they would work on, and only once that exists: only an existing file has a short name.
std::optional<std::string> ProfileName(Platform& platform, const FileRoute& route,
                                       const std::wstring& target);

// Every key of the file at `path`; nothing when no file of that name exists.
std::optional<Values> ReadFile(Platform& platform, const std::wstring& path);

enum class Saved { kAll, kSome, kFailed };

// Saves the values into the file at `path`, keeping everything else the file holds, through a
// copy beside it (AtomicSave.h); when no copy can be made beside the file (a folder the user may
// not write holding a settings file the user may), the file is written where it is: a settings
// file that can be written is always written. `quiet`: every key that can be kept is kept, even
// after one that could not (kSome when one could not, or was left out). Otherwise the first key
// that fails ends the save and the old file stays as it was (kFailed). A settings file that is
// a link is saved into the file it leads to, and stays a link. A file that another program
// holds for a moment is waited for, a short while (AtomicSave.h), less for a quiet save, the one
// made while the session ends.
Saved SaveFile(Platform& platform, const std::wstring& path, const Values& values, bool quiet);

}  // namespace nf::settings
