// The options window's commands: the note's Enter filter, the sound file field's "Sil" and
// "Gözat", the window's own placement and its modal show from the main window.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "fake/AppFixture.h"
#include "fake/HandleOnlyPeer.h"
#include "ui/OptionsWindow.h"
#include "ui/main/MainWindow.h"

namespace nf::test {
namespace {

using namespace std::literals;

constexpr const wchar_t* kFirstSoundFile =
    L"C:\\WINDOWS\\Help\\Tours\\WindowsMediaPlayer\\Audio\\Wav\\wmpaud1.wav";

class OptionsWindow : public AppFixture {
 protected:
  std::vector<std::string> Beeps() const { return platform.CallsStartingWith("MessageBeep"); }
  // Window moves started: the capture released, then the caption drag asked for.
  size_t Moves() const {
    return platform.CallsStartingWith("SendMessageW(0x0, 0x112, 0xF012, 0x0)").size();
  }
};

TEST_F(OptionsWindow, NoteRefusesATypedEnterWithABeepAndTakesEveryOtherCharacter) {
  enum class Key { Taken, Refused };
  struct Case {
    wchar_t typed;
    Key key = Key::Taken;
  };
  const Case cases[] = {
      {L'\r', Key::Refused}, {L'\n'}, {L'a'}, {L'ş'}, {L'\t'}, {L'\b'}, {L'\x1B'}, {L' '},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "character " << static_cast<int>(c.typed));
    platform.calls.clear();
    wchar_t key = c.typed;
    const bool taken = c.key == Key::Taken;
    EXPECT_EQ(taken, Form2->cxMemo1.UserKeyPress(key)) << "taken";
    EXPECT_EQ(taken ? c.typed : L'\0', key);
    EXPECT_EQ(taken ? std::vector<std::string>{} : std::vector<std::string>{"MessageBeep(0x0)"},
              Beeps());
  }

