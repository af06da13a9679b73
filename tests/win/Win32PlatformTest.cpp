#include <gtest/gtest.h>
#include <windows.h>

#include <cwctype>
#include <string>

#include "fake/FakePlatform.h"
#include "platform/win32/SystemLibrary.h"
#include "platform/win32/Win32Platform.h"

namespace nf::test {
namespace {

// The seam must answer like the system's own entry points, looked up afresh here.
TEST(Win32Platform, CapabilityQueriesAnswerLikePowrprof) {
  platform::Win32Platform platform;
  HMODULE powrprof = LoadLibraryW(L"powrprof.dll");
  ASSERT_NE(powrprof, nullptr);
  using Query = BOOLEAN(WINAPI*)();
  auto suspend = reinterpret_cast<Query>(
      reinterpret_cast<void*>(GetProcAddress(powrprof, "IsPwrSuspendAllowed")));
  auto hibernate = reinterpret_cast<Query>(
      reinterpret_cast<void*>(GetProcAddress(powrprof, "IsPwrHibernateAllowed")));
  ASSERT_NE(suspend, nullptr);
  ASSERT_NE(hibernate, nullptr);
  EXPECT_EQ(platform.IsPwrSuspendAllowed(), suspend() != 0);
  EXPECT_EQ(platform.IsPwrHibernateAllowed(), hibernate() != 0);
  FreeLibrary(powrprof);
}

// The seam reads the capabilities at the places Windows 10 and later put them: AoAc at 0x14,
// HiberFileType at 0x16 of the 76-byte structure (the SDK header here still calls them spare).
TEST(Win32Platform, PowerCapabilitiesAnswerLikeCallNtPowerInformation) {
  platform::Win32Platform platform;
  HMODULE powrprof = LoadLibraryW(L"powrprof.dll");
  ASSERT_NE(powrprof, nullptr);
  using Call = LONG(WINAPI*)(int, void*, ULONG, void*, ULONG);
  auto call = reinterpret_cast<Call>(
      reinterpret_cast<void*>(GetProcAddress(powrprof, "CallNtPowerInformation")));
  ASSERT_NE(call, nullptr);
  unsigned char raw[76] = {};
  ASSERT_EQ(call(4 /* SystemPowerCapabilities */, nullptr, 0, raw, sizeof raw), 0);
  PowerCapabilities got;
  ASSERT_TRUE(platform.CallNtPowerInformation_SystemPowerCapabilities(got));
  const PowerCapabilities expected{.systemS1 = raw[3] != 0,
                                   .systemS2 = raw[4] != 0,
                                   .systemS3 = raw[5] != 0,
                                   .systemS4 = raw[6] != 0,
                                   .hiberFilePresent = raw[8] != 0,
                                   .aoAc = raw[0x14] != 0,
                                   .hiberFileType = raw[0x16]};
  EXPECT_EQ(got, expected);
  FreeLibrary(powrprof);
}

// The keep-awake calls as the seam makes them. Wine 8 (measured) exports the power request
// functions but answers PowerCreateRequest with INVALID_HANDLE_VALUE and
// ERROR_CALL_NOT_IMPLEMENTED, which is what sends the program to the execution state; a system
// that creates the request must also set, clear and close it.
TEST(Win32Platform, PowerRequestIsCreatedSetAndClearedWhereTheSystemHasThem) {
  platform::Win32Platform platform;
  SetLastError(0);
  const KernelHandle request = platform.PowerCreateRequest(L"Nightfold: test at 23:30");
  if (request == kInvalidHandleValue) {
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CALL_NOT_IMPLEMENTED));
  } else {
    ASSERT_NE(request, 0u);
    EXPECT_TRUE(platform.PowerSetRequest(request, win::kPowerRequestSystemRequired));
    EXPECT_TRUE(platform.PowerClearRequest(request, win::kPowerRequestSystemRequired));
    EXPECT_TRUE(platform.CloseHandle(request));
  }
}

// The thread's continuous state: set, then given back as held when it is cleared.
TEST(Win32Platform, ExecutionStateIsHeldUntilItIsSetAgain) {
  platform::Win32Platform platform;
  const std::uint32_t before =
      platform.SetThreadExecutionState(win::kEsContinuous | win::kEsSystemRequired);
  EXPECT_NE(before, 0u) << "refused";
  const std::uint32_t held = platform.SetThreadExecutionState(win::kEsContinuous);
  EXPECT_EQ(held, win::kEsContinuous | win::kEsSystemRequired);
  EXPECT_EQ(platform.SetThreadExecutionState(win::kEsContinuous), win::kEsContinuous);
}

