#include <gtest/gtest.h>

#include "fake/AppFixture.h"
#include "fake/PrivilegeStep.h"
#include "power/WindowsExit.h"

namespace nf::test {
namespace {

std::vector<std::string> Then(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(WindowsExit, CallSequenceByFamilyFlagsAndFailingSteps) {
  struct Case {
    const char* what;
    std::uint32_t platformId;
    std::uint32_t flags;
    bool tokenOk, lookupOk, exitOk;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {.what = "NT power off",
       .platformId = 2,
       .flags = 0x0C,
       .tokenOk = true,
       .lookupOk = true,
       .exitOk = true,
       .expected = Then(kPrivilegeStep, {"ExitWindowsEx(0xC, 0x80000000)"})},
      {.what = "NT restart",
       .platformId = 2,
       .flags = 0x06,
       .tokenOk = true,
       .lookupOk = true,
       .exitOk = true,
       .expected = Then(kPrivilegeStep, {"ExitWindowsEx(0x6, 0x80000000)"})},
      {.what = "NT log off still takes the privilege",
       .platformId = 2,
       .flags = 0,
       .tokenOk = true,
       .lookupOk = true,
       .exitOk = true,
       .expected = Then(kPrivilegeStep, {"ExitWindowsEx(0x0, 0x80000000)"})},
      {.what = "NT token refused",
       .platformId = 2,
       .flags = 0x0C,
       .tokenOk = false,
       .lookupOk = true,
       .exitOk = true,
       .expected = {"GetVersionExA", "GetCurrentProcess", "OpenProcessToken(0xFFFF, 0x28)",
                    "ExitWindowsEx(0xC, 0x80000000)"}},
      {.what = "NT privilege unknown",
       .platformId = 2,
       .flags = 0x06,
       .tokenOk = true,
       .lookupOk = false,
       .exitOk = false,
       .expected = {"GetVersionExA", "GetCurrentProcess", "OpenProcessToken(0xFFFF, 0x28)",
                    "LookupPrivilegeValueA(NULL, SeShutdownPrivilege)", "CloseHandle(0x70)",
                    "ExitWindowsEx(0x6, 0x80000000)"}},
      {.what = "9x skips the privilege",
       .platformId = 1,
       .flags = 0x0C,
       .tokenOk = true,
       .lookupOk = true,
       .exitOk = true,
       .expected = {"GetVersionExA", "ExitWindowsEx(0xC, 0x80000000)"}},
      {.what = "other platform skips it too",
       .platformId = 3,
       .flags = 0,
       .tokenOk = true,
       .lookupOk = true,
       .exitOk = false,
       .expected = {"GetVersionExA", "ExitWindowsEx(0x0, 0x80000000)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakePlatform platform;
    platform.platformId = c.platformId;
    platform.openTokenSucceeds = c.tokenOk;
    platform.lookupPrivilegeSucceeds = c.lookupOk;
    platform.exitWindowsSucceeds = c.exitOk;
    EXPECT_EQ(power::WindowsExit(platform, c.flags), c.exitOk);
    EXPECT_EQ(platform.calls, c.expected);
  }
}

class Tasks : public AppFixture {
 protected:
  void Start(bool nt) {
    Destroy();
    platform.platformId = nt ? 2 : 1;
    Build();
    ShowMain();
    platform.calls.clear();
    platform.messageBoxes.clear();
  }
};

// Picking a row runs the check; a refused row warns and falls back to row 0.
TEST_F(Tasks, SelectionCheckByFamilyIndexAndCapability) {
  struct Case {
    bool nt;
    int pick;
    bool allowed;  // answer of whichever query is asked
    std::vector<std::string> queries;
    bool warned;
    int finalIndex;
  };
  const Case cases[] = {
      {.nt = true,
       .pick = 2,
       .allowed = true,
       .queries = {"IsPwrSuspendAllowed"},
       .warned = false,
       .finalIndex = 2},
      {.nt = true,
       .pick = 2,
       .allowed = false,
       .queries = {"IsPwrSuspendAllowed"},
       .warned = true,
       .finalIndex = 0},
      {.nt = true,
       .pick = 3,
       .allowed = true,
       .queries = {"IsPwrHibernateAllowed"},
       .warned = false,
       .finalIndex = 3},
      {.nt = true,
       .pick = 3,
       .allowed = false,
       .queries = {"IsPwrHibernateAllowed"},
       .warned = true,
       .finalIndex = 0},
      {.nt = true, .pick = 1, .allowed = false, .queries = {}, .warned = false, .finalIndex = 1},
      {.nt = true, .pick = 4, .allowed = false, .queries = {}, .warned = false, .finalIndex = 4},
      {.nt = true, .pick = 5, .allowed = false, .queries = {}, .warned = false, .finalIndex = 5},
      {.nt = true, .pick = 6, .allowed = false, .queries = {}, .warned = false, .finalIndex = 6},
      {.nt = false,
       .pick = 2,
       .allowed = true,
       .queries = {"IsPwrSuspendAllowed"},
       .warned = false,
       .finalIndex = 2},
      {.nt = false,
       .pick = 2,
       .allowed = false,
       .queries = {"IsPwrSuspendAllowed"},
       .warned = true,
       .finalIndex = 0},
      {.nt = false,
       .pick = 3,
       .allowed = false,
       .queries = {},
       .warned = false,
       .finalIndex = 3},  // 9x: row 3 is log off, never a hibernation query
      {.nt = false, .pick = 4, .allowed = false, .queries = {}, .warned = false, .finalIndex = 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.nt ? "NT" : "9x") << " row " << c.pick
                                    << (c.allowed ? " allowed" : " refused"));
    Start(c.nt);
    platform.suspendAllowed = platform.hibernateAllowed = c.allowed;
    int changes = 0;
    auto check = Form1->cxComboBox1.OnChange;
    Form1->cxComboBox1.OnChange = [&] {
      ++changes;
      check();
    };
    Form1->cxComboBox1.UserSelect(c.pick);
    std::vector<std::string> queries = platform.CallsStartingWith("IsPwr");
    EXPECT_EQ(queries, c.queries);
    EXPECT_EQ(platform.messageBoxes.size(), c.warned ? 1u : 0u);
    EXPECT_EQ(Form1->cxComboBox1.ItemIndex(), c.finalIndex);
    EXPECT_EQ(changes, c.warned ? 2 : 1);
  }
}

TEST_F(Tasks, ShowNotSupportedTextByLanguageIndex) {
  struct Case {
    int language;
    const char* text;
  };
  const Case cases[] = {{.language = 0, .text = "Sisteminiz bu işlemi desteklemiyor."},
                        {.language = 1, .text = "Your system is not support this task."},
                        {.language = -1, .text = "Your system is not support this task."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    Start(true);
    Form2->cxComboBox1.SetItemIndex(c.language);
    int changes = 0;
    Form1->cxComboBox1.OnChange = [&] { ++changes; };
    Form1->ShowNotSupported();
    ASSERT_EQ(platform.messageBoxes.size(), 1u);
    EXPECT_EQ(Narrow(platform.messageBoxes[0].text), c.text);
    EXPECT_EQ(platform.messageBoxes[0].caption, L"Nightfold");
    EXPECT_EQ(platform.messageBoxes[0].type, 0x30u);
    EXPECT_EQ(Form1->cxComboBox1.ItemIndex(), 0);
    EXPECT_EQ(changes, 0);  // already at row 0: no notification
  }
}

TEST_F(Tasks, LockSessionWithAndWithoutTheLockFunction) {
  struct Case {
    const char* what;
    bool armed;
    bool user32Loads;
    bool hasLock;
    std::vector<std::string> calls;
    bool warned;
  };
  const Case cases[] = {
      {.what = "present",
       .armed = true,
       .user32Loads = true,
       .hasLock = true,
       .calls = {"SetErrorMode(0x8000)", "LoadLibraryA(user32.dll)", "SetErrorMode(0x1)",
                 "GetProcAddress(0x7700, LockWorkStation)", "LockWorkStation",
                 "FreeLibrary(0x7700)"},
       .warned = false},
      {.what = "missing",
       .armed = true,
       .user32Loads = true,
       .hasLock = false,
       .calls = {"SetErrorMode(0x8000)", "LoadLibraryA(user32.dll)", "SetErrorMode(0x1)",
                 "GetProcAddress(0x7700, LockWorkStation)",
                 "MessageBoxW(Your system is not support this task., Nightfold, 0x30)",
                 "FreeLibrary(0x7700)"},
       .warned = true},
      {.what = "user32 not loadable",
       .armed = true,
       .user32Loads = false,
       .hasLock = true,
       .calls = {"SetErrorMode(0x8000)", "LoadLibraryA(user32.dll)", "SetErrorMode(0x1)"},
       .warned = false},
      {.what = "disarmed stays disarmed",
       .armed = false,
       .user32Loads = true,
       .hasLock = true,
       .calls = {"SetErrorMode(0x8000)", "LoadLibraryA(user32.dll)", "SetErrorMode(0x1)",
                 "GetProcAddress(0x7700, LockWorkStation)", "LockWorkStation",
                 "FreeLibrary(0x7700)"},
       .warned = false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start(true);
    Form1->cxComboBox1.SetItemIndex(4);
    if (c.armed) Form1->cxButton1.Click();
    int startClicks = 0;
    auto click = Form1->cxButton1.OnClick;
    Form1->cxButton1.OnClick = [&] {
      ++startClicks;
      click();
    };
    platform.calls.clear();
    platform.user32Loads = c.user32Loads;
    // A mode of the process's own, which the lock must give back as it found it.
    platform.errorMode = 0x1;
    platform.hasLockWorkStation = c.hasLock;
    Form1->LockSession();
    // Disarming lets the machine sleep again before the lock.
    const std::vector<std::string> release = {"PowerClearRequest(0x900, 1)",
                                              "CloseHandle(power request 0x900)"};
    EXPECT_EQ(platform.calls, c.armed ? Then(release, c.calls) : c.calls);
    EXPECT_EQ(startClicks, c.armed ? 1 : 0);
    EXPECT_FALSE(Form1->JvClock1.AlarmEnabled());
    EXPECT_EQ(Form1->cxButton1.Caption(), L"Başlat");
    EXPECT_EQ(Form1->cxComboBox1.ItemIndex(), c.warned ? 0 : 4);
  }
}

}  // namespace
}  // namespace nf::test
