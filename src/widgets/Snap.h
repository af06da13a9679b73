#pragma once

#include <span>

#include "widgets/Types.h"

namespace nf::widgets {

// The work area a window belongs to among the monitors' work areas: the one it overlaps most,
// or, overlapping none, the nearest; the first on a tie. An empty list gives an empty area.
Rect WorkAreaOf(const Rect& window, std::span<const Rect> workAreas);

// Where a window being moved goes: each edge closer than `distance` (either side) to the
// matching edge of `workArea` is put flush against it, the other axis left alone. When both
// edges of one axis are that close, the left or top one wins.
Rect SnapToWorkArea(const Rect& window, const Rect& workArea, int distance);

}  // namespace nf::widgets
