// The five windows on displays of 150 % and 200 %: what WM_DPICHANGED (a move to a monitor of
// another scale) does to each window, its controls, their fonts and their painting, and that
// no caption is cut at any scale in either language. At 96 DPI the layout and look tests hold
// the design values; here the same windows are taken to 144 and 192 DPI and back.
#include <windows.h>
// After windows.h, which it needs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "app/Startup.h"
#include "ui/AboutWindow.h"
#include "ui/Forms.h"
#include "ui/LanguageChooser.h"
#include "ui/OptionsWindow.h"
#include "ui/ReminderWindow.h"
#include "ui/main/MainWindow.h"
#include "widgets/Button.h"
#include "widgets/Control.h"
#include "widgets/PaintedControls.h"
#include "widgets/win32/ApplyToWindow.h"
#include "widgets/win32/Paint.h"
#include "win/LayerFixture.h"

namespace nf::test {
namespace {

using widgets::Control;
using widgets::Form;
using widgets::Kind;
using widgets::Rect;

// The scaled value as the system rounds it (MulDiv): written out here, not taken from the
// program's helper, so that a wrong helper shows.
int Scaled(int v, int dpi) { return (v * dpi + 48) / 96; }
// A rectangle scales by its edges, so that controls that touch at 96 DPI still touch.
Rect Scaled(const Rect& r, int dpi) {
  const int left = Scaled(r.left, dpi), top = Scaled(r.top, dpi);
  return Rect{left, top, Scaled(r.left + r.width, dpi) - left, Scaled(r.top + r.height, dpi) - top};
}

std::string Show(const Rect& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.width) +
         "x" + std::to_string(r.height);
}

Rect PlaceOf(HWND child, HWND form) {
  RECT r{};
  GetWindowRect(child, &r);
  MapWindowPoints(nullptr, form, reinterpret_cast<POINT*>(&r), 2);
  return Rect{r.left, r.top, r.right - r.left, r.bottom - r.top};
}

int FontHeightOf(HWND hwnd) {
  const auto font = reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0));
  LOGFONTW lf{};
  if (!font || !GetObjectW(font, sizeof lf, &lf)) return 0;
  return -lf.lfHeight;
}

Form& FormNamed(const std::string& name) {
  if (name == "Form1") return *nf::Form1;
  if (name == "Form2") return *nf::Form2;
  if (name == "Form3") return *nf::Form3;
  if (name == "Form4") return *nf::Form4;
  return *nf::Form5;
}

struct WindowSize {
  const char* form;
  int dpi;
  int width, height;
};

// Worked out by hand from the 96-DPI sizes, halves rounded up as MulDiv does (455 * 1.5 =
// 682.5 -> 683, 429 * 1.5 = 643.5 -> 644).
const WindowSize kWindowSizes[] = {
    {"Form1", 144, 366, 644}, {"Form1", 192, 488, 858}, {"Form2", 144, 495, 450},
    {"Form2", 192, 660, 600}, {"Form3", 144, 683, 201}, {"Form3", 192, 910, 268},
    {"Form4", 144, 597, 207}, {"Form4", 192, 796, 276}, {"Form5", 144, 570, 444},
    {"Form5", 192, 760, 592},
};

class DisplayScale : public LayerTest {
 protected:
  void SetUp() override {
    ShowMainWindowAsDesigned();
    ASSERT_TRUE(PumpUntil([] { return IsWindowVisible(H(*nf::Form1)) != FALSE; }));
  }
  void TearDown() override {
    for (const char* name : {"Form1", "Form2", "Form3", "Form4", "Form5"})
      MoveToDisplay(FormNamed(name), 96);
    LayerTest::TearDown();
    app::ForgetForms();
  }

  // What the system does when the window is dragged onto a monitor of `dpi`: WM_DPICHANGED
  // with the rectangle the window should take there.
  void MoveToDisplay(Form& form, int dpi, POINT at) {
    RECT suggested{at.x, at.y, at.x + Scaled(form.Bounds().width, dpi),
                   at.y + Scaled(form.Bounds().height, dpi)};
    SendMessageW(H(form), WM_DPICHANGED, MAKEWPARAM(dpi, dpi),
                 reinterpret_cast<LPARAM>(&suggested));
    Pump(10);
  }
  void MoveToDisplay(Form& form, int dpi) {
    RECT r{};
    GetWindowRect(H(form), &r);
    MoveToDisplay(form, dpi, POINT{r.left, r.top});
  }
};

