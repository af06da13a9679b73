// The clock's window over the recording platform's settable clock: what the face shows and
// how it is drawn, what reaches the model, and how the alarm handler and the ticks interact.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "fake/FakePlatform.h"
#include "platform/Error.h"
#include "schedule/AlarmClock.h"
#include "widgets/Application.h"
#include "widgets/Form.h"
#include "widgets/win32/ClockPeer.h"
#include "widgets/win32/GdiCache.h"
#include "widgets/win32/HintController.h"
#include "win/LayerFixture.h"
#include "win/Pump.h"

namespace nf::widgets::win32 {
namespace {

using schedule::AlarmClock;
using test::FakePlatform;
using test::Narrow;
using test::PumpFor;
using test::PumpUntil;

std::string TextOf(HWND hwnd) {
  wchar_t buffer[64] = {};
  GetWindowTextW(hwnd, buffer, 64);
  return Narrow(buffer);
}

std::string ClassOf(HWND hwnd) {
  wchar_t buffer[64] = {};
  GetClassNameW(hwnd, buffer, 64);
  return Narrow(buffer);
}

// A plain window of the test's own as the clock's form; focus changes are not looked at here.
class TestHost : public PeerHost {
 public:
  explicit TestHost(HWND parent) : parent_(parent) {}
  HWND ParentWindow() const override { return parent_; }
  HintController& Hints() override { return hints_; }
  GdiCache& Gdi() override { return gdi_; }
  void ControlFocused(Control&) override {}
  void ControlLostFocus(HWND) override {}
  void FocusChild(HWND child) override { SetFocus(child); }

 private:
  HWND parent_;
  HintController hints_;
  GdiCache gdi_;
};

// The main window's clock in a plain visible top-level window of the test's own.
class ClockPeerTest : public testing::Test {
 protected:
  void SetUp() override {
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH));
    wc.lpszClassName = L"NightfoldClockTestParent";
    RegisterClassW(&wc);
    parent_ = CreateWindowExW(0, wc.lpszClassName, L"clock test", WS_POPUP | WS_VISIBLE, 100, 100,
                              244, 429, nullptr, nullptr, wc.hInstance, nullptr);
    ASSERT_NE(parent_, nullptr);
    fake.SetTime(10, 0, 0);
    clock = &form.Add<AlarmClock>("JvClock1", fake, AlarmClock::Args{.bounds = {24, 112, 193, 33}});
    host_ = std::make_unique<TestHost>(parent_);
    auto made = std::make_unique<ClockPeer>(*clock, *host_);
    made->CreateWindows(1);
    clock->AttachPeer(made.get());
    peer = made.get();
    peerOwner_ = std::move(made);
    hwnd = reinterpret_cast<HWND>(peer->Handle());
    UpdateWindow(parent_);
  }
  void TearDown() override {
    clock->AttachPeer(nullptr);
    peerOwner_.reset();
    DestroyWindow(parent_);
  }

  // Sets the platform's clock and waits for a tick to show it.
  bool ShowTime(int h, int m, int s, int ms = 0) {
    fake.SetTime(h, m, s, ms);
    const std::string expected = Narrow(FormatClock(fake.Now(), L":"));
    return PumpUntil([&] { return TextOf(hwnd) == expected; }, 2000);
  }
  void DestroyPeer() {
    clock->AttachPeer(nullptr);
    peerOwner_.reset();
  }

  FakePlatform fake;
  widgets::Application app{fake};
  widgets::Form form{app, {.name = "F", .width = 244, .height = 429}};
  AlarmClock* clock = nullptr;
  ClockPeer* peer = nullptr;
  HWND hwnd = nullptr;

 private:
  HWND parent_ = nullptr;
  std::unique_ptr<TestHost> host_;
  widgets::win32::ControlPeerPtr peerOwner_;
};

