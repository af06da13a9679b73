// The reminder window on the real window system: it comes up above other programs' windows
// while the main window is hidden, and its "Tamam" button ends the modal show.
#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>

#include "app/Startup.h"
#include "fake/FakePlatform.h"
#include "ui/Forms.h"
#include "ui/OptionsWindow.h"
#include "ui/ReminderWindow.h"
#include "ui/main/MainWindow.h"
#include "widgets/Application.h"
#include "widgets/win32/NativeLayer.h"
#include "win/Pump.h"

namespace nf::test {
namespace {

HWND H(const widgets::Form& f) { return reinterpret_cast<HWND>(f.Handle()); }
HWND H(const widgets::Control& c) { return reinterpret_cast<HWND>(c.Handle()); }

std::string Text(HWND hwnd) {
  wchar_t buffer[256] = {};
  GetWindowTextW(hwnd, buffer, 256);
  return Narrow(buffer);
}

class ReminderWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    app.SetTitle(L"Nightfold");
    // The settings the main window's first show reads: a language, so that it asks nothing,
    // and the sound the options window is given below.
    platform.files[L"C:\\Tools\\Nightfold.ini"] =
        "[Ayarlar]\r\nLanguage=0\r\nalarm_ses_dosyasi=C:\\Sounds\\beep.wav\r\nAlarm_tekrar=1\r\n";
    app::CreateForms(app);
    platform.files[L"C:\\Sounds\\beep.wav"] = "RIFF";
    Form2->cxTextEdit1.SetText(L"C:\\Sounds\\beep.wav");
    Form2->loop.SetChecked(true);
  }
  void TearDown() override {
    for (const auto& box : platform.messageBoxes)
      ADD_FAILURE() << "error shown: " << Narrow(box.text);
    if (other_) DestroyWindow(other_);
    app::ForgetForms();
  }

  // A plain window the size of the screen in front of everything else of its rank, as
  // another program's window would be.
  HWND OtherProgramInFront() {
    // Not a STATIC: those let hit tests through, and the pointer would find what is beneath.
    WNDCLASSW wc{};
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"NightfoldOtherProgram";
    RegisterClassW(&wc);
    other_ = CreateWindowExW(0, wc.lpszClassName, L"other program", WS_POPUP | WS_VISIBLE, 0, 0,
                             GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), nullptr,
                             nullptr, GetModuleHandleW(nullptr), nullptr);
    SetWindowPos(other_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetForegroundWindow(other_);
    return other_;
  }

  // Which top-level window the pointer would hit at the reminder's centre.
  HWND TopLevelAtReminderCentre() const {
    RECT r{};
    GetWindowRect(H(*Form3), &r);
    return GetAncestor(WindowFromPoint(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}),
                       GA_ROOT);
  }

  widgets::win32::Win32NativeLayer layer;
  FakePlatform platform;
  widgets::Application app{platform, &layer};
  HWND other_ = nullptr;
};

TEST_F(ReminderWindow, OverAHiddenMainWindowItStaysAboveOtherProgramsWindows) {
  Form1->Show();
  Form1->Hide();  // as when the main window waits in the tray
  Form2->cxMemo1.SetText(L"Meeting at five");
  const HWND other = OtherProgramInFront();

  bool shown = false, mainShown = true, topmost = false;
  HWND onTopAtShow = nullptr, onTopAfterOther = nullptr;
  std::string note;
  InsideModal step([&] {
    shown = IsWindowVisible(H(*Form3));
    mainShown = IsWindowVisible(H(*Form1));
    topmost = (GetWindowLongPtrW(H(*Form3), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    note = Text(H(Form3->cxMemo1));
    onTopAtShow = TopLevelAtReminderCentre();
    // The other program comes to the front while the reminder is up.
    SetWindowPos(other, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetForegroundWindow(other);
    onTopAfterOther = TopLevelAtReminderCentre();
    SendMessageW(H(Form3->cxButton2), BM_CLICK, 0, 0);
  });
  // Ends a modal show that the click failed to end, so that the failure shows instead of a hang.
  const UINT_PTR watchdog = SetTimer(nullptr, 0, 5000, [](HWND, UINT, UINT_PTR, DWORD) {
    ADD_FAILURE() << "Tamam did not end the modal show";
    Form3->Hide();
  });
  Form3->ShowModal();
  KillTimer(nullptr, watchdog);

  EXPECT_TRUE(shown);
  EXPECT_FALSE(mainShown);
  EXPECT_TRUE(topmost);
  EXPECT_EQ("Meeting at five", note);
  EXPECT_EQ(H(*Form3), onTopAtShow) << "got \"" << Text(onTopAtShow) << "\"";
  EXPECT_EQ(H(*Form3), onTopAfterOther) << "got \"" << Text(onTopAfterOther) << "\"";
  EXPECT_FALSE(IsWindowVisible(H(*Form3)));
  EXPECT_EQ(platform.CallsStartingWith("PlaySoundW"),
            (std::vector<std::string>{"PlaySoundW(C:\\Sounds\\beep.wav, 0x20009)",
                                      "PlaySoundW(NULL, 0x0)"}));
}

// The alarm fires while the exit question, a system box owned by the main window, is open: the
// reminder gives back only what it took, and the box gives back the rest when it closes.
TEST_F(ReminderWindow, AReminderOverAnOpenMessageBoxLeavesTheMainWindowToTheBox) {
  Form1->Show();
  ASSERT_TRUE(IsWindowEnabled(H(*Form1)));

  bool boxDisabledMain = false, reminderShown = false;
  bool enabledUnderReminder = true, enabledAfterReminder = true;
  InsideModal insideBox([&] {
    const HWND box = VisibleBoxOfThisThread();
    boxDisabledMain = !IsWindowEnabled(H(*Form1));
    InsideModal insideReminder([&] {
      reminderShown = IsWindowVisible(H(*Form3));
      enabledUnderReminder = IsWindowEnabled(H(*Form1));
      SendMessageW(H(Form3->cxButton2), BM_CLICK, 0, 0);
    });
    Form3->ShowModal();
    enabledAfterReminder = IsWindowEnabled(H(*Form1));
    if (box) SendMessageW(box, WM_COMMAND, IDNO, 0);
  });
  const UINT_PTR watchdog = SetTimer(nullptr, 0, 5000, [](HWND, UINT, UINT_PTR, DWORD) {
    ADD_FAILURE() << "the box or the reminder did not close";
    Form3->Hide();
    if (HWND box = FindWindowW(L"#32770", L"Nightfold")) SendMessageW(box, WM_COMMAND, IDNO, 0);
  });
  MessageBoxW(H(*Form1), L"Exit?", L"Nightfold", MB_YESNO | MB_ICONQUESTION);
  KillTimer(nullptr, watchdog);

  EXPECT_TRUE(boxDisabledMain);
  EXPECT_TRUE(reminderShown);
  EXPECT_FALSE(enabledUnderReminder);
  EXPECT_FALSE(enabledAfterReminder) << "enabled again under the still open box";
  EXPECT_TRUE(IsWindowEnabled(H(*Form1))) << "the box has closed";
  EXPECT_TRUE(Form1->Enabled());
}

}  // namespace
}  // namespace nf::test
