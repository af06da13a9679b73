// What a screen reader hears: each window and control read through the system's
// accessibility interface, as a reader asks for them, against the names and roles a listener
// needs; the hint balloon as a tooltip that announces its opening; the notice as an alert.
#include <gtest/gtest.h>
#include <windows.h>
// After windows.h.
#include <oleacc.h>

#include <string>
#include <vector>

#include "ui/AboutWindow.h"
#include "ui/Forms.h"
#include "ui/LanguageChooser.h"
#include "ui/NoticeWindow.h"
#include "ui/OptionsWindow.h"
#include "ui/ReminderWindow.h"
#include "ui/main/MainWindow.h"
#include "widgets/win32/Balloon.h"
#include "win/LayerFixture.h"

namespace nf::test {
namespace {

// Declared here: the one from the import library did not reach the call under every
// toolchain.
constexpr GUID kIidAccessible{
    0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

// A reader: asks a window for its object and reads name, role and value of the object itself.
class Reader {
 public:
  struct Answer {
    bool found = false;
    std::wstring name;
    long role = 0;
    std::wstring value;
  };

  Reader() {
    const auto init = Proc<HRESULT(WINAPI*)(LPVOID, DWORD)>(ole32_, "CoInitializeEx");
    if (init) init(nullptr, COINIT_APARTMENTTHREADED);
  }

  Answer Read(HWND hwnd, LONG object = OBJID_CLIENT) const {
    Answer answer;
    const auto fromWindow =
        Proc<HRESULT(WINAPI*)(HWND, DWORD, REFIID, void**)>(oleacc_, "AccessibleObjectFromWindow");
    if (!fromWindow) return answer;
    void* raw = nullptr;
    if (FAILED(fromWindow(hwnd, static_cast<DWORD>(object), kIidAccessible, &raw)) || !raw)
      return answer;
    auto* accessible = static_cast<IAccessible*>(raw);
    answer.found = true;
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR text = nullptr;
    if (accessible->get_accName(self, &text) == S_OK && text) answer.name = Take(text);
    VARIANT role{};
    if (accessible->get_accRole(self, &role) == S_OK && role.vt == VT_I4) answer.role = role.lVal;
    text = nullptr;
    if (accessible->get_accValue(self, &text) == S_OK && text) answer.value = Take(text);
    accessible->Release();
    return answer;
  }

 private:
  template <class Fn>
  static Fn Proc(HMODULE module, const char* name) {
    return module ? reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)))
                  : nullptr;
  }
  std::wstring Take(BSTR text) const {
    std::wstring copy(text);
    if (const auto free = Proc<void(WINAPI*)(BSTR)>(oleaut32_, "SysFreeString")) free(text);
    return copy;
  }

  HMODULE ole32_ = LoadLibraryW(L"ole32.dll");
  HMODULE oleaut32_ = LoadLibraryW(L"oleaut32.dll");
  HMODULE oleacc_ = LoadLibraryW(L"oleacc.dll");
};

struct NameCase {
  const char* form;
  const char* control;  // empty: the window itself
  const wchar_t* name;
  long role;
  const wchar_t* value = L"";  // empty: not looked at
};

