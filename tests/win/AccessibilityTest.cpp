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

// A reader: asks a window for its object and reads name, role, value, description, state and
// default action of the object itself; walks the tree beneath a window; performs a default
// action; asks for the object a focus event names.
class Reader {
 public:
  struct Answer {
    bool found = false;
    std::wstring name;
    long role = 0;
    std::wstring value;
    std::wstring description;
    long state = 0;
    std::wstring defaultAction;
  };

  // The library handles are declared last but have initialisers, so they are loaded before this
  // body runs. If the function is not found, the setup of COM for this thread is skipped.
  Reader() {
    const auto init = Proc<HRESULT(WINAPI*)(LPVOID, DWORD)>(ole32_, "CoInitializeEx");
    if (init) init(nullptr, COINIT_APARTMENTTHREADED);
  }

  Answer Read(HWND hwnd, LONG object = OBJID_CLIENT) const {
    IAccessible* accessible = Open(hwnd, object);
    if (!accessible) return {};
    const Answer answer = ReadObject(accessible);
    accessible->Release();
    return answer;
  }

  // The object a focus event names, as a reader asks for it when the event comes.
  Answer ReadFromEvent(HWND hwnd, LONG object, LONG child) const {
    const auto fromEvent = Proc<HRESULT(WINAPI*)(HWND, DWORD, DWORD, IAccessible**, VARIANT*)>(
        oleacc_, "AccessibleObjectFromEvent");
    IAccessible* accessible = nullptr;
    VARIANT id{};
    if (!fromEvent ||
        FAILED(fromEvent(hwnd, static_cast<DWORD>(object), static_cast<DWORD>(child), &accessible,
                         &id)) ||
        !accessible)
      return {};
    Answer answer = id.vt == VT_I4 && id.lVal == CHILDID_SELF ? ReadObject(accessible) : Answer{};
    accessible->Release();
    return answer;
  }

  // Every client-area object in the tree beneath the client area of `hwnd`, as a reader walks
  // it: each child window's object stands for the window, whose client area is read beneath.
  std::vector<Answer> Tree(HWND hwnd) const {
    std::vector<Answer> all;
    if (IAccessible* root = Open(hwnd, OBJID_CLIENT)) {
      Walk(root, all, 0);
      root->Release();
    }
    return all;
  }

  HRESULT DoDefaultAction(HWND hwnd) const {
    IAccessible* accessible = Open(hwnd, OBJID_CLIENT);
    if (!accessible) return E_FAIL;
    const HRESULT hr = accessible->accDoDefaultAction(Self());
    accessible->Release();
    return hr;
  }

 private:
  static VARIANT Self() {
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    return self;
  }
  IAccessible* Open(HWND hwnd, LONG object) const {
    const auto fromWindow =
        Proc<HRESULT(WINAPI*)(HWND, DWORD, REFIID, void**)>(oleacc_, "AccessibleObjectFromWindow");
    void* raw = nullptr;
    if (!fromWindow || FAILED(fromWindow(hwnd, static_cast<DWORD>(object), kIidAccessible, &raw)))
      return nullptr;
    return static_cast<IAccessible*>(raw);
  }
  Answer ReadObject(IAccessible* accessible) const {
    Answer answer;
    answer.found = true;
    const VARIANT self = Self();
    BSTR text = nullptr;
    if (accessible->get_accName(self, &text) == S_OK && text) answer.name = Take(text);
    VARIANT role{};
    if (accessible->get_accRole(self, &role) == S_OK && role.vt == VT_I4) answer.role = role.lVal;
    text = nullptr;
    if (accessible->get_accValue(self, &text) == S_OK && text) answer.value = Take(text);
    text = nullptr;
    if (accessible->get_accDescription(self, &text) == S_OK && text)
      answer.description = Take(text);
    VARIANT state{};
    if (accessible->get_accState(self, &state) == S_OK && state.vt == VT_I4)
      answer.state = state.lVal;
    text = nullptr;
    if (accessible->get_accDefaultAction(self, &text) == S_OK && text)
      answer.defaultAction = Take(text);
    return answer;
  }
  void Walk(IAccessible* parent, std::vector<Answer>& all, int depth) const {
    const auto children = Proc<HRESULT(WINAPI*)(IAccessible*, LONG, LONG, VARIANT*, LONG*)>(
        oleacc_, "AccessibleChildren");
    const auto windowOf =
        Proc<HRESULT(WINAPI*)(IAccessible*, HWND*)>(oleacc_, "WindowFromAccessibleObject");
    HWND parentWindow = nullptr;
    if (windowOf) windowOf(parent, &parentWindow);
    long count = 0;
    if (!children || depth > 8 || FAILED(parent->get_accChildCount(&count)) || count <= 0) return;
    std::vector<VARIANT> found(static_cast<size_t>(count));
    LONG got = 0;
    if (FAILED(children(parent, 0, count, found.data(), &got))) return;
    for (LONG i = 0; i < got; ++i) {
      VARIANT& v = found[static_cast<size_t>(i)];
      if (v.vt != VT_DISPATCH || !v.pdispVal) continue;
      void* raw = nullptr;
      if (SUCCEEDED(v.pdispVal->QueryInterface(kIidAccessible, &raw)) && raw) {
        auto* child = static_cast<IAccessible*>(raw);
        HWND window = nullptr;
        if (windowOf && SUCCEEDED(windowOf(child, &window)) && window && window != parentWindow) {
          if (IAccessible* client = Open(window, OBJID_CLIENT)) {
            all.push_back(ReadObject(client));
            Walk(client, all, depth + 1);
            client->Release();
          }
        } else {
          all.push_back(ReadObject(child));
          Walk(child, all, depth + 1);
        }
        child->Release();
      }
      v.pdispVal->Release();
    }
  }

