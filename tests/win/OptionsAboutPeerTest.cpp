// The options and about windows on real windows: the gradient about button, the images and
// link areas, and the note field's Enter filter against real typing and pasting.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "app/Startup.h"
#include "fake/FakePlatform.h"
#include "settings/Settings.h"
#include "ui/AboutWindow.h"
#include "ui/Forms.h"
#include "ui/OptionsWindow.h"
#include "widgets/Application.h"
#include "widgets/Image.h"
#include "widgets/win32/ApplyToWindow.h"
#include "widgets/win32/NativeLayer.h"
#include "widgets/win32/Paint.h"
#include "win/LayerFixture.h"
#include "win/Pump.h"

namespace nf::widgets::win32 {
namespace {

using test::H;
using test::Hex;
using test::Ref;
using test::Snapshot;

// Within one band of a gradient: a band is a few units from its neighbours.
bool Near(COLORREF expected, COLORREF got) { return test::Near(expected, got, 8); }

// One picture shown whole, cut, and with room to spare, plus an image that drags.
class PictureForm : public Form {
 public:
  // The square fills columns 30 to 39 and rows 20 to 29, so (29, 19) is the last navy pixel on the
  // way to it and (30, 20) the first yellow one. Both gradient ends are navy, so a sampled pixel
  // needs no tolerance.
  static Picture Squares() {
    // Navy with a yellow square in the bottom-right corner.
    return Picture{.width = 40,
                   .height = 30,
                   .from = colors::Navy,
                   .to = colors::Navy,
                   .shapes = {{.bounds = {30, 20, 10, 10}, .fill = colors::Yellow}}};
  }
  // The bounds set the three situations: 35 x 25 cuts the 40 x 30 picture and leaves 5 x 5 pixels
  // of the yellow square, 50 x 40 leaves 10 pixels free on the right and at the bottom, and 40 x
  // 30 fits exactly.
  explicit PictureForm(widgets::Application& app)
      : Form(app, Args{.name = "FormMain", .width = 200, .height = 200}),
        cut(Add<Image>("cut", Image::Args{.bounds = {10, 10, 35, 25}, .picture = Squares()})),
        roomy(Add<Image>("roomy", Image::Args{.bounds = {60, 10, 50, 40}, .picture = Squares()})),
        dragged(Add<Image>("dragged",
                           Image::Args{.bounds = {10, 100, 40, 30}, .picture = Squares()})) {}
  Image& cut;
  Image& roomy;
  Image& dragged;
};

class OptionsAboutPeerTest : public test::LayerTest {
 protected:
  void SetUp() override {
    app.SetTitle(L"Nightfold");
    app.CreateForm(main);
    CreateWithWindows(nf::Form2);
    CreateWithWindows(nf::Form5);
  }
  // The form pointers are globals and outlive the fixture, so they are forgotten here, once the
  // base class has finished its own teardown.
  void TearDown() override {
    LayerTest::TearDown();
    app::ForgetForms();
  }

  // A failed ASSERT returns from this helper only: the failure is recorded, but the calling test
  // goes on.
  void ShowAndActivate(Form& form) {
    form.Show();
    ASSERT_TRUE(PumpUntil([&] { return GetActiveWindow() == H(form); }));
  }
  // GetWindowRect answers in screen coordinates, so the result can go to GetPixel as it is.
  static POINT ScreenCentre(const Control& c) {
    RECT r{};
    GetWindowRect(H(c), &r);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }

  PictureForm* main = nullptr;
};

TEST_F(OptionsAboutPeerTest, AboutButtonIsAGradientButtonShowingItsState) {
  Button& about = nf::Form2->JvNavPanelButton2;
  const HWND button = H(about);
  wchar_t className[32] = {};
  GetClassNameW(button, className, 32);
  EXPECT_STREQ(L"Button", className);
  EXPECT_EQ(about.Caption(), WindowText(button));
  EXPECT_EQ(BS_OWNERDRAW, GetWindowLongPtrW(button, GWL_STYLE) & BS_TYPEMASK);
  ShowAndActivate(*nf::Form2);
  nf::Form2->cxComboBox1.SetFocus();

  const COLORREF line = RGB(124, 124, 148);
  struct Case {
    const char* name;
    std::function<void()> enter, leave;
    COLORREF top;
  };
  // The cases capture this rectangle by reference and it is read only once, so the window must not
  // move while they run.
  RECT r{};
  GetWindowRect(button, &r);
  // Each leave undoes its enter, so every case starts from the resting look. The held state is set
  // by message alone, with the pointer still parked outside the button.
  const Case cases[] = {
      {"rest", [] {}, [] {}, GetSysColor(COLOR_HOTLIGHT)},
      {"pointer over it", [&] { SetCursorPos(r.left + 2, (r.top + r.bottom) / 2); },
       [&] { SetCursorPos(r.right + 100, r.top - 100); }, RGB(255, 251, 219)},
      {"held down", [&] { SendMessageW(button, BM_SETSTATE, TRUE, 0); },
       [&] { SendMessageW(button, BM_SETSTATE, FALSE, 0); }, RGB(221, 159, 56)},
  };
  // The resting case does nothing on entering, so the pointer has to be off the button before the
  // loop starts.
  SetCursorPos(r.right + 100, r.top - 100);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.enter();
    // Its first band, give or take the bands that 29 rows have no room for.
    EXPECT_TRUE(PumpUntil([&] { return Near(c.top, Snapshot(button).At(2, 0)); }))
        << "expected " << Hex(c.top) << " on top, got " << Hex(Snapshot(button).At(2, 0));
    const Snapshot shot(button);
    // Row 28 is the last of the button's 29 rows. The line keeps one colour in all three states,
    // while the top row changes.
    EXPECT_COLOR(line, shot.At(2, 28)) << "the line along the bottom";
    EXPECT_NE(shot.At(2, 0), shot.At(2, 14)) << "bands, not one colour";
    c.leave();
  }

