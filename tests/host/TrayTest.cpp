// The tray icon's model: clicks on a scripted clock, the shell's refusals and restarts, hiding
// and restoring; the tray menu's handlers and the immediate commands.
#include <gtest/gtest.h>

#include "fake/AppFixture.h"
#include "fake/FakeShell.h"
#include "ui/AboutWindow.h"
#include "ui/ReminderWindow.h"

namespace nf::test {
namespace {

using widgets::TrayInput;
using widgets::TrayTimer;
using Lines = std::vector<std::string>;

// Runs the program against a scripted shell and checks the exact requests the tray icon sends it,
// and in which order. Input goes in through the icon, the menu items or the form's buttons;
// FakeShell logs each request and runs its timers only when a test calls Advance. The shell is one
// object for the whole test and outlives each Destroy and BuildWithShell, so its log, clock and
// settings carry over until a test clears them. Its clock and the platform's time are separate,
// and a test that needs both moves both.
class Tray : public AppFixture {
 protected:
  // Built, then the message loop's first turn after the start's paints.
  void SetUp() override {
    // After these two calls the icon is already added. A test about what comes earlier has to
    // Destroy and build again without the Advance.
    BuildWithShell();
    shell.Advance(0);
  }
  void BuildWithShell() {
    // Cleared so that the value of an earlier build does not carry over into this one.
    IsNT = false;
    app = std::make_unique<widgets::Application>(platform);
    // Attached before the forms are made, since making them already sets the FirstAdd timer on the
    // shell.
    app->AttachShell(&shell);
    app::CreateForms(*app);
  }
  widgets::TrayIcon& Icon() { return Form1->JvTrayIcon1; }

