// The options, reminder, language and about windows as the window system has them: where each
// control is, its font, the colours it owns, its state, the tab order and whether the window stays
// on top. Read from the real windows, so that a value changed anywhere on the way shows.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "app/Startup.h"
#include "fake/FakePlatform.h"
#include "ui/AboutWindow.h"
#include "ui/Forms.h"
#include "ui/LanguageChooser.h"
#include "ui/OptionsWindow.h"
#include "ui/ReminderWindow.h"
#include "ui/main/MainWindow.h"
#include "widgets/Application.h"
#include "widgets/PaintedControls.h"
#include "widgets/win32/Paint.h"
#include "win/LayerFixture.h"

namespace nf::test {
namespace {

using widgets::Control;
using widgets::Form;
using widgets::Kind;
using widgets::Rect;

// Colours as the window system has them here: hot-light and the window colours are the
// system's.
const COLORREF kSkyBlue = RGB(166, 202, 240);
const COLORREF kNavy = RGB(0, 0, 128);
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kStripFrom = RGB(118, 134, 183);
const COLORREF kStripTo = RGB(9, 61, 160);
// Read when the pins are built, so the expected values follow the colour scheme of the machine the
// test runs on.
COLORREF Sys(int index) { return GetSysColor(index); }

// A painted gradient need not reach its exact end colour at the outermost pixel, so its ends are
// compared with a tolerance of 12. The qualified call is needed, since this two-argument name
// hides the outer one.
bool Near(COLORREF a, COLORREF b) { return test::Near(a, b, 12); }

// How a control's colours are read.
enum class Colours {
  None,
  Asked,     // a system control: what its parent answers to WM_CTLCOLOR*
  Face,      // a flat button: its face at rest and the caption's colour among its pixels
  Text,      // a label: its text's and its shadow's colours among its pixels
  Vertical,  // a painted gradient from top to bottom
  Across,    // a painted gradient from left to right
};

enum class Weight { Regular, Bold };
constexpr auto Bold = Weight::Bold;
// Whether a window stays above the windows that do not.
enum class Layer { Normal, OnTop };

struct Pin {
  const char* name;
  Rect at;
  const wchar_t* face = nullptr;  // no font to check when null
  int size = 0;
  Weight weight = Weight::Regular;
  Colours colours = Colours::None;
  COLORREF first = 0, second = 0;  // text and background, face and caption, or from and to
  // Each bit in styleOn must be set and no bit in styleOff may be; zero checks nothing. The ES_
  // bits have their meaning only for edit controls.
  DWORD styleOn = 0, styleOff = 0;
  // DEFAULT_CHARSET here means that the character set is not compared.
  BYTE charset = DEFAULT_CHARSET;
};

struct WindowPins {
  const char* form;
  int width, height;
  std::vector<Pin> controls;
  std::vector<const char*> tabOrder;
  Layer layer = Layer::OnTop;
};

// `gradient`: Colours::Vertical or Colours::Across.
Pin Strip(const char* name, Rect at, Colours gradient) {
  return Pin{.name = name, .at = at, .colours = gradient, .first = kStripFrom, .second = kStripTo};
}
Pin Header(const char* name, Rect at) {
  return Pin{.name = name,
             .at = at,
             .colours = Colours::Vertical,
             .first = Sys(COLOR_HOTLIGHT),
             .second = kSkyBlue};
}
Pin XButton(Rect at) {
  return Pin{.name = "cxButton4",
             .at = at,
             .face = L"Microsoft Sans Serif",
             .size = 19,
             .colours = Colours::Face,
             .first = kSkyBlue,
             .second = Sys(COLOR_WINDOW)};
}
Pin FlatButton(const char* name, Rect at) {
  return Pin{.name = name,
             .at = at,
             .face = L"Microsoft Sans Serif",
             .size = 11,
             .weight = Bold,
             .colours = Colours::Face,
             .first = kSkyBlue,
             .second = Sys(COLOR_WINDOWTEXT)};
}
Pin FieldCaption(const char* name, Rect at) {
  return Pin{.name = name,
             .at = at,
             .face = L"Microsoft Sans Serif",
             .size = 11,
             .weight = Bold,
             .colours = Colours::Text,
             .first = Sys(COLOR_HOTLIGHT),
             .second = RGB(128, 128, 255)};
}
Pin Painted(const char* name, Rect at) { return Pin{.name = name, .at = at}; }

// clang-format off
std::vector<WindowPins> AllPins() {
  return {
      {"Form2", 330, 300,
       {Strip("JvOutlookSplitter1", {0, 0, 330, 33}, Colours::Vertical),
        Strip("JvOutlookSplitter4", {0, 33, 7, 258}, Colours::Across),
        Strip("JvOutlookSplitter2", {323, 33, 7, 258}, Colours::Across),
        Strip("JvOutlookSplitter3", {0, 291, 330, 9}, Colours::Vertical),
        Painted("Label1", {8, 0, 85, 14}),
        XButton({282, 0, 41, 17}),
        Header("JvNavPanelHeader1", {7, 17, 316, 33}),
        FieldCaption("cxLabel1", {8, 64, 72, 18}),
        {.name = "cxComboBox1",
         .at = {120, 64, 193, 24},
         .face = L"Microsoft Sans Serif",
         .size = 13},
        FieldCaption("cxLabel2", {8, 104, 94, 18}),
        {.name = "cxMemo1", .at = {120, 104, 193, 49}, .face = L"Microsoft Sans Serif", .size = 11,
         .colours = Colours::Asked, .first = Sys(COLOR_WINDOWTEXT), .second = Sys(COLOR_WINDOW),
         .styleOn = ES_MULTILINE | WS_VSCROLL, .styleOff = ES_READONLY},
        FieldCaption("cxLabel3", {8, 168, 65, 18}),
        {.name = "cxTextEdit1", .at = {120, 168, 193, 21}, .face = L"Microsoft Sans Serif", .size = 11,
         .colours = Colours::Asked, .first = Sys(COLOR_WINDOWTEXT), .second = Sys(COLOR_WINDOW),
         .styleOff = ES_READONLY | ES_MULTILINE},
        FlatButton("cxButton1", {216, 188, 49, 21}),
        FlatButton("cxButton2", {264, 188, 49, 21}),
        {.name = "loop", .at = {120, 192, 81, 17}, .face = L"Microsoft Sans Serif", .size = 11,
         .weight = Bold, .colours = Colours::Asked, .first = kNavy, .second = kWhite},
        FlatButton("cxButton3", {216, 220, 97, 29}),
        {.name = "JvNavPanelButton2", .at = {0, 264, 330, 29}, .face = L"Comic Sans MS",
         .size = 16, .weight = Bold, .charset = TURKISH_CHARSET}},
       {"cxComboBox1", "cxMemo1", "cxTextEdit1", "cxButton2", "cxButton1", "cxButton3", "cxButton4",
        "loop"}},
      {"Form3", 455, 134,
       {Strip("JvOutlookSplitter4", {0, 0, 455, 33}, Colours::Vertical),
        Strip("JvOutlookSplitter2", {0, 33, 7, 94}, Colours::Across),
        Strip("JvOutlookSplitter1", {448, 33, 7, 94}, Colours::Across),
        Strip("JvOutlookSplitter3", {0, 127, 455, 7}, Colours::Vertical),
        Painted("Label1", {8, 0, 85, 14}),
        XButton({408, 2, 41, 16}),
        Header("JvNavPanelHeader1", {7, 17, 441, 33}),
        {.name = "cxMemo1", .at = {16, 48, 425, 41}, .face = L"Microsoft Sans Serif", .size = 11,
         .weight = Bold, .colours = Colours::Asked, .first = kNavy, .second = Sys(COLOR_WINDOW),
         .styleOn = ES_READONLY | ES_MULTILINE | WS_VSCROLL, .styleOff = WS_BORDER},
        FlatButton("cxButton2", {176, 92, 105, 29})},
       {"cxMemo1", "cxButton2", "cxButton4"}},
      {"Form4", 398, 138,
       {Strip("JvOutlookSplitter4", {0, 0, 398, 33}, Colours::Vertical),
        Strip("JvOutlookSplitter2", {0, 33, 7, 98}, Colours::Across),
        Strip("JvOutlookSplitter1", {391, 33, 7, 98}, Colours::Across),
        Strip("JvOutlookSplitter3", {0, 131, 398, 7}, Colours::Vertical),
        Painted("Label1", {8, 0, 85, 14}),
        XButton({350, 0, 41, 17}),
        Header("JvNavPanelHeader1", {7, 17, 384, 33}),
        {.name = "s1", .at = {88, 64, 113, 17}, .face = L"Microsoft Sans Serif", .size = 11, .weight = Bold},
        {.name = "s2", .at = {232, 64, 113, 17}, .face = L"Microsoft Sans Serif", .size = 11,
         .weight = Bold},
        FlatButton("cxButton3", {152, 96, 97, 23})},
       {"s1", "s2", "cxButton3", "cxButton4"},
       Layer::Normal},
      {"Form5", 380, 296,
       {Strip("JvOutlookSplitter2", {0, 0, 380, 296}, Colours::Across),
        {.name = "Image1", .at = {8, 24, 361, 263}},
        {.name = "Image3", .at = {16, 88, 185, 33}},
        {.name = "Image2", .at = {16, 136, 185, 33}},
        Painted("Label1", {8, 8, 85, 14}),
        XButton({328, 2, 41, 16})},
       {"cxButton4"}},
  };
}
// clang-format on

Form& FormNamed(const std::string& name) {
  if (name == "Form2") return *nf::Form2;
  if (name == "Form3") return *nf::Form3;
  if (name == "Form4") return *nf::Form4;
  return *nf::Form5;
}

// Within the form's window.
Rect PlaceOf(HWND child, HWND form) {
  RECT r{};
  GetWindowRect(child, &r);
  // The rectangle is passed as two points, so the count must be 2; with 1 only the left and top
  // would be converted and the size would come out wrong.
  MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&r), 2);
  return Rect{r.left, r.top, r.right - r.left, r.bottom - r.top};
}

