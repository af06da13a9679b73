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
constexpr Step kPress{Step::Press};
constexpr Step kRelease{Step::Release};
constexpr Step kDouble{Step::Double};
constexpr Step kMiddle{Step::Middle};
constexpr Step kMenu{Step::Menu};
constexpr Step Wait(unsigned ms) { return {Step::Wait, ms}; }

TEST_F(TrayClicks, OnlyTheReleaseOfADoubleClickIsSwallowed) {
  struct Case {
    const char* name;
    std::vector<Step> steps;
    int toggles;
  };
  // clang-format off
  const Case cases[] = {
      {.name = "a single click", .steps = {kPress, kRelease, Wait(500)}, .toggles = 1},
      {.name = "a double click with its own release",
       .steps = {kPress, kRelease, Wait(120), kDouble, kRelease, Wait(5000)}, .toggles = 1},
      {.name = "a double click whose release never came, a click much later",
       .steps = {kPress, kRelease, kDouble, Wait(3000), kPress, kRelease, Wait(500)}, .toggles = 2},
      {.name = "a double click whose release never came, a click at once",
       .steps = {kPress, kRelease, kDouble, kPress, kRelease, Wait(500)}, .toggles = 2},
      {.name = "a double click, its release, then a click",
       .steps = {kPress, kRelease, kDouble, kRelease, Wait(800), kPress, kRelease, Wait(500)},
       .toggles = 2},
      {.name = "a double click, the menu from the keyboard, a release without a press",
       .steps = {kPress, kRelease, kDouble, kMenu, kRelease, Wait(500)}, .toggles = 2},
      {.name = "a double click, the middle button, a release",
       .steps = {kPress, kRelease, kDouble, kMiddle, kRelease, Wait(500)}, .toggles = 2},
      {.name = "two double clicks",
       .steps = {kPress, kRelease, kDouble, kRelease, kPress, kRelease, kDouble, kRelease,
                 Wait(5000)},
       .toggles = 2},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Start();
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
    EXPECT_EQ(Form1->IsApplicationShown(), c.toggles % 2 == 0);
  }
}

// The language the main window was last given, if any; whether the schedule is armed; whether
// the program ends or stays.
enum class Language { None, Turkish, English };
enum class Schedule { Disarmed, Armed };
enum class Outcome { Stays, Ends };

// "Çıkış" is the exit command: the same question as "x" while armed, in the language of the
// start button, and the same end (the settings written, the program ended); No changes
// nothing. Picked from the menu, it runs once the menu has closed.
TEST_F(TrayClicks, ExitItemAsksAndEndsAsTheXButtonDoes) {
  const std::wstring kIni = L"C:\\Tools\\Nightfold.ini";
  struct Question {
    const wchar_t* text;
    const wchar_t* caption;
  };
  const Question kAskTr = {L"Programı kapatırsanız işlem iptal olacak, emin misiniz?",
                           L"Çıkış Onay"};
  const Question kAskEn = {L"Operation will be abort, are you sure?", L"Exit"};
  struct Case {
    const char* name;
    Language language = Language::None;  // applied before
    Schedule schedule = Schedule::Armed;
    int answer = 0;
    const Question* asked = nullptr;  // null: no question
    Outcome outcome = Outcome::Ends;
  };
  // clang-format off
  const Case cases[] = {
      {.name = "disarmed, no language", .schedule = Schedule::Disarmed},
      {.name = "disarmed, Turkish", .language = Language::Turkish, .schedule = Schedule::Disarmed},
      {.name = "armed, Turkish, yes", .language = Language::Turkish, .answer = win::kIdYes,
       .asked = &kAskTr},
      {.name = "armed, Turkish, no", .language = Language::Turkish, .answer = win::kIdNo,
       .asked = &kAskTr, .outcome = Outcome::Stays},
      {.name = "armed, English, yes", .language = Language::English, .answer = win::kIdYes,
       .asked = &kAskEn},
      {.name = "armed, English, no", .language = Language::English, .answer = win::kIdNo,
       .asked = &kAskEn, .outcome = Outcome::Stays},
  };
  // clang-format on
  enum Via { XButton, MenuItem };
  for (const Case& c : cases) {
    for (const Via via : {XButton, MenuItem}) {
      SCOPED_TRACE(std::string(c.name) + (via == XButton ? ", \"x\"" : ", \"Çıkış\""));
      platform.files.erase(kIni);
      Start();
      if (c.language == Language::Turkish) Form1->ApplyTurkish();
      if (c.language == Language::English) Form1->ApplyEnglish();
      if (c.schedule == Schedule::Armed) {
        Form1->cxTimeEdit1.SetValue(MakeTime(23, 59));
        Form1->cxButton1.Click();
        ASSERT_TRUE(Form1->JvClock1.AlarmEnabled());
      }
      platform.messageBoxes.clear();
      platform.messageBoxAnswers.clear();
      if (c.answer) platform.messageBoxAnswers.push_back(c.answer);
      platform.files.erase(kIni);

      if (via == XButton) {
        Form1->cxButton4.UserClick();
      } else {
        shell->menuPick = &Form1->Kapat1;
        Icon().UserInput(TrayInput::Menu);
      }

      if (c.asked) {
        ASSERT_EQ(platform.messageBoxes.size(), 1u);
        EXPECT_EQ(Narrow(platform.messageBoxes[0].text), Narrow(c.asked->text));
        EXPECT_EQ(Narrow(platform.messageBoxes[0].caption), Narrow(c.asked->caption));
        EXPECT_EQ(platform.messageBoxes[0].type, 0x24u);
      } else {
        EXPECT_TRUE(platform.messageBoxes.empty());
      }
      const bool ends = c.outcome == Outcome::Ends;
      EXPECT_EQ(app->Terminated(), ends);
      EXPECT_EQ(Form1->Visible(), !ends);
      EXPECT_EQ(platform.files.count(kIni) != 0, ends) << "settings written at the end only";
      if (!ends) {
        EXPECT_EQ(Form1->JvClock1.AlarmEnabled(), c.schedule == Schedule::Armed);
      }
    }
  }
}

}  // namespace
}  // namespace nf::test
