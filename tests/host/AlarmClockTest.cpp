#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "fake/FakePlatform.h"
#include "schedule/AlarmClock.h"
#include "widgets/Application.h"
#include "widgets/Form.h"

namespace nf::schedule {
namespace {

using test::FakePlatform;
using test::Narrow;
using widgets::CellExtent;
using widgets::FitFaceFontHeight;

constexpr Millis T(int h, int m, int s = 0, int ms = 0) { return MakeTime(h, m, s, ms); }

std::string Show(Millis t) {
  const Hms x = SplitTime(t);
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d.%03d", x.hour, x.minute, x.second,
                x.millisecond);
  return buffer;
}

// A main form with its clock on the fake platform, whose clock the test sets.
struct ClockFixture {
  explicit ClockFixture(std::wstring separator = L":") {
    fake.timeSeparator = std::move(separator);
    clock = &form.Add<AlarmClock>("JvClock1", fake, AlarmClock::Args{.bounds = {24, 112, 193, 33}});
    clock->OnAlarm = [this] { fireTimes.push_back(fake.Now()); };
  }

  // What the start button does when it arms.
  void Arm(Millis t) {
    clock->SetAlarmTimeOfDay(t);
    clock->SetAlarmEnabled(true);
  }
  // Ticks every 450 ms from `from` until `to` is passed, across midnight if `to` is earlier.
  void Run(Millis from, Millis to) {
    const Millis span = (to - from + kMsPerDay) % kMsPerDay;
    for (Millis elapsed = 0; elapsed <= span; elapsed += AlarmClock::kTickPeriodMs) {
      fake.SetTime((from + elapsed) % kMsPerDay);
      clock->Tick();
    }
  }

