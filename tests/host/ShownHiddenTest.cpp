// Shown and hidden, whoever changes it: each road that shows or hides the program (its own
// buttons and icon, the taskbar, a window opened from the tray while hidden, the reminder, a
// second start, the system minimising the application window) is followed by each next
// action a user can take then, which must do what it says at once.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/Startup.h"
#include "fake/AppFixture.h"
#include "fake/FakeShell.h"
#include "ui/AboutWindow.h"
#include "ui/ReminderWindow.h"

namespace nf::test {
namespace {

using widgets::TrayInput;
using Lines = std::vector<std::string>;

class ShownHidden : public AppFixture {
 public:
  using AppFixture::app;

  void SetUp() override { Start(); }
  void Start() {
    Destroy();
    IsNT = false;
    app = std::make_unique<widgets::Application>(platform);
    shell = std::make_unique<FakeShell>();
    app->AttachShell(shell.get());
    app::CreateForms(*app);
    shell->Advance(0);
    WhileModal(Form3, [](widgets::Form& f) { f.Close(); });
    ShowMain();
  }
  void TearDown() override {
    Destroy();
    shell.reset();
  }

  void TrayClick() {
    Icon().UserInput(TrayInput::LeftPress);
    Icon().UserInput(TrayInput::LeftClick);
    shell->Advance(shell->doubleClickTime);
  }
  void TrayDoubleClick() {
    Icon().UserInput(TrayInput::LeftPress);
    Icon().UserInput(TrayInput::LeftClick);
    Icon().UserInput(TrayInput::LeftDoubleClick);
    Icon().UserInput(TrayInput::LeftClick);
    shell->Advance(shell->doubleClickTime);
  }
  void Pick(widgets::MenuItem& item) {
    shell->menuPick = &item;
    Icon().UserInput(TrayInput::Menu);
    shell->menuPick = nullptr;
  }
  // The reminder armed for the next minute and its alarm reached.
  void ReminderFires() {
    platform.SetTime(21, 0);
    Form1->cxComboBox1.SetItemIndex(IsNT ? 6 : 4);
    Form1->cxTimeEdit1.SetValue(MakeTime(21, 1));
    Form1->cxButton1.Click();
    ASSERT_TRUE(Form1->JvClock1.AlarmEnabled());
    platform.SetTime(21, 1, 0, 100);
    Form1->JvClock1.Tick();
    ASSERT_FALSE(Form1->JvClock1.AlarmEnabled()) << "the reminder did not run";
  }
  widgets::TrayIcon& Icon() { return Form1->JvTrayIcon1; }

