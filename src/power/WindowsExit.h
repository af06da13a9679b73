#pragma once

#include <cstdint>

#include "platform/Platform.h"

namespace nf::power {

// Flags the program passes to WindowsExit; no other value is ever used.
inline constexpr std::uint32_t kLogOff = win::kEwxLogOff;
inline constexpr std::uint32_t kRestart = win::kEwxReboot | win::kEwxForce;
inline constexpr std::uint32_t kPowerOff = win::kEwxPowerOff | win::kEwxForce;

// The reason the system records for the program's shut-downs: chosen by the user ahead of
// time, so planned. Reason 0 would be recorded as unplanned.
inline constexpr std::uint32_t kPlannedReason =
    win::kShtdnReasonMajorOther | win::kShtdnReasonMinorOther | win::kShtdnReasonFlagPlanned;

// Ends the session, restarts or powers off, with the planned reason. On the NT family it first
// enables the shutdown privilege of the process; every failure there is silent and the request
// is made anyway. Returns whether the system accepted the request.
bool WindowsExit(Platform& platform, std::uint32_t flags);

}  // namespace nf::power
