// What the controls draw: bands, button faces, the disabled time field, hot backgrounds, the
// label's shadow.
#include "win/PeerFixture.h"

namespace nf::widgets::win32 {
namespace {

class ControlPaintTest : public PeerTest {};

TEST_F(ControlPaintTest, PaintedControlChangesRepaintTheirArea) {
  ShowForm();
  const HWND hwnd = H(*form);
  UpdateWindow(hwnd);
  struct Case {
    const char* name;
    std::function<void()> act;
    RECT expected;  // empty: nothing to repaint
  };
  const Case cases[] = {
      {"header caption", [&] { form->header.SetCaption(L"Other"); }, {8, 24, 232, 56}},
      {"label caption", [&] { form->label.SetCaption(L"v2.0"); }, {8, 0, 93, 14}},
      {"same caption", [&] { form->label.SetCaption(L"v2.0"); }, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ValidateRect(hwnd, nullptr);
    c.act();
    RECT dirty{};
    GetUpdateRect(hwnd, &dirty, FALSE);
    EXPECT_TRUE(EqualRect(&c.expected, &dirty))
        << "expected " << c.expected.left << "," << c.expected.top << "-" << c.expected.right << ","
        << c.expected.bottom << ", got " << dirty.left << "," << dirty.top << "-" << dirty.right
        << "," << dirty.bottom;
  }
}

TEST_F(ControlPaintTest, FormPaintsStripsAndHeaderBars) {
  form->header.SetCaption(L"");  // plain bands, no text over them
  const Snapshot shot(H(*form));
  EXPECT_COLOR(Ref(colors::White), shot.At(230, 290)) << "background";
  // Vertical strip: first colour on top, second at the bottom.
  EXPECT_COLOR(Ref(kStripFrom), shot.At(200, 0));
  EXPECT_COLOR(Ref(kStripTo), shot.At(200, 19));
  // Left strip, default colours, left to right.
  EXPECT_COLOR(Ref(colors::StripFrom), shot.At(0, 200));
  EXPECT_COLOR(Ref(colors::StripTo), shot.At(7, 200));
  // Header: 32 bands over 32 rows, one colour per row.
  EXPECT_COLOR(Ref(kHeaderFrom), shot.At(100, 24));
  EXPECT_COLOR(Ref(kHeaderTo), shot.At(100, 55));
  EXPECT_COLOR(RGB(0x83, 0x83, 0x83), shot.At(100, 40));

  // A caption set later is painted over the bands, in the header's white font; the upper
  // half of the bar is dark, so white there is the text's.
  form->header.SetCaption(L"MMMM");
  const Snapshot withText(H(*form));
  int white = 0;
  for (int x = 8; x < 232; ++x)
    for (int y = 24; y < 40; ++y) white += withText.At(x, y) == Ref(colors::White);
  EXPECT_GT(white, 20);
}

TEST_F(ControlPaintTest, ButtonFaceShowsItsState) {
  ShowForm();
  const HWND button = H(form->other);
  const auto face = [&] { return Snapshot(button).At(2, 2); };

  form->combo.SetFocus();
  EXPECT_COLOR(Ref(colors::SkyBlue), face()) << "rest";
  form->other.SetFocus();
  EXPECT_COLOR(Ref(colors::Aqua), face()) << "focused";
  SendMessageW(button, BM_SETSTATE, TRUE, 0);
  EXPECT_COLOR(Ref(colors::Yellow), face()) << "pressed";
  SendMessageW(button, BM_SETSTATE, FALSE, 0);

  // The real pointer over the button makes it hot, leaving it ends that.
  RECT r{};
  GetWindowRect(button, &r);
  SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  EXPECT_TRUE(PumpUntil([&] { return face() == GetSysColor(COLOR_HOTLIGHT); }))
      << "expected the hot colour, got " << Hex(face());
  SetCursorPos(r.right + 50, r.bottom + 50);
  EXPECT_TRUE(PumpUntil([&] { return face() != GetSysColor(COLOR_HOTLIGHT); }))
      << "expected the hot colour to go when the pointer leaves";

  // Disabled without a colour of its own: the rest face with greyed text.
  form->other.SetEnabled(false);
  const Snapshot disabled(button);
  EXPECT_COLOR(Ref(colors::SkyBlue), disabled.At(2, 2));
  EXPECT_GT(disabled.Count(GetSysColor(COLOR_GRAYTEXT)), 0);
}

TEST_F(ControlPaintTest, DisabledTimeFieldShowsRedOnBlack) {
  auto& peer = static_cast<TimeEditPeer&>(PeerOf(form->time));
  form->time.SetValue(MakeTime(12, 34));
  form->time.SetEnabled(false);
  const auto fieldShown = [&] {
    return (GetWindowLongPtrW(peer.Field(), GWL_STYLE) & WS_VISIBLE) != 0;
  };
  EXPECT_FALSE(fieldShown());
  const Snapshot off(H(form->time));
  EXPECT_COLOR(Ref(colors::Black), off.At(1, 1));
  EXPECT_GT(off.Count(Ref(colors::Red)), 30) << "the digits in red";

  form->time.SetEnabled(true);
  EXPECT_TRUE(fieldShown());
  const Snapshot on(H(form->time));
  EXPECT_COLOR(GetSysColor(COLOR_WINDOW), on.At(1, 1));
  EXPECT_EQ(0, on.Count(Ref(colors::Red)));
}

TEST_F(ControlPaintTest, PointerOverAFieldGivesItTheHotBackground) {
  // A list box paints its field only while it is on the screen.
  ShowForm();
  const HWND field = static_cast<TimeEditPeer&>(PeerOf(form->time)).Field();
  struct Case {
    const char* name;
    HWND pointed;  // the window the pointer goes to, at `at`
    POINT at;
    HWND painted;  // the window whose pixel at `probe` shows the background
    POINT probe;
  };
  // The time field's background is its container's.
  const Case cases[] = {
      {"time field, pointer on the container", H(form->time), {1, 1}, H(form->time), {1, 1}},
      {"time field, pointer on the edit", field, {20, 5}, H(form->time), {1, 1}},
      {"drop-down list", H(form->combo), {6, 6}, H(form->combo), {6, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto probe = [&] { return Snapshot(c.painted).At(c.probe.x, c.probe.y); };
    SetCursorPos(1000, 700);
    EXPECT_TRUE(PumpUntil([&] { return probe() == GetSysColor(COLOR_WINDOW); }));
    POINT at = c.at;
    ClientToScreen(c.pointed, &at);
    SetCursorPos(at.x, at.y);
    EXPECT_TRUE(PumpUntil([&] { return probe() == Ref(colors::SkyBlue); }))
        << "expected the hot background, got " << Hex(probe());
    // A move that reaches the window while the pointer is elsewhere (as under a capture).
    SetCursorPos(1000, 700);
    SendMessageW(c.pointed, WM_MOUSEMOVE, 0, MAKELPARAM(c.at.x, c.at.y));
    EXPECT_COLOR(GetSysColor(COLOR_WINDOW), probe());
  }
}

TEST_F(ControlPaintTest, LabelShowsItsCaptionWithAShadowAndKeepsItsPresses) {
  TextForm* text = nullptr;
  CreateWithWindows(text);
  EXPECT_EQ("Static", ClassOf(H(text->label)));
  EXPECT_EQ("Note", Text(H(text->label)));
  text->label.SetCaption(L"Hatırlatma Notu");
  EXPECT_EQ("Hatırlatma Notu", Text(H(text->label)));

  const Snapshot shot(H(text->label));
  EXPECT_COLOR(Ref(colors::White), shot.At(119, 19)) << "the form's background";
  EXPECT_GT(shot.Count(Ref(colors::Navy)), 10) << "the shadow";

  int formPresses = 0;
  int labelPresses = 0;
  text->OnMouseDown = [&](int) { ++formPresses; };
  text->label.OnMouseDown = [&](int) { ++labelPresses; };
  SendMessageW(H(text->label), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
  SendMessageW(H(text->label), WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
  EXPECT_EQ(1, labelPresses);
  EXPECT_EQ(0, formPresses);
}

}  // namespace
}  // namespace nf::widgets::win32
