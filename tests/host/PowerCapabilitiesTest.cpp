#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake/AppFixture.h"
#include "fake/HandleOnlyPeer.h"
#include "fake/PrivilegeStep.h"

namespace nf::test {
namespace {

using Machine = FakePlatform::Machine;
using Lines = std::vector<std::string>;

constexpr WindowHandle kMainWindow = 0x1001;

const char* const kWarning = "MessageBoxW(Your system is not support this task., Nightfold, 0x30)";
// WM_SYSCOMMAND (0x112), SC_MONITORPOWER (0xF170), 2: the display is being shut off.
const char* const kDisplaysOff = "SendMessageW(0x1001, 0x112, 0xF170, 0x2)";
const char* const kSleep = "SetSuspendState(FALSE, FALSE, FALSE)";
const char* const kHibernate = "SetSuspendState(TRUE, FALSE, FALSE)";

const char* MachineName(Machine machine) {
  switch (machine) {
    case Machine::S3Only:
      return "S3 only";
    case Machine::ModernStandby:
      return "Modern Standby";
    case Machine::ModernStandbyWithHibernation:
      return "Modern Standby with hibernation";
    case Machine::ReducedHiberFile:
      return "reduced hibernation file";
    case Machine::NoSleepStates:
      return "no sleep states";
  }
  return "?";
}

// Where the task is asked for: picked in the task list, run from the tray menu, or run by the
// alarm of an armed schedule.
enum class Road { TaskList, Tray, Alarm };
enum class Task { StandBy, Hibernate };
// What the user gets: the task list keeps the row (Allowed) or warns and goes back to row 0;
// a command or the alarm turns the displays off, sleeps or hibernates, or warns instead (a
// request the system refuses warns after it).
enum class Result {
  Allowed,
  Warned,
  DisplaysOff,
  Sleeps,
  Hibernates,
  SleepRefused,
  HibernateRefused
};
// Whether the machine answers CallNtPowerInformation (systems before Windows 8 know no
// Modern Standby, and before Windows 10 no reduced file, so their answer says neither).
enum class Answer { Given, Refused };

Lines CallsOf(Result result) {
  switch (result) {
    case Result::Allowed:
      return {};
    case Result::Warned:
      return {kWarning};
    case Result::DisplaysOff:
      return {kDisplaysOff};
    case Result::Sleeps:
      return {kSleep};
    case Result::Hibernates:
      return {kHibernate};
    case Result::SleepRefused:
      return {kSleep, kWarning};
    case Result::HibernateRefused:
      return {kHibernate, kWarning};
  }
  return {};
}

class PowerCapabilities : public AppFixture {
 protected:
  void TearDown() override {
    if (Form1) Form1->AttachPeer(nullptr);
    AppFixture::TearDown();
  }
  // The NT family on `machine`, the main window shown, `row` selected without its check.
  void Start(Machine machine, Answer answer, int row) {
    if (Form1) Form1->AttachPeer(nullptr);
    Destroy();
    platform.platformId = win::kVerPlatformWin32Nt;
    platform.BeA(machine);
    platform.capabilitiesAnswer = answer == Answer::Given;
    platform.SetTime(22, 0);
    Build();
    Form1->AttachPeer(&peer_);
    ShowMain();
    Form2->cxComboBox1.SetItemIndex(1);
    Form1->cxComboBox1.SetItemIndex(row);
    Form1->cxTimeEdit1.SetValue(MakeTime(23, 30));
    platform.calls.clear();
    platform.messageBoxes.clear();
  }
  void Arm() {
    Form1->cxButton1.Click();
    ASSERT_TRUE(Form1->JvClock1.AlarmEnabled());
    platform.calls.clear();
  }
  void Fire() {
    platform.SetTime(23, 30, 0, 100);
    Form1->JvClock1.Tick();
  }
  Lines Watched() const {
    return platform.CallsOf({"MessageBoxW", "SendMessageW", "SetSuspendState"});
  }

