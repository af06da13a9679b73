// The clock's timer thread against a real window: ticks are handed over synchronously, go on
// under a message box opened outside a tick, stand still under a modal loop opened inside one,
// and stopping never hangs.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "widgets/win32/Peer.h"
#include "widgets/win32/TickThread.h"
#include "win/Pump.h"

namespace nf::widgets::win32 {
namespace {

using test::PumpFor;
using test::PumpUntil;
using widgets::win32::WM_NF_TICK;
constexpr UINT kProbe = WM_USER + 7;  // sent by a helper thread to show that a loop dispatches

// Ends the whole test program if a step hangs, saying which: a hung wait would otherwise
// stall the run until the test driver's time-out.
class Watchdog {
 public:
  Watchdog(const char* what, DWORD limitMs) : what_(what), limitMs_(limitMs) {
    thread_ = std::thread([this] {
      if (WaitForSingleObject(done_, limitMs_) == WAIT_TIMEOUT) {
        std::fprintf(stderr, "FAILED: %s did not finish within %lu ms\n", what_,
                     static_cast<unsigned long>(limitMs_));
        std::fflush(stderr);
        TerminateProcess(GetCurrentProcess(), 3);
      }
    });
  }
  ~Watchdog() {
    SetEvent(done_);
    thread_.join();
    CloseHandle(done_);
  }

 private:
  const char* what_;
  DWORD limitMs_;
  HANDLE done_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  std::thread thread_;
};

// A plain window that records each tick's arrival time; `onTick` runs inside the tick.
class TickWindow {
 public:
  TickWindow() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = &TickWindow::Proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"NightfoldTickTestWindow";
    RegisterClassW(&wc);
    hwnd_ = CreateWindowExW(0, wc.lpszClassName, L"ticks", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                            wc.hInstance, nullptr);
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  ~TickWindow() { DestroyWindow(hwnd_); }

  HWND hwnd() const { return hwnd_; }
  int Ticks() const { return static_cast<int>(ticks.size()); }

  std::vector<ULONGLONG> ticks;
  std::atomic<int> tickCount{0};
  std::atomic<int> probes{0};
  std::function<void()> onTick;
  TickThread* ticker = nullptr;  // marks ticks as in progress while onTick runs

 private:
  static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<TickWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (self && message == WM_NF_TICK) {
      self->ticks.push_back(GetTickCount64());
      ++self->tickCount;
      if (self->onTick) {
        std::unique_ptr<TickThread::Handling> handling;
        if (self->ticker) handling = std::make_unique<TickThread::Handling>(*self->ticker);
        self->onTick();
      }
      return 0;
    }
    if (self && message == kProbe) {
      ++self->probes;
      return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }

