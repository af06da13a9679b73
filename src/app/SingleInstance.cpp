#include "app/SingleInstance.h"

#include <cstdint>

#include "platform/Paths.h"
#include "settings/AtomicSave.h"

namespace nf::app {

namespace {

std::wstring KeyOf(std::uint64_t hash) { return L"Nightfold-" + HexDigits(hash, 16); }

}  // namespace

std::wstring InstanceKey(Platform& platform, const std::wstring& given) {
  // A settings file that is a link is the file it leads to, wherever the link lies.
  const std::wstring iniPath = settings::FileReached(platform, given);
  // The settings file itself may not exist yet, its folder does.
  const KernelHandle folder =
      platform.CreateFileW(FolderOf(iniPath), win::kFileReadAttributes,
                           win::kFileShareRead | win::kFileShareWrite | win::kFileShareDelete,
                           win::kOpenExisting, win::kFileFlagBackupSemantics);
  if (folder == kInvalidHandleValue) return InstanceKey(iniPath);
  FileIdentity identity;
  const bool known = platform.GetFileInformationByHandle(folder, identity);
  platform.CloseHandle(folder);
  if (!known) return InstanceKey(iniPath);
  const std::wstring place =
      HexDigits(identity.volumeSerial, 8) + L":" + HexDigits(identity.fileIndex, 16) + L"\\";
  return KeyOf(FoldedHash(FileNameOf(iniPath), FoldedHash(place)));
}

std::wstring InstanceKey(const std::wstring& iniPath) { return KeyOf(FoldedHash(iniPath)); }

InstanceLock::InstanceLock(Platform& platform, const std::wstring& key) : platform_(platform) {
  const MutexResult made = platform.CreateMutexW(L"Local\\" + key);
  mutex_ = made.handle;
  if (mutex_) {
    first_ = made.lastError != win::kErrorAlreadyExists;
  } else {
    // A copy elevated, or run as another user, holds a lock this one may not open: it is there
    // all the same. Without a mutex for any other reason nothing can be told apart: run rather
    // than refuse to start.
    first_ = made.lastError != win::kErrorAccessDenied;
  }
}

InstanceLock::~InstanceLock() {
  if (mutex_) platform_.CloseHandle(mutex_);
}

void EndSecondStart(Platform& platform, const InstanceLock& lock, const std::wstring& iniPath,
                    const std::function<bool()>& summon) {
  if (summon() || !lock.Opened()) return;
  platform.MessageBoxW(0,
                       L"Another program holds the lock that Nightfold takes on its settings "
                       L"file\n\n" +
                           iniPath +
                           L"\n\nand no running copy of Nightfold answers. Nightfold cannot "
                           L"start until that program ends.",
                       L"Nightfold", win::kMbOk | win::kMbIconError);
}

}  // namespace nf::app
