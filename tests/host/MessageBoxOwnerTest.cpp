// Every message box of the program opens above every one of its windows on the screen: the
// owner is the window the user is in if that stays on top or nothing of ours does, else a
// window that stays on top. The box keeps its flags and holds all the other windows until it
// is answered.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fake/AppFixture.h"
#include "fake/HandleOnlyPeer.h"
#include "platform/Error.h"
#include "ui/AboutWindow.h"
#include "ui/LanguageChooser.h"
#include "ui/ReminderWindow.h"

namespace nf::test {
namespace {

constexpr WindowHandle kMain = 0x101, kOptions = 0x202, kReminder = 0x303, kChooser = 0x404,
                       kAbout = 0x505;
// The notification icon's hidden window, active after its menu.
constexpr WindowHandle kIconWindow = 0x999;

// A window handle, and a modal loop that runs `loop` as the user inside it.
class ScriptedPeer : public HandleOnlyPeer {
 public:
  using HandleOnlyPeer::HandleOnlyPeer;
  void RunModalLoop() override {
    if (loop) loop();
  }
  std::function<void()> loop;
};

class MessageBoxOwner : public AppFixture {
 public:
  using AppFixture::app;
  using AppFixture::platform;

  void SetUp() override {
    AppFixture::SetUp();
    ShowMain();
    // Tray commands need a language to ask in.
    Form1->ApplyTurkish();
    Form1->AttachPeer(&mainPeer);
    Form2->AttachPeer(&optionsPeer);
    Form3->AttachPeer(&reminderPeer);
    Form4->AttachPeer(&chooserPeer);
    Form5->AttachPeer(&aboutPeer);
  }
  void TearDown() override {
    for (widgets::Form* f : Forms()) f->AttachPeer(nullptr);
    AppFixture::TearDown();
  }
  std::vector<widgets::Form*> Forms() const { return {Form1, Form2, Form3, Form4, Form5}; }