  // Looks a function up by name at run time. It gives null both when the library did not load and
  // when it lacks the function, so callers test the result before calling. Going through void*
  // lets one function pointer type be cast to an unrelated one.
  template <class Fn>
  static Fn Proc(HMODULE module, const char* name) {
    return module ? reinterpret_cast<Fn>(reinterpret_cast<void*>(GetProcAddress(module, name)))
                  : nullptr;
  }
  // Takes ownership of the string: it is copied, then freed with the allocator it came from, so
  // the caller must not use text afterwards. It must not be null, which both callers check. The
  // copy stops at the first null character.
  std::wstring Take(BSTR text) const {
    std::wstring copy(text);
    if (const auto free = Proc<void(WINAPI*)(BSTR)>(oleaut32_, "SysFreeString")) free(text);
    return copy;
  }

  HMODULE ole32_ = LoadLibraryW(L"ole32.dll");
  HMODULE oleaut32_ = LoadLibraryW(L"oleaut32.dll");
  HMODULE oleacc_ = LoadLibraryW(L"oleacc.dll");
};

// One expectation, looked up by the form's Name and, within that form, by the control's name. The
// fields must keep this order, because the tables set them with designated initialisers.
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
    {.form = "Form4",
     .control = "cxButton4",
     .name = L"Kapat / Close",
     .role = ROLE_SYSTEM_PUSHBUTTON},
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
  static widgets::Form* FormNamed(const std::string& name) {
    for (widgets::Form* f : Forms())
      if (f->Name() == name) return f;
    return nullptr;
  }
  struct Where {
    const char* form;
    const char* control;  // empty: the window itself
  };
  static HWND WindowOf(const Where& c) {
    widgets::Form* f = FormNamed(c.form);
    if (!f) return nullptr;
    return *c.control ? H(*f->Find(c.control)) : H(*f);
  }
  static HWND WindowOf(const NameCase& c) { return WindowOf(Where{c.form, c.control}); }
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

  // Constructed with the fixture, so COM is set up on this thread before SetUp makes any windows.
  Reader reader;
};

TEST_F(AccessibilityTest, EveryWindowAndControlHasItsNameBeforeALanguageIsChosen) {
  // No language procedure has been called yet, so the design texts are still in force.
  for (const NameCase& c : kDesignNames) Check(c);
}

TEST_F(AccessibilityTest, NamesFollowTheLanguageInForce) {
  // Called on Form1, but the table also expects new names on Form2, Form3 and Form5. The windows
  // already exist, so their names have to change in place.
  nf::Form1->ApplyEnglish();
  for (const NameCase& c : kEnglishNames) Check(c);
  nf::Form1->ApplyTurkish();
  // The hints that name "-" and "x" are the Turkish ones now, as is the window.
  Check({.form = "Form1",
         .control = "cxButton3",
         .name = L"Tepsiye küçült",
         .role = ROLE_SYSTEM_PUSHBUTTON});
  // The first check after the switch back covers a control's name, this one a window's title on
  // another form.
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
  // The field's edit is a separate child window with the caret in it, so a reader following the
  // focus asks this window and not the field around it.
  const HWND inner = GetWindow(H(nf::Form1->cxTimeEdit1), GW_CHILD);
  ASSERT_TRUE(inner);
  EXPECT_EQ("İşlem Saati", Narrow(reader.Read(inner).name));
  const Reader::Answer clock = reader.Read(H(nf::Form1->JvClock1));
  // Needed beside the comparison below, which two empty strings would pass.
  EXPECT_FALSE(clock.value.empty());
  EXPECT_EQ(Narrow(nf::Form1->JvClock1.Caption()), Narrow(clock.value));
}

