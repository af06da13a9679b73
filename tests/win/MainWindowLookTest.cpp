// The main window as it is built and drawn: every control's place, font and colours, the tab
// order, the donate button's states, the task list's focused look and the balloon hints.
#include <windows.h>
// After windows.h, which it needs.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/Startup.h"
#include "ui/Forms.h"
#include "ui/OptionsWindow.h"
#include "ui/main/MainWindow.h"
#include "widgets/PaintedControls.h"
#include "widgets/win32/ApplyToWindow.h"
#include "widgets/win32/HintController.h"
#include "widgets/win32/SystemLook.h"
#include "win/LayerFixture.h"

namespace nf::widgets {
// Readable in a failure.
void PrintTo(const Rect& r, std::ostream* os) {
  *os << r.left << "," << r.top << " " << r.width << "x" << r.height;
}
}  // namespace nf::widgets

namespace nf::widgets::win32 {
namespace {

using test::H;
using test::Hex;
using test::Ref;
using test::Snapshot;

// Within one band of a gradient.
bool Near(COLORREF expected, COLORREF got) { return test::Near(expected, got, 10); }

COLORREF Sys(int index) { return GetSysColor(index); }

class MainWindowLook : public test::LayerTest {
 protected:
  void SetUp() override {
    ShowMainWindowAsDesigned();
    ASSERT_TRUE(PumpUntil([] { return GetActiveWindow() == H(*nf::Form1); }));
    ParkPointer();
  }
  void TearDown() override {
    LayerTest::TearDown();
    app::ForgetForms();
  }

  ui::TForm1& F() { return *nf::Form1; }
  void ParkPointer() {
    RECT r{};
    GetWindowRect(H(F()), &r);
    SetCursorPos(r.right + 200, r.bottom + 100);
    Pump(20);
  }
  void PointAt(const Control& c, int x, int y) {
    POINT p{x, y};
    ClientToScreen(H(c), &p);
    SetCursorPos(p.x, p.y);
  }
};

enum class Weight { Regular, Bold };
enum class Underline { None, Underlined };
enum class Charset { Default, Turkish };  // the character set the font was requested with
constexpr auto Regular = Weight::Regular;
constexpr auto Underlined = Underline::Underlined;
constexpr auto Turkish = Charset::Turkish;

struct FontSeen {
  std::wstring face;
  int height;
  Weight weight = Weight::Bold;
  Underline underline = Underline::None;
  Charset charset = Charset::Default;
};

std::optional<FontSeen> FontOf(HWND hwnd) {
  const auto font = reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0));
  LOGFONTW lf{};
  if (!font || !GetObjectW(font, sizeof lf, &lf)) return std::nullopt;
  return FontSeen{.face = lf.lfFaceName,
                  .height = -lf.lfHeight,
                  .weight = lf.lfWeight >= FW_BOLD ? Weight::Bold : Regular,
                  .underline = lf.lfUnderline != 0 ? Underlined : Underline::None,
                  .charset = lf.lfCharSet == TURKISH_CHARSET ? Turkish : Charset::Default};
}