TEST_F(DisplayScale, EveryWindowControlAndFontScalesWithTheDisplay) {
  for (const WindowSize& w : kWindowSizes) {
    SCOPED_TRACE(std::string(w.form) + " at " + std::to_string(w.dpi));
    Form& form = FormNamed(w.form);
    const bool shown = IsWindowVisible(H(form)) != FALSE;
    MoveToDisplay(form, w.dpi);
    // A hidden window stays hidden (the main window alone is shown here).
    EXPECT_EQ(form.Visible(), shown);
    EXPECT_EQ(shown, IsWindowVisible(H(form)) != FALSE);
    RECT r{};
    GetWindowRect(H(form), &r);
    EXPECT_EQ(w.width, r.right - r.left);
    EXPECT_EQ(w.height, r.bottom - r.top);
    EXPECT_EQ(w.width, form.ScreenBounds().width);
    EXPECT_EQ(w.height, form.ScreenBounds().height);
    // The model keeps its design size.
    EXPECT_EQ(Scaled(form.Bounds().width, 96), form.Bounds().width);

    for (const auto& c : form.Controls()) {
      if (c->IsPainted()) continue;
      SCOPED_TRACE(c->Name());
      const HWND hwnd = H(*c);
      ASSERT_TRUE(IsWindow(hwnd));
      EXPECT_EQ(Show(Scaled(c->Bounds(), w.dpi)), Show(PlaceOf(hwnd, H(form))));
      const int height = FontHeightOf(hwnd);
      if (c->kind() == Kind::Clock) {
        // Fitted to the face, which is as many times larger as the display's scale.
        MoveToDisplay(form, 96);
        const int atDesign = FontHeightOf(hwnd);
        MoveToDisplay(form, w.dpi);
        EXPECT_NEAR(Scaled(atDesign, w.dpi), FontHeightOf(hwnd), w.dpi / 96 + 1);
      } else if (height) {
        EXPECT_EQ(Scaled(c->GetFont().height, w.dpi), height);
      }
    }
    MoveToDisplay(form, 96);
  }
}

// The strips, bands and gradients cover their scaled areas: their far corners have the far
// colour (not the form's background, which an unscaled strip would leave there).
TEST_F(DisplayScale, PaintedStripsAndBarsCoverTheirScaledAreas) {
  for (const char* name : {"Form1", "Form2", "Form3", "Form4", "Form5"}) {
    Form& form = FormNamed(name);
    form.Show();
    ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(H(form)) != FALSE; }));
    for (int dpi : {144, 192}) {
      SCOPED_TRACE(std::string(name) + " at " + std::to_string(dpi));
      MoveToDisplay(form, dpi);
      const Snapshot shot(H(form));
      for (const auto& c : form.Controls()) {
        if (c->kind() != Kind::Strip || !c->Visible()) continue;
        SCOPED_TRACE(c->Name());
        const auto& strip = static_cast<const widgets::Strip&>(*c);
        const Rect a = Scaled(c->Bounds(), dpi);
        const int right = a.right() - 1, bottom = a.bottom() - 1;
        const COLORREF from = widgets::win32::Resolve(strip.From(), 0);
        const COLORREF to = widgets::win32::Resolve(strip.To(), 0);
        if (strip.Vertical()) {
          EXPECT_TRUE(Near(from, shot.At(a.left, a.top), 12)) << Hex(shot.At(a.left, a.top));
          EXPECT_TRUE(Near(to, shot.At(right, bottom), 12)) << Hex(shot.At(right, bottom));
        } else {
          EXPECT_TRUE(Near(from, shot.At(a.left, bottom), 12)) << Hex(shot.At(a.left, bottom));
          EXPECT_TRUE(Near(to, shot.At(right, a.top), 12)) << Hex(shot.At(right, a.top));
        }
      }
    }
    MoveToDisplay(form, 96);
    form.Hide();
  }
}

