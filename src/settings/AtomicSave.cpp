#include "settings/AtomicSave.h"

#include "platform/Paths.h"

namespace nf::settings {

// The name is the program's own and plain ASCII, so that the profile functions can always spell
// it, and it is the same at every save of one settings file: a copy that a save cut short left
// behind is written over and put in place by the next save, and never lingers. Each settings
// file in a folder has a copy of its own name, and only one copy of the program runs per
// settings file, so no save running elsewhere can be using this one.
std::wstring CopyPathFor(const std::wstring& path) {
  std::wstring folder = FolderOf(path);
  if (folder.back() != L'\\') folder += L'\\';
  return folder + L"Nightfold-save-" + HexDigits(FoldedHash(FileNameOf(path)), 8) + L".tmp";
}

Written WriteThrough(Platform& platform, const std::wstring& path, const std::string* bytes,
                     std::uint32_t disposition) {
  const KernelHandle file =
      platform.CreateFileW(path, win::kGenericWrite, 0, disposition, win::kFileAttributeNormal);
  if (file == kInvalidHandleValue) return Written::kNotOpened;
  bool ok = true;
  if (bytes && !bytes->empty()) {
    std::uint32_t written = 0;
    ok = platform.WriteFile(file, *bytes, written) && written == bytes->size();
  }
  ok = ok && platform.FlushFileBuffers(file);
  return platform.CloseHandle(file) && ok ? Written::kDone : Written::kFailed;
}

bool PutInPlace(Platform& platform, const std::wstring& copy, const std::wstring& path) {
  return platform.MoveFileExW(copy, path,
                              win::kMoveFileReplaceExisting | win::kMoveFileWriteThrough);
}

}  // namespace nf::settings
