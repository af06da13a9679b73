// The rule that snaps a window being moved to the edges of its monitor's work area.
#include <gtest/gtest.h>

#include <vector>

#include "widgets/Snap.h"

namespace nf::test {
namespace {

using widgets::Rect;

constexpr int kDistance = 10;
constexpr int kWidth = 244;
constexpr int kHeight = 429;

// A work area that does not start at the origin, as with a taskbar on the left or at the top.
constexpr Rect kArea{40, 30, 1240, 770};

TEST(Snap, EachEdgeSnapsFlushBelowTheDistanceAndStaysFromItOn) {
  enum class Edge { Left, Top, Right, Bottom };
  enum class Result { Flush, Stays };  // snapped flush to the edge, or left where dropped
  struct Case {
    Edge edge;
    int gap;  // window edge to work-area edge, positive inside the area
    Result result;
  };
  std::vector<Case> cases;
  for (Edge edge : {Edge::Left, Edge::Top, Edge::Right, Edge::Bottom}) {
    for (int gap : {0, 5, 9}) cases.push_back({edge, gap, Result::Flush});
    for (int gap : {10, 12}) cases.push_back({edge, gap, Result::Stays});
    // Dropped partly outside the area counts the same.
    cases.push_back({edge, -5, Result::Flush});
    cases.push_back({edge, -10, Result::Stays});
  }
  // Well inside on the other axis, so only the edge under test can snap.
  const int midX = kArea.left + 300;
  const int midY = kArea.top + 150;
  for (const Case& c : cases) {
    Rect window{midX, midY, kWidth, kHeight};
    Rect flush = window;
    switch (c.edge) {
      case Edge::Left:
        window.left = kArea.left + c.gap;
        flush.left = kArea.left;
        break;
      case Edge::Top:
        window.top = kArea.top + c.gap;
        flush.top = kArea.top;
        break;
      case Edge::Right:
        window.left = kArea.right() - c.gap - kWidth;
        flush.left = kArea.right() - kWidth;
        break;
      case Edge::Bottom:
        window.top = kArea.bottom() - c.gap - kHeight;
        flush.top = kArea.bottom() - kHeight;
        break;
    }
    static const char* const kEdgeNames[] = {"left", "top", "right", "bottom"};
    SCOPED_TRACE(testing::Message()
                 << kEdgeNames[static_cast<int>(c.edge)] << " edge, gap " << c.gap);
    const Rect got = widgets::SnapToWorkArea(window, kArea, kDistance);
    const Rect expected = c.result == Result::Flush ? flush : window;
    EXPECT_EQ(expected.left, got.left);
    EXPECT_EQ(expected.top, got.top);
    EXPECT_EQ(kWidth, got.width);
    EXPECT_EQ(kHeight, got.height);
  }
}

TEST(Snap, CornerSnapsOnBothAxesAndTheLeftOrTopEdgeWinsInANarrowArea) {
  const Rect corner = widgets::SnapToWorkArea(
      {kArea.right() - kWidth + 4, kArea.top - 7, kWidth, kHeight}, kArea, kDistance);
  EXPECT_EQ(kArea.right() - kWidth, corner.left);
  EXPECT_EQ(kArea.top, corner.top);

  // Both side edges close at once: the window keeps its size and goes to the left edge.
  const Rect narrow{0, 0, kWidth + 6, 2000};
  const Rect got = widgets::SnapToWorkArea({3, 500, kWidth, kHeight}, narrow, kDistance);
  EXPECT_EQ(0, got.left);
  EXPECT_EQ(kWidth, got.width);
}

TEST(Snap, TheWorkAreaIsTheMonitorTheWindowIsMostlyOn) {
  // Two monitors side by side, the second one higher, each with its own taskbar.
  const std::vector<Rect> areas = {{0, 0, 1280, 760}, {1280, -200, 1920, 1040}};
  struct Case {
    const char* name;
    Rect window;
    Rect expectedArea;
    int snappedLeft, snappedTop;
  };
  const Case cases[] = {
      // Right edge 4 px short of the first monitor's right edge: flush against it, not
      // carried over to the second monitor.
      {"first, near the shared edge",
       {1280 - kWidth - 4, 300, kWidth, kHeight},
       areas[0],
       1280 - kWidth,
       300},
      // Most of it on the second monitor: its left edge is the shared edge.
      {"straddling, mostly second", {1275, 300, kWidth, kHeight}, areas[1], 1280, 300},
      {"straddling, mostly first",
       {1280 - kWidth + 20, 300, kWidth, kHeight},
       areas[0],
       1280 - kWidth + 20,
       300},
      // The second monitor's top is above the first one's: 6 px below it snaps up to -200.
      {"second, near its top", {2000, -194, kWidth, kHeight}, areas[1], 2000, -200},
      // Off every monitor: the nearest one counts.
      {"off screen below the first", {100, 800, kWidth, kHeight}, areas[0], 100, 800},
      {"off screen right of the second", {3205, 100, kWidth, kHeight}, areas[1], 3205, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Rect area = widgets::WorkAreaOf(c.window, areas);
    EXPECT_EQ(c.expectedArea, area);
    const Rect got = widgets::SnapToWorkArea(c.window, area, kDistance);
    EXPECT_EQ(c.snappedLeft, got.left);
    EXPECT_EQ(c.snappedTop, got.top);
  }
  EXPECT_EQ(Rect{}, widgets::WorkAreaOf({0, 0, 10, 10}, {}));
}

}  // namespace
}  // namespace nf::test
