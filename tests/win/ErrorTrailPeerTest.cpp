// An error while a real window paints: it is written to the debugger output at once, and its
// box opens only after the painting message has been answered, from the message loop.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "platform/Error.h"
#include "platform/win32/Win32Platform.h"
#include "widgets/win32/Window.h"
#include "win/ImportPatch.h"
#include "win/LayerFixture.h"
#include "win/PeerFixture.h"

namespace nf::test {
namespace {

static_assert(win::kWmPaint == WM_PAINT && win::kWmEraseBkgnd == WM_ERASEBKGND &&
              win::kWmDrawItem == WM_DRAWITEM && win::kWmPrintClient == WM_PRINTCLIENT &&
              win::kWmCtlColorFirst == WM_CTLCOLORMSGBOX &&
              win::kWmCtlColorLast == WM_CTLCOLORSTATIC);

// A window of our own whose painting fails.
class FailingPainter : public widgets::win32::Window {
 public:
  explicit FailingPainter(widgets::Application& app) : Window(app, Painting::Own) {
    RegisterClassOnce(L"NightfoldFailingPainter", 0, nullptr, nullptr);
    Create(0, L"NightfoldFailingPainter", L"", WS_POPUP, 0, 0, 60, 40, nullptr, nullptr);
  }
  int paints = 0;

 protected:
  void Paint(HDC, const RECT&) override {
    ++paints;
    throw Error(L"Cannot paint the test window");
  }
};

enum class Ask { UpdateWindow, PrintClient };

struct Case {
  const char* name;
  Ask ask;
  const char* message;  // as the debugger line names it
};

const Case kCases[] = {
    {"WM_PAINT", Ask::UpdateWindow, "0x000F"},
    {"WM_PRINTCLIENT", Ask::PrintClient, "0x0318"},
};

class ErrorTrailPeerTest : public LayerTest {
 protected:
  void SetUp() override {
    app.SetTitle(L"Nightfold");
    // The first form makes the application window, which carries what is posted to the loop.
    app.CreateForm(main_);
  }
  widgets::win32::MainForm* main_ = nullptr;
};

TEST_F(ErrorTrailPeerTest, PaintingErrorIsWrittenAtOnceAndShownAfterThePainting) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    FailingPainter painter(app);
    ShowWindow(painter.hwnd(), SW_SHOWNOACTIVATE);
    Pump(0);
    const int paintsBefore = painter.paints;
    platform.calls.clear();
    platform.messageBoxes.clear();

    if (c.ask == Ask::UpdateWindow) {
      InvalidateRect(painter.hwnd(), nullptr, FALSE);
      UpdateWindow(painter.hwnd());
    } else {
      const HDC dc = GetDC(painter.hwnd());
      SendMessageW(painter.hwnd(), WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
      ReleaseDC(painter.hwnd(), dc);
    }
    ASSERT_GT(painter.paints, paintsBefore) << "the painting was not asked for";
    EXPECT_TRUE(platform.messageBoxes.empty()) << "the box opened inside the painting";
    const std::vector<std::string> lines = platform.CallsOf({"OutputDebugStringW"});
    ASSERT_GE(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Cannot paint the test window."), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(c.message), std::string::npos) << lines[0];

    EXPECT_TRUE(PumpUntil([this] { return !platform.messageBoxes.empty(); }))
        << "the box never opened";
    ASSERT_EQ(platform.messageBoxes.size(), 1u);
    EXPECT_EQ(platform.messageBoxes[0].text, L"Cannot paint the test window.");
    EXPECT_EQ(platform.messageBoxes[0].type, static_cast<unsigned>(MB_OK | MB_ICONERROR));
    ShowWindow(painter.hwnd(), SW_HIDE);
    Pump(0);
    // Seen and checked: not an error of the test.
    platform.messageBoxes.clear();
  }
}

std::vector<std::wstring>* debugLines = nullptr;

void WINAPI RecordDebugLine(LPCWSTR text) {
  if (debugLines) debugLines->push_back(text ? text : L"(null)");
}

// The platform hands the line to the system whole, as one call.
TEST(Win32PlatformDebugOutput, WritesTheLineThroughOutputDebugStringW) {
  std::vector<std::wstring> lines;
  debugLines = &lines;
  {
    const ImportPatch patch("kernel32.dll", "OutputDebugStringW",
                            reinterpret_cast<void*>(&RecordDebugLine));
    ASSERT_TRUE(patch.Applied());
    platform::Win32Platform platform;
    platform.OutputDebugStringW(L"Nightfold: Cannot paint. (caught at Clock.cpp:12)\n");
  }
  debugLines = nullptr;
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], L"Nightfold: Cannot paint. (caught at Clock.cpp:12)\n");
}

}  // namespace
}  // namespace nf::test