  ScriptedPeer mainPeer{kMain}, optionsPeer{kOptions}, reminderPeer{kReminder},
      chooserPeer{kChooser}, aboutPeer{kAbout};
};

// Which forms take input, as "Form1 Form2 ...".
std::string Enabled(const std::vector<widgets::Form*>& forms) {
  std::string out;
  for (const widgets::Form* f : forms)
    if (f->Visible() && f->Enabled()) out += (out.empty() ? "" : " ") + f->Name();
  return out;
}

TEST_F(MessageBoxOwner, AboveEveryWindowOnTheScreenAndHoldingThemAll) {
  struct Case {
    const char* name;
    std::function<void(MessageBoxOwner&)> open;  // the windows on the screen
    WindowHandle active;
    std::function<void(MessageBoxOwner&)> ask;
    const wchar_t* text;
    unsigned type;
    WindowHandle owner;
    std::string enabledWhileOpen;
  };
  const auto options = [](MessageBoxOwner&) { Form1->Seenekler1.Click(); };
  const auto optionsAndAbout = [](MessageBoxOwner&) {
    Form1->Seenekler1.Click();
    Form1->Hakknda1.Click();
  };
  const auto nothing = [](MessageBoxOwner&) {};
  const auto armedExit = [](MessageBoxOwner&) {
    Form1->cxTimeEdit1.SetValue(MakeTime(23, 59));
    Form1->cxButton1.Click();
    Form1->Kapat1.Click();
  };
  const wchar_t* kExit = L"Programı kapatırsanız işlem iptal olacak, emin misiniz?";
  const wchar_t* kShutDown = L"Bilgisayarı kapatmak istediğinize emin misiniz?";
  const wchar_t* kRestart = L"Yeniden Başlatmak istediğinize emin misiniz?";
  const wchar_t* kLogOff = L"Oturumu kapatmak istediğinize emin misiniz?";
  const wchar_t* kNotSupported = L"Sisteminiz bu işlemi desteklemiyor.";
  const Case cases[] = {
      {"shut down from the tray, options open", options, kIconWindow,
       [](MessageBoxOwner&) { Form1->BilgisayarKapat1.Click(); }, kShutDown, 0x24, kOptions,
       "Form2"},
      {"restart from the tray, options open", options, kIconWindow,
       [](MessageBoxOwner&) { Form1->YenidenBalat1.Click(); }, kRestart, 0x24, kOptions, "Form2"},
      {"log off from the tray, options open, main window active", options, kMain,
       [](MessageBoxOwner&) { Form1->OturumuKapat1.Click(); }, kLogOff, 0x24, kOptions, "Form2"},
      {"exit from the tray while armed, options and about open, about active", optionsAndAbout,
       kAbout, armedExit, kExit, 0x24, kAbout, "Form5"},
      {"exit from the tray while armed, options and about open, the icon's window active",
       optionsAndAbout, kIconWindow, armedExit, kExit, 0x24, kOptions, "Form2"},
      {"not supported from the tray, about open", [](MessageBoxOwner&) { Form1->Hakknda1.Click(); },
       kIconWindow,
       [](MessageBoxOwner& t) {
         t.platform.hibernateAllowed = false;
         Form1->HazrdaBeklet1.Click();
       },
       kNotSupported, 0x30, kAbout, "Form5"},
      {"shut down from the tray, nothing on top", nothing, kIconWindow,
       [](MessageBoxOwner&) { Form1->BilgisayarKapat1.Click(); }, kShutDown, 0x24, kMain, "Form1"},
      {"\"x\" while armed, nothing on top", nothing, kMain,
       [](MessageBoxOwner&) {
         Form1->cxTimeEdit1.SetValue(MakeTime(23, 59));
         Form1->cxButton1.Click();
         Form1->cxButton4.UserClick();
       },
       kExit, 0x24, kMain, "Form1"},
      {"an error raised in the main window, options open from the tray", options, kMain,
       [](MessageBoxOwner& t) {
         t.app->Guard([] { throw Error(L"Unable to write to C:\\Tools\\Nightfold.ini"); });
       },
       L"Unable to write to C:\\Tools\\Nightfold.ini.", 0x10, kOptions, "Form2"},
      {"an error, options open from the tray and active", options, kOptions,
       [](MessageBoxOwner& t) { t.app->Guard([] { throw Error(L"x"); }); }, L"x.", 0x10, kOptions,
       "Form2"},
      {"the reminder on top, the exit question from the tray",
       [](MessageBoxOwner&) { Form3->Show(); }, kIconWindow,
       [](MessageBoxOwner&) {
         Form1->cxTimeEdit1.SetValue(MakeTime(23, 59));
         Form1->cxButton1.Click();
         Form1->Kapat1.Click();
       },
       kExit, 0x24, kReminder, "Form3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    c.open(*this);
    platform.activeWindow = c.active;
    platform.messageBoxes.clear();
    platform.messageBoxAnswers = {win::kIdNo};
    const std::string enabledBefore = Enabled(Forms());
    std::string enabledWhileOpen = "(no box)";
    platform.whileMessageBox = [&] { enabledWhileOpen = Enabled(Forms()); };
    c.ask(*this);
    platform.whileMessageBox = nullptr;

    ASSERT_EQ(platform.messageBoxes.size(), 1u);
    const FakePlatform::MessageBoxCall& box = platform.messageBoxes[0];
    EXPECT_EQ(Narrow(box.text), Narrow(c.text));
    EXPECT_EQ(box.type, c.type) << "the flags changed";
    EXPECT_EQ(box.owner, c.owner);
    // Only the owner is left to the box, which disables it itself; the program holds the rest.
    EXPECT_EQ(enabledWhileOpen, c.enabledWhileOpen);
    EXPECT_EQ(Enabled(Forms()), enabledBefore) << "not every form was given back";
  }
}

// Forms already held by a modal window stay held after a box: the box gives back only what
// it took.
TEST_F(MessageBoxOwner, ModalWindowsBeneathStayHeld) {
  // The options window modal from the main window, the about window modal from it.
  bool checked = false;
  aboutPeer.loop = [&] {
    widgets::Form& about = *Form5;
    platform.activeWindow = kAbout;
    platform.whileMessageBox = [&] {
      EXPECT_FALSE(Form1->Enabled());
      EXPECT_FALSE(Form2->Enabled());
      EXPECT_TRUE(Form5->Enabled()) << "the box disables its owner itself";
    };
    app->Guard([] { throw Error(L"boom"); });
    platform.whileMessageBox = nullptr;
    ASSERT_EQ(platform.messageBoxes.size(), 1u);
    EXPECT_EQ(platform.messageBoxes[0].owner, kAbout);
    EXPECT_FALSE(Form1->Enabled());
    EXPECT_FALSE(Form2->Enabled());
    checked = true;
    about.Close();
  };
  optionsPeer.loop = [&] {
    Form5->ShowModal();
    Form2->Close();
  };
  Form1->cxButton5Click();
  EXPECT_TRUE(checked);
  EXPECT_TRUE(Form1->Enabled());
}

// The language chooser's prompt comes from the chooser, the window the user is in.
TEST_F(MessageBoxOwner, ChooserPromptIsOwnedByTheChooser) {
  chooserPeer.loop = [&] {
    platform.activeWindow = kChooser;
    Form4->cxButton3.Click();
    Form4->Close();
  };
  platform.messageBoxes.clear();
  Form4->ShowModal();
  ASSERT_EQ(platform.messageBoxes.size(), 1u);
  EXPECT_EQ(platform.messageBoxes[0].owner, kChooser);
  EXPECT_EQ(platform.messageBoxes[0].type, 0u);
}

}  // namespace
}  // namespace nf::test
