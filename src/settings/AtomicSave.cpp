#include "settings/AtomicSave.h"

#include "platform/Paths.h"

namespace nf::settings {

namespace {

// MAX_PATH: the longest path, its terminator included, that the calls take without the
// extended-length prefix.
constexpr std::size_t kMaxPath = 260;

// How many other names a save tries when its copy's own name is taken.
constexpr int kFreshNames = 8;

// Whether a failure is another program holding the file for a moment.
bool HeldByAnother(std::uint32_t error) {
  return error == win::kErrorSharingViolation || error == win::kErrorAccessDenied;
}

// Whether patience allows one more try after this failure; pauses before it.
bool PauseForAnotherTry(Platform& platform, Patience& patience) {
  if (!HeldByAnother(platform.GetLastError())) return false;
  if (patience.leftMilliseconds < kRetryPauseMilliseconds) return false;
  patience.leftMilliseconds -= kRetryPauseMilliseconds;
  platform.Sleep(kRetryPauseMilliseconds);
  return true;
}

KernelHandle CreateNew(Platform& platform, const std::wstring& path) {
  // A link of that name is a name taken like any other: CREATE_NEW fails on it whether it
  // leads anywhere or not, and the flag keeps the call from ever acting on its target.
  return platform.CreateFileW(path, win::kGenericWrite, win::kFileShareRead, win::kCreateNew,
                              win::kFileAttributeNormal | win::kFileFlagOpenReparsePoint);
}

// A path without the extended-length prefix of a final path.
std::wstring WithoutPrefix(const std::wstring& path) {
  if (path.rfind(L"\\\\?\\UNC\\", 0) == 0) return L"\\" + path.substr(7);
  if (path.rfind(L"\\\\?\\", 0) == 0 && path.size() >= 7 && path[5] == L':') return path.substr(4);
  return path;
}

// A copy a save cut short left: a plain file, neither a folder nor a link (whose attributes are
// its own, never its target's), that is itself the file its name reaches: some systems (Wine)
// show a link with a plain file's attributes and delete what it leads to, and only its final
// path then tells it apart. `copy` lies in a folder spelled as its final path is.
bool IsLeftCopy(Platform& platform, const std::wstring& copy) {
  const std::uint32_t attributes = platform.GetFileAttributesW(copy);
  if (attributes == win::kInvalidFileAttributes ||
      (attributes & (win::kFileAttributeDirectory | win::kFileAttributeReparsePoint)) != 0)
    return false;
  return FoldedHash(WithoutPrefix(FileReached(platform, copy))) == FoldedHash(WithoutPrefix(copy));
}

}  // namespace

KernelHandle OpenPatiently(Platform& platform, Patience& patience, const std::wstring& path,
                           std::uint32_t desiredAccess, std::uint32_t shareMode,
                           std::uint32_t disposition) {
  for (;;) {
    const KernelHandle file = platform.CreateFileW(path, desiredAccess, shareMode, disposition,
                                                   win::kFileAttributeNormal);
    if (file != kInvalidHandleValue || !PauseForAnotherTry(platform, patience)) return file;
  }
}

// The name is the program's own and plain ASCII, so that the profile functions can always spell
// it, and it is the same at every save of one settings file: a copy that a save cut short left
// behind is taken up by the next save, and never lingers. Each settings file in a folder has a
// copy of its own name, and only one copy of the program runs per settings file, so no save
// running elsewhere can be using this one.
std::wstring CopyPathFor(const std::wstring& path, int fresh) {
  std::wstring folder = FolderOf(path);
  if (folder.back() != L'\\') folder += L'\\';
  const std::wstring own = L"Nightfold-save-" + HexDigits(FoldedHash(FileNameOf(path)), 8);
  const std::wstring copy = folder + own + (fresh ? L"-" + std::to_wstring(fresh) : L"") + L".tmp";
  // Longer than the settings file's path, it may need the prefix that one did without.
  if (copy.size() < kMaxPath || copy.rfind(L"\\\\?\\", 0) == 0) return copy;
  if (copy.rfind(L"\\\\", 0) == 0) return L"\\\\?\\UNC\\" + copy.substr(2);
  return L"\\\\?\\" + copy;
}

std::optional<Copy> MakeCopy(Platform& platform, const std::wstring& path) {
  for (int fresh = 0; fresh <= kFreshNames; ++fresh) {
    const std::wstring copy = CopyPathFor(path, fresh);
    KernelHandle file = CreateNew(platform, copy);
    if (file == kInvalidHandleValue) {
      const std::uint32_t error = platform.GetLastError();
      if (error != win::kErrorFileExists && error != win::kErrorAlreadyExists) {
        // The folder takes no new file; a name freed a moment ago may still be going, though.
        if (fresh == 0) return std::nullopt;
        continue;
      }
      if (IsLeftCopy(platform, copy) && platform.DeleteFileW(copy))
        file = CreateNew(platform, copy);
    }
    if (file != kInvalidHandleValue) return Copy{copy, file};
  }
  return std::nullopt;
}

Written WriteAndClose(Platform& platform, KernelHandle file, const std::string* bytes) {
  bool ok = true;
  if (bytes && !bytes->empty()) {
    std::uint32_t written = 0;
    ok = platform.WriteFile(file, *bytes, written) && written == bytes->size();
  }
  ok = ok && platform.FlushFileBuffers(file);
  return platform.CloseHandle(file) && ok ? Written::kDone : Written::kFailed;
}

Written WriteThrough(Platform& platform, Patience& patience, const std::wstring& path,
                     const std::string* bytes, std::uint32_t disposition) {
  const KernelHandle file =
      OpenPatiently(platform, patience, path, win::kGenericWrite, win::kFileShareRead, disposition);
  if (file == kInvalidHandleValue) return Written::kNotOpened;
  return WriteAndClose(platform, file, bytes);
}

bool PutInPlace(Platform& platform, Patience& patience, const std::wstring& copy,
                const std::wstring& path) {
  for (;;) {
    if (platform.MoveFileExW(copy, path,
                             win::kMoveFileReplaceExisting | win::kMoveFileWriteThrough))
      return true;
    if (!PauseForAnotherTry(platform, patience)) return false;
  }
}

std::wstring FileReached(Platform& platform, const std::wstring& path) {
  const KernelHandle file =
      platform.CreateFileW(path, win::kFileReadAttributes,
                           win::kFileShareRead | win::kFileShareWrite | win::kFileShareDelete,
                           win::kOpenExisting, win::kFileAttributeNormal);
  if (file == kInvalidHandleValue) return path;
  const std::wstring reached = platform.GetFinalPathNameByHandleW(file);
  platform.CloseHandle(file);
  if (reached.empty()) return path;
  // The profile functions take no prefix; a path too long to go without one keeps it.
  const std::wstring plain = WithoutPrefix(reached);
  return plain.size() < kMaxPath ? plain : reached;
}

}  // namespace nf::settings
