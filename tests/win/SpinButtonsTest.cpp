// A spin button held down steps again and again while the pointer stays on it, and not while
// it is elsewhere; the hold ends when the button comes up or another window takes the mouse.
#include "win/PeerFixture.h"

namespace nf::widgets::win32 {
namespace {

enum class Button { Up, Down };

class SpinButtonsTest : public PeerTest {
 protected:
  void SetUp() override {
    PeerTest::SetUp();
    ShowForm();
    form->time.SetValue(MakeTime(10, 20));
    field = static_cast<TimeEditPeer&>(PeerOf(form->time)).Field();
    SetFocus(field);
    SendMessageW(field, EM_SETSEL, 4, 4);  // in the minutes
  }

  HWND Container() const { return H(form->time); }
  RECT Area(Button which) {
    return static_cast<TimeEditPeer&>(PeerOf(form->time)).SpinRect(which == Button::Up ? 0 : 1);
  }
  // The middle of the button in the container's client coordinates.
  POINT Middle(Button which) {
    const RECT r = Area(which);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  // Puts the real pointer on the button.
  void PointTo(Button which) {
    POINT at = Middle(which);
    ClientToScreen(Container(), &at);
    SetCursorPos(at.x, at.y);
  }
  // Presses the button with the pointer on it.
  void Press(Button which) {
    PointTo(which);
    const POINT at = Middle(which);
    SendMessageW(Container(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
  }
  static void PointerAway() { SetCursorPos(1000, 700); }
  Millis Value() const { return form->time.Value(); }

  // Dispatches messages until `done` holds, for at most `ms`, counting the timer messages
  // that reach the container.
  bool PumpCountingTimers(const std::function<bool()>& done, DWORD ms = 5000) {
    const test::Dispatcher inner = Dispatcher();
    return test::PumpUntil(done, ms, [&](MSG& msg) {
      if (msg.message == WM_TIMER && msg.hwnd == Container()) ++containerTimers;
      inner(msg);
    });
  }
  // Dispatches messages while a timer of the test's own ticks `ticks` times every `period`
  // ms, with as many timer messages as come to the container counted meanwhile.
  void PumpTicks(int ticks, UINT period) {
    const UINT_PTR clock = SetTimer(nullptr, 0, period, nullptr);
    ASSERT_NE(0u, clock);
    int seen = 0;
    const test::Dispatcher inner = Dispatcher();
    test::PumpUntil([&] { return seen >= ticks; }, 5000,
                    [&](MSG& msg) {
                      if (msg.message == WM_TIMER && msg.hwnd == nullptr && msg.wParam == clock) {
                        ++seen;
                        return;
                      }
                      if (msg.message == WM_TIMER && msg.hwnd == Container()) ++containerTimers;
                      inner(msg);
                    });
    KillTimer(nullptr, clock);
    ASSERT_GE(seen, ticks) << "the test's own timer stopped ticking";
  }

  HWND field = nullptr;
  int containerTimers = 0;
};

TEST_F(SpinButtonsTest, HeldButtonRepeatsOnlyWhileThePointerIsOnIt) {
  Press(Button::Up);
  EXPECT_EQ(MakeTime(10, 21), Value()) << "one step at the press";
  EXPECT_EQ(Container(), GetCapture()) << "the container holds the mouse while pressed";
  EXPECT_TRUE(PumpCountingTimers([&] { return Value() >= MakeTime(10, 24); }))
      << "held, it steps again; got " << test::Narrow(FormatHourMinute(Value()));

  // Off the button the hold stays but steps no more.
  PointerAway();
  const Millis away = Value();
  const int before = containerTimers;
  EXPECT_TRUE(PumpCountingTimers([&] { return containerTimers >= before + 3; }))
      << "the hold's timer keeps running while the pointer is off the button";
  EXPECT_EQ(away, Value()) << "no step while the pointer is off the button";

  // Back on it, the steps go on from there.
  PointTo(Button::Up);
  const Millis back = Value();
  EXPECT_TRUE(PumpCountingTimers([&] { return Value() > back; }));
  SendMessageW(Container(), WM_LBUTTONUP, 0, 0);
}

TEST_F(SpinButtonsTest, HoldEndsWhenTheButtonComesUpOrTheMouseIsTaken) {
  struct Case {
    const char* name;
    Button button;
    Millis first;  // after the press
    std::function<void()> end;
  };
  const Case cases[] = {
      {"upper button released", Button::Up, MakeTime(10, 21),
       [&] { SendMessageW(Container(), WM_LBUTTONUP, 0, 0); }},
      {"lower button, mouse taken by the form", Button::Down, MakeTime(10, 19),
       [&] {
         SetCapture(H(*form));
         ReleaseCapture();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    form->time.SetValue(MakeTime(10, 20));
    Press(c.button);
    EXPECT_EQ(c.first, Value());
    EXPECT_TRUE(PumpCountingTimers([&] { return Value() != c.first; })) << "held, it repeats";
    c.end();
    EXPECT_NE(Container(), GetCapture());
    const Millis ended = Value();
    const int before = containerTimers;
    // Three times the quick repeat's period, with the pointer still on the button.
    PumpTicks(6, 40);
    EXPECT_EQ(before, containerTimers) << "the hold's timer is gone";
    EXPECT_EQ(ended, Value()) << "no step after the hold ended";
  }
}

// Transparent buttons (the armed look) leave the field's background under their arrows.
TEST_F(SpinButtonsTest, TransparentButtonsShowOnlyTheirArrows) {
  using Transparency = TimeEdit::ButtonTransparency;
  enum class Field { Enabled, Disabled };
  struct Case {
    const char* name;
    Transparency transparency;
    Field field = Field::Enabled;
    bool faces;        // button faces drawn
    COLORREF arrows;   // the arrows' colour
    COLORREF beneath;  // what shows between the arrows where no face is drawn
  };
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  ASSERT_NE(face, GetSysColor(COLOR_WINDOW)) << "the theme must tell a face from the field";
  PointerAway();
  const Case cases[] = {
      {"drawn normally", Transparency::None, Field::Enabled, true, GetSysColor(COLOR_BTNTEXT),
       face},
      {"transparent", Transparency::Always, Field::Enabled, false, GetSysColor(COLOR_BTNTEXT),
       GetSysColor(COLOR_WINDOW)},
      {"transparent on the armed field", Transparency::Always, Field::Disabled, false,
       GetSysColor(COLOR_GRAYTEXT), Ref(colors::Black)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    form->time.SetButtonTransparency(c.transparency);
    form->time.SetEnabled(c.field == Field::Enabled);
    const Snapshot shot(Container());
    for (const Button which : {Button::Up, Button::Down}) {
      const RECT r = Area(which);
      int faces = 0;
      int arrows = 0;
      for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
          faces += shot.At(x, y) == face;
          arrows += shot.At(x, y) == c.arrows;
        }
      EXPECT_EQ(c.faces, faces > 0)
          << "expected faces " << c.faces << ", got " << faces << " face pixels";
      EXPECT_GT(arrows, 3) << "the arrow, in " << Hex(c.arrows);
      EXPECT_COLOR(c.beneath, shot.At(r.left + 2, (r.top + r.bottom) / 2));
    }
  }
}

}  // namespace
}  // namespace nf::widgets::win32