  HWND hwnd_ = nullptr;
};

std::string Gaps(const std::vector<ULONGLONG>& times) {
  std::string out;
  for (size_t i = 1; i < times.size(); ++i) out += std::to_string(times[i] - times[i - 1]) + " ";
  return out;
}

TEST(TickThread, SpacingIsThePeriodPlusTheTicksWork) {
  struct Case {
    DWORD workMs;
    ULONGLONG minGap, maxGap;
  };
  // The thread waits for each tick's work before its period starts, so work adds to the gap.
  const Case cases[] = {{0, 400, 900}, {250, 650, 1150}};
  for (const Case& c : cases) {
    SCOPED_TRACE("work " + std::to_string(c.workMs) + " ms");
    TickWindow window;
    if (c.workMs) window.onTick = [&] { Sleep(c.workMs); };
    const ULONGLONG start = GetTickCount64();
    TickThread ticker(window.hwnd(), WM_NF_TICK, 450);
    ASSERT_TRUE(PumpUntil([&] { return window.Ticks() >= 5; }, 8000))
        << "expected 5 ticks within 8 s, got " << window.Ticks();
    ticker.Stop();
    EXPECT_LT(window.ticks[0] - start, 400u) << "the first tick comes as soon as we dispatch";
    for (size_t i = 1; i < window.ticks.size(); ++i) {
      const ULONGLONG gap = window.ticks[i] - window.ticks[i - 1];
      EXPECT_GE(gap, c.minGap) << "gaps: " << Gaps(window.ticks);
      EXPECT_LE(gap, c.maxGap) << "gaps: " << Gaps(window.ticks);
    }
  }
}

// A handler that says nothing changes for a while is not handed the ticks due meanwhile; the
// next tick comes in the period the skipped ones would have led to, and a long quiet spell is
// cut short so that the ticks never stop.
TEST(TickThread, TicksWithinTheQuietSpellAreSkippedOnThePeriodsGrid) {
  struct Case {
    ULONGLONG quietMs;  // after the tick's arrival
    int periods;        // from one tick to the next
  };
  const Case cases[] = {
      {0, 1}, {300, 1}, {600, 2}, {1000, 3}, {60000, 1 + TickThread::kMaxSkipped}};
  for (const Case& c : cases) {
    SCOPED_TRACE("quiet " + std::to_string(c.quietMs) + " ms");
    TickWindow window;
    TickThread ticker(window.hwnd(), WM_NF_TICK, 450);
    window.onTick = [&] {
      const TickThread::Handling handling(ticker);
      handling.QuietUntil(window.ticks.back() + c.quietMs);
    };
    const DWORD limit = static_cast<DWORD>(3 * c.periods * 450 + 3000);
    ASSERT_TRUE(PumpUntil([&] { return window.Ticks() >= 3; }, limit))
        << "expected 3 ticks within " << limit << " ms, got " << window.Ticks();
    ticker.Stop();
    const ULONGLONG expected = static_cast<ULONGLONG>(c.periods) * 450;
    for (size_t i = 1; i < window.ticks.size(); ++i) {
      const ULONGLONG gap = window.ticks[i] - window.ticks[i - 1];
      EXPECT_GE(gap, expected - 50) << "gaps: " << Gaps(window.ticks);
      EXPECT_LE(gap, expected + 400) << "gaps: " << Gaps(window.ticks);
    }
  }
}

TEST(TickThread, TicksGoOnUnderAMessageBoxOpenedOutsideATick) {
  Watchdog watchdog("message box test", 20000);
  TickWindow window;
  TickThread ticker(window.hwnd(), WM_NF_TICK, 450);
  ASSERT_TRUE(PumpUntil([&] { return window.Ticks() >= 1; }, 2000));

  static constexpr wchar_t kCaption[] = L"Nightfold tick test box";
  std::atomic<int> ticksWhileUp{-1};
  std::atomic<bool> found{false};
  std::thread closer([&] {
    HWND box = nullptr;
    for (int i = 0; i < 100 && !box; ++i, Sleep(50)) box = FindWindowW(L"#32770", kCaption);
    if (!box) return;
    found = true;
    const int before = window.tickCount.load();
    Sleep(2000);
    ticksWhileUp = window.tickCount.load() - before;
    PostMessageW(box, WM_COMMAND, IDOK, 0);
  });
  const int answer = MessageBoxW(window.hwnd(), L"Ticks go on", kCaption, MB_OK);
  closer.join();
  ASSERT_TRUE(found.load()) << "the message box never appeared";
  EXPECT_EQ(answer, IDOK);
  // 2 s at one tick per 450 ms: 4 or 5 ticks.
  EXPECT_GE(ticksWhileUp.load(), 3) << "ticks while the box was up";
}

TEST(TickThread, TicksStandStillUnderAModalLoopOpenedInsideATick) {
  Watchdog watchdog("modal loop test", 20000);
  TickWindow window;
  TickThread ticker(window.hwnd(), WM_NF_TICK, 450);
  window.ticker = &ticker;

  int ticksDuringLoop = -1;
  int probesDuringLoop = -1;
  ULONGLONG loopEnd = 0;
  std::thread prober;
  window.onTick = [&] {
    if (window.Ticks() != 2) return;
    // The alarm handler's modal window: a loop that dispatches everything for 1.5 s, while a
    // helper thread sends it a message to show that sent messages do get through.
    const int before = window.Ticks();
    const int probesBefore = window.probes.load();
    prober = std::thread([&] {
      Sleep(500);
      SendMessageW(window.hwnd(), kProbe, 0, 0);
    });
    PumpFor(1500);
    ticksDuringLoop = window.Ticks() - before;
    probesDuringLoop = window.probes.load() - probesBefore;
    loopEnd = GetTickCount64();
  };
  ASSERT_TRUE(PumpUntil([&] { return window.Ticks() >= 4; }, 6000))
      << "expected ticks to resume after the loop, got " << window.Ticks();
  ticker.Stop();
  prober.join();

  EXPECT_EQ(probesDuringLoop, 1) << "the nested loop must dispatch sent messages";
  EXPECT_EQ(ticksDuringLoop, 0);
  // The next tick waits a whole period after the one that ran the loop has returned.
  EXPECT_GE(window.ticks[2] - loopEnd, 400u);
}

TEST(TickThread, StopWithATickWaitingToBeHandledReturnsPromptly) {
  TickWindow window;
  auto ticker = std::make_unique<TickThread>(window.hwnd(), WM_NF_TICK, 450);
  // Not dispatching: the thread's first tick stays waiting in its SendMessageW.
  bool pending = false;
  for (int i = 0; i < 200 && !pending; ++i, Sleep(10))
    pending = (HIWORD(GetQueueStatus(QS_SENDMESSAGE)) & QS_SENDMESSAGE) != 0;
  ASSERT_TRUE(pending) << "the thread never handed over a tick";
  {
    Watchdog watchdog("Stop with a tick in flight", 4000);
    const ULONGLONG start = GetTickCount64();
    ticker->Stop();
    EXPECT_LT(GetTickCount64() - start, 1000u);
  }
  const int afterStop = window.Ticks();
  EXPECT_LE(afterStop, 1);
  PumpFor(1000);
  EXPECT_EQ(window.Ticks(), afterStop) << "a tick came after Stop returned";
}

TEST(TickThread, StopFromInsideATickDoesNotWaitForItself) {
  Watchdog watchdog("Stop inside a tick", 10000);
  TickWindow window;
  auto ticker = std::make_unique<TickThread>(window.hwnd(), WM_NF_TICK, 450);
  window.ticker = ticker.get();
  ULONGLONG stopTook = 0;
  window.onTick = [&] {
    const ULONGLONG start = GetTickCount64();
    window.ticker = nullptr;
    ticker.reset();  // the handler ends the clock, as closing the program from it would
    stopTook = GetTickCount64() - start;
  };
  ASSERT_TRUE(PumpUntil([&] { return window.Ticks() >= 1; }, 2000));
  EXPECT_LT(stopTook, 1000u);
  PumpFor(1200);
  EXPECT_EQ(window.Ticks(), 1) << "ticks went on after the thread was stopped";
}

TEST(TickThread, TargetWindowGoneLeavesTheThreadStoppable) {
  auto window = std::make_unique<TickWindow>();
  TickThread ticker(window->hwnd(), WM_NF_TICK, 450);
  ASSERT_TRUE(PumpUntil([&] { return window->Ticks() >= 1; }, 2000));
  window.reset();
  PumpFor(600);
  Watchdog watchdog("Stop after the window is gone", 4000);
  const ULONGLONG start = GetTickCount64();
  ticker.Stop();
  EXPECT_LT(GetTickCount64() - start, 1000u);
}

}  // namespace
}  // namespace nf::widgets::win32
