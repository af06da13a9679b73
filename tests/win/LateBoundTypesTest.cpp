// The types the late-bound lists give their functions are those the system's headers declare:
// a wrong parameter or result in a list line fails the build of the Windows tier.
#include <windows.h>
// After windows.h, which they need.
#include <commctrl.h>
#include <commdlg.h>
#include <mmsystem.h>
#include <oleacc.h>
#include <powrprof.h>
#include <shellapi.h>

#include <type_traits>

#include "platform/win32/LateBoundFunctions.h"

namespace nf::platform::win32 {

#define NF_AS_DECLARED(result, name, params)                                    \
  static_assert(std::is_same_v<decltype(k##name)::Fn, decltype(&::name)>, #name \
                " is "                                                          \
                "declared otherwise");
#define NF_LIBRARY_AS_DECLARED(space, file, list) \
  namespace space {                               \
  list(NF_AS_DECLARED)                            \
  }
NF_LATE_BOUND_LIBRARIES(NF_LIBRARY_AS_DECLARED)

}  // namespace nf::platform::win32
