// Where the keyboard focus is, on real windows: the focus cue of the painted controls shows
// once the keyboard is used and not before, the focused task list reads as focused, Escape
// and the link keys, and where the focus goes after a click or a closed window.
#include <gtest/gtest.h>
#include <windows.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "win/FiveFormsFixture.h"

namespace nf::test {
namespace {

// The usual contrast rule for text: relative luminances at least 4.5 : 1 apart.
double Contrast(COLORREF a, COLORREF b) {
  const auto luminance = [](COLORREF c) {
    const auto channel = [](int v) {
      const double s = v / 255.0;
      return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(GetRValue(c)) + 0.7152 * channel(GetGValue(c)) +
           0.0722 * channel(GetBValue(c));
  };
  const double la = luminance(a) + 0.05, lb = luminance(b) + 0.05;
  return la > lb ? la / lb : lb / la;
}

class FocusCueTest : public FiveFormsTest {
 protected:
  void SetUp() override { ShowMainWindowAsDesigned(); }
  // A key pressed in the form, as the message loop gets it.
  void Key(WPARAM key) {
    MSG msg{};
    msg.hwnd = GetFocus();
    msg.message = WM_KEYDOWN;
    msg.wParam = key;
    msg.lParam = 1;
    layer.Dispatch(msg);
    Pump(0);
  }
  // The focus on the form itself: no control of it is focused.
  void FocusNothing(const widgets::Form& form) {
    SetFocus(H(form));
    Pump(0);
  }
};

struct CueCase {
  const char* form;
  const char* control;
  // The window that shows the control's cue: itself, or the picture under a link.
  const char* paintedBy;
  // The design gives the focused control a look of its own (the lists), which a mouse user
  // sees too.
  bool designedFocusLook = false;
};

// Every control that takes the focus and draws itself, in all five windows.
const CueCase kCueCases[] = {
    {.form = "Form1",
     .control = "cxComboBox1",
     .paintedBy = "cxComboBox1",
     .designedFocusLook = true},
    {.form = "Form1", .control = "cxButton3", .paintedBy = "cxButton3"},
    {.form = "Form1", .control = "cxButton4", .paintedBy = "cxButton4"},
    {.form = "Form1", .control = "cxButton1", .paintedBy = "cxButton1"},
    {.form = "Form1", .control = "cxButton5", .paintedBy = "cxButton5"},
    {.form = "Form2", .control = "cxButton2", .paintedBy = "cxButton2"},
    {.form = "Form2", .control = "cxButton1", .paintedBy = "cxButton1"},
    {.form = "Form2", .control = "cxButton3", .paintedBy = "cxButton3"},
    {.form = "Form2", .control = "cxButton4", .paintedBy = "cxButton4"},
    {.form = "Form2",
     .control = "cxComboBox1",
     .paintedBy = "cxComboBox1",
     .designedFocusLook = true},
    {.form = "Form3", .control = "cxButton2", .paintedBy = "cxButton2"},
    {.form = "Form3", .control = "cxButton4", .paintedBy = "cxButton4"},
    {.form = "Form4", .control = "cxButton3", .paintedBy = "cxButton3"},
    {.form = "Form4", .control = "cxButton4", .paintedBy = "cxButton4"},
    {.form = "Form5", .control = "Image3", .paintedBy = "Image1"},
    {.form = "Form5", .control = "Image2", .paintedBy = "Image1"},
    {.form = "Form5", .control = "cxButton4", .paintedBy = "cxButton4"},
};

// A mouse user sees the designed look: focusing a control changes none of its pixels, unless
// the design gives it a focused look. Once the keyboard has been used in the window, the
// focused control differs from the unfocused one.
TEST_F(FocusCueTest, FocusShowsOnceTheKeyboardIsUsedAndNotBefore) {
  std::map<std::string, std::vector<const CueCase*>> byForm;
  for (const CueCase& c : kCueCases) byForm[c.form].push_back(&c);
  for (const auto& [formName, cases] : byForm) {
    widgets::Form& form = FormNamed(formName);
    ShowAndActivate(form);
    for (const bool keyboardUsed : {false, true}) {
      if (keyboardUsed) {
        // One Tab in the window; where it lands does not matter here.
        FocusNothing(form);
        Key(VK_TAB);
      }
      for (const CueCase* c : cases) {
        SCOPED_TRACE(formName + "." + c->control + (keyboardUsed ? " after Tab" : " no keyboard"));
        widgets::Control& control = *form.Find(c->control);
        const HWND painter = H(*form.Find(c->paintedBy));
        FocusNothing(form);
        const Snapshot unfocused(painter);
        SetFocus(H(control));
        ASSERT_TRUE(PumpUntil([&] { return GetFocus() == H(control); }));
        const int changed = Differing(unfocused, Snapshot(painter));
        if (keyboardUsed || c->designedFocusLook) {
          EXPECT_GT(changed, 0) << "the focused control looks unfocused";
        } else {
          EXPECT_EQ(0, changed) << "focus shows before the keyboard was used";
        }
      }
    }
    form.Hide();
    Pump(0);
  }
}

// Focused, the task list's text reads on its field: some of its pixels stand 4.5 : 1 from the
// field's own colour (a hot-light text as pale as the field reads as disabled).
TEST_F(FocusCueTest, FocusedTaskListTextReadsOnItsField) {
  ShowAndActivate(*nf::Form1);
  const HWND list = H(nf::Form1->cxComboBox1);
  SetFocus(list);
  ASSERT_TRUE(PumpUntil([&] { return GetFocus() == list; }));
  const Snapshot shot(list);
  // The field left of the drop button, the frame rows aside.
  const int right = shot.Width() - GetSystemMetrics(SM_CXVSCROLL) - 2;
  std::map<COLORREF, int> counts;
  for (int y = 2; y < shot.Height() - 2; ++y)
    for (int x = 2; x < right; ++x) ++counts[shot.At(x, y)];
  COLORREF field = 0;
  int most = 0;
  for (const auto& [color, n] : counts)
    if (n > most) most = n, field = color;
  int legible = 0;
  for (const auto& [color, n] : counts)
    if (Contrast(color, field) >= 4.5) legible += n;
  EXPECT_GE(legible, 20) << "text pixels readable on the field " << Hex(field);
}

// What Escape does to a window.
enum class Escape { Closes, StaysOpen };

struct EscapeCase {
  const char* form;
  Escape escape = Escape::Closes;
};

// Escape closes the options, about and chooser windows as their "x" does and the reminder
// as its OK button does; the main window has nothing to cancel.
TEST_F(FocusCueTest, EscapeClosesTheSecondaryWindows) {
  const EscapeCase cases[] = {
      {.form = "Form2"},
      {.form = "Form3"},
      {.form = "Form4"},
      {.form = "Form5"},
      {.form = "Form1", .escape = Escape::StaysOpen},
  };
  for (const EscapeCase& c : cases) {
    SCOPED_TRACE(c.form);
    widgets::Form& form = FormNamed(c.form);
    ShowAndActivate(form);
    Key(VK_ESCAPE);
    const bool staysOpen = c.escape == Escape::StaysOpen;
    EXPECT_EQ(staysOpen, form.Visible()) << "still shown, in the model";
    EXPECT_EQ(staysOpen, IsWindowVisible(H(form)) != FALSE) << "still shown, on the screen";
  }
  EXPECT_TRUE(nf::Form1->Visible());
}

// Escape in a dropped-down list closes the list, not the window.
TEST_F(FocusCueTest, EscapeInADroppedListOnlyClosesTheList) {
  ShowAndActivate(*nf::Form2);
  const HWND list = H(nf::Form2->cxComboBox1);
  SetFocus(list);
  SendMessageW(list, CB_SHOWDROPDOWN, TRUE, 0);
  ASSERT_TRUE(SendMessageW(list, CB_GETDROPPEDSTATE, 0, 0));
  Key(VK_ESCAPE);
  EXPECT_TRUE(nf::Form2->Visible());
  SendMessageW(list, CB_SHOWDROPDOWN, FALSE, 0);
}

// The about window's links are reached with Tab and open with Enter or Space.
TEST_F(FocusCueTest, AboutLinksOpenFromTheKeyboard) {
  ShowAndActivate(*nf::Form5);
  struct {
    const char* link;
    WPARAM key;
    const wchar_t* opens;
  } const cases[] = {
      {.link = "Image3", .key = VK_RETURN, .opens = L"mailto:author@nightfold.example.org"},
      {.link = "Image2", .key = VK_SPACE, .opens = L"https://nightfold.example.org"},
  };
  // From the "x", Tab goes round to the mail link first, then to the web site.
  SetFocus(H(nf::Form5->cxButton4));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.link);
    Key(VK_TAB);
    ASSERT_EQ(H(*nf::Form5->Find(c.link)), GetFocus());
    platform.shellExecutes.clear();
    Key(c.key);
    ASSERT_EQ(1u, platform.shellExecutes.size());
    EXPECT_TRUE(platform.shellExecutes[0].file == c.opens);
    EXPECT_TRUE(nf::Form5->Visible());
  }
}

// The donate button opens its page and leaves the keyboard focus where it was.
TEST_F(FocusCueTest, DonateClickLeavesTheFocusWhereItWas) {
  ShowAndActivate(*nf::Form1);
  const HWND start = H(nf::Form1->cxButton1);
  SetFocus(start);
  ASSERT_TRUE(PumpUntil([&] { return GetFocus() == start; }));
  const HWND donate = H(nf::Form1->JvTransparentButton1);
  RECT r{};
  GetClientRect(donate, &r);
  platform.shellExecutes.clear();
  SendMessageW(donate, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(r.right / 2, r.bottom / 2));
  SendMessageW(donate, WM_LBUTTONUP, 0, MAKELPARAM(r.right / 2, r.bottom / 2));
  Pump(50);
  EXPECT_EQ(1u, platform.shellExecutes.size());
  EXPECT_EQ(start, GetFocus());
  EXPECT_EQ(&nf::Form1->cxButton1, nf::Form1->FocusedControl());
}

// A window of the test's own, destroyed with the scope.
struct ScratchWindow {
  HWND hwnd;
  ~ScratchWindow() { DestroyWindow(hwnd); }
  HWND get() const { return hwnd; }
};

// A window opened from the tray menu is shown while the icon's hidden window is active;
// closed, it gives the activation back to the main window, not to a window the keyboard
// cannot use.
TEST_F(FocusCueTest, ClosingAWindowOpenedFromTheTrayReturnsToTheMainWindow) {
  ShowAndActivate(*nf::Form1);
  for (widgets::Form* form :
       {static_cast<widgets::Form*>(nf::Form2), static_cast<widgets::Form*>(nf::Form5)}) {
    SCOPED_TRACE(form->Name());
    // What the tray menu does before it opens: a hidden window of ours in the foreground.
    const ScratchWindow menuOwner{CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 0, 0, nullptr,
                                                  nullptr, nullptr, nullptr)};
    SetForegroundWindow(menuOwner.get());
    SetActiveWindow(menuOwner.get());
    Pump(0);
    ASSERT_NE(H(*nf::Form1), GetActiveWindow());
    ShowAndActivate(*form);
    SendMessageW(H(*form->Find("cxButton4")), BM_CLICK, 0, 0);
    EXPECT_FALSE(form->Visible());
    EXPECT_TRUE(PumpUntil([&] { return GetActiveWindow() == H(*nf::Form1); }))
        << "active: " << GetActiveWindow();
  }
}

}  // namespace
}  // namespace nf::test
