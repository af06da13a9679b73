#include "widgets/win32/TickThread.h"

#include <process.h>

#include <stdexcept>

namespace nf::widgets::win32 {

TickThread::TickThread(HWND target, UINT message, DWORD periodMs)
    : shared_(std::make_shared<TickShared>()) {
  shared_->target = target;
  shared_->message = message;
  shared_->periodMs = periodMs;
  shared_->wake.reset(CreateEventW(nullptr, TRUE, FALSE, nullptr));
  if (!shared_->wake) throw std::runtime_error("cannot create the clock's stop event");
  // The thread owns a reference of its own: it may outlive this object (see Stop).
  auto* forThread = new std::shared_ptr<TickShared>(shared_);
  const uintptr_t handle = _beginthreadex(nullptr, 0, &TickThread::Run, forThread, 0, nullptr);
  if (!handle) {
    delete forThread;
    throw std::runtime_error("cannot start the clock's timer thread");
  }
  thread_.reset(reinterpret_cast<HANDLE>(handle));
}

TickThread::~TickThread() { Stop(); }

unsigned __stdcall TickThread::Run(void* param) {
  const std::unique_ptr<std::shared_ptr<TickShared>> holder(
      static_cast<std::shared_ptr<TickShared>*>(param));
  TickShared& s = **holder;
  while (!s.stop.load()) {
    // Returns once the tick has been handled, however long its handler took; at once if the
    // window is gone.
    SendMessageW(s.target, s.message, 0, 0);
    if (s.stop.load()) break;
    // Whole periods, so that the first tick handed over after a quiet spell is the one that
    // would have come anyway. Every skipped tick would cost a hand-over between threads,
    // which under Wine goes through the server.
    const ULONGLONG now = GetTickCount64();
    const ULONGLONG quietUntil = s.quietUntil.load();
    DWORD wait = s.periodMs;
    for (int skipped = 0; skipped < kMaxSkipped && now + wait < quietUntil; ++skipped)
      wait += s.periodMs;
    if (WaitForSingleObject(s.wake.get(), wait) != WAIT_TIMEOUT) break;
  }
  return 0;
}

void TickThread::Stop() {
  if (!thread_) return;
  shared_->stop.store(true);
  SetEvent(shared_->wake.get());
  if (shared_->ticksInProgress > 0) {
    // The thread is held in SendMessageW until the tick we are inside returns; it ends right
    // after. Waiting here would wait for ourselves.
    thread_.reset();
    return;
  }
  const HANDLE thread = thread_.get();
  const ULONGLONG deadline = GetTickCount64() + kStopLimitMs;
  for (;;) {
    // The thread may be inside SendMessageW to us: run what it sent, so that it can see the
    // stop. Checking first also covers messages that arrived before the wait began, which
    // the wait alone would not report.
    MSG msg;
    PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    const ULONGLONG now = GetTickCount64();
    if (now >= deadline) break;
    const DWORD r = MsgWaitForMultipleObjectsEx(1, &thread, static_cast<DWORD>(deadline - now),
                                                QS_SENDMESSAGE, MWMO_INPUTAVAILABLE);
    if (r != WAIT_OBJECT_0 + 1) break;  // ended, timed out or failed: nothing more to wait for
  }
  thread_.reset();
}

TickThread::Handling::Handling(const TickThread& ticker) : shared_(ticker.shared_) {
  ++shared_->ticksInProgress;
}

TickThread::Handling::~Handling() { --shared_->ticksInProgress; }

}  // namespace nf::widgets::win32
