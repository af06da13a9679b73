// The keyboard focus: the model follows the native focus, Tab walks the tab order.
#include "win/PeerFixture.h"

namespace nf::widgets::win32 {
namespace {

TEST_F(WidgetPeerTest, FocusFollowsTheNativeFocusAndTheTabOrder) {
  ShowForm();
  const auto tab = [&](bool shift) {
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_SHIFT] = shift ? 0x80 : 0;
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
    bool shift;
    Control* expected;
    HWND native;
  };
  const Step steps[] = {
      {false, &form->time, field},           {false, &form->start, H(form->start)},
      {false, &form->other, H(form->other)}, {false, &form->combo, H(form->combo)},
      {true, &form->other, H(form->other)},  {true, &form->start, H(form->start)},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.expected->Name());
    tab(s.shift);
    EXPECT_EQ(s.native, GetFocus());
    EXPECT_EQ(s.expected, form->FocusedControl());
  }

  // Disabled controls are passed over; the focus leaves a control that is disabled.
  form->time.SetEnabled(false);
  form->combo.SetFocus();
  tab(false);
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
