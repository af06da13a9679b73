#pragma once

#include <windows.h>

#include <memory>

#include "widgets/Control.h"

namespace nf::widgets {
class Application;
}

namespace nf::widgets::win32 {

// What a control peer needs to create its window: the form's window as parent.
struct PeerContext {
  widgets::Application& app;
  HWND parent;
};

using ControlPeerPtr = std::unique_ptr<ControlPeer>;

// Private messages of our windows.
inline constexpr UINT WM_NF_TICK = WM_APP + 1;  // a clock tick handed over by the timer thread

}  // namespace nf::widgets::win32