  FakePlatform fake;
  widgets::Application app{fake};
  widgets::Form form{app, {.name = "F", .width = 244, .height = 429}};
  AlarmClock* clock = nullptr;
  std::vector<Millis> fireTimes;
};

// ---------------------------------------------------------------------------------------
// The alarm as a day of the user's life: each step sets the clock, then acts, then checks
// how often the alarm has fired so far and whether it is pending.

enum class Op { Arm, SetOnly, Disarm, Tick, Run };
constexpr int kAny = -1;

// Whether the alarm is due at its next window (AlarmPending), after a step.
enum class Due { Unchecked, No, Yes };
constexpr auto kDue = Due::Yes;
constexpr auto kNotDue = Due::No;

struct Step {
  Millis clock;
  Op op;
  Millis arg = 0;  // alarm time for Arm/SetOnly, end time for Run
  int firesSoFar = kAny;
  Due due = Due::Unchecked;
};

struct AlarmCase {
  const char* name;
  std::vector<Step> steps;
  std::vector<Millis> fireTimes;  // the time of day at each firing, in order
};

void PrintTo(const AlarmCase& c, std::ostream* os) { *os << c.name; }

class AlarmDay : public testing::TestWithParam<AlarmCase> {};

TEST_P(AlarmDay, FiresAsScheduled) {
  const AlarmCase& c = GetParam();
  ClockFixture f;
  for (size_t i = 0; i < c.steps.size(); ++i) {
    const Step& s = c.steps[i];
    SCOPED_TRACE("step " + std::to_string(i) + " at " + Show(s.clock));
    f.fake.SetTime(s.clock);
    switch (s.op) {
      case Op::Arm:
        f.Arm(s.arg);
        break;
      case Op::SetOnly:
        f.clock->SetAlarmTimeOfDay(s.arg);
        break;
      case Op::Disarm:
        f.clock->SetAlarmEnabled(false);
        break;
      case Op::Tick:
        f.clock->Tick();
        break;
      case Op::Run:
        f.Run(s.clock, s.arg);
        break;
    }
    if (s.firesSoFar != kAny) {
      EXPECT_EQ(f.fireTimes.size(), static_cast<size_t>(s.firesSoFar));
    }
    if (s.due != Due::Unchecked) {
      EXPECT_EQ(f.clock->AlarmPending(), s.due == kDue) << "due at the next window";
    }
  }
  std::vector<std::string> got, expected;
  for (Millis t : f.fireTimes) got.push_back(Show(t));
  for (Millis t : c.fireTimes) expected.push_back(Show(t));
  EXPECT_EQ(got, expected);
}

const AlarmCase kAlarmDays[] = {
    {"ArmedEarlierFiresAtFirstTickAtOrAfterAlarm",
     {{T(22, 0), Op::Arm, T(23, 30), 0, kDue},
      {T(22, 0), Op::Run, T(22, 1), 0, kDue},
      // The 450 ms grid from 23:29:59.100 lands on 23:30:00.000 exactly.
      {T(23, 29, 59, 100), Op::Run, T(23, 31, 0), 1, kNotDue}},
     {T(23, 30, 0, 0)}},
    {"ArmedInsideItsWindowWaitsForNextDay",
     {{T(23, 30, 20), Op::Arm, T(23, 30), 0, kNotDue},
      {T(23, 30, 20), Op::Run, T(23, 31, 0), 0, kNotDue},
      {T(23, 59, 59), Op::Run, T(0, 0, 1), 0, kDue},  // midnight: due again
      {T(23, 29, 59, 500), Op::Run, T(23, 30, 1), 1, kNotDue}},
     {T(23, 30, 0, 400)}},
    {"WindowOpensAtWholeSecondOfAlarm",
     {{T(10, 15, 10), Op::Arm, T(10, 15, 37, 600), 0, kDue},
      // 10:15:37.100 is before the alarm's full value but already in its window.
      {T(10, 15, 36, 650), Op::Run, T(10, 15, 38), 1, kNotDue}},
     {T(10, 15, 37, 100)}},
    {"StaysArmedAndFiresOncePerDay",
     {{T(8, 0), Op::Arm, T(8, 0, 30), 0, kDue},
      // A whole day of ticks: one firing, and due again by the next morning.
      {T(8, 0, 29, 800), Op::Run, T(8, 0, 29, 700), 1, kDue},
      {T(8, 0, 29, 900), Op::Run, T(8, 0, 31), 2, kNotDue}},
     {T(8, 0, 30, 250), T(8, 0, 30, 350)}},
    {"MidnightAlarmArmedInMorningFiresAfterMidnight",
     {{T(10, 0), Op::Arm, 0, 0, kDue},
      {T(23, 59, 59, 0), Op::Run, T(0, 1, 10), 1, kDue}},  // due again once the window is over
     {T(0, 0, 0, 350)}},
    {"MidnightAlarmArmedInsideItsWindowFiresAtNextTick",
     {{T(0, 0, 30), Op::Arm, 0, 0, kDue},
      {T(0, 0, 30, 200), Op::Tick, 0, 1, kNotDue},
      {T(0, 0, 59, 900), Op::Tick, 0, 1, kNotDue},
      {T(0, 1, 0, 300), Op::Tick, 0, 1, kDue}},
     {T(0, 0, 30, 200)}},
    {"RearmedInsideSpentWindowDoesNotFireAgain",
     {{T(23, 29, 50), Op::Arm, T(23, 30), 0, kDue},
      {T(23, 29, 59, 500), Op::Run, T(23, 30, 5), 1, kNotDue},
      {T(23, 30, 5, 100), Op::Disarm, 0, 1, kNotDue},
      {T(23, 30, 5, 200), Op::Tick, 0, 1, kNotDue},
      {T(23, 30, 6), Op::Arm, T(23, 30), 1, kNotDue},
      {T(23, 30, 6), Op::Run, T(23, 31), 1, kNotDue}},
     {T(23, 30, 0, 400)}},
    {"RearmedMidnightAlarmInsideItsWindowFiresAgain",
     {{T(0, 0, 10), Op::Arm, 0, 0, kDue},
      {T(0, 0, 10), Op::Tick, 0, 1, kNotDue},
      {T(0, 0, 11), Op::Disarm, 0, 1, kNotDue},
      {T(0, 0, 11), Op::Tick, 0, 1, kDue},  // switched off: recomputed, and 0 is always due
      {T(0, 0, 12), Op::Arm, 0, 1, kDue},
      {T(0, 0, 12, 450), Op::Tick, 0, 2, kNotDue}},
     {T(0, 0, 10), T(0, 0, 12, 450)}},
    {"ClockSetForwardPastWindowSkipsTheDay",
     {{T(23, 0), Op::Arm, T(23, 30), 0, kDue},
      {T(23, 0), Op::Run, T(23, 0, 2), 0, kDue},
      {T(23, 31, 0), Op::Run, T(23, 31, 30), 0, kNotDue},
      {T(23, 59, 59, 500), Op::Run, T(0, 0, 1), 0, kDue},
      {T(23, 29, 59, 900), Op::Run, T(23, 30, 1), 1, kNotDue}},
     {T(23, 30, 0, 350)}},
    {"ClockSetForwardIntoWindowFiresAtNextTick",
     {{T(23, 0), Op::Arm, T(23, 30), 0, kDue},
      {T(23, 0), Op::Tick, 0, 0, kDue},
      {T(23, 30, 42), Op::Tick, 0, 1, kNotDue}},
     {T(23, 30, 42)}},
    {"ClockSetBackAfterFiringFiresAgain",
     {{T(23, 0), Op::Arm, T(23, 30), 0, kDue},
      {T(23, 30, 0, 100), Op::Tick, 0, 1, kNotDue},
      {T(23, 30, 10), Op::Run, T(23, 30, 20), 1, kNotDue},
      {T(23, 20), Op::Tick, 0, 1, kDue},
      {T(23, 29, 59, 800), Op::Run, T(23, 30, 1), 2, kNotDue}},
     {T(23, 30, 0, 100), T(23, 30, 0, 250)}},
    {"SwitchedOffNeverFiresButPendingFollowsTheClock",
     {{T(12, 0), Op::SetOnly, T(12, 30), 0, kDue},
      {T(12, 29, 59), Op::Run, T(12, 31), 0, kNotDue},
      {T(0, 0, 1), Op::Tick, 0, 0, kDue},
      // Switching on takes the pending flag as the ticks left it.
      {T(12, 29, 59, 900), Op::Arm, T(12, 30), 0, kDue},
      {T(12, 29, 59, 900), Op::Run, T(12, 30, 1), 1, kNotDue}},
     {T(12, 30, 0, 350)}},
};

INSTANTIATE_TEST_SUITE_P(Cases, AlarmDay, testing::ValuesIn(kAlarmDays),
                         [](const testing::TestParamInfo<AlarmCase>& info) {
                           return std::string(info.param.name);
                         });

// Whatever the phase of the 450 ms grid against the second, the one-second window of an
// alarm with second 59 gets exactly one firing, inside that second.
TEST(AlarmClock, SecondFiftyNineWindowGetsOneFiringAtEveryPhase) {
  for (int phase = 0; phase < AlarmClock::kTickPeriodMs; phase += 7) {
    SCOPED_TRACE("phase " + std::to_string(phase));
    ClockFixture f;
    f.fake.SetTime(T(12, 0));
    f.Arm(T(12, 34, 59, 999));
    f.Run(T(12, 34, 57) + phase, T(12, 35, 2));
    ASSERT_EQ(f.fireTimes.size(), 1u);
    EXPECT_EQ(SplitTime(f.fireTimes[0]).second, 59) << Show(f.fireTimes[0]);
    EXPECT_EQ(SplitTime(f.fireTimes[0]).minute, 34);
  }
}

// ---------------------------------------------------------------------------------------
// The handler and the tick.

TEST(AlarmClock, HandlerThatTicksAgainOrTakesLongFiresOnce) {
  ClockFixture f;
  f.fake.SetTime(T(7, 0));
  f.Arm(T(7, 30));
  int fires = 0;
  f.clock->OnAlarm = [&] {
    ++fires;
    EXPECT_FALSE(f.clock->AlarmPending()) << "cleared before the handler runs";
    f.fake.SetTime(T(7, 30, 20));  // the handler ran for 20 s, still inside the window
    f.clock->Tick();
  };
  f.fake.SetTime(T(7, 30, 0, 300));
  f.clock->Tick();
  f.Run(T(7, 30, 20), T(7, 30, 59));
  EXPECT_EQ(fires, 1);
}

TEST(AlarmClock, FailingHandlerLeavesTheAlarmSpent) {
  ClockFixture f;
  f.fake.SetTime(T(7, 0));
  f.Arm(T(7, 30));
  int fires = 0;
  f.clock->OnAlarm = [&] {
    ++fires;
    throw std::runtime_error("handler failed");
  };
  f.fake.SetTime(T(7, 30, 1));
  EXPECT_THROW(f.clock->Tick(), std::runtime_error);
  EXPECT_FALSE(f.clock->AlarmPending());
  f.Run(T(7, 30, 1, 450), T(7, 31));
  EXPECT_EQ(fires, 1);
}

TEST(AlarmClock, FaceIsDrawnBeforeTheAlarmHandlerRuns) {
  ClockFixture f;
  f.fake.SetTime(T(7, 0));
  f.Arm(T(7, 30));
  std::wstring faceSeenByHandler;
  f.clock->OnAlarm = [&] { faceSeenByHandler = f.clock->FaceText(); };
  f.fake.SetTime(T(7, 30, 0, 20));
  f.clock->Tick();
  EXPECT_EQ(Narrow(faceSeenByHandler), "07:30:00");
}

TEST(AlarmClock, StartsOffAndPendingAndShowsTheTime) {
  ClockFixture f;
  EXPECT_FALSE(f.clock->AlarmEnabled());
  EXPECT_TRUE(f.clock->AlarmPending());
  EXPECT_EQ(f.clock->AlarmTime(), 0);
  EXPECT_EQ(f.clock->kind(), widgets::Kind::Clock);
  EXPECT_EQ(Narrow(f.clock->Caption()), "10:00:00");  // the fake's clock at creation
  EXPECT_EQ(f.clock->ChangedCells(), AlarmClock::kAllCells);
}

TEST(AlarmClock, SettingTheAlarmTimeLeavesTheSwitchAlone) {
  ClockFixture f;
  f.fake.SetTime(T(9, 0));
  f.clock->SetAlarmTimeOfDay(T(10, 0));
  EXPECT_FALSE(f.clock->AlarmEnabled());
  f.clock->SetAlarmEnabled(true);
  f.clock->SetAlarmTimeOfDay(T(8, 0));
  EXPECT_TRUE(f.clock->AlarmEnabled());
  EXPECT_FALSE(f.clock->AlarmPending());
  // Writing the switch changes nothing else.
  f.clock->SetAlarmEnabled(false);
  EXPECT_FALSE(f.clock->AlarmPending());
  EXPECT_EQ(f.clock->AlarmTime(), T(8, 0));
}

TEST(AlarmClock, AlarmTimeKeepsOnlyItsTimeOfDay) {
  ClockFixture f;
  f.fake.SetTime(T(9, 0));
  f.clock->SetAlarmTimeOfDay(3 * kMsPerDay + T(23, 30, 0, 5));
  EXPECT_EQ(Show(f.clock->AlarmTime()), "23:30:00.005");
  EXPECT_TRUE(f.clock->AlarmPending());
  f.clock->SetAlarmTimeOfDay(kMsPerDay);
  EXPECT_EQ(f.clock->AlarmTime(), 0);
}

// ---------------------------------------------------------------------------------------
// The face.

struct FaceCase {
  const char* separator;  // as the system reports it (UTF-8 here)
  Millis time;
  const char* face;
};

TEST(AlarmClockFace, TextUsesTheUsersSeparator) {
  const FaceCase cases[] = {
      {":", T(9, 5, 7, 999), "09:05:07"},
      {".", T(23, 59, 59), "23.59.59"},
      {"", T(0, 0, 0), "00:00:00"},     // no answer from the system: ":"
      {".-", T(12, 3, 4), "12.03.04"},  // only the first character fits the eight cells
  };
  for (const FaceCase& c : cases) {
    SCOPED_TRACE(std::string("separator \"") + c.separator + "\"");
    std::wstring separator;
    for (const char* p = c.separator; *p; ++p) separator += static_cast<wchar_t>(*p);
    ClockFixture f(separator);
    f.fake.SetTime(c.time);
    f.clock->Tick();
    EXPECT_EQ(Narrow(f.clock->FaceText()), c.face);
  }
}

// Records what the model tells its native side, with the changed cells at that moment.
class RecordingPeer : public widgets::ControlPeer {
 public:
  explicit RecordingPeer(const AlarmClock& clock) : clock_(clock) {}
  void Changed(widgets::Prop what) override {
    if (what == widgets::Prop::Caption)
      captions.push_back({Narrow(clock_.FaceText()), clock_.ChangedCells()});
  }
  void Focus() override {}
  WindowHandle Handle() const override { return 0; }