  FakeShell shell;
};

// The shell is not called while the windows are made: the icon comes at the first timer,
// which the loop runs only after the start's paints.
TEST_F(Tray, IconIsAddedOnceTheStartIsDrawnAndRemovedAtTheEnd) {
  Destroy();
  // SetUp has added an icon and Destroy has just had it deleted; without the clear those lines
  // would stand in front of the expected ones.
  shell.log.clear();
  BuildWithShell();
  EXPECT_EQ(shell.log, (Lines{"SetTimer(FirstAdd, 0)"}));
  EXPECT_FALSE(Icon().Added());
  EXPECT_TRUE(Icon().AddPending());
  shell.Advance(0);
  // The timer is killed before the icon is requested, so it runs once even though the request
  // itself may be refused.
  EXPECT_EQ(shell.log, (Lines{"SetTimer(FirstAdd, 0)", "KillTimer(FirstAdd)", "AddIcon@0"}));
  EXPECT_TRUE(Icon().Added());
  EXPECT_FALSE(shell.TimerRunning(TrayTimer::FirstAdd));
  // ShowMain has not been called in this test: the icon does not wait for the main window.
  EXPECT_FALSE(Form1->Visible());
  Destroy();
  // Requests gives the log without the timer lines, which is why two entries are left of the four
  // or more logged.
  EXPECT_EQ(shell.Requests(), (Lines{"AddIcon@0", "DeleteIcon"}));
}

// What comes before the first add settles it: a restarted shell adds at once, an ending
// session or the program's end leaves the icon out; none is followed by a second add.
TEST_F(Tray, EventsBeforeTheFirstAddSettleIt) {
  enum class Outcome { LeftOut, Added };  // the icon, after the event
  struct Case {
    const char* name;
    void (*event)(widgets::TrayIcon&);
    Outcome outcome;
  };
  const Case cases[] = {
      {"shell restarted", [](widgets::TrayIcon& icon) { icon.ShellRestarted(); }, Outcome::Added},
      {"session ending", [](widgets::TrayIcon& icon) { icon.SessionEnding(); }, Outcome::LeftOut},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Destroy();
    BuildWithShell();
    shell.log.clear();
    const std::string added = "AddIcon@" + std::to_string(shell.now);
    c.event(Icon());
    EXPECT_FALSE(Icon().AddPending());
    EXPECT_FALSE(shell.TimerRunning(TrayTimer::FirstAdd));
    shell.Advance(5000);
    const bool expectAdded = c.outcome == Outcome::Added;
    EXPECT_EQ(Icon().Added(), expectAdded) << "the icon added";
    EXPECT_EQ(shell.Requests(), (expectAdded ? Lines{"DeleteIcon", added} : Lines{}));
  }
  Destroy();
  shell.log.clear();
  BuildWithShell();
  Destroy();
  EXPECT_EQ(shell.Requests(), Lines{}) << "ended before the first add";
  EXPECT_FALSE(shell.TimerRunning(TrayTimer::FirstAdd));
}

// A single click waits out the double-click time before it toggles; a double click cancels
// it and toggles once, at once; the middle button does nothing.
TEST_F(Tray, ClicksOnAScriptedClock) {
  ShowMain();
  shell.log.clear();

  Icon().UserInput(TrayInput::LeftClick);
  // One millisecond short of the 500 that FakeShell gives as its double-click time; the next
  // Advance reaches it exactly.
  shell.Advance(499);
  EXPECT_TRUE(Form1->IsApplicationShown()) << "toggled before the double-click time";
  shell.Advance(1);
  EXPECT_FALSE(Form1->IsApplicationShown());
  EXPECT_EQ(shell.Requests(), (Lines{"Minimize", "ShowTaskbarButton(0)"}));
  EXPECT_FALSE(shell.TimerRunning(TrayTimer::Click));
  shell.Advance(5000);
  EXPECT_EQ(shell.Requests().size(), 2u) << "the held-back click toggled more than once";

  // Double click, as the shell reports it: up, double, up.
  shell.log.clear();
  Icon().UserInput(TrayInput::LeftClick);
  shell.Advance(120);
  Icon().UserInput(TrayInput::LeftDoubleClick);
  // The two requests come in the reverse order of hiding: the button is back before the window is
  // restored. No time has passed since the double click, so the toggle did not wait for a timer.
  EXPECT_EQ(shell.Requests(), (Lines{"ShowTaskbarButton(1)", "Restore"}));
  EXPECT_TRUE(Form1->IsApplicationShown());
  // The second release of the double click. It is swallowed, so even 5000 ms later there is no
  // further toggle.
  Icon().UserInput(TrayInput::LeftClick);
  shell.Advance(5000);
  EXPECT_EQ(shell.Requests(), (Lines{"ShowTaskbarButton(1)", "Restore"}));
  EXPECT_FALSE(shell.TimerRunning(TrayTimer::Click));

  // A later single click is a click again.
  Icon().UserInput(TrayInput::LeftClick);
  // Only one release is swallowed for each double click, so this one waits its 500 ms and then
  // hides the program.
  shell.Advance(500);
  EXPECT_FALSE(Form1->IsApplicationShown());

  shell.log.clear();
  Icon().UserInput(TrayInput::MiddleClick);
  shell.Advance(5000);
  // The whole log is checked, not only the requests, so that the middle button does not even start
  // a timer.
  EXPECT_TRUE(shell.log.empty());
  EXPECT_FALSE(Form1->IsApplicationShown());
}

TEST_F(Tray, TheDoubleClickTimeIsTheSystems) {
  shell.doubleClickTime = 900;
  Icon().UserInput(TrayInput::LeftClick);
  ASSERT_FALSE(shell.log.empty());
  EXPECT_EQ(shell.log.back(), "SetTimer(Click, 900)");
  shell.Advance(899);
  EXPECT_TRUE(Form1->IsApplicationShown());
  shell.Advance(1);
  EXPECT_FALSE(Form1->IsApplicationShown());
}

// The menu opens on a right click or keyboard activation; the picked item's handler runs
// after the menu has returned, and no pick runs nothing.
TEST_F(Tray, MenuOpensAndItsPickRunsAfterItClosed) {
  ShowMain();
  shell.log.clear();
  // Replaces the item's real handler by one that writes to the shell's log, so that menu and
  // handler appear in one list and their order can be compared.
  Form1->Nightfold1.OnClick = [&] { shell.log.push_back("Nightfold1 clicked"); };
  shell.menuPick = &Form1->Nightfold1;
  Icon().UserInput(TrayInput::Menu);
  EXPECT_EQ(shell.log, (Lines{"TrackMenu(PopupMenu1)", "Nightfold1 clicked"}));

  shell.log.clear();
  shell.menuPick = nullptr;
  Icon().UserInput(TrayInput::Menu);
  EXPECT_EQ(shell.log, (Lines{"TrackMenu(PopupMenu1)"}));
  EXPECT_TRUE(Form1->IsApplicationShown());
}

TEST_F(Tray, ShellRestartSessionEndAndPictureChange) {
  shell.log.clear();
  Icon().ShellRestarted();
  // The old icon is deleted before the new one is added, although the restarted shell may know
  // nothing of it. The time is 0 because this test never moves the clock.
  EXPECT_EQ(shell.log, (Lines{"DeleteIcon", "AddIcon@0"}));

  shell.log.clear();
  Icon().PictureChanged();
  // After this the shell holds no icon, so the picture change below sends no ModifyIcon; the
  // cancelled session end then adds the icon again at once, without a timer.
  Icon().SessionEnding();
  EXPECT_FALSE(Icon().Added());
  Icon().PictureChanged();  // nothing to change while the shell holds no icon
  Icon().SessionEndCancelled();
  EXPECT_EQ(shell.log, (Lines{"ModifyIcon", "DeleteIcon", "AddIcon@0"}));
  EXPECT_TRUE(Icon().Added());
}

// A refused icon is asked for again once a second, from a timer, for about half a minute;
// meanwhile the clock goes on ticking and an alarm still fires.
TEST_F(Tray, RefusedIconIsRetriedOnceASecondThenGivenUpWhileTicksGoOn) {
  Destroy();
  shell.log.clear();
  // More refusals than the 31 requests that follow, so the retries end by their own limit and not
  // because an answer was yes.
  shell.addAnswers.assign(100, false);
  BuildWithShell();
  ShowMain();
  shell.log.clear();
  shell.Advance(0);
  EXPECT_TRUE(Icon().Retrying());
  // Entry 0 is the KillTimer of FirstAdd. The retry timer is set only after the first refusal.
  EXPECT_EQ(shell.log[1], "AddIcon@0 refused");
  EXPECT_EQ(shell.log[2], "SetTimer(RetryAdd, 1000)");

  // Armed for one second into the retries.
  platform.SetTime(22, 0, 0, 0);
  // The reminder stands at a different place in the list depending on IsNT.
  Form1->cxComboBox1.SetItemIndex(IsNT ? 6 : 4);
  Form1->cxTimeEdit1.SetValue(MakeTime(22, 0, 1));
  Form1->cxButton1.Click();
  bool reminded = false;
  // Set before the ticks, since the reminder runs modally inside Tick; closing it from here lets
  // that Tick return.
  WhileModal(Form3, [&](widgets::Form& f) {
    reminded = true;
    f.Close();
  });
  // Steps both clocks together to 450, 900, 1350 and 1800 ms. The third step makes 22:00:01.350,
  // the first time past the alarm's 22:00:01, and by then the retry at 1000 ms has been refused as
  // well.
  for (int ms = 450; ms <= 2000; ms += 450) {
    shell.Advance(450);
    platform.SetTime(22, 0, ms / 1000, ms % 1000);
    Form1->JvClock1.Tick();
  }
  EXPECT_TRUE(reminded) << "the alarm waited for the icon";

  // 1800 ms have passed in the loop, so this brings the shell's clock to 60000, twice as long as
  // the retries may last.
  shell.Advance(60000 - 1800);
  Lines adds;
  for (const std::string& line : shell.log)
    if (line.rfind("AddIcon", 0) == 0) adds.push_back(line);
  // Asserted, because the loop below reads up to index 30.
  ASSERT_EQ(adds.size(), 31u) << "one first request and thirty retries";
  // Retry i comes at i times 1000 ms exactly, the last at 30000. The request at 0 was checked
  // above.
  for (int i = 1; i <= 30; ++i)
    EXPECT_EQ(adds[i], "AddIcon@" + std::to_string(i * 1000) + " refused");
  EXPECT_FALSE(Icon().Retrying());
  EXPECT_FALSE(shell.TimerRunning(TrayTimer::RetryAdd));
  EXPECT_FALSE(Icon().Added());
  EXPECT_TRUE(platform.messageBoxes.empty()) << "giving up is silent";
}

// Each retry first asks to change the icon, which only an icon the shell holds allows: a shell
// that timed out on an add it carried out all the same is found holding it, and takes no
// second add, which it would refuse for good; the icon is deleted at exit.
TEST_F(Tray, RetryStopsOnceTheShellTakesTheIconOrIsFoundHoldingIt) {
  enum class Refusal { Refused, TimedOutButAdded };
  const struct {
    const char* name;
    Refusal refusal;
    Lines requests;
  } cases[] = {
      {"refused three times",
       Refusal::Refused,
       {"AddIcon@0 refused", "ModifyIcon refused", "AddIcon@1000 refused", "ModifyIcon refused",
        "AddIcon@2000 refused", "ModifyIcon refused", "AddIcon@3000"}},
      {"the first add timed out", Refusal::TimedOutButAdded, {"AddIcon@0 refused", "ModifyIcon"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Destroy();
    shell.log.clear();
    shell.now = 0;
    shell.holdsIcon = false;
    shell.refusedAddsTakeEffect = c.refusal == Refusal::TimedOutButAdded;
    shell.addAnswers = {false, false, false, true};
    BuildWithShell();
    shell.Advance(10000);
    EXPECT_EQ(shell.Requests(), c.requests);
    EXPECT_TRUE(Icon().Added());
    EXPECT_FALSE(shell.TimerRunning(TrayTimer::RetryAdd));
    shell.log.clear();
    Destroy();
    EXPECT_EQ(shell.Requests(), Lines{"DeleteIcon"}) << "the icon stayed behind at exit";
    EXPECT_FALSE(shell.holdsIcon);
  }
}

// Hiding minimises the application and hides its button; restoring brings both back. Neither
// touches the forms, so the show handler never runs again: no settings load, and the task
// list keeps the armed reminder, which is what runs at its minute.
TEST_F(Tray, HideAndRestoreKeepTheArmedReminderAndItRuns) {
  // Set before the rebuild, so that the program starts as on NT and index 6 is the reminder.
  platform.platformId = win::kVerPlatformWin32Nt;
  Destroy();
  BuildWithShell();
  ShowMain();
  platform.SetTime(23, 0);
  Form1->cxComboBox1.SetItemIndex(6);  // Hatırlatıcı
  Form1->cxTimeEdit1.SetValue(MakeTime(23, 1));
  Form1->cxButton1.Click();
  ASSERT_TRUE(Form1->JvClock1.AlarmEnabled());
  // Showing the main window may have read the settings, so the calls are dropped here; a read
  // found below can then only come from hiding or restoring.
  platform.calls.clear();
  shell.log.clear();

  Form1->HideToTray();
  EXPECT_FALSE(Form1->IsApplicationShown());
  Form1->HideToTray();  // hidden already: only the button is hidden again
  Form1->RestoreFromTray();
  EXPECT_TRUE(Form1->IsApplicationShown());
  Form1->Nightfold1.Click();
  Form1->Nightfold1.Click();
  // The first pair is from HideToTray, the second from RestoreFromTray, the last four from the two
  // clicks on Nightfold1, which hides and then restores. The repeated HideToTray adds no line.
  EXPECT_EQ(shell.log,
            (Lines{"Minimize", "ShowTaskbarButton(0)", "ShowTaskbarButton(1)", "Restore",
                   "Minimize", "ShowTaskbarButton(0)", "ShowTaskbarButton(1)", "Restore"}));
  // The form's own flag stays set throughout; only the application is minimised.
  EXPECT_TRUE(Form1->Visible());
  EXPECT_TRUE(platform.CallsStartingWith("GetPrivateProfileStringA").empty())
      << "restoring loaded the settings";
  EXPECT_EQ(Form1->cxComboBox1.ItemIndex(), 6);
  EXPECT_TRUE(Form1->JvClock1.AlarmEnabled());

  // Hidden by "-" at the alarm minute: the reminder runs, nothing powers off.
  shell.log.clear();
  Form1->cxButton3.UserClick();
  EXPECT_EQ(shell.log, (Lines{"Minimize", "ShowTaskbarButton(0)"}));
  EXPECT_TRUE(Form1->JvClock1.AlarmEnabled());
  bool reminded = false;
  WhileModal(Form3, [&](widgets::Form& f) {
    reminded = true;
    f.Close();
  });
  // 200 ms into the alarm minute: the alarm does not need a tick at the exact second.
  platform.SetTime(23, 1, 0, 200);
  Form1->JvClock1.Tick();
  EXPECT_TRUE(reminded);
  EXPECT_TRUE(platform.CallsStartingWith("ExitWindowsEx").empty());
  // The alarm runs once and leaves the schedule disarmed.
  EXPECT_FALSE(Form1->JvClock1.AlarmEnabled());
}

TEST_F(Tray, MinimiseCommandHidesToTheTray) {
  ShowMain();
  shell.log.clear();
  app->UserMinimizeCommand();
  // The same two requests, in the same order, as a click on the icon sends to hide the program.
  EXPECT_EQ(shell.log, (Lines{"Minimize", "ShowTaskbarButton(0)"}));
  EXPECT_FALSE(Form1->IsApplicationShown());
}

TEST_F(Tray, OptionsAndAboutOpenWithoutBeingModalAndStayOpen) {
  ShowMain();
  Form1->Seenekler1.Click();
  // Click has returned with the window still open, which a modal window would not allow.
  EXPECT_TRUE(Form2->Visible());
  EXPECT_FALSE(Form2->Modal());
  EXPECT_TRUE(Form1->Enabled()) << "the main window stays usable";
  // A second click while the window is open must neither close it nor fail.
  Form1->Seenekler1.Click();
  EXPECT_TRUE(Form2->Visible());
  Form1->Hakknda1.Click();
  EXPECT_TRUE(Form5->Visible());
  EXPECT_FALSE(Form5->Modal());
  EXPECT_TRUE(platform.messageBoxes.empty());
}

// Whether the schedule is armed, before a command and after it.
enum class Schedule { Disarmed, Armed };
constexpr auto Armed = Schedule::Armed;
constexpr auto Disarmed = Schedule::Disarmed;
// What the system says when asked whether it can stand by or hibernate.
enum class Power { Capable, Incapable };
// The options window's language list: its rows, or none chosen.
constexpr int kTurkish = 0, kEnglish = 1, kNoLanguage = -1;

Schedule MainSchedule() { return Form1->JvClock1.AlarmEnabled() ? Armed : Disarmed; }

void PrintTo(Schedule s, std::ostream* os) { *os << (s == Armed ? "armed" : "disarmed"); }

Lines Then(Lines first, const Lines& rest) {
  first.insert(first.end(), rest.begin(), rest.end());
  return first;
}

// Searches depth first: an item's own name is compared before its submenu, and the first match
// wins. The menu passed in is not compared itself. The result points into the menu, which keeps
// owning the item, so it must not be used after the form is destroyed; null means no item has that
// name.
widgets::MenuItem* FindItem(const widgets::MenuItem& menu, const std::string& name) {
  for (const auto& item : menu.Items()) {
    if (item->Name() == name) return item.get();
    if (widgets::MenuItem* found = FindItem(*item, name)) return found;
  }
  return nullptr;
}

// The seven immediate commands, each through every menu item bound to it: language index x
// answer x capability x armed -> the calls in order (with the moment the schedule is
// disarmed) and the armed state after.
TEST_F(Tray, ImmediateCommands) {
  const Lines kLock = {"SetErrorMode(0x8000)", "LoadLibraryA(user32.dll)",
                       "SetErrorMode(0x0)",    "GetProcAddress(0x7700, LockWorkStation)",
                       "LockWorkStation",      "FreeLibrary(0x7700)"};
  auto box = [](const char* text, const char* caption, const char* type) {
    return std::string("MessageBoxW(") + text + ", " + caption + ", " + type + ")";
  };
  const std::string kShutTr =
      box("Bilgisayarı kapatmak istediğinize emin misiniz?", "Nightfold", "0x24");
  const std::string kShutEn = box("Windows will Shutdown, are you sure?", "Nightfold", "0x24");
  const std::string kRestartTr =
      box("Yeniden Başlatmak istediğinize emin misiniz?", "Nightfold", "0x24");
  const std::string kRestartEn = box("Windows will Restart, are you sure?", "Nightfold", "0x24");
  const std::string kLogOffTr =
      box("Oturumu kapatmak istediğinize emin misiniz?", "Nightfold", "0x24");
  const std::string kLogOffEn = box("Windows will logging off, are you sure?", "Nightfold", "0x24");
  const std::string kStandbyTr =
      box("Sabit diskler kapatılacak emin misiniz?", "Sistem Bekleme Konumu", "0x24");
  const std::string kStandbyEn = box("Windows will standby, are you sure?", "Nightfold", "0x24");
  const std::string kNotSupportedTr =
      box("Sisteminiz bu işlemi desteklemiyor.", "Nightfold", "0x30");
  const std::string kNotSupportedEn =
      box("Your system is not support this task.", "Nightfold", "0x30");
  const std::string kDisarm = "disarmed";
  const std::string kPowerOff = "ExitWindowsEx(0xC, 0x80000000)";
  const std::string kReboot = "ExitWindowsEx(0x6, 0x80000000)";
  const std::string kEndSession = "ExitWindowsEx(0x0, 0x80000000)";
  const std::string kStandBy9x = "SetSystemPowerState(TRUE, FALSE)";
  const std::string kSuspend = "SetSuspendState(FALSE, FALSE, FALSE)";
  const std::string kHibernate = "SetSuspendState(TRUE, FALSE, FALSE)";
  const std::string kCanSuspend = "IsPwrSuspendAllowed";
  const std::string kCanHibernate = "IsPwrHibernateAllowed";
  const Lines kShut = {"BilgisayarKapat1", "BilgisayarKapat2"};
  const Lines kRestart = {"YenidenBalat1", "YenidenBalat2"};
  const Lines kLogOff = {"OturumuKapat1", "OturumuKapat2"};
  const Lines k9xStandBy = {"AskyaAl1"};
  const Lines kNtStandBy = {"AskyaAl2"};
  const Lines kHibernateItem = {"HazrdaBeklet1"};
  const Lines kLockItem = {"OturumuKitle1"};
  constexpr int kYes = win::kIdYes;
  constexpr int kNo = win::kIdNo;
  constexpr int kClosed = 2;  // IDCANCEL: the box closed without an answer

  struct Case {
    const char* what;
    Lines items;
    int language = kNoLanguage;
    int answer = 0;  // 0: no question may be asked
    Power power = Power::Capable;
    Schedule before = Armed;
    Lines expected = {};
    Schedule after = Disarmed;
  };
  // clang-format off
  const Case cases[] = {
      {.what = "shut down, Turkish, yes: stays armed", .items = kShut, .language = kTurkish,
       .answer = kYes, .expected = {kShutTr, kPowerOff}, .after = Armed},
      {.what = "shut down, English, yes", .items = kShut, .language = kEnglish, .answer = kYes,
       .before = Disarmed, .expected = {kShutEn, kPowerOff}},
      {.what = "shut down, no", .items = kShut, .language = kTurkish, .answer = kNo,
       .expected = {kShutTr}, .after = Armed},
      {.what = "shut down, no language", .items = kShut, .after = Armed},
      {.what = "restart, Turkish, yes: stays armed", .items = kRestart, .language = kTurkish,
       .answer = kYes, .expected = {kRestartTr, kReboot}, .after = Armed},
      {.what = "restart, English, no", .items = kRestart, .language = kEnglish, .answer = kNo,
       .before = Disarmed, .expected = {kRestartEn}},
      {.what = "restart, no language", .items = kRestart, .before = Disarmed},
      {.what = "log off, English, yes: stays armed", .items = kLogOff, .language = kEnglish,
       .answer = kYes, .expected = {kLogOffEn, kEndSession}, .after = Armed},
      {.what = "log off, Turkish, closed without an answer", .items = kLogOff,
       .language = kTurkish, .answer = kClosed, .before = Disarmed, .expected = {kLogOffTr}},
      {.what = "log off, no language", .items = kLogOff, .after = Armed},
      {.what = "9x stand-by, Turkish, yes: disarms, then stands by", .items = k9xStandBy,
       .language = kTurkish, .answer = kYes, .power = Power::Incapable,
       .expected = {kStandbyTr, kDisarm, kStandBy9x}},
      {.what = "9x stand-by, English, yes, disarmed", .items = k9xStandBy, .language = kEnglish,
       .answer = kYes, .before = Disarmed, .expected = {kStandbyEn, kStandBy9x}},
      {.what = "9x stand-by, no", .items = k9xStandBy, .language = kEnglish, .answer = kNo,
       .expected = {kStandbyEn}, .after = Armed},
      {.what = "9x stand-by, no language", .items = k9xStandBy, .after = Armed},
      {.what = "NT stand-by: no question, disarms after the query", .items = kNtStandBy,
       .expected = {kCanSuspend, kDisarm, kSuspend}},
      {.what = "NT stand-by unsupported: warns, stays armed", .items = kNtStandBy,
       .language = kTurkish, .power = Power::Incapable,
       .expected = {kCanSuspend, kNotSupportedTr}, .after = Armed},
      {.what = "hibernate: no question", .items = kHibernateItem, .language = kEnglish,
       .before = Disarmed, .expected = {kCanHibernate, kHibernate}},
      {.what = "hibernate, armed: disarms after the query", .items = kHibernateItem,
       .language = kTurkish, .expected = {kCanHibernate, kDisarm, kHibernate}},
      {.what = "hibernate unsupported, no language: English warning", .items = kHibernateItem,
       .power = Power::Incapable, .expected = {kCanHibernate, kNotSupportedEn}, .after = Armed},
      {.what = "lock, armed: disarms first, no question", .items = kLockItem,
       .language = kTurkish, .expected = Then({kDisarm}, kLock)},
      {.what = "lock, disarmed", .items = kLockItem, .before = Disarmed, .expected = kLock},
  };
  // clang-format on
  static const char* const kWatched[] = {"MessageBoxW",         "ExitWindowsEx",  "SetSuspendState",
                                         "SetSystemPowerState", "IsPwr",          "SetErrorMode",
                                         "LoadLibraryA",        "GetProcAddress", "LockWorkStation",
                                         "FreeLibrary",         "disarmed"};
  for (const Case& c : cases) {
    for (const std::string& name : c.items) {
      SCOPED_TRACE(std::string(c.what) + " via " + name);
      Destroy();
      platform.suspendAllowed = platform.hibernateAllowed = c.power == Power::Capable;
      BuildWithShell();
      ShowMain();
      Form2->cxComboBox1.SetItemIndex(c.language);
      Form1->cxTimeEdit1.SetValue(MakeTime(23, 59));
      if (c.before == Armed) Form1->cxButton1.Click();
      ASSERT_EQ(MainSchedule(), c.before);
      Form1->cxButton1.OnClick = [this] {
        platform.calls.push_back("disarmed");
        Form1->cxButton1Click();
      };
      // The language on the start button is whatever was applied last; the command only
      // decides between its armed and disarmed captions.
      const std::wstring& before = Form1->cxButton1.Caption();
      const bool english = before == L"Start" || before == L"Abort";
      platform.calls.clear();
      platform.messageBoxAnswers.clear();
      if (c.answer) platform.messageBoxAnswers.push_back(c.answer);

      widgets::MenuItem* item = FindItem(Form1->PopupMenu1, name);
      ASSERT_NE(item, nullptr);
      shell.menuPick = item;
      Icon().UserInput(TrayInput::Menu);

      Lines got;
      for (const std::string& call : platform.calls)
        for (const char* prefix : kWatched)
          if (call.rfind(prefix, 0) == 0) {
            got.push_back(call);
            break;
          }
      EXPECT_EQ(got, c.expected);
      EXPECT_EQ(MainSchedule(), c.after);
      EXPECT_EQ(Form1->cxTimeEdit1.Enabled(), c.after == Disarmed)
          << "the time field is locked while armed";
      const wchar_t* expected =
          c.after == Armed ? (english ? L"Abort" : L"İptal") : (english ? L"Start" : L"Başlat");
      EXPECT_EQ(Form1->cxButton1.Caption(), expected);
    }
  }
}

}  // namespace
}  // namespace nf::test
