/*
 * Blocks for one message at a time and dispatches it; `ended` is tested only between messages, so
 * a change shows once a message has been handled.
 */
#include "widgets/win32/MessageLoop.h"

#include "widgets/win32/FormHost.h"

namespace nf::widgets::win32 {

void RunMessages(FormHost& host, const std::function<bool()>& ended, bool nested) {
  MSG msg{};
  while (!ended()) {
    const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
    if (got == 0 && nested) PostQuitMessage(static_cast<int>(msg.wParam));
    if (got <= 0) return;
    host.Dispatch(msg);
  }
}

}  // namespace nf::widgets::win32