  // Pasted text is no typing: its line breaks stay, and nothing beeps.
  platform.calls.clear();
  Form2->cxMemo1.UserEdited(L"first line\r\nsecond line");
  EXPECT_EQ(L"first line\r\nsecond line", Form2->cxMemo1.Text());
  EXPECT_TRUE(Beeps().empty());
}

TEST_F(OptionsWindow, SilEmptiesTheSoundFileAndACancelledBrowseLeavesIt) {
  Form2->cxTextEdit1.UserEdited(L"D:\\Sounds\\bell.wav");
  platform.openFileAnswers = {std::nullopt};
  Form2->cxButton2.UserClick();
  EXPECT_EQ(1u, platform.openFileRequests.size());
  EXPECT_EQ(L"D:\\Sounds\\bell.wav", Form2->cxTextEdit1.Text());

  Form2->cxButton1.UserClick();
  EXPECT_EQ(L"", Form2->cxTextEdit1.Text());
  EXPECT_EQ(1u, platform.openFileRequests.size()) << "Sil asks nothing";
}

// The dialog keeps its own file name: what the field shows (loaded from the settings, typed,
// or emptied) never becomes the dialog's starting point.
TEST_F(OptionsWindow, BrowseStartsFromTheFileLastChosenInItNotFromTheField) {
  enum class Sil { Left, PressedFirst };
  struct Step {
    const char* name;
    const wchar_t* typed = nullptr;  // the user's text in the field first; nullptr: left as it is
    Sil sil = Sil::Left;
    std::optional<std::wstring> answer = std::nullopt;  // the dialog's; nullopt: cancelled
    std::wstring expectedStart;
    std::wstring expectedField;
  };
  const std::wstring kLoaded = L"C:\\Music\\loaded.wav";
  const std::wstring kBell = L"D:\\Sounds\\bell.wav";
  const std::wstring kGong = L"F:\\Alarms\\gong.mid";
  // clang-format off
  const Step steps[] = {
      {.name = "first browse, cancelled", .typed = L"C:\\Music\\loaded.wav",
       .expectedStart = kFirstSoundFile, .expectedField = kLoaded},
      {.name = "cancelled again", .expectedStart = kFirstSoundFile, .expectedField = kLoaded},
      {.name = "confirmed", .answer = kBell, .expectedStart = kFirstSoundFile, .expectedField = kBell},
      {.name = "after Sil", .sil = Sil::PressedFirst, .expectedStart = kBell, .expectedField = L""},
      {.name = "after typing", .typed = L"E:\\other.mid", .answer = kGong, .expectedStart = kBell,
       .expectedField = kGong},
      {.name = "after a second choice", .expectedStart = kGong, .expectedField = kGong},
  };
  // clang-format on
  for (const Step& s : steps) {
    SCOPED_TRACE(s.name);
    if (s.typed) Form2->cxTextEdit1.UserEdited(s.typed);
    if (s.sil == Sil::PressedFirst) Form2->cxButton1.UserClick();
    platform.openFileRequests.clear();
    platform.openFileAnswers = {s.answer};
    Form2->cxButton2.UserClick();
    ASSERT_EQ(1u, platform.openFileRequests.size());
    EXPECT_EQ(Narrow(s.expectedStart), Narrow(platform.openFileRequests[0].file));
    EXPECT_EQ(Narrow(s.expectedField), Narrow(Form2->cxTextEdit1.Text()));
  }

  // The memory lasts one run.
  Destroy();
  Build();
  platform.openFileRequests.clear();
  Form2->cxButton2.UserClick();
  ASSERT_EQ(1u, platform.openFileRequests.size());
  EXPECT_EQ(Narrow(kFirstSoundFile), Narrow(platform.openFileRequests[0].file));
}

TEST_F(OptionsWindow, BrowseAsksForWavOrMidiFilesOwnedByTheOptionsWindow) {
  HandleOnlyPeer mainPeer(0x1001);
  HandleOnlyPeer optionsPeer(0x2002);
  Form1->AttachPeer(&mainPeer);
  Form2->AttachPeer(&optionsPeer);
  Form2->cxButton2.UserClick();
  Form1->AttachPeer(nullptr);
  Form2->AttachPeer(nullptr);

  ASSERT_EQ(1u, platform.openFileRequests.size());
  const OpenFileName& asked = platform.openFileRequests[0];
  EXPECT_EQ(0x2002u, asked.owner);
  EXPECT_EQ(L"Wav Dosyaları\0*.wav\0Midi Dosyaları\0*.mid\0"s, asked.filter);
  EXPECT_EQ(1u, asked.filterIndex);
  // Neither the file nor its folder has to exist; no read-only box; the dialog can be sized.
  EXPECT_EQ(win::kOfnHideReadOnly | win::kOfnEnableSizing, asked.flags);
}

TEST_F(OptionsWindow, PressesOnTheBackgroundStripsAndHeaderMoveTheWindow) {
  enum class Result { Moves, Stays };  // whether the press starts moving the window
  struct Press {
    const char* where;
    int x, y;
    Result result = Result::Moves;
  };
  const Press presses[] = {
      {"top strip", 200, 5},
      {"left strip", 3, 150},
      {"right strip", 326, 150},
      {"bottom strip", 100, 296},
      {"background", 60, 240},
      {"header bar", 150, 30},
      {"version label", 20, 5, Result::Stays},
  };
  for (const Press& p : presses) {
    SCOPED_TRACE(p.where);
    platform.calls.clear();
    Form2->UserMouseDown(p.x, p.y, 1);
    EXPECT_EQ(p.result == Result::Moves ? 1u : 0u, Moves()) << "window moves started";
  }
  // The controls with windows of their own keep their presses.
  platform.calls.clear();
  for (widgets::Control* c : std::initializer_list<widgets::Control*>{
           &Form2->cxLabel1, &Form2->cxLabel2, &Form2->cxLabel3, &Form2->cxComboBox1,
           &Form2->cxMemo1, &Form2->cxTextEdit1, &Form2->cxButton1, &Form2->cxButton2,
           &Form2->cxButton3, &Form2->cxButton4, &Form2->loop, &Form2->JvNavPanelButton2})
    c->UserMouseDown(1);
  EXPECT_EQ(0u, Moves());
}

TEST_F(OptionsWindow, OptionsButtonShowsTheWindowModallyUntilTamamOrX) {
  ShowMain();
  Form1->UserMoved(101, 50);
  struct Case {
    const char* name;
    widgets::Button& closer;
    widgets::Rect expected;
    const wchar_t* noteOnShow;  // what the last show left in the note
    const wchar_t* noteTyped;
  };
  const Case cases[] = {
      // Centred over the main window where it is now, halves cut towards zero.
      {"first show, closed with Tamam", Form2->cxButton3, {58, 114, 330, 300}, L"", L"first"},
      // Where the user left it, holding what it held.
      {"second show, closed with x", Form2->cxButton4, {10, 20, 330, 300}, L"first", L"second"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int shows = 0;
    WhileModal(Form2, [&](widgets::Form& f) {
      ++shows;
      EXPECT_TRUE(f.Visible());
      EXPECT_TRUE(f.Modal());
      EXPECT_FALSE(Form1->Enabled());
      EXPECT_EQ(c.expected, f.Bounds());
      EXPECT_EQ(Narrow(c.noteOnShow), Narrow(Form2->cxMemo1.Text()));
      Form2->cxMemo1.UserEdited(c.noteTyped);
      f.UserMoved(10, 20);
      c.closer.UserClick();
    });
    Form1->cxButton5.UserClick();
    EXPECT_EQ(1, shows);
    EXPECT_FALSE(Form2->Visible());
    EXPECT_TRUE(Form1->Enabled());
    EXPECT_TRUE(Form1->Visible());
  }
  EXPECT_TRUE(platform.messageBoxes.empty());
  EXPECT_FALSE(app->Terminated());
}

TEST_F(OptionsWindow, OptionsButtonIsRefusedWhileTheWindowIsShownNonModally) {
  ShowMain();
  Form2->Show();
  bool ranModal = false;
  WhileModal(Form2, [&](widgets::Form&) { ranModal = true; });
  // As the window procedure runs a click: an escaping error goes to the error display.
  app->Guard([&] { Form1->cxButton5.UserClick(); });

  ASSERT_EQ(1u, platform.messageBoxes.size());
  EXPECT_EQ("Cannot make a visible window modal.", Narrow(platform.messageBoxes[0].text));
  EXPECT_EQ("Nightfold", Narrow(platform.messageBoxes[0].caption));
  EXPECT_EQ(win::kMbOk | win::kMbIconError, platform.messageBoxes[0].type);
  EXPECT_FALSE(ranModal);
  EXPECT_TRUE(Form2->Visible());
  EXPECT_FALSE(Form2->Modal());
  EXPECT_TRUE(Form1->Enabled());
  EXPECT_TRUE(Form2->Enabled());
}

}  // namespace
}  // namespace nf::test
