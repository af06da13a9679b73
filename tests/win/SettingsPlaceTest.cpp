// Where the settings live, asked of the real system: the folder's permissions for the user's
// token, and the user's application-data folder.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <string>

#include "fake/FakePlatform.h"
#include "platform/win32/Win32Platform.h"
#include "settings/SettingsPlace.h"

namespace nf::test {
namespace {

namespace fs = std::filesystem;

class ExeInFolder : public platform::Win32Platform {
 public:
  std::wstring modulePath;
  std::wstring GetModuleFileNameW() override { return modulePath; }
};

TEST(SettingsPlaceOnTheSystem, AFolderTheUserMayWriteKeepsTheFileBesideTheExe) {
  const fs::path folder =
      fs::path(::testing::TempDir()) / ("nightfold-place-" + std::to_string(GetCurrentProcessId()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  ExeInFolder platform;
  platform.modulePath = (folder / "Nightfold.exe").wstring();

  EXPECT_TRUE(settings::FolderTakesNewFile(platform, folder.wstring()));
  EXPECT_EQ(Narrow(settings::ChooseIniPath(platform)),
            Narrow((folder / "Nightfold.ini").wstring()));
  // Asked without making anything there.
  EXPECT_TRUE(fs::is_empty(folder));
  fs::remove_all(folder);
}

TEST(SettingsPlaceOnTheSystem, TheRoamingApplicationDataFolderIsAnExistingFolder) {
  platform::Win32Platform platform;
  const std::wstring folder = platform.SHGetKnownFolderPath_RoamingAppData(win::kKfFlagCreate);
  ASSERT_FALSE(folder.empty());
  EXPECT_NE(folder.back(), L'\\') << Narrow(folder);
  const DWORD attributes = GetFileAttributesW(folder.c_str());
  ASSERT_NE(attributes, INVALID_FILE_ATTRIBUTES) << Narrow(folder);
  EXPECT_NE(attributes & FILE_ATTRIBUTE_DIRECTORY, 0u) << Narrow(folder);
}

TEST(SettingsPlaceOnTheSystem, AccessCheckTakesAnImpersonationTokenAndGrantsTheTemporaryFolder) {
  platform::Win32Platform platform;
  const fs::path folder = fs::path(::testing::TempDir());
  const std::string descriptor = platform.GetFileSecurityW(folder.wstring());
  ASSERT_FALSE(descriptor.empty());
  KernelHandle token = 0;
  ASSERT_TRUE(platform.OpenProcessToken(platform.GetCurrentProcess(),
                                        win::kTokenQuery | win::kTokenDuplicate, token));
  bool granted = false;
  // The process's own token is a primary one, which AccessCheck refuses.
  EXPECT_FALSE(platform.AccessCheck(descriptor, token, win::kFileAddFile, granted));
  KernelHandle impersonation = 0;
  ASSERT_TRUE(platform.DuplicateToken(token, impersonation));
  EXPECT_TRUE(platform.AccessCheck(descriptor, impersonation, win::kFileAddFile, granted));
  EXPECT_TRUE(granted) << "the temporary folder takes new files";
  platform.CloseHandle(impersonation);
  platform.CloseHandle(token);
}

}  // namespace
}  // namespace nf::test
