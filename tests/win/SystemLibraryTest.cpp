// The DLLs the program loads after start: the loader is asked to take what each depends on from
// the system folder alone, and a system that refuses that request is asked the old way. This
// program's imports of the two loader calls are pointed at stand-ins that record each request
// and, for the older system, refuse the search flags as it does.
#include <gtest/gtest.h>
#include <windows.h>

#include <cwctype>
#include <string>
#include <vector>

#include "fake/FakePlatform.h"
#include "platform/win32/SystemLibrary.h"
#include "platform/win32/VisualStyles.h"
#include "platform/win32/Win32Platform.h"
#include "win/ImportPatch.h"

namespace nf::test {
namespace {

struct LoaderRequest {
  std::string call;  // "LoadLibraryExW" or "LoadLibraryW"
  std::wstring file;
  DWORD flags = 0;
};

// What the stand-ins saw, and whether they play a system without the search flags.
struct Loader {
  std::vector<LoaderRequest> requests;
  bool refusesSearchFlags = false;
};
Loader* loader = nullptr;

constexpr DWORD kSearchFlags = 0x0000FF00;

// The system's own entry points: this program's imports lead to the stand-ins.
template <class Fn>
Fn Real(const char* name) {
  return reinterpret_cast<Fn>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), name)));
}

HMODULE WINAPI StandInLoadLibraryExW(LPCWSTR file, HANDLE reserved, DWORD flags) {
  loader->requests.push_back({"LoadLibraryExW", file, flags});
  if (loader->refusesSearchFlags && (flags & kSearchFlags)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  static const auto real = Real<decltype(&LoadLibraryExW)>("LoadLibraryExW");
  return real(file, reserved, flags);
}

HMODULE WINAPI StandInLoadLibraryW(LPCWSTR file) {
  loader->requests.push_back({"LoadLibraryW", file, 0});
  static const auto real = Real<decltype(&LoadLibraryW)>("LoadLibraryW");
  return real(file);
}

std::wstring Lower(std::wstring text) {
  for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(c));
  return text;
}

std::wstring SystemFolder() {
  wchar_t folder[MAX_PATH] = {};
  const UINT n = GetSystemDirectoryW(folder, MAX_PATH);
  return std::wstring(folder, n);
}

std::string Describe(const std::vector<LoaderRequest>& requests) {
  std::string out;
  for (const LoaderRequest& r : requests) {
    char flags[16];
    wsprintfA(flags, "0x%X", static_cast<unsigned>(r.flags));
    out += r.call + "(" + Narrow(Lower(r.file)) + ", " + flags + ") ";
  }
  return out;
}

enum class System { kWithSearchFlags, kWithoutSearchFlags };

class SystemLibraryLoading : public ::testing::Test {
 protected:
  void SetUp() override {
    loader = &seen;
    ASSERT_TRUE(ex.Applied() && plain.Applied()) << "this program imports no loader call";
  }
  void TearDown() override { loader = nullptr; }

  Loader seen;
  // Taken back before `seen` goes.
  ImportPatch ex{"kernel32.dll", "LoadLibraryExW", reinterpret_cast<void*>(&StandInLoadLibraryExW)};
  ImportPatch plain{"kernel32.dll", "LoadLibraryW", reinterpret_cast<void*>(&StandInLoadLibraryW)};
};

TEST_F(SystemLibraryLoading, DependenciesComeFromTheSystemFolderOrTheOldWayWhereThatIsRefused) {
  const std::wstring system = Lower(SystemFolder());
  platform::Win32Platform platform;
  struct Case {
    const char* what;
    System system;
    HMODULE (*load)(platform::Win32Platform&);
    std::string requests;  // as Describe gives them
  };
  const std::string winmm = Narrow(system) + "\\winmm.dll";
  const std::string user32 = Narrow(system) + "\\user32.dll";
  const Case cases[] = {
      {"a late-bound DLL", System::kWithSearchFlags,
       [](platform::Win32Platform&) { return platform::win32::LoadFromSystemFolder(L"winmm.dll"); },
       "LoadLibraryExW(" + winmm + ", 0x800) "},
      {"a late-bound DLL on the older system", System::kWithoutSearchFlags,
       [](platform::Win32Platform&) { return platform::win32::LoadFromSystemFolder(L"winmm.dll"); },
       "LoadLibraryExW(" + winmm + ", 0x800) LoadLibraryW(" + winmm + ", 0x0) "},
      {"user32 for locking the session", System::kWithSearchFlags,
       [](platform::Win32Platform& p) {
         return reinterpret_cast<HMODULE>(p.LoadLibraryA("user32.dll"));
       },
       "LoadLibraryExW(" + user32 + ", 0x800) "},
      {"user32 on the older system", System::kWithoutSearchFlags,
       [](platform::Win32Platform& p) {
         return reinterpret_cast<HMODULE>(p.LoadLibraryA("user32.dll"));
       },
       "LoadLibraryExW(" + user32 + ", 0x800) LoadLibraryW(" + user32 + ", 0x0) "},
      {"the common controls in their activation context", System::kWithSearchFlags,
       [](platform::Win32Platform&) { return platform::win32::LoadCommonControls(); },
       "LoadLibraryExW(comctl32.dll, 0x800) "},
      {"the common controls on the older system", System::kWithoutSearchFlags,
       [](platform::Win32Platform&) { return platform::win32::LoadCommonControls(); },
       "LoadLibraryExW(comctl32.dll, 0x800) LoadLibraryW(comctl32.dll, 0x0) "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    seen.requests.clear();
    seen.refusesSearchFlags = c.system == System::kWithoutSearchFlags;
    const HMODULE module = c.load(platform);
    ASSERT_NE(module, nullptr) << "error " << GetLastError();
    EXPECT_EQ(Describe(seen.requests), c.requests);
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(module, path, MAX_PATH);
    wchar_t windows[MAX_PATH] = {};
    GetWindowsDirectoryW(windows, MAX_PATH);
    EXPECT_EQ(Lower(path).rfind(Lower(windows) + L"\\", 0), 0u) << Narrow(path);
    FreeLibrary(module);
  }
}

// Only the refused search is asked again: a DLL that is not there stays not found, with the
// loader's own error.
TEST_F(SystemLibraryLoading, AMissingDllIsNotAskedForTheOldWay) {
  SetLastError(0);
  EXPECT_EQ(platform::win32::LoadFromSystemFolder(L"no-such-library-here.dll"), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
  ASSERT_EQ(seen.requests.size(), 1u) << Describe(seen.requests);
  EXPECT_EQ(seen.requests[0].call, "LoadLibraryExW");
}

}  // namespace
}  // namespace nf::test