// One string such as "282,0 41x17" lets a single comparison cover all four numbers and makes a
// failure readable.
std::string Show(const Rect& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.width) +
         "x" + std::to_string(r.height);
}

class WindowLayout : public LayerTest {
 protected:
  void SetUp() override { ShowMainWindowAsDesigned(); }
  // Runs even when an assertion ended the test early. The forms are forgotten only after the
  // fixture's own teardown.
  void TearDown() override {
    LayerTest::TearDown();
    app::ForgetForms();
  }

  void CheckControl(const Pin& pin, Form& form) {
    SCOPED_TRACE(std::string(form.Name()) + "." + pin.name);
    Control* control = form.Find(pin.name);
    ASSERT_NE(nullptr, control);
    const HWND window = H(form);
    if (control->IsPainted()) {
      EXPECT_EQ(Show(pin.at), Show(control->Bounds()));
      const Snapshot shot(window);
      const Rect& a = pin.at;
      const int right = a.left + a.width - 1, bottom = a.top + a.height - 1;
      if (pin.colours == Colours::Vertical) {
        EXPECT_TRUE(Near(pin.first, shot.At(a.left, a.top)))
            << Hex(pin.first) << " at the top, got " << Hex(shot.At(a.left, a.top));
        EXPECT_TRUE(Near(pin.second, shot.At(right, bottom)))
            << Hex(pin.second) << " at the bottom, got " << Hex(shot.At(right, bottom));
      } else if (pin.colours == Colours::Across) {
        EXPECT_TRUE(Near(pin.first, shot.At(a.left, bottom)))
            << Hex(pin.first) << " on the left, got " << Hex(shot.At(a.left, bottom));
        EXPECT_TRUE(Near(pin.second, shot.At(right, a.top)))
            << Hex(pin.second) << " on the right, got " << Hex(shot.At(right, a.top));
      }
      return;
    }

    const HWND hwnd = H(*control);
    ASSERT_TRUE(IsWindow(hwnd));
    EXPECT_EQ(Show(pin.at), Show(PlaceOf(hwnd, window)));
    EXPECT_TRUE(IsWindowEnabled(hwnd));
    EXPECT_TRUE(IsWindowVisible(hwnd));
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(hwnd, GWL_STYLE));
    EXPECT_EQ(pin.styleOn, style & pin.styleOn);
    EXPECT_EQ(0u, style & pin.styleOff);