TEST_F(MainWindowLook, EveryControlInItsPlaceWithItsFontAndColours) {
  const HWND form = H(F());
  EXPECT_FALSE(GetWindowLongPtrW(form, GWL_EXSTYLE) & WS_EX_TOPMOST) << "not on top";
  RECT formRect{};
  GetWindowRect(form, &formRect);
  EXPECT_EQ(244, formRect.right - formRect.left);
  EXPECT_EQ(429, formRect.bottom - formRect.top);

  struct Windowed {
    Control& control;
    Rect bounds;
    FontSeen font;
    std::optional<COLORREF> face;  // the pixel at (2, 2) at rest, where the control owns it
    COLORREF text;                 // a colour its caption or value shows in
  };
  // clang-format off
  const Windowed windowed[] = {
      {F().cxButton3, {152, 48, 33, 17}, {.face = L"Microsoft Sans Serif", .height = 19},
       Ref(colors::SkyBlue), Sys(COLOR_WINDOWTEXT)},
      {F().cxButton4, {184, 48, 41, 17},
       {.face = L"Microsoft Sans Serif", .height = 19, .weight = Regular},
       Ref(colors::SkyBlue), Sys(COLOR_WINDOW)},
      {F().JvClock1, {24, 112, 193, 33}, {.face = L"Arial", .height = 0},
       Ref(colors::White), Ref(colors::Maroon)},
      {F().cxTimeEdit1, {16, 184, 209, 42}, {.face = L"Arial", .height = 29, .charset = Turkish},
       Sys(COLOR_WINDOW), Sys(COLOR_WINDOWTEXT)},
      {F().cxComboBox1, {24, 272, 193, 24}, {.face = L"Microsoft Sans Serif", .height = 13},
       std::nullopt, Sys(COLOR_WINDOWTEXT)},
      {F().cxButton1, {16, 312, 209, 41},
       {.face = L"Arial Black", .height = 24, .charset = Turkish},
       Ref(colors::SkyBlue), Sys(COLOR_WINDOWTEXT)},
      {F().cxButton5, {16, 360, 209, 17}, {.face = L"Microsoft Sans Serif", .height = 11},
       Ref(colors::SkyBlue), Sys(COLOR_WINDOW)},
      {F().JvTransparentButton1, {0, 375, 242, 50},
       {.face = L"Comic Sans MS", .height = 13, .underline = Underlined, .charset = Turkish},
       std::nullopt, Ref(colors::Red)},
  };
  // clang-format on
  F().cxComboBox1.SetItemIndex(0);
  for (const Windowed& w : windowed) {
    SCOPED_TRACE(w.control.Name());
    const HWND hwnd = H(w.control);
    ASSERT_TRUE(hwnd);
    RECT r{};
    GetWindowRect(hwnd, &r);
    MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&r), 2);
    EXPECT_EQ(w.bounds, (Rect{r.left, r.top, r.right - r.left, r.bottom - r.top}));
    EXPECT_TRUE(IsWindowEnabled(hwnd));
    EXPECT_TRUE(IsWindowVisible(hwnd));
    if (w.font.height > 0) {
      // The time field's font is its edit's, where the digits are.
      const HWND shown = w.control.kind() == Kind::TimeEdit
                             ? FindWindowExW(hwnd, nullptr, L"Edit", nullptr)
                             : hwnd;
      const auto font = FontOf(shown);
      ASSERT_TRUE(font);
      EXPECT_EQ(w.font.face, font->face);
      EXPECT_EQ(w.font.height, font->height);
      EXPECT_EQ(w.font.weight == Weight::Bold, font->weight == Weight::Bold) << "bold";
      EXPECT_EQ(w.font.underline == Underlined, font->underline == Underlined) << "underlined";
      EXPECT_EQ(w.font.charset == Turkish, font->charset == Turkish) << "Turkish character set";
    } else {
      // The clock fits its font to its face: only the face and the weight are fixed.
      EXPECT_EQ(w.font.face, w.control.GetFont().face);
      EXPECT_TRUE(w.control.GetFont().bold);
      EXPECT_TRUE(w.control.GetFont().turkishCharset);
    }
    const Snapshot shot(hwnd);
    if (w.face) {
      EXPECT_COLOR(*w.face, shot.At(2, 2));
    }
    EXPECT_GT(shot.Count(w.text), 3) << "no " << Hex(w.text) << " in the caption";
  }

  // The painted parts: strips and header bars, their gradient ends, read off the form.
  struct Painted {
    const char* name;
    POINT top, bottom;  // a point in the first and in the last row (or column)
    COLORREF from, to;
  };
  const Painted painted[] = {
      {"top strip", {3, 0}, {3, 40}, Ref(colors::Maroon), Sys(COLOR_GRADIENTINACTIVECAPTION)},
      {"title header", {12, 7}, {12, 39}, Ref(colors::Black), Sys(COLOR_HOTLIGHT)},
      {"clock header", {20, 80}, {20, 112}, Sys(COLOR_HOTLIGHT), Ref(colors::SkyBlue)},
      {"time header", {20, 144}, {20, 176}, Sys(COLOR_HOTLIGHT), Ref(colors::SkyBlue)},
      {"task header", {20, 232}, {20, 264}, Sys(COLOR_HOTLIGHT), Ref(colors::SkyBlue)},
      {"left strip", {0, 200}, {6, 200}, Ref(colors::StripFrom), Ref(colors::StripTo)},
      {"right strip", {237, 200}, {243, 200}, Ref(colors::StripFrom), Ref(colors::StripTo)},
      {"bottom strip", {240, 422}, {240, 428}, Ref(colors::StripFrom), Ref(colors::StripTo)},
      {"background", {12, 300}, {230, 300}, Ref(colors::White), Ref(colors::White)},
  };
  const Snapshot shot(form);
  for (const Painted& p : painted) {
    SCOPED_TRACE(p.name);
    EXPECT_TRUE(Near(p.from, shot.At(p.top.x, p.top.y))) << Hex(shot.At(p.top.x, p.top.y));
    EXPECT_TRUE(Near(p.to, shot.At(p.bottom.x, p.bottom.y)))
        << Hex(shot.At(p.bottom.x, p.bottom.y));
  }
  // Captions in white on the bars; the title keeps its name.
  struct Caption {
    const HeaderBar& bar;
    const wchar_t* text;
    FontSeen font;
  };
  const Caption captions[] = {
      {F().JvNavPanelHeader4, L"Nightfold", {.face = L"Comic Sans MS", .height = 21}},
      {F().JvNavPanelHeader1, L"Sistem Saati", {.face = L"Arial", .height = 16}},
      {F().JvNavPanelHeader2, L"İşlem Saati", {.face = L"Arial", .height = 16}},
      {F().JvNavPanelHeader3, L"İşlem Türü", {.face = L"Arial", .height = 16}},
  };
  for (const Caption& c : captions) {
    SCOPED_TRACE(c.bar.Name());
    EXPECT_EQ(c.text, c.bar.Caption());
    EXPECT_EQ(c.font.face, c.bar.GetFont().face);
    EXPECT_EQ(c.font.height, c.bar.GetFont().height);
    EXPECT_TRUE(c.bar.GetFont().bold);
    int white = 0;
    const Rect& b = c.bar.Bounds();
    for (int y = b.top; y < b.bottom(); ++y)
      for (int x = b.left; x < b.right(); ++x) white += shot.At(x, y) == RGB(255, 255, 255);
    EXPECT_GT(white, 20);
  }
}

