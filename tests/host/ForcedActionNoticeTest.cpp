// The notice a minute before a task that ends or suspends the session: when the tray icon's
// balloon is asked for, with which text, and that the alarm fires at the very tick it fires
// at without it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "fake/AppFixture.h"
#include "fake/FakeShell.h"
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
    };
    auto notice = Form1->JvClock1.OnNotice;
    Form1->JvClock1.OnNotice = [this, notice] {
      const size_t calls = platform.calls.size();
      const size_t requests = shell->Requests().size();
      const size_t balloons = shell->balloons.size();
      notice();
      if (shell->balloons.size() > balloons) notices.push_back(clock);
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
// refusing it.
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
              for (const auto& b : shell->balloons) {
                EXPECT_EQ(b.title, L"Nightfold");
                o.texts.push_back(b.text);
              }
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
            // The same ticks without the notice: the icon refused, no balloon at all.
            EXPECT_EQ(outcome[0].alarms, outcome[1].alarms) << "the notice moved the alarm";
            EXPECT_TRUE(outcome[1].texts.empty()) << "a notice without an icon in the tray";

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
            // Asked of the shell and of the system: the balloon and the time's format; no
            // file, no window, no focus.
            EXPECT_EQ(outcome[0].noticeRequests,
                      std::vector<std::string>(expectedNotices, "ShowBalloon"));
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
    ASSERT_EQ(shell->balloons.size(), 1u);
    EXPECT_EQ(shell->balloons[0].text, c.text);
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

// The balloon clicked: the hidden program comes back, its main window comes forward with the
// focus on the armed start button; under a modal window it only comes back.
TEST_F(Notice, ClickBringsTheProgramBackWithTheFocusOnTheStartButton) {
  Start(Nt, 0, Icon::InTray, T(22, 0));
  Arm(0, T(22, 0));
  Form1->cxTimeEdit1.SetFocus();
  Form1->HideToTray();
  ASSERT_FALSE(Form1->IsApplicationShown());
  shell->log.clear();
  Form1->JvTrayIcon1.NoticeClicked();
  EXPECT_TRUE(Form1->IsApplicationShown());
  EXPECT_EQ(shell->Requests(), (std::vector<std::string>{"ShowTaskbarButton(1)", "Restore"}));
  EXPECT_EQ(Form1->FocusedControl(), &Form1->cxButton1);
  EXPECT_EQ(Form1->cxButton1.Caption(), L"İptal");
  // Enter on it is its click: disarmed, the action does not come.
  Form1->cxButton1.Click();
  EXPECT_FALSE(Form1->JvClock1.AlarmEnabled());
  RunUntil(T(23, 31));
  EXPECT_TRUE(alarms.empty());

  // A modal window over the main window keeps the focus where it is.
  Start(Nt, 0, Icon::InTray, T(22, 0));
  Arm(0, T(22, 0));
  Form1->cxTimeEdit1.SetFocus();
  bool clickedInside = false;
  WhileModal(Form2, [&](widgets::Form& f) {
    Form1->JvTrayIcon1.NoticeClicked();
    clickedInside = true;
    EXPECT_EQ(Form1->FocusedControl(), &Form1->cxTimeEdit1);
    f.Close();
  });
  Form1->cxButton5.Click();
  EXPECT_TRUE(clickedInside);
  EXPECT_TRUE(Form1->JvClock1.AlarmEnabled());
}

// A notice that may still show is taken back when the schedule goes off: once disarmed, it
// would announce an action that will not come. The balloon requests, in order, for each road.
TEST_F(Notice, WithdrawnWhenTheScheduleGoesOff) {
  const struct {
    const char* name;
    int row;  // NT rows: 0 shut down, 4 the note
    Millis disarmAt;
    Icon icon = Icon::InTray;
    std::vector<std::string> balloons = {};
  } cases[] = {
      {"disarmed after the notice", 0, T(23, 29, 30), Icon::InTray, {"ShowBalloon", "HideBalloon"}},
      {"disarmed before the notice", 0, T(23, 28)},
      {"a task without a notice", 4, T(23, 29, 30)},
      {"no icon in the tray", 0, T(23, 29, 30), Icon::Refused},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Start(Nt, 0, c.icon, T(23, 27) - 5000);
    Arm(c.row, T(23, 27));
    DisarmAt(c.disarmAt);
    // Armed and disarmed again before any new notice: nothing more to take back.
    Arm(c.row, c.disarmAt);
    Form1->cxButton1.Click();
    std::vector<std::string> balloons;
    for (const std::string& request : shell->Requests())
      if (request.find("Balloon") != std::string::npos) balloons.push_back(request);
    EXPECT_EQ(balloons, c.balloons);
  }
}

}  // namespace
}  // namespace nf::test