    if (pin.face) {
      const auto font = reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0));
      LOGFONTW lf{};
      ASSERT_TRUE(font && GetObjectW(font, sizeof lf, &lf));
      EXPECT_EQ(Narrow(pin.face), Narrow(lf.lfFaceName));
      EXPECT_EQ(pin.size, -lf.lfHeight);
      EXPECT_EQ(pin.weight == Bold, lf.lfWeight >= FW_BOLD) << "bold";
      if (pin.charset != DEFAULT_CHARSET) {
        EXPECT_EQ(pin.charset, lf.lfCharSet);
      }
    }

    switch (pin.colours) {
      case Colours::Asked: {
        const bool editable =
            control->kind() != Kind::CheckBox && !(style & ES_READONLY) && (style & WS_TABSTOP);
        widgets::win32::UniqueMemoryDc dc(CreateCompatibleDC(nullptr));
        SendMessageW(window, editable ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC,
                     reinterpret_cast<WPARAM>(dc.get()), reinterpret_cast<LPARAM>(hwnd));
        EXPECT_COLOR(pin.first, GetTextColor(dc.get())) << "text";
        EXPECT_COLOR(pin.second, GetBkColor(dc.get())) << "background";
        break;
      }
      case Colours::Face: {
        const Snapshot shot(hwnd);
        EXPECT_COLOR(pin.first, shot.At(1, 1)) << "face";
        EXPECT_GT(shot.Count(pin.second), 0) << "caption in " << Hex(pin.second);
        break;
      }
      case Colours::Text: {
        const Snapshot shot(hwnd);
        EXPECT_GT(shot.Count(pin.first), 0) << "text in " << Hex(pin.first);
        EXPECT_GT(shot.Count(pin.second), 0) << "shadow in " << Hex(pin.second);
        break;
      }
      default:
        break;
    }
  }

  // The controls the focus visits from the first of `order` on, pressing Tab each time.
  std::vector<std::string> TabWalk(Form& form, const std::vector<const char*>& order) {
    form.Find(order.front())->SetFocus();
    Pump(20);
    std::vector<std::string> seen;
    // The name is recorded before Tab is pressed, so the first entry is the control focused above.
    // For s1, s2, cxButton3, cxButton4 the first three presses are checked; where the fourth one
    // leads is not recorded.
    for (size_t i = 0; i < order.size(); ++i) {
      const HWND focus = GetFocus();
      // Stays as it is when the focus is on none of the listed controls, so a stray stop shows up
      // in the comparison.
      std::string name = "?";
      for (const char* n : order)
        if (HWND c = H(*form.Find(n)); c == focus || IsChild(c, focus)) name = n;
      seen.push_back(name);
      // Posted rather than sent, so that the key goes through the message loop, where dialog-style
      // Tab handling takes place. The 1 is the repeat count.
      PostMessageW(focus, WM_KEYDOWN, VK_TAB, 1);
      // Bits 30 and 31 mark the key as previously down and now released, as in a real key-up
      // message.
      PostMessageW(focus, WM_KEYUP, VK_TAB, 1 | (1u << 30) | (1u << 31));
      Pump(20);
    }
    return seen;
  }
};