TEST_F(ClockPeerTest, WindowShowsTheFaceAtTheControlsBoundsInTheFittedFont) {
  EXPECT_EQ(ClassOf(hwnd), "NightfoldClock");
  EXPECT_EQ(TextOf(hwnd), "10:00:00");
  EXPECT_TRUE(GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_CHILD);
  RECT r{};
  GetWindowRect(hwnd, &r);
  MapWindowPoints(HWND_DESKTOP, GetParent(hwnd), reinterpret_cast<POINT*>(&r), 2);
  EXPECT_EQ(r.left, 24);
  EXPECT_EQ(r.top, 112);
  EXPECT_EQ(r.right - r.left, 193);
  EXPECT_EQ(r.bottom - r.top, 33);

  const auto font = reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0));
  ASSERT_NE(font, nullptr);
  LOGFONTW lf{};
  ASSERT_EQ(GetObjectW(font, sizeof lf, &lf), static_cast<int>(sizeof lf));
  EXPECT_EQ(lf.lfHeight, -23) << "character height fitted to a 193 x 33 face";
  EXPECT_EQ(lf.lfWeight, FW_BOLD);
  EXPECT_EQ(lf.lfCharSet, TURKISH_CHARSET);
  EXPECT_EQ(Narrow(lf.lfFaceName), "Arial");
  EXPECT_EQ(peer->FontHeight(), 23);

  // Eight cells of one width side by side, the row centred both ways (halves truncated).
  const RECT first = peer->CellRect(0), last = peer->CellRect(7);
  const LONG cell = first.right - first.left;
  EXPECT_GT(cell, 0);
  EXPECT_EQ(last.right - first.left, 8 * cell);
  EXPECT_LE(std::abs(first.left - (193 - last.right)), 1);
  EXPECT_LE(std::abs(first.top - (33 - first.bottom)), 1);
}

TEST_F(ClockPeerTest, TickRedrawsOnlyTheDigitsThatChanged) {
  struct Case {
    int h, m, s;
    unsigned painted;
  };
  const Case steps[] = {
      {10, 15, 37, 0xD8},  // from 10:00:00
      {10, 15, 38, 0x80}, {10, 15, 59, 0xC0}, {10, 16, 0, 0xD0}, {11, 0, 0, 0x1A},
  };
  ASSERT_TRUE(ShowTime(10, 0, 0));
  for (const Case& c : steps) {
    SCOPED_TRACE(std::to_string(c.h) + ":" + std::to_string(c.m) + ":" + std::to_string(c.s));
    ASSERT_TRUE(ShowTime(c.h, c.m, c.s)) << "the face never showed the time";
    EXPECT_EQ(peer->LastPaintedCells(), c.painted);
  }
  // A repaint asked for by the system draws the whole face.
  InvalidateRect(hwnd, nullptr, FALSE);
  UpdateWindow(hwnd);
  EXPECT_EQ(peer->LastPaintedCells(), AlarmClock::kAllCells);
}

TEST_F(ClockPeerTest, DigitsAreMaroonOnWhite) {
  ASSERT_TRUE(ShowTime(18, 18, 18));
  InvalidateRect(hwnd, nullptr, FALSE);
  UpdateWindow(hwnd);
  HDC dc = GetDC(hwnd);
  const auto isMaroon = [](COLORREF c) {
    return GetRValue(c) >= 96 && GetGValue(c) < 64 && GetBValue(c) < 64;
  };
  for (int i = 0; i < AlarmClock::kCells; ++i) {
    const RECT cell = peer->CellRect(i);
    int maroon = 0, other = 0;
    for (int y = cell.top; y < cell.bottom; ++y)
      for (int x = cell.left; x < cell.right; ++x) {
        const COLORREF c = GetPixel(dc, x, y);
        if (isMaroon(c)) {
          ++maroon;
        } else if (c != RGB(255, 255, 255)) {
          ++other;  // anti-aliased edges mix the two
        }
      }
    EXPECT_GT(maroon, 10) << "cell " << i;
    EXPECT_LT(other, maroon + 20) << "cell " << i;
  }
  EXPECT_EQ(GetPixel(dc, 1, 1), RGB(255, 255, 255)) << "background left of the cells";
  EXPECT_EQ(GetPixel(dc, 191, 31), RGB(255, 255, 255)) << "background right of the cells";

  // Printed, the clock draws what the screen shows.
  const test::Snapshot printed(hwnd);
  int differing = 0;
  for (int y = 0; y < printed.Height(); ++y)
    for (int x = 0; x < printed.Width(); ++x) differing += printed.At(x, y) != GetPixel(dc, x, y);
  EXPECT_EQ(0, differing);
  ReleaseDC(hwnd, dc);
}