// Before a language is chosen the windows speak their Turkish design texts.
const NameCase kDesignNames[] = {
    {.form = "Form1", .control = "", .name = L"Nightfold", .role = ROLE_SYSTEM_CLIENT},
    {.form = "Form1", .control = "JvClock1", .name = L"Sistem Saati", .role = ROLE_SYSTEM_CLOCK},
    {.form = "Form1", .control = "cxTimeEdit1", .name = L"İşlem Saati", .role = ROLE_SYSTEM_TEXT},
    {.form = "Form1",
     .control = "cxComboBox1",
     .name = L"İşlem Türü",
     .role = ROLE_SYSTEM_COMBOBOX},
    {.form = "Form1",
     .control = "cxButton3",
     .name = L"Tepsiye küçült",
     .role = ROLE_SYSTEM_PUSHBUTTON},
    {.form = "Form1", .control = "cxButton4", .name = L"Çıkış", .role = ROLE_SYSTEM_PUSHBUTTON},
    {.form = "Form1", .control = "cxButton1", .name = L"Başlat", .role = ROLE_SYSTEM_PUSHBUTTON},
    {.form = "Form1",
     .control = "cxButton5",
     .name = L"Seçenekler",
     .role = ROLE_SYSTEM_PUSHBUTTON},
    {.form = "Form2", .control = "", .name = L"Nightfold – Seçenekler", .role = ROLE_SYSTEM_CLIENT},
    {.form = "Form2",
     .control = "cxComboBox1",
     .name = L"Program dili",
     .role = ROLE_SYSTEM_COMBOBOX},
    {.form = "Form2", .control = "cxMemo1", .name = L"Hatırlatma Notu", .role = ROLE_SYSTEM_TEXT},
    {.form = "Form2", .control = "cxTextEdit1", .name = L"Alarm Sesi", .role = ROLE_SYSTEM_TEXT},
    {.form = "Form2", .control = "cxButton4", .name = L"Kapat", .role = ROLE_SYSTEM_PUSHBUTTON},
    {.form = "Form2",
     .control = "JvNavPanelButton2",
     .name = L"ABOUT",
     .role = ROLE_SYSTEM_PUSHBUTTON},
    {.form = "Form2", .control = "loop", .name = L"Tekrarla", .role = ROLE_SYSTEM_CHECKBUTTON},
    {.form = "Form3",
     .control = "",
     .name = L"Nightfold – Hatırlatıcı",
     .role = ROLE_SYSTEM_CLIENT},
    {.form = "Form3", .control = "cxMemo1", .name = L"Hatırlatcı", .role = ROLE_SYSTEM_TEXT},
    {.form = "Form3", .control = "cxButton2", .name = L"Tamam", .role = ROLE_SYSTEM_PUSHBUTTON},
    {.form = "Form3", .control = "cxButton4", .name = L"Kapat", .role = ROLE_SYSTEM_PUSHBUTTON},
    {.form = "Form4",
     .control = "",
     .name = L"Nightfold – Dil Seçimi / Language Choice",
     .role = ROLE_SYSTEM_CLIENT},
    {.form = "Form4", .control = "s1", .name = L"TÜRKÇE", .role = ROLE_SYSTEM_RADIOBUTTON},
    {.form = "Form4", .control = "cxButton4", .name = L"Kapat", .role = ROLE_SYSTEM_PUSHBUTTON},
    {.form = "Form5", .control = "", .name = L"Nightfold – Hakkında", .role = ROLE_SYSTEM_CLIENT},
    {.form = "Form5",
     .control = "Image1",
     .name = L"Nightfold, sürüm 1.0",
     .role = ROLE_SYSTEM_GRAPHIC},
    {.form = "Form5",
     .control = "Image3",
     .name = L"author@nightfold.example.org",
     .role = ROLE_SYSTEM_LINK,
     .value = L"mailto:author@nightfold.example.org"},
    {.form = "Form5",
     .control = "Image2",
     .name = L"nightfold.example.org",
     .role = ROLE_SYSTEM_LINK,
     .value = L"https://nightfold.example.org"},
    {.form = "Form5", .control = "cxButton4", .name = L"Kapat", .role = ROLE_SYSTEM_PUSHBUTTON},
};

