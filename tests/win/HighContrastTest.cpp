// A high-contrast theme on real windows: the design's fixed colours give way to the system's,
// so that every text stays readable; with high contrast off the design stays as it is.
//
// The system is told to be in high contrast by the test itself: the program asks for it
// through SystemParametersInfoW, and this test program's import of that function is pointed
// at a stand-in for the test's duration (the platform it runs on may offer no such theme).
#include <gtest/gtest.h>
#include <windows.h>

#include <optional>
#include <utility>
#include <vector>

#include "ui/Forms.h"
#include "ui/NoticeWindow.h"
#include "ui/OptionsWindow.h"
#include "ui/ReminderWindow.h"
#include "ui/main/MainWindow.h"
#include "win/ImportPatch.h"
#include "win/LayerFixture.h"

namespace nf::test {
namespace {

BOOL WINAPI HighContrastOn(UINT action, UINT param, PVOID data, UINT winIni) {
  if (action == SPI_GETHIGHCONTRAST && data) {
    auto* contrast = static_cast<HIGHCONTRASTW*>(data);
    contrast->dwFlags = HCF_HIGHCONTRASTON | HCF_AVAILABLE;
    contrast->lpszDefaultScheme = nullptr;
    return TRUE;
  }
  // Every other question goes to the system.
  static const auto real =
      reinterpret_cast<decltype(&SystemParametersInfoW)>(reinterpret_cast<void*>(
          GetProcAddress(GetModuleHandleW(L"user32.dll"), "SystemParametersInfoW")));
  return real(action, param, data, winIni);
}

using Theme = std::vector<std::pair<int, COLORREF>>;

// A palette as a high-contrast theme sets it: light on black, a bright highlight.
const Theme kHighContrastBlack = {
    {COLOR_WINDOW, RGB(0, 0, 0)},          {COLOR_WINDOWTEXT, RGB(255, 255, 255)},
    {COLOR_BTNFACE, RGB(0, 0, 0)},         {COLOR_BTNTEXT, RGB(255, 255, 255)},
    {COLOR_HIGHLIGHT, RGB(26, 235, 255)},  {COLOR_HIGHLIGHTTEXT, RGB(0, 0, 0)},
    {COLOR_HOTLIGHT, RGB(255, 255, 0)},    {COLOR_GRAYTEXT, RGB(63, 242, 63)},
    {COLOR_BTNSHADOW, RGB(128, 128, 128)},
};

// A dark colour scheme with the high-contrast flag off: light grey text on a dark grey
// window, whose relative luminance is well below one half.
const Theme kDarkScheme = {
    {COLOR_WINDOW, RGB(32, 32, 32)},      {COLOR_WINDOWTEXT, RGB(230, 230, 230)},
    {COLOR_BTNFACE, RGB(45, 45, 45)},     {COLOR_BTNTEXT, RGB(230, 230, 230)},
    {COLOR_HIGHLIGHT, RGB(0, 120, 215)},  {COLOR_HIGHLIGHTTEXT, RGB(255, 255, 255)},
    {COLOR_HOTLIGHT, RGB(153, 235, 255)}, {COLOR_GRAYTEXT, RGB(150, 150, 150)},
};

// A light scheme other than the default: a window colour of luminance just above one half
// (RGB(190, 190, 190) is 0.51), so the design's own colours stay.
const Theme kLightScheme = {
    {COLOR_WINDOW, RGB(190, 190, 190)},
    {COLOR_WINDOWTEXT, RGB(0, 0, 64)},
    {COLOR_BTNFACE, RGB(200, 200, 200)},
    {COLOR_BTNTEXT, RGB(0, 0, 64)},
};

class Palette {
 public:
  explicit Palette(const Theme& theme = kHighContrastBlack) {
    for (const auto& [index, color] : theme) {
      indexes_.push_back(index);
      saved_.push_back(GetSysColor(index));
      colors_.push_back(color);
    }
    SetSysColors(static_cast<int>(indexes_.size()), indexes_.data(), colors_.data());
  }
  ~Palette() { SetSysColors(static_cast<int>(indexes_.size()), indexes_.data(), saved_.data()); }
  Palette(const Palette&) = delete;
  Palette& operator=(const Palette&) = delete;

