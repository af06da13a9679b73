#include <gtest/gtest.h>

#include "fake/AppFixture.h"
#include "fake/PrivilegeStep.h"
#include "power/WindowsExit.h"

namespace nf::test {
namespace {

// Takes the first list by value, so the shared kPrivilegeStep stays unchanged while the copy
// grows: its six calls plus one exit call give seven.
std::vector<std::string> Then(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// How a system call the exit sequence makes answers.
enum class Answer { Succeeds, Fails };
constexpr auto Succeeds = Answer::Succeeds;
constexpr auto Fails = Answer::Fails;
// The platform ids of GetVersionEx.
constexpr std::uint32_t kWin9x = 1, kWinNt = 2, kOtherPlatform = 3;

std::vector<std::string> Privileged(const char* exitCall) {
  return Then(kPrivilegeStep, {exitCall});
}

TEST(WindowsExit, CallSequenceByFamilyFlagsAndFailingSteps) {
  struct Case {
    const char* what;
    std::uint32_t platformId = kWinNt;
    std::uint32_t flags;
    Answer token = Succeeds, lookup = Succeeds, exit = Succeeds;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {.what = "NT power off",
       .flags = 0x0C,
       .expected = Privileged("ExitWindowsEx(0xC, 0x80000000)")},
      {.what = "NT restart",
       .flags = 0x06,
       .expected = Privileged("ExitWindowsEx(0x6, 0x80000000)")},
      {.what = "NT log off still takes the privilege",
       .flags = 0,
       .expected = Privileged("ExitWindowsEx(0x0, 0x80000000)")},
      {.what = "NT token refused",
       .flags = 0x0C,
       .token = Fails,
       .expected = {"GetVersionExA", "GetCurrentProcess", "OpenProcessToken(0xFFFF, 0x28)",
                    "ExitWindowsEx(0xC, 0x80000000)"}},
      {.what = "NT privilege unknown",
       .flags = 0x06,
       .lookup = Fails,
       .exit = Fails,
       .expected = {"GetVersionExA", "GetCurrentProcess", "OpenProcessToken(0xFFFF, 0x28)",
                    "LookupPrivilegeValueA(NULL, SeShutdownPrivilege)", "CloseHandle(0x70)",
                    "ExitWindowsEx(0x6, 0x80000000)"}},
      {.what = "9x skips the privilege",
       .platformId = kWin9x,
       .flags = 0x0C,
       .expected = {"GetVersionExA", "ExitWindowsEx(0xC, 0x80000000)"}},
      {.what = "other platform skips it too",
       .platformId = kOtherPlatform,
       .flags = 0,
       .exit = Fails,
       .expected = {"GetVersionExA", "ExitWindowsEx(0x0, 0x80000000)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakePlatform platform;
    platform.platformId = c.platformId;
    platform.openTokenSucceeds = c.token == Answer::Succeeds;
    platform.lookupPrivilegeSucceeds = c.lookup == Answer::Succeeds;
    platform.exitWindowsSucceeds = c.exit == Answer::Succeeds;
    EXPECT_EQ(power::WindowsExit(platform, c.flags), c.exit == Answer::Succeeds);
    EXPECT_EQ(platform.calls, c.expected);
  }
}

// The two families of the task list: the NT rows, and the 9x rows.
enum class Family { Nt, Win9x };
constexpr auto Nt = Family::Nt;
constexpr auto Win9x = Family::Win9x;
// Whether a pick is refused with a warning.
enum class Warning { None, Shown };
constexpr auto Warned = Warning::Shown;

class Tasks : public AppFixture {
 protected:
  void Start(Family family) {
    Destroy();
    platform.platformId = family == Nt ? kWinNt : kWin9x;
    Build();
    ShowMain();
    platform.calls.clear();
    platform.messageBoxes.clear();
  }
};

// Picking a row runs the check; a refused row warns and falls back to row 0.
TEST_F(Tasks, SelectionCheckByFamilyIndexAndCapability) {
  const std::vector<std::string> kSuspendQuery = {"IsPwrSuspendAllowed"};
  const std::vector<std::string> kHibernateQuery = {"IsPwrHibernateAllowed"};
  struct Case {
    Family family = Nt;
    int pick;
    Answer allowed = Fails;  // answer of whichever query is asked
    std::vector<std::string> queries = {};
    Warning warning = Warning::None;
    int finalIndex;
  };
  const Case cases[] = {
      {.pick = 2, .allowed = Succeeds, .queries = kSuspendQuery, .finalIndex = 2},
      {.pick = 2, .queries = kSuspendQuery, .warning = Warned, .finalIndex = 0},
      {.pick = 3, .allowed = Succeeds, .queries = kHibernateQuery, .finalIndex = 3},
      {.pick = 3, .queries = kHibernateQuery, .warning = Warned, .finalIndex = 0},
      {.pick = 1, .finalIndex = 1},
      {.pick = 4, .finalIndex = 4},
      {.pick = 5, .finalIndex = 5},
      {.pick = 6, .finalIndex = 6},
      {.family = Win9x, .pick = 2, .allowed = Succeeds, .queries = kSuspendQuery, .finalIndex = 2},
      {.family = Win9x, .pick = 2, .queries = kSuspendQuery, .warning = Warned, .finalIndex = 0},
      // 9x: row 3 is log off, never a hibernation query.
      {.family = Win9x, .pick = 3, .finalIndex = 3},
      {.family = Win9x, .pick = 4, .finalIndex = 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.family == Nt ? "NT" : "9x") << " row " << c.pick
                                    << (c.allowed == Answer::Succeeds ? " allowed" : " refused"));
    Start(c.family);
    platform.suspendAllowed = platform.hibernateAllowed = c.allowed == Answer::Succeeds;
    int changes = 0;
    auto check = Form1->cxComboBox1.OnChange;
    Form1->cxComboBox1.OnChange = [&] {
      ++changes;
      check();
    };
    Form1->cxComboBox1.UserSelect(c.pick);
    std::vector<std::string> queries = platform.CallsStartingWith("IsPwr");
    EXPECT_EQ(queries, c.queries);
    EXPECT_EQ(platform.messageBoxes.size(), c.warning == Warning::Shown ? 1u : 0u);
    EXPECT_EQ(Form1->cxComboBox1.ItemIndex(), c.finalIndex);
    EXPECT_EQ(changes, c.warning == Warning::Shown ? 2 : 1);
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
    Start(Nt);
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
  // Loaded with the process's own error mode given back.
  const std::vector<std::string> kLoadUser32 = {"SetErrorMode(0x8000)", "LoadLibraryA(user32.dll)",
                                                "SetErrorMode(0x1)"};
  const std::vector<std::string> kLocked =
      Then(kLoadUser32,
           {"GetProcAddress(0x7700, LockWorkStation)", "LockWorkStation", "FreeLibrary(0x7700)"});
  enum class Schedule { Disarmed, Armed };
  enum class Presence { Present, Missing };
  struct Case {
    const char* what;
    Schedule schedule = Schedule::Armed;
    Presence user32 = Presence::Present;
    Presence lock = Presence::Present;
    std::vector<std::string> calls;
    Warning warning = Warning::None;
  };
  const Case cases[] = {
      {.what = "present", .calls = kLocked},
      {.what = "missing",
       .lock = Presence::Missing,
       .calls =
           Then(kLoadUser32, {"GetProcAddress(0x7700, LockWorkStation)",
                              "MessageBoxW(Your system is not support this task., Nightfold, 0x30)",
                              "FreeLibrary(0x7700)"}),
       .warning = Warned},
      {.what = "user32 not loadable", .user32 = Presence::Missing, .calls = kLoadUser32},
      {.what = "disarmed stays disarmed", .schedule = Schedule::Disarmed, .calls = kLocked},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start(Nt);
    Form1->cxComboBox1.SetItemIndex(4);
    if (c.schedule == Schedule::Armed) Form1->cxButton1.Click();
    int startClicks = 0;
    auto click = Form1->cxButton1.OnClick;
    Form1->cxButton1.OnClick = [&] {
      ++startClicks;
      click();
    };
    platform.calls.clear();
    platform.user32Loads = c.user32 == Presence::Present;
    // A mode of the process's own, which the lock must give back as it found it.
    platform.errorMode = 0x1;
    platform.hasLockWorkStation = c.lock == Presence::Present;
    Form1->LockSession();
    // Disarming lets the machine sleep again before the lock.
    const std::vector<std::string> release = {"PowerClearRequest(0x900, 1)",
                                              "CloseHandle(power request 0x900)"};
    EXPECT_EQ(platform.calls, c.schedule == Schedule::Armed ? Then(release, c.calls) : c.calls);
    EXPECT_EQ(startClicks, c.schedule == Schedule::Armed ? 1 : 0);
    EXPECT_FALSE(Form1->JvClock1.AlarmEnabled());
    EXPECT_EQ(Form1->cxButton1.Caption(), L"Başlat");
    EXPECT_EQ(Form1->cxComboBox1.ItemIndex(), c.warning == Warning::Shown ? 0 : 4);
  }
}

}  // namespace
}  // namespace nf::test
