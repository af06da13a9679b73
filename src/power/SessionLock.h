#pragma once

#include <functional>

#include "platform/Platform.h"

namespace nf::power {

// Locks the session through user32's LockWorkStation, looked up at run time because older
// systems lack it. When user32 loads but has no such function, `notAvailable` runs while the
// library is still loaded; when user32 itself cannot be loaded nothing happens at all.
void LockWorkStation(Platform& platform, const std::function<void()>& notAvailable);

}  // namespace nf::power
