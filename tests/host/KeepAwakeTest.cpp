#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fake/AppFixture.h"
#include "power/KeepAwake.h"
#include "ui/ReminderWindow.h"

namespace nf::test {
namespace {

using Lines = std::vector<std::string>;

// PowerRequestSystemRequired is 1 in POWER_REQUEST_TYPE; ES_CONTINUOUS 0x80000000 and
// ES_SYSTEM_REQUIRED 0x00000001 in SetThreadExecutionState's flags. Neither the display's
// request (0) nor ES_DISPLAY_REQUIRED (0x2) ever appears: the display may turn off.
const Lines kHeld = {"PowerCreateRequest(Nightfold: shut down at 23:30)",
                     "PowerSetRequest(0x900, 1)"};
const Lines kReleased = {"PowerClearRequest(0x900, 1)", "CloseHandle(power request 0x900)"};

enum class Family { Nt, Win9x };
enum class Language { Turkish = 0, English = 1, None = -1 };

class KeepAwake : public AppFixture {
 protected:
  void Start(Family family = Family::Nt, Language language = Language::English) {
    Destroy();
    platform.platformId =
        family == Family::Nt ? win::kVerPlatformWin32Nt : win::kVerPlatformWin32Windows;
    platform.SetTime(22, 0);
    Build();
    ShowMain();
    Form2->cxComboBox1.SetItemIndex(static_cast<int>(language));
    Form1->cxTimeEdit1.SetValue(MakeTime(23, 30));
    WhileModal(Form3, [this](widgets::Form& f) {
      keptAwakeDuringReminder = platform.KeptAwake();
      f.Close();
    });
    platform.calls.clear();
  }
  void ArmRow(int row) {
    Form1->cxComboBox1.SetItemIndex(row);
    Form1->cxButton1.Click();
    ASSERT_TRUE(Form1->JvClock1.AlarmEnabled());
  }
  void Fire() {
    platform.SetTime(23, 30, 0, 100);
    Form1->JvClock1.Tick();
  }
  Lines PowerRequestCalls() const {
    Lines calls = platform.CallsOf({"PowerCreateRequest", "PowerSetRequest", "PowerClearRequest",
                                    "SetThreadExecutionState", "CloseHandle"});
    std::erase_if(calls, [](const std::string& c) {
      return c.rfind("CloseHandle(power request ", 0) != 0 &&
             c.rfind("SetThreadExecutionState", 0) != 0 && c.rfind("Power", 0) != 0;
    });
    return calls;
  }
  // Where in the recorded calls `prefix` first appears; the end when it does not.
  size_t FirstCall(const std::string& prefix) const {
    const auto it = std::find_if(platform.calls.begin(), platform.calls.end(),
                                 [&](const std::string& c) { return c.rfind(prefix, 0) == 0; });
    return static_cast<size_t>(it - platform.calls.begin());
  }
  bool keptAwakeDuringReminder = false;
};

TEST_F(KeepAwake, HeldFromArmingToDisarming) {
  Start();
  ArmRow(0);
  EXPECT_EQ(PowerRequestCalls(), kHeld);
  EXPECT_TRUE(platform.KeptAwake());
  EXPECT_EQ(platform.SystemRequiredHolds(), 1);
  platform.calls.clear();
  Form1->cxButton1.Click();
  EXPECT_EQ(PowerRequestCalls(), kReleased);
  EXPECT_FALSE(platform.KeptAwake());
  EXPECT_TRUE(platform.powerRequests.empty()) << "the request's handle is closed";
}

// Every way out of an armed schedule lets the machine sleep again; the stand-by and
// hibernate requests come only after it is let go, or the request would keep the machine up.
TEST_F(KeepAwake, ReleasedOnEveryRoadOut) {
  enum class Road { Alarm, Exit, SessionEnd, TrayStandBy, TrayHibernate, TrayLock };
  struct Case {
    const char* what;
    Road road;
    int row = 0;
    Family family = Family::Nt;
    const char* requestAfterRelease = nullptr;  // the call that must come after the release
  };
  // clang-format off
  const Case cases[] = {
      {"alarm: shut down", Road::Alarm, 0, Family::Nt, "ExitWindowsEx"},
      {"alarm: restart", Road::Alarm, 1, Family::Nt, "ExitWindowsEx"},
      {"alarm: stand-by", Road::Alarm, 2, Family::Nt, "SetSuspendState"},
      {"alarm: hibernate", Road::Alarm, 3, Family::Nt, "SetSuspendState"},
      {"alarm: lock", Road::Alarm, 4, Family::Nt, "LockWorkStation"},
      {"alarm: log off", Road::Alarm, 5, Family::Nt, "ExitWindowsEx"},
      {"alarm: reminder", Road::Alarm, 6},
      {"alarm 9x: shut down", Road::Alarm, 0, Family::Win9x, "ExitWindowsEx"},
      {"alarm 9x: log off", Road::Alarm, 3, Family::Win9x, "ExitWindowsEx"},
      {"alarm 9x: reminder", Road::Alarm, 4, Family::Win9x},
      {"exit", Road::Exit, 2},
      {"end of the session", Road::SessionEnd, 5},
      {"tray: stand-by", Road::TrayStandBy, 6, Family::Nt, "SetSuspendState"},
      {"tray: hibernate", Road::TrayHibernate, 6, Family::Nt, "SetSuspendState"},
      {"tray: lock", Road::TrayLock, 6, Family::Nt, "LockWorkStation"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Start(c.family);
    ArmRow(c.row);
    ASSERT_TRUE(platform.KeptAwake());
    keptAwakeDuringReminder = false;
    platform.calls.clear();
    switch (c.road) {
      case Road::Alarm:
        Fire();
        break;
      case Road::Exit:
        platform.messageBoxAnswers.push_back(win::kIdYes);  // "exit while armed?"
        Form1->cxButton4Click();
        EXPECT_FALSE(Form1->Visible());
        break;
      case Road::SessionEnd:
        Form1->UserEndSession();
        break;
      case Road::TrayStandBy:
        Form1->AskyaAl2Click();
        break;
      case Road::TrayHibernate:
        Form1->HazrdaBeklet1Click();
        break;
      case Road::TrayLock:
        Form1->OturumuKitle1Click();
        break;
    }
    EXPECT_FALSE(platform.KeptAwake());
    EXPECT_TRUE(platform.powerRequests.empty());
    const size_t released = FirstCall("PowerClearRequest");
    ASSERT_LT(released, platform.calls.size()) << "never released";
    if (c.requestAfterRelease) {
      const size_t request = FirstCall(c.requestAfterRelease);
      ASSERT_LT(request, platform.calls.size()) << c.requestAfterRelease << " never made";
      EXPECT_LT(released, request) << "released only after " << c.requestAfterRelease;
    }
    if (c.road == Road::Alarm && (c.row == 6 || (c.family == Family::Win9x && c.row == 4))) {
      EXPECT_TRUE(keptAwakeDuringReminder) << "the reminder's sound plays with the schedule armed";
    }
  }
}

// A shut-down, restart or log-off the system refuses leaves the schedule armed for the next
// day: it is held again, once.
TEST_F(KeepAwake, HeldAgainWhenTheSessionDoesNotEnd) {
  for (int row : {0, 1, 5}) {
    SCOPED_TRACE(row);
    Start();
    platform.exitWindowsSucceeds = false;
    ArmRow(row);
    Fire();
    EXPECT_TRUE(Form1->JvClock1.AlarmEnabled());
    EXPECT_TRUE(platform.KeptAwake());
    EXPECT_EQ(platform.SystemRequiredHolds(), 1);
    EXPECT_EQ(platform.powerRequests.size(), 1u);
  }
  // The tray's shut-down refused with nothing armed holds nothing.
  Start();
  platform.exitWindowsSucceeds = false;
  platform.messageBoxAnswers.push_back(win::kIdYes);
  Form1->BilgisayarKapat1Click();
  EXPECT_EQ(platform.CallsOf({"ExitWindowsEx"}).size(), 1u);
  EXPECT_FALSE(platform.KeptAwake());
}

TEST_F(KeepAwake, HeldOnceHoweverOftenTheScheduleIsArmed) {
  Start();
  ArmRow(6);
  Form1->cxButton1.Click();
  Form1->cxButton1.Click();  // armed again
  EXPECT_EQ(platform.SystemRequiredHolds(), 1);
  EXPECT_EQ(platform.powerRequests.size(), 1u);

  // The reminder's own click after it closes arms again what the tray's lock disarmed.
  WhileModal(Form3, [](widgets::Form& f) {
    Form1->DisarmIfArmed();
    f.Close();
  });
  Fire();
  EXPECT_TRUE(Form1->JvClock1.AlarmEnabled());
  EXPECT_EQ(platform.SystemRequiredHolds(), 1);
  EXPECT_EQ(platform.powerRequests.size(), 1u);
}

// The reason as `powercfg /requests` lists it: the task and its time in the user's format, in
// the language in force (English until one is chosen).
TEST_F(KeepAwake, ReasonNamesTheTaskAndItsTimeInTheLanguageInForce) {
  struct Case {
    int row;
    const char* reason;
    Language language = Language::English;
    Family family = Family::Nt;
    bool twelveHour = false;
  };
  // clang-format off
  const Case cases[] = {
      {0, "Nightfold: shut down at 23:30"},
      {1, "Nightfold: restart at 23:30"},
      {2, "Nightfold: stand by at 23:30"},
      {3, "Nightfold: hibernate at 23:30"},
      {4, "Nightfold: lock the session at 23:30"},
      {5, "Nightfold: log off at 23:30"},
      {6, "Nightfold: reminder at 23:30"},
      {0, "Nightfold: shut down at 11:30 PM", Language::English, Family::Nt, true},
      {0, "Nightfold: shut down at 23:30", Language::None},
      {0, "Nightfold: bilgisayarı kapatma, saat 23:30", Language::Turkish},
      {1, "Nightfold: yeniden başlatma, saat 23:30", Language::Turkish},
      {2, "Nightfold: askıya alma, saat 23:30", Language::Turkish},
      {3, "Nightfold: hazırda bekletme, saat 23:30", Language::Turkish},
      {4, "Nightfold: oturumu kilitleme, saat 23:30", Language::Turkish},
      {5, "Nightfold: oturumu kapatma, saat 23:30", Language::Turkish},
      {6, "Nightfold: hatırlatma, saat 23:30", Language::Turkish},
      {3, "Nightfold: log off at 23:30", Language::English, Family::Win9x},
      {4, "Nightfold: reminder at 23:30", Language::English, Family::Win9x},
      {5, "Nightfold: at 23:30", Language::None, Family::Win9x},  // the design rows: runs nothing
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    platform.twelveHourTime = c.twelveHour;
    Start(c.family, c.language);
    ArmRow(c.row);
    EXPECT_EQ(platform.CallsOf({"PowerCreateRequest"}),
              Lines{std::string("PowerCreateRequest(") + c.reason + ")"});
  }
}

// Before Windows 7 there are no power requests; a request the system will not set is no
// hold either. The thread's continuous execution state takes their place.
TEST_F(KeepAwake, ExecutionStateWhereThereAreNoPowerRequests) {
  enum class Missing { Functions, SetRefused };
  struct Case {
    const char* what;
    Missing missing;
    Lines armed;
  };
  // clang-format off
  const Case cases[] = {
      {"no power requests", Missing::Functions, {"PowerCreateRequest(Nightfold: shut down at 23:30)", "SetThreadExecutionState(0x80000001)"}},
      {"request not set", Missing::SetRefused, {"PowerCreateRequest(Nightfold: shut down at 23:30)", "PowerSetRequest(0x900, 1)", "CloseHandle(power request 0x900)", "SetThreadExecutionState(0x80000001)"}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform.hasPowerRequests = c.missing != Missing::Functions;
    platform.powerSetRequestSucceeds = c.missing != Missing::SetRefused;
    Start();
    ArmRow(0);
    EXPECT_EQ(PowerRequestCalls(), c.armed);
    EXPECT_TRUE(platform.KeptAwake());
    EXPECT_TRUE(platform.powerRequests.empty());
    platform.calls.clear();
    Form1->cxButton1.Click();
    EXPECT_EQ(PowerRequestCalls(), Lines{"SetThreadExecutionState(0x80000000)"});
    EXPECT_FALSE(platform.KeptAwake());
  }
}

// The hold goes with its last owner, once.
TEST(KeepAwakeHandle, MovesWithItsOwnerAndIsLetGoOnce) {
  FakePlatform platform;
  {
    power::KeepAwake first(platform, L"Nightfold: reminder at 07:00");
    power::KeepAwake second(std::move(first));
    EXPECT_EQ(platform.SystemRequiredHolds(), 1);
    power::KeepAwake third(platform, L"Nightfold: restart at 08:00");
    third = std::move(second);  // the restart's hold goes, the reminder's stays
    EXPECT_EQ(platform.SystemRequiredHolds(), 1);
    EXPECT_EQ(platform.powerRequests.size(), 1u);
  }
  EXPECT_FALSE(platform.KeptAwake());
  EXPECT_EQ(platform.CallsOf({"PowerClearRequest"}),
            (Lines{"PowerClearRequest(0x901, 1)", "PowerClearRequest(0x900, 1)"}));
}

}  // namespace
}  // namespace nf::test