  struct Seen {
    std::string face;
    unsigned cells;
    friend bool operator==(const Seen&, const Seen&) = default;
  };
  std::vector<Seen> captions;

 private:
  const AlarmClock& clock_;
};

void PrintTo(const RecordingPeer::Seen& s, std::ostream* os) {
  *os << s.face << "/0x" << std::hex << s.cells;
}

// A clock that has shown `start`, with a recording peer attached from then on.
struct WatchedFace : ClockFixture {
  explicit WatchedFace(Millis start) {
    TickAt(start);
    clock->AttachPeer(&peer);
  }
  ~WatchedFace() { clock->AttachPeer(nullptr); }
  void TickAt(Millis t) {
    fake.SetTime(t);
    clock->Tick();
  }

  RecordingPeer peer{*clock};
};

TEST(AlarmClockFace, TickRedrawsOnlyChangedDigits) {
  struct Case {
    Millis from, to;
    unsigned cells;
  };
  const Case cases[] = {
      {T(9, 5, 7), T(9, 5, 8), 0x80},               // last digit only
      {T(9, 5, 59), T(9, 6, 0), 0xD0},              // cells 4, 6, 7
      {T(23, 59, 59, 900), T(0, 0, 0, 350), 0xDB},  // every digit, no separator
      {T(10, 0, 0), T(20, 0, 0), 0x01},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Show(c.from) + " -> " + Show(c.to));
    WatchedFace f(c.from);
    f.TickAt(c.to);
    ASSERT_EQ(f.peer.captions.size(), 1u);
    EXPECT_EQ(f.peer.captions[0].cells, c.cells);
    EXPECT_EQ(f.peer.captions[0].face, Narrow(f.clock->FaceText()));
  }
}