TEST_F(WindowLayout, SecondaryWindowsAreAsDesigned) {
  for (const WindowPins& w : AllPins()) {
    SCOPED_TRACE(w.form);
    Form& form = FormNamed(w.form);
    // Colours at rest: the pointer is over none of the controls.
    SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 1, GetSystemMetrics(SM_CYSCREEN) - 1);
    form.Show();
    ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(H(form)) != FALSE; }));
    SetForegroundWindow(H(form));
    ASSERT_TRUE(PumpUntil([&] { return GetActiveWindow() == H(form); }));
    Pump(50);

    RECT r{};
    GetWindowRect(H(form), &r);
    EXPECT_EQ(w.width, r.right - r.left);
    EXPECT_EQ(w.height, r.bottom - r.top);
    EXPECT_EQ(w.layer == Layer::OnTop,
              (GetWindowLongPtrW(H(form), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0)
        << "stays on top";
    EXPECT_TRUE(IsWindowEnabled(H(form)));

    for (const Pin& pin : w.controls) CheckControl(pin, form);

    std::vector<std::string> expected(w.tabOrder.begin(), w.tabOrder.end());
    EXPECT_EQ(expected, TabWalk(form, w.tabOrder)) << "tab order";
    form.Hide();
  }
}

}  // namespace
}  // namespace nf::test