// Where the system's standard object says nothing, the program says it: a list's value is its
// selected row, a check or radio button's state says whether it is checked.
TEST_F(AccessibilityTest, ListsGiveTheirSelectedRowAndButtonsTheirCheckedState) {
  // The language list first: a change there applies its language, which resets the task list.
  nf::Form2->cxComboBox1.SetItemIndex(1);
  nf::Form1->cxComboBox1.SetItemIndex(6);
  const struct {
    const char* form;
    const char* control;
    const wchar_t* value;
  } lists[] = {
      {"Form1", "cxComboBox1", L"Reminder"},
      {"Form2", "cxComboBox1", L"English"},
  };
  for (const auto& c : lists) {
    SCOPED_TRACE(std::string(c.form) + "." + c.control);
    EXPECT_EQ(Narrow(c.value), Narrow(reader.Read(WindowOf(Where{c.form, c.control})).value));
  }

  enum class Checked { No, Yes };
  const struct {
    const char* form;
    const char* control;
    Checked checked;
  } boxes[] = {
      {"Form2", "loop", Checked::Yes},
      {"Form2", "loop", Checked::No},
      {"Form4", "s1", Checked::Yes},
      {"Form4", "s2", Checked::No},
  };
  for (const auto& c : boxes) {
    SCOPED_TRACE(std::string(c.form) + "." + c.control);
    auto& box = static_cast<widgets::CheckBox&>(*FormNamed(c.form)->Find(c.control));
    box.SetChecked(c.checked == Checked::Yes);
    Pump(0);
    const long state = reader.Read(H(box)).state;
    EXPECT_EQ(c.checked == Checked::Yes, (state & STATE_SYSTEM_CHECKED) != 0)
        << "state 0x" << std::hex << state;
  }
}

