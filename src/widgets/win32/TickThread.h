#pragma once

#include <windows.h>

#include <atomic>
#include <memory>

#include "widgets/win32/Handles.h"

namespace nf::widgets::win32 {

// What the thread and its owner share; the thread holds it until it has ended.
struct TickShared {
  HWND target = nullptr;
  UINT message = 0;
  DWORD periodMs = 0;
  std::atomic<bool> stop{false};
  UniqueKernelHandle wake;  // set by Stop: the period's wait ends early
  // GetTickCount64 value before which a tick would change nothing (see Handling::QuietUntil).
  std::atomic<ULONGLONG> quietUntil{0};
  int ticksInProgress = 0;  // touched only on the target's thread
};

// A thread that only measures the clock's period. It hands each tick to the window's thread
// with a synchronous SendMessageW and waits there until the tick, alarm handler included, has
// been handled; then it waits one period and hands over the next. So ticks never overlap, go
// on while a message box or modal window opened outside a tick dispatches messages, and stand
// still while a modal window opened inside a tick is up (the thread is held in SendMessageW).
// The first tick is sent at once and arrives as soon as the window's thread dispatches.
// A tick that its handler said in advance would change nothing is not handed over: the thread
// sleeps through it, and the next one keeps its place on the period's grid.
class TickThread {
 public:
  TickThread(HWND target, UINT message, DWORD periodMs);
  // Stops the thread (see Stop).
  ~TickThread();
  TickThread(const TickThread&) = delete;
  TickThread& operator=(const TickThread&) = delete;

  // Called on the target window's thread. Ends the thread and waits for it while running the
  // messages sent to this thread, so that a tick the thread is handing over right now cannot
  // deadlock the wait. Called from inside a tick, it cannot wait (the thread is held until
  // that tick returns): the thread is then left to end by itself when the tick returns and
  // sends nothing more. Never waits longer than kStopLimitMs.
  void Stop();
  // A stop has been asked for: a tick arriving now should be ignored.
  bool StopRequested() const { return shared_->stop.load(); }

  // Marks the target's thread as inside a tick for as long as it lives; the window procedure
  // keeps one on its stack while it handles the tick message. Keeps the shared state alive by
  // itself, so the TickThread may be destroyed meanwhile.
  class Handling {
   public:
    explicit Handling(const TickThread& ticker);
    ~Handling();
    Handling(const Handling&) = delete;
    Handling& operator=(const Handling&) = delete;

    // Nothing the target shows or does changes before this GetTickCount64 value: the ticks
    // due before it are skipped, each later one is handed over as before. Set anew by every
    // tick; a value in the past skips nothing.
    void QuietUntil(ULONGLONG tickCount) const { shared_->quietUntil.store(tickCount); }

   private:
    std::shared_ptr<TickShared> shared_;
  };

  static constexpr DWORD kStopLimitMs = 5000;
  // However long a handler asks for quiet, a tick is handed over at least this often.
  static constexpr int kMaxSkipped = 4;

 private:
  static unsigned __stdcall Run(void* param);

  std::shared_ptr<TickShared> shared_;
  UniqueKernelHandle thread_;
};

}  // namespace nf::widgets::win32