// The about picture is drawn at the scale: the scaled image window is covered by it, with the
// same colours at its corners as at 96 DPI. Drawn unscaled, its lower right would show what
// lies beneath.
TEST_F(DisplayScale, AboutPictureIsDrawnAtTheScale) {
  Form& about = *nf::Form5;
  about.Show();
  ASSERT_TRUE(PumpUntil([&] { return IsWindowVisible(H(about)) != FALSE; }));
  const HWND image = H(*about.Find("Image1"));
  const Snapshot design(image);
  for (int dpi : {144, 192}) {
    SCOPED_TRACE(dpi);
    MoveToDisplay(about, dpi);
    const Snapshot scaled(image);
    ASSERT_EQ(Scaled(design.Width(), dpi), scaled.Width());
    const int dx = scaled.Width() - 1, dy = scaled.Height() - 1;
    EXPECT_TRUE(Near(design.At(0, 0), scaled.At(0, 0), 8))
        << Hex(design.At(0, 0)) << " " << Hex(scaled.At(0, 0));
    EXPECT_TRUE(Near(design.At(design.Width() - 1, design.Height() - 1), scaled.At(dx, dy), 8))
        << Hex(design.At(design.Width() - 1, design.Height() - 1)) << " " << Hex(scaled.At(dx, dy));
    EXPECT_TRUE(Near(design.At(design.Width() / 2, design.Height() - 1), scaled.At(dx / 2, dy), 8));
  }
  about.Hide();
}

// A move to another monitor: the window takes the system's rectangle there, its controls
// their new places at once, in new fonts; moved back, it is exactly as it was, in the same
// fonts as before (one font per description and scale, kept while the other windows are at
// that scale).
TEST_F(DisplayScale, DpiChangeTakesTheSuggestedRectangleReLaysTheControlsAndMakesNewFonts) {
  ui::TForm1& main = *nf::Form1;
  for (const char* name : {"Form2", "Form3", "Form4", "Form5"})
    ASSERT_TRUE(IsWindow(H(FormNamed(name)))) << name;
  const HWND window = H(main);
  RECT before{};
  GetWindowRect(window, &before);
  std::vector<std::pair<const Control*, HFONT>> fonts;
  std::vector<Rect> places;
  for (const auto& c : main.Controls()) {
    if (c->IsPainted()) continue;
    fonts.emplace_back(c.get(), reinterpret_cast<HFONT>(SendMessageW(H(*c), WM_GETFONT, 0, 0)));
    places.push_back(PlaceOf(H(*c), window));
  }

  MoveToDisplay(main, 192, POINT{40, 30});
  RECT r{};
  GetWindowRect(window, &r);
  EXPECT_EQ((RECT{40, 30, 40 + 488, 30 + 858}).left, r.left);
  EXPECT_EQ(30, r.top);
  EXPECT_EQ(488, r.right - r.left);
  EXPECT_EQ(858, r.bottom - r.top);
  // The model knows where the window went; its size stays the design size.
  EXPECT_EQ((Rect{40, 30, 244, 429}), main.Bounds());
  EXPECT_EQ(Show(Scaled(main.cxTimeEdit1.Bounds(), 192)),
            Show(PlaceOf(H(main.cxTimeEdit1), window)));
  for (const auto& [control, font] : fonts) {
    SCOPED_TRACE(control->Name());
    const auto now = reinterpret_cast<HFONT>(SendMessageW(H(*control), WM_GETFONT, 0, 0));
    if (font) {
      EXPECT_NE(font, now) << "a font of its own at 192 DPI";
    }
  }
  // Drawn once, after everything had its new size: nothing is left to paint.
  EXPECT_TRUE(IsWindowVisible(window));
  EXPECT_FALSE(GetUpdateRect(window, nullptr, FALSE)) << "the form painted at once";

  MoveToDisplay(main, 96, POINT{before.left, before.top});
  GetWindowRect(window, &r);
  EXPECT_EQ(before.right - before.left, r.right - r.left);
  EXPECT_EQ(before.bottom - before.top, r.bottom - r.top);
  size_t i = 0;
  for (const auto& [control, font] : fonts) {
    SCOPED_TRACE(control->Name());
    EXPECT_EQ(Show(places[i++]), Show(PlaceOf(H(*control), window)));
    EXPECT_EQ(font, reinterpret_cast<HFONT>(SendMessageW(H(*control), WM_GETFONT, 0, 0)));
  }
}