 private:
  std::vector<int> indexes_;
  std::vector<COLORREF> saved_, colors_;
};

class HighContrastTest : public LayerTest {
 protected:
  void SetUp() override {
    ShowMainWindowAsDesigned();
    layer.WindowOf(*nf::Form2);
  }
  void TearDown() override {
    LayerTest::TearDown();
    app::ForgetForms();
  }
  // What a theme switch tells the windows.
  void ThemeSwitched() {
    for (widgets::Form* f :
         {static_cast<widgets::Form*>(nf::Form1), static_cast<widgets::Form*>(nf::Form2)})
      SendMessageW(H(*f), WM_SYSCOLORCHANGE, 0, 0);
    Pump(50);
  }
  static int Count(const Snapshot& s, int index) { return s.Count(GetSysColor(index)); }
};

TEST_F(HighContrastTest, SystemColoursReplaceTheDesignsFixedOnes) {
  const Palette palette;
  const ImportPatch patch("user32.dll", "SystemParametersInfoW",
                          reinterpret_cast<void*>(&HighContrastOn));
  ASSERT_TRUE(patch.Applied());
  ThemeSwitched();

  // The main window: background, a strip, a header bar and its caption.
  const Snapshot main(H(*nf::Form1));
  EXPECT_COLOR(GetSysColor(COLOR_WINDOW), main.At(60, 70));
  EXPECT_COLOR(GetSysColor(COLOR_BTNFACE), main.At(3, 200));
  EXPECT_COLOR(GetSysColor(COLOR_HIGHLIGHT), main.At(18, 82));
  const Snapshot start(H(nf::Form1->cxButton1));
  EXPECT_COLOR(GetSysColor(COLOR_BTNFACE), start.At(4, 4));
  EXPECT_GT(Count(start, COLOR_BTNTEXT), 20) << "the start button's caption";
  EXPECT_EQ(0, start.Count(Ref(widgets::colors::SkyBlue)));
  // The focused task list: the system's highlight pair.
  SetFocus(H(nf::Form1->cxComboBox1));
  Pump(0);
  const Snapshot list(H(nf::Form1->cxComboBox1));
  EXPECT_COLOR(GetSysColor(COLOR_HIGHLIGHT), list.At(4, list.Height() / 2));
  EXPECT_GT(Count(list, COLOR_HIGHLIGHTTEXT), 5) << "the task list's text";
  // A raised label of the options window: no shadow, window text on the window colour.
  const Snapshot label(H(nf::Form2->cxLabel1));
  EXPECT_COLOR(GetSysColor(COLOR_WINDOW), label.At(label.Width() - 1, label.Height() - 1));
  EXPECT_GT(Count(label, COLOR_WINDOWTEXT), 10);
  EXPECT_EQ(0, label.Count(RGB(128, 128, 255)));
  // The repeat check box beside it: the same pair, not the design's navy on white.
  const Snapshot repeat(H(nf::Form2->loop));
  EXPECT_COLOR(GetSysColor(COLOR_WINDOW), repeat.At(repeat.Width() - 1, repeat.Height() - 1));
  EXPECT_GT(Count(repeat, COLOR_WINDOWTEXT), 10) << "the check box's caption";
  EXPECT_EQ(0, repeat.Count(Ref(widgets::colors::Navy)));
}

// A dark colour scheme with the high-contrast flag off is followed as high contrast is: the
// start button's sky blue gives way to the system's button pair, the window and the check
// box to the window pair.
TEST_F(HighContrastTest, ADarkSchemeIsFollowedWithoutTheHighContrastFlag) {
  const Palette palette(kDarkScheme);
  ThemeSwitched();
  const Snapshot main(H(*nf::Form1));
  EXPECT_COLOR(GetSysColor(COLOR_WINDOW), main.At(60, 70));
  const Snapshot start(H(nf::Form1->cxButton1));
  EXPECT_COLOR(GetSysColor(COLOR_BTNFACE), start.At(4, 4));
  EXPECT_GT(Count(start, COLOR_BTNTEXT), 20) << "the start button's caption";
  EXPECT_EQ(0, start.Count(Ref(widgets::colors::SkyBlue)));
  const Snapshot repeat(H(nf::Form2->loop));
  EXPECT_COLOR(GetSysColor(COLOR_WINDOW), repeat.At(repeat.Width() - 1, repeat.Height() - 1));
  EXPECT_EQ(0, repeat.Count(Ref(widgets::colors::Navy)));
}

// The notice: the window colour behind its texts in the system's button text, the header in
// the highlight colour, none of the design's navy.
TEST_F(HighContrastTest, TheNoticeTakesTheSystemsColours) {
  const Palette palette;
  const ImportPatch patch("user32.dll", "SystemParametersInfoW",
                          reinterpret_cast<void*>(&HighContrastOn));
  ASSERT_TRUE(patch.Applied());
  layer.WindowOf(*nf::Form6);
  nf::Form6->Label2.SetCaption(L"Nightfold bu bilgisayarı saat 23:30 olduğunda kapatacak.");
  SendMessageW(H(*nf::Form6), WM_SYSCOLORCHANGE, 0, 0);
  Pump(50);
  const Snapshot notice(H(*nf::Form6));
  EXPECT_COLOR(GetSysColor(COLOR_WINDOW), notice.At(10, 100));
  EXPECT_COLOR(GetSysColor(COLOR_HIGHLIGHT), notice.At(20, 40));
  EXPECT_GT(Count(notice, COLOR_BTNTEXT), 20) << "the notice's text";
  EXPECT_EQ(0, notice.Count(Ref(widgets::colors::Navy)));
}

// The fields and the clock face: the system's field colours, window text on the window colour,
// whatever the design gives them; an armed (disabled) time field in the system's grey text.
TEST_F(HighContrastTest, FieldsAndTheClockTakeTheSystemsFieldColours) {
  layer.WindowOf(*nf::Form3);
  nf::Form3->cxMemo1.SetText(L"Toplantı 10:30");
  nf::Form2->cxMemo1.SetText(L"Toplantı 10:30");
  nf::Form2->cxTextEdit1.SetText(L"C:\\alarm.wav");
  const Palette palette;
  const ImportPatch patch("user32.dll", "SystemParametersInfoW",
                          reinterpret_cast<void*>(&HighContrastOn));
  ASSERT_TRUE(patch.Applied());
  ThemeSwitched();

  // The time field as the disarmed schedule colours it.
  nf::Form1->cxTimeEdit1.SetTextColor(widgets::colors::HotLight);
  const HWND timeField = FindWindowExW(H(nf::Form1->cxTimeEdit1), nullptr, L"Edit", nullptr);
  ASSERT_TRUE(timeField);
  const struct {
    const char* what;
    HWND hwnd;
    // The design's own text colour, which must be gone; none where the design takes the
    // system's.
    std::optional<COLORREF> designText;
  } cases[] = {
      {"clock face", H(nf::Form1->JvClock1), Ref(widgets::colors::Maroon)},
      {"time field", timeField, Ref(widgets::colors::HotLight)},
      {"note field", H(nf::Form2->cxMemo1), std::nullopt},
      {"sound field", H(nf::Form2->cxTextEdit1), std::nullopt},
      {"reminder's note", H(nf::Form3->cxMemo1), Ref(widgets::colors::Navy)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Snapshot field(c.hwnd);
    // Inside the line a bordered EDIT draws around its client area.
    EXPECT_COLOR(GetSysColor(COLOR_WINDOW), field.At(field.Width() - 3, field.Height() - 3));
    EXPECT_GT(Count(field, COLOR_WINDOWTEXT), 10) << "the text in window text";
    if (c.designText) {
      EXPECT_EQ(0, field.Count(*c.designText));
    }
  }

  // Armed: the design's red on black gives way too.
  nf::Form1->cxTimeEdit1.SetTextColor(widgets::colors::Red);
  nf::Form1->cxTimeEdit1.SetEnabled(false);
  Pump(0);
  const Snapshot armed(timeField);
  EXPECT_COLOR(GetSysColor(COLOR_WINDOW), armed.At(armed.Width() - 3, armed.Height() - 3));
  EXPECT_GT(Count(armed, COLOR_GRAYTEXT), 10) << "the armed time in grey text";
  EXPECT_EQ(0, armed.Count(Ref(widgets::colors::Red)));
}

// Without high contrast a light palette leaves the design's own colours where the design
// fixes them.
TEST_F(HighContrastTest, WithoutHighContrastTheDesignStays) {
  const Palette palette(kLightScheme);
  ThemeSwitched();
  const Snapshot main(H(*nf::Form1));
  EXPECT_COLOR(RGB(255, 255, 255), main.At(60, 70));
  const Snapshot start(H(nf::Form1->cxButton1));
  EXPECT_COLOR(Ref(widgets::colors::SkyBlue), start.At(4, 4));
  const Snapshot label(H(nf::Form2->cxLabel1));
  EXPECT_GT(label.Count(RGB(128, 128, 255)), 0) << "the raised label's shadow";
  const Snapshot clock(H(nf::Form1->JvClock1));
  EXPECT_COLOR(RGB(255, 255, 255), clock.At(1, 1));
  EXPECT_GT(clock.Count(Ref(widgets::colors::Maroon)), 20) << "the clock's digits";
  const Snapshot repeat(H(nf::Form2->loop));
  EXPECT_GT(repeat.Count(Ref(widgets::colors::Navy)), 10) << "the check box's navy caption";
}

}  // namespace
}  // namespace nf::test
