#pragma once

#include <windows.h>

namespace nf::widgets::win32 {

// Whether `message` is one whose lParam is always a structure the system fills in, and came
// without one. Any program may post or send any message to our windows: with nothing behind
// the pointer, neither our handlers nor a system control's own procedure may read it.
bool PointerMissing(UINT message, LPARAM lParam);

}  // namespace nf::widgets::win32
