#include <gtest/gtest.h>

#include "fake/AppFixture.h"
#include "power/WindowsExit.h"

namespace nf::test {
namespace {

const std::vector<std::string> kPrivilegeStep = {
    "GetVersionExA",
    "GetCurrentProcess",
    "OpenProcessToken(0xFFFF, 0x28)",
    "LookupPrivilegeValueA(NULL, SeShutdownPrivilege)",
    "AdjustTokenPrivileges(0x70, FALSE, count 1 luid 19 attr 2, 16, buffer, len=0)",
    "CloseHandle(0x70)",
};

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
      {"NT power off", 2, 0x0C, true, true, true,
       Then(kPrivilegeStep, {"ExitWindowsEx(0xC, 0x0)"})},
      {"NT restart", 2, 0x06, true, true, true, Then(kPrivilegeStep, {"ExitWindowsEx(0x6, 0x0)"})},
      {"NT log off still takes the privilege", 2, 0, true, true, true,
       Then(kPrivilegeStep, {"ExitWindowsEx(0x0, 0x0)"})},
      {"NT token refused",
       2,
       0x0C,
       false,
       true,
       true,
       {"GetVersionExA", "GetCurrentProcess", "OpenProcessToken(0xFFFF, 0x28)",
        "ExitWindowsEx(0xC, 0x0)"}},
      {"NT privilege unknown",
       2,
       0x06,
       true,
       false,
       false,
       {"GetVersionExA", "GetCurrentProcess", "OpenProcessToken(0xFFFF, 0x28)",
        "LookupPrivilegeValueA(NULL, SeShutdownPrivilege)", "CloseHandle(0x70)",
        "ExitWindowsEx(0x6, 0x0)"}},
      {"9x skips the privilege",
       1,
       0x0C,
       true,
       true,
       true,
       {"GetVersionExA", "ExitWindowsEx(0xC, 0x0)"}},
      {"other platform skips it too",
       3,
       0,
       true,
       true,
       false,
       {"GetVersionExA", "ExitWindowsEx(0x0, 0x0)"}},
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
      {true, 2, true, {"IsPwrSuspendAllowed"}, false, 2},
      {true, 2, false, {"IsPwrSuspendAllowed"}, true, 0},
      {true, 3, true, {"IsPwrHibernateAllowed"}, false, 3},
      {true, 3, false, {"IsPwrHibernateAllowed"}, true, 0},
      {true, 1, false, {}, false, 1},
      {true, 4, false, {}, false, 4},
      {true, 5, false, {}, false, 5},
      {true, 6, false, {}, false, 6},
      {false, 2, true, {"IsPwrSuspendAllowed"}, false, 2},
      {false, 2, false, {"IsPwrSuspendAllowed"}, true, 0},
      {false, 3, false, {}, false, 3},  // 9x: row 3 is log off, never a hibernation query
      {false, 4, false, {}, false, 4},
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
  const Case cases[] = {{0, "Sisteminiz bu işlemi desteklemiyor."},
                        {1, "Your system is not support this task."},
                        {-1, "Your system is not support this task."}};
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
      {"present",
       true,
       true,
       true,
       {"SetErrorMode(0x8000)", "LoadLibraryA(user32.dll)", "SetErrorMode(0x1)",
        "GetProcAddress(0x7700, LockWorkStation)", "LockWorkStation", "FreeLibrary(0x7700)"},
       false},
      {"missing",
       true,
       true,
       false,
       {"SetErrorMode(0x8000)", "LoadLibraryA(user32.dll)", "SetErrorMode(0x1)",
        "GetProcAddress(0x7700, LockWorkStation)",
        "MessageBoxW(Your system is not support this task., Nightfold, 0x30)",
        "FreeLibrary(0x7700)"},
       true},
      {"user32 not loadable",
       true,
       false,
       true,
       {"SetErrorMode(0x8000)", "LoadLibraryA(user32.dll)", "SetErrorMode(0x1)"},
       false},
      {"disarmed stays disarmed",
       false,
       true,
       true,
       {"SetErrorMode(0x8000)", "LoadLibraryA(user32.dll)", "SetErrorMode(0x1)",
        "GetProcAddress(0x7700, LockWorkStation)", "LockWorkStation", "FreeLibrary(0x7700)"},
       false},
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
    EXPECT_EQ(platform.calls, c.calls);
    EXPECT_EQ(startClicks, c.armed ? 1 : 0);
    EXPECT_FALSE(Form1->JvClock1.AlarmEnabled());
    EXPECT_EQ(Form1->cxButton1.Caption(), L"Başlat");
    EXPECT_EQ(Form1->cxComboBox1.ItemIndex(), c.warned ? 0 : 4);
  }
}

}  // namespace
}  // namespace nf::test
