#pragma once

#include "platform/Platform.h"

namespace nf::power {

// On the NT family, enables the shut-down privilege of the process, which ExitWindowsEx and
// SetSuspendState both ask of their caller. Every failure on the way is silent: the request
// that follows is made anyway and answers for itself.
void EnableShutdownPrivilege(Platform& platform);

}  // namespace nf::power