// After the English procedure: the names follow the language in force.
const NameCase kEnglishNames[] = {
    {.form = "Form1", .control = "", .name = L"Nightfold", .role = ROLE_SYSTEM_CLIENT},
    {.form = "Form1", .control = "JvClock1", .name = L"System Time", .role = ROLE_SYSTEM_CLOCK},
    {.form = "Form1", .control = "cxTimeEdit1", .name = L"Schedule Time", .role = ROLE_SYSTEM_TEXT},
    {.form = "Form1",
     .control = "cxComboBox1",
     .name = L"Operation Type",
     .role = ROLE_SYSTEM_COMBOBOX},
    {.form = "Form1",
     .control = "cxButton3",
     .name = L"Minimize to tray",
     .role = ROLE_SYSTEM_PUSHBUTTON},
    {.form = "Form1", .control = "cxButton4", .name = L"Exit", .role = ROLE_SYSTEM_PUSHBUTTON},
    {.form = "Form2", .control = "", .name = L"Nightfold – Options", .role = ROLE_SYSTEM_CLIENT},
    {.form = "Form2", .control = "cxComboBox1", .name = L"Language", .role = ROLE_SYSTEM_COMBOBOX},
    {.form = "Form2", .control = "cxButton4", .name = L"Close", .role = ROLE_SYSTEM_PUSHBUTTON},
    {.form = "Form3", .control = "", .name = L"Nightfold – Reminder", .role = ROLE_SYSTEM_CLIENT},
    {.form = "Form3", .control = "cxMemo1", .name = L"Reminder Message", .role = ROLE_SYSTEM_TEXT},
    {.form = "Form5", .control = "", .name = L"Nightfold – About", .role = ROLE_SYSTEM_CLIENT},
    {.form = "Form5",
     .control = "Image1",
     .name = L"Nightfold, version 1.0",
     .role = ROLE_SYSTEM_GRAPHIC},
};

class AccessibilityTest : public LayerTest {
 protected:
  void SetUp() override {
    ShowMainWindowAsDesigned();
    // Every window made, as a reader finds them on the screen.
    for (widgets::Form* f : Forms()) layer.WindowOf(*f);
    Pump(0);
  }
  void TearDown() override {
    LayerTest::TearDown();
    app::ForgetForms();
  }
  static std::vector<widgets::Form*> Forms() {
    return {static_cast<widgets::Form*>(nf::Form1), static_cast<widgets::Form*>(nf::Form2),
            static_cast<widgets::Form*>(nf::Form3), static_cast<widgets::Form*>(nf::Form4),
            static_cast<widgets::Form*>(nf::Form5), static_cast<widgets::Form*>(nf::Form6)};
  }
  static HWND WindowOf(const NameCase& c) {
    for (widgets::Form* f : Forms())
      if (f->Name() == c.form) return *c.control ? H(*f->Find(c.control)) : H(*f);
    return nullptr;
  }
  void Check(const NameCase& c) {
    SCOPED_TRACE(std::string(c.form) + "." + c.control);
    const Reader::Answer got = reader.Read(WindowOf(c));
    ASSERT_TRUE(got.found);
    EXPECT_EQ(Narrow(c.name), Narrow(got.name));
    EXPECT_EQ(c.role, got.role);
    if (*c.value) {
      EXPECT_EQ(Narrow(c.value), Narrow(got.value));
    }
  }

  Reader reader;
};

TEST_F(AccessibilityTest, EveryWindowAndControlHasItsNameBeforeALanguageIsChosen) {
  for (const NameCase& c : kDesignNames) Check(c);
}

TEST_F(AccessibilityTest, NamesFollowTheLanguageInForce) {
  nf::Form1->ApplyEnglish();
  for (const NameCase& c : kEnglishNames) Check(c);
  nf::Form1->ApplyTurkish();
  // The hints that name "-" and "x" are the Turkish ones now, as is the window.
  Check({.form = "Form1",
         .control = "cxButton3",
         .name = L"Tepsiye küçült",
         .role = ROLE_SYSTEM_PUSHBUTTON});
  Check({.form = "Form2",
         .control = "",
         .name = L"Nightfold – Seçenekler",
         .role = ROLE_SYSTEM_CLIENT});
}

