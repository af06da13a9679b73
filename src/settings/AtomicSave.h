#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/Platform.h"

// A file replaced in one step: its new content goes to a copy beside it, is flushed to the
// disk, and the copy then takes the file's place, so that a save cut short leaves the old file
// or the new one, never part of one.
namespace nf::settings {

// How long a save waits, all its steps together, for a file that another program (a virus
// scanner, the search indexer, a cloud folder's client) holds for a moment.
struct Patience {
  std::uint32_t leftMilliseconds = 0;
};
// At a close: about a second. Inside the session-end message, which has five seconds in all
// before the system offers to end the program, a good deal less.
inline constexpr std::uint32_t kSavePatienceMilliseconds = 1000;
inline constexpr std::uint32_t kSessionEndPatienceMilliseconds = 300;
// Between two tries.
inline constexpr std::uint32_t kRetryPauseMilliseconds = 50;

// Opens `path` as CreateFileW does, again after a pause while another program holds it (a
// sharing violation, or access denied as a file that is being deleted answers) and patience
// lasts. Others may read what this program has open.
KernelHandle OpenPatiently(Platform& platform, Patience& patience, const std::wstring& path,
                           std::uint32_t desiredAccess, std::uint32_t shareMode,
                           std::uint32_t disposition);

// The copy a save of the settings file at `path` writes before it puts it in place: `fresh` 0
// is the name of the settings file's own, the others the names taken when that one is taken.
std::wstring CopyPathFor(const std::wstring& path, int fresh = 0);

// A copy made new for a save, open for writing.
struct Copy {
  std::wstring path;
  KernelHandle file = kInvalidHandleValue;
};

// Creates the copy for a save of `path`: always a new file, never one that was there and never
// through a link. A plain file of the copy's name is the copy a save cut short left, and is
// deleted and made anew; a name taken by anything else (a link, a folder, a file that cannot be
// deleted) is left alone and the next name tried. Nothing when the folder takes no new file.
std::optional<Copy> MakeCopy(Platform& platform, const std::wstring& path);

enum class Written { kDone, kFailed, kNotOpened };

// Writes `bytes` (when given) into the open `file` from its start, makes sure the content is on
// the disk, and closes it.
Written WriteAndClose(Platform& platform, KernelHandle file, const std::string* bytes);

// Writes `bytes` (when given) as the whole content of `path`, opened with `disposition`, and
// makes sure the file's content is on the disk before it returns.
Written WriteThrough(Platform& platform, Patience& patience, const std::wstring& path,
                     const std::string* bytes, std::uint32_t disposition);

// Puts `copy` in the place of `path` in one step, written through to the disk.
bool PutInPlace(Platform& platform, Patience& patience, const std::wstring& copy,
                const std::wstring& path);

// The file that `path` reaches, every link on the way followed, as a path the file calls take;
// `path` itself when nothing of that name can be opened.
std::wstring FileReached(Platform& platform, const std::wstring& path);

}  // namespace nf::settings
