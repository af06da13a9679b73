// Hints: balloons that follow the pointer and the model.
#include "win/PeerFixture.h"

namespace nf::widgets::win32 {
namespace {

class HintTest : public PeerTest {};

TEST_F(HintTest, HintsAreBalloonsFollowingThePointerAndTheModel) {
  ShowForm();
  HintController& hints = layer.WindowOf(*form)->Hints();
  const auto pointAt = [&](HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    SetCursorPos((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  };
  const auto park = [&] {
    SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 2, GetSystemMetrics(SM_CYSCREEN) - 2);
  };
  const auto shown = [&]() -> std::string {
    const HWND balloon = hints.hwnd();
    return balloon && IsWindowVisible(balloon) ? Text(balloon) : "";
  };
  constexpr DWORD kDeadline = 5000;

  // No balloon window until the pointer comes to a control with a hint.
  pointAt(H(form->other));
  Pump(3 * GetDoubleClickTime());
  EXPECT_FALSE(hints.hwnd()) << "made for a control without a hint";

  pointAt(H(form->start));
  EXPECT_TRUE(PumpUntil([&] { return shown() == "Starts it"; }, kDeadline)) << shown();
  const HWND balloon = hints.hwnd();
  EXPECT_NE(balloon, GetActiveWindow()) << "a balloon takes no activation";
  EXPECT_TRUE(GetWindowLongPtrW(balloon, GWL_EXSTYLE) & WS_EX_TOPMOST);
  // A new text shows at once; no text puts it away.
  form->start.SetHint(L"Stops it");
  EXPECT_EQ("Stops it", shown());
  form->start.SetHint(L"");
  EXPECT_EQ("", shown());

  // Another control's hint; a press on the control puts it away until the pointer leaves.
  pointAt(H(form->combo));
  EXPECT_TRUE(PumpUntil([&] { return shown() == "Pick one"; }, kDeadline)) << shown();
  MSG press{};
  press.hwnd = H(form->combo);
  press.message = WM_LBUTTONDOWN;
  hints.Relay(press);
  EXPECT_EQ("", shown());
  Pump(3 * GetDoubleClickTime());
  EXPECT_EQ("", shown()) << "back while the pointer rests after a press";

  // Leaving for a place that is no window of the program closes it too.
  park();
  Pump(300);
  pointAt(H(form->combo));
  EXPECT_TRUE(PumpUntil([&] { return shown() == "Pick one"; }, kDeadline)) << shown();
  park();
  EXPECT_TRUE(PumpUntil([&] { return shown().empty(); }, kDeadline)) << shown();
}

}  // namespace
}  // namespace nf::widgets::win32