// The window as a whole (its frame object) has the same name; the time field's inner edit,
// where the caret is, is named as the field; the clock's value is the time it shows.
TEST_F(AccessibilityTest, FrameInnerFieldAndClockValue) {
  EXPECT_EQ("Nightfold", Narrow(reader.Read(H(*nf::Form1), OBJID_WINDOW).name));
  EXPECT_EQ("Nightfold – Hakkında", Narrow(reader.Read(H(*nf::Form5), OBJID_WINDOW).name));
  const HWND inner = GetWindow(H(nf::Form1->cxTimeEdit1), GW_CHILD);
  ASSERT_TRUE(inner);
  EXPECT_EQ("İşlem Saati", Narrow(reader.Read(inner).name));
  const Reader::Answer clock = reader.Read(H(nf::Form1->JvClock1));
  EXPECT_FALSE(clock.value.empty());
  EXPECT_EQ(Narrow(nf::Form1->JvClock1.Caption()), Narrow(clock.value));
}

// The balloon announces its opening and reads as a tooltip with its text.
TEST_F(AccessibilityTest, BalloonIsATooltipThatAnnouncesItsOpening) {
  static HWND shown = nullptr;
  shown = nullptr;
  const HWINEVENTHOOK hook = SetWinEventHook(
      EVENT_OBJECT_SHOW, EVENT_OBJECT_SHOW, nullptr,
      [](HWINEVENTHOOK, DWORD, HWND hwnd, LONG object, LONG child, DWORD, DWORD) {
        if (object == OBJID_WINDOW && child == CHILDID_SELF) shown = hwnd;
      },
      GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
  ASSERT_TRUE(hook);
  widgets::win32::Balloon balloon(app, layer.ApplicationWindow());
  balloon.ShowAt(POINT{200, 200}, L"Tepsiye küçült", 96);
  EXPECT_TRUE(PumpUntil([&] { return shown == balloon.hwnd(); })) << "no show event";
  UnhookWinEvent(hook);
  for (const LONG object : {OBJID_CLIENT, OBJID_WINDOW}) {
    const Reader::Answer got = reader.Read(balloon.hwnd(), object);
    EXPECT_EQ("Tepsiye küçült", Narrow(got.name));
    EXPECT_EQ(ROLE_SYSTEM_TOOLTIP, got.role);
  }
  balloon.Hide();
}

// The notice announces itself as an alert when it appears, and reads as one: its name with
// the task, the time and the seconds left; its buttons by what they do.
TEST_F(AccessibilityTest, NoticeIsAnAlertThatAnnouncesItselfWithItsText) {
  static HWND alerted = nullptr;
  static LONG alertObject = 0;
  alerted = nullptr;
  const HWINEVENTHOOK hook = SetWinEventHook(
      EVENT_SYSTEM_ALERT, EVENT_SYSTEM_ALERT, nullptr,
      [](HWINEVENTHOOK, DWORD, HWND hwnd, LONG object, LONG child, DWORD, DWORD) {
        if (child == CHILDID_SELF) {
          alerted = hwnd;
          alertObject = object;
        }
      },
      GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
  ASSERT_TRUE(hook);
  nf::Form1->ApplyEnglish();
  // The clock's own ticks count down from the same time meanwhile.
  platform.SetTime(MakeTime(23, 29, 20));
  nf::Form6->Announce(L"Nightfold will shut down this computer at 23:30.", MakeTime(23, 30),
                      MakeTime(23, 29, 20));
  const HWND notice = H(*nf::Form6);
  EXPECT_TRUE(PumpUntil([&] { return alerted == notice; })) << "no alert event";
  UnhookWinEvent(hook);
  EXPECT_EQ(alertObject, OBJID_CLIENT);
  for (const LONG object : {OBJID_CLIENT, OBJID_WINDOW}) {
    const Reader::Answer got = reader.Read(notice, object);
    EXPECT_EQ(
        "Nightfold warning: Nightfold will shut down this computer at 23:30. Seconds left: 40",
        Narrow(got.name));
    EXPECT_EQ(ROLE_SYSTEM_ALERT, got.role);
  }
  Check(
      {.form = "Form6", .control = "cxButton2", .name = L"Cancel", .role = ROLE_SYSTEM_PUSHBUTTON});
  Check(
      {.form = "Form6", .control = "cxButton4", .name = L"Close", .role = ROLE_SYSTEM_PUSHBUTTON});
  nf::Form6->Withdraw();
}

}  // namespace
}  // namespace nf::test
