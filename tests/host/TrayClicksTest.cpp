// The icon's clicks as the shell may report them, releases that never come included, and the
// menu's exit item, which is the exit command of the "x" button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake/AppFixture.h"
#include "fake/FakeShell.h"
#include "lang/Texts.h"

namespace nf::test {
namespace {

using widgets::TrayInput;
using Lines = std::vector<std::string>;

// Feeds a tray icon scripted shell input and counts the hides and restores it asks for, then runs
// the exit command from the menu item and from the "x" button and holds both to the same outcome.
// Start builds the program anew on a fresh FakeShell, and both tests call it again for each run,
// so no half-finished click or armed alarm carries over. The platform object stays the same across
// those restarts, so its files, message boxes and queued answers have to be cleared by hand.
class TrayClicks : public AppFixture {
 protected:
  void SetUp() override { Start(); }
  // The order counts: the old program ends before its shell is replaced, the new shell is attached
  // before the forms are made, and Advance(0) then runs the zero-delay timer that adds the icon.
  void Start() {
    Destroy();
    app = std::make_unique<widgets::Application>(platform);
    shell = std::make_unique<FakeShell>();
    app->AttachShell(shell.get());
    app::CreateForms(*app);
    shell->Advance(0);
    ShowMain();
  }
  // The program was given a plain pointer to the shell, so it has to end first, while its icon can
  // still be deleted there.
  void TearDown() override {
    Destroy();
    shell.reset();
  }
  widgets::TrayIcon& Icon() { return Form1->JvTrayIcon1; }
  // Each hide or restore the icon asked for.
  int Toggles() const {
    // A toggle also logs a ShowTaskbarButton line, which is left out here so that one toggle
    // counts as one.
    int n = 0;
    for (const std::string& line : shell->Requests()) n += line == "Minimize" || line == "Restore";
    return n;
  }