 private:
  HandleOnlyPeer peer_{kMainWindow};
};

TEST_F(PowerCapabilities, EachMachineKindGetsItsWarningOrItsCall) {
  struct Case {
    Machine machine;
    Road road;
    Task task;
    Result result;
    Answer answer = Answer::Given;
  };
  // clang-format off
  const Case cases[] = {
      {Machine::S3Only, Road::TaskList, Task::StandBy, Result::Allowed},
      {Machine::S3Only, Road::TaskList, Task::Hibernate, Result::Warned},
      {Machine::S3Only, Road::Tray, Task::StandBy, Result::Sleeps},
      {Machine::S3Only, Road::Tray, Task::Hibernate, Result::Warned},
      {Machine::S3Only, Road::Alarm, Task::StandBy, Result::Sleeps},
      {Machine::S3Only, Road::Alarm, Task::Hibernate, Result::HibernateRefused},
      {Machine::ModernStandby, Road::TaskList, Task::StandBy, Result::Allowed},
      {Machine::ModernStandby, Road::TaskList, Task::Hibernate, Result::Warned},
      {Machine::ModernStandby, Road::Tray, Task::StandBy, Result::DisplaysOff},
      {Machine::ModernStandby, Road::Tray, Task::Hibernate, Result::Warned},
      {Machine::ModernStandby, Road::Alarm, Task::StandBy, Result::DisplaysOff},
      {Machine::ModernStandby, Road::Alarm, Task::Hibernate, Result::HibernateRefused},
      {Machine::ModernStandbyWithHibernation, Road::TaskList, Task::StandBy, Result::Allowed},
      {Machine::ModernStandbyWithHibernation, Road::TaskList, Task::Hibernate, Result::Allowed},
      {Machine::ModernStandbyWithHibernation, Road::Tray, Task::StandBy, Result::DisplaysOff},
      {Machine::ModernStandbyWithHibernation, Road::Tray, Task::Hibernate, Result::Hibernates},
      {Machine::ModernStandbyWithHibernation, Road::Alarm, Task::StandBy, Result::DisplaysOff},
      {Machine::ModernStandbyWithHibernation, Road::Alarm, Task::Hibernate, Result::Hibernates},
      {Machine::ReducedHiberFile, Road::TaskList, Task::StandBy, Result::Allowed},
      {Machine::ReducedHiberFile, Road::TaskList, Task::Hibernate, Result::Warned},
      {Machine::ReducedHiberFile, Road::Tray, Task::StandBy, Result::Sleeps},
      {Machine::ReducedHiberFile, Road::Tray, Task::Hibernate, Result::Warned},
      {Machine::ReducedHiberFile, Road::Alarm, Task::StandBy, Result::Sleeps},
      {Machine::ReducedHiberFile, Road::Alarm, Task::Hibernate, Result::HibernateRefused},
      {Machine::NoSleepStates, Road::TaskList, Task::StandBy, Result::Warned},
      {Machine::NoSleepStates, Road::TaskList, Task::Hibernate, Result::Warned},
      {Machine::NoSleepStates, Road::Tray, Task::StandBy, Result::Warned},
      {Machine::NoSleepStates, Road::Tray, Task::Hibernate, Result::Warned},
      {Machine::NoSleepStates, Road::Alarm, Task::StandBy, Result::SleepRefused},
      {Machine::NoSleepStates, Road::Alarm, Task::Hibernate, Result::HibernateRefused},
      // Unanswered, the capability queries decide alone, as before there were these fields.
      {Machine::ReducedHiberFile, Road::TaskList, Task::Hibernate, Result::Allowed, Answer::Refused},
      {Machine::ModernStandby, Road::TaskList, Task::StandBy, Result::Warned, Answer::Refused},
      {Machine::S3Only, Road::Alarm, Task::StandBy, Result::Sleeps, Answer::Refused},
  };
  // clang-format on
  for (const Case& c : cases) {
    const int row = c.task == Task::StandBy ? 2 : 3;
    SCOPED_TRACE(testing::Message()
                 << MachineName(c.machine) << (c.answer == Answer::Refused ? " (unanswered)" : "")
                 << ", road " << static_cast<int>(c.road) << ", row " << row);
    Start(c.machine, c.answer, c.task == Task::StandBy ? 0 : 1);
    switch (c.road) {
      case Road::TaskList:
        Form1->cxComboBox1.UserSelect(row);
        EXPECT_EQ(Form1->cxComboBox1.ItemIndex(), c.result == Result::Allowed ? row : 0);
        break;
      case Road::Tray:
        Form1->cxComboBox1.SetItemIndex(6);
        Arm();
        if (c.task == Task::StandBy) {
          Form1->AskyaAl2Click();
        } else {
          Form1->HazrdaBeklet1Click();
        }
        // A warning before the request leaves the schedule armed; a request disarms first.
        EXPECT_EQ(Form1->JvClock1.AlarmEnabled(), c.result == Result::Warned);
        break;
      case Road::Alarm:
        // Armed while the row still passed its check (hibernation turned off since, say).
        platform.BeA(Machine::ModernStandbyWithHibernation);
        platform.suspendAllowed = true;
        Form1->cxComboBox1.SetItemIndex(row);
        Arm();
        platform.BeA(c.machine);
        Fire();
        EXPECT_FALSE(Form1->JvClock1.AlarmEnabled());
        break;
    }
    EXPECT_EQ(Watched(), CallsOf(c.result));
  }
}

// SetSuspendState asks its caller for the shut-down privilege: enabled first on every road,
// as before a shut-down. The displays-off road needs none.
TEST_F(PowerCapabilities, SleepAndHibernateRequestsTakeTheShutdownPrivilegeFirst) {
  struct Case {
    Road road;
    Task task;
    Machine machine = Machine::ReducedHiberFile;
  };
  // clang-format off
  const Case cases[] = {
      {Road::Tray, Task::StandBy},
      {Road::Alarm, Task::StandBy},
      {Road::Tray, Task::Hibernate, Machine::ModernStandbyWithHibernation},
      {Road::Alarm, Task::Hibernate, Machine::ModernStandbyWithHibernation},
      {Road::Alarm, Task::StandBy, Machine::ModernStandby},
  };
  // clang-format on
  for (const Case& c : cases) {
    const int row = c.task == Task::StandBy ? 2 : 3;
    SCOPED_TRACE(testing::Message() << MachineName(c.machine) << ", road "
                                    << static_cast<int>(c.road) << ", row " << row);
    Start(c.machine, Answer::Given, row);
    Arm();
    if (c.road == Road::Alarm) {
      Fire();
    } else if (c.task == Task::StandBy) {
      Form1->AskyaAl2Click();
    } else {
      Form1->HazrdaBeklet1Click();
    }
    const Lines got = platform.CallsOf({"GetVersionExA", "GetCurrentProcess", "OpenProcessToken",
                                        "LookupPrivilegeValueA", "AdjustTokenPrivileges",
                                        "CloseHandle", "SetSuspendState", "SendMessageW"});
    Lines expected;
    if (c.machine == Machine::ModernStandby) {
      expected = {kDisplaysOff};
    } else {
      expected = kPrivilegeStep;
      expected.push_back(c.task == Task::StandBy ? kSleep : kHibernate);
    }
    // The keep-awake request goes at the disarm before; its handle is not the token's.
    Lines withoutRequest;
    for (const std::string& call : got)
      if (call.rfind("CloseHandle(power request ", 0) != 0) withoutRequest.push_back(call);
    EXPECT_EQ(withoutRequest, expected);
  }
}

}  // namespace
}  // namespace nf::test