  std::unique_ptr<FakeShell> shell;
};

// Where a road leaves the program: shown (not minimised, with its taskbar button), in the tray
// (minimised, without the button), or minimised by another program with the button left there.
enum class Left { Shown, InTray, MinimisedWithButton };
bool ShownIn(Left l) { return l == Left::Shown; }
bool ButtonIn(Left l) { return l != Left::InTray; }

// Each road from a shown program, and where it leaves the program.
struct Road {
  const char* name;
  std::function<void(ShownHidden&)> run;
  Left left = Left::InTray;
};

TEST_F(ShownHidden, EveryRoadThenEveryNextAction) {
  const auto hide = [](ShownHidden&) { Form1->cxButton3.UserClick(); };
  const Road roads[] = {
      {"as started", [](ShownHidden&) {}, Left::Shown},
      {"\"-\"", hide},
      {"a click on the icon", [](ShownHidden& t) { t.TrayClick(); }},
      {"a double click on the icon", [](ShownHidden& t) { t.TrayDoubleClick(); }},
      {"the taskbar button's minimise", [](ShownHidden& t) { t.app->UserMinimizeCommand(); }},
      {"the menu's first item", [](ShownHidden& t) { t.Pick(Form1->Nightfold1); }},
      {"hidden, then a click on the icon",
       [&](ShownHidden& t) {
         hide(t);
         t.TrayClick();
       },
       Left::Shown},
      {"hidden, then the taskbar button or Alt+Tab restores the application window",
       [&](ShownHidden& t) {
         hide(t);
         t.app->UserRestored();
       },
       Left::Shown},
      {"hidden, then the options window from the tray",
       [&](ShownHidden& t) {
         hide(t);
         t.Pick(Form1->Seenekler1);
         ASSERT_TRUE(Form2->Visible());
       },
       Left::InTray},
      {"hidden, then the about window from the tray",
       [&](ShownHidden& t) {
         hide(t);
         t.Pick(Form1->Hakknda1);
         ASSERT_TRUE(Form5->Visible());
       },
       Left::InTray},
      {"hidden, then the reminder at its alarm",
       [&](ShownHidden& t) {
         hide(t);
         t.ReminderFires();
       },
       Left::InTray},
      {"hidden, options from the tray, then the application window restored",
       [&](ShownHidden& t) {
         hide(t);
         t.Pick(Form1->Seenekler1);
         t.app->UserRestored();
       },
       Left::Shown},
      {"hidden, then a second start",
       [&](ShownHidden& t) {
         hide(t);
         app::BringForward();
       },
       Left::Shown},
      {"another program minimised the application window",
       [](ShownHidden& t) { t.app->UserMinimized(); }, Left::MinimisedWithButton},
  };

  // What a next action must do, from a shown program and from a hidden one.
  const Lines kHides = {"Minimize", "ShowTaskbarButton(0)"};
  const Lines kRestores = {"ShowTaskbarButton(1)", "Restore"};
  // "-" is on the main window, the minimise on the taskbar button: both only while shown.
  enum class Reach { Always, WhileShown };
  struct Action {
    const char* name;
    std::function<void(ShownHidden&)> run;
    Reach reach = Reach::Always;
  };
  const Action actions[] = {
      {"\"-\"", hide, Reach::WhileShown},
      {"the taskbar button's minimise", [](ShownHidden& t) { t.app->UserMinimizeCommand(); },
       Reach::WhileShown},
      {"a click on the icon", [](ShownHidden& t) { t.TrayClick(); }},
      {"the menu's first item", [](ShownHidden& t) { t.Pick(Form1->Nightfold1); }},
  };

  for (const Road& road : roads) {
    for (const Action& action : actions) {
      const bool shown = ShownIn(road.left);
      if (action.reach == Reach::WhileShown && !shown) continue;
      SCOPED_TRACE(std::string(road.name) + ", then " + action.name);
      Start();
      road.run(*this);
      EXPECT_EQ(Form1->IsApplicationShown(), shown);
      EXPECT_EQ(app->TaskbarButtonVisible(), ButtonIn(road.left)) << "the taskbar button";
      EXPECT_TRUE(Form1->Visible()) << "the main window stopped being a window of its own";

      shell->log.clear();
      action.run(*this);
      // A minimised program whose taskbar button another program left there comes back with
      // the button it has.
      const Lines expected = shown ? kHides : (ButtonIn(road.left) ? Lines{"Restore"} : kRestores);
      Lines got;
      for (const std::string& line : shell->Requests())
        if (line.rfind("TrackMenu", 0) != 0) got.push_back(line);
      EXPECT_EQ(got, expected);
      EXPECT_EQ(Form1->IsApplicationShown(), !shown);
      EXPECT_EQ(app->TaskbarButtonVisible(), !shown) << "the taskbar button";
    }
  }
}

// A restore by the system while shown (a maximise, a second restore) changes nothing.
TEST_F(ShownHidden, RestoredWhileShownAsksNothing) {
  shell->log.clear();
  app->UserRestored();
  EXPECT_EQ(shell->Requests(), Lines{});
  EXPECT_TRUE(Form1->IsApplicationShown());
}

}  // namespace
}  // namespace nf::test
