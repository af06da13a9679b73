// The notice a minute before a task that ends or suspends the session: when its window shows,
// with which text, what its buttons and its countdown do, and that the alarm fires at the very
// tick it fires at without it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "fake/AppFixture.h"
#include "fake/FakeShell.h"
#include "ui/NoticeWindow.h"
#include "ui/OptionsWindow.h"
#include "ui/ReminderWindow.h"

namespace nf::test {
namespace {

constexpr Millis T(int h, int m, int s = 0, int ms = 0) { return MakeTime(h, m, s, ms); }
constexpr std::int64_t kDay = kMsPerDay;

std::string Show(std::int64_t at) {
  const Hms x = SplitTime(static_cast<Millis>(at % kDay));
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "day %d %02d:%02d:%02d.%03d", static_cast<int>(at / kDay),
                x.hour, x.minute, x.second, x.millisecond);
  return buffer;
}

// The texts as the user reads them for the alarm time 23:30, from the shut-down down to the
// log-off. Written out whole: a word, a letter or a blank wrong anywhere fails.
const wchar_t* const kEnglish[] = {
    L"Nightfold will shut down this computer at 23:30. Click here to open Nightfold and cancel.",
    L"Nightfold will restart this computer at 23:30. Click here to open Nightfold and cancel.",
    L"Nightfold will put this computer on standby at 23:30. Click here to open Nightfold and "
    L"cancel.",
    L"Nightfold will hibernate this computer at 23:30. Click here to open Nightfold and cancel.",
    L"Nightfold will log you off at 23:30. Click here to open Nightfold and cancel.",
};
const wchar_t* const kTurkish[] = {
    L"Nightfold bu bilgisayarı saat 23:30 olduğunda kapatacak. Nightfold'u açıp iptal etmek "
    L"için buraya tıklayın.",
    L"Nightfold bu bilgisayarı saat 23:30 olduğunda yeniden başlatacak. Nightfold'u açıp iptal "
    L"etmek için buraya tıklayın.",
    L"Nightfold bu bilgisayarı saat 23:30 olduğunda askıya alacak. Nightfold'u açıp iptal etmek "
    L"için buraya tıklayın.",
    L"Nightfold bu bilgisayarı saat 23:30 olduğunda hazırda bekletecek. Nightfold'u açıp iptal "
    L"etmek için buraya tıklayın.",
    L"Nightfold saat 23:30 olduğunda oturumunuzu kapatacak. Nightfold'u açıp iptal etmek için "
    L"buraya tıklayın.",
};
enum Action { kShutDown, kRestart, kStandBy, kHibernate, kLogOff, kNone };

enum class Family { Nt, Win9x };
constexpr auto Nt = Family::Nt;
constexpr auto Win9x = Family::Win9x;
enum class AfterFiring { Disarmed, StaysArmed };
constexpr auto StaysArmed = AfterFiring::StaysArmed;
constexpr auto Disarmed = AfterFiring::Disarmed;
// Whether the shell takes the tray icon or refuses it.
enum class Icon { InTray, Refused };

// Each row of the task list by family: what the alarm does, and whether the schedule is still
// armed after it has fired.
struct Task {
  Family family;
  int index;
  Action action;
  AfterFiring after;
};
const Task kTasks[] = {
    {Nt, 0, kShutDown, StaysArmed},   {Nt, 1, kRestart, StaysArmed},
    {Nt, 2, kStandBy, Disarmed},      {Nt, 3, kHibernate, Disarmed},
    {Nt, 4, kNone, Disarmed},         {Nt, 5, kLogOff, StaysArmed},
    {Nt, 6, kNone, Disarmed},         {Win9x, 0, kShutDown, StaysArmed},
    {Win9x, 1, kRestart, StaysArmed}, {Win9x, 2, kStandBy, StaysArmed},
    {Win9x, 3, kLogOff, StaysArmed},  {Win9x, 4, kNone, Disarmed},
};

enum class ArmedWhen { MinutesBefore, AtTheNoticeMoment, WithinTheMinute };
const char* Name(ArmedWhen w) {
  switch (w) {
    case ArmedWhen::MinutesBefore:
      return "armed 3 min before";
    case ArmedWhen::AtTheNoticeMoment:
      return "armed exactly 1 min before";
    case ArmedWhen::WithinTheMinute:
      return "armed 30 s before";
  }
  return "?";
}

constexpr Millis kAlarm = T(23, 30);
constexpr Millis kNoticeMoment = T(23, 29);

class Notice : public AppFixture {
 protected:
  void SetUp() override {}