TEST_F(ClockPeerTest, SettingsChangeShowsTheNewSeparatorOnTheWholeFace) {
  ASSERT_TRUE(ShowTime(9, 5, 7));
  fake.timeSeparator = L".";
  SendMessageW(hwnd, WM_SETTINGCHANGE, 0, 0);
  EXPECT_EQ(TextOf(hwnd), "09.05.07");
  EXPECT_EQ(peer->LastPaintedCells(), AlarmClock::kAllCells);
  EXPECT_EQ(peer->FontHeight(), 23);
  fake.SetTime(9, 5, 8);
  EXPECT_TRUE(PumpUntil([&] { return TextOf(hwnd) == "09.05.08"; }, 2000)) << TextOf(hwnd);
}

TEST_F(ClockPeerTest, AnyMouseButtonPressesTheControl) {
  std::vector<int> presses;
  clock->OnMouseDown = [&](int button) { presses.push_back(button); };
  for (UINT message : {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN})
    SendMessageW(hwnd, message, 0, MAKELPARAM(5, 5));
  EXPECT_EQ(presses, (std::vector<int>{1, 2, 3}));
}

TEST_F(ClockPeerTest, AlarmHandlerErrorIsShownAndTheTicksCarryOn) {
  clock->SetAlarmTimeOfDay(MakeTime(10, 30));
  clock->SetAlarmEnabled(true);
  int fires = 0;
  clock->OnAlarm = [&] {
    ++fires;
    throw Error(L"Alarm failed");
  };
  fake.SetTime(10, 30, 0, 500);
  ASSERT_TRUE(PumpUntil([&] { return !fake.messageBoxes.empty(); }, 2000))
      << "the error was never shown";
  EXPECT_EQ(Narrow(fake.messageBoxes[0].text), "Alarm failed.");
  EXPECT_TRUE(ShowTime(10, 30, 5)) << "ticks stopped after the error";
  EXPECT_EQ(fires, 1);
}

TEST_F(ClockPeerTest, FaceStandsStillWhileTheAlarmHandlerRunsAModalLoop) {
  clock->SetAlarmTimeOfDay(MakeTime(10, 30));
  clock->SetAlarmEnabled(true);
  int fires = 0;
  std::string faceAtStart;
  bool faceMoved = false;
  clock->OnAlarm = [&] {
    ++fires;
    faceAtStart = TextOf(hwnd);
    // The reminder window's loop: 1.5 s of dispatching while the time goes on.
    const ULONGLONG end = GetTickCount64() + 1500;
    int second = 1;
    while (GetTickCount64() < end) {
      fake.SetTime(10, 30, second++ % 60);
      PumpFor(100);
      faceMoved = faceMoved || TextOf(hwnd) != faceAtStart;
    }
  };
  fake.SetTime(10, 30, 0);
  ASSERT_TRUE(PumpUntil([&] { return fires == 1; }, 2000));
  EXPECT_EQ(faceAtStart, "10:30:00") << "the face is drawn before the alarm check";
  EXPECT_FALSE(faceMoved) << "a tick ran while the alarm handler was still running";
  EXPECT_TRUE(ShowTime(10, 30, 40)) << "the face did not move on after the handler";
  EXPECT_EQ(fires, 1);
}

TEST_F(ClockPeerTest, DestroyingThePeerWithATickInFlightReachesNeitherModelNorHang) {
  ASSERT_TRUE(ShowTime(10, 0, 1));
  // Not dispatching: the next tick waits in its SendMessageW.
  bool pending = false;
  for (int i = 0; i < 200 && !pending; ++i, Sleep(10))
    pending = (HIWORD(GetQueueStatus(QS_SENDMESSAGE)) & QS_SENDMESSAGE) != 0;
  ASSERT_TRUE(pending);
  fake.SetTime(10, 0, 2);
  const ULONGLONG start = GetTickCount64();
  DestroyPeer();
  EXPECT_LT(GetTickCount64() - start, 1000u);
  EXPECT_EQ(Narrow(clock->FaceText()), "10:00:01") << "a tick reached the model during teardown";
  EXPECT_FALSE(IsWindow(hwnd));
}

}  // namespace
}  // namespace nf::widgets::win32
