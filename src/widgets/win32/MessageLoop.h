#pragma once

#include <windows.h>

#include <functional>

namespace nf::widgets::win32 {

class FormHost;

// Gets the thread's messages and hands each to `host` until `ended` holds or the program is
// asked to quit. A loop running inside another (a modal form's) posts the quit request again,
// so that the loop outside ends as well.
void RunMessages(FormHost& host, const std::function<bool()>& ended, bool nested);

}  // namespace nf::widgets::win32