TEST_F(MainWindowLook, TabAndShiftTabFollowTheTabOrder) {
  const std::vector<Control*> order = {&F().cxComboBox1, &F().cxTimeEdit1, &F().cxButton3,
                                       &F().cxButton4,   &F().cxButton1,   &F().cxButton5};
  const auto focusedControl = [&]() -> Control* {
    const HWND focus = GetFocus();
    for (Control* c : order)
      if (H(*c) == focus || IsChild(H(*c), focus)) return c;
    return nullptr;
  };
  const auto press = [&](bool shift) {
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_SHIFT] = shift ? 0x80 : 0;
    SetKeyboardState(keys);
    MSG msg{GetFocus(), WM_KEYDOWN, VK_TAB, 0, 0, {}};
    layer.Dispatch(msg);
    keys[VK_SHIFT] = 0;
    SetKeyboardState(keys);
  };
  SetFocus(H(F().cxButton5));
  for (size_t i = 0; i < order.size(); ++i) {
    press(false);
    EXPECT_EQ(order[i], focusedControl()) << "Tab " << i + 1;
  }
  for (size_t i = order.size() - 1; i > 0; --i) {
    press(true);
    EXPECT_EQ(order[i - 1], focusedControl()) << "Shift+Tab to " << i - 1;
  }
  EXPECT_EQ(order, F().TabOrder());
}

