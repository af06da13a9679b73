#pragma once

#include "platform/Platform.h"

namespace nf::power {

// Whether the machine can stand by: in Modern Standby (which IsPwrSuspendAllowed does not
// count, as it reports S1-S3 only) or in one of S1-S3.
bool StandByPossible(Platform& platform);
// Whether the machine can hibernate. A hibernation file of the reduced kind serves fast
// start-up only, although IsPwrHibernateAllowed still says yes there.
bool HibernationPossible(Platform& platform);

// Puts the machine to sleep as it sleeps: on a Modern Standby machine by turning the displays
// off through `window`'s default handling (SetSuspendState there hibernates or does nothing),
// elsewhere by SetSuspendState with the shut-down privilege enabled. Returns whether the
// system took the request.
bool StandBy(Platform& platform, WindowHandle window);
bool Hibernate(Platform& platform);

}  // namespace nf::power