  // The caption starts 4 px in from the left, whatever its length.
  about.SetCaption(L"MM");
  // Columns gives the first and last column holding the text colour. A caption as short as this
  // one has to end before column 60, which text placed further to the right would not.
  const auto [first, last] = Snapshot(button).Columns(GetSysColor(COLOR_WINDOWTEXT));
  EXPECT_GE(first, 4);
  EXPECT_LT(last, 60);
}

TEST_F(OptionsAboutPeerTest, ImageDrawsItsPictureUnscaledFromTheTopLeftCutAtItsBounds) {
  const Snapshot cut(H(main->cut));
  EXPECT_COLOR(Ref(colors::Navy), cut.At(0, 0));
  // This point tells cutting from scaling. Squeezed into 35 x 25, the yellow square would start
  // near column 26 and row 17, and (29, 19) would already be yellow.
  EXPECT_COLOR(Ref(colors::Navy), cut.At(29, 19));
  EXPECT_COLOR(Ref(colors::Yellow), cut.At(30, 20));
  EXPECT_COLOR(Ref(colors::Yellow), cut.At(34, 24));

  // Beyond the picture the form shows.
  const Snapshot roomy(H(main->roomy));
  EXPECT_COLOR(Ref(colors::Yellow), roomy.At(39, 29));
  // Column 40 is the first one past the picture, and (49, 39) is the last pixel of the image's
  // bounds.
  EXPECT_COLOR(Ref(colors::White), roomy.At(40, 29));
  EXPECT_COLOR(Ref(colors::White), roomy.At(49, 39));

  // A link area draws nothing of its own.
  const Snapshot link(H(nf::Form5->Image3));
  EXPECT_COLOR(Snapshot::kUntouched, link.At(0, 0));
  EXPECT_COLOR(Snapshot::kUntouched, link.At(92, 16));
}

TEST_F(OptionsAboutPeerTest, LinkAreasLieOverThePictureAndClickOnce) {
  ShowAndActivate(*nf::Form5);
  Pump(100);
  Image& picture = nf::Form5->Image1;
  struct Area {
    Image& image;
    POINT at;  // in the window
    HCURSOR cursor;
  };
  // With a null instance LoadCursorW returns the system's shared cursor, so comparing its handle
  // with the one from GetCursor is enough.
  const Area areas[] = {{nf::Form5->Image2, {100, 150}, LoadCursorW(nullptr, IDC_HAND)},
                        {nf::Form5->Image3, {100, 100}, LoadCursorW(nullptr, IDC_HAND)},
                        {picture, {300, 200}, LoadCursorW(nullptr, IDC_ARROW)}};
  for (const Area& a : areas) {
    SCOPED_TRACE(a.image.Name());
    POINT at = a.at;
    ClientToScreen(H(*nf::Form5), &at);
    // The hit test shows which window would get the mouse here: a link area has to win over the
    // picture beneath it.
    EXPECT_EQ(H(a.image), WindowFromPoint(at));
    SendMessageW(H(a.image), WM_SETCURSOR, reinterpret_cast<WPARAM>(H(a.image)),
                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(a.cursor, GetCursor());
  }

  // On the screen the picture shows through the link area.
  POINT at = ScreenCentre(nf::Form5->Image3);
  POINT inPicture = at;
  ScreenToClient(H(picture), &inPicture);
  // A snapshot of the link area holds only what that area paints itself, which is nothing, so the
  // combined result has to be read from the screen.
  const HDC screen = GetDC(nullptr);
  const COLORREF shown = GetPixel(screen, at.x, at.y);
  ReleaseDC(nullptr, screen);
  EXPECT_COLOR(Snapshot(H(picture)).At(inPicture.x, inPicture.y), shown);

  struct Case {
    const char* name;
    UINT down, up;
    POINT release;
    size_t opens;
  };
  const Case cases[] = {
      {"left press and release", WM_LBUTTONDOWN, WM_LBUTTONUP, {5, 5}, 1},
      {"released outside", WM_LBUTTONDOWN, WM_LBUTTONUP, {-5, 40}, 0},
      {"right button", WM_RBUTTONDOWN, WM_RBUTTONUP, {5, 5}, 0},
  };
  const HWND mail = H(nf::Form5->Image3);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The platform keeps adding to its record, so it is emptied for each case to count that case's
    // opens alone.
    platform.shellExecutes.clear();
    SendMessageW(mail, c.down, c.down == WM_LBUTTONDOWN ? MK_LBUTTON : MK_RBUTTON,
                 MAKELPARAM(5, 5));
    // Coordinates are relative to the link area, also when the release is outside it. MAKELPARAM
    // keeps 16 bits of each, so -5 travels as 0xFFFB and is -5 again only when read as a signed
    // value.
    SendMessageW(mail, c.up, 0, MAKELPARAM(c.release.x, c.release.y));
    Pump(0);
    // This has to stop the test on a mismatch, because the lines below read the first element.
    ASSERT_EQ(c.opens, platform.shellExecutes.size());
    if (c.opens) {
      EXPECT_EQ(reinterpret_cast<WindowHandle>(H(*nf::Form5)), platform.shellExecutes[0].owner);
      // Searching backwards from position 0 can match only at the start, so 0 means that the text
      // begins with the prefix.
      EXPECT_EQ(0u, platform.shellExecutes[0].file.rfind(L"mailto:", 0));
    }
    // Whatever the button and wherever the release, no window may be left holding the mouse
    // capture.
    EXPECT_EQ(nullptr, GetCapture());
  }
}

TEST_F(OptionsAboutPeerTest, APressThatGivesUpThePointerIsNoClick) {
  int clicks = 0;
  main->dragged.OnClick = [&] { ++clicks; };
  // What a window drag does first.
  main->dragged.OnMouseDown = [](int) { ReleaseCapture(); };
  const HWND image = H(main->dragged);
  SendMessageW(image, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  SendMessageW(image, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  EXPECT_EQ(0, clicks);

  // The same two messages without the handler do count, which takes the total from 0 to 1.
  main->dragged.OnMouseDown = nullptr;
  SendMessageW(image, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  SendMessageW(image, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  EXPECT_EQ(1, clicks);
}

TEST_F(OptionsAboutPeerTest, NoteTakesPastedLineBreaksButNoTypedEnter) {
  ShowAndActivate(*nf::Form2);
  TextEdit& memo = nf::Form2->cxMemo1;
  const HWND field = H(memo);
  SetFocus(field);

  // Keys as the keyboard sends them: the message loop makes the characters.
  for (WPARAM key : {WPARAM{'A'}, WPARAM{VK_RETURN}, WPARAM{'B'}}) {
    // Posted rather than sent: a sent key message goes straight to the window procedure and never
    // passes the loop that translates it into a character.
    PostMessageW(field, WM_KEYDOWN, key, 1);
    // Repeat count 1, with bit 30 for a key that was down before and bit 31 for its release.
    PostMessageW(field, WM_KEYUP, key, 1 | (1u << 30) | (1u << 31));
  }
  Pump(50);
  // The letters are lower case because Shift is not down. Enter leaves no trace in the text, only
  // the single beep checked next.
  EXPECT_EQ(L"ab", memo.Text());
  EXPECT_EQ(std::vector<std::string>{"MessageBeep(0x0)"},
            platform.CallsStartingWith("MessageBeep"));

  // The clipboard is opened for a real window because EmptyClipboard makes that window the owner,
  // and with no owner SetClipboardData fails.
  ASSERT_TRUE(OpenClipboard(H(*nf::Form2)));
  EmptyClipboard();
  const std::wstring pasted = L"\r\nsecond line";
  // Clipboard memory has to be movable, and CF_UNICODETEXT ends with a null: 13 characters take 14
  // units here.
  HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, (pasted.size() + 1) * sizeof(wchar_t));
  std::copy_n(pasted.c_str(), pasted.size() + 1, static_cast<wchar_t*>(GlobalLock(data)));
  GlobalUnlock(data);
  // From here on the system owns the memory, so the test must not free it.
  SetClipboardData(CF_UNICODETEXT, data);
  CloseClipboard();
  SendMessageW(field, WM_PASTE, 0, 0);
  EXPECT_EQ(L"ab\r\nsecond line", memo.Text());
  EXPECT_EQ(2, SendMessageW(field, EM_GETLINECOUNT, 0, 0));
  // Still the one beep from the typed Enter: the pasted line break added none.
  EXPECT_EQ(1u, platform.CallsStartingWith("MessageBeep").size());
}

// The note holds what the settings file can keep, whichever way the text comes, and what the
// field shows is what the model holds (and the close saves).
TEST_F(OptionsAboutPeerTest, NoteHoldsWhatTheFieldShowsUpToItsLimit) {
  ShowAndActivate(*nf::Form2);
  TextEdit& memo = nf::Form2->cxMemo1;
  const HWND field = H(memo);
  const size_t limit = 2047;
  EXPECT_EQ(limit, static_cast<size_t>(SendMessageW(field, EM_GETLIMITTEXT, 0, 0)));

  const std::wstring full(limit, L'7');
  struct Way {
    const char* name;
    std::function<void(const std::wstring&)> put;
  };
  const Way ways[] = {
      {"set from code", [&](const std::wstring& t) { memo.SetText(t); }},
      {"sent by another program",
       [&](const std::wstring& t) {
         SendMessageW(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(t.c_str()));
       }},
  };
  struct Case {
    std::wstring put, held;
  };
  const Case cases[] = {
      {L"Meeting at five", L"Meeting at five"},
      {full + L"89", full},
      // A character of two units across the limit goes whole.
      {std::wstring(limit - 1, L'7') + L"\U0001F600", std::wstring(limit - 1, L'7')},
      {L"", L""},
  };
  for (const Way& way : ways) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(way.name) + ", " + std::to_string(c.put.size()) + " units");
      way.put(c.put);
      EXPECT_EQ(c.held.size(), memo.Text().size());
      EXPECT_TRUE(memo.Text() == c.held);
      EXPECT_TRUE(WindowText(field) == c.held);
    }
  }

  // Typing: refused at the limit, taken below it.
  memo.SetText(full);
  SetFocus(field);
  SendMessageW(field, EM_SETSEL, limit, limit);
  SendMessageW(field, WM_CHAR, L'8', 1);
  EXPECT_TRUE(memo.Text() == full);
  SendMessageW(field, EM_SETSEL, limit - 1, limit);
  SendMessageW(field, WM_CHAR, L'8', 1);
  EXPECT_TRUE(memo.Text() == std::wstring(limit - 1, L'7') + L"8");
}

// The about button is a painted button in the classic look: a click opens the about window and
// leaves the keyboard focus where it was, so that Enter does not open it again.
TEST_F(OptionsAboutPeerTest, AboutButtonLeavesTheFocusWhereItWas) {
  ShowAndActivate(*nf::Form2);
  const HWND about = H(nf::Form2->JvNavPanelButton2);
  for (Control* before : {static_cast<Control*>(&nf::Form2->cxMemo1),
                          static_cast<Control*>(&nf::Form2->cxComboBox1)}) {
    SCOPED_TRACE(before->Name());
    before->SetFocus();
    ASSERT_TRUE(PumpUntil([&] { return GetFocus() == H(*before); }));
    bool aboutShown = false;
    // Prepared before the click, because the click does not return until the about window has
    // closed. This step looks at that window from inside and then closes it through its button.
    test::InsideModal step([&] {
      aboutShown = IsWindowVisible(H(*nf::Form5)) != FALSE;
      SendMessageW(H(nf::Form5->cxButton4), BM_CLICK, 0, 0);
    });
    // If the step fails to close the window, the click below would wait for ever. A timer without
    // a window is served by whichever message loop is running, so it can end the wait after 5
    // seconds. Its callback can capture nothing and reaches the form through the global.
    const UINT_PTR watchdog = SetTimer(nullptr, 0, 5000, [](HWND, UINT, UINT_PTR, DWORD) {
      ADD_FAILURE() << "the about window did not close";
      nf::Form5->Hide();
    });
    RECT r{};
    GetClientRect(about, &r);
    SendMessageW(about, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(r.right / 2, r.bottom / 2));
    SendMessageW(about, WM_LBUTTONUP, 0, MAKELPARAM(r.right / 2, r.bottom / 2));
    KillTimer(nullptr, watchdog);
    EXPECT_TRUE(aboutShown);
    EXPECT_TRUE(PumpUntil([&] { return GetActiveWindow() == H(*nf::Form2); }));
    // Time for any late focus change to arrive, so that the checks see the final state.
    Pump(50);
    EXPECT_EQ(H(*before), GetFocus());
    // The form's own record of the focused control has to agree with the system's focus.
    EXPECT_EQ(before, nf::Form2->FocusedControl());
  }
}

}  // namespace
}  // namespace nf::widgets::win32
