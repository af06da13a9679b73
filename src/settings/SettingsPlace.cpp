#include "settings/SettingsPlace.h"

#include "platform/Paths.h"
#include "settings/Settings.h"

namespace nf::settings {

namespace {

bool IsFolder(Platform& platform, const std::wstring& path) {
  const std::uint32_t attributes = platform.GetFileAttributesW(path);
  return attributes != win::kInvalidFileAttributes &&
         (attributes & win::kFileAttributeDirectory) != 0;
}

// The program's folder in the user's application data, made when it is missing; empty when
// there is none to be had.
std::wstring ApplicationDataFolder(Platform& platform) {
  // The profile's own folder may be missing on a fresh profile: the system makes it.
  std::wstring folder = platform.SHGetKnownFolderPath_RoamingAppData(win::kKfFlagCreate);
  if (folder.empty()) return folder;
  if (folder.back() != L'\\') folder += L'\\';
  folder += L"Nightfold";
  if (IsFolder(platform, folder)) return folder;
  // Another copy starting at the same moment may have made it first.
  if (platform.CreateDirectoryW(folder) || IsFolder(platform, folder)) return folder;
  return std::wstring();
}

}  // namespace

bool FolderTakesNewFile(Platform& platform, const std::wstring& folder) {
  KernelHandle token = 0;
  if (!platform.OpenProcessToken(platform.GetCurrentProcess(),
                                 win::kTokenQuery | win::kTokenDuplicate, token)) {
    return true;
  }
  // AccessCheck takes an impersonation token only; the process's is a primary one.
  KernelHandle impersonation = 0;
  const bool duplicated = platform.DuplicateToken(token, impersonation);
  platform.CloseHandle(token);
  if (!duplicated) return true;
  // Nothing to ask the folder's permissions of: as before, beside the exe.
  const std::string descriptor = platform.GetFileSecurityW(folder);
  bool granted = false;
  const bool asked = !descriptor.empty() &&
                     platform.AccessCheck(descriptor, impersonation, win::kFileAddFile, granted);
  platform.CloseHandle(impersonation);
  return !asked || granted;
}

std::wstring ChooseIniPath(Platform& platform) {
  const std::wstring beside = IniPath(platform);
  // The folder first: where it takes a new file, the read that follows is the first to look at
  // the file.
  if (FolderTakesNewFile(platform, FolderOf(beside)) || FileExists(platform, beside)) return beside;
  const std::wstring folder = ApplicationDataFolder(platform);
  if (folder.empty()) return beside;
  return folder + L"\\" + FileNameOf(beside);
}

}  // namespace nf::settings
