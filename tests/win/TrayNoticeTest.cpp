// The notice's balloon on the real shell: what the icon asks for, that the shell shows it,
// and what a click on it does to the program's windows.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "ui/Forms.h"
#include "ui/main/MainWindow.h"
#include "widgets/TrayIcon.h"
#include "widgets/win32/TrayIconWindow.h"
#include "widgets/win32/Win32Shell.h"
#include "win/LayerFixture.h"

namespace nf::test {
namespace {

using widgets::win32::TrayIconWindow;

const std::wstring kText =
    L"Nightfold will shut down this computer at 23:30. Click here to open Nightfold and cancel.";

std::wstring ClassOf(HWND h) {
  wchar_t name[64] = {};
  GetClassNameW(h, name, 64);
  return name;
}

std::wstring TextOf(HWND h) {
  wchar_t text[512] = {};
  DWORD_PTR got = 0;
  SendMessageTimeoutW(h, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 2000,
                      &got);
  return text;
}

// The balloon the notification area shows for an icon: a balloon tooltip of the area's window
// (Wine's stand-alone tray, with no tray of a desktop on the display).
HWND ShownBalloon() {
  HWND found = nullptr;
  EnumWindows(
      [](HWND h, LPARAM out) -> BOOL {
        const HWND owner = GetWindow(h, GW_OWNER);
        if (ClassOf(h) == L"tooltips_class32" && IsWindowVisible(h) &&
            (GetWindowLongW(h, GWL_STYLE) & 0x40 /* TTS_BALLOON */) && owner &&
            ClassOf(owner) == L"__winex11_standalone_tray") {
          *reinterpret_cast<HWND*>(out) = h;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

// The program's five forms on the real native layer and shell, the main window shown and its
// icon in the notification area.
class TrayNotice : public LayerTest {
 protected:
  void SetUp() override {
    app.AttachShell(&shell);
    ShowMainWindowAsDesigned();
    ASSERT_TRUE(PumpUntil([] { return Form1->JvTrayIcon1.Added(); }, 5000));
  }
  void TearDown() override {
    LayerTest::TearDown();
    // The icon's window goes with the forms; the shell object goes first.
    app.AttachShell(nullptr);
  }
  TrayIconWindow& Peer() { return *static_cast<TrayIconWindow*>(Form1->JvTrayIcon1.Peer()); }

  widgets::win32::Win32Shell shell{layer, app};
};

TEST_F(TrayNotice, RequestCarriesTheBalloonFlagsTitleTextAndInformationIcon) {
  const NOTIFYICONDATAW data = Peer().BalloonRequest(L"Nightfold", kText);
  EXPECT_EQ(data.cbSize, sizeof(NOTIFYICONDATAW));
  EXPECT_EQ(data.hWnd, Peer().hwnd());
  EXPECT_EQ(data.uID, TrayIconWindow::kIconId);
  // Only the balloon changes: the picture, the callback and the (absent) tip stay as added.
  EXPECT_EQ(data.uFlags, UINT{NIF_INFO});
  EXPECT_EQ(data.dwInfoFlags, DWORD{NIIF_INFO}) << "information icon, no sound flag";
  EXPECT_EQ(std::wstring(data.szInfoTitle), L"Nightfold");
  EXPECT_EQ(std::wstring(data.szInfo), kText);
  EXPECT_EQ(data.hBalloonIcon, nullptr);

  // A text longer than the request holds is cut, still ended by its zero.
  const NOTIFYICONDATAW cut = Peer().BalloonRequest(L"Nightfold", std::wstring(400, L'ş'));
  EXPECT_EQ(std::wstring(cut.szInfo), std::wstring(255, L'ş'));
}

// Asked for from inside a clock tick, the shell is called only once the tick has returned;
// then the notification area shows the text with its title's information icon.
TEST_F(TrayNotice, ShellShowsTheBalloonAfterTheAskingHandlerReturned) {
  ASSERT_EQ(ShownBalloon(), nullptr);
  ASSERT_TRUE(Form1->JvTrayIcon1.ShowNotice(L"Nightfold", kText));
  MSG queued{};
  EXPECT_TRUE(PeekMessageW(&queued, Peer().hwnd(), widgets::win32::WM_NF_TRAY_BALLOON,
                           widgets::win32::WM_NF_TRAY_BALLOON, PM_NOREMOVE))
      << "the shell was not left for later";
  // Wine's area shows a balloon two seconds after the request, for ten.
  HWND balloon = nullptr;
  ASSERT_TRUE(PumpUntil([&] { return (balloon = ShownBalloon()) != nullptr; }, 8000))
      << "no balloon shown";
  EXPECT_EQ(TextOf(balloon), kText);
  EXPECT_NE(GetForegroundWindow(), balloon) << "the balloon took the foreground";
}

// Taken back, the balloon leaves the notification area at once, shown or still on its way.
TEST_F(TrayNotice, AWithdrawnNoticeLeavesTheNotificationArea) {
  ASSERT_TRUE(Form1->JvTrayIcon1.ShowNotice(L"Nightfold", kText));
  ASSERT_TRUE(PumpUntil([] { return ShownBalloon() != nullptr; }, 8000)) << "no balloon shown";
  Form1->JvTrayIcon1.WithdrawNotice();
  EXPECT_TRUE(PumpUntil([] { return ShownBalloon() == nullptr; }, 2000)) << "still shown";

  // Withdrawn before the shell has shown it: it never comes.
  ASSERT_TRUE(Form1->JvTrayIcon1.ShowNotice(L"Nightfold", kText));
  Form1->JvTrayIcon1.WithdrawNotice();
  EXPECT_FALSE(PumpUntil([] { return ShownBalloon() != nullptr; }, 4000)) << "shown after all";
}

// The click report of the shell: the hidden program comes back, the main window to the front,
// the focus on the armed start button, and Enter there disarms.
TEST_F(TrayNotice, ClickBringsTheHiddenProgramBackFocusedOnTheStartButton) {
  Form1->cxButton1.Click();
  ASSERT_TRUE(Form1->JvClock1.AlarmEnabled());
  ASSERT_EQ(Form1->cxButton1.Caption(), L"İptal");
  Form1->cxButton5.SetFocus();
  Form1->HideToTray();
  Pump();
  ASSERT_TRUE(app.Minimized());

  SendMessageW(Peer().hwnd(), widgets::win32::WM_NF_TRAY, TrayIconWindow::kIconId,
               widgets::win32::kNinBalloonUserClick);
  Pump();
  EXPECT_FALSE(app.Minimized());
  EXPECT_TRUE(app.TaskbarButtonVisible());
  EXPECT_TRUE(IsWindowVisible(H(*Form1)));
  EXPECT_FALSE(IsIconic(H(*Form1)));
  EXPECT_EQ(GetForegroundWindow(), H(*Form1));
  EXPECT_EQ(GetFocus(), H(Form1->cxButton1));
  EXPECT_TRUE(Form1->JvClock1.AlarmEnabled()) << "the click changed the schedule";

  SendMessageW(GetFocus(), WM_KEYDOWN, VK_RETURN, 1);
  SendMessageW(GetFocus(), WM_KEYUP, VK_RETURN, 0xC0000001);
  Pump();
  EXPECT_FALSE(Form1->JvClock1.AlarmEnabled());
  EXPECT_EQ(Form1->cxButton1.Caption(), L"Başlat");
}

}  // namespace
}  // namespace nf::test