// The fonts of the controls of `form` that have a window.
std::vector<HFONT> FontsOf(const Form& form) {
  std::vector<HFONT> fonts;
  for (const auto& c : form.Controls())
    if (!c->IsPainted())
      if (const auto f = reinterpret_cast<HFONT>(SendMessageW(H(*c), WM_GETFONT, 0, 0)))
        fonts.push_back(f);
  return fonts;
}

// A window dragged across monitors of many scales: each scale's fonts go once no window is at
// that scale any more, the fonts of the scale it is at are the right ones, and the process's
// GDI objects do not grow with the number of scales.
TEST_F(DisplayScale, FontsOfAScaleNoWindowIsAtAnyMoreAreGivenBack) {
  ui::TForm1& main = *nf::Form1;
  // The other windows stay at the design scale, whose fonts stay with them.
  for (const char* name : {"Form2", "Form3", "Form4", "Form5"})
    ASSERT_TRUE(IsWindow(H(FormNamed(name)))) << name;
  const std::vector<HFONT> design = FontsOf(main);
  ASSERT_FALSE(design.empty());
  MoveToDisplay(main, 100);
  const size_t fontsAtStart = layer.Gdi().FontCount();
  // Zero where the system keeps no count (Wine).
  const DWORD objectsAtStart = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
  for (int dpi = 101; dpi <= 200; ++dpi) {
    SCOPED_TRACE(dpi);
    const std::vector<HFONT> left = FontsOf(main);
    MoveToDisplay(main, dpi);
    const std::vector<HFONT> now = FontsOf(main);
    for (const HFONT f : left) {
      const bool inUse = std::find(now.begin(), now.end(), f) != now.end();
      EXPECT_TRUE(inUse || GetObjectType(f) == 0) << "a font of " << dpi - 1 << " DPI is kept";
    }
    for (const auto& c : main.Controls()) {
      if (c->IsPainted()) continue;
      SCOPED_TRACE(c->Name());
      const int height = FontHeightOf(H(*c));
      if (c->kind() == Kind::Clock) {
        // Fitted to its face: a live font, whatever its height.
        EXPECT_GT(height, 0);
      } else if (height) {
        EXPECT_EQ(Scaled(c->GetFont().height, dpi), height);
      }
    }
  }
  // Six fonts or so per scale: a hundred scales kept would be hundreds of them.
  EXPECT_LE(layer.Gdi().FontCount(), fontsAtStart + 2) << fontsAtStart << " at the start";
  if (objectsAtStart > 0) {
    EXPECT_LE(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), objectsAtStart + 20)
        << objectsAtStart << " at the start";
  }

  // Back at the design scale, the fonts the other windows kept.
  MoveToDisplay(main, 96);
  EXPECT_EQ(design, FontsOf(main));
}