// The time field is one object in the reader's tree, with the time it shows as its value,
// armed (disabled) or not; the focus, which lands in its inner edit, is announced as it.
TEST_F(AccessibilityTest, TheTimeFieldIsOneObjectWithItsTimeArmedOrNot) {
  widgets::TimeEdit& field = nf::Form1->cxTimeEdit1;
  field.SetValue((21 * 60 + 30) * 60 * 1000);
  Pump(0);
  const auto fieldsInTree = [&] {
    std::vector<Reader::Answer> fields;
    for (const Reader::Answer& a : reader.Tree(H(*nf::Form1)))
      if (a.name == L"İşlem Saati" && a.role == ROLE_SYSTEM_TEXT) fields.push_back(a);
    return fields;
  };
  const std::vector<Reader::Answer> fields = fieldsInTree();
  ASSERT_EQ(1u, fields.size()) << "the time field in the tree";
  EXPECT_EQ("21:30", Narrow(fields.front().value));

  static HWND focused = nullptr;
  static LONG focusedObject = 0, focusedChild = 0;
  focused = nullptr;
  const HWINEVENTHOOK hook = SetWinEventHook(
      EVENT_OBJECT_FOCUS, EVENT_OBJECT_FOCUS, nullptr,
      [](HWINEVENTHOOK, DWORD, HWND hwnd, LONG object, LONG child, DWORD, DWORD) {
        focused = hwnd;
        focusedObject = object;
        focusedChild = child;
      },
      GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
  ASSERT_TRUE(hook);
  SetFocus(H(nf::Form1->cxButton1));
  Pump(0);
  field.SetFocus();
  const HWND inner = GetWindow(H(field), GW_CHILD);
  EXPECT_TRUE(PumpUntil([&] { return focused == inner; })) << "no focus event";
  UnhookWinEvent(hook);
  const Reader::Answer announced = reader.ReadFromEvent(focused, focusedObject, focusedChild);
  EXPECT_EQ("İşlem Saati", Narrow(announced.name));
  EXPECT_EQ(ROLE_SYSTEM_TEXT, announced.role);
  EXPECT_EQ("21:30", Narrow(announced.value));
  EXPECT_NE(0, announced.state & STATE_SYSTEM_FOCUSED) << "state 0x" << std::hex << announced.state;
  // The field in the tree holds the focus too.
  const long inTree = reader.Read(H(field)).state;
  EXPECT_NE(0, inTree & STATE_SYSTEM_FOCUSED) << "state 0x" << std::hex << inTree;

  // Armed: the field is disabled and still reads its time.
  field.SetEnabled(false);
  Pump(0);
  const Reader::Answer armed = reader.Read(H(field));
  EXPECT_EQ("21:30", Narrow(armed.value));
  EXPECT_NE(0, armed.state & STATE_SYSTEM_UNAVAILABLE);
  EXPECT_EQ(1u, fieldsInTree().size());
}

struct HintCase {
  const char* form;
  const char* control;
  const wchar_t* description;  // empty: none
};

// Every hint is the control's description, in the language in force.
TEST_F(AccessibilityTest, HintsAreDescriptionsInTheLanguageInForce) {
  const auto check = [&](const HintCase& c) {
    SCOPED_TRACE(std::string(c.form) + "." + c.control);
    EXPECT_EQ(Narrow(c.description),
              Narrow(reader.Read(WindowOf(Where{c.form, c.control})).description));
  };
  const HintCase design[] = {
      {"Form1", "cxButton1", L"Başlatır olayı"},
      {"Form1", "cxTimeEdit1", L""},
  };
  for (const HintCase& c : design) check(c);

  nf::Form1->ApplyEnglish();
  const HintCase english[] = {
      {"Form1", "cxTimeEdit1", L"Set the time for selected task"},
      {"Form1", "cxComboBox1", L"Select a task in the list"},
      {"Form1", "cxButton1", L"Start counter for selected task"},
      {"Form1", "cxButton5", L"Configure Nightfold settings"},
      {"Form1", "cxButton3", L"Minimize to tray"},
      {"Form1", "cxButton4", L"Exit"},
      {"Form2", "cxComboBox1", L"Select your language"},
      {"Form2", "cxMemo1", L"Write something for remember"},
      {"Form2", "cxButton1", L"Cancel selected sound"},
      {"Form2", "loop", L"Repeat the sound"},
      {"Form2", "JvNavPanelButton2", L"About Me"},
      {"Form5", "Image2", L"Open URL : https://nightfold.example.org"},
      {"Form5", "Image3", L"Mail to : author@nightfold.example.org"},
  };
  for (const HintCase& c : english) check(c);

  nf::Form1->ApplyTurkish();
  const HintCase turkish[] = {
      {"Form1", "cxTimeEdit1", L"Seçili işlem için zamanı ayarlayın"},
      {"Form1", "cxButton1", L"Sayacı başlat"},
      {"Form2", "loop", L"Sürekli çal"},
      {"Form5", "Image3", L"Mail yolla : author@nightfold.example.org"},
  };
  for (const HintCase& c : turkish) check(c);
}

// A link is linked and has a default action named in the language in force, which the
// reader's command performs as a click does; the picture is no link.
TEST_F(AccessibilityTest, LinksHaveADefaultActionThatOpensThem) {
  int opened = 0;
  nf::Form5->Image3.OnClick = [&] { ++opened; };
  const HWND mail = H(nf::Form5->Image3);
  const Reader::Answer link = reader.Read(mail);
  EXPECT_EQ("Git", Narrow(link.defaultAction));
  EXPECT_NE(0, link.state & STATE_SYSTEM_LINKED) << "state 0x" << std::hex << link.state;
  const Reader::Answer picture = reader.Read(H(nf::Form5->Image1));
  EXPECT_EQ(0, picture.state & STATE_SYSTEM_LINKED);
  EXPECT_NE("Git", Narrow(picture.defaultAction));

  EXPECT_EQ(S_OK, reader.DoDefaultAction(mail));
  EXPECT_TRUE(PumpUntil([&] { return opened == 1; })) << "the link did not open";
  Pump(50);
  EXPECT_EQ(1, opened) << "opened once per command";

  nf::Form1->ApplyEnglish();
  EXPECT_EQ("Jump", Narrow(reader.Read(H(nf::Form5->Image2)).defaultAction));
}

// The balloon announces its opening and reads as a tooltip with its text.
TEST_F(AccessibilityTest, BalloonIsATooltipThatAnnouncesItsOpening) {
  // Static because the hook's callback has to be a plain function pointer. A lambda converts to
  // one only if it captures nothing, and it can still use a static.
  static HWND shown = nullptr;
  // The initialiser above runs once per process, so a repeated run of the test would otherwise
  // start with the old handle.
  shown = nullptr;
  // Installed before the balloon is shown, or the event would be missed. The filter admits only
  // this event, from any thread of this process. Out-of-context events are delivered through the
  // message loop of the thread that set the hook, so they arrive only while messages are pumped.
  const HWINEVENTHOOK hook = SetWinEventHook(
      EVENT_OBJECT_SHOW, EVENT_OBJECT_SHOW, nullptr,
      [](HWINEVENTHOOK, DWORD, HWND hwnd, LONG object, LONG child, DWORD, DWORD) {
        // Parts of a window, such as a caret, raise show events too; only those for a whole window
        // are kept.
        if (object == OBJID_WINDOW && child == CHILDID_SELF) shown = hwnd;
      },
      GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
  ASSERT_TRUE(hook);
  widgets::win32::Balloon balloon(app, layer.ApplicationWindow());
  balloon.ShowAt(POINT{200, 200}, L"Tepsiye küçült", 96);
  // Waits for the balloon's own handle, so another window of the process being shown meanwhile
  // does not end the wait.
  EXPECT_TRUE(PumpUntil([&] { return shown == balloon.hwnd(); })) << "no show event";
  UnhookWinEvent(hook);
  // A reader may ask for the content or for the whole window, and both must give the text and the
  // tooltip role.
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