  // The program on the given family and language, its icon in the tray unless the shell
  // refuses it, the main window shown; nothing armed yet.
  void Start(Family family, int language, Icon icon, Millis at) {
    Destroy();
    shownTexts.clear();
    alarms.clear();
    noticeOutlivedAlarm = false;
    shell = std::make_unique<FakeShell>();
    platform.platformId = family == Nt ? 2 : 1;
    clock = at;
    platform.SetTime(at);
    IsNT = false;
    app = std::make_unique<widgets::Application>(platform);
    app->AttachShell(shell.get());
    // A refusing shell is asked again for half a minute; the scripted clock never gets there.
    if (icon == Icon::Refused) shell->addAnswers.assign(40, false);
    app::CreateForms(*app);
    shell->Advance(0);
    ASSERT_EQ(Form1->JvTrayIcon1.Added(), icon == Icon::InTray);
    ShowMain();
    if (language == 0) Form1->ApplyTurkish();
    if (language == 1) Form1->ApplyEnglish();
    WhileModal(Form3, [](widgets::Form& f) { f.Close(); });

    auto alarm = Form1->JvClock1.OnAlarm;
    Form1->JvClock1.OnAlarm = [this, alarm] {
      alarms.push_back(clock);
      alarm();
      if (Form6->Visible()) noticeOutlivedAlarm = true;
    };
    Form6->OnShow = [this] { shownTexts.push_back(Form6->Label2.Caption()); };
    auto notice = Form1->JvClock1.OnNotice;
    Form1->JvClock1.OnNotice = [this, notice] {
      const size_t calls = platform.calls.size();
      const size_t requests = shell->Requests().size();
      const size_t shown = shownTexts.size();
      notice();
      if (shownTexts.size() > shown) notices.push_back(clock);
      for (size_t i = calls; i < platform.calls.size(); ++i)
        noticeCalls.push_back(platform.calls[i]);
      const auto after = shell->Requests();
      noticeRequests.insert(noticeRequests.end(), after.begin() + static_cast<long>(requests),
                            after.end());
    };
  }

  // The clock's ticks every 450 ms, as the timer thread gives them, up to `to` (absolute).
  void RunUntil(std::int64_t to) {
    while (clock + widgets::Clock::kTickPeriodMs <= to) {
      clock += widgets::Clock::kTickPeriodMs;
      platform.SetTime(static_cast<Millis>(clock % kDay));
      Form1->JvClock1.Tick();
    }
  }
  // The time of day jumps (the ticks of an uneventful stretch left out); one tick there.
  void JumpTo(std::int64_t at) {
    clock = at - widgets::Clock::kTickPeriodMs;
    RunUntil(at);
  }
  void Arm(int index, std::int64_t at) {
    clock = at;
    platform.SetTime(static_cast<Millis>(at % kDay));
    Form1->cxComboBox1.SetItemIndex(index);
    Form1->cxTimeEdit1.SetValue(kAlarm);
    Form1->cxButton1.Click();
    ASSERT_TRUE(Form1->JvClock1.AlarmEnabled());
  }
  void DisarmAt(std::int64_t at) {
    RunUntil(at);
    if (Form1->JvClock1.AlarmEnabled()) Form1->cxButton1.Click();
  }

