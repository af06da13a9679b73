// The period the main window's clock keeps on real windows: the spacing of the ticks it is
// handed, measured. A slower clock skips a second of the face now and then, and an alarm whose
// one second falls into a skipped one does not fire that day.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/Startup.h"
#include "fake/FakePlatform.h"
#include "ui/Forms.h"
#include "ui/main/MainWindow.h"
#include "widgets/Application.h"
#include "widgets/win32/NativeLayer.h"
#include "win/Pump.h"

namespace nf::test {
namespace {

// The recording platform, noting on the performance counter when the time is read. Its time
// stands still at the last millisecond of a second: every tick finds the next second at hand,
// asks for no quiet spell and does next to nothing, so the ticks come at the timer's period.
class TimedPlatform : public FakePlatform {
 public:
  SystemTime GetLocalTime() override {
    LARGE_INTEGER at{};
    QueryPerformanceCounter(&at);
    reads.push_back(at.QuadPart);
    return FakePlatform::GetLocalTime();
  }
  std::vector<LONGLONG> reads;
};

class ClockPeriod : public ::testing::Test {
 protected:
  void TearDown() override {
    for (const auto& box : platform.messageBoxes)
      ADD_FAILURE() << "error shown: " << Narrow(box.text);
  }

  void Pump(DWORD ms) {
    PumpFor(ms, [this](MSG& msg) {
      if (msg.message != WM_QUIT) layer.Dispatch(msg);
    });
  }

  // Milliseconds between the ticks: the reads of one tick (the face and the alarm check)
  // come within microseconds of each other, far less than any period apart.
  std::vector<double> TickSpacings() const {
    LARGE_INTEGER frequency{};
    QueryPerformanceFrequency(&frequency);
    const double perMs = static_cast<double>(frequency.QuadPart) / 1000.0;
    constexpr double kSameTickMs = 100;
    std::vector<double> starts;
    LONGLONG previous = 0;
    for (const LONGLONG read : platform.reads) {
      if (starts.empty() || static_cast<double>(read - previous) / perMs > kSameTickMs)
        starts.push_back(static_cast<double>(read) / perMs);
      previous = read;
    }
    std::vector<double> spacings;
    for (size_t i = 1; i < starts.size(); ++i) spacings.push_back(starts[i] - starts[i - 1]);
    return spacings;
  }

  widgets::win32::Win32NativeLayer layer;  // outlives the application, as in the program
  TimedPlatform platform;
  widgets::Application app{platform, &layer};
};

TEST_F(ClockPeriod, TheMainWindowsClockIsHandedATickEvery450Ms) {
  platform.SetTime(15, 10, 0, 999);
  app.SetTitle(L"Nightfold");
  app::CreateForms(app);
  nf::Form1->OnShow = [] {};
  nf::Form1->Show();
  // The reads of the window's making are no ticks.
  Pump(200);
  platform.reads.clear();
  Pump(4000);

  std::vector<double> spacings = TickSpacings();
  std::string seen;
  for (const double s : spacings) seen += " " + std::to_string(static_cast<int>(s));
  ASSERT_GE(spacings.size(), 2u) << "expected ticks for 4 s, got spacings:" << seen;
  std::nth_element(spacings.begin(), spacings.begin() + static_cast<long>(spacings.size() / 2),
                   spacings.end());
  const double median = spacings[spacings.size() / 2];
  EXPECT_NEAR(median, 450.0, 60.0) << "median tick spacing; spacings (ms):" << seen;
}

}  // namespace
}  // namespace nf::test
