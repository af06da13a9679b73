#include <gtest/gtest.h>

#include <iterator>

#include "fake/AppFixture.h"
#include "fake/HandleOnlyPeer.h"
#include "ui/AboutWindow.h"
#include "ui/LanguageChooser.h"
#include "ui/Links.h"
#include "ui/NoticeWindow.h"
#include "ui/ReminderWindow.h"

namespace nf::test {
namespace {

using MainWindow = AppFixture;

TEST_F(MainWindow, FormsAreCreatedHiddenInOrderWithTheirSizes) {
  struct Expected {
    widgets::Form* form;
    const char* name;
    int width, height;
  };
  const Expected expected[] = {{Form1, "Form1", 244, 429}, {Form2, "Form2", 330, 300},
                               {Form3, "Form3", 455, 134}, {Form4, "Form4", 398, 138},
                               {Form5, "Form5", 380, 296}, {Form6, "Form6", 320, 134}};
  ASSERT_EQ(app->Forms().size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(app->Forms()[i].get(), expected[i].form);
    EXPECT_EQ(expected[i].form->Name(), expected[i].name);
    EXPECT_EQ(expected[i].form->Bounds().width, expected[i].width);
    EXPECT_EQ(expected[i].form->Bounds().height, expected[i].height);
    EXPECT_FALSE(expected[i].form->Visible());
  }
  EXPECT_EQ(app->MainForm(), Form1);
  EXPECT_EQ(app->Title(), L"Nightfold");
}

TEST_F(MainWindow, CreatedStateBeforeTheFirstShow) {
  EXPECT_EQ(Form1->cxButton1.Caption(), L"Başlat");
  // No task is selected until the first show; -1 is the empty selection.
  EXPECT_EQ(Form1->cxComboBox1.ItemIndex(), -1);
  const std::vector<std::wstring> designRows = {
      L"Bilgisayarı Kapat", L"Yeniden Başlat", L"Askıya Al",  L"Hazırda Beklet",
      L"Oturumu Kilitle",   L"Oturumu Kapat",  L"Hatırlatıcı"};
  EXPECT_EQ(Form1->cxComboBox1.Items(), designRows);
  EXPECT_EQ(Form2->cxComboBox1.Items(), (std::vector<std::wstring>{L"Türkçe", L"English"}));
  EXPECT_EQ(Form2->cxComboBox1.ItemIndex(), -1);
  EXPECT_FALSE(Form1->JvClock1.AlarmEnabled());
}

TEST_F(MainWindow, IsNTFollowsThePlatformId) {
  // What IsNT holds: the NT family, or not.
  enum class Family { Win9x, Nt };
  constexpr auto Nt = Family::Nt;
  struct Case {
    std::uint32_t platformId;
    Family before = Family::Win9x;
    Family expected = Family::Win9x;
  };
  const Case cases[] = {
      {.platformId = 2, .expected = Nt},
      {.platformId = 1},
      {.platformId = 0},
      {.platformId = 3},
      {.platformId = 1, .before = Nt},
      {.platformId = 3, .before = Nt, .expected = Nt},  // other ids leave it as it was
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "id " << c.platformId << " before " << (c.before == Nt ? "NT" : "not NT"));
    Destroy();
    platform.platformId = c.platformId;
    app = std::make_unique<widgets::Application>(platform);
    IsNT = c.before == Nt;
    app::CreateForms(*app);
    EXPECT_EQ(IsNT, c.expected == Nt);
  }
}

// The clock is read while the forms are built, so the time is set between Destroy and Build. The
// value keeps all four parts of 21:07:42.613, while the caption shows only 21:07.
TEST_F(MainWindow, TimeFieldHoldsTheCreationTimeWithSecondsAndShowsHourMinute) {
  Destroy();
  platform.SetTime(21, 7, 42, 613);
  Build();
  EXPECT_EQ(Form1->cxTimeEdit1.Value(), MakeTime(21, 7, 42, 613));
  EXPECT_EQ(Form1->cxTimeEdit1.Caption(), L"21:07");
}

TEST_F(MainWindow, FirstShowCentresOnTheDesktopFocusesTheTimeFieldAndSelectsTheFirstTask) {
  int changes = 0;
  Form1->cxComboBox1.OnChange = [&] { ++changes; };
  platform.screenWidth = 1280;
  platform.screenHeight = 800;
  ShowMain();
  EXPECT_TRUE(Form1->Visible());
  // Centring halves the free space and drops the fraction: (1280 - 244) / 2 = 518 and (800 - 429)
  // / 2 = 185.5, which gives 185.
  EXPECT_EQ(Form1->Bounds(), (widgets::Rect{518, 185, 244, 429}));
  EXPECT_EQ(Form1->FocusedControl(), &Form1->cxTimeEdit1);
  EXPECT_EQ(Form1->cxComboBox1.ItemIndex(), 0);
  // Moving the selection from -1 to 0 must raise OnChange exactly once.
  EXPECT_EQ(changes, 1);
}

// At 192 DPI the window is 488 x 858 on the screen and is centred as such.
TEST_F(MainWindow, FirstShowOnAScaledDisplayCentresTheScaledWindow) {
  platform.screenWidth = 1280;
  platform.screenHeight = 1000;
  HandleOnlyPeer peer(0x1100, 192);
  Form1->AttachPeer(&peer);
  ShowMain();
  // The position comes from the scaled size, (1280 - 488) / 2 = 396 and (1000 - 858) / 2 = 71,
  // while Bounds keeps the unscaled width and height.
  EXPECT_EQ(Form1->Bounds(), (widgets::Rect{396, 71, 244, 429}));
  EXPECT_EQ(Form1->ScreenBounds(), (widgets::Rect{396, 71, 488, 858}));
  // The peer is a local that dies before the fixture tears the form down, so it is detached while
  // still alive.
  Form1->AttachPeer(nullptr);
}

// Plain centring would give negative positions here, (200 - 244) / 2 = -22 and (300 - 429) / 2 =
// -64, putting the top left corner off the screen.
TEST_F(MainWindow, DesktopSmallerThanTheWindowClampsToZero) {
  platform.screenWidth = 200;
  platform.screenHeight = 300;
  ShowMain();
  EXPECT_EQ(Form1->Bounds().left, 0);
  EXPECT_EQ(Form1->Bounds().top, 0);
}

// The exit command reads the start button's caption, exactly, to choose its question.
TEST_F(MainWindow, ExitCommandAsksByTheStartButtonsCaption) {
  const char* const kAskTr = "Programı kapatırsanız işlem iptal olacak, emin misiniz?|Çıkış Onay";
  const char* const kAskEn = "Operation will be abort, are you sure?|Exit";
  constexpr int kIdCancel = 2;
  enum class Outcome { Stays, Closes };
  constexpr auto Stays = Outcome::Stays;
  struct Case {
    const wchar_t* caption;
    int answer = 0;
    const char* expectedQuestion = nullptr;  // text|caption; nullptr: no question
    Outcome outcome = Outcome::Closes;
  };
  const Case cases[] = {
      {.caption = L"Başlat"},
      {.caption = L"Start"},
      {.caption = L"İptal", .answer = win::kIdYes, .expectedQuestion = kAskTr},
      {.caption = L"İptal", .answer = win::kIdNo, .expectedQuestion = kAskTr, .outcome = Stays},
      {.caption = L"Abort", .answer = win::kIdYes, .expectedQuestion = kAskEn},
      {.caption = L"Abort", .answer = win::kIdNo, .expectedQuestion = kAskEn, .outcome = Stays},
      {.caption = L"Abort", .answer = kIdCancel, .expectedQuestion = kAskEn, .outcome = Stays},
      {.caption = L"iptal"},  // case matters
      {.caption = L"ABORT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Narrow(c.caption) + " answer " + std::to_string(c.answer));
    Destroy();
    platform.messageBoxes.clear();
    Build();
    ShowMain();
    Form1->cxButton1.SetCaption(c.caption);
    if (c.answer) platform.messageBoxAnswers.push_back(c.answer);
    Form1->cxButton4.UserClick();
    if (c.expectedQuestion) {
      ASSERT_EQ(platform.messageBoxes.size(), 1u);
      const auto& box = platform.messageBoxes[0];
      EXPECT_EQ(Narrow(box.text) + "|" + Narrow(box.caption), c.expectedQuestion);
      EXPECT_EQ(box.type, 0x24u);
    } else {
      EXPECT_TRUE(platform.messageBoxes.empty());
    }
    EXPECT_EQ(Form1->Visible(), c.outcome == Stays);
    EXPECT_EQ(app->Terminated(), c.outcome == Outcome::Closes);
  }
}

// Arms through the real start button, so the caption that triggers the question comes from the
// program itself.
TEST_F(MainWindow, DecliningTheExitQuestionKeepsTheScheduleArmed) {
  ShowMain();
  Form1->cxButton1.UserClick();
  platform.messageBoxAnswers.push_back(win::kIdNo);
  Form1->cxButton4.UserClick();
  EXPECT_TRUE(Form1->JvClock1.AlarmEnabled());
  EXPECT_EQ(Form1->cxButton1.Caption(), L"İptal");
  EXPECT_FALSE(app->Terminated());
}

TEST_F(MainWindow, DraggingStartsFromBackgroundStripsHeadersAndClockOnly) {
  ShowMain();
  enum class Press { Drags, Stays };  // whether a press there starts moving the window
  constexpr auto Stays = Press::Stays;
  struct Case {
    const char* what;
    int x, y;
    Press press = Press::Drags;
  };
  const Case cases[] = {
      {.what = "left strip", .x = 3, .y = 200},
      {.what = "title header over the top strip", .x = 100, .y = 20},
      {.what = "top strip", .x = 2, .y = 2},
      {.what = "clock header", .x = 100, .y = 90},
      {.what = "clock", .x = 100, .y = 120},
      {.what = "task header", .x = 100, .y = 240},
      {.what = "background", .x = 12, .y = 305},
      {.what = "bottom strip", .x = 100, .y = 425},
      {.what = "\"x\" button", .x = 200, .y = 55, .press = Stays},
      {.what = "\"-\" button", .x = 160, .y = 55, .press = Stays},
      {.what = "start button", .x = 100, .y = 330, .press = Stays},
      {.what = "options button", .x = 100, .y = 365, .press = Stays},
      {.what = "time field", .x = 100, .y = 200, .press = Stays},
      {.what = "task list", .x = 100, .y = 280, .press = Stays},
      {.what = "donate button", .x = 100, .y = 400, .press = Stays},
      {.what = "donate button over the left strip", .x = 3, .y = 400, .press = Stays},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.what << " at " << c.x << "," << c.y);
    platform.calls.clear();
    // Windowed controls get their presses natively; the form only sees presses outside them.
    widgets::Control* hit = nullptr;
    for (const auto& control : Form1->Controls())
      if (!hit && !control->IsPainted() && control->Bounds().Contains(c.x, c.y))
        hit = control.get();
    // The later of two overlapping windows lies below: the first one found takes the press.
    if (hit)
      hit->UserMouseDown(2);
    else
      Form1->UserMouseDown(c.x, c.y, 2);
    if (c.press == Press::Drags) {
      ASSERT_EQ(platform.calls.size(), 2u);
      EXPECT_EQ(platform.calls[0], "ReleaseCapture");
      EXPECT_EQ(platform.calls[1], "SendMessageW(0x0, 0x112, 0xF012, 0x0)");
    } else {
      EXPECT_TRUE(platform.calls.empty());
    }
  }
}

TEST_F(MainWindow, DonateButtonOpensTheDonationPageMaximizedOwnedByTheMainWindow) {
  constexpr WindowHandle kMainWindow = 0x1001;
  HandleOnlyPeer peer{kMainWindow};
  Form1->AttachPeer(&peer);
  ShowMain();
  platform.calls.clear();
  // A press comes before the click to prove that the button does not start a window drag.
  Form1->JvTransparentButton1.UserMouseDown(1);
  Form1->JvTransparentButton1.UserClick();
  // ShellExecuteW reports success only with values above 32, so the second click fails, yet it
  // must make the same call as the first.
  platform.shellExecuteResult = 2;  // "file not found": nothing is shown for it
  Form1->JvTransparentButton1.UserClick();
  const std::wstring address = std::wstring(L"https://") + links::kDonationHost +
                               L"/cgi-bin/webscr?cmd=_s-xclick&hosted_button_id=" +
                               links::kDonationButtonId;
  // The final 3 is SW_SHOWMAXIMIZED.
  const FakePlatform::ShellExecuteCall call{kMainWindow, L"open", address, L"", L"", 3};
  EXPECT_EQ((std::vector<FakePlatform::ShellExecuteCall>{call, call}), platform.shellExecutes);
  EXPECT_TRUE(platform.CallsOf({"MessageBoxW", "SendMessageW", "ReleaseCapture"}).empty())
      << "no message and no window move";
  EXPECT_TRUE(Form1->Visible());
  Form1->AttachPeer(nullptr);
}

}  // namespace
}  // namespace nf::test
