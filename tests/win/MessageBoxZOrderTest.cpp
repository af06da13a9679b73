// The program's questions and warnings as real system message boxes over the real windows:
// with the options window (which stays on top) open from the tray, each box lies above it in
// the z-order, holds the foreground, keeps its buttons and icon, and holds every window of
// the program until it is answered.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "ui/AboutWindow.h"
#include "ui/OptionsWindow.h"
#include "win/LayerFixture.h"

namespace nf::test {
namespace {

// The recording platform, but its message boxes are the system's own.
class RealBoxPlatform : public FakePlatform {
 public:
  int MessageBoxW(WindowHandle owner, const std::wstring& text, const std::wstring& caption,
                  unsigned type) override {
    FakePlatform::MessageBoxW(owner, text, caption, type);
    return ::MessageBoxW(reinterpret_cast<HWND>(owner), text.c_str(), caption.c_str(), type);
  }
  WindowHandle GetActiveWindow() override {
    return reinterpret_cast<WindowHandle>(::GetActiveWindow());
  }
};

// Place in the z-order of the top-level windows, 0 the topmost; -1 when absent.
int ZIndex(HWND window) {
  int i = 0;
  for (HWND w = GetTopWindow(nullptr); w; w = GetWindow(w, GW_HWNDNEXT), ++i)
    if (w == window) return i;
  return -1;
}

class MessageBoxZOrder : public ::testing::Test {
 protected:
  void SetUp() override {
    app.SetTitle(L"Nightfold");
    platform.SetTime(12, 0);
    app::CreateForms(app);
    Form1->OnShow = [] {};
    Form1->Show();
    Form1->ApplyTurkish();
    PumpFor(50, [this](MSG& m) { layer.Dispatch(m); });
  }
  void TearDown() override {
    if (HWND box = VisibleBoxOfThisThread()) SendMessageW(box, WM_COMMAND, IDNO, 0);
    PumpFor(0, [this](MSG& m) { layer.Dispatch(m); });
  }

  widgets::win32::Win32NativeLayer layer;
  RealBoxPlatform platform;
  widgets::Application app{platform, &layer};
};

TEST_F(MessageBoxZOrder, EveryBoxLiesAboveTheWindowsThatStayOnTopAndHoldsThemAll) {
  enum class About { Closed, Open };    // the about window opened from the tray as well
  enum class Click { None, IntoMain };  // the user clicked into the main window first
  constexpr auto IntoMain = Click::IntoMain;
  struct Case {
    const char* name;
    About about = About::Closed;
    Click click = Click::None;
    void (*ask)();  // what shows the box
    const wchar_t* caption = L"Nightfold";
    unsigned type = MB_YESNO | MB_ICONQUESTION;
    int answer = IDNO;  // what the test answers, through the box's button
  };
  // clang-format off
  const Case cases[] = {
      {.name = "shut down", .ask = [] { Form1->BilgisayarKapat1.Click(); }},
      {.name = "restart, the main window active", .click = IntoMain,
       .ask = [] { Form1->YenidenBalat1.Click(); }},
      {.name = "log off, about open too", .about = About::Open,
       .ask = [] { Form1->OturumuKapat1.Click(); }},
      {.name = "stand-by of Windows 9x", .click = IntoMain, .ask = [] { Form1->AskyaAl1.Click(); },
       .caption = L"Sistem Bekleme Konumu"},
      {.name = "not supported", .about = About::Open, .click = IntoMain,
       .ask = [] { Form1->ShowNotSupported(); }, .type = MB_OK | MB_ICONWARNING, .answer = IDOK},
      {.name = "exit while armed", .click = IntoMain,
       .ask = [] {
         // Far from the recording platform's time of day: the clock must not fire.
         Form1->cxTimeEdit1.SetValue(MakeTime(23, 59));
         Form1->cxButton1.Click();
         Form1->Kapat1.Click();
       },
       .caption = L"Çıkış Onay"},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (Form1->JvClock1.AlarmEnabled()) Form1->cxButton1.Click();
    Form2->Hide();
    Form5->Hide();
    Form1->Seenekler1.Click();
    if (c.about == About::Open) Form1->Hakknda1.Click();
    if (c.click == IntoMain) SetForegroundWindow(H(*Form1));
    PumpFor(100, [this](MSG& m) { layer.Dispatch(m); });
    ASSERT_TRUE(IsWindowVisible(H(*Form2)));
    platform.messageBoxes.clear();

    HWND box = nullptr;
    int boxZ = -1, optionsZ = -1, aboutZ = -1;
    HWND foreground = nullptr;
    bool mainEnabled = true, optionsEnabled = true, aboutEnabled = true;
    std::wstring caption;
    InsideModal inside([&] {
      box = VisibleBoxOfThisThread();
      if (!box) return;
      boxZ = ZIndex(box);
      optionsZ = ZIndex(H(*Form2));
      aboutZ = c.about == About::Open ? ZIndex(H(*Form5)) : -1;
      foreground = GetForegroundWindow();
      mainEnabled = IsWindowEnabled(H(*Form1)) != FALSE;
      optionsEnabled = IsWindowEnabled(H(*Form2)) != FALSE;
      aboutEnabled = c.about == About::Open && IsWindowEnabled(H(*Form5)) != FALSE;
      wchar_t text[64] = {};
      GetWindowTextW(box, text, 64);
      caption = text;
      SendMessageW(box, WM_COMMAND, static_cast<WPARAM>(c.answer), 0);
    });
    const UINT_PTR watchdog = SetTimer(nullptr, 0, 5000, [](HWND, UINT, UINT_PTR, DWORD) {
      ADD_FAILURE() << "the box did not close";
      if (HWND b = VisibleBoxOfThisThread()) SendMessageW(b, WM_COMMAND, IDNO, 0);
    });
    c.ask();
    KillTimer(nullptr, watchdog);

    ASSERT_NE(box, nullptr) << "no box";
    EXPECT_EQ(Narrow(caption), Narrow(c.caption));
    ASSERT_EQ(platform.messageBoxes.size(), 1u);
    EXPECT_EQ(platform.messageBoxes[0].type, c.type) << "the flags changed";
    EXPECT_GE(optionsZ, 0);
    EXPECT_LT(boxZ, optionsZ) << "the box lies beneath the options window";
    if (c.about == About::Open) {
      EXPECT_LT(boxZ, aboutZ) << "the box lies beneath the about window";
    }
    EXPECT_EQ(foreground, box) << "the box is not the foreground window";
    EXPECT_FALSE(mainEnabled) << "the main window took input under the box";
    EXPECT_FALSE(optionsEnabled) << "the options window took input under the box";
    EXPECT_FALSE(aboutEnabled) << "the about window took input under the box";
    EXPECT_TRUE(IsWindowEnabled(H(*Form1)));
    EXPECT_TRUE(IsWindowEnabled(H(*Form2)));
    EXPECT_TRUE(Form1->Enabled() && Form2->Enabled() && Form5->Enabled());
  }
}

}  // namespace
}  // namespace nf::test