  std::unique_ptr<FakeShell> shell;
  std::int64_t clock = 0;  // milliseconds since midnight of day 0
  std::vector<std::int64_t> alarms;
  std::vector<std::int64_t> notices;
  std::vector<std::string> noticeCalls;
  std::vector<std::string> noticeRequests;
  // The notice's text each time its window appeared.
  std::vector<std::wstring> shownTexts;
  bool noticeOutlivedAlarm = false;
};

struct Outcome {
  std::vector<std::int64_t> alarms;
  std::vector<std::int64_t> notices;
  std::vector<std::wstring> texts;
  std::vector<std::string> noticeCalls;
  std::vector<std::string> noticeRequests;
};

// Task by family, arming time, language, a disarm before the minute and the schedule left
// armed into the next day; each road run with the icon in the tray and with the shell
// refusing it, which hides nothing: the notice is a window of the program's own.
TEST_F(Notice, AskedForExactlyWhenDueWithItsTextAndTheAlarmKeepsItsTick) {
  const ArmedWhen kWhens[] = {ArmedWhen::MinutesBefore, ArmedWhen::AtTheNoticeMoment,
                              ArmedWhen::WithinTheMinute};
  for (const Task& task : kTasks) {
    for (ArmedWhen when : kWhens) {
      for (int language : {0, 1}) {
        for (bool disarmEarly : {false, true}) {
          for (bool leftArmed : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << (task.family == Nt ? "NT" : "9x") << " row " << task.index << ", "
                         << Name(when) << ", language " << language
                         << (disarmEarly ? ", disarmed early" : "")
                         << (leftArmed ? ", left armed" : ", disarmed after firing"));
            const Millis armAt = when == ArmedWhen::MinutesBefore       ? T(23, 27)
                                 : when == ArmedWhen::AtTheNoticeMoment ? kNoticeMoment
                                                                        : T(23, 29, 30);
            Outcome outcome[2];
            for (Icon icon : {Icon::InTray, Icon::Refused}) {
              Start(task.family, language, icon, armAt - 5000);
              alarms.clear();
              notices.clear();
              noticeCalls.clear();
              noticeRequests.clear();
              shownTexts.clear();
              noticeOutlivedAlarm = false;
              Arm(task.index, armAt);
              // "Before the minute", or as soon after arming as a user can when armed inside it.
              if (disarmEarly) DisarmAt(armAt + 15'000);
              RunUntil(T(23, 31));
              if (!leftArmed) DisarmAt(T(23, 31, 1));
              // Midnight, then the next evening.
              JumpTo(kDay - 1000);
              JumpTo(kDay + T(0, 0, 0, 200));
              JumpTo(kDay + T(23, 27));
              RunUntil(kDay + T(23, 31));
              Outcome& o = outcome[icon == Icon::InTray ? 0 : 1];
              o.alarms = alarms;
              o.notices = notices;
              o.texts = shownTexts;
              EXPECT_FALSE(noticeOutlivedAlarm) << "the notice stayed after its task came";
              EXPECT_EQ(Form6->JvNavPanelHeader1.Caption(), L"Nightfold");
              o.noticeCalls = noticeCalls;
              o.noticeRequests = noticeRequests;
              if (HasFatalFailure()) return;
            }

            // The alarm: at the first tick of 23:30:00, today unless disarmed, and the next day
            // if the schedule was left armed and the task leaves it so.
            std::vector<std::int64_t> expectedAlarms;
            const std::int64_t firstTickAt = [&] {
              std::int64_t t = armAt;
              while (t < kAlarm) t += widgets::Clock::kTickPeriodMs;
              return t;
            }();
            if (!disarmEarly) expectedAlarms.push_back(firstTickAt);
            const bool day2 = !disarmEarly && leftArmed && task.after == StaysArmed;
            std::vector<std::string> alarmTimes, noticeTimes;
            for (auto t : outcome[0].alarms) alarmTimes.push_back(Show(t));
            ASSERT_GE(outcome[0].alarms.size(), expectedAlarms.size())
                << testing::PrintToString(alarmTimes);
            EXPECT_EQ(outcome[0].alarms.size(), expectedAlarms.size() + (day2 ? 1 : 0))
                << testing::PrintToString(alarmTimes);
            if (!expectedAlarms.empty()) {
              EXPECT_EQ(Show(outcome[0].alarms[0]), Show(expectedAlarms[0]));
            }
            if (day2) {
              ASSERT_FALSE(outcome[0].alarms.empty());
              EXPECT_GE(outcome[0].alarms.back(), kDay + kAlarm);
              EXPECT_LT(outcome[0].alarms.back(), kDay + kAlarm + widgets::Clock::kTickPeriodMs);
            }
            // The same ticks, the same notices, whether or not the shell holds the icon.
            EXPECT_EQ(outcome[0].alarms, outcome[1].alarms);
            EXPECT_EQ(outcome[0].texts, outcome[1].texts) << "the shell's icon decided the notice";
            EXPECT_EQ(outcome[0].notices, outcome[1].notices);

            // The notice: only before a task that ends or suspends the session, not when armed
            // after its moment, not when disarmed before it; again the next evening.
            const bool forced = task.action != kNone;
            const bool day1Notice = forced && (when == ArmedWhen::AtTheNoticeMoment ||
                                               (when == ArmedWhen::MinutesBefore && !disarmEarly));
            const size_t expectedNotices = (day1Notice ? 1 : 0) + (forced && day2 ? 1 : 0);
            for (auto t : outcome[0].notices) noticeTimes.push_back(Show(t));
            ASSERT_EQ(outcome[0].texts.size(), expectedNotices)
                << testing::PrintToString(noticeTimes);
            ASSERT_EQ(outcome[0].notices.size(), expectedNotices);
            for (size_t i = 0; i < expectedNotices; ++i) {
              // The first tick of the minute before the alarm: the ticks run on from the arming
              // on the first day, from 23:27:00.000 on the next.
              const bool first = i == 0 && day1Notice;
              const std::int64_t from = first ? armAt : kDay + T(23, 27);
              std::int64_t expectedAt = from + widgets::Clock::kTickPeriodMs;
              while (expectedAt < from - from % kDay + kNoticeMoment)
                expectedAt += widgets::Clock::kTickPeriodMs;
              EXPECT_EQ(Show(outcome[0].notices[i]), Show(expectedAt));
              EXPECT_EQ(outcome[0].texts[i], (language == 0 ? kTurkish : kEnglish)[task.action]);
            }
            // Asked of the system: the time's format only; nothing of the shell, no file, no
            // focus.
            EXPECT_TRUE(outcome[0].noticeRequests.empty())
                << testing::PrintToString(outcome[0].noticeRequests);
            EXPECT_EQ(outcome[0].noticeCalls,
                      std::vector<std::string>(expectedNotices, "GetTimeFormatW(0x2, 23:30:0)"));
          }
        }
      }
    }
  }
}

// The time as the user's settings write it, and the language when none has been chosen.
TEST_F(Notice, TimeInTheUsersFormatAndEnglishWithoutALanguage) {
  enum class Hours { TwentyFour, Twelve };  // the user's time format
  enum class Format { Works, Refused };     // GetTimeFormatW's answer
  struct Case {
    const char* name;
    int language;
    Hours hours = Hours::TwentyFour;
    Format format = Format::Works;
    const wchar_t* separator;
    const wchar_t* text;
  };
  const Case cases[] = {
      {.name = "12-hour",
       .language = 1,
       .hours = Hours::Twelve,
       .separator = L":",
       .text = L"Nightfold will shut down this computer at 11:30 PM. Click here to open Nightfold "
               L"and cancel."},
      {.name = "dot separator",
       .language = 0,
       .separator = L".",
       .text = L"Nightfold bu bilgisayarı saat 23.30 olduğunda kapatacak. Nightfold'u açıp iptal "
               L"etmek için buraya tıklayın."},
      {.name = "format refused",
       .language = 0,
       .format = Format::Refused,
       .separator = L".",
       .text = L"Nightfold bu bilgisayarı saat 23:30 olduğunda kapatacak. Nightfold'u açıp iptal "
               L"etmek için buraya tıklayın."},
      {.name = "no language chosen",
       .language = -1,
       .separator = L":",
       .text = L"Nightfold will shut down this computer at 23:30. Click here to open Nightfold "
               L"and cancel."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform.twelveHourTime = c.hours == Hours::Twelve;
    platform.formatTimeFails = c.format == Format::Refused;
    platform.timeSeparator = c.separator;
    Start(Nt, c.language, Icon::InTray, T(22, 0));
    Arm(0, T(22, 0));
    RunUntil(T(23, 29, 1));
    ASSERT_EQ(shownTexts.size(), 1u);
    EXPECT_EQ(shownTexts[0], c.text);
    EXPECT_EQ(Form6->Label2.Caption(), c.text);
  }
}

// The clock's own rule, alone: the minute before the alarm's window, which opens at the alarm's
// whole second, may lie across midnight; an alarm set inside it gives none that day.
TEST_F(Notice, MinuteBeforeTheWindowAcrossMidnightAndWithSeconds) {
  struct Case {
    Millis alarm;
    Millis armedAt;
    std::vector<Millis> noticeSeconds;  // the whole second of each notice within two days
  };
  const Case cases[] = {
      {T(10, 15, 37, 600), T(9, 0), {T(10, 14, 37), T(10, 14, 37)}},
      {T(10, 15, 37, 600), T(10, 14, 37, 100), {T(10, 14, 37)}},
      {T(0, 0, 30), T(12, 0), {T(23, 59, 30), T(23, 59, 30)}},
      {T(0, 0, 30), T(0, 0, 10), {T(23, 59, 30), T(23, 59, 30)}},
      {T(0, 0, 30), T(23, 59, 40), {T(23, 59, 30)}},
      {T(0, 0, 0), T(23, 59, 0), {T(23, 59, 0), T(23, 59, 0)}},
      {T(0, 0, 0), T(23, 59, 0, 1), {T(23, 59, 0)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << Show(c.alarm) << " armed at " << Show(c.armedAt));
    FakePlatform fake;
    widgets::Application local{fake};
    widgets::Form form{local, {.name = "F", .width = 244, .height = 429}};
    auto& alarmClock =
        form.Add<schedule::AlarmClock>("JvClock1", fake, schedule::AlarmClock::Args{});
    std::vector<Millis> seen;
    alarmClock.OnNotice = [&] { seen.push_back(fake.Now() - fake.Now() % 1000); };
    fake.SetTime(c.armedAt);
    alarmClock.SetAlarmTimeOfDay(c.alarm);
    alarmClock.SetAlarmEnabled(true);
    // Ticks every 450 ms for three minutes after the arming, around each day's notice minute,
    // at noon and across midnight, over two days; the stretches between are uneventful.
    const Millis windowOpens = c.alarm - c.alarm % 1000;
    std::vector<std::pair<std::int64_t, std::int64_t>> stretches = {
        {c.armedAt, c.armedAt + T(0, 3)}};
    for (std::int64_t day = 0; day < 3; ++day) {
      const std::int64_t notice = day * kDay + windowOpens - 60'000;
      stretches.push_back({notice - T(0, 3), notice + T(0, 3)});
      stretches.push_back({day * kDay + T(12, 0), day * kDay + T(12, 0)});
      stretches.push_back({day * kDay - 1000, day * kDay + 1000});
    }
    std::sort(stretches.begin(), stretches.end());
    std::int64_t t = c.armedAt;
    for (const auto& [from, to] : stretches) {
      if (to <= t) continue;
      t = std::max(t + widgets::Clock::kTickPeriodMs, from);
      for (; t <= to && t < 2 * kDay + T(0, 5); t += widgets::Clock::kTickPeriodMs) {
        fake.SetTime(static_cast<Millis>(t % kDay));
        alarmClock.Tick();
      }
      t -= widgets::Clock::kTickPeriodMs;
    }
    std::vector<std::string> got, expected;
    for (Millis t : seen) got.push_back(Show(t));
    for (Millis t : c.noticeSeconds) expected.push_back(Show(t));
    // Armed inside the minute: none that day, every later one as usual (two days' ticks give
    // one or two, as the arming time falls).
    const size_t days = c.noticeSeconds.size();
    ASSERT_EQ(got.size(), days) << testing::PrintToString(got);
    EXPECT_EQ(got, expected);
  }
}

// The notice's text clicked: the hidden program comes back, its main window comes forward with
// the focus on the armed start button; under a modal window it only comes back.
TEST_F(Notice, ClickOnItsTextBringsTheProgramBackWithTheFocusOnTheStartButton) {
  Start(Nt, 0, Icon::InTray, T(23, 28));
  Arm(0, T(23, 28));
  RunUntil(T(23, 29, 1));
  ASSERT_TRUE(Form6->Visible());
  Form1->cxTimeEdit1.SetFocus();
  Form1->HideToTray();
  ASSERT_FALSE(Form1->IsApplicationShown());
  shell->log.clear();
  const widgets::Rect& text = Form6->Label2.Bounds();
  Form6->UserMouseDown(text.left + 4, text.top + 4, 0);
  EXPECT_TRUE(Form1->IsApplicationShown());
  EXPECT_EQ(shell->Requests(), (std::vector<std::string>{"ShowTaskbarButton(1)", "Restore"}));
  EXPECT_EQ(Form1->FocusedControl(), &Form1->cxButton1);
  EXPECT_EQ(Form1->cxButton1.Caption(), L"İptal");
  EXPECT_TRUE(Form6->Visible()) << "the click took the notice away";
  // Enter on it is its click: disarmed, the action does not come, the notice goes.
  Form1->cxButton1.Click();
  EXPECT_FALSE(Form1->JvClock1.AlarmEnabled());
  EXPECT_FALSE(Form6->Visible());
  RunUntil(T(23, 31));
  EXPECT_TRUE(alarms.empty());

  // A modal window over the main window keeps the focus where it is.
  Start(Nt, 0, Icon::InTray, T(23, 28));
  Arm(0, T(23, 28));
  RunUntil(T(23, 29, 1));
  Form1->cxTimeEdit1.SetFocus();
  bool clickedInside = false;
  WhileModal(Form2, [&](widgets::Form& f) {
    Form6->Label2MouseDown();
    clickedInside = true;
    EXPECT_EQ(Form1->FocusedControl(), &Form1->cxTimeEdit1);
    f.Close();
  });
  Form1->cxButton5.Click();
  EXPECT_TRUE(clickedInside);
  EXPECT_TRUE(Form1->JvClock1.AlarmEnabled());
}

// The notice goes when the schedule goes off, at the alarm and at exit; nothing else takes it
// away, the shell's restart included. Whether it is on the screen, tick by tick.
TEST_F(Notice, ShownUntilTheScheduleGoesOffTheAlarmComesOrTheProgramEnds) {
  enum class Road { Disarm, Alarm, Exit, ShellRestart, XButton, CancelButton };
  const struct {
    const char* name;
    Road road;
    Millis at;
    int row = 0;  // NT rows: 0 shut down, 4 the note
    Icon icon = Icon::InTray;
    bool shownAfter = false;
    bool armedAfter = true;
    size_t alarmsAfter = 0;
  } cases[] = {
      {.name = "disarmed after the notice",
       .road = Road::Disarm,
       .at = T(23, 29, 30),
       .armedAfter = false},
      {.name = "disarmed after the notice, no icon",
       .road = Road::Disarm,
       .at = T(23, 29, 30),
       .icon = Icon::Refused,
       .armedAfter = false},
      {.name = "the alarm", .road = Road::Alarm, .at = T(23, 30, 1), .alarmsAfter = 1},
      {.name = "exit", .road = Road::Exit, .at = T(23, 29, 30)},
      {.name = "the shell restarted",
       .road = Road::ShellRestart,
       .at = T(23, 29, 30),
       .shownAfter = true,
       .alarmsAfter = 1},
      {.name = "x: only the notice closes",
       .road = Road::XButton,
       .at = T(23, 29, 30),
       .alarmsAfter = 1},
      {.name = "cancel: disarmed",
       .road = Road::CancelButton,
       .at = T(23, 29, 30),
       .armedAfter = false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Start(Nt, 1, c.icon, T(23, 27) - 5000);
    Arm(c.row, T(23, 27));
    RunUntil(T(23, 29, 1));
    ASSERT_TRUE(Form6->Visible());
    RunUntil(c.at);
    switch (c.road) {
      case Road::Disarm:
        Form1->cxButton1.Click();
        break;
      case Road::Alarm:
        break;
      case Road::Exit:
        Form1->Close();
        break;
      case Road::ShellRestart:
        Form1->JvTrayIcon1.ShellRestarted();
        shell->Advance(0);
        break;
      case Road::XButton:
        Form6->cxButton4.Click();
        break;
      case Road::CancelButton:
        EXPECT_EQ(Form6->cxButton2.Caption(), L"Cancel");
        Form6->cxButton2.Click();
        break;
    }
    EXPECT_EQ(Form6->Visible(), c.shownAfter);
    // The program ends at exit, and nothing more is asked of it.
    if (c.road != Road::Exit) {
      EXPECT_EQ(Form1->JvClock1.AlarmEnabled(), c.armedAfter);
      EXPECT_EQ(Form1->cxButton1.Caption(), c.armedAfter ? L"Abort" : L"Start");
      RunUntil(T(23, 31));
      EXPECT_EQ(alarms.size(), c.alarmsAfter);
      EXPECT_FALSE(Form6->Visible()) << "still shown after the minute";
    }
  }
  // A task without a notice shows none.
  Start(Nt, 1, Icon::InTray, T(23, 27) - 5000);
  Arm(4, T(23, 27));
  WhileModal(Form3, [](widgets::Form& f) { f.Close(); });
  RunUntil(T(23, 29, 30));
  EXPECT_FALSE(Form6->Visible());
  EXPECT_TRUE(shownTexts.empty());
}

// The seconds left, whole seconds rounded up to the alarm's window, from the notice's first
// tick to the window's opening, in both languages; an alarm with seconds counts to its second.
TEST_F(Notice, CountsTheSecondsLeftOnTheClocksTicks) {
  const struct {
    int language;
    Millis at;
    const wchar_t* text;
  } cases[] = {
      {1, T(23, 29, 0, 450), L"Seconds left: 60"},
      {1, T(23, 29, 0, 900), L"Seconds left: 60"},
      {1, T(23, 29, 1, 350), L"Seconds left: 59"},
      {1, T(23, 29, 30, 150), L"Seconds left: 30"},
      {1, T(23, 29, 59, 850), L"Seconds left: 1"},
      {0, T(23, 29, 0, 450), L"Kalan süre: 60 saniye"},
      {0, T(23, 29, 45, 300), L"Kalan süre: 15 saniye"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Show(c.at));
    Start(Nt, c.language, Icon::InTray, T(23, 28));
    Arm(0, T(23, 28));
    RunUntil(c.at);
    ASSERT_TRUE(Form6->Visible());
    EXPECT_EQ(Form6->Label3.Caption(), c.text);
    EXPECT_EQ(Form6->cxButton2.Caption(), c.language == 0 ? L"İptal" : L"Cancel");
  }
  EXPECT_EQ(ui::TForm6::SecondsLeft(T(0, 0, 30), T(23, 59, 31)), 59) << "across midnight";
  EXPECT_EQ(ui::TForm6::SecondsLeft(T(10, 15, 37), T(10, 14, 37, 1)), 60);
}

}  // namespace
}  // namespace nf::test
