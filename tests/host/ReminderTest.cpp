// The reminder window: what each showing reads from the options window, the sound it asks
// for, how it is dismissed, and the alarm that opens it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fake/AppFixture.h"
#include "ui/ReminderWindow.h"

namespace nf::test {
namespace {

const std::wstring kSound = L"C:\\Sounds\\beep.wav";
const std::string kLoop = "0x20009";  // SND_FILENAME | SND_LOOP | SND_ASYNC
const std::string kOnce = "0x20001";  // SND_FILENAME | SND_ASYNC
const std::string kStop = "PlaySoundW(NULL, 0x0)";

class Reminder : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    platform.folders.insert(L"C:\\Sounds");
    platform.files[kSound] = "RIFF";
  }

  void Options(const std::wstring& note, const std::wstring& sound, bool repeat) {
    Form2->cxMemo1.SetText(note);
    Form2->cxTextEdit1.SetText(sound);
    Form2->loop.SetChecked(repeat);
  }

  // What the user sees and hears while the window is up.
  struct Showing {
    bool visible = false;
    bool modal = false;
    const widgets::Control* focused = nullptr;
    std::wstring note;
    std::vector<std::string> sound;  // PlaySoundW calls made by the showing
  };

  // Shows the reminder modally; `dismiss` plays the user's part. Returns what was there
  // before the user acted.
  Showing Show(const std::function<void()>& dismiss) {
    platform.calls.clear();
    Showing seen;
    WhileModal(Form3, [&](widgets::Form& f) {
      seen.visible = f.Visible();
      seen.modal = f.Modal();
      seen.focused = f.FocusedControl();
      seen.note = Form3->cxMemo1.Text();
      seen.sound = platform.CallsStartingWith("PlaySoundW");
      platform.calls.clear();
      dismiss();
    });
    Form3->ShowModal();
    return seen;
  }
  Showing ShowAndPressTamam() {
    return Show([] { Form3->cxButton2.UserClick(); });
  }
};

