// The notice window on the real layer: on top of everything without taking the activation or
// the keyboard from the window the user is typing in, at the work area's bottom-right corner
// at 100 % and 200 %, its countdown on the clock's ticks, and what its buttons and its text do.
#include <windows.h>
// After windows.h, which it needs.
#include <gtest/gtest.h>

#include <string>

#include "ui/Forms.h"
#include "ui/NoticeWindow.h"
#include "ui/main/MainWindow.h"
#include "widgets/win32/TrayIconWindow.h"
#include "widgets/win32/Win32Shell.h"
#include "win/LayerFixture.h"

namespace nf::test {
namespace {

constexpr Millis T(int h, int m, int s = 0, int ms = 0) { return MakeTime(h, m, s, ms); }

std::string Show(const RECT& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + " " +
         std::to_string(r.right - r.left) + "x" + std::to_string(r.bottom - r.top);
}

class NoticeWindow : public LayerTest {
 protected:
  void SetUp() override {
    platform.SetTime(T(23, 28));
    app.AttachShell(&shell_);
    ShowMainWindowAsDesigned();
    Form1->ApplyTurkish();
    Pump();
    // Another program's window, in front with the keyboard: what the user is typing in.
    other_ = CreateWindowExW(0, L"EDIT", L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 300, 200,
                             nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_TRUE(other_);
    SetForegroundWindow(other_);
    SetFocus(other_);
    Pump();
    ASSERT_EQ(GetForegroundWindow(), other_);
    // Armed for 23:30 at 23:28; the first tick of 23:29 brings the notice.
    Form1->cxComboBox1.SetItemIndex(0);
    Form1->cxTimeEdit1.SetValue(T(23, 30));
    Form1->cxButton1.Click();
    ASSERT_TRUE(Form1->JvClock1.AlarmEnabled());
    TickAt(T(23, 29, 0, 200));
    ASSERT_TRUE(Form6->Visible());
  }
  void TearDown() override {
    if (other_) DestroyWindow(other_);
    LayerTest::TearDown();
    // The icon's window goes with the forms; the shell object goes first.
    app.AttachShell(nullptr);
    app::ForgetForms();
  }
  void TickAt(Millis at) {
    platform.SetTime(at);
    Form1->JvClock1.Tick();
    Pump(10);
  }
  HWND Notice() const { return H(*Form6); }
  static RECT WorkArea() {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    GetMonitorInfoW(MonitorFromWindow(H(*Form1), MONITOR_DEFAULTTONEAREST), &info);
    return info.rcWork;
  }

  HWND other_ = nullptr;
  widgets::win32::Win32Shell shell_{layer, app};
};

// Topmost and never activated: shown while another window has the keyboard, that window stays
// in front with the focus, and the notice is on the screen all the same.
TEST_F(NoticeWindow, TopmostShownWithoutTakingTheForegroundOrTheFocus) {
  const LONG_PTR ex = GetWindowLongPtrW(Notice(), GWL_EXSTYLE);
  EXPECT_TRUE(ex & WS_EX_TOPMOST) << "not topmost";
  EXPECT_TRUE(ex & WS_EX_NOACTIVATE) << "activated by a click";
  EXPECT_TRUE(IsWindowVisible(Notice()));
  EXPECT_EQ(GetForegroundWindow(), other_);
  EXPECT_EQ(GetFocus(), other_);
  EXPECT_NE(GetActiveWindow(), Notice());
  // Keys typed now still reach the other window.
  SendMessageW(GetFocus(), WM_CHAR, L'k', 1);
  wchar_t typed[8] = {};
  GetWindowTextW(other_, typed, 8);
  EXPECT_EQ(std::wstring(typed), L"k");
  // The next tick redraws the countdown and takes nothing either.
  TickAt(T(23, 29, 10, 200));
  EXPECT_EQ(GetForegroundWindow(), other_);
  EXPECT_EQ(GetFocus(), other_);
}

// Flush with the bottom-right corner of the work area of the main window's monitor, at the
// window's scaled size: at 100 % as shown, at 200 % after the move to such a display.
TEST_F(NoticeWindow, AtTheWorkAreasBottomRightCornerAtEachScale) {
  const struct {
    int dpi;
    int width, height;  // 320 x 134 at 96 DPI, doubled at 192
  } cases[] = {{96, 320, 134}, {192, 640, 268}, {96, 320, 134}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dpi);
    // The system's suggestion keeps the old top-left corner, as a drag onto the monitor would.
    RECT now{};
    GetWindowRect(Notice(), &now);
    RECT suggested{now.left, now.top, now.left + c.width, now.top + c.height};
    SendMessageW(Notice(), WM_DPICHANGED, MAKEWPARAM(c.dpi, c.dpi),
                 reinterpret_cast<LPARAM>(&suggested));
    Pump(10);
    const RECT work = WorkArea();
    const RECT expected{work.right - c.width, work.bottom - c.height, work.right, work.bottom};
    RECT got{};
    GetWindowRect(Notice(), &got);
    EXPECT_EQ(Show(expected), Show(got));
  }
  // Hidden and shown again, it comes back to the corner wherever it was moved.
  Form6->Withdraw();
  SetWindowPos(Notice(), nullptr, 10, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  Form6->Announce(L"Nightfold", T(23, 30), T(23, 29, 5));
  Pump(10);
  const RECT work = WorkArea();
  RECT got{};
  GetWindowRect(Notice(), &got);
  EXPECT_EQ(Show(RECT{work.right - 320, work.bottom - 134, work.right, work.bottom}), Show(got));
}

// The seconds left are drawn anew on the clock's ticks; the rest of the window stays as drawn.
TEST_F(NoticeWindow, CountdownRedrawnOnTheClocksTicks) {
  const auto area = [](const widgets::Control& c) { return c.Bounds(); };
  const widgets::Rect seconds = area(Form6->Label3);
  const widgets::Rect text = area(Form6->Label2);
  const auto differ = [](const Snapshot& a, const Snapshot& b, const widgets::Rect& r) {
    int changed = 0;
    for (int y = r.top; y < r.top + r.height; ++y)
      for (int x = r.left; x < r.left + r.width; ++x) changed += a.At(x, y) != b.At(x, y);
    return changed;
  };
  EXPECT_EQ(Form6->Label3.Caption(), L"Kalan süre: 60 saniye");
  const Snapshot at60(Notice());
  TickAt(T(23, 29, 31, 100));
  EXPECT_EQ(Form6->Label3.Caption(), L"Kalan süre: 29 saniye");
  const Snapshot at29(Notice());
  EXPECT_GT(differ(at60, at29, seconds), 0) << "the seconds were not drawn anew";
  EXPECT_EQ(differ(at60, at29, text), 0);
}

// "x" takes only the notice away: the task still comes at its minute.
TEST_F(NoticeWindow, TheXClosesOnlyTheNotice) {
  SendMessageW(H(Form6->cxButton4), BM_CLICK, 0, 0);
  Pump();
  EXPECT_FALSE(IsWindowVisible(Notice()));
  EXPECT_TRUE(Form1->JvClock1.AlarmEnabled());
  EXPECT_EQ(Form1->cxButton1.Caption(), L"İptal");
  EXPECT_TRUE(platform.CallsOf({"ExitWindowsEx"}).empty());
  TickAt(T(23, 30, 0, 100));
  EXPECT_EQ(platform.CallsOf({"ExitWindowsEx"}).size(), 1u) << "the shut-down did not come";
}

// "İptal" disarms as the start button does and takes the notice away; nothing comes at the
// minute.
TEST_F(NoticeWindow, CancelDisarms) {
  EXPECT_EQ(Form6->cxButton2.Caption(), L"İptal");
  SendMessageW(H(Form6->cxButton2), BM_CLICK, 0, 0);
  Pump();
  EXPECT_FALSE(IsWindowVisible(Notice()));
  EXPECT_FALSE(Form1->JvClock1.AlarmEnabled());
  EXPECT_EQ(Form1->cxButton1.Caption(), L"Başlat");
  TickAt(T(23, 30, 0, 100));
  EXPECT_TRUE(platform.CallsOf({"ExitWindowsEx"}).empty());
}

// Explorer started anew ("TaskbarCreated" to every top-level window): the icon is added again,
// and the notice, a window of the program's own, stays where it is, on top and shown.
TEST_F(NoticeWindow, StaysThroughARestartOfTheShell) {
  ASSERT_TRUE(PumpUntil([] { return Form1->JvTrayIcon1.Added(); }, 5000));
  RECT before{};
  GetWindowRect(Notice(), &before);
  const auto& tray = *static_cast<widgets::win32::TrayIconWindow*>(Form1->JvTrayIcon1.Peer());
  SendMessageW(tray.hwnd(), tray.TaskbarCreatedMessage(), 0, 0);
  Pump();
  EXPECT_TRUE(Form1->JvTrayIcon1.Added());
  EXPECT_TRUE(IsWindowVisible(Notice()));
  EXPECT_TRUE(GetWindowLongPtrW(Notice(), GWL_EXSTYLE) & WS_EX_TOPMOST);
  RECT after{};
  GetWindowRect(Notice(), &after);
  EXPECT_EQ(Show(before), Show(after));
  EXPECT_EQ(GetForegroundWindow(), other_);
}

// A click on its text brings the program's main window forward with the focus on the start
// button, which still reads "İptal".
TEST_F(NoticeWindow, ClickOnTheTextBringsTheMainWindowForwardFocusedOnTheStartButton) {
  const widgets::Rect& text = Form6->Label2.Bounds();
  SendMessageW(Notice(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(text.left + 4, text.top + 4));
  SendMessageW(Notice(), WM_LBUTTONUP, 0, MAKELPARAM(text.left + 4, text.top + 4));
  Pump();
  EXPECT_EQ(GetForegroundWindow(), H(*Form1));
  EXPECT_EQ(GetFocus(), H(Form1->cxButton1));
  EXPECT_TRUE(Form1->JvClock1.AlarmEnabled());
}

}  // namespace
}  // namespace nf::test