TEST(Win32Platform, FindsLockWorkStationInUser32AndReleasesIt) {
  platform::Win32Platform platform;
  const unsigned previous = platform.SetErrorMode(0x8000);
  const ModuleHandle user32 = platform.LoadLibraryA("user32.dll");
  EXPECT_EQ(platform.SetErrorMode(previous), 0x8000u);
  ASSERT_NE(user32, 0u);
  const ProcAddress lock = platform.GetProcAddress(user32, "LockWorkStation");
  EXPECT_EQ(lock, reinterpret_cast<ProcAddress>(
                      GetProcAddress(reinterpret_cast<HMODULE>(user32), "LockWorkStation")));
  EXPECT_NE(lock, 0u);
  EXPECT_EQ(platform.GetProcAddress(user32, "NoSuchFunctionAnywhere"), 0u);
  EXPECT_TRUE(platform.FreeLibrary(user32));
  EXPECT_EQ(platform.LoadLibraryA("no-such-library-here.dll"), 0u);
}

// The DLLs the program loads on first use: every function it names is found, in a DLL of
// that name from the Windows folder (the system folder, or for the common controls the copy
// the activation context picks), at the entry point the loader would bind, and the DLL stays
// loaded.
TEST(SystemLibrary, FindsEveryLateBoundFunctionInTheSystemsCopyOfItsDll) {
  wchar_t windows[MAX_PATH] = {};
  ASSERT_GT(GetWindowsDirectoryW(windows, MAX_PATH), 0u);
  const auto lower = [](std::wstring text) {
    for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(c));
    return text;
  };
  for (const auto& table : platform::win32::kEveryTable) {
    for (const platform::win32::LateBoundFunction& f : table) {
      SCOPED_TRACE(f.name);
      const FARPROC proc = platform::win32::SystemProc(f.library, f.name);
      ASSERT_NE(proc, nullptr) << "not found; error " << GetLastError();
      HMODULE module = nullptr;
      ASSERT_TRUE(GetModuleHandleExW(
          GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
          reinterpret_cast<LPCWSTR>(proc), &module))
          << "the DLL was not left loaded";
      EXPECT_EQ(proc, GetProcAddress(module, f.name));
      wchar_t path[MAX_PATH] = {};
      GetModuleFileNameW(module, path, MAX_PATH);
      const std::wstring file = lower(path);
      EXPECT_EQ(0u, file.rfind(lower(windows) + L"\\", 0)) << test::Narrow(file);
      // Found in another DLL only as an export the named one forwards (ole32's CoInitializeEx
      // lives in combase).
      if (!file.ends_with(L"\\" + lower(f.library))) {
        const HMODULE named = GetModuleHandleW(f.library);
        ASSERT_NE(named, nullptr) << test::Narrow(file);
        EXPECT_EQ(proc, GetProcAddress(named, f.name)) << test::Narrow(file);
      }
    }
  }
}

// A missing function and a missing DLL fail in ways the caller can tell apart.
TEST(SystemLibrary, MissingFunctionOrDllSetsItsError) {
  struct Case {
    const wchar_t* library;
    const char* function;
    DWORD error;
  };
  const Case cases[] = {
      {.library = L"winmm.dll",
       .function = "NoSuchFunctionAnywhere",
       .error = ERROR_PROC_NOT_FOUND},
      {.library = L"no-such-library-here.dll",
       .function = "PlaySoundW",
       .error = ERROR_MOD_NOT_FOUND},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.function);
    SetLastError(0);
    EXPECT_EQ(platform::win32::SystemProc(c.library, c.function), nullptr);
    EXPECT_EQ(GetLastError(), c.error);
  }
}

TEST(Win32Platform, PrivilegeStepEnablesShutdownOnARealToken) {
  platform::Win32Platform platform;
  KernelHandle token = 0;
  ASSERT_TRUE(platform.OpenProcessToken(platform.GetCurrentProcess(), 0x28, token));
  ASSERT_NE(token, 0u);
  TokenPrivileges1 wanted;
  ASSERT_TRUE(platform.LookupPrivilegeValueA("SeShutdownPrivilege", wanted.luid));
  EXPECT_EQ(wanted.luid, (Luid{19, 0}));  // SE_SHUTDOWN_PRIVILEGE, fixed by the system
  wanted.privilegeCount = 1;
  wanted.attributes = 2;
  TokenPrivileges1 previous;
  std::uint32_t returnLength = 0;
  EXPECT_TRUE(platform.AdjustTokenPrivileges(token, false, wanted, 16, &previous, &returnLength));

  // The token now reports the privilege enabled.
  DWORD size = 0;
  GetTokenInformation(reinterpret_cast<HANDLE>(token), TokenPrivileges, nullptr, 0, &size);
  std::vector<unsigned char> buffer(size);
  ASSERT_TRUE(GetTokenInformation(reinterpret_cast<HANDLE>(token), TokenPrivileges, buffer.data(),
                                  size, &size));
  const auto* privileges = reinterpret_cast<const TOKEN_PRIVILEGES*>(buffer.data());
  bool enabled = false;
  for (DWORD i = 0; i < privileges->PrivilegeCount; ++i) {
    const LUID_AND_ATTRIBUTES& p = privileges->Privileges[i];
    if (p.Luid.LowPart == 19 && p.Luid.HighPart == 0) enabled = (p.Attributes & 2) != 0;
  }
  EXPECT_TRUE(enabled);
  EXPECT_TRUE(platform.CloseHandle(token));
}

}  // namespace
}  // namespace nf::test