TEST_F(Reminder, EachShowingPlaysTheSoundFileOfTheOptionsOrNothing) {
  platform.files[L"C:\\Sounds\\notes.txt"] = "not a wave";
  platform.files[L"C:\\Müzik\\çalar saat.wav"] = "RIFF";
  enum class Play { Once, Repeated };  // the options' repeat box
  constexpr auto Repeated = Play::Repeated;
  enum class Sound { Plays, Fails };  // what the system answers
  const std::string kBeepOnce = "PlaySoundW(C:\\Sounds\\beep.wav, " + kOnce + ")";
  const std::string kBeepLoop = "PlaySoundW(C:\\Sounds\\beep.wav, " + kLoop + ")";
  struct Case {
    const char* what;
    std::wstring path;
    Play play = Play::Once;
    Sound sound = Sound::Plays;
    std::vector<std::string> calls = {};
  };
  // clang-format off
  const Case cases[] = {
      {.what = "no file named", .path = L""},
      {.what = "no file named, repeat", .path = L"", .play = Repeated},
      {.what = "missing file", .path = L"C:\\Sounds\\gone.wav", .play = Repeated},
      {.what = "a folder", .path = L"C:\\Sounds", .play = Repeated},
      {.what = "once", .path = kSound, .calls = {kBeepOnce}},
      {.what = "repeat", .path = kSound, .play = Repeated, .calls = {kBeepLoop}},
      // Whether the file is a wave is the system's business.
      {.what = "not a wave", .path = L"C:\\Sounds\\notes.txt",
       .calls = {"PlaySoundW(C:\\Sounds\\notes.txt, " + kOnce + ")"}},
      {.what = "non-ASCII path", .path = L"C:\\Müzik\\çalar saat.wav", .play = Repeated,
       .calls = {"PlaySoundW(C:\\Müzik\\çalar saat.wav, " + kLoop + ")"}},
      {.what = "the sound fails", .path = kSound, .play = Repeated, .sound = Sound::Fails,
       .calls = {kBeepLoop}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform.playSoundSucceeds = c.sound == Sound::Plays;
    Options(L"Note", c.path, c.play == Repeated);
    const Showing seen = ShowAndPressTamam();
    EXPECT_EQ(seen.sound, c.calls);
    EXPECT_TRUE(seen.visible) << "the window shows whatever became of the sound";
    EXPECT_EQ(seen.note, L"Note");
    EXPECT_TRUE(platform.messageBoxes.empty()) << "nothing is reported";
  }
}

// Nothing is kept from one showing to the next: a changed option shows at the next alarm.
TEST_F(Reminder, EveryShowingReadsTheOptionsAfresh) {
  Options(L"Call the dentist\r\nbefore noon", L"", true);
  Showing seen = ShowAndPressTamam();
  EXPECT_EQ(seen.note, L"Call the dentist\r\nbefore noon");
  EXPECT_TRUE(seen.sound.empty());

  Options(L"Water the plants", kSound, false);
  seen = ShowAndPressTamam();
  EXPECT_EQ(seen.note, L"Water the plants");
  EXPECT_EQ(seen.sound,
            std::vector<std::string>{"PlaySoundW(C:\\Sounds\\beep.wav, " + kOnce + ")"});

  Options(L"", kSound, true);
  seen = ShowAndPressTamam();
  EXPECT_EQ(seen.note, L"") << "an empty note replaces the last one";
  EXPECT_EQ(seen.sound,
            std::vector<std::string>{"PlaySoundW(C:\\Sounds\\beep.wav, " + kLoop + ")"});

  // The file went away since the last alarm.
  platform.files.erase(kSound);
  seen = ShowAndPressTamam();
  EXPECT_TRUE(seen.sound.empty());
}

// A looped alarm must stop however the window goes, or it would play on with no window left
// to stop it.
TEST_F(Reminder, EveryWayOfClosingStopsTheSoundAndEndsTheModalShow) {
  const std::pair<const char*, std::function<void()>> ways[] = {
      {"Tamam", [] { Form3->cxButton2.UserClick(); }},
      {"x", [] { Form3->cxButton4.UserClick(); }},
      {"the system's close (Alt+F4)", [] { Form3->UserClose(); }},
  };
  for (const auto& [what, dismiss] : ways) {
    SCOPED_TRACE(what);
    Options(L"Note", kSound, true);
    const Showing seen = Show(dismiss);
    EXPECT_TRUE(seen.modal);
    EXPECT_EQ(platform.CallsStartingWith("PlaySoundW"), std::vector<std::string>{kStop});
    EXPECT_FALSE(Form3->Visible());
    EXPECT_TRUE(Form3->ModalEnded());
  }
}

TEST_F(Reminder, BackgroundStripsAndHeaderDragTheWindowOtherControlsDoNot) {
  const std::vector<std::string> drag = {"ReleaseCapture", "SendMessageW(0x0, 0x112, 0xF012, 0x0)"};
  enum class Press { Drags, Stays };  // whether a press there starts moving the window
  constexpr auto Stays = Press::Stays;
  struct Case {
    const char* what;
    std::function<void()> press;
    Press result = Press::Drags;
  };
  const Case cases[] = {
      {"top strip", [] { Form3->UserMouseDown(300, 8, 1); }},
      {"left strip", [] { Form3->UserMouseDown(3, 100, 1); }},
      {"right strip", [] { Form3->UserMouseDown(451, 100, 2); }},
      {"bottom strip", [] { Form3->UserMouseDown(200, 130, 1); }},
      {"background", [] { Form3->UserMouseDown(10, 100, 1); }},
      {"header", [] { Form3->UserMouseDown(200, 30, 1); }},
      {"version label", [] { Form3->UserMouseDown(20, 5, 1); }, Stays},
      {"note", [] { Form3->cxMemo1.UserMouseDown(1); }, Stays},
      {"Tamam", [] { Form3->cxButton2.UserMouseDown(1); }, Stays},
      {"x", [] { Form3->cxButton4.UserMouseDown(1); }, Stays},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    platform.calls.clear();
    c.press();
    EXPECT_EQ(platform.calls, c.result == Press::Drags ? drag : std::vector<std::string>{});
  }
}

TEST_F(Reminder, FirstShowingCentresOverTheMainWindowEvenHiddenThenKeepsItsPlace) {
  ShowMain();
  Form1->MoveTo(300, 50);
  Form1->Hide();  // as when the main window waits in the tray
  Showing seen = ShowAndPressTamam();
  EXPECT_EQ(Form3->Bounds(), (widgets::Rect{195, 197, 455, 134}));
  EXPECT_EQ(seen.focused, &Form3->cxMemo1);

  // Tamam took the focus; the next showing starts in the note again.
  Form3->UserMoved(600, 400);
  Form1->MoveTo(0, 0);
  seen = ShowAndPressTamam();
  EXPECT_EQ(Form3->Bounds(), (widgets::Rect{600, 400, 455, 134}));
  EXPECT_EQ(seen.focused, &Form3->cxMemo1);
}

// The alarm of the reminder row: the window shows modally over a disabled main window with
// the note and the sound, and the schedule is disarmed once it has been dismissed.
TEST_F(Reminder, AlarmOfTheReminderRowShowsItModallyAndDisarmsAfterTamam) {
  for (const bool nt : {true, false}) {
    SCOPED_TRACE(nt ? "NT" : "9x");
    Destroy();
    platform.platformId = nt ? win::kVerPlatformWin32Nt : win::kVerPlatformWin32Windows;
    platform.SetTime(22, 0);
    Build();
    ShowMain();
    Options(L"Take the cake out", kSound, true);
    Form1->cxComboBox1.SetItemIndex(nt ? 6 : 4);
    Form1->cxTimeEdit1.SetValue(MakeTime(23, 30));
    Form1->cxButton1.Click();
    ASSERT_TRUE(Form1->JvClock1.AlarmEnabled());

    Showing seen;
    bool mainEnabled = true, armedWhileShown = false;
    WhileModal(Form3, [&](widgets::Form& f) {
      seen.visible = f.Visible();
      seen.modal = f.Modal();
      seen.note = Form3->cxMemo1.Text();
      mainEnabled = Form1->Enabled();
      armedWhileShown = Form1->JvClock1.AlarmEnabled();
      Form3->cxButton2.UserClick();
    });
    platform.calls.clear();
    platform.SetTime(23, 30, 0, 100);
    Form1->JvClock1.Tick();

    EXPECT_TRUE(seen.visible && seen.modal);
    EXPECT_EQ(seen.note, L"Take the cake out");
    EXPECT_FALSE(mainEnabled);
    EXPECT_TRUE(armedWhileShown);
    EXPECT_EQ(platform.CallsStartingWith("PlaySoundW"),
              (std::vector<std::string>{"PlaySoundW(C:\\Sounds\\beep.wav, " + kLoop + ")", kStop}));
    EXPECT_FALSE(Form3->Visible());
    EXPECT_TRUE(Form1->Enabled());
    EXPECT_FALSE(Form1->JvClock1.AlarmEnabled());
    EXPECT_EQ(Form1->cxButton1.Caption(), L"Başlat");
  }
}

}  // namespace
}  // namespace nf::test
