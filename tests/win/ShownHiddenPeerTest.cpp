// Shown and hidden on the real windows: a window opened while the program is hidden comes
// without the taskbar button, the system's restore or minimise of the application window
// reaches the model, hiding takes a showing hint balloon with it for good, and the icon's
// keyboard and mouse reports open the menu only where they should.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "ui/AboutWindow.h"
#include "ui/OptionsWindow.h"
#include "ui/ReminderWindow.h"
#include "widgets/win32/TrayIconWindow.h"
#include "widgets/win32/Win32Shell.h"
#include "win/LayerFixture.h"

namespace nf::test {
namespace {

using widgets::win32::TrayIconWindow;
using widgets::win32::WM_NF_TRAY;

class ShownHiddenPeer : public LayerTest {
 protected:
  void SetUp() override {
    app.AttachShell(&shell);
    ShowMainWindowAsDesigned();
    Form1->ApplyTurkish();
    Pump();
  }
  void TearDown() override {
    Form1->RestoreFromTray();
    LayerTest::TearDown();
    app.AttachShell(nullptr);
  }
  HWND AppWindow() const { return layer.ApplicationWindow(); }
  bool OnScreen(const widgets::Form& f) const { return IsWindowVisible(H(f)) != FALSE; }

  widgets::win32::Win32Shell shell{layer, app};
};

TEST_F(ShownHiddenPeer, AWindowOpenedWhileHiddenComesWithoutTheTaskbarButton) {
  struct Case {
    const char* name;
    void (*open)();
    widgets::Form* (*form)();
  };
  const Case cases[] = {
      {"options from the tray", [] { Form1->Seenekler1.Click(); },
       []() -> widgets::Form* { return Form2; }},
      {"about from the tray", [] { Form1->Hakknda1.Click(); },
       []() -> widgets::Form* { return Form5; }},
      {"the reminder (shown as its alarm shows it, here without its modal loop)",
       [] { Form3->Show(); }, []() -> widgets::Form* { return Form3; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Form1->HideToTray();
    Pump();
    ASSERT_FALSE(IsWindowVisible(AppWindow()));
    ASSERT_FALSE(OnScreen(*Form1));
    c.open();
    Pump();
    EXPECT_TRUE(OnScreen(*c.form()));
    EXPECT_FALSE(IsWindowVisible(AppWindow())) << "the taskbar button came back";
    EXPECT_FALSE(OnScreen(*Form1));
    EXPECT_FALSE(Form1->IsApplicationShown());
    // The icon brings the whole program back, the window opened meanwhile included.
    Form1->JvTrayIcon1.Toggle();
    Pump();
    EXPECT_TRUE(IsWindowVisible(AppWindow()));
    EXPECT_TRUE(OnScreen(*Form1));
    EXPECT_TRUE(OnScreen(*c.form()));
    c.form()->Hide();
    Pump();
  }
}

TEST_F(ShownHiddenPeer, TheSystemsRestoreAndMinimiseReachTheModel) {
  Form1->HideToTray();
  Form1->Seenekler1.Click();
  Pump();
  // The taskbar button, Alt+Tab.
  SendMessageW(AppWindow(), WM_SYSCOMMAND, SC_RESTORE, 0);
  Pump();
  EXPECT_TRUE(app.TaskbarButtonVisible());
  EXPECT_FALSE(app.Minimized());
  EXPECT_TRUE(IsWindowVisible(AppWindow()));
  EXPECT_FALSE(IsIconic(AppWindow()));
  EXPECT_TRUE(OnScreen(*Form1)) << "the main window stayed away";
  EXPECT_TRUE(OnScreen(*Form2));

  // "-" then hides at once, everything.
  Form1->cxButton3.UserClick();
  Pump();
  EXPECT_FALSE(IsWindowVisible(AppWindow()));
  EXPECT_FALSE(OnScreen(*Form1));
  EXPECT_FALSE(OnScreen(*Form2));
  Form1->RestoreFromTray();
  Pump();
  EXPECT_TRUE(OnScreen(*Form1));

  // Another program minimises the application window, or restores it.
  ShowWindow(AppWindow(), SW_MINIMIZE);
  Pump();
  EXPECT_TRUE(app.Minimized());
  EXPECT_FALSE(Form1->IsApplicationShown());
  ShowWindow(AppWindow(), SW_RESTORE);
  Pump();
  EXPECT_FALSE(app.Minimized());
  EXPECT_TRUE(OnScreen(*Form1));
  Form2->Hide();
}

// A balloon that shows when the program hides does not come back with it.
TEST_F(ShownHiddenPeer, HidingPutsAShowingHintAway) {
  const HWND button = H(Form1->cxButton3);  // "-", whose hint is "Tepsiye küçült"
  RECT r{};
  GetWindowRect(button, &r);
  SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  PostMessageW(button, WM_MOUSEMOVE, 0, MAKELPARAM((r.right - r.left) / 2, 3));
  ASSERT_TRUE(PumpUntil(
      [&] { return layer.Hints().hwnd() && IsWindowVisible(layer.Hints().hwnd()); }, 5000))
      << "no balloon";
  const HWND balloon = layer.Hints().hwnd();

  Form1->HideToTray();
  Pump(0);
  EXPECT_FALSE(IsWindowVisible(balloon));
  Form1->RestoreFromTray();
  // Checked before any new pointer move could open a fresh one.
  Pump(0);
  EXPECT_TRUE(OnScreen(*Form1));
  EXPECT_FALSE(IsWindowVisible(balloon)) << "the hidden balloon came back with the program";
  SetCursorPos(0, 0);
}

// The icon's reports: which open the menu. With the version set (the shell accepted it when
// the icon was added), a right button's release is followed by a context-menu report of its
// own, so only that one opens the menu; the keyboard's select and context-menu keys open it.
TEST_F(ShownHiddenPeer, KeyboardActivationOfTheIconOpensTheMenu) {
  ASSERT_TRUE(PumpUntil([] { return Form1->JvTrayIcon1.Added(); }, 3000));
  const HWND icon = static_cast<TrayIconWindow*>(Form1->JvTrayIcon1.Peer())->hwnd();
  enum class Menu { StaysClosed, Opens };
  constexpr auto Opens = Menu::Opens;
  constexpr auto StaysClosed = Menu::StaysClosed;
  struct Case {
    const char* name;
    UINT report;
    Menu menu;
  };
  const Case cases[] = {
      {"key select (Enter or Space on the icon)", WM_USER + 1, Opens},
      {"context menu (the menu key, Shift+F10, or after a right click)", WM_CONTEXTMENU, Opens},
      {"right button released, its context-menu report to follow", WM_RBUTTONUP, StaysClosed},
      {"left button pressed", WM_LBUTTONDOWN, StaysClosed},
      {"middle button released", WM_MBUTTONUP, StaysClosed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    static bool opened;
    opened = false;
    InsideModal closeMenu([] {
      const HWND menu = FindWindowW(L"#32768", nullptr);
      opened = menu && IsWindowVisible(menu);
      EndMenu();
    });
    SendMessageW(icon, WM_NF_TRAY, TrayIconWindow::kIconId, c.report);
    Pump(200);
    EXPECT_EQ(opened, c.menu == Opens) << "the menu opened";
    EXPECT_TRUE(Form1->IsApplicationShown()) << "a report toggled the program";
  }
}

}  // namespace
}  // namespace nf::test
