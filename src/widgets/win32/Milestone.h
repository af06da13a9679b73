#pragma once

#include <windows.h>

namespace nf::widgets::win32 {

// Announces a point of start-up to a debugger as "Nightfold: <name>", so that the time each
// step of start-up takes can be read from outside without a switch in the program. Without a
// debugger listening it costs a few microseconds and changes nothing.
void Milestone(const wchar_t* name);

}  // namespace nf::widgets::win32