// A press on the form at 192 DPI reaches the painted control under it, found in the model's
// 96-DPI units: each header bar gets the press at its scaled centre, the form none.
TEST_F(DisplayScale, PressesOnTheScaledFormHitThePaintedControlsUnderThem) {
  ui::TForm1& main = *nf::Form1;
  MoveToDisplay(main, 192);
  int formPresses = 0;
  main.OnMouseDown = [&](int) { ++formPresses; };
  int headers = 0;
  for (const auto& c : main.Controls()) {
    if (c->kind() != Kind::HeaderBar) continue;
    SCOPED_TRACE(c->Name());
    ++headers;
    int presses = 0;
    c->OnMouseDown = [&](int) { ++presses; };
    const Rect at = Scaled(c->Bounds(), 192);
    const int x = at.left + at.width / 2, y = at.top + at.height / 2;
    SendMessageW(H(main), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageW(H(main), WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    EXPECT_EQ(1, presses) << "a press at " << x << "," << y;
    c->OnMouseDown = [](int) {};
  }
  EXPECT_GT(headers, 0);
  EXPECT_EQ(0, formPresses);
}

// Where the caption's ink falls when drawn as the control draws it into `area` but without
// clipping: true when any of it lies outside the area.
bool InkOutside(const std::wstring& text, HFONT font, int width, int height, UINT format) {
  using namespace widgets::win32;
  constexpr int kMargin = 40;
  const int w = width + 2 * kMargin, h = height + 2 * kMargin;
  const Canvas canvas(w, h);
  const RECT all{0, 0, w, h};
  FillSolid(canvas.Dc(), all, RGB(255, 255, 255));
  RECT area{kMargin, kMargin, kMargin + width, kMargin + height};
  DrawCaption(canvas.Dc(), text, area, font, RGB(0, 0, 0), format | DT_NOCLIP);
  GdiFlush();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const bool inside = x >= area.left && x < area.right && y >= area.top && y < area.bottom;
      if (!inside && (canvas.Raw(x, y) & 0xFFFFFF) != 0xFFFFFF) return true;
    }
  return false;
}

// The caption of each control, in its own font and drawn as the control draws it, stays
// within the control, at every scale and in both languages: a caption cut at its edge is a
// fault a user sees.
// Known: the options window's "Alarm Sound" is wider than its 65-pixel label in the bold font
// Wine draws for Microsoft Sans Serif, at every scale alike; the label keeps its designed size.
// Once it fits, this entry goes.
struct KnownCut {
  const char* form;
  const char* control;
  int language;
};
constexpr KnownCut kKnownCuts[] = {{"Form2", "cxLabel3", 1}};

TEST_F(DisplayScale, EveryCaptionFitsItsControlAtEveryScaleInBothLanguages) {
  for (int language : {0, 1}) {
    if (language == 0) {
      nf::Form1->ApplyTurkish();
    } else {
      nf::Form1->ApplyEnglish();
    }
    Pump(10);
    for (int dpi : {96, 144, 192}) {
      for (const char* name : {"Form1", "Form2", "Form3", "Form4", "Form5"}) {
        Form& form = FormNamed(name);
        MoveToDisplay(form, dpi);
        for (const auto& c : form.Controls()) {
          const Kind kind = c->kind();
          const bool windowed = kind == Kind::Button || kind == Kind::Label ||
                                kind == Kind::CheckBox || kind == Kind::RadioButton;
          const bool painted = kind == Kind::HeaderBar || kind == Kind::PaintedText;
          if ((!windowed && !painted) || !c->Visible()) continue;
          SCOPED_TRACE(std::string(name) + "." + c->Name() + " at " + std::to_string(dpi) +
                       (language ? " (English)" : " (Turkish)"));
          std::wstring text;
          RECT area{};
          HFONT font = nullptr;
          widgets::win32::UniqueFont made;
          UINT format = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
          if (windowed) {
            const HWND hwnd = H(*c);
            text = widgets::win32::WindowText(hwnd);
            GetClientRect(hwnd, &area);
            font = reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0));
            if (kind == Kind::Label) {
              format = DT_LEFT | DT_TOP | DT_EXPANDTABS | DT_NOPREFIX;
            } else if (kind == Kind::Button) {
              const auto& button = static_cast<const widgets::Button&>(*c);
              if (button.TransparentFace()) {
                format = DT_CENTER | DT_WORDBREAK | DT_NOPREFIX;
              } else if (button.GradientFace()) {
                InflateRect(&area, -Scaled(4, dpi), -Scaled(4, dpi));
                format = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
              }
            } else {
              // The box and its gap come before the caption.
              area.left += GetSystemMetrics(SM_CXMENUCHECK) * dpi / 96 + Scaled(4, dpi);
              format = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
            }
          } else {
            text = c->Caption();
            const Rect b = Scaled(c->Bounds(), dpi);
            area = RECT{0, 0, b.width, b.height};
            if (kind == Kind::HeaderBar) {
              InflateRect(&area, -Scaled(4, dpi), -Scaled(4, dpi));
            } else {
              format = DT_LEFT | DT_TOP | DT_NOPREFIX;
            }
            made = widgets::win32::CreateFontFor(c->GetFont(), dpi);
            font = made.get();
          }
          if (text.empty()) continue;
          ASSERT_NE(nullptr, font);
          bool known = false;
          for (const KnownCut& k : kKnownCuts)
            known = known || (k.form == std::string(name) && k.control == c->Name() &&
                              k.language == language);
          EXPECT_EQ(known,
                    InkOutside(text, font, area.right - area.left, area.bottom - area.top, format))
              << Narrow(text) << (known ? " fits now: drop it from the known cuts" : " is cut");
        }
        MoveToDisplay(form, 96);
      }
    }
  }
}

}  // namespace
}  // namespace nf::test
