#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "fake/AppFixture.h"
#include "fake/PrivilegeStep.h"
#include "ui/ReminderWindow.h"

namespace nf::test {
namespace {

// The two families of the task list and of the exit sequence.
enum class Family { Nt, Win9x };
constexpr auto Nt = Family::Nt;
constexpr auto Win9x = Family::Win9x;

std::vector<std::string> Exit(Family family, const char* flags) {
  std::vector<std::string> calls =
      family == Nt ? kPrivilegeStep : std::vector<std::string>{"GetVersionExA"};
  calls.push_back(std::string("ExitWindowsEx(") + flags + ", 0x80000000)");
  return calls;
}

std::vector<std::string> Then(std::vector<std::string> calls, const std::string& last) {
  calls.push_back(last);
  return calls;
}

const std::vector<std::string> kLock = {
    "SetErrorMode(0x8000)", "LoadLibraryA(user32.dll)",
    "SetErrorMode(0x0)",    "GetProcAddress(0x7700, LockWorkStation)",
    "LockWorkStation",      "FreeLibrary(0x7700)"};

class Dispatch : public AppFixture {
 protected:
  // Starts on the given family with `index` selected and the schedule armed for 23:30.
  void ArmAt(Family family, int index) {
    Destroy();
    platform.platformId = family == Nt ? 2 : 1;
    platform.SetTime(22, 0);
    Build();
    ShowMain();
    Form1->cxComboBox1.SetItemIndex(index);
    Form1->cxTimeEdit1.SetValue(MakeTime(23, 30));
    Form1->cxButton1.Click();
    ASSERT_TRUE(Form1->JvClock1.AlarmEnabled());
    WhileModal(Form3, [this](widgets::Form& f) {
      reminderSawArmed = Form1->JvClock1.AlarmEnabled();
      reminderShown = true;
      f.Close();
    });
    platform.calls.clear();
    platform.messageBoxes.clear();
  }
  // The clock reaches the alarm minute and ticks.
  void Fire() {
    platform.SetTime(23, 30, 0, 100);
    Form1->JvClock1.Tick();
  }
  // The calls of the power and session operations and of what they show.
  std::vector<std::string> PowerCalls() const {
    std::vector<std::string> calls = platform.CallsOf(
        {"GetVersionExA", "GetCurrentProcess", "OpenProcessToken", "LookupPrivilegeValueA",
         "AdjustTokenPrivileges", "CloseHandle", "ExitWindowsEx", "SetSuspendState",
         "SetSystemPowerState", "IsPwrSuspendAllowed", "IsPwrHibernateAllowed", "SetErrorMode",
         "LoadLibraryA", "GetProcAddress", "LockWorkStation", "FreeLibrary", "MessageBoxW"});
    // The token is the handle watched here; the settings file's handles are the save's own,
    // the power request's the schedule's.
    std::erase_if(calls, [](const std::string& c) {
      return c.rfind("CloseHandle(file ", 0) == 0 || c.rfind("CloseHandle(power request ", 0) == 0;
    });
    return calls;
  }
  bool reminderShown = false;
  bool reminderSawArmed = false;
};

TEST_F(Dispatch, EachRowRunsItsStepsAndLeavesTheScheduleAsItsTableSays) {
  enum class Reminder { None, Shown };
  constexpr auto Reminded = Reminder::Shown;
  enum class Schedule { Disarmed, Armed };
  constexpr auto Disarmed = Schedule::Disarmed;
  struct Case {
    Family family = Nt;
    int index;
    std::vector<std::string> calls = {};
    Reminder reminder = Reminder::None;
    Schedule after = Schedule::Armed;
  };
  const Case cases[] = {
      {.index = 0, .calls = Exit(Nt, "0xC")},
      {.index = 1, .calls = Exit(Nt, "0x6")},
      {.index = 2,
       .calls = Then(kPrivilegeStep, "SetSuspendState(FALSE, FALSE, FALSE)"),
       .after = Disarmed},
      {.index = 3,
       .calls = Then(kPrivilegeStep, "SetSuspendState(TRUE, FALSE, FALSE)"),
       .after = Disarmed},
      {.index = 4, .calls = kLock, .after = Disarmed},
      {.index = 5, .calls = Exit(Nt, "0x0")},
      {.index = 6, .reminder = Reminded, .after = Disarmed},
      {.family = Win9x, .index = 0, .calls = Exit(Win9x, "0xC")},
      {.family = Win9x, .index = 1, .calls = Exit(Win9x, "0x6")},
      {.family = Win9x, .index = 2, .calls = {"SetSystemPowerState(TRUE, FALSE)"}},
      {.family = Win9x, .index = 3, .calls = Exit(Win9x, "0x0")},
      {.family = Win9x, .index = 4, .reminder = Reminded, .after = Disarmed},
      {.family = Win9x, .index = 5},  // 9x with the design rows: nothing runs
      {.family = Win9x, .index = 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.family == Nt ? "NT" : "9x") << " row " << c.index);
    ArmAt(c.family, c.index);
    reminderShown = false;
    Fire();
    EXPECT_EQ(PowerCalls(), c.calls);
    EXPECT_EQ(reminderShown, c.reminder == Reminded);
    if (c.reminder == Reminded) {
      EXPECT_TRUE(reminderSawArmed) << "disarmed only after the reminder closed";
    }
    EXPECT_EQ(Form1->JvClock1.AlarmEnabled(), c.after == Schedule::Armed);
    EXPECT_EQ(Form1->cxButton1.Caption(), c.after == Schedule::Armed ? L"İptal" : L"Başlat");
  }
}

// A forced end of the session gives the program no later chance to write its settings.
TEST_F(Dispatch, SessionEndingRowsWriteTheSettingsFirst) {
  for (int index : {0, 1, 5}) {
    SCOPED_TRACE(index);
    ArmAt(Nt, index);
    Form2->cxMemo1.SetText(L"changed after arming");
    Fire();
    const auto& calls = platform.calls;
    const auto exit = std::find_if(calls.begin(), calls.end(), [](const std::string& c) {
      return c.rfind("ExitWindowsEx", 0) == 0;
    });
    ASSERT_NE(exit, calls.end());
    const auto lastWrite = std::find_if(calls.rbegin(), calls.rend(), [](const std::string& c) {
      return c.rfind("WritePrivateProfileStringA", 0) == 0;
    });
    ASSERT_NE(lastWrite, calls.rend()) << "settings not written";
    EXPECT_LT(calls.rend() - lastWrite - 1, exit - calls.begin());
    int writes = 0;
    for (const auto& c : calls) writes += c.rfind("WritePrivateProfileStringA", 0) == 0;
    EXPECT_EQ(writes, 4);
  }
}

TEST_F(Dispatch, StandByDisarmsBeforeTheRequest) {
  ArmAt(Nt, 2);
  // Where in the recorded calls the start button was clicked.
  size_t clickedAt = SIZE_MAX;
  auto click = Form1->cxButton1.OnClick;
  Form1->cxButton1.OnClick = [&] {
    clickedAt = platform.calls.size();
    click();
  };
  Fire();
  const auto request = std::find(platform.calls.begin(), platform.calls.end(),
                                 "SetSuspendState(FALSE, FALSE, FALSE)");
  ASSERT_NE(request, platform.calls.end());
  EXPECT_LE(clickedAt, static_cast<size_t>(request - platform.calls.begin()));
  EXPECT_TRUE(Form1->cxTimeEdit1.Enabled());
  EXPECT_TRUE(Form1->cxComboBox1.Enabled());
}

TEST_F(Dispatch, LockRowWithoutLockWorkStationWarnsAndRunsNothingElse) {
  ArmAt(Nt, 4);
  platform.hasLockWorkStation = false;
  Fire();
  EXPECT_FALSE(Form1->JvClock1.AlarmEnabled());
  ASSERT_EQ(platform.messageBoxes.size(), 1u);
  EXPECT_EQ(Narrow(platform.messageBoxes[0].text), "Your system is not support this task.");
  EXPECT_EQ(Form1->cxComboBox1.ItemIndex(), 0);
  EXPECT_TRUE(platform.CallsStartingWith("ExitWindowsEx").empty());
  EXPECT_TRUE(platform.CallsStartingWith("SetSuspendState").empty());
  EXPECT_FALSE(reminderShown);
}

TEST_F(Dispatch, ReminderDisarmedWhileOpenIsArmedAgainByTheClickAfterIt) {
  ArmAt(Nt, 6);
  Form1->cxTimeEdit1.SetValue(MakeTime(23, 30));
  WhileModal(Form3, [](widgets::Form& f) {
    Form1->DisarmIfArmed();  // e.g. the tray's lock command while the reminder is up
    f.Close();
  });
  Fire();
  EXPECT_TRUE(Form1->JvClock1.AlarmEnabled());
  EXPECT_EQ(Form1->JvClock1.AlarmTime(), MakeTime(23, 30));
  EXPECT_FALSE(Form1->JvClock1.AlarmPending());  // that time has passed: tomorrow
  EXPECT_EQ(Form1->cxButton1.Caption(), L"İptal");
}

// A tick draws its face before it checks the alarm, so the reminder opens over the alarm
// minute. (That the face then stands still while the reminder is open is the timer's doing
// and is pinned in the Windows tier.)
TEST_F(Dispatch, TheReminderOpensOverTheFaceOfTheAlarmMinute) {
  ArmAt(Nt, 6);
  std::wstring faceDuring;
  WhileModal(Form3, [&](widgets::Form& f) {
    faceDuring = Form1->JvClock1.FaceText();
    f.Close();
  });
  Fire();
  EXPECT_EQ(faceDuring, L"23:30:00");
}

// An armed schedule keeps the task it was armed with, whatever code resets the index.
TEST_F(Dispatch, ArmedTaskSurvivesAnIndexReset) {
  ArmAt(Nt, 6);
  platform.calls.clear();
  Form1->ShowNotSupported();  // as the tray's stand-by command does on a machine without it
  EXPECT_EQ(Form1->cxComboBox1.ItemIndex(), 6);
  Form1->cxComboBox1.Clear();  // a rebuild of the rows
  Form1->cxComboBox1.SetItems({L"a", L"b", L"c", L"d", L"e", L"f", L"g"});
  Form1->ResetTaskIndex();
  EXPECT_EQ(Form1->cxComboBox1.ItemIndex(), 6);
  EXPECT_TRUE(platform.CallsStartingWith("IsPwr").empty()) << "the armed task is not checked again";
  Fire();
  EXPECT_TRUE(platform.CallsStartingWith("ExitWindowsEx").empty());
  EXPECT_FALSE(Form1->JvClock1.AlarmEnabled());

  // Disarmed, a reset goes back to row 0 as usual.
  Form1->cxComboBox1.SetItemIndex(5);
  Form1->ResetTaskIndex();
  EXPECT_EQ(Form1->cxComboBox1.ItemIndex(), 0);
}

}  // namespace
}  // namespace nf::test
