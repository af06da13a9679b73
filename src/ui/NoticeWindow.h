#pragma once

#include <string>

#include "platform/TimeOfDay.h"
#include "widgets/Button.h"
#include "widgets/Form.h"
#include "widgets/PaintedControls.h"

namespace nf::ui {

// The notice a minute before a task that ends or suspends the session: the task and its time,
// the seconds left, "İptal" that disarms, and "x" that only closes the notice. It stays on top
// of every window without taking the keyboard from the program the user is in.
class TForm6 : public widgets::Form {
 public:
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 134;

  explicit TForm6(widgets::Application& app);

  // In painting order.
  widgets::Strip& JvOutlookSplitter4;  // top
  widgets::Strip& JvOutlookSplitter2;  // left
  widgets::Strip& JvOutlookSplitter1;  // right
  widgets::Strip& JvOutlookSplitter3;  // bottom
  widgets::PaintedText& Label1;        // version
  widgets::Button& cxButton4;          // "x": closes the notice only
  widgets::HeaderBar& JvNavPanelHeader1;
  widgets::PaintedText& Label2;  // the task and its time; a click brings the program forward
  widgets::PaintedText& Label3;  // the seconds left
  widgets::Button& cxButton2;    // "İptal" / "Cancel": disarms

  // Shows the notice with `text` for the alarm whose window opens at `opensAt` (time of day),
  // counting down from `now`; a notice already shown takes the new text.
  void Announce(const std::wstring& text, Millis opensAt, Millis now);
  // Each tick of the clock while shown: the seconds left as of `now`.
  void Count(Millis now);
  // The notice goes: its task is disarmed, has come or the program ends.
  void Withdraw() { Hide(); }

  // Whole seconds from `now` until `opensAt`, rounded up, across midnight.
  static int SecondsLeft(Millis opensAt, Millis now);

  void cxButton2Click();
  void cxButton4Click();
  void Label2MouseDown();

 private:
  Millis opensAt_ = 0;
};

}  // namespace nf::ui
