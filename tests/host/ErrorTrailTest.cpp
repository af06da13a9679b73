// A caught error leaves a line in the debugger output with where it was caught, and its box
// never opens inside painting or drawing: it waits until that message has been answered.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fake/FakePlatform.h"
#include "platform/Error.h"
#include "widgets/Application.h"
#include "widgets/NativeLayer.h"

namespace nf::test {
namespace {

// Keeps what is posted to the message loop until the test lets the loop run it.
class PostingLayer : public widgets::NativeLayer {
 public:
  void Realize(widgets::Form&) override {}
  void RunMessageLoop() override {}
  void Quit() override {}
  void Post(std::function<void()> task) override { posted.push_back(std::move(task)); }
  void RunPosted() {
    std::vector<std::function<void()>> due;
    due.swap(posted);
    for (auto& task : due) task();
  }
  std::vector<std::function<void()>> posted;
};

enum class Box { AtOnce, AfterTheMessage };

struct Case {
  const char* name;
  unsigned message;
  Box box = Box::AfterTheMessage;
};

// Message numbers as the system defines them.
const Case kCases[] = {
    {"WM_PAINT", 0x000F},
    {"WM_ERASEBKGND", 0x0014},
    {"WM_DRAWITEM", 0x002B},
    {"WM_CTLCOLORMSGBOX", 0x0132},
    {"WM_CTLCOLOREDIT", 0x0133},
    {"WM_CTLCOLORBTN", 0x0135},
    {"WM_CTLCOLORSTATIC", 0x0138},
    {"WM_PRINTCLIENT", 0x0318},
    {"no message (the tick, the start)", widgets::Application::kNoMessage, Box::AtOnce},
    {"WM_COMMAND", 0x0111, Box::AtOnce},
    {"WM_LBUTTONUP", 0x0202, Box::AtOnce},
    {"WM_NCPAINT: the frame, drawn by the system", 0x0085, Box::AtOnce},
    {"WM_MENUSELECT, just below the colour messages", 0x011F, Box::AtOnce},
    {"WM_MOUSEMOVE, just above them", 0x0200, Box::AtOnce},
};

class ErrorTrail : public ::testing::Test {
 protected:
  ErrorTrail() { app.SetTitle(L"Nightfold"); }
  std::vector<std::string> DebugLines() const { return platform.CallsOf({"OutputDebugStringW"}); }

  FakePlatform platform;
  PostingLayer layer;
  widgets::Application app{platform, &layer};
};

TEST_F(ErrorTrail, EveryErrorIsWrittenAndDrawingErrorsAreShownAfterTheirMessage) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    platform.calls.clear();
    platform.messageBoxes.clear();
    app.GuardMessage(c.message, [] { throw Error(L"Cannot draw the clock"); });

    const std::vector<std::string> lines = DebugLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Cannot draw the clock."), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("ErrorTrailTest.cpp:"), std::string::npos) << lines[0];
    if (c.message != widgets::Application::kNoMessage) {
      char number[8];
      std::snprintf(number, sizeof number, "0x%04X", c.message);
      EXPECT_NE(lines[0].find(number), std::string::npos) << lines[0];
    }
    EXPECT_TRUE(lines[0].ends_with("\n)")) << "one whole line";

    if (c.box == Box::AtOnce) {
      EXPECT_EQ(platform.messageBoxes.size(), 1u);
      EXPECT_TRUE(layer.posted.empty());
      continue;
    }
    EXPECT_TRUE(platform.messageBoxes.empty()) << "opened inside the message";
    ASSERT_EQ(layer.posted.size(), 1u);
    layer.RunPosted();
    ASSERT_EQ(platform.messageBoxes.size(), 1u);
    EXPECT_EQ(platform.messageBoxes[0].text, L"Cannot draw the clock.");
    EXPECT_EQ(platform.messageBoxes[0].caption, L"Nightfold");
    EXPECT_EQ(platform.messageBoxes[0].type, 0x10u);
  }
}

// A painting that fails fails again on every repaint, and repaints come while the box is open:
// one box waits at a time, and each error is still written.
TEST_F(ErrorTrail, OneDrawingErrorBoxAtATime) {
  const auto failPaint = [this] { app.GuardMessage(0x000F, [] { throw Error(L"Cannot paint"); }); };
  failPaint();
  failPaint();
  EXPECT_EQ(layer.posted.size(), 1u);
  platform.whileMessageBox = failPaint;
  layer.RunPosted();
  EXPECT_EQ(platform.messageBoxes.size(), 1u);
  EXPECT_TRUE(layer.posted.empty()) << "a second box for the repaint under the first";
  EXPECT_EQ(DebugLines().size(), 3u);

  // Once the box is answered, a new failure has its box again.
  platform.whileMessageBox = nullptr;
  failPaint();
  ASSERT_EQ(layer.posted.size(), 1u);
  layer.RunPosted();
  EXPECT_EQ(platform.messageBoxes.size(), 2u);
}

// Without windows there is no painting to wait for: the box opens at once.
TEST(ErrorTrailWithoutWindows, DrawingErrorShownAtOnce) {
  FakePlatform platform;
  widgets::Application app(platform);
  app.GuardMessage(0x000F, [] { throw 42; });
  ASSERT_EQ(platform.messageBoxes.size(), 1u);
  EXPECT_EQ(platform.messageBoxes[0].text, L"Unexpected error.");
  EXPECT_EQ(platform.CallsOf({"OutputDebugStringW"}).size(), 1u);
}

}  // namespace
}  // namespace nf::test