TEST(AlarmClockFace, TickWithinTheSameSecondTellsThePeerNothing) {
  WatchedFace f(T(9, 5, 7, 100));
  f.TickAt(T(9, 5, 7, 550));
  EXPECT_TRUE(f.peer.captions.empty());
  EXPECT_EQ(f.clock->ChangedCells(), 0u);
}

TEST(AlarmClockFace, SettingsChangeReadsTheSeparatorAgainAndRedrawsAll) {
  WatchedFace f(T(9, 5, 7));
  EXPECT_EQ(f.fake.CallsStartingWith("GetLocaleInfoW(0x1E)").size(), 1u) << "at creation";
  f.fake.timeSeparator = L".";
  f.clock->SettingsChanged();
  f.TickAt(T(9, 5, 8));

  EXPECT_EQ(f.fake.CallsStartingWith("GetLocaleInfoW(0x1E)").size(), 2u);
  const std::vector<RecordingPeer::Seen> expected = {{"09.05.07", AlarmClock::kAllCells},
                                                     {"09.05.08", 0x80}};
  EXPECT_EQ(f.peer.captions, expected);

  // The same separator again: the text stays, yet the whole face counts as changed.
  f.clock->SettingsChanged();
  EXPECT_EQ(f.clock->ChangedCells(), AlarmClock::kAllCells);
}

// ---------------------------------------------------------------------------------------
// Fitting the font to the face.

TEST(AlarmClockFace, FontFitsTheFace) {
  // Cell extents in proportion to Arial bold: "8" is 0.556 em wide, a line 1.117 em high.
  const auto arial = [](int h) {
    return CellExtent{static_cast<int>(std::ceil(h * 0.556)),
                      static_cast<int>(std::ceil(h * 1.117))};
  };
  const auto tall = [](int h) { return CellExtent{h / 2, 2 * h}; };
  struct Case {
    const char* what;
    int width, height;
    std::function<CellExtent(int)> measure;
    int expected;
  };
  const Case cases[] = {
      {"main window's clock", 193, 33, arial, 23},
      {"narrow face: eight cells decide", 80, 33, arial, 17},
      {"low face", 193, 12, arial, 8},
      {"tall font: the line decides", 193, 33, tall, 16},
      {"no face at all", 0, 0, arial, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FitFaceFontHeight(c.width, c.height, c.measure), c.expected) << c.what;
  }
}

}  // namespace
}  // namespace nf::schedule
