#include "widgets/Snap.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace nf::widgets {

namespace {

long long Overlap(const Rect& a, const Rect& b) {
  const long long w = std::min(a.right(), b.right()) - std::max(a.left, b.left);
  const long long h = std::min(a.bottom(), b.bottom()) - std::max(a.top, b.top);
  return w > 0 && h > 0 ? w * h : 0;
}

// Distance between the rectangles along both axes together; 0 when they touch or overlap.
long long Gap(const Rect& a, const Rect& b) {
  const long long dx = std::max({0, b.left - a.right(), a.left - b.right()});
  const long long dy = std::max({0, b.top - a.bottom(), a.top - b.bottom()});
  return dx * dx + dy * dy;
}

// The new start of a span [start, start + size) that keeps its size: flush with the area's
// start or end when that one is close enough.
int Snap(int start, int size, int areaStart, int areaEnd, int distance) {
  if (std::abs(start - areaStart) < distance) return areaStart;
  if (std::abs(start + size - areaEnd) < distance) return areaEnd - size;
  return start;
}

}  // namespace

Rect WorkAreaOf(const Rect& window, std::span<const Rect> workAreas) {
  const Rect* best = nullptr;
  long long bestOverlap = 0;
  for (const Rect& area : workAreas) {
    const long long o = Overlap(window, area);
    if (o > bestOverlap) {
      bestOverlap = o;
      best = &area;
    }
  }
  if (!best) {
    long long bestGap = std::numeric_limits<long long>::max();
    for (const Rect& area : workAreas) {
      const long long g = Gap(window, area);
      if (g < bestGap) {
        bestGap = g;
        best = &area;
      }
    }
  }
  return best ? *best : Rect{};
}

Rect SnapToWorkArea(const Rect& window, const Rect& workArea, int distance) {
  Rect r = window;
  r.left = Snap(window.left, window.width, workArea.left, workArea.right(), distance);
  r.top = Snap(window.top, window.height, workArea.top, workArea.bottom(), distance);
  return r;
}

}  // namespace nf::widgets