  std::unique_ptr<FakeShell> shell;
};

// A step of what the shell reports: an input, or the clock moving on.
struct Step {
  enum { Press, Release, Double, Middle, Menu, Wait } what;
  // Read for Wait only; the other steps take no time on the shell's clock.
  unsigned ms = 0;
};

TEST_F(TrayClicks, OnlyTheReleaseOfADoubleClickIsSwallowed) {
  using S = Step;
  struct Case {
    const char* name;
    std::vector<Step> steps;
    int toggles;
  };
  // Take the double click whose release never came, with a click at once. The first release starts
  // the 500 ms wait, the double click cancels it and toggles (1), the new press shows that the
  // next release is not the missing one, and that release toggles after its own 500 ms (2). A menu
  // or middle click in between has the same effect as the press, so the release after it counts
  // too.
  const Case cases[] = {
      {"a single click", {{S::Press}, {S::Release}, {S::Wait, 500}}, 1},
      {"a double click with its own release",
       {{S::Press}, {S::Release}, {S::Wait, 120}, {S::Double}, {S::Release}, {S::Wait, 5000}},
       1},
      {"a double click whose release never came, a click much later",
       {{S::Press},
        {S::Release},
        {S::Double},
        {S::Wait, 3000},
        {S::Press},
        {S::Release},
        {S::Wait, 500}},
       2},
      {"a double click whose release never came, a click at once",
       {{S::Press}, {S::Release}, {S::Double}, {S::Press}, {S::Release}, {S::Wait, 500}},
       2},
      {"a double click, its release, then a click",
       {{S::Press},
        {S::Release},
        {S::Double},
        {S::Release},
        {S::Wait, 800},
        {S::Press},
        {S::Release},
        {S::Wait, 500}},
       2},
      {"a double click, the menu from the keyboard, a release without a press",
       {{S::Press}, {S::Release}, {S::Double}, {S::Menu}, {S::Release}, {S::Wait, 500}},
       2},
      {"a double click, the middle button, a release",
       {{S::Press}, {S::Release}, {S::Double}, {S::Middle}, {S::Release}, {S::Wait, 500}},
       2},
      {"two double clicks",
       {{S::Press},
        {S::Release},
        {S::Double},
        {S::Release},
        {S::Press},
        {S::Release},
        {S::Double},
        {S::Release},
        {S::Wait, 5000}},
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start();
    // Drops what the start itself logged, so that the count covers the steps alone.
    shell->log.clear();
    for (const Step& s : c.steps) {
      switch (s.what) {
        case Step::Press:
          Icon().UserInput(TrayInput::LeftPress);
          break;
        case Step::Release:
          Icon().UserInput(TrayInput::LeftClick);
          break;
        case Step::Double:
          Icon().UserInput(TrayInput::LeftDoubleClick);
          break;
        case Step::Middle:
          Icon().UserInput(TrayInput::MiddleClick);
          break;
        case Step::Menu:
          Icon().UserInput(TrayInput::Menu);
          break;
        case Step::Wait:
          shell->Advance(s.ms);
          break;
      }
    }
    EXPECT_EQ(Toggles(), c.toggles);
    // The program starts shown and each toggle flips that: after 1 it is hidden, after 2 it is
    // shown again.
    EXPECT_EQ(Form1->IsApplicationShown(), c.toggles % 2 == 0);
  }
}

// "Çıkış" is the exit command: the same question as "x" while armed, in the language of the
// start button, and the same end (the settings written, the program ended); No changes
// nothing. Picked from the menu, it runs once the menu has closed.
TEST_F(TrayClicks, ExitItemAsksAndEndsAsTheXButtonDoes) {
  const std::wstring kIni = L"C:\\Tools\\Nightfold.ini";
  struct Case {
    const char* name;
    int language;  // applied before; -1: none
    bool armed;
    int answer;
    const wchar_t* text;  // the question, null: none asked
    const wchar_t* caption;
    bool ends;
  };
  const Case cases[] = {
      {"disarmed, no language", -1, false, 0, nullptr, nullptr, true},
      {"disarmed, Turkish", 0, false, 0, nullptr, nullptr, true},
      {"armed, Turkish, yes", 0, true, win::kIdYes,
       L"Programı kapatırsanız işlem iptal olacak, emin misiniz?", L"Çıkış Onay", true},
      {"armed, Turkish, no", 0, true, win::kIdNo,
       L"Programı kapatırsanız işlem iptal olacak, emin misiniz?", L"Çıkış Onay", false},
      {"armed, English, yes", 1, true, win::kIdYes, L"Operation will be abort, are you sure?",
       L"Exit", true},
      {"armed, English, no", 1, true, win::kIdNo, L"Operation will be abort, are you sure?",
       L"Exit", false},
  };
  enum Via { XButton, MenuItem };
  for (const Case& c : cases) {
    for (const Via via : {XButton, MenuItem}) {
      SCOPED_TRACE(std::string(c.name) + (via == XButton ? ", \"x\"" : ", \"Çıkış\""));
      // The settings file of the run before would otherwise be there for this start to load.
      platform.files.erase(kIni);
      Start();
      if (c.language == 0) Form1->ApplyTurkish();
      if (c.language == 1) Form1->ApplyEnglish();
      if (c.armed) {
        Form1->cxTimeEdit1.SetValue(MakeTime(23, 59));
        Form1->cxButton1.Click();
        ASSERT_TRUE(Form1->JvClock1.AlarmEnabled());
      }
      platform.messageBoxes.clear();
      platform.messageBoxAnswers.clear();
      if (c.answer) platform.messageBoxAnswers.push_back(c.answer);
      // Erased a second time, after the language and the arming, so that a file found at the end
      // can only come from the exit command.
      platform.files.erase(kIni);

      if (via == XButton) {
        Form1->cxButton4.UserClick();
      } else {
        // Set for each run, because Start has replaced both the shell and the form that owns the
        // item.
        shell->menuPick = &Form1->Kapat1;
        Icon().UserInput(TrayInput::Menu);
      }

      if (c.text) {
        // Asserted, since the lines below index the first box.
        ASSERT_EQ(platform.messageBoxes.size(), 1u);
        EXPECT_EQ(Narrow(platform.messageBoxes[0].text), Narrow(c.text));
        EXPECT_EQ(Narrow(platform.messageBoxes[0].caption), Narrow(c.caption));
        EXPECT_EQ(platform.messageBoxes[0].type, 0x24u);
      } else {
        EXPECT_TRUE(platform.messageBoxes.empty());
      }
      EXPECT_EQ(app->Terminated(), c.ends);
      EXPECT_EQ(Form1->Visible(), !c.ends);
      EXPECT_EQ(platform.files.count(kIni) != 0, c.ends) << "settings written at the end only";
      // After a No the program goes on, so the alarm has to be as it was before the question.
      if (!c.ends) {
        EXPECT_EQ(Form1->JvClock1.AlarmEnabled(), c.armed);
      }
    }
  }
}

}  // namespace
}  // namespace nf::test
