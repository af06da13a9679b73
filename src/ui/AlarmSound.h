#pragma once

#include <string>

#include "platform/Platform.h"

namespace nf::ui {

// The extended-length form of an absolute path ("\\?\C:\...", "\\?\UNC\server\share\..."),
// which the file functions take beyond the classic 260-character limit; any other path as it
// is.
std::wstring ExtendedPath(const std::wstring& path);

// The reminder's alarm sound. A path the sound call can read is handed to it by name. The
// sound call takes a name of at most 256 characters with its terminator, the older file
// opening beneath it stops at 128, and it reads the name in the ANSI code page on the way: a
// longer path, or one with a letter that code page cannot spell, is read whole (through its
// extended-length form beyond the classic 260-character limit) and played from memory, looped
// or once alike.
class AlarmSound {
 public:
  // The longest path handed to the sound call by name.
  static constexpr std::size_t kLongestNamedPath = 127;
  // The longest path the file functions take without its extended-length form.
  static constexpr std::size_t kLongestPlainPath = 259;
  // The largest file played from memory; a larger one goes to the sound call by name, which
  // then gives the system's own answer.
  static constexpr std::size_t kLargestInMemory = 256u << 20;

  explicit AlarmSound(Platform& platform) : platform_(platform) {}

  // Whether `path` names an existing file, read in the form the file functions take.
  bool Exists(const std::wstring& path) const;
  // Starts the sound of a file that Exists(); the call's answer is not looked at.
  void Play(const std::wstring& path, bool loop);
  // Stops whatever plays; only then is the memory of a sound played from it given back.
  void Stop();

 private:
  // Whether the sound call can take `path` by name: short enough, and every letter spelled
  // in the ANSI code page.
  bool TakenByName(const std::wstring& path) const;
  // The whole file, or nothing when it cannot be read or is larger than kLargestInMemory.
  bool ReadWhole(const std::wstring& path, std::string& bytes) const;

  Platform& platform_;
  std::string playing_;
};

}  // namespace nf::ui
