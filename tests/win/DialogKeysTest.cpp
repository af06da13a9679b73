// The keys a dialog gives, pressed on real windows: Enter on the OK buttons, the arrows between
// the language choices, a dropped-down list that takes only the row it closes on, the default
// button as a reader hears it, and focus cues at once in a window opened by a key or when the
// user asks Windows to show them always.
#include <gtest/gtest.h>
#include <windows.h>
// After windows.h.
#include <oleacc.h>

#include <functional>
#include <optional>
#include <string>

#include "win/FiveFormsFixture.h"
#include "win/ImportPatch.h"

namespace nf::test {
namespace {

constexpr GUID kIidAccessible{
    0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

// Holds one key down in the thread's keyboard state while it lives.
class HeldKey {
 public:
  explicit HeldKey(int key) : key_(key) { Set(0x80); }
  ~HeldKey() { Set(0); }
  HeldKey(const HeldKey&) = delete;
  HeldKey& operator=(const HeldKey&) = delete;

 private:
  void Set(BYTE state) const {
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[key_] = state;
    SetKeyboardState(keys);
  }
  int key_;
};

BOOL WINAPI KeyboardCuesOn(UINT action, UINT param, PVOID data, UINT winIni) {
  if (action == SPI_GETKEYBOARDCUES && data) {
    *static_cast<BOOL*>(data) = TRUE;
    return TRUE;
  }
  static const auto real =
      reinterpret_cast<decltype(&SystemParametersInfoW)>(reinterpret_cast<void*>(
          GetProcAddress(GetModuleHandleW(L"user32.dll"), "SystemParametersInfoW")));
  return real(action, param, data, winIni);
}

enum class Held { NewPress, Repeat };

class DialogKeysTest : public FiveFormsTest {
 protected:
  // A key pressed and let go on the focused window, through the message loop.
  void Press(WPARAM key, Held held = Held::NewPress) {
    const HWND focus = GetFocus();
    // An auto-repeated press says the key was down already.
    PostMessageW(focus, WM_KEYDOWN, key, held == Held::Repeat ? 1 | (1u << 30) : 1);
    PostMessageW(focus, WM_KEYUP, key, 1 | (1u << 30) | (1u << 31));
    Pump(0);
  }
  void Focus(const widgets::Control& control) {
    SetFocus(H(control));
    // The time field's focus is in its inner edit.
    ASSERT_TRUE(
        PumpUntil([&] { return GetFocus() == H(control) || IsChild(H(control), GetFocus()); }));
  }
  // Whether the focused state of `control` shows: its pixels focused and unfocused differ.
  bool FocusShows(widgets::Form& form, const widgets::Control& control) {
    SetFocus(H(form));
    Pump(0);
    const Snapshot unfocused(H(control));
    SetFocus(H(control));
    PumpUntil([&] { return GetFocus() == H(control); });
    return Differing(unfocused, Snapshot(H(control))) > 0;
  }
};

enum class After { Closed, StaysOpen };

struct EnterCase {
  const char* form;
  const char* focused;
  After after;
  Held held = Held::NewPress;
};

// Enter in a field or a choice presses the window's OK; in the options note it beeps and the
// note takes no line; the main window has no default button and arms nothing.
TEST_F(DialogKeysTest, EnterPressesTheOkButtonFromTheWindowsFields) {
  ShowMainWindowAsDesigned();
  const EnterCase cases[] = {
      {"Form2", "cxTextEdit1", After::Closed},
      {"Form2", "cxComboBox1", After::Closed},
      {"Form2", "loop", After::Closed},
      {"Form2", "cxMemo1", After::StaysOpen},
      {"Form3", "cxMemo1", After::Closed},
      {"Form3", "cxMemo1", After::StaysOpen, Held::Repeat},
      {"Form4", "s2", After::Closed},
      {"Form1", "cxTimeEdit1", After::StaysOpen},
      {"Form1", "cxComboBox1", After::StaysOpen},
  };
  for (const EnterCase& c : cases) {
    SCOPED_TRACE(std::string(c.form) + "." + c.focused +
                 (c.held == Held::Repeat ? " repeated" : ""));
    widgets::Form& form = FormNamed(c.form);
    ShowAndActivate(form);
    if (&form == nf::Form4) nf::Form4->s2.SetChecked(true);
    const widgets::Control& control = *form.Find(c.focused);
    Focus(control);
    platform.calls.clear();
    Press(VK_RETURN, c.held);
    EXPECT_EQ(c.after == After::StaysOpen, form.Visible()) << "shown after Enter";
    if (&form == nf::Form2 && c.after == After::StaysOpen) {
      EXPECT_EQ(nf::Form2->cxMemo1.Text(), L"") << "the note took the Enter";
      EXPECT_EQ(platform.CallsOf({"MessageBeep"}), std::vector<std::string>{"MessageBeep(0x0)"});
    }
    if (&form == nf::Form1) {
      EXPECT_FALSE(nf::Form1->JvClock1.AlarmEnabled()) << "armed";
    }
    if (&form == nf::Form4) {
      EXPECT_EQ(nf::Form1->cxButton1.Caption(), L"Start") << "language";
    }
    form.Hide();
    Pump(0);
  }
}

// The arrows on a language choice move to the other one and choose it; Tab still goes on to OK
// and Space still chooses.
TEST_F(DialogKeysTest, ArrowsMoveBetweenTheLanguageChoicesAndChoose) {
  ShowMainWindowAsDesigned();
  ShowAndActivate(*nf::Form4);
  widgets::CheckBox& s1 = nf::Form4->s1;
  widgets::CheckBox& s2 = nf::Form4->s2;
  Focus(s1);
  struct Step {
    WPARAM key;
    const widgets::CheckBox* lands;
  };
  const Step steps[] = {{VK_RIGHT, &s2}, {VK_LEFT, &s1}, {VK_DOWN, &s2},
                        {VK_DOWN, &s1},  {VK_UP, &s2},   {VK_UP, &s1}};
  for (size_t i = 0; i < std::size(steps); ++i) {
    const Step& s = steps[i];
    SCOPED_TRACE(testing::Message() << "step " << i << ": key " << s.key);
    Press(s.key);
    const widgets::CheckBox& other = s.lands == &s1 ? s2 : s1;
    EXPECT_EQ(GetFocus(), H(*s.lands)) << "focus";
    EXPECT_TRUE(s.lands->Checked()) << "chosen";
    EXPECT_FALSE(other.Checked()) << "the other still chosen";
    EXPECT_EQ(SendMessageW(H(*s.lands), BM_GETCHECK, 0, 0), BST_CHECKED) << "on the screen";
    EXPECT_EQ(SendMessageW(H(other), BM_GETCHECK, 0, 0), BST_UNCHECKED) << "on the screen";
  }
  Press(VK_TAB);
  EXPECT_EQ(GetFocus(), H(s2)) << "Tab goes on along the tab order";
  Press(VK_TAB);
  EXPECT_EQ(GetFocus(), H(nf::Form4->cxButton3)) << "Tab from the choices";
  Focus(s2);
  Press(VK_SPACE);
  EXPECT_TRUE(s2.Checked()) << "Space";
  EXPECT_FALSE(s1.Checked());
}

// Arrowing in the dropped-down language list applies nothing; Enter closes the list on its row
// and applies that one, without pressing OK; Escape closes it on the language as it was.
TEST_F(DialogKeysTest, ADroppedListTakesTheRowItClosesOn) {
  ShowMainWindowAsDesigned();
  ShowAndActivate(*nf::Form2);
  widgets::ComboBox& list = nf::Form2->cxComboBox1;
  list.SetItemIndex(0);
  const HWND window = H(list);
  Focus(list);
  const auto drop = [&] {
    SendMessageW(window, CB_SHOWDROPDOWN, TRUE, 0);
    Pump(0);
    ASSERT_TRUE(SendMessageW(window, CB_GETDROPPEDSTATE, 0, 0));
  };

  drop();
  Press(VK_DOWN);
  EXPECT_EQ(SendMessageW(window, CB_GETCURSEL, 0, 0), 1) << "the row passed";
  EXPECT_EQ(list.ItemIndex(), 0) << "taken while passing";
  EXPECT_EQ(nf::Form1->cxButton1.Caption(), L"Başlat") << "applied while passing";
  Press(VK_RETURN);
  EXPECT_FALSE(SendMessageW(window, CB_GETDROPPEDSTATE, 0, 0)) << "Enter closes the list";
  EXPECT_EQ(list.ItemIndex(), 1);
  EXPECT_EQ(nf::Form1->cxButton1.Caption(), L"Start");
  EXPECT_TRUE(nf::Form2->Visible()) << "Enter in the open list pressed OK";

  drop();
  Press(VK_UP);
  Press(VK_ESCAPE);
  EXPECT_FALSE(SendMessageW(window, CB_GETDROPPEDSTATE, 0, 0)) << "Escape closes the list";
  EXPECT_EQ(list.ItemIndex(), 1) << "dismissed";
  EXPECT_EQ(SendMessageW(window, CB_GETCURSEL, 0, 0), 1) << "the field shows another row";
  EXPECT_EQ(nf::Form1->cxButton1.Caption(), L"Start");

  // A click on a row of the open list closes it on that row.
  drop();
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  ASSERT_TRUE(GetComboBoxInfo(window, &info));
  RECT row{};
  ASSERT_NE(SendMessageW(info.hwndList, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row)), LB_ERR);
  const LPARAM at = MAKELPARAM((row.left + row.right) / 2, (row.top + row.bottom) / 2);
  PostMessageW(info.hwndList, WM_LBUTTONDOWN, MK_LBUTTON, at);
  PostMessageW(info.hwndList, WM_LBUTTONUP, 0, at);
  ASSERT_TRUE(PumpUntil([&] { return !SendMessageW(window, CB_GETDROPPEDSTATE, 0, 0); }))
      << "a click on a row closes the list";
  EXPECT_EQ(list.ItemIndex(), 0) << "clicked row";
  EXPECT_EQ(nf::Form1->cxButton1.Caption(), L"Başlat");
  list.SetItemIndex(1);

  // Closed, each arrow is a choice.
  Press(VK_UP);
  EXPECT_EQ(list.ItemIndex(), 0);
  EXPECT_EQ(nf::Form1->cxButton1.Caption(), L"Başlat");
}

// A reader hears which button Enter presses: the OK buttons are in the default state, others
// are not.
TEST_F(DialogKeysTest, TheOkButtonsReadAsDefault) {
  ShowMainWindowAsDesigned();
  const auto init = reinterpret_cast<HRESULT(WINAPI*)(LPVOID, DWORD)>(
      reinterpret_cast<void*>(GetProcAddress(LoadLibraryW(L"ole32.dll"), "CoInitializeEx")));
  ASSERT_TRUE(init);
  init(nullptr, COINIT_APARTMENTTHREADED);
  const auto fromWindow =
      reinterpret_cast<HRESULT(WINAPI*)(HWND, DWORD, REFIID, void**)>(reinterpret_cast<void*>(
          GetProcAddress(LoadLibraryW(L"oleacc.dll"), "AccessibleObjectFromWindow")));
  ASSERT_TRUE(fromWindow);
  struct Case {
    const char* form;
    const char* button;
    bool isDefault;
  };
  const Case cases[] = {
      {"Form2", "cxButton3", true},  {"Form3", "cxButton2", true},  {"Form4", "cxButton3", true},
      {"Form2", "cxButton2", false}, {"Form3", "cxButton4", false}, {"Form4", "cxButton4", false},
      {"Form1", "cxButton1", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.form) + "." + c.button);
    widgets::Form& form = FormNamed(c.form);
    ShowAndActivate(form);
    void* raw = nullptr;
    ASSERT_EQ(
        fromWindow(H(*form.Find(c.button)), static_cast<DWORD>(OBJID_CLIENT), kIidAccessible, &raw),
        S_OK);
    auto* accessible = static_cast<IAccessible*>(raw);
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    VARIANT state{};
    EXPECT_EQ(accessible->get_accState(self, &state), S_OK);
    EXPECT_EQ(state.vt, VT_I4);
    EXPECT_EQ((state.lVal & STATE_SYSTEM_DEFAULT) != 0, c.isDefault) << "state " << state.lVal;
    EXPECT_TRUE(state.lVal & STATE_SYSTEM_FOCUSABLE) << "the standard state is kept";
    accessible->Release();
    if (&form != nf::Form1) form.Hide();
    Pump(0);
  }
}

// A window shown in answer to a key (Enter on a menu item or a button, Space on a button) shows
// the focus at once; one opened by the mouse keeps the designed look until the keyboard is
// used in it.
TEST_F(DialogKeysTest, AWindowOpenedByAKeyShowsTheFocusAtOnce) {
  ShowMainWindowAsDesigned();
  struct Case {
    const char* form;
    const char* control;
    int key;  // 0: opened by the mouse
  };
  const Case cases[] = {
      {"Form4", "cxButton3", 0},         {"Form2", "cxButton2", 0},
      {"Form5", "cxButton4", VK_RETURN}, {"Form2", "cxButton3", VK_RETURN},
      {"Form3", "cxButton2", VK_SPACE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.form) + (c.key ? " by a key" : " by the mouse"));
    widgets::Form& form = FormNamed(c.form);
    {
      std::optional<HeldKey> held;
      if (c.key) held.emplace(c.key);
      form.Show();
    }
    ASSERT_TRUE(PumpUntil([&] { return GetActiveWindow() == H(form); }));
    EXPECT_EQ(FocusShows(form, *form.Find(c.control)), c.key != 0);
    form.Hide();
    Pump(0);
  }
}

// The user's "always show keyboard cues": every window shows the focus from the start.
TEST_F(DialogKeysTest, AlwaysShownKeyboardCuesShowTheFocusFromTheStart) {
  const ImportPatch patch("user32.dll", "SystemParametersInfoW",
                          reinterpret_cast<void*>(&KeyboardCuesOn));
  ASSERT_TRUE(patch.Applied());
  ShowMainWindowAsDesigned();
  ASSERT_TRUE(PumpUntil([&] { return GetActiveWindow() == H(*nf::Form1); }));
  EXPECT_TRUE(FocusShows(*nf::Form1, nf::Form1->cxButton1)) << "main window";
  ShowAndActivate(*nf::Form2);
  EXPECT_TRUE(FocusShows(*nf::Form2, nf::Form2->cxButton3)) << "options window";
}

}  // namespace
}  // namespace nf::test
