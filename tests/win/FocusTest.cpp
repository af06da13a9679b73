// The keyboard focus: the model follows the native focus, Tab walks the tab order.
#include "win/PeerFixture.h"

namespace nf::widgets::win32 {
namespace {

class FocusTest : public PeerTest {};

TEST_F(FocusTest, FocusFollowsTheNativeFocusAndTheTabOrder) {
  ShowForm();
  enum class Tab { Forward, Back };  // Tab, or Shift+Tab
  constexpr auto Forward = Tab::Forward;
  constexpr auto Back = Tab::Back;
  const auto tab = [&](Tab direction) {
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_SHIFT] = direction == Back ? 0x80 : 0;
    SetKeyboardState(keys);
    PostMessageW(GetFocus(), WM_KEYDOWN, VK_TAB, 0);
    Pump(0);
    keys[VK_SHIFT] = 0;
    SetKeyboardState(keys);
  };
  const HWND field = static_cast<TimeEditPeer&>(PeerOf(form->time)).Field();

  form->combo.SetFocus();
  EXPECT_EQ(H(form->combo), GetFocus()) << "focus from code reaches the window";
  struct Step {
    Tab direction;
    Control* expected;
    HWND native;
  };
  const Step steps[] = {
      {Forward, &form->time, field},           {Forward, &form->start, H(form->start)},
      {Forward, &form->other, H(form->other)}, {Forward, &form->combo, H(form->combo)},
      {Back, &form->other, H(form->other)},    {Back, &form->start, H(form->start)},
  };
  for (size_t i = 0; i < std::size(steps); ++i) {
    const Step& s = steps[i];
    SCOPED_TRACE(testing::Message() << "step " << i << ": " << (s.direction == Back ? "Shift+" : "")
                                    << "Tab to " << s.expected->Name());
    tab(s.direction);
    EXPECT_EQ(s.native, GetFocus());
    const Control* focused = form->FocusedControl();
    EXPECT_EQ(s.expected, focused) << "the focus is on " << (focused ? focused->Name() : "nothing");
  }

  // Disabled controls are passed over; the focus leaves a control that is disabled.
  form->time.SetEnabled(false);
  form->combo.SetFocus();
  tab(Forward);
  EXPECT_EQ(&form->start, form->FocusedControl());
  form->start.SetEnabled(false);
  EXPECT_EQ(nullptr, form->FocusedControl());

  // Activation elsewhere takes the focus out of the form; coming back restores it.
  form->combo.SetFocus();
  SetActiveWindow(layer.ApplicationWindow());
  EXPECT_EQ(nullptr, form->FocusedControl());
  PumpUntil([&] { return GetActiveWindow() == H(*form); });
  EXPECT_EQ(H(form->combo), GetFocus());
  EXPECT_EQ(&form->combo, form->FocusedControl());
}

}  // namespace
}  // namespace nf::widgets::win32