TEST_F(MainWindowLook, DonateButtonShowsThroughAtRestAndFramesItselfUnderThePointer) {
  Button& donate = F().JvTransparentButton1;
  const HWND button = H(donate);
  EXPECT_EQ(BS_OWNERDRAW, GetWindowLongPtrW(button, GWL_STYLE) & BS_TYPEMASK);
  struct Case {
    const char* name;
    std::function<void()> enter, leave;
    COLORREF top, bottom;  // the pixels in the middle of the top and the bottom row
    COLORREF caption;      // the caption's colour
    COLORREF absent;       // the colour of the other state's caption
  };
  // At rest the form shows through: white above, the bottom strip under its last row.
  Snapshot strip(H(F()));
  const COLORREF stripRow = strip.At(120, 375 + 49);
  ASSERT_NE(Sys(COLOR_BTNSHADOW), stripRow);
  // The left strip of the form shows under its left end.
  EXPECT_TRUE(Near(Ref(colors::StripFrom), Snapshot(button).At(0, 25)))
      << Hex(Snapshot(button).At(0, 25));
  const Case cases[] = {
      {"rest", [] {}, [] {}, Ref(colors::White), stripRow, Ref(colors::Red), Ref(colors::Aqua)},
      {"pointer over it", [&] { PointAt(donate, 120, 25); }, [&] { ParkPointer(); },
       Sys(COLOR_BTNHIGHLIGHT), Sys(COLOR_BTNSHADOW), Ref(colors::Aqua), Ref(colors::Red)},
      {"held down",
       [&] {
         PointAt(donate, 120, 25);
         SendMessageW(button, BM_SETSTATE, TRUE, 0);
       },
       [&] {
         SendMessageW(button, BM_SETSTATE, FALSE, 0);
         ParkPointer();
       },
       Sys(COLOR_BTNSHADOW), Sys(COLOR_BTNHIGHLIGHT), Ref(colors::Aqua), Ref(colors::Red)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.enter();
    EXPECT_TRUE(PumpUntil([&] {
      const Snapshot s(button);
      return s.At(120, 0) == c.top && s.At(120, 49) == c.bottom;
    })) << "edges "
        << Hex(Snapshot(button).At(120, 0)) << " " << Hex(Snapshot(button).At(120, 49));
    const Snapshot shot(button);
    EXPECT_GT(shot.Count(c.caption), 10);
    EXPECT_EQ(0, shot.Count(c.absent));
    EXPECT_COLOR(Ref(colors::White), shot.At(120, 3)) << "no face of its own";
    // Word-wrapped and centred: the caption spans more than one line and keeps off the edges.
    const auto [first, last] = shot.Columns(c.caption);
    EXPECT_GT(first, 8);
    EXPECT_LT(last, 233);
    EXPECT_NEAR(first, 242 - 1 - last, 12);
    c.leave();
  }

  // The hand over it.
  PointAt(donate, 120, 25);
  Pump(50);
  SendMessageW(button, WM_SETCURSOR, reinterpret_cast<WPARAM>(button),
               MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
  EXPECT_EQ(LoadCursorW(nullptr, IDC_HAND), GetCursor());
  ParkPointer();
}

TEST_F(MainWindowLook, TaskListShowsItsFocusedLookAndTheLanguageListItsMaroonBorder) {
  F().cxComboBox1.SetItemIndex(0);
  const HWND list = H(F().cxComboBox1);
  const auto shot = [&] { return Snapshot(list); };
  // Unfocused: a thin flat border, a raised drop button, the text in window-text colour.
  SetFocus(H(F().cxButton1));
  EXPECT_TRUE(PumpUntil([&] { return shot().At(100, 0) == Sys(COLOR_BTNSHADOW); }))
      << Hex(shot().At(100, 0));
  const Snapshot rest = shot();
  EXPECT_COLOR(Sys(COLOR_BTNSHADOW), rest.At(0, 12));
  EXPECT_COLOR(Sys(COLOR_WINDOW), rest.At(1, 12));
  EXPECT_GT(rest.Count(Sys(COLOR_WINDOWTEXT)), 10);
  const int buttonLeft = 193 - 1 - GetSystemMetrics(SM_CXVSCROLL);
  EXPECT_NE(Sys(COLOR_BTNFACE), rest.At(buttonLeft, 12)) << "a raised edge on the drop button";

  // Focused: no border, a flat drop button, the text in hot-light where hot-light reads on
  // the field (4.5 : 1); where it does not (Wine's grey), a readable text instead.
  SetFocus(list);
  EXPECT_TRUE(PumpUntil([&] { return shot().At(100, 0) == Sys(COLOR_WINDOW); }))
      << Hex(shot().At(100, 0));
  const Snapshot focused = shot();
  EXPECT_COLOR(Sys(COLOR_WINDOW), focused.At(0, 12));
  EXPECT_COLOR(Sys(COLOR_BTNFACE), focused.At(193 - GetSystemMetrics(SM_CXVSCROLL), 12));
  if (widgets::win32::Legible(Sys(COLOR_HOTLIGHT), Sys(COLOR_WINDOW))) {
    EXPECT_GT(focused.Count(Sys(COLOR_HOTLIGHT)), 10);
  } else {
    EXPECT_GT(focused.Count(Sys(COLOR_WINDOWTEXT)), 10);
  }

  // The options window's language list: a maroon border while it has the focus.
  nf::Form2->cxComboBox1.SetItemIndex(1);
  nf::Form2->Show();
  ASSERT_TRUE(PumpUntil([] { return GetActiveWindow() == H(*nf::Form2); }));
  const HWND language = H(nf::Form2->cxComboBox1);
  SetFocus(language);
  EXPECT_TRUE(PumpUntil([&] { return Snapshot(language).At(100, 0) == Ref(colors::Maroon); }))
      << Hex(Snapshot(language).At(100, 0));
  EXPECT_COLOR(Ref(colors::Maroon), Snapshot(language).At(0, 12));
  SetFocus(H(nf::Form2->cxButton4));
  EXPECT_TRUE(PumpUntil([&] { return Snapshot(language).At(100, 0) == Sys(COLOR_BTNSHADOW); }));
  nf::Form2->Close();
}

TEST_F(MainWindowLook, MovingSnapsWhereThePointerWouldPutTheWindowNearAWorkAreaEdge) {
  const HWND form = H(F());
  RECT work{};
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
  SetWindowPos(form, nullptr, 300, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  const POINT grip{360, 220};
  SetCursorPos(grip.x, grip.y);
  SendMessageW(form, WM_ENTERSIZEMOVE, 0, 0);
  struct Case {
    const char* name;
    int left, top;                  // where the pointer would put the window
    int expectedLeft, expectedTop;  // where it goes
  };
  const int right = work.right - 244;
  const int bottom = work.bottom - 429;
  const Case cases[] = {
      {"left 5, top 12", work.left + 5, work.top + 12, work.left, work.top + 12},
      // Out of the snap by small steps, though the rectangle handed in is the snapped one.
      {"left 9", work.left + 9, work.top + 12, work.left, work.top + 12},
      {"left 10", work.left + 10, work.top + 12, work.left + 10, work.top + 12},
      {"right 12, bottom 5", right - 12, bottom - 5, right - 12, bottom},
      {"right 0, bottom 9", right, bottom - 9, right, bottom},
      {"right -5 (beyond), bottom 10", right + 5, bottom - 10, right, bottom - 10},
  };
  RECT handedIn{};
  GetWindowRect(form, &handedIn);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetCursorPos(grip.x + c.left - 300, grip.y + c.top - 200);
    RECT r = handedIn;
    SendMessageW(form, WM_MOVING, WMSZ_TOP, reinterpret_cast<LPARAM>(&r));
    EXPECT_EQ((Rect{c.expectedLeft, c.expectedTop, 244, 429}),
              (Rect{r.left, r.top, r.right - r.left, r.bottom - r.top}));
    handedIn = r;
  }
  SendMessageW(form, WM_EXITSIZEMOVE, 0, 0);
}

TEST_F(MainWindowLook, HintsAreBalloonsWithTheInfoIconOneForAllWindows) {
  HintController& hints = layer.WindowOf(F())->Hints();
  EXPECT_EQ(&hints, &layer.WindowOf(*nf::Form2)->Hints()) << "one balloon for the program";
  const auto shownText = [&]() -> std::wstring {
    const HWND tip = hints.hwnd();
    if (!tip || !IsWindowVisible(tip)) return L"";
    return WindowText(tip);
  };
  // The start button has its hint from the start; the "-" button none until a language is
  // applied, and then shows nothing.
  PointAt(F().cxButton1, 100, 20);
  EXPECT_TRUE(PumpUntil([&] { return shownText() == L"Başlatır olayı"; }, 5000))
      << test::Narrow(shownText());
  const HWND tip = hints.hwnd();
  // The information icon: blue on the left of the balloon, where a plain tooltip has only text.
  RECT balloon{};
  GetWindowRect(tip, &balloon);
  int blue = 0;
  RECT icon{LONG_MAX, LONG_MAX, LONG_MIN, LONG_MIN};
  {
    const HDC screen = GetDC(nullptr);
    for (int y = balloon.top; y < balloon.bottom; ++y)
      for (int x = balloon.left; x < balloon.left + 40 && x < balloon.right; ++x) {
        const COLORREF c = GetPixel(screen, x, y);
        if (GetBValue(c) <= 150 || GetRValue(c) >= 100) continue;
        ++blue;
        icon = RECT{std::min(icon.left, LONG{x}), std::min(icon.top, LONG{y}),
                    std::max(icon.right, LONG{x + 1}), std::max(icon.bottom, LONG{y + 1})};
      }
    ReleaseDC(nullptr, screen);
  }
  EXPECT_GT(blue, 20) << "no information icon on the balloon";
  // The icon at 16 x 16: its blue takes most of that square and never more.
  EXPECT_GE(icon.right - icon.left, 10);
  EXPECT_LE(icon.right - icon.left, 16);
  EXPECT_GE(icon.bottom - icon.top, 10);
  EXPECT_LE(icon.bottom - icon.top, 16);
  // No title line: as high as one line of the hint font and the balloon's stem and margins.
  EXPECT_LT(balloon.bottom - balloon.top, 70);
  // Curved corners and a stem pointing at the pointer: the balloon's shape leaves out the four
  // corners of its window and reaches the pointer.
  UniqueRegion shape(CreateRectRgn(0, 0, 0, 0));
  ASSERT_NE(ERROR, GetWindowRgn(tip, shape.get()));
  const int w = balloon.right - balloon.left, h = balloon.bottom - balloon.top;
  for (const POINT corner : {POINT{0, 0}, POINT{w - 1, 0}, POINT{0, h - 1}, POINT{w - 1, h - 1}})
    EXPECT_FALSE(PtInRegion(shape.get(), corner.x, corner.y)) << corner.x << "," << corner.y;
  POINT pointer{};
  GetCursorPos(&pointer);
  EXPECT_TRUE(PtInRegion(shape.get(), pointer.x - balloon.left, pointer.y - balloon.top))
      << "the stem's tip at the pointer";
  ParkPointer();
  EXPECT_TRUE(PumpUntil([&] { return shownText().empty(); }, 5000));
  ASSERT_TRUE(F().cxButton3.Hint().empty());
  PointAt(F().cxButton3, 15, 8);
  Pump(1500);
  EXPECT_EQ(L"", shownText()) << test::Narrow(shownText());
  F().cxButton3.SetHint(L"Tepsiye küçült");
  ParkPointer();
  PointAt(F().cxButton3, 15, 8);
  EXPECT_TRUE(PumpUntil([&] { return shownText() == L"Tepsiye küçült"; }, 5000))
      << test::Narrow(shownText());
  ParkPointer();
}

}  // namespace
}  // namespace nf::widgets::win32
